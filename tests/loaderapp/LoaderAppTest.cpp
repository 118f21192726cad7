#include "loader/app/LoaderApp.h"
#include "loader/app/LoaderDlg.h"
#include "loader/app/TextProgressCtrl.h"
#include "loader/app/fakepanel/FakePanelServer.h"
#include "loader/core/Clock.h"
#include "loader/core/DownloadFlow.h"
#include "tests/loaderapp/PackageBuilder.h"
#include "tests/loaderapp/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include <gtest/gtest.h>

namespace {

// Real time, used only as a limit for a download that hangs; the waits of the tool itself run on
// m_Clock where it is passed in.
constexpr int kDownloadWaitMs = 30000;

// Different seeds keep the images apart, so one stored under the wrong kind is noticed. Seed 1
// starts 1, 8, 15.
QByteArray Pattern(int a_Size, int a_Seed)
{
    QByteArray bytes(a_Size, '\0');
    for (int i = 0; i < a_Size; ++i)
        bytes[i] = char((i * 7 + a_Seed) & 0xFF);
    return bytes;
}

// A missing image gives an empty array, just as an empty one would, so a test for absence must ask
// StoredImage for null.
QByteArray Stored(const CFakePanel& a_Panel, std::uint8_t a_Kind)
{
    const CStoredImage* image = a_Panel.StoredImage(a_Kind);
    return image ? QByteArray(reinterpret_cast<const char*>(image->m_Bytes.data()), qsizetype(image->m_Bytes.size()))
                 : QByteArray();
}

int CountCommand(const CFakePanel& a_Panel, std::uint8_t a_Command)
{
    // Kept in a local so that begin and end belong to the same container.
    const auto commands = a_Panel.Commands();
    return int(std::count(commands.begin(), commands.end(), a_Command));
}

// The id must belong to a push button of the dialog, because callers use the result without a null
// check.
QPushButton* Button(CLoaderDlg* a_Dialog, int a_Id)
{
    return a_Dialog->findChild<QPushButton*>(ControlName(a_Id));
}

// Each test gets its own panel on its own socket, its own settings file
// naming the panel's USB id, and its own single-instance folder. The tool
// waits in virtual time, and the panel follows that time.
class LoaderAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_SocketName = m_Dir.filePath(QStringLiteral("panel.sock"));
        ASSERT_TRUE(m_Server.Listen(m_SocketName));
        // Without this the panel would not notice the virtual time in which the tool waits for it.
        m_Server.FollowClock(m_Clock);
        qputenv("QV_LOADER_FAKE_PANEL", m_SocketName.toLocal8Bit());
        qputenv("QV5200_LOADER_SETTINGS", QV_TEST_FIXTURES "/loaderapp/loader.ini");

        m_Package.m_UserData = Pattern(150, 1);  // 3 blocks: 56 + 56 + 40 (padded to 152)
        m_Package.m_Driver0 = Pattern(60, 2);
        m_Package.m_Firmware = Pattern(64, 3);
        m_Package.m_FirmwareVersion = 1;
        m_PackagePath = m_Dir.filePath(QStringLiteral("demo.qv"));
        ASSERT_TRUE(m_Package.WriteTo(m_PackagePath));
        // The panel already runs the package's firmware: no update.
        m_Server.Panel().SetFirmwareVersion(1);
    }

    void TearDown() override
    {
        qunsetenv("QV_LOADER_FAKE_PANEL");
        qunsetenv("QV5200_LOADER_SETTINGS");
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The caller
    // must keep the result alive as long as it uses the dialog.
    std::unique_ptr<CLoaderApp> Start(const CLoaderVariant& a_Variant, const QStringList& a_Arguments)
    {
        auto app = std::make_unique<CLoaderApp>(a_Variant, a_Arguments, m_Prompts, m_Dir.filePath(QString()), &m_Clock);
        EXPECT_TRUE(app->InitInstance());
        return app;
    }

    // Presses the download button and waits until the download has ended.
    bool Download(CLoaderDlg* a_Dialog)
    {
        // The spy must exist before the click, or an early end signal would be missed. The click
        // has to return with the download still running, as the two checks below require; wait
        // then turns the event loop until the signal arrives and returns false on a timeout. The
        // signal also comes after a failed download, so true means ended, not succeeded.
        QSignalSpy ended(a_Dialog, &CLoaderDlg::DownloadEnded);
        Button(a_Dialog, IDC_DOWNLOAD)->click();
        EXPECT_FALSE(Button(a_Dialog, IDC_DOWNLOAD)->isEnabled());
        EXPECT_TRUE(a_Dialog->IsDownloading());
        return ended.wait(kDownloadWaitMs);
    }

    // The user data starts at byte 148 of the package and takes 152 bytes with its padding. The
    // driver follows at 148 + 152 = 300 with 60 bytes, and the firmware at 360 with 64.
    QByteArray PaddedUserData() const { return m_Package.Bytes().mid(148, 152); }

    // Declared first and so destroyed last: the folder outlives the server whose socket lies in
    // it, and m_Clock outlives the server that follows it.
    QTemporaryDir m_Dir;
    CVirtualClock m_Clock;
    QString m_SocketName;
    CFakePanelServer m_Server;
    CScriptedPrompts m_Prompts;
    CTestPackage m_Package;
    QString m_PackagePath;
};

}  // namespace

TEST_F(LoaderAppTest, LoaderDownloadsThePackageOfItsCommandLineAndCloses)
{
    auto app = Start(g_LoaderVariant,
                     {QStringLiteral("QV5200Loader"), QStringLiteral("-D"), QStringLiteral("-f"), m_PackagePath});
    CLoaderDlg* dialog = app->Dialog();
    EXPECT_EQ(dialog->PackagePath(), m_PackagePath);
    ASSERT_TRUE(Download(dialog));

    EXPECT_TRUE(m_Prompts.m_Messages.empty());
    EXPECT_EQ(Stored(m_Server.Panel(), kImageUserData), PaddedUserData());
    EXPECT_EQ(Stored(m_Server.Panel(), kImageDriver0), m_Package.Bytes().mid(300, 60));
    // Panel and package both have firmware version 1, so no firmware may be sent.
    EXPECT_EQ(m_Server.Panel().StoredImage(kImageFirmware), nullptr);
    EXPECT_EQ(m_Server.Panel().Commands().back(), kCmdRestart);
    // The dialog may close a little after the end signal, so the test keeps the event loop running
    // for up to 2 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 2000));
}

TEST_F(LoaderAppTest, TransferDownloadsAChosenPackageAndStaysOpenForTheNext)
{
    auto app = Start(g_TransferVariant, {QStringLiteral("QV5200Transfer")});
    CLoaderDlg* dialog = app->Dialog();
    // One queued answer serves one press of the choose button. The later press finds the queue
    // empty, which counts as a cancelled choice.
    m_Prompts.m_ChosenFiles << m_PackagePath;
    Button(dialog, IDC_CHOOSE_PACKAGE)->click();
    EXPECT_EQ(m_Prompts.m_Filters, QStringList{QStringLiteral("User Data Files (*.qv)")});
    EXPECT_EQ(dialog->findChild<QLineEdit*>(ControlName(IDC_PACKAGE_PATH))->text(), m_PackagePath);

    ASSERT_TRUE(Download(dialog));
    EXPECT_TRUE(m_Prompts.m_Messages.empty());
    EXPECT_EQ(Stored(m_Server.Panel(), kImageUserData), PaddedUserData());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Button(dialog, IDC_DOWNLOAD)->isEnabled());
    // The last image's finish leaves its text at position 0.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return dialog->Progress()->GetWindowText() == QStringLiteral("烧写驱动(0)成功！"); }, 2000));
    EXPECT_EQ(dialog->Progress()->GetPos(), 0);

    // A cancelled choice keeps the path; a second press, once the restarted
    // panel is back on the bus, downloads again.
    Button(dialog, IDC_CHOOSE_PACKAGE)->click();
    m_Clock.Sleep(CFakePanel::kDefaultRejoinMs);
    EXPECT_EQ(dialog->PackagePath(), m_PackagePath);
    ASSERT_TRUE(Download(dialog));
    EXPECT_TRUE(m_Prompts.m_Messages.empty());
    // One restart for each of the two downloads.
    EXPECT_EQ(CountCommand(m_Server.Panel(), kCmdRestart), 2);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(LoaderAppTest, SecondStartShowsTheMessageAndRaisesTheFirst)
{
    auto first = Start(g_LoaderVariant, {QStringLiteral("QV5200Loader")});
    // Minimised, so that being raised by the second start can be seen.
    first->Dialog()->showMinimized();
    ASSERT_TRUE(first->Dialog()->isMinimized());

    // Built directly because Start expects InitInstance to succeed. The same folder as for the
    // first makes the two meet.
    CLoaderApp second(g_LoaderVariant, {QStringLiteral("QV5200Loader")}, m_Prompts, m_Dir.filePath(QString()));
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.Dialog(), nullptr);
    ASSERT_EQ(m_Prompts.m_Messages.size(), 1u);
    EXPECT_EQ(m_Prompts.m_Messages[0].m_Caption, QStringLiteral("QV5200Loader"));
    EXPECT_EQ(m_Prompts.m_Messages[0].m_Text, QStringLiteral("不能同时打开多个QV5200Loader"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first->Dialog()->isMinimized(); }, 2000));

    // The other build is another program and runs beside it.
    CLoaderApp transfer(g_TransferVariant, {QStringLiteral("QV5200Transfer")}, m_Prompts, m_Dir.filePath(QString()));
    EXPECT_TRUE(transfer.InitInstance());
    // Still the one message from the refused second start.
    EXPECT_EQ(m_Prompts.m_Messages.size(), 1u);
}

TEST_F(LoaderAppTest, NoPanelGivesTheStartFailureInEachProgramsWording)
{
    struct Case {
        const CLoaderVariant* m_Variant;
        const char* m_Text;
    };
    const Case cases[] = {
        {&g_LoaderVariant,
         "通信启动失败！\n如果文本上电无显示，请尝试按住SET键重新上电，\n"
         "看到BOOTLOADER字样显示后释放按键，即可下载成功。"},
        {&g_TransferVariant, "通信启动失败！"},
    };
    // No server listens on this socket, although the fixture's own panel is still running on its
    // own.
    qputenv("QV_LOADER_FAKE_PANEL", m_Dir.filePath(QStringLiteral("nobody.sock")).toLocal8Bit());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Variant->m_Name);
        // Both programs share m_Prompts, so the first one's message would otherwise break the
        // count of 1 for the second.
        m_Prompts.m_Messages.clear();
        CLoaderApp app(*c.m_Variant, {c.m_Variant->Name(), QStringLiteral("-f"), m_PackagePath}, m_Prompts,
                       m_Dir.filePath(QString()));
        ASSERT_TRUE(app.InitInstance());
        ASSERT_TRUE(Download(app.Dialog()));
        ASSERT_EQ(m_Prompts.m_Messages.size(), 1u);
        EXPECT_EQ(m_Prompts.m_Messages[0].m_Caption, c.m_Variant->Name());
        EXPECT_EQ(m_Prompts.m_Messages[0].m_Text, QString::fromUtf8(c.m_Text));
        EXPECT_EQ(m_Prompts.m_Messages[0].m_Icon, QMessageBox::Critical);
    }
}

TEST_F(LoaderAppTest, APanelClosedToTheUserIsReportedAsSuch)
{
    m_Server.Panel().SetOpenRefusal(ELinkOpenResult::NoPermission);
    auto app = Start(g_TransferVariant, {QStringLiteral("QV5200Transfer"), QStringLiteral("-f"), m_PackagePath});
    ASSERT_TRUE(Download(app->Dialog()));
    ASSERT_EQ(m_Prompts.m_Messages.size(), 1u);
    // Neither word occurs in the plain start failure, so finding both shows that the panel's
    // reason for refusing has reached the user.
    EXPECT_TRUE(m_Prompts.m_Messages[0].m_Text.contains(QStringLiteral("权限")));
    EXPECT_TRUE(m_Prompts.m_Messages[0].m_Text.contains(QStringLiteral("udev")));
}

// The exit code tells a script whether the panel got the package: it
// follows the last download, and a refused second start is a failure too.
TEST_F(LoaderAppTest, ExitCodeFollowsTheLastDownload)
{
    auto app = Start(g_TransferVariant, {QStringLiteral("QV5200Transfer"), QStringLiteral("-f"), m_PackagePath});
    EXPECT_EQ(app->ExitCode(), 0) << "nothing downloaded, nothing failed";
    m_Server.Panel().AddFault({kCmdEnterDownloadMode, 1, EPanelFault::Status, 0, 0});
    ASSERT_TRUE(Download(app->Dialog()));
    EXPECT_EQ(app->ExitCode(), CLoaderApp::kExitFailed);
    m_Clock.Sleep(CFakePanel::kDefaultRejoinMs);
    ASSERT_TRUE(Download(app->Dialog()));
    EXPECT_EQ(m_Prompts.m_Messages.size(), 1u);
    EXPECT_EQ(app->ExitCode(), 0);

    CLoaderApp second(g_TransferVariant, {QStringLiteral("QV5200Transfer")}, m_Prompts, m_Dir.filePath(QString()));
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.ExitCode(), CLoaderApp::kExitFailed);
}

TEST_F(LoaderAppTest, ClosingIsRefusedWhileADownloadRuns)
{
    // The panel refuses download mode, so the flow stops on message 6; while
    // that message is open the download is still running.
    m_Server.Panel().AddFault({kCmdEnterDownloadMode, 1, EPanelFault::Status, 0, 0});
    auto app = Start(g_LoaderVariant,
                     {QStringLiteral("QV5200Loader"), QStringLiteral("-D"), QStringLiteral("-f"), m_PackagePath});
    CLoaderDlg* dialog = app->Dialog();
    // Starts as false, so the test also fails if no message ever opens and the callback never
    // runs.
    bool stayedOpen = false;
    // Tries three ways out. QDialog::reject() hides a dialog without a close event, and Escape
    // leads to reject(), so refusing the close event alone would not keep the dialog open.
    m_Prompts.m_OnMessage = [&] {
        dialog->close();
        dialog->reject();
        QTest::keyClick(dialog, Qt::Key_Escape);
        stayedOpen = dialog->isVisible() && dialog->IsDownloading() && !Button(dialog, IDC_DOWNLOAD)->isEnabled();
    };
    ASSERT_TRUE(Download(dialog));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(m_Prompts.m_Messages.size(), 1u);
    EXPECT_EQ(m_Prompts.m_Messages[0].m_Text, QStringLiteral("进入下载模式失败"));
    // Once it has ended, QV5200Loader closes as after any download.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 2000));
}

TEST_F(LoaderAppTest, TheRequestCannotBeChangedWhileADownloadRuns)
{
    m_Server.Panel().AddFault({kCmdEnterDownloadMode, 1, EPanelFault::Status, 0, 0});
    // Transfer stays open after a download, so the controls can be read again at the end.
    auto app = Start(g_TransferVariant,
                     {QStringLiteral("QV5200Transfer"), QStringLiteral("-D"), QStringLiteral("-f"), m_PackagePath});
    CLoaderDlg* dialog = app->Dialog();
    const auto enabled = [dialog] {
        return std::array<bool, 3>{Button(dialog, IDC_DOWNLOAD)->isEnabled(),
                                   Button(dialog, IDC_CHOOSE_PACKAGE)->isEnabled(),
                                   dialog->findChild<QAbstractButton*>(ControlName(IDC_FORCE_GUI))->isEnabled()};
    };
    // Starts as all true, the opposite of what is expected, so a callback that never runs makes
    // the comparison fail.
    std::array<bool, 3> whileRunning{true, true, true};
    m_Prompts.m_OnMessage = [&] { whileRunning = enabled(); };
    EXPECT_EQ(enabled(), (std::array<bool, 3>{true, true, true}));
    ASSERT_TRUE(Download(dialog));
    ASSERT_EQ(m_Prompts.m_Messages.size(), 1u);
    EXPECT_EQ(whileRunning, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(enabled(), (std::array<bool, 3>{true, true, true}));
}

TEST_F(LoaderAppTest, ForceGuiUpdatesTheFirmwareFirst)
{
    // Same firmware version on the panel and in the package: only the check
    // box makes the firmware go. The panel leaves the bus twice and the tool
    // waits for it each time (3 s of virtual time).
    auto app = Start(g_LoaderVariant,
                     {QStringLiteral("QV5200Loader"), QStringLiteral("-D"), QStringLiteral("-f"), m_PackagePath});
    CLoaderDlg* dialog = app->Dialog();
    dialog->findChild<QAbstractButton*>(ControlName(IDC_FORCE_GUI))->setChecked(true);
    QStringList progressTexts;
    // Takes a sample of the progress text at each call the panel serves, because a text may be
    // replaced before the download ends. With the dialog as context the lambda runs in the
    // dialog's thread, where its widgets may be read.
    QObject::connect(&m_Server, &CFakePanelServer::CallServed, dialog,
                     [&] { progressTexts << dialog->Progress()->GetWindowText(); });
    ASSERT_TRUE(Download(dialog));

    EXPECT_TRUE(m_Prompts.m_Messages.empty());
    // Firmware bytes start at 148 + 152 + 60 = 360.
    EXPECT_EQ(Stored(m_Server.Panel(), kImageFirmware), m_Package.Bytes().mid(360, 64));
    EXPECT_EQ(Stored(m_Server.Panel(), kImageUserData), PaddedUserData());
    EXPECT_EQ(CountCommand(m_Server.Panel(), kCmdEnterBootMode), 1);
    EXPECT_TRUE(progressTexts.contains(QStringLiteral("下载GUI:")));
    EXPECT_TRUE(progressTexts.contains(QStringLiteral("设备连接，请稍候...")));
    // A lower bound only, because other waits add to the same clock.
    EXPECT_GE(m_Clock.NowMs(), 2 * std::uint64_t(CDownloadFlow::kRefindSettleMs));
}

TEST_F(LoaderAppTest, UnreadableSettingsLinesAreShownBeforeTheDownload)
{
    const QString settings = m_Dir.filePath(QStringLiteral("broken.ini"));
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first entry is well formed and the second is not, so one bad id is enough for the
    // warning.
    file.write("[Usb]\nDevices=1209:0001, zz:yy\n");
    file.close();
    // Replaces the settings file chosen in SetUp, and so must come before Start.
    qputenv("QV5200_LOADER_SETTINGS", settings.toLocal8Bit());

    auto app = Start(g_TransferVariant, {QStringLiteral("QV5200Transfer"), QStringLiteral("-f"), m_PackagePath});
    ASSERT_TRUE(Download(app->Dialog()));
    // The download may add messages of its own, so only the first is looked at. It must begin with
    // the path of the settings file and be a warning, not the critical kind that a failed start
    // shows.
    ASSERT_GE(m_Prompts.m_Messages.size(), 1u);
    EXPECT_TRUE(m_Prompts.m_Messages[0].m_Text.startsWith(settings));
    EXPECT_EQ(m_Prompts.m_Messages[0].m_Icon, QMessageBox::Warning);
}
