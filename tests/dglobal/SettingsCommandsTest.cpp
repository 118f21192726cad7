// The commands that open the settings and transfer dialogs from the main
// frame: each opens its dialog, and OK of a settings dialog marks the
// document modified while Cancel does not.
#include "DialogFixture.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/dialogs/ComPortSelectDlg.h"
#include "editor/dialogs/GlobalSetDlg.h"
#include "editor/dialogs/LangSetDlg.h"
#include "editor/dialogs/MissionDlg.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "model/settings/GlobalSetting.h"

#include <QCheckBox>

namespace {

// The tests run commands through a real main frame, so they cover the way from command id to
// dialog and then read the outcome from the frame's own document.
class CSettingsCommandsTest : public CDialogTestBase {
protected:
    // The lambdas below drop this result. What they prove rests on AnswerModalDialog and on the
    // state of the document afterwards.
    bool Run(int a_Command) { return m_Frame.Commands().Execute(a_Command); }

    // The lock folder belongs to a base class, so it exists before the frame is built and is
    // removed only after the frame is gone.
    CMainFrame m_Frame{nullptr, m_LockDir.path()};
};

TEST_F(CSettingsCommandsTest, TheToolsDialogsOpenWithoutAProjectTheSettingsOnlyWithOne)
{
    // These checks must come before OpenProject: they hold only while the frame has no project.
    EXPECT_FALSE(m_Frame.Commands().IsEnabled(kCmdGlobalSettings));
    EXPECT_FALSE(m_Frame.Commands().IsEnabled(kCmdLanguageSettings));
    EXPECT_TRUE(AnswerModalDialog<CMissionDlg>([&] { Run(kCmdUpload); },
                                               [](CMissionDlg& a_Dialog) { a_Dialog.ExitButton()->click(); }));

    // From here on a project is open, so the modified mark checked at the end belongs to a real
    // document.
    m_Frame.OpenProject(MakeProject(QStringLiteral("tools.QVP")));
    ASSERT_NE(m_Frame.GetDocument().GetProject(), nullptr);
    EXPECT_TRUE(AnswerModalDialog<CComPortSelectDlg>(
        [&] { Run(kCmdSelectSerialPort); },
        [](CComPortSelectDlg& a_Dialog) { DialogButton(a_Dialog, QDialogButtonBox::Cancel)->click(); }));
    EXPECT_FALSE(m_Frame.GetDocument().IsModified());
}

// Each dialog is run twice with the same edit, first left with Cancel and then with OK. Only the
// button differs, so a change in the flags or the modified mark can come from nothing else.
TEST_F(CSettingsCommandsTest, OkMarksTheDocumentModifiedAndCancelDoesNot)
{
    m_Frame.OpenProject(MakeProject(QStringLiteral("settings.QVP")));
    CRH450Project* pProject = m_Frame.GetDocument().GetProject();
    ASSERT_NE(pProject, nullptr);
    CRH450Doc& document = m_Frame.GetDocument();

    EXPECT_TRUE(AnswerModalDialog<CLangSetDlg>([&] { Run(kCmdLanguageSettings); },
                                               [](CLangSetDlg& a_Dialog) {
                                                   Choose(a_Dialog.PromptLanguageCombo(), QStringLiteral("英文"));
                                                   DialogButton(a_Dialog, QDialogButtonBox::Cancel)->click();
                                               }));
    EXPECT_FALSE(document.IsModified());
    // The mark alone is not enough: a dialog could write into the project and still leave the
    // document unmarked, so the flag itself is read too.
    EXPECT_FALSE(pProject->GetGlobalSetting().GetFlags() & CGlobalSetting::FlagStatusTextLanguage);

    EXPECT_TRUE(AnswerModalDialog<CLangSetDlg>([&] { Run(kCmdLanguageSettings); },
                                               [](CLangSetDlg& a_Dialog) {
                                                   Choose(a_Dialog.PromptLanguageCombo(), QStringLiteral("英文"));
                                                   DialogButton(a_Dialog, QDialogButtonBox::Ok)->click();
                                               }));
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(pProject->GetGlobalSetting().GetFlags() & CGlobalSetting::FlagStatusTextLanguage);

    // OK has just set the mark. It is cleared so that the check after the next Cancel sees only
    // what that dialog did.
    document.SetModifiedFlag(false);
    // Queued before the command runs, so that a question asked while the modal dialog is up finds
    // its answer waiting.
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    EXPECT_TRUE(AnswerModalDialog<CGlobalSetDlg>([&] { Run(kCmdGlobalSettings); },
                                                 [](CGlobalSetDlg& a_Dialog) {
                                                     a_Dialog.BuzzerMuteCheck()->click();
                                                     DialogButton(a_Dialog, QDialogButtonBox::Cancel)->click();
                                                 }));
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(pProject->GetGlobalSetting().GetFlags() & CGlobalSetting::FlagKeyBeepOff);

    EXPECT_TRUE(AnswerModalDialog<CGlobalSetDlg>([&] { Run(kCmdGlobalSettings); },
                                                 [](CGlobalSetDlg& a_Dialog) {
                                                     // A click toggles the box. It must start unchecked
                                                     // again here: had the cancelled click been kept,
                                                     // this one would switch the flag off and the check
                                                     // below would fail.
                                                     a_Dialog.BuzzerMuteCheck()->click();
                                                     DialogButton(a_Dialog, QDialogButtonBox::Ok)->click();
                                                 }));
    EXPECT_TRUE(document.IsModified());
    // The languages dialog's bit is kept.
    EXPECT_EQ(pProject->GetGlobalSetting().GetFlags() &
                  (CGlobalSetting::FlagKeyBeepOff | CGlobalSetting::FlagStatusTextLanguage),
              quint32(CGlobalSetting::FlagKeyBeepOff | CGlobalSetting::FlagStatusTextLanguage));
}

}  // namespace
