/*
 * Checks that a package written from source files on disk matches, byte for byte, one that the
 * fixture builds in memory, and that a failed write leaves the folder as it was. The tests put
 * their sources into a private folder, name them in a CPackageSources and hand that to a
 * CPackageWriter, which fills a byte vector or creates the package file. Driver and firmware
 * sources carry a 16-byte head that must not end up in the package, while the user data is written
 * without one. The first test also opens the written file with CPackageReader, so writer and
 * reader are checked against each other.
 */
#include "package/PackageReader.h"
#include "package/PackageWriter.h"
#include "tests/package/PackageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace PackageFixture;

namespace {

namespace fs = std::filesystem;

// A source folder of its own per test, removed at the end.
class PackageWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep test processes that run at the same time
        // out of each other's folders.
        m_Dir = fs::temp_directory_path() / ("qvpackage-writer-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of this name, and its files would show
        // up in FolderNames().
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    std::string WriteFile(const std::string& a_Name, const Bytes& a_Bytes)
    {
        const fs::path path = m_Dir / a_Name;
        // Binary mode keeps the bytes as given on platforms that translate line ends. The stream
        // is closed when the function returns, so the caller can read the file at once.
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(a_Bytes.data()), static_cast<std::streamsize>(a_Bytes.size()));
        return path.string();
    }

    // A driver or firmware file: a 16-byte head whose bytes 8-9 hold the
    // version, then the image.
    std::string WriteHeadedFile(const std::string& a_Name, const CImage& a_Image)
    {
        // The filler is non-zero, so a head copied into the package by mistake would show in the
        // comparison.
        Bytes bytes = Pattern(16, 0xA0);
        Put16(bytes, 8, a_Image.m_Version);
        bytes.insert(bytes.end(), a_Image.m_Bytes.begin(), a_Image.m_Bytes.end());
        return WriteFile(a_Name, bytes);
    }

    static Bytes ReadFile(const std::string& a_Path)
    {
        // A file that cannot be opened gives an empty result, so a missing package shows up as a
        // failed comparison.
        std::ifstream file(a_Path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_Dir))
            names.push_back(entry.path().filename().string());
        // The directory iterator promises no order, so the names are sorted to make two listings
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_Dir;
};

// Sizes that are not multiples of 4 exercise the padding; versions in the
// drivers' heads must not reach the package.
CPackageSpec FullSpec()
{
    CPackageSpec spec;
    // The lengths 1002, 10, 37 and 30 leave remainders of 2, 2, 1 and 2 when divided by 4. The 64
    // bytes of the first firmware need no padding.
    spec.m_UserData = {Pattern(1002, 7), 0};
    spec.m_Driver0 = {Pattern(10, 3), 0x0909};
    spec.m_Driver1 = {Pattern(37, 200), 0x0808};
    spec.m_Firmware1 = {Pattern(64, 9), 0x0105};
    spec.m_Firmware2 = {Pattern(30, 1), 0x0203};
    return spec;
}

TEST_F(PackageWriterTest, PackagesEqualTheHandBuiltOnes)
{
    // The flags choose the optional sources. User data and the first firmware are part of every
    // case.
    struct CCase {
        const char* m_Name;
        bool m_Driver0, m_Driver1, m_Firmware2;
    };
    for (const CCase& c : {CCase{"everything", true, true, true}, CCase{"no second firmware", true, true, false},
                           CCase{"no drivers", false, false, true}, CCase{"COM1 only", false, true, false}}) {
        SCOPED_TRACE(c.m_Name);
        CPackageSpec spec = FullSpec();
        // A source whose flag is off keeps its default value. Files from an earlier case may still
        // lie in the folder, but nothing names them then.
        CPackageSources sources;
        sources.m_UserData = WriteFile("demo.bin~", spec.m_UserData.m_Bytes);
        if (c.m_Driver0)
            sources.m_Drivers[0] = WriteHeadedFile("p_0.bin", spec.m_Driver0);
        if (c.m_Driver1)
            sources.m_Drivers[1] = WriteHeadedFile("p_1.bin", spec.m_Driver1);
        sources.m_Firmware1 = WriteHeadedFile("fw1.bin", spec.m_Firmware1);
        if (c.m_Firmware2)
            sources.m_Firmware2 = WriteHeadedFile("fw2.bin", spec.m_Firmware2);

        // The hand-built package records no driver version and leaves out what is absent.
        spec.m_Driver0 = c.m_Driver0 ? CImage{spec.m_Driver0.m_Bytes, 0} : CImage{};
        spec.m_Driver1 = c.m_Driver1 ? CImage{spec.m_Driver1.m_Bytes, 0} : CImage{};
        if (!c.m_Firmware2)
            spec.m_Firmware2 = {};
        // Built after the changes above, so that the expected package lacks the same parts as the
        // sources.
        const CBuilt expected = Build(spec);

        // The cases share this path, so from the second one on Write() has to replace an existing
        // package.
        const std::string path = (m_Dir / "demo.qv").string();
        CPackageWriter writer;
        ASSERT_EQ(writer.Write(sources, path), EPackageWriteResult::Ok);
        EXPECT_EQ(ReadFile(path), expected.m_Bytes);
        EXPECT_TRUE(writer.FailedSource().empty());

        CPackageReader reader;
        ASSERT_EQ(reader.Open(path), EPackageOpenResult::Ok);
        // The user data starts behind the 108-byte header and a 40-byte table, 108 + 40 = 148.
        // That holds without drivers too, so the table keeps its two entries.
        EXPECT_EQ(reader.Header().Slot(kSlotUserData).m_Offset, 148u);
        // The recorded size includes the padding: 1002 bytes are rounded up to 1004.
        EXPECT_EQ(reader.Header().Slot(kSlotUserData).m_Size, 1004u);
        EXPECT_EQ(reader.Header().Slot(kSlotFirmwareKind1).m_Version, 0x0105);
        EXPECT_EQ(reader.Header().Slot(kSlotFirmwareKind2).IsPresent(), c.m_Firmware2);
        EXPECT_EQ(reader.Sections().size(), 2u);
    }
}

TEST_F(PackageWriterTest, ADriverOfOnlyItsHeadGetsAnEntryOfSizeZero)
{
    CPackageSources sources;
    sources.m_UserData = WriteFile("demo.bin~", Pattern(8, 1));
    // With no image bytes the file consists of the 16-byte head alone, the shortest driver that is
    // accepted.
    sources.m_Drivers[0] = WriteHeadedFile("p_0.bin", CImage{{}, 0x0707});
    sources.m_Firmware1 = WriteHeadedFile("fw1.bin", CImage{Pattern(4, 50), 0x0102});

    std::vector<std::uint8_t> bytes;
    CPackageWriter writer;
    ASSERT_EQ(writer.Build(sources, bytes), EPackageWriteResult::Ok);
    // 108 header + 40 table + 8 user data; the empty driver is placed at 156
    // and takes no room; the firmware follows at 156.
    ASSERT_EQ(bytes.size(), 160u);
    // The first 20-byte table entry directly follows the 108-byte header.
    const Bytes entry0(bytes.begin() + 108, bytes.begin() + 128);
    // Starting from zeros also checks the size and shows that the version 0x0707 was not taken
    // over.
    Bytes expectedEntry0(20, 0);
    Put32(expectedEntry0, 0, 156);
    EXPECT_EQ(entry0, expectedEntry0);
    // This 20-byte header slot describes the first firmware: offset at 0, size at 4, version at 8
    // and the sum of the image bytes at 12, here 206.
    Bytes slot3(bytes.begin() + 60, bytes.begin() + 80);
    Bytes expectedSlot3(20, 0);
    Put32(expectedSlot3, 0, 156);
    Put32(expectedSlot3, 4, 4);
    Put16(expectedSlot3, 8, 0x0102);
    Put32(expectedSlot3, 12, 50 + 51 + 52 + 53);
    EXPECT_EQ(slot3, expectedSlot3);
}

TEST_F(PackageWriterTest, AFailedBuildLeavesTheEarlierPackageAndNoStrayFile)
{
    const std::string good = WriteHeadedFile("good.bin", CImage{Pattern(20, 1), 1});
    const std::string userData = WriteFile("demo.bin~", Pattern(40, 1));
    // One byte less than the 16-byte head.
    const std::string shortFile = WriteFile("short.bin", Pattern(15, 1));
    const std::string missing = (m_Dir / "missing.bin").string();
    const std::string folder = (m_Dir / "folder").string();
    fs::create_directory(folder);

    struct CCase {
        const char* m_Name;
        CPackageSources m_Sources;
        EPackageWriteResult m_Expected;
        std::string m_Failed;
    };
    // The sources are listed as user data, the two drivers, first firmware, second firmware.
    const std::vector<CCase> cases = {
        {"missing compile file", {missing, {}, good, ""}, EPackageWriteResult::SourceCannotOpen, missing},
        {"compile file is a folder", {folder, {}, good, ""}, EPackageWriteResult::SourceCannotOpen, folder},
        {"missing driver", {userData, {"", missing}, good, ""}, EPackageWriteResult::SourceCannotOpen, missing},
        {"driver shorter than its head",
         {userData, {shortFile, ""}, good, ""},
         EPackageWriteResult::SourceTooShort,
         shortFile},
        {"model names no firmware", {userData, {}, "", ""}, EPackageWriteResult::SourceCannotOpen, ""},
        {"firmware shorter than its head",
         {userData, {}, shortFile, ""},
         EPackageWriteResult::SourceTooShort,
         shortFile},
        {"missing second firmware", {userData, {}, good, missing}, EPackageWriteResult::SourceCannotOpen, missing},
    };
    const std::string path = (m_Dir / "demo.qv").string();
    const Bytes earlier = Pattern(12, 99);
    WriteFile("demo.qv", earlier);
    // Listed after the earlier package is written, so the list contains demo.qv and a temporary
    // file left behind by a case would stand out.
    const std::vector<std::string> before = FolderNames();
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_Name);
        // A new writer per case, so FailedSource() cannot still hold the path of the case before.
        CPackageWriter writer;
        EXPECT_EQ(writer.Write(c.m_Sources, path), c.m_Expected);
        EXPECT_EQ(writer.FailedSource(), c.m_Failed);
        EXPECT_EQ(ReadFile(path), earlier);
        EXPECT_EQ(FolderNames(), before);
    }
}

TEST_F(PackageWriterTest, APackageThatCannotBeCreatedIsReported)
{
    CPackageSources sources;
    sources.m_UserData = WriteFile("demo.bin~", Pattern(8, 1));
    sources.m_Firmware1 = WriteHeadedFile("fw1.bin", CImage{Pattern(4, 1), 1});
    CPackageWriter writer;
    // The missing parent folder is not created on the way, which the listing at the end confirms.
    EXPECT_EQ(writer.Write(sources, (m_Dir / "no folder" / "demo.qv").string()), EPackageWriteResult::CannotCreate);
    // A folder in the package's place is not replaced.
    fs::create_directory(m_Dir / "taken.qv");
    EXPECT_EQ(writer.Write(sources, (m_Dir / "taken.qv").string()), EPackageWriteResult::CannotCreate);
    EXPECT_TRUE(fs::is_directory(m_Dir / "taken.qv"));
    // Neither failed attempt may leave a partly written file beside the sources.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"demo.bin~", "fw1.bin", "taken.qv"}));
}

}  // namespace
