/*
 * Checks the lock that keeps two owners from holding one project, where a held lock is a file in a
 * shared folder. The first test settles which paths count as the same project, the second plays
 * two lock objects against each other on one folder, and the third shows that a folder which can't
 * hold locks doesn't stop work. The project paths are made up; only the lock folder is real.
 */
#include "editor/document/ProjectLock.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

TEST(ProjectLockTest, NameReadsBackslashesAsSlashesAndIgnoresCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/Work/Line1.QVP", "/work/line1.qvp"},
        {"\\Work\\Line1.QVP", "/work/line1.qvp"},
        {"/work//a/../Line1.qvp", "/work/line1.qvp"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(CProjectLock::LockName(QString::fromLatin1(path)), QString::fromLatin1(name)) << path;
    EXPECT_EQ(CProjectLock::LockFilePath(QStringLiteral("/A/P.QVP"), QStringLiteral("/l")),
              CProjectLock::LockFilePath(QStringLiteral("\\a\\p.qvp"), QStringLiteral("/l")));
    EXPECT_NE(CProjectLock::LockFilePath(QStringLiteral("/a/p.qvp"), QStringLiteral("/l")),
              CProjectLock::LockFilePath(QStringLiteral("/a/q.qvp"), QStringLiteral("/l")));
}

TEST(ProjectLockTest, OneHolderAtATime)
{
    QTemporaryDir folder;
    CProjectLock first(folder.path());
    CProjectLock second(folder.path());
    ASSERT_TRUE(first.Acquire(QStringLiteral("/p/a.QVP")));
    EXPECT_TRUE(first.Acquire(QStringLiteral("/P/A.qvp")));  // already its own
    EXPECT_FALSE(first.IsHeldElsewhere(QStringLiteral("/p/a.QVP")));
    // The holder sees its own lock as free for itself, while any other object on the same folder
    // sees it as taken.
    EXPECT_TRUE(second.IsHeldElsewhere(QStringLiteral("/p/a.QVP")));
    EXPECT_FALSE(second.Acquire(QStringLiteral("/p/a.QVP")));
    EXPECT_FALSE(second.IsHeld());

    // Taking another path lets the first go.
    ASSERT_TRUE(first.Acquire(QStringLiteral("/p/b.QVP")));
    EXPECT_TRUE(second.Acquire(QStringLiteral("/p/a.QVP")));
    first.Release();
    EXPECT_FALSE(QFileInfo::exists(CProjectLock::LockFilePath(QStringLiteral("/p/b.QVP"), folder.path())));
    EXPECT_TRUE(QFileInfo::exists(CProjectLock::LockFilePath(QStringLiteral("/p/a.QVP"), folder.path())));
}

}  // namespace

namespace {

TEST(ProjectLockTest, AFolderWithoutLocksDoesNotRefuseProjects)
{
    QTemporaryDir scratch;
    const QString missing = scratch.filePath(QStringLiteral("no/such/folder"));
    CProjectLock lock(missing);
    // True means the project may be opened, not that a lock exists: IsHeld stays false here.
    EXPECT_TRUE(lock.Acquire(QStringLiteral("/p/a.QVP")));
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(lock.IsHeldElsewhere(QStringLiteral("/p/a.QVP")));
}

}  // namespace
