// The global settings dialog: what it shows of the stored settings, what OK
// writes back (and what it keeps), the captions of the PLC control, the
// password checks, the enable rules and the Cancel question.
#include "DialogFixture.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/NumEdit.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/dialogs/GlobalSetDlg.h"
#include "model/library/HardwareModel.h"
#include "model/library/PLCConfig.h"
#include "model/settings/GlobalSetting.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

// Opens the dialog over a project whose settings the constructor has filled, drives its controls
// as a user would, and compares what the project holds afterwards. The constructor also keeps a
// copy of those settings in m_Stored, which the refusal and Cancel tests use as the expected
// state. Each test opens its dialog after the settings are in place, because the controls are
// expected to show the values stored at that moment. Prompts are answered and recorded by
// m_Prompts, and m_Document records whether the project was marked as modified.
class CGlobalSetDlgTest : public CProjectDialogTestBase {
protected:
    CGlobalSetDlgTest()
    {
        // The screens whose numbers the settings below name. Screen 1 is left out on purpose: a
        // later test stores it as a screen that no longer exists, while 10 and 12 begin with the
        // same digit.
        for (quint16 number : {2, 10, 12, 30}) {
            auto pScreen = std::make_unique<CHMIFrame>();
            pScreen->SetID(number);
            m_Project.AddScreen(std::move(pScreen));
        }
        CGlobalSetting& setting = Setting();
        // Language bit, password on resume, double-word swap, blinking focus,
        // common screen, and a bit no control stands for.
        setting.SetFlags(0x40 | 0x02 | 0x08 | 0x10 | 0x80 | 0x200);
        setting.SetInitialScreen(2);
        setting.SetPasswordScreen(10);
        setting.SetCommonScreen(12);
        setting.SetSaverScreen(30);
        // 4 lies between the offered times, so opening the dialog and pressing OK changes it: the
        // list shows 3 minutes and 3 is what gets written.
        setting.SetSaverMinutes(4);
        // Levels count from 0 in the settings and from 1 in the list, so 5 appears as "6".
        setting.SetPasswordLevel(5);
        for (int level = 0; level < 8; ++level)
            setting.SetLevelPassword(level, quint32(111111 * (level + 1)));
        // Bit 1 is the report check and bit 0, clear here, the automatic change. Bit 8 is set so
        // that a test can see OK drop it.
        setting.SetControlFlags(0x82 | 0x100);
        CAddr address;
        address.Reset(CAddr::WidthWord, true);
        address.SetAddress(100);
        setting.SetControlAddr(address);
        // Copied last, after every setter, so that it equals what a dialog opened by an untouched
        // test reads.
        m_Stored = setting;
    }

    CGlobalSetting& Setting() { return m_Project.GetGlobalSetting(); }

    // Shows the dialog without running a modal loop, so control returns to the test, which can
    // then work the controls and look at the dialog while it is open.
    std::unique_ptr<CGlobalSetDlg> OpenDialog()
    {
        auto pDialog = std::make_unique<CGlobalSetDlg>(m_Project);
        pDialog->show();
        return pDialog;
    }

    // Used after a refused OK or a confirmed Cancel. It also demands that the document was not
    // marked as modified, so a test that has had an accepted OK must clear that flag first.
    void ExpectUnchanged()
    {
        const CGlobalSetting& now = Setting();
        EXPECT_EQ(now.GetFlags(), m_Stored.GetFlags());
        EXPECT_EQ(now.GetControlFlags(), m_Stored.GetControlFlags());
        EXPECT_EQ(now.GetSaverMinutes(), m_Stored.GetSaverMinutes());
        EXPECT_EQ(now.GetInitialScreen(), m_Stored.GetInitialScreen());
        EXPECT_EQ(now.GetLevelPasswords(), m_Stored.GetLevelPasswords());
        EXPECT_EQ(now.GetControlAddr().GetAddress(), m_Stored.GetControlAddr().GetAddress());
        EXPECT_FALSE(m_Document.m_bModified);
    }

    // The click is handled before the call returns, so the result, the messages and the settings
    // can be read on the next line.
    static void Ok(CGlobalSetDlg& a_Dialog) { DialogButton(a_Dialog, QDialogButtonBox::Ok)->click(); }

    CGlobalSetting m_Stored;
};

TEST_F(CGlobalSetDlgTest, OpensOnTheStoredSettingsAndOkWritesWhatItShows)
{
    auto pDialog = OpenDialog();
    EXPECT_EQ(pDialog->InitialScreenCombo()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(pDialog->PasswordScreenCombo()->currentText(), QStringLiteral("10"));
    EXPECT_EQ(pDialog->CommonScreenCombo()->currentText(), QStringLiteral("12"));
    EXPECT_EQ(pDialog->SaverScreenCombo()->currentText(), QStringLiteral("30"));
    EXPECT_EQ(pDialog->SaverTimeCombo()->currentText(), QStringLiteral("3分钟"));  // 4 minutes is not offered
    EXPECT_TRUE(pDialog->SaverShowScreenRadio()->isChecked());
    EXPECT_TRUE(pDialog->PasswordOnResumeCheck()->isChecked());
    EXPECT_EQ(pDialog->PasswordLevelCombo()->currentText(), QStringLiteral("6"));
    EXPECT_FALSE(pDialog->BuzzerMuteCheck()->isChecked());
    EXPECT_TRUE(pDialog->SwapWordsCheck()->isChecked());
    EXPECT_EQ(pDialog->FocusDisplayCombo()->currentText(), QStringLiteral("闪烁"));
    EXPECT_FALSE(pDialog->AutoChangeCheck()->isChecked());
    EXPECT_TRUE(pDialog->ReportCheck()->isChecked());
    EXPECT_EQ(pDialog->ReportCheck()->text(), QStringLiteral("报告当前画面号，对应LW100"));
    EXPECT_TRUE(pDialog->CommonScreenCheck()->isChecked());
    EXPECT_EQ(pDialog->PasswordEdit(0)->text(), QStringLiteral("111111"));
    EXPECT_EQ(pDialog->PasswordEdit(7)->text(), QStringLiteral("888888"));
    // Each of these depends on another choice, and the stored settings have all those choices on:
    // saver screen, password on resume, common screen and, for the address, the report check.
    for (QWidget* pEnabled :
         std::initializer_list<QWidget*>{pDialog->SaverScreenCombo(), pDialog->PasswordLevelCombo(),
                                         pDialog->CommonScreenCombo(), pDialog->AddressPage()->AddressEdit()})
        EXPECT_TRUE(pEnabled->isEnabled());

    Ok(*pDialog);
    EXPECT_EQ(pDialog->result(), QDialog::Accepted);
    const CGlobalSetting& saved = Setting();
    // Bit 6 kept as the languages dialog left it, bit 9 dropped.
    EXPECT_EQ(saved.GetFlags(), 0x40u | 0x02 | 0x08 | 0x10 | 0x80);
    // Only bits 0, 1 and 7 of the control flags survive.
    EXPECT_EQ(saved.GetControlFlags(), 0x82u);
    // OK writes what the controls show and not what was stored, so the 4 minutes become 3 although
    // nobody touched the list.
    EXPECT_EQ(saved.GetSaverMinutes(), 3);
    EXPECT_EQ(saved.GetInitialScreen(), 2);
    EXPECT_EQ(saved.GetPasswordScreen(), 10);
    EXPECT_EQ(saved.GetCommonScreen(), 12);
    EXPECT_EQ(saved.GetSaverScreen(), 30);
    EXPECT_EQ(saved.GetPasswordLevel(), 5);
    EXPECT_EQ(saved.GetLevelPasswords(), m_Stored.GetLevelPasswords());
    EXPECT_EQ(saved.GetControlAddr().GetRegName(), QStringLiteral("LW"));
    EXPECT_EQ(saved.GetControlAddr().GetAddress(), 100);
    // OK marks the document as modified even when the user edited nothing.
    EXPECT_TRUE(m_Document.m_bModified);
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());
}

TEST_F(CGlobalSetDlgTest, EditedControlsAreWrittenOnOk)
{
    auto pDialog = OpenDialog();
    Choose(pDialog->InitialScreenCombo(), QStringLiteral("30"));
    Choose(pDialog->SaverTimeCombo(), QStringLiteral("1小时"));
    pDialog->SaverBacklightRadio()->click();
    pDialog->BuzzerMuteCheck()->click();
    pDialog->SwapWordsCheck()->click();
    pDialog->CommonScreenCheck()->click();
    Choose(pDialog->FocusDisplayCombo(), QStringLiteral("反色"));
    pDialog->AutoChangeCheck()->click();
    // Selecting first makes the typed digits replace the stored password 444444; otherwise they
    // would be added to it. The address field below needs the same for its 100.
    pDialog->PasswordEdit(3)->selectAll();
    QTest::keyClicks(pDialog->PasswordEdit(3), QStringLiteral("42"));
    pDialog->AddressPage()->AddressEdit()->selectAll();
    QTest::keyClicks(pDialog->AddressPage()->AddressEdit(), QStringLiteral("7"));

    // click() moves no focus, so the typed 7 has to reach the settings without a focus-out event
    // from the address field.
    Ok(*pDialog);
    const CGlobalSetting& saved = Setting();
    // From 0x2DA the clicks clear 0x08 (word swap) and 0x80 (common screen), the focus choice
    // clears 0x10, and bit 9 is dropped. Backlight and buzzer mute add 0x01 and 0x04, while 0x40
    // and 0x02 stay, which gives 0x47.
    EXPECT_EQ(saved.GetFlags(), 0x40u | 0x01 | 0x02 | 0x04);
    // The automatic change adds bit 0 and the report check keeps bit 1; bit 7, set at the start,
    // is gone after these edits.
    EXPECT_EQ(saved.GetControlFlags(), 0x03u);
    EXPECT_EQ(saved.GetInitialScreen(), 30);
    EXPECT_EQ(saved.GetSaverMinutes(), 60);
    EXPECT_EQ(saved.GetLevelPassword(3), 42u);
    EXPECT_EQ(saved.GetControlAddr().GetAddress(), 7);
}

TEST_F(CGlobalSetDlgTest, StoredValuesOutsideTheListsShowTheFirstItem)
{
    CGlobalSetting& setting = Setting();
    setting.SetInitialScreen(1);  // gone; screen 10 begins with its digits but is another screen
    setting.SetFlags(0x30);       // a focus display beyond the list
    setting.SetPasswordLevel(9);
    // Unlike the three values above, 0 is a value the list offers. It shows as 从不 and comes back
    // as 0.
    setting.SetSaverMinutes(0);
    auto pDialog = OpenDialog();
    // Screen 1 must be matched as a whole number. A match on the beginning of the text would pick
    // 10, so the expected result is the first screen, 2.
    EXPECT_EQ(pDialog->InitialScreenCombo()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(pDialog->FocusDisplayCombo()->currentIndex(), 0);
    EXPECT_EQ(pDialog->PasswordLevelCombo()->currentIndex(), 0);
    EXPECT_EQ(pDialog->SaverTimeCombo()->currentText(), QStringLiteral("从不"));
    // OK stores the first items in place of the values that had no match: screen 1 becomes 2,
    // level 9 becomes 0, and the focus bits 0x30, index 3, become 0.
    Ok(*pDialog);
    EXPECT_EQ(Setting().GetInitialScreen(), 2);
    EXPECT_EQ(Setting().GetFlags() & 0x30, 0u);
    EXPECT_EQ(Setting().GetPasswordLevel(), 0);
    EXPECT_EQ(Setting().GetSaverMinutes(), 0);
}

TEST_F(CGlobalSetDlgTest, ControlCaptionsNameTheRegistersTheCompileUses)
{
    const QString autoCaption = QStringLiteral("自动变换显示画面，对应");
    const QString reportCaption = QStringLiteral("报告当前画面号，对应");
    // Registers are handed out from the address upwards to the checks that are on, automatic
    // change first. With both on and address 100 they get LW100 and LW101; the report check alone
    // moves down to LW100. A check that is off names no register.
    const struct {
        bool m_bAuto;
        bool m_bReport;
        const char* m_pAuto;
        const char* m_pReport;
    } cases[] = {
        {true, true, "LW100", "LW101"},
        {false, true, "", "LW100"},
        {true, false, "LW100", ""},
        {false, false, "", ""},
    };
    auto pDialog = OpenDialog();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_bAuto << c.m_bReport);
        // A click toggles, so it is sent just where the state differs. The cases run on one
        // dialog, each starting from the state the one before left.
        if (pDialog->AutoChangeCheck()->isChecked() != c.m_bAuto)
            pDialog->AutoChangeCheck()->click();
        if (pDialog->ReportCheck()->isChecked() != c.m_bReport)
            pDialog->ReportCheck()->click();
        EXPECT_EQ(pDialog->AutoChangeCheck()->text(), autoCaption + QString::fromUtf8(c.m_pAuto));
        EXPECT_EQ(pDialog->ReportCheck()->text(), reportCaption + QString::fromUtf8(c.m_pReport));
        // One register is enough to need an address, so the field is disabled only when both
        // checks are off.
        EXPECT_EQ(pDialog->AddressPage()->AddressEdit()->isEnabled(), c.m_bAuto || c.m_bReport);
    }

    // A new address reaches the captions when the address field is left.
    pDialog->AutoChangeCheck()->click();
    // The last case left both checks off, so these two clicks turn both on and enable the address
    // field before it is edited.
    pDialog->ReportCheck()->click();
    CNumEdit* pAddress = pDialog->AddressPage()->AddressEdit();
    pAddress->selectAll();
    QTest::keyClicks(pAddress, QStringLiteral("20"));
    // The event is sent by hand, so the test does not depend on the window really having the
    // keyboard focus. With the new address 20 the two captions move to LW20 and LW21.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(pAddress, &out);
    EXPECT_EQ(pDialog->AutoChangeCheck()->text(), autoCaption + QStringLiteral("LW20"));
    EXPECT_EQ(pDialog->ReportCheck()->text(), reportCaption + QStringLiteral("LW21"));
}

// A PLC register whose addresses do not count in words: the report register
// lies one word further on, as many addresses as the register's step.
TEST_F(CGlobalSetDlgTest, ControlCaptionsStepByTheRegistersUnit)
{
    struct CPortsBack {
        ~CPortsBack()
        {
            ResetPortConfigs();
            CurrentHardwareModel() = CHardwareModel();
        }
    } portsBack;
    ASSERT_TRUE(
        CurrentHardwareModel().LoadHardwareCfg(QStringLiteral(QV_TEST_FIXTURES "/library/panels/hardware/p1.CFG")));
    ASSERT_TRUE(GetPortConfig(0)->LoadCfg(QStringLiteral(QV_TEST_FIXTURES "/library/main/plc/FX/a_clean.CFG")));
    m_Project.GetPort(0)->m_Enabled = 1;
    Setting().SetControlFlags(CGlobalSetting::ControlSwitchScreen | CGlobalSetting::ControlReportScreen);
    const struct {
        const char* m_pRegister;
        int m_Address;
        const char* m_pAuto;
        const char* m_pReport;
    } cases[] = {
        {"M", 16, "M16", "M32"},  // bit units: a word is 16 addresses
        {"R", 20, "R20", "R22"},  // byte units: 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pRegister);
        CAddr address;
        address.Reset(CAddr::WidthWord, true);
        address.SetPort(0);
        address.SetRegName(QLatin1String(c.m_pRegister));
        address.SetAddress(c.m_Address);
        ASSERT_NE(address.GetAddressStep(), 1);
        Setting().SetControlAddr(address);
        auto pDialog = OpenDialog();
        ASSERT_TRUE(pDialog->AutoChangeCheck()->isChecked());
        ASSERT_TRUE(pDialog->ReportCheck()->isChecked());
        EXPECT_EQ(pDialog->AutoChangeCheck()->text(),
                  QStringLiteral("自动变换显示画面，对应") + QLatin1String(c.m_pAuto));
        EXPECT_EQ(pDialog->ReportCheck()->text(), QStringLiteral("报告当前画面号，对应") + QLatin1String(c.m_pReport));
    }
}

TEST_F(CGlobalSetDlgTest, EnableRulesFollowTheChoices)
{
    auto pDialog = OpenDialog();
    pDialog->SaverBacklightRadio()->click();
    EXPECT_FALSE(pDialog->SaverScreenCombo()->isEnabled());
    pDialog->SaverShowScreenRadio()->click();
    EXPECT_TRUE(pDialog->SaverScreenCombo()->isEnabled());
    // The fixture stores this check as on, so a single click turns it off and disables the level
    // list. The common screen check below starts the same way and is clicked twice to see both
    // directions.
    pDialog->PasswordOnResumeCheck()->click();
    EXPECT_FALSE(pDialog->PasswordLevelCombo()->isEnabled());
    pDialog->CommonScreenCheck()->click();
    EXPECT_FALSE(pDialog->CommonScreenCombo()->isEnabled());
    pDialog->CommonScreenCheck()->click();
    EXPECT_TRUE(pDialog->CommonScreenCombo()->isEnabled());
}

TEST_F(CGlobalSetDlgTest, PasswordsMustBeNumbersUpTo999999999)
{
    // The limit of 999999999 is itself accepted. 99999999999999 does not fit into 32 bits: cut
    // down to them it would be 276447231, which is in range, so the test must be made on the full
    // number. In the last case field 0 is out of range and field 5 is empty, and the message is
    // about the empty one.
    const struct {
        const char* m_pFirst;
        const char* m_pSecond;
        const char* m_pMessage;  // null: accepted
    } cases[] = {
        {"1000000000", "1", "密码输入范围越界"},
        {"99999999999999", "1", "密码输入范围越界"},
        {"999999999", "0", nullptr},
        // An empty field is refused before any range test.
        {"1000000000", "", "请输入一个整数。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pFirst + std::string(" / ") + c.m_pSecond);
        m_Prompts.Clear();
        // The accepted case writes the settings and sets this flag. Both are put back for every
        // round, since the case after it expects ExpectUnchanged to hold.
        m_Document.m_bModified = false;
        Setting() = m_Stored;
        auto pDialog = OpenDialog();
        pDialog->PasswordEdit(0)->setText(QString::fromUtf8(c.m_pFirst));
        pDialog->PasswordEdit(5)->setText(QString::fromUtf8(c.m_pSecond));
        Ok(*pDialog);
        if (c.m_pMessage == nullptr) {
            EXPECT_FALSE(pDialog->isVisible());
            EXPECT_TRUE(m_Prompts.Messages().isEmpty());
            EXPECT_EQ(Setting().GetLevelPassword(0), 999999999u);
            EXPECT_EQ(Setting().GetLevelPassword(5), 0u);
        } else {
            EXPECT_TRUE(pDialog->isVisible());
            // The list is compared as a whole, so a second message in the same round would fail as
            // well.
            EXPECT_EQ(m_Prompts.Messages(), QStringList{QString::fromUtf8(c.m_pMessage)});
            // One bad password stops the whole write: field 5 holds a valid 1 in the first two
            // cases and is not stored either.
            ExpectUnchanged();
        }
    }
}

TEST_F(CGlobalSetDlgTest, CancelAsksBeforeGivingChangesUp)
{
    auto pDialog = OpenDialog();
    pDialog->BuzzerMuteCheck()->click();
    pDialog->PasswordEdit(1)->setText(QStringLiteral("5"));

    // No (also the answer of Enter) keeps the dialog open; Esc asks the same.
    m_Prompts.QueueAnswer(EPromptAnswer::No);
    // The question is asked inside the click, so its answer has to be queued before.
    DialogButton(*pDialog, QDialogButtonBox::Cancel)->click();
    EXPECT_TRUE(pDialog->isVisible());
    m_Prompts.QueueAnswer(EPromptAnswer::No);
    QTest::keyClick(pDialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(pDialog->isVisible());
    // Both ways of leaving have asked, once each. The assertion ends the test before the list is
    // indexed if they did not.
    ASSERT_EQ(m_Prompts.CallsOf(CPromptCall::Message).size(), 2u);
    const CPromptCall question = m_Prompts.CallsOf(CPromptCall::Message)[0];
    EXPECT_EQ(question.m_Text, QStringLiteral("是否放弃可能的更改？"));
    EXPECT_EQ(question.m_Caption, QStringLiteral("确定"));
    EXPECT_EQ(question.m_Buttons, EPromptButtons::YesNoDefaultNo);

    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    // Closing the window is the third way out and asks too; with Yes it ends as a rejected dialog
    // and the two edits are lost.
    pDialog->close();
    EXPECT_FALSE(pDialog->isVisible());
    EXPECT_EQ(pDialog->result(), QDialog::Rejected);
    ExpectUnchanged();
}

}  // namespace
