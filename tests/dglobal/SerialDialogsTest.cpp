// The PC serial port dialog and the touch-panel transfer dialog: the port
// they open on and keep, the target file the browse creates, and the runs of
// the transfer tool.
#include "DialogFixture.h"

#include "editor/dialogs/ComPortSelectDlg.h"
#include "editor/dialogs/MissionDlg.h"
#include "editor/frame/BuildCommands.h"
#include "editor/frame/MainFrame.h"
#include "model/ports/ComPort.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

namespace {

// Checks two dialogs that deal with serial ports: one edits the global ComPort, the other starts
// the transfer tool through the build commands of a main frame. ComPort outlives a test, so this
// fixture sets it back to 1 when it is destroyed. In the transfer tests the tool is an empty
// executable file in a temporary folder, and its starts are read from the calls m_Prompts has
// recorded. Files to browse to and start failures are queued there before the click that uses
// them.
class CComPortSelectDlgTest : public CDialogTestBase {
protected:
    ~CComPortSelectDlgTest() override { ComPort = 1; }
};

TEST_F(CComPortSelectDlgTest, OpensOnTheStoredPortAndOkKeepsTheChoice)
{
    // Ports count from 1 and list items from 0, so 9 shows item 8. Values above 9 fall back to
    // com1 and OK then stores 1, whereas 0 selects nothing and OK leaves it 0.
    const struct {
        int m_Stored;
        int m_Shown;  // -1: nothing selected
        int m_AfterOk;
    } cases[] = {
        {1, 0, 1},   {9, 8, 9},  {10, 0, 1},  // beyond the list: com1
        {200, 0, 1}, {0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Stored);
        ComPort = quint8(c.m_Stored);
        CComPortSelectDlg dialog;
        dialog.show();
        EXPECT_EQ(dialog.PortCombo()->currentIndex(), c.m_Shown);
        DialogButton(dialog, QDialogButtonBox::Ok)->click();
        EXPECT_EQ(ComPort, c.m_AfterOk);
    }

    ComPort = 2;
    CComPortSelectDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.PortCombo()->itemText(8), QStringLiteral("com9"));
    // Item 4 is com5. Cancel must leave the stored 2, and the second dialog makes the same choice
    // to show that OK stores 5.
    Choose(dialog.PortCombo(), 4);
    DialogButton(dialog, QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(ComPort, 2);
    CComPortSelectDlg again;
    again.show();
    Choose(again.PortCombo(), 4);
    DialogButton(again, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(ComPort, 5);
}

// Sets up a folder with the tool and a frame whose build commands look for it there. The folder is
// declared before the frame, so it is destroyed after it.
class CMissionDlgTest : public CDialogTestBase {
protected:
    CMissionDlgTest()
    {
        // A stand-in transfer tool: found because it is there and executable.
        QFile tool(m_Tools.filePath(QStringLiteral("RH455DownLoad")));
        EXPECT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.close();
        tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The folder list names just the temporary folder, so the tool is looked up there and a
        // test can take it away by deleting the file.
        BuildCommandsOf(m_Frame)->SetProgramFolders({m_Tools.path()});
    }

    std::unique_ptr<CMissionDlg> OpenDialog()
    {
        auto pDialog = std::make_unique<CMissionDlg>(*BuildCommandsOf(m_Frame));
        pDialog->show();
        return pDialog;
    }

    // Returns the arguments of each start in the order of the calls, and checks on the way that
    // every start named the tool by its full path in the temporary folder.
    std::vector<QStringList> Runs() const
    {
        std::vector<QStringList> runs;
        for (const CPromptCall& call : m_Prompts.CallsOf(CPromptCall::Run)) {
            EXPECT_EQ(call.m_Text, m_Tools.filePath(QStringLiteral("RH455DownLoad")));
            runs.push_back(call.m_Arguments);
        }
        return runs;
    }

    QTemporaryDir m_Tools;
    CMainFrame m_Frame{nullptr, m_LockDir.path()};
};

TEST_F(CMissionDlgTest, OpensOnAnUploadAt115200IntoUploadDat)
{
    auto pDialog = OpenDialog();
    EXPECT_EQ(pDialog->FileEdit()->text(), QDir::currentPath() + QStringLiteral("/upload.dat"));
    EXPECT_TRUE(pDialog->UploadRadio()->isChecked());
    EXPECT_EQ(pDialog->BaudCombo()->currentText(), QStringLiteral("115200"));
    EXPECT_EQ(pDialog->PortCombo()->currentText(), QStringLiteral("com1"));
    // This dialog offers seven ports, not the nine of the port dialog.
    EXPECT_EQ(pDialog->PortCombo()->count(), 7);
    EXPECT_EQ(pDialog->DataBitsCombo()->currentText(), QStringLiteral("7位"));
    EXPECT_EQ(pDialog->StopBitsCombo()->currentText(), QStringLiteral("1位"));
    EXPECT_EQ(pDialog->ParityCombo()->currentText(), QStringLiteral("无校验"));
    EXPECT_EQ(pDialog->OptionCombo()->currentText(), QStringLiteral("RS232"));
}

TEST_F(CMissionDlgTest, BrowseCreatesANewFileEmptyAndKeepsAnExistingOne)
{
    auto pDialog = OpenDialog();
    const QString original = pDialog->FileEdit()->text();

    // Cancelled, or a place no file can be made: nothing changes.
    m_Prompts.QueueFile(QString());
    pDialog->BrowseButton()->click();
    // The parent folder does not exist, so the file cannot be created and the field must keep its
    // old text, as it does after the empty name that stands for a cancelled prompt.
    m_Prompts.QueueFile(m_Dir.filePath(QStringLiteral("no such folder/x.dat")));
    pDialog->BrowseButton()->click();
    EXPECT_EQ(pDialog->FileEdit()->text(), original);

    const QString fresh = m_Dir.filePath(QStringLiteral("panel data.dat"));
    m_Prompts.QueueFile(fresh);
    pDialog->BrowseButton()->click();
    EXPECT_EQ(pDialog->FileEdit()->text(), fresh);
    // The new file is made by the browse itself, before any transfer is run.
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_EQ(QFileInfo(fresh).size(), 0);

    const QString existing = m_Dir.filePath(QStringLiteral("old.dat"));
    {
        // The inner block closes the file, so its content is on disk before the dialog handles it
        // and the test reads it back.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    m_Prompts.QueueFile(existing);
    pDialog->BrowseButton()->click();
    EXPECT_EQ(pDialog->FileEdit()->text(), existing);
    // Choosing an existing file must not empty it, although a missing one is created with size 0.
    EXPECT_EQ(FileBytes(existing), QByteArray("keep"));

    const CFileDialogRequest request = m_Prompts.CallsOf(CPromptCall::OpenFile).back().m_Request;
    EXPECT_EQ(request.m_Filter, QStringLiteral("RH450 Upload(*.dat)"));
    EXPECT_EQ(request.m_FileName, QStringLiteral("*.dat"));
    // The prompt has to accept a name that does not exist yet, or the browse could not create a
    // new file.
    EXPECT_FALSE(request.m_bMustExist);
}

TEST_F(CMissionDlgTest, EachOkRunsTheToolAndTheDialogStaysOpen)
{
    auto pDialog = OpenDialog();
    const QString file = m_Dir.filePath(QStringLiteral("touch data.dat"));
    pDialog->FileEdit()->setText(file);
    for (int run = 0; run < 2; ++run) {
        pDialog->RunButton()->click();
        ASSERT_NE(m_Prompts.LastProgram(), nullptr);
        m_Prompts.LastProgram()->Finish();
    }
    EXPECT_TRUE(pDialog->isVisible());

    pDialog->DownloadRadio()->click();
    Choose(pDialog->PortCombo(), 2);
    Choose(pDialog->BaudCombo(), 0);  // the serial settings are not passed on
    pDialog->RunButton()->click();
    m_Prompts.LastProgram()->Finish();
    EXPECT_TRUE(pDialog->isVisible());

    const QStringList upload = {QStringLiteral("-U"), QStringLiteral("-f"), file, QStringLiteral("-c"),
                                QStringLiteral("1")};
    const QStringList download = {QStringLiteral("-D"), QStringLiteral("-f"), file,
                                  QStringLiteral("-s"), QStringLiteral("1"),  QStringLiteral("-i"),
                                  QStringLiteral("6"),  QStringLiteral("-v"), QStringLiteral("7"),
                                  QStringLiteral("-c"), QStringLiteral("3")};
    EXPECT_EQ(Runs(), (std::vector<QStringList>{upload, upload, download}));
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());

    pDialog->ExitButton()->click();
    EXPECT_FALSE(pDialog->isVisible());
    EXPECT_EQ(pDialog->result(), QDialog::Rejected);
}

// OK comes back while the tool runs: the dialog paints, shows that it waits,
// takes no second task, and 停止 ends the tool.
TEST_F(CMissionDlgTest, WhileTheToolRunsTheDialogWaitsAndStopEndsIt)
{
    auto pDialog = OpenDialog();
    EXPECT_FALSE(pDialog->WaitRow()->isVisible());
    pDialog->RunButton()->click();
    ASSERT_TRUE(pDialog->IsWaiting());
    CScriptedProgram* pTool = m_Prompts.LastProgram();
    ASSERT_NE(pTool, nullptr);
    EXPECT_TRUE(pDialog->WaitRow()->isVisible());
    EXPECT_TRUE(pDialog->StopButton()->isEnabled());
    EXPECT_FALSE(pDialog->RunButton()->isEnabled());
    EXPECT_FALSE(pDialog->FileEdit()->isEnabled());
    EXPECT_EQ(pDialog->cursor().shape(), Qt::BusyCursor);
    pDialog->RunButton()->click();
    EXPECT_EQ(Runs().size(), 1u);

    QTest::mouseClick(pDialog->StopButton(), Qt::LeftButton);
    EXPECT_TRUE(pTool->WasStopped());
    EXPECT_FALSE(pDialog->IsWaiting());
    EXPECT_FALSE(pDialog->WaitRow()->isVisible());
    EXPECT_TRUE(pDialog->RunButton()->isEnabled());
    EXPECT_TRUE(pDialog->FileEdit()->isEnabled());
    EXPECT_TRUE(pDialog->isVisible());
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());

    // A tool that ends by itself is not stopped; the next task may start.
    pDialog->RunButton()->click();
    pTool = m_Prompts.LastProgram();
    pTool->Finish();
    EXPECT_FALSE(pTool->WasStopped());
    EXPECT_FALSE(pDialog->IsWaiting());
    EXPECT_EQ(Runs().size(), 2u);
}

TEST_F(CMissionDlgTest, LeavingTheDialogEndsARunningTool)
{
    auto pDialog = OpenDialog();
    pDialog->RunButton()->click();
    QPointer<CScriptedProgram> pTool = m_Prompts.LastProgram();
    ASSERT_FALSE(pTool.isNull());
    pDialog->ExitButton()->click();
    EXPECT_TRUE(pTool.isNull());  // destroyed: a real tool is killed with it
    EXPECT_FALSE(pDialog->isVisible());

    auto pAgain = OpenDialog();
    pAgain->RunButton()->click();
    pTool = m_Prompts.LastProgram();
    QTest::keyClick(pAgain.get(), Qt::Key_Escape);
    EXPECT_TRUE(pTool.isNull());
    EXPECT_FALSE(pAgain->isVisible());
}

TEST_F(CMissionDlgTest, AToolThatDoesNotStartIsReported)
{
    auto pDialog = OpenDialog();
    m_Prompts.QueueStartResult(false);
    pDialog->RunButton()->click();
    EXPECT_EQ(m_Prompts.Messages(), QStringList{QStringLiteral("未能正常启动RH455DownLoad")});

    m_Prompts.Clear();
    QFile::remove(m_Tools.filePath(QStringLiteral("RH455DownLoad")));
    pDialog->RunButton()->click();
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(m_Prompts.Messages(), QStringList{QStringLiteral("未能正常启动RH455DownLoad")});
    EXPECT_TRUE(pDialog->isVisible());
    EXPECT_FALSE(pDialog->IsWaiting());
    EXPECT_TRUE(pDialog->RunButton()->isEnabled());
}

}  // namespace
