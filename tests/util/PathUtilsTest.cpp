#include "model/diag/Diagnostics.h"
#include "model/util/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <initializer_list>

TEST(PathUtils, SplittingAcceptsBothSeparators)
{
    const struct {
        const char* path;
        const char* folderWithSeparator;
        const char* folder;
        const char* fileName;
    } cases[] = {
        {"C:\\proj\\demo.QVP", "C:\\proj\\", "C:\\proj", "demo.QVP"},
        {"/home/u/demo.bin~", "/home/u/", "/home/u", "demo.bin~"},
        {"a/b\\c", "a/b\\", "a/b", "c"},
        {"a\\b/c", "a\\b/", "a\\b", "c"},
        {"dir/", "dir/", "dir", ""},
        {"demo.qvp", "", "", "demo.qvp"},
        {"", "", "", ""},
    };
    // The last separator of either kind decides. In "a/b\c" it is the backslash at index 3, which
    // leaves "a/b\" or "a/b" and the name "c". In "dir/" it is the final character, so the name is
    // empty. Without a separator the folder is empty and the whole text is the name.
    for (const auto& c : cases) {
        QString kept = QString::fromLatin1(c.path), cut = kept;
        RemoveLastPathComponent(kept, true);
        RemoveLastPathComponent(cut, false);
        EXPECT_EQ(kept, QString::fromLatin1(c.folderWithSeparator)) << c.path;
        EXPECT_EQ(cut, QString::fromLatin1(c.folder)) << c.path;
        EXPECT_EQ(GetPathFileName(QString::fromLatin1(c.path)), QString::fromLatin1(c.fileName)) << c.path;
    }
}

TEST(PathUtils, LastPathSeparatorTakesEitherKind)
{
    const struct {
        const char* path;
        qsizetype at;
    } cases[] = {{"", -1}, {"abc", -1}, {"\\a", 0}, {"a/b\\c", 3}, {"a\\b/c", 3}, {"a/b/", 3}};
    // The result is the index of the last separator, so "a/b/" gives 3, not 1, and -1 means there
    // is none.
    for (const auto& c : cases)
        EXPECT_EQ(LastPathSeparator(QString::fromLatin1(c.path)), c.at) << c.path;
}

TEST(PathUtils, EnsureTrailingSeparatorAppendsASlashOnlyWhenMissing)
{
    const struct {
        const char* path;
        const char* result;
    } cases[] = {{"a", "a/"}, {"a/", "a/"}, {"C:\\lib\\", "C:\\lib\\"}, {"", "/"}};
    // An existing backslash counts as a separator and gets no slash behind it. An empty path turns
    // into "/", the root folder, so a caller that means "no folder" has to test for that first.
    for (const auto& c : cases) {
        QString path = QString::fromLatin1(c.path);
        EnsureTrailingSeparator(path);
        EXPECT_EQ(path, QString::fromLatin1(c.result)) << c.path;
    }
}

TEST(PathUtils, AppendExeDirAppendsTheProgramsFolder)
{
    // The canonical form has symbolic links resolved, and it is empty if the file does not exist.
    const QString programDir = QFileInfo(QStringLiteral(QV_BINARY_DIR "/tests")).canonicalFilePath();
    // Text that is already in the string must stay in front of the folder.
    QString withSeparator = QStringLiteral("x:");
    AppendExeDir(withSeparator, true);
    EXPECT_EQ(withSeparator, QStringLiteral("x:") + programDir + u'/');
    QString without;
    AppendExeDir(without, false);
    EXPECT_EQ(without, programDir);
}

class PathUtilsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        // The file object closes at the end of SetUp, which writes the three bytes to disk before
        // a test reads them.
        QFile file(Path("Demo.QVP"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("QVP");
        ASSERT_TRUE(QDir(m_Dir.path()).mkdir(QStringLiteral("sub")));
    }
    // Makes an absolute path inside the temporary folder, so the tests do not depend on the
    // working directory.
    QString Path(const char* a_Name) const { return m_Dir.filePath(QString::fromLatin1(a_Name)); }

    struct CFailure {
        const char* name;
        const char* message;  // UTF-8, %1 = the path
    };
    // Each open fails with exactly its message.
    template <class File, class Opener>
    void ExpectFailures(Opener a_Open, std::initializer_list<CFailure> a_Cases)
    {
        for (const CFailure& c : a_Cases) {
            File file;
            CScopedDiagnostics diag;
            EXPECT_FALSE(a_Open(file, Path(c.name))) << c.name;
            EXPECT_EQ(diag.m_Messages, QStringList{QString::fromUtf8(c.message).arg(Path(c.name))}) << c.name;
        }
    }

    // Deletes the folder with its content when the fixture is destroyed, including what a test
    // added.
    QTemporaryDir m_Dir;
};

TEST_F(PathUtilsFiles, ExistenceTests)
{
    const struct {
        const char* name;
        bool found;   // FileExistsByFind
        bool exists;  // PathExists
    } cases[] = {
        {"Demo.QVP", true, true},  {"*.QVP", true, false},  {"*.qvp", true, false},
        {"D?mo.QVP", true, false}, {"*.bin", false, false}, {"missing", false, false},
        {"sub", true, true},       {"sub/*", false, false}, {"nofolder/Demo.QVP", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileExistsByFind(Path(c.name)), c.found) << c.name;
        EXPECT_EQ(PathExists(Path(c.name)), c.exists) << c.name;
    }
    EXPECT_FALSE(PathExists(QString()));
    EXPECT_FALSE(FileExistsByFind(QString()));
}

TEST_F(PathUtilsFiles, CreateAndRemoveFolders)
{
    const QString folder = Path("new");
    EXPECT_TRUE(CreateDirectoryIfMissing(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // A folder that is already there counts as success, so callers need not check first.
    EXPECT_TRUE(CreateDirectoryIfMissing(folder));
    EXPECT_FALSE(CreateDirectoryIfMissing(Path("Demo.QVP")));  // a file is not a folder
    EXPECT_FALSE(CreateDirectoryIfMissing(Path("a/b")));       // one level only
    EXPECT_FALSE(CreateDirectoryIfMissing(QString()));

    EXPECT_TRUE(RemoveDirectoryIfPresent(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The folder is gone by now; removing an absent one still succeeds.
    EXPECT_TRUE(RemoveDirectoryIfPresent(folder));

    // Opening for writing creates the file, and an empty file is enough to make the folder
    // non-empty.
    QFile inside(Path("sub/keep.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    EXPECT_FALSE(RemoveDirectoryIfPresent(Path("sub")));  // not empty
    EXPECT_FALSE(RemoveDirectoryIfPresent(Path("Demo.QVP")));
    // The refused removal must have left the file in place.
    EXPECT_TRUE(QFileInfo::exists(Path("Demo.QVP")));
}

TEST_F(PathUtilsFiles, OpenFileForReadingReportsWhyItFailed)
{
    {
        QFile file;
        CScopedDiagnostics diag;
        ASSERT_TRUE(OpenFileForReading(file, Path("Demo.QVP")));
        EXPECT_EQ(file.readAll(), QByteArray("QVP"));
        EXPECT_TRUE(diag.m_Messages.isEmpty());
    }
    // A project named like a file that is a device would be read for ever,
    // and a pipe would block the open.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("zero.QVP")));
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe.QVP")).constData(), 0600), 0);
    ExpectFailures<QFile>(OpenFileForReading, {{"missing.QVP", "无法打开文件(%1)：文件不存在！"},
                                               {"nofolder/Demo.QVP", "无法打开文件(%1)：所在的目录不存在！"},
                                               {"sub", "无法打开文件(%1)：这是一个目录，不是文件！"},
                                               {"zero.QVP", "无法打开文件(%1)：这不是普通文件（是管道或设备）！"},
                                               {"pipe.QVP", "无法打开文件(%1)：这不是普通文件（是管道或设备）！"}});
}

TEST_F(PathUtilsFiles, OpenFileForWritingReplacesTheFileOnCommitOnly)
{
    {
        QSaveFile file;
        CScopedDiagnostics diag;
        ASSERT_TRUE(OpenFileForWriting(file, Path("Demo.QVP")));
        file.write("NEW");
        QFile old(Path("Demo.QVP"));
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("QVP"));
        ASSERT_TRUE(file.commit());
        EXPECT_TRUE(diag.m_Messages.isEmpty());
    }
    QFile written(Path("Demo.QVP"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("NEW"));

    // Saving never replaces a pipe, nor what a link to one names.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe.QVP")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(Path("pipe.QVP"), Path("linked.QVP")));
    ExpectFailures<QSaveFile>(OpenFileForWriting,
                              {{"nofolder/Demo.QVP", "无法保存文件(%1)：所在的目录不存在！"},
                               {"sub", "无法保存文件(%1)：这是一个目录，不是文件！"},
                               {"pipe.QVP", "无法保存文件(%1)：这不是普通文件（是管道或设备）！"},
                               {"linked.QVP", "无法保存文件(%1)：这不是普通文件（是管道或设备）！"}});
    EXPECT_FALSE(QFileInfo(Path("pipe.QVP")).isFile());
    EXPECT_TRUE(QFileInfo(Path("linked.QVP")).isSymLink());
}
