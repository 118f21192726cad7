#include "ScopedLibrary.h"

#include "model/diag/Diagnostics.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Selects the fixture library "main" before the test body makes its first GetPLCLibrary call.
class PLCLibraryTest : public ::testing::Test {
protected:
    CScopedLibrary m_Library{FixtureLibrary("main")};
};
}  // namespace

TEST_F(PLCLibraryTest, MakersAndProtocolsInOrder)
{
    CScopedDiagnostics diag;
    const CPLCLibrary& library = GetPLCLibrary();
    const QString fx = m_Library.Path("plc/FX/");
    // Files are scanned in name order: the later description of id 5 is left out.
    ASSERT_EQ(diag.m_Messages.size(), 2);
    EXPECT_TRUE(diag.m_Messages[0].startsWith(QStringLiteral("通讯协议编号 5 重复: ") + fx + "d_same_id.CFG (保留 "))
        << diag.m_Messages[0].toStdString();
    EXPECT_EQ(diag.m_Messages[1], "Error Load XML: " + fx + "e_broken.CFG");

    QStringList makers;
    library.ListManufacturers(makers);
    EXPECT_EQ(makers, QStringList({"FX family", "No protocols"}));

    QStringList plcs;
    library.ListPLCs(0, plcs);
    EXPECT_EQ(plcs, QStringList({"quirks", "lower-case extension", "five", "FX clean"}));
    QStringList none;
    library.ListPLCs(1, none);
    library.ListPLCs(2, none);
    library.ListPLCs(-1, none);
    EXPECT_TRUE(none.isEmpty());

    EXPECT_EQ(library.GetCfgPath(0, 3), fx + "a_clean.CFG");
    EXPECT_EQ(library.GetCfgPath(0, 1), fx + "f_lower.cfg");
    EXPECT_EQ(library.GetCfgPath(0, 4), "");
    EXPECT_EQ(library.GetCfgPath(1, 0), "");

    // The library is built once.
    EXPECT_EQ(&GetPLCLibrary(), &library);
    EXPECT_EQ(diag.m_Messages.size(), 2);
}

TEST_F(PLCLibraryTest, FindsAndLoadsProtocolsById)
{
    CScopedDiagnostics diag;
    const CPLCLibrary& library = GetPLCLibrary();
    int maker = -1;
    int plc = -1;
    EXPECT_TRUE(library.FindPLCIndex(5, &maker, &plc));
    EXPECT_EQ(maker, 0);
    EXPECT_EQ(plc, 2);
    EXPECT_TRUE(library.FindPLCIndex(7, &maker, &plc));
    EXPECT_EQ(plc, 3);
    // A value that is no valid index and no usual "not found" answer, so the checks below prove
    // that a failed search leaves both outputs untouched.
    maker = plc = -9;
    EXPECT_FALSE(library.FindPLCIndex(6, &maker, &plc));
    EXPECT_EQ(maker, -9);
    EXPECT_EQ(plc, -9);

    // The id map and the lists agree on the kept description.
    CPLCConfig config;
    ASSERT_TRUE(library.LoadPLCConfig(&config, 5));
    EXPECT_EQ(config.PLCName, "five");
    ASSERT_TRUE(library.LoadPLCConfig(&config, 7));
    EXPECT_EQ(config.PLCName, "FX clean");
    // An unknown id leaves the configuration as it was, so the result has to be checked before the
    // object is used.
    EXPECT_FALSE(library.LoadPLCConfig(&config, 99));
    EXPECT_EQ(config.PLCName, "FX clean");
    EXPECT_FALSE(library.LoadPLCConfig(nullptr, 7));
}

TEST_F(PLCLibraryTest, DriverImagePaths)
{
    const CPLCLibrary& library = GetPLCLibrary();
    const QString fx = m_Library.Path("plc/FX/");
    // The path is the description's without its extension, then an underscore, the last argument
    // and ".bin": a_clean.CFG with 0 gives a_clean_0.bin.
    EXPECT_EQ(library.GetProtocolBinPath(0, 3, 0), fx + "a_clean_0.bin");
    // The file of another case is the one a download carries.
    EXPECT_EQ(library.GetProtocolBinPath(0, 3, 1), fx + "A_CLEAN_1.BIN");
    EXPECT_EQ(library.GetProtocolBinPath(0, 3, 3), fx + "a_clean_3.bin");
    EXPECT_EQ(library.GetProtocolBinPath(0, 1, 2), fx + "f_lower_2.bin");
    EXPECT_EQ(library.GetProtocolBinPath(0, 9, 0), "");
    EXPECT_EQ(library.GetProtocolBinPath(-1, 0, 0), "");
}

TEST(PLCLibraryIndex, MissingOrEmptyIndexGivesAnEmptyLibrary)
{
    {
        // This library yields no makers, and no message either; the missing index further down is
        // reported.
        CScopedLibrary library(FixtureLibrary("nomodels"));
        CScopedDiagnostics diag;
        QStringList makers;
        GetPLCLibrary().ListManufacturers(makers);
        EXPECT_TRUE(makers.isEmpty());
        EXPECT_TRUE(diag.m_Messages.isEmpty());
    }
    QTemporaryDir dir;
    CScopedLibrary library(dir.path());
    CScopedDiagnostics diag;
    QStringList makers;
    GetPLCLibrary().ListManufacturers(makers);
    // Asked twice but reported once: an empty library counts as built, unlike the list of hardware
    // models, which is scanned again while it is empty.
    GetPLCLibrary().ListManufacturers(makers);
    EXPECT_TRUE(makers.isEmpty());
    EXPECT_EQ(diag.m_Messages, QStringList({"Error Load XML: " + dir.path() + "/plc/index.CFG"}));
}

TEST(PLCLibraryIndex, MakerFoldersStayInsideTheLibrary)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("plc/ok"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("outside"));
    ASSERT_TRUE(WriteFile(dir.filePath("outside/p.CFG"), "<p ID=\"1\" PLCName=\"outside\"/>"));
    ASSERT_TRUE(WriteFile(dir.filePath("plc/ok/p.CFG"), "<p ID=\"2\" PLCName=\"inside\"/>"));
    ASSERT_TRUE(WriteFile(dir.filePath("plc/INDEX.cfg"),
                          "<i><manufacturer discription=\"up\" dir=\"../outside\"/><manufacturer discription=\"ok\" "
                          "dir=\"OK\"/><manufacturer/></i>"));
    CScopedLibrary library(dir.path());
    CScopedDiagnostics diag;
    QStringList makers;
    GetPLCLibrary().ListManufacturers(makers);
    EXPECT_EQ(makers, QStringList({"up", "ok", ""}));
    EXPECT_EQ(diag.m_Messages, QStringList({QStringLiteral("不支持的通讯协议目录: ../outside"),
                                            QStringLiteral("不支持的通讯协议目录: ")}));
    QStringList plcs;
    GetPLCLibrary().ListPLCs(0, plcs);
    EXPECT_TRUE(plcs.isEmpty());
    GetPLCLibrary().ListPLCs(1, plcs);
    EXPECT_EQ(plcs, QStringList({"inside"}));
}
