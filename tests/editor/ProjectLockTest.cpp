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
    using EResult = CProjectLock::EResult;
    ASSERT_EQ(first.TryAcquire(QStringLiteral("/p/a.QVP")), EResult::Taken);
    EXPECT_EQ(first.TryAcquire(QStringLiteral("/P/A.qvp")), EResult::Taken);  // already its own
    EXPECT_FALSE(first.IsHeldElsewhere(QStringLiteral("/p/a.QVP")));
    EXPECT_TRUE(second.IsHeldElsewhere(QStringLiteral("/p/a.QVP")));
    EXPECT_EQ(second.TryAcquire(QStringLiteral("/p/a.QVP")), EResult::HeldElsewhere);
    EXPECT_FALSE(second.IsHeld());

    // Taking another path lets the first go.
    ASSERT_EQ(first.TryAcquire(QStringLiteral("/p/b.QVP")), EResult::Taken);
    EXPECT_EQ(second.TryAcquire(QStringLiteral("/p/a.QVP")), EResult::Taken);
    first.Release();
    EXPECT_FALSE(QFileInfo::exists(CProjectLock::LockFilePath(QStringLiteral("/p/b.QVP"), folder.path())));
    EXPECT_TRUE(QFileInfo::exists(CProjectLock::LockFilePath(QStringLiteral("/p/a.QVP"), folder.path())));
}

}  // namespace

namespace {

TEST(ProjectLockTest, AFolderWhereNoLockCanBeMadeHoldsNothing)
{
    QTemporaryDir scratch;
    const QString missing = scratch.filePath(QStringLiteral("no/such/folder"));
    CProjectLock lock(missing);
    EXPECT_EQ(lock.TryAcquire(QStringLiteral("/p/a.QVP")), CProjectLock::EResult::NotMade);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(lock.IsHeldElsewhere(QStringLiteral("/p/a.QVP")));
}

}  // namespace
