/*
 * Checks where the library folder is and how names in it are matched to files. The folder is "lib"
 * beside the program unless an override is set, and lookups and listings ignore case, so
 * descriptions may spell a name differently from the file on disk.
 */
#include "ScopedLibrary.h"

#include "model/library/LibraryDir.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(LibraryDir, BesideTheProgramUnlessOverridden)
{
    // A value left in the environment would otherwise decide the folder and hide the default.
    qunsetenv("QV_LIBRARY_DIR");
    const QString programDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    EXPECT_EQ(LibraryDir(), programDir + "/lib");
    CScopedLibrary library(QStringLiteral("/some/where/"));
    EXPECT_EQ(LibraryDir(), "/some/where");
}

TEST(LibraryDir, NamesMatchWithoutCase)
{
    CScopedLibrary library(FixtureLibrary("main"));
    const QString fx = library.Path("plc/FX/");
    EXPECT_EQ(LibraryPath("plc/fx/A_CLEAN.cfg"), fx + "a_clean.CFG");
    // Backslashes are accepted as separators as well.
    EXPECT_EQ(LibraryPath("PLC\\Fx\\b_quirks.CFG"), fx + "b_quirks.CFG");
    // A name that matches nothing is kept as written.
    EXPECT_EQ(LibraryPath("plc/fx/none.CFG"), fx + "none.CFG");
    EXPECT_EQ(ResolveFileName(fx + "a_clean_1.bin"), fx + "A_CLEAN_1.BIN");
    EXPECT_EQ(ResolveFileName(fx + "a_clean_0.bin"), fx + "a_clean_0.bin");
    EXPECT_EQ(ResolveFileName(fx + "absent.bin"), fx + "absent.bin");
}

TEST(LibraryDir, ListingsAreSortedAndFilteredWithoutCase)
{
    QTemporaryDir dir;
    for (const char* name : {"b.CFG", "A.cfg", "c.txt", "a.CFG", "C.Cfg"})
        ASSERT_TRUE(WriteFile(dir.filePath(name), ""));
    // Has the wanted extension but is a folder, so it must be missing from the listing below, as
    // c.txt is for its extension.
    ASSERT_TRUE(QDir(dir.path()).mkdir("d.CFG"));
    QStringList names;
    for (const QString& path : ListLibraryFiles(dir.path(), ".CFG"))
        names.append(QFileInfo(path).fileName());
    EXPECT_EQ(names, QStringList({"A.cfg", "a.CFG", "b.CFG", "C.Cfg"}));
    EXPECT_TRUE(ListLibraryFiles(dir.filePath("missing"), ".CFG").isEmpty());
}
