#include "editor/prompt/ScriptedPrompts.h"
#include "model/strings/StringTable.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

TEST(PromptServiceTest, ScriptedAnswersAndSafeDefaults)
{
    CScriptedPrompts script;
    // Declared after the script, so it is destroyed first and Prompts() doesn't keep pointing at a
    // dead object.
    CScopedPromptService use(&script);
    script.QueueAnswer(EPromptAnswer::Yes);
    EXPECT_EQ(Prompts().MessageBox(QStringLiteral("a"), QString(), EPromptButtons::YesNo, EPromptIcon::Question),
              EPromptAnswer::Yes);
    // Nothing queued: the answer that changes nothing.
    const std::pair<EPromptButtons, EPromptAnswer> defaults[] = {
        {EPromptButtons::Ok, EPromptAnswer::Ok},
        {EPromptButtons::OkCancel, EPromptAnswer::Cancel},
        {EPromptButtons::YesNo, EPromptAnswer::No},
        {EPromptButtons::YesNoCancel, EPromptAnswer::Cancel},
        {EPromptButtons::YesNoDefaultNo, EPromptAnswer::No},
    };
    for (const auto& [buttons, answer] : defaults)
        EXPECT_EQ(Prompts().MessageBox(QStringLiteral("b"), QString(), buttons, EPromptIcon::None), answer);
    // The first number selects the text and the second the caption, both looked up as string
    // resources.
    EXPECT_EQ(MessageBoxRes(61248, 61247, EPromptButtons::Ok, EPromptIcon::Error), EPromptAnswer::Ok);
    EXPECT_EQ(script.Calls().back().m_Text, QStringLiteral("请确定是否为QVP文件!"));
    EXPECT_EQ(script.Calls().back().m_Caption, QStringLiteral("文件格式错误"));

    script.QueueFile(QStringLiteral("/p/a.QVP"));
    EXPECT_EQ(Prompts().GetOpenFileName({}), QStringLiteral("/p/a.QVP"));
    // The queued file was used up by the open call, so this one gets the empty default.
    EXPECT_TRUE(Prompts().GetSaveFileName({}).isEmpty());
    EXPECT_TRUE(Prompts().ChooseFolder(QStringLiteral("t"), QStringLiteral("/p")).isEmpty());

    // Program starts keep their arguments one by one.
    script.QueueStartResult(false);
    EXPECT_FALSE(
        Prompts().StartDetached(QStringLiteral("/bin/QV5200Loader"),
                                {QStringLiteral("-D"), QStringLiteral("-f"), QStringLiteral("/a b/\"; $(x).qv")}));
    const CPromptCall start = script.CallsOf(CPromptCall::Start).at(0);
    EXPECT_EQ(start.m_Text, QStringLiteral("/bin/QV5200Loader"));
    EXPECT_EQ(start.m_Arguments.size(), 3);
    // Spaces, quotes and $( stay inside one argument, which a joined command line would split or
    // expand.
    EXPECT_EQ(start.m_Arguments[2], QStringLiteral("/a b/\"; $(x).qv"));
    // Message boxes only: one queued, five defaults, one from resources.
    EXPECT_EQ(script.Messages().size(), 7);
}

TEST(PromptServiceTest, ScopedServiceIsPutBack)
{
    CPromptService* pDefault = &Prompts();
    {
        CScriptedPrompts script;
        CScopedPromptService use(&script);
        EXPECT_EQ(&Prompts(), &script);
        {
            CScriptedPrompts inner;
            CScopedPromptService useInner(&inner);
            EXPECT_EQ(&Prompts(), &inner);
        }
        EXPECT_EQ(&Prompts(), &script);
    }
    EXPECT_EQ(&Prompts(), pDefault);
}

// A watched program comes back at once and says when it has ended; stopping
// it ends it. The windows go on meanwhile.
TEST(PromptServiceTest, AWatchedProgramRunsWithoutBlockingAndCanBeStopped)
{
    CDialogPrompts prompts;
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<CRunningProgram> pLong = prompts.StartWatched(sleep, {QStringLiteral("30")});
    ASSERT_NE(pLong, nullptr);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(pLong->IsRunning());
    QSignalSpy ended(pLong.get(), &CRunningProgram::Finished);
    pLong->Stop();
    EXPECT_TRUE(ended.wait(10000));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(pLong->IsRunning());
    EXPECT_LT(clock.elapsed(), 20000);

    std::unique_ptr<CRunningProgram> pShort = prompts.StartWatched(sleep, {QStringLiteral("0")});
    ASSERT_NE(pShort, nullptr);
    QSignalSpy shortEnded(pShort.get(), &CRunningProgram::Finished);
    EXPECT_TRUE(shortEnded.wait(10000));

    EXPECT_EQ(prompts.StartWatched(QStringLiteral("/nonexistent/RH455DownLoad"), {}), nullptr);
}

}  // namespace
