// The communication settings of an open project: what is written back, which
// ports are flagged and what the question does.
#include "WizardTestSupport.h"

#include "editor/document/RH450Doc.h"
#include "model/settings/GlobalSetting.h"
#include "model/strings/StringTable.h"

namespace {

// Each test calls OpenProject first; until then there is no wizard, and the helpers below would
// follow a null pointer.
class CCommSettingsTest : public CWizardTestBase {
protected:
    // A project of model w1 with COM0 (and COM1 when asked) on Proto One and
    // the control address on COM0's word register D.
    void OpenProject(bool a_bComOne)
    {
        // The project is built here, written to a file and opened through the frame, so the
        // document works on its own copy and this one can go at the end of the function. The
        // function returns void because the ASSERT macros leave it with a plain return.
        CRH450Project project;
        project.SetModelId(1);
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(1);
        project.AddScreen(std::move(pScreen));
        for (int port = 0; port < (a_bComOne ? 2 : 1); ++port) {
            CPortCom& record = *project.GetPort(port);
            record.m_Enabled = 1;
            record.m_ProtocolId = kProtoOne;
            record.m_StationFlag = 1;
            record.m_Station = 5;
        }
        // This address is the witness for resets: it uses COM0, so the tests can see whether a
        // changed protocol turned it into an internal address or left it alone.
        CAddr& control = project.GetGlobalSetting().GetControlAddr();
        control.SetPort(0);
        control.SetWidth(CAddr::WidthWord);
        control.SetRegName(QStringLiteral("D"));
        const QString path = m_Dir.filePath(QStringLiteral("open.QVP"));
        ASSERT_TRUE(WriteProjectFile(project, path));
        m_pFrame->OpenProject(path);
        ASSERT_NE(Project(), nullptr);
        // Drops whatever was recorded while the project opened, so that Asked() sees only what the
        // wizard shows.
        m_Prompts.Clear();
        m_pWizard = std::make_unique<CNewProjectWizard>(m_pFrame.get());
        m_pWizard->EnterSettingsMode(*Project());
        m_pWizard->show();
    }
    // The wizard has to go before the base class's frame, which it was given when it was made.
    ~CCommSettingsTest() override { m_pWizard.reset(); }

    CRH450Project* Project() const { return m_pFrame->GetDocument().GetProject(); }
    CPortProtocolDlg* Panel(int a_Port) const { return m_pWizard->PortsPageWidget()->SerialPanel(a_Port); }
    // Goes through the button as a user does. A finish that is refused leaves the wizard visible,
    // which gives false.
    bool ClickFinish()
    {
        m_pWizard->button(QWizard::FinishButton)->click();
        return !m_pWizard->isVisible();
    }
    // Searches all messages recorded since the last Clear, not just the latest one.
    bool Asked() const { return m_Prompts.Messages().contains(LoadResString(61268)); }

    std::unique_ptr<CNewProjectWizard> m_pWizard;
};

TEST_F(CCommSettingsTest, OpensOnThePortsPageFilledFromTheProject)
{
    OpenProject(false);
    EXPECT_EQ(m_pWizard->currentId(), CNewProjectWizard::PortsPage);
    EXPECT_EQ(m_pWizard->windowTitle(), QStringLiteral("修改通讯协议"));
    EXPECT_FALSE(m_pWizard->button(QWizard::BackButton)->isVisible());
    EXPECT_TRUE(m_pWizard->button(QWizard::FinishButton)->isEnabled());
    // The model has COM0, COM1 and CAN, and gets a tab for each, also for ports the project has
    // switched off.
    EXPECT_EQ(m_pWizard->PortsPageWidget()->Tabs()->count(), 3);
    EXPECT_TRUE(Panel(0)->IsInUse());
    EXPECT_EQ(Panel(0)->GetConfig()->ID, kProtoOne);
    EXPECT_EQ(Panel(0)->StationEdit()->text(), QStringLiteral("5"));
    EXPECT_FALSE(Panel(1)->IsInUse());
    // The picture is for looking at; no check compares it.
    m_pWizard->grab().save(QV_BINARY_DIR "/tests/wizard_settings_mode.png");
}

TEST_F(CCommSettingsTest, AnotherProtocolOnComZeroAsksAndYesResetsItsAddresses)
{
    // Both passes write and open a fresh project under the same path, so the Yes pass does not
    // start from what the No pass left.
    for (const EPromptAnswer answer : {EPromptAnswer::No, EPromptAnswer::Yes}) {
        SCOPED_TRACE(answer == EPromptAnswer::Yes ? "Yes" : "No");
        OpenProject(false);
        // Taken before the change, to show later that answering No left the file on disk alone.
        const QByteArray before = FileBytes(m_pFrame->GetDocument().GetPathName());
        ChooseProtocol(Panel(0), kMakerAlpha, 1);
        // Queued before the click because the question comes up inside it.
        m_Prompts.QueueAnswer(answer);
        const bool bClosed = ClickFinish();
        ASSERT_TRUE(Asked());
        const std::vector<CPromptCall> calls = m_Prompts.CallsOf(CPromptCall::Message);
        EXPECT_EQ(calls.back().m_Caption, LoadResString(61260));
        EXPECT_EQ(calls.back().m_Buttons, EPromptButtons::YesNo);
        const CAddr& control = Project()->GetGlobalSetting().GetControlAddr();
        if (answer == EPromptAnswer::No) {
            EXPECT_FALSE(bClosed);
            EXPECT_EQ(Project()->GetPort(0)->m_ProtocolId, kProtoOne);
            EXPECT_EQ(control.GetPort(), 0);
            EXPECT_FALSE(m_pFrame->GetDocument().IsModified());
            EXPECT_EQ(FileBytes(m_pFrame->GetDocument().GetPathName()), before);
        } else {
            EXPECT_TRUE(bClosed);
            EXPECT_EQ(Project()->GetPort(0)->m_ProtocolId, kProtoTwo);
            // OpenProject stored 1 here, so the 0 shows that the port's station flag was replaced
            // along with the protocol.
            EXPECT_EQ(Project()->GetPort(0)->m_StationFlag, 0);
            EXPECT_TRUE(control.IsInternal());
            // The configuration in use for the port must follow the record, not just the number
            // stored in the project.
            EXPECT_EQ(GetPortConfig(0)->ID, kProtoTwo);
            EXPECT_TRUE(m_pFrame->GetDocument().IsModified());
        }
        // The wizard goes before the next OpenProject replaces the project it was editing, and the
        // flag is cleared so that the document does not count as changed by then.
        m_pWizard.reset();
        m_pFrame->GetDocument().SetModifiedFlag(false);
    }
}

TEST_F(CCommSettingsTest, LineSettingsAloneAreWrittenWithoutTheQuestion)
{
    OpenProject(false);
    Panel(0)->BaudCombo()->setCurrentIndex(6);
    // setText puts 99 in without the checks that typing goes through, so the limit has to be
    // applied on the way to the project: 99 is stored as 31.
    Panel(0)->StationEdit()->setText(QStringLiteral("99"));
    ASSERT_TRUE(ClickFinish());
    EXPECT_FALSE(Asked());
    EXPECT_EQ(Project()->GetPort(0)->m_Baud, 6);
    EXPECT_EQ(Project()->GetPort(0)->m_Station, 31);  // the protocol's highest station
    // The protocol is the same as before, so the address keeps its port; changed line settings are
    // no reason for a reset.
    EXPECT_EQ(Project()->GetGlobalSetting().GetControlAddr().GetPort(), 0);
    EXPECT_TRUE(m_pFrame->GetDocument().IsModified());
}

TEST_F(CCommSettingsTest, PortSwitchedOffAndAnotherWithANewProtocolAreBothReset)
{
    OpenProject(true);
    Choose(Panel(1)->CategoryCombo(), 0);      // COM1 off
    ChooseProtocol(Panel(0), kMakerAlpha, 1);  // COM0 on another protocol
    // Two ports change, yet one answer is queued for both.
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    ASSERT_TRUE(ClickFinish());
    EXPECT_TRUE(Asked());
    EXPECT_EQ(Project()->GetPort(1)->m_Enabled, 0);
    EXPECT_EQ(Project()->GetPort(0)->m_ProtocolId, kProtoTwo);
    // COM0's address must not keep a register of the old protocol.
    EXPECT_TRUE(Project()->GetGlobalSetting().GetControlAddr().IsInternal());
}

TEST_F(CCommSettingsTest, CancelLeavesTheProjectAsItWas)
{
    OpenProject(false);
    ChooseProtocol(Panel(0), kMakerAlpha, 1);
    // The new protocol lives only in the panel until Finish, so Cancel has nothing to undo in the
    // project.
    m_pWizard->button(QWizard::CancelButton)->click();
    EXPECT_FALSE(Asked());
    EXPECT_EQ(Project()->GetPort(0)->m_ProtocolId, kProtoOne);
    EXPECT_FALSE(m_pFrame->GetDocument().IsModified());
}

}  // namespace
