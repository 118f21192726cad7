#include "common/InstallLayout.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The build tree keeps lib/ beside the programs; an installation puts the
// programs in bin/ and lib/ with the panel pictures in share/qv5200/.
TEST(InstallLayout, FindsTheDataOfTheBuildTreeAndOfAnInstallation)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("build/bin/lib")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("prefix/bin")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("prefix/share/qv5200/lib")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("bare/bin")));

    const struct {
        const char* m_Program;
        const char* m_Data;
    } cases[] = {
        {"build/bin", "build/bin"},
        {"prefix/bin", "prefix/share/qv5200"},
        {"bare/bin", "bare/bin"},  // neither: what is missing is looked for beside the program
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Program);
        EXPECT_EQ(DataDirOf(dir.filePath(QString::fromLatin1(c.m_Program))),
                  dir.filePath(QString::fromLatin1(c.m_Data)));
    }
}

TEST(InstallLayout, TheProgramDirIsTheRunningProgramsFolder)
{
    EXPECT_EQ(ProgramDir(), QStringLiteral(QV_BINARY_DIR "/tests"));
}

}  // namespace
