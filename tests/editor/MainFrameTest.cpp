#include "EditorFixture.h"
#include "LockHolderProcess.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandTable.h"
#include "editor/document/ElementClipboard.h"
#include "editor/document/ProjectLock.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/RecentFileList.h"
#include "editor/view/DrawWnd.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/LedGE.h"
#include "model/strings/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <set>

namespace {

class CMainFrameTest : public CEditorTestBase {
protected:
    CMainFrameTest() : m_pFrame(std::make_unique<CMainFrame>(nullptr, m_LockDir.path())) {}

    CRH450Doc& Doc() const { return m_pFrame->GetDocument(); }
    QString OpenedPath() const { return Doc().GetProject() != nullptr ? Doc().GetPathName() : QString(); }
    bool LockFileExists(const QString& a_Path) const
    {
        return QFileInfo::exists(CProjectLock::LockFilePath(a_Path, m_LockDir.path()));
    }
    // Whether another editor could take the project now.
    bool IsFreeForOthers(const QString& a_Path) const
    {
        CProjectLock other(m_LockDir.path());
        return other.TryAcquire(a_Path) == CProjectLock::EResult::Taken;
    }

    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(CMainFrameTest, OpenShowsTheTitleAndTakesTheLock)
{
    const QString path = MakeProject(QStringLiteral("demo.QVP"), 2);
    m_pFrame->OpenProject(path);

    ASSERT_NE(Doc().GetProject(), nullptr);
    EXPECT_TRUE(m_Prompts.Messages().isEmpty()) << m_Prompts.Messages().join(u'|').toStdString();
    // The title holds the full path, then the bare file name in brackets; a star after the name
    // marks a modified document.
    EXPECT_EQ(m_pFrame->windowTitle(), path + QStringLiteral(" - [demo.QVP]"));
    EXPECT_TRUE(LockFileExists(path));
    // The second lock object is refused even though it lives in the same process as the frame.
    EXPECT_FALSE(IsFreeForOthers(path));
    // The open project's state is set for the whole editor.
    EXPECT_EQ(GetCurrentProject(), Doc().GetProject());
    // The size comes from the project's model. The canvas is twice as large each way: 192 x 64
    // gives 384 x 128.
    EXPECT_EQ(CEditorSession::Get().GetDisplaySize(), QSize(192, 64));
    EXPECT_EQ(Doc().GetCanvasSize(), QSize(384, 128));
    EXPECT_EQ(Doc().GetCurrentScreen(), Doc().GetProject()->GetScreens().front().get());
    EXPECT_EQ(m_pFrame->RecentFiles().Paths(), QStringList{path});

    Doc().SetModifiedFlag(true);
    EXPECT_EQ(m_pFrame->windowTitle(), path + QStringLiteral(" - [demo.QVP *]"));

    // The modified flag is enough to make the close ask, so an answer must be waiting. No closes
    // without saving.
    m_Prompts.QueueAnswer(EPromptAnswer::No);
    ASSERT_TRUE(m_pFrame->CloseProject());
    // Closing takes back what opening set up: title, lock file, current project and display size.
    // What stayed behind would leak into the next project.
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("QUORIX QV5200"));
    EXPECT_FALSE(LockFileExists(path));
    EXPECT_EQ(GetCurrentProject(), nullptr);
    EXPECT_EQ(CEditorSession::Get().GetDisplaySize(), QSize(0, 0));
}

TEST_F(CMainFrameTest, AProjectHeldByAnotherEditorIsRefused)
{
    const QString path = MakeProject(QStringLiteral("demo.QVP"));
    QString windowsStyle = path;
    windowsStyle.replace(u'/', u'\\');
    // Another editor holds the path as it is, with '\' for '/', or in other case.
    for (const QString& held : {path, windowsStyle, path.toUpper()}) {
        // The lock object lives for one round, so each spelling is tried without a lock left over
        // from the round before.
        SCOPED_TRACE(held.toStdString());
        CProjectLock other(m_LockDir.path());
        // The lock is taken under another spelling than the one opened below, so the refusal
        // proves that the spellings lead to one and the same lock.
        ASSERT_TRUE(other.Acquire(held));
        m_Prompts.Clear();
        m_pFrame->OpenProject(path);
        EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61287)});
        EXPECT_EQ(Doc().GetProject(), nullptr);
    }
    // Free again: it opens.
    m_Prompts.Clear();
    m_pFrame->OpenProject(path);
    EXPECT_EQ(OpenedPath(), path);
}

TEST_F(CMainFrameTest, APathThroughALinkIsTheSameProject)
{
    ASSERT_TRUE(QDir(m_Dir.path()).mkpath(QStringLiteral("real")));
    const QString path = MakeProject(QStringLiteral("real/demo.QVP"));
    const QString linkedFolder = m_Dir.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(m_Dir.filePath(QStringLiteral("real")), linkedFolder));
    const QString linkedFile = m_Dir.filePath(QStringLiteral("other.QVP"));
    ASSERT_TRUE(QFile::link(path, linkedFile));
    const QString throughFolder = linkedFolder + QStringLiteral("/demo.QVP");
    // Another editor holds one spelling; every other one is refused.
    const std::pair<QString, QString> cases[] = {
        {path, throughFolder}, {throughFolder, path}, {path, linkedFile}, {linkedFile, throughFolder}};
    for (const auto& [held, opened] : cases) {
        SCOPED_TRACE((held + QStringLiteral(" held, open ") + opened).toStdString());
        CProjectLock other(m_LockDir.path());
        ASSERT_EQ(other.TryAcquire(held), CProjectLock::EResult::Taken);
        m_Prompts.Clear();
        m_pFrame->OpenProject(opened);
        EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61287)});
        EXPECT_EQ(Doc().GetProject(), nullptr);
    }
    // A new project in a linked folder is locked as the file it will be.
    CProjectLock other(m_LockDir.path());
    ASSERT_EQ(other.TryAcquire(linkedFolder + QStringLiteral("/new.QVP")), CProjectLock::EResult::Taken);
    EXPECT_FALSE(IsFreeForOthers(m_Dir.filePath(QStringLiteral("real/new.QVP"))));
}

TEST_F(CMainFrameTest, AProjectWhoseLockFileCannotBeMadeIsRefused)
{
    const QString path = MakeProject(QStringLiteral("demo.QVP"));
    const QString templatePath = MakeProject(QStringLiteral("m1.QVT"), 2);
    const QString noFolder = m_Dir.filePath(QStringLiteral("no/runtime"));
    CMainFrame frame(nullptr, noFolder);
    const QStringList refusal{FormatResStringWithText(kIdsLockNotMade, noFolder)};
    frame.OpenProject(path);
    EXPECT_EQ(m_Prompts.Messages(), refusal);
    EXPECT_EQ(frame.GetDocument().GetProject(), nullptr);

    m_Prompts.Clear();
    const QString fresh = m_Dir.filePath(QStringLiteral("fresh.QVP"));
    EXPECT_FALSE(frame.OpenTemplateProject(templatePath, fresh));
    EXPECT_EQ(m_Prompts.Messages(), refusal);
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(frame.GetDocument().GetProject(), nullptr);
}

TEST_F(CMainFrameTest, OpenAndSaveFailuresNameTheFileAndTheCauseInChinese)
{
    const QString folder = m_Dir.filePath(QStringLiteral("folder.QVP"));
    ASSERT_TRUE(QDir(m_Dir.path()).mkdir(QStringLiteral("folder.QVP")));
    const QString missing = m_Dir.filePath(QStringLiteral("missing.QVP"));
    const std::pair<QString, QString> opens[] = {
        {folder, QStringLiteral("无法打开文件(%1)：这是一个目录，不是文件！").arg(folder)},
        {missing, QStringLiteral("无法打开文件(%1)：文件不存在！").arg(missing)},
    };
    for (const auto& [path, message] : opens) {
        m_Prompts.Clear();
        m_pFrame->OpenProject(path);
        EXPECT_EQ(m_Prompts.Messages(), QStringList{message});
        EXPECT_EQ(Doc().GetProject(), nullptr);
        EXPECT_TRUE(IsFreeForOthers(path));
    }

    const QString project = MakeProject(QStringLiteral("demo.QVP"));
    m_pFrame->OpenProject(project);
    m_Prompts.Clear();
    m_Prompts.QueueFile(folder);
    m_pFrame->Commands().Action(kCmdSaveProjectAs)->trigger();
    EXPECT_EQ(m_Prompts.Messages(),
              QStringList{QStringLiteral("无法保存文件(%1)：这是一个目录，不是文件！").arg(folder)});
    EXPECT_EQ(OpenedPath(), project);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(CMainFrameTest, LockOfAnotherProcessIsRefusedAndADeadOneIsTakenOver)
{
    const QString path = MakeProject(QStringLiteral("demo.QVP"));
    // A separate process is needed here: a lock object inside the test would let go properly when
    // it ends, and no stale lock would remain.
    CLockHolderProcess holder(path, m_LockDir.path());
    // True once the holder has reported its lock. Without this check the frame might open the
    // project first and the refusal below would fail.
    ASSERT_TRUE(holder.IsLocked());
    m_pFrame->OpenProject(path);
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61287)});
    EXPECT_EQ(Doc().GetProject(), nullptr);

    // That editor dies without letting go: its lock is stale.
    holder.Kill();
    m_Prompts.Clear();
    m_pFrame->OpenProject(path);
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());
    EXPECT_EQ(OpenedPath(), path);
    // Taking over a stale lock has to end in a lock that holds, not merely in an open project.
    EXPECT_FALSE(IsFreeForOthers(path));
}

TEST_F(CMainFrameTest, ExtensionsOtherThanQvpAreRefused)
{
    const QString project = MakeProject(QStringLiteral("good.QVP"));
    // Only the last suffix counts: "demo.QVP.bak" is refused although .QVP stands in its name, and
    // "demo" has no suffix at all.
    for (const char* pName : {"demo.qvpx", "demo.txt", "demo", "demo.QVP.bak"}) {
        SCOPED_TRACE(pName);
        // A real project under the wrong name: the name alone refuses it.
        const QString path = m_Dir.filePath(QString::fromLatin1(pName));
        QFile::copy(project, path);
        m_Prompts.Clear();
        m_pFrame->OpenProject(path);
        // An assert, since the lines below read entry 0 of the list. It also makes sure that the
        // refusal brings one message and no more.
        ASSERT_EQ(m_Prompts.Calls().size(), 1u);
        EXPECT_EQ(m_Prompts.Calls()[0].m_Text, LoadResString(61248));
        EXPECT_EQ(m_Prompts.Calls()[0].m_Caption, LoadResString(61247));
        EXPECT_EQ(m_Prompts.Calls()[0].m_Icon, EPromptIcon::Error);
        EXPECT_EQ(Doc().GetProject(), nullptr);
        // A refused name must leave no lock file behind, or the path would look taken.
        EXPECT_FALSE(LockFileExists(path));
    }
    // The extension is compared without case.
    const QString lower = m_Dir.filePath(QStringLiteral("lower.qvp"));
    QFile::copy(project, lower);
    m_Prompts.Clear();
    m_pFrame->OpenProject(lower);
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());
    EXPECT_EQ(OpenedPath(), lower);
}

TEST_F(CMainFrameTest, DamagedFileShowsItsMessageAndTakesNoLock)
{
    const QString path = m_Dir.filePath(QStringLiteral("broken.QVP"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a project");
    file.close();
    m_pFrame->OpenProject(path);
    // The message differs from the one for a held project, so the user can tell a damaged file
    // from a busy one.
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61281)});
    EXPECT_EQ(Doc().GetProject(), nullptr);
    // A failed load leaves the frame as it was before: no project, no lock file, and the plain
    // title.
    EXPECT_FALSE(LockFileExists(path));
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("QUORIX QV5200"));
}

// Collects the ids of the table's commands whose actions are enabled. Comparing whole sets catches
// a command that is wrongly enabled as well as one that is missing. The action is used without a
// null check, so each row of the table needs one.
std::set<int> EnabledCommands(const CMainFrame& a_Frame)
{
    std::set<int> enabled;
    for (const CCommand& command : Commands::Table())
        if (a_Frame.Commands().Action(command.m_Id)->isEnabled())
            enabled.insert(command.m_Id);
    return enabled;
}

TEST_F(CMainFrameTest, EnableRulesFollowTheOpenProject)
{
    // No project: only commands that are always there, and of them those
    // whose windows are built.
    const std::set<int> noProject{kCmdNewProject, kCmdOpenProject, kCmdExit,  kCmdImportOldProject,
                                  kCmdUserManual, kCmdAbout,       kCmdUpload};
    EXPECT_EQ(EnabledCommands(*m_pFrame), noProject);
    // Ties the list above to the table: a command enabled without a project must carry the Always
    // or the NoProject rule. The reverse does not hold, as a rule alone does not enable a command.
    for (int id : noProject) {
        const EEnableRule rule = Commands::Find(id)->m_Enable;
        EXPECT_TRUE(rule == EEnableRule::Always || rule == EEnableRule::NoProject) << id;
    }

    const QString path = MakeProject(QStringLiteral("demo.QVP"));
    m_pFrame->OpenProject(path);
    // The comparison below is exact, so a command that becomes available with an open project has
    // to be added here. Import is absent because it runs only without a project.
    std::set<int> withProject{
        kCmdNewProject,  kCmdCommSettings, kCmdOpenProject,   kCmdCloseProject,    kCmdSaveProject, kCmdSaveProjectAs,
        kCmdRecentFile1, kCmdExit,         kCmdElementLabels, kCmdSwapSerialPorts, kCmdUserManual,  kCmdAbout,
        kCmdNewScreen,   kCmdCopyScreen,   kCmdDeleteScreen,  kCmdCompileAndView,  kCmdSimulate,    kCmdDownload};
    // The alarm and data-transfer settings.
    withProject.insert({kCmdAlarmSettings, kCmdDataTransferSettings});
    // The global settings, languages, PC serial port and Mission dialogs.
    withProject.insert({kCmdGlobalSettings, kCmdLanguageSettings, kCmdSelectSerialPort, kCmdUpload});
    // The form view offers the element types whose classes are built.
    const std::pair<int, int> placeCommands[] = {{kCmdPlaceLamp, kTypeLamp},
                                                 {kCmdPlaceFunctionKey, kTypeFunctionKey},
                                                 {kCmdPlaceStaticText, kTypeStaticText},
                                                 {kCmdPlaceDynamicText, kTypeDynamicText},
                                                 {kCmdPlaceRegister, kTypeRegister},
                                                 {kCmdPlaceBar, kTypeBar},
                                                 {kCmdPlaceTrend, kTypeTrend},
                                                 {kCmdPlacePicture, kTypePicture},
                                                 {kCmdPlaceAscii, kTypeAscii},
                                                 {kCmdPlaceEventList, kTypeEventList}};
    // Asks the view which types it offers instead of fixing the list, so the expected set follows
    // the view when a type is added or dropped.
    for (const auto& [id, type] : placeCommands)
        if (CDrawWnd::IsTypeOffered(type))
            withProject.insert(id);
    EXPECT_EQ(EnabledCommands(*m_pFrame), withProject);
    // An empty recent list shows its placeholder; one entry shows its path.
    EXPECT_EQ(m_pFrame->Commands().Action(kCmdRecentFile1)->text(), QStringLiteral("&1 ") + path);
    // One path has been opened, so the second recent entry has nothing to show and stays hidden.
    EXPECT_FALSE(m_pFrame->Commands().Action(kCmdRecentFile1 + 1)->isVisible());

    // A handler attached later is enabled by the table's rule at once.
    bool bRan = false;
    // The new handler replaces the one that is there; triggering the action below must run this
    // lambda.
    m_pFrame->Commands().SetHandler(kCmdDownload, [&] { bRan = true; });
    EXPECT_TRUE(m_pFrame->Commands().Action(kCmdDownload)->isEnabled());
    m_pFrame->Commands().Action(kCmdDownload)->trigger();
    EXPECT_TRUE(bRan);
    // Closing through the command applies the rules again.
    m_pFrame->Commands().Action(kCmdCloseProject)->trigger();
    // Download has the test's own handler by now, yet the rule still disables it: a handler does
    // not outweigh the need for an open project.
    EXPECT_FALSE(m_pFrame->Commands().Action(kCmdDownload)->isEnabled());
    EXPECT_FALSE(m_pFrame->Commands().Action(kCmdSaveProject)->isEnabled());
}

TEST_F(CMainFrameTest, ShortcutsReachTheirCommands)
{
    m_pFrame->show();
    QApplication::setActiveWindow(m_pFrame.get());
    // Qt delivers window shortcuts only to the active window, so without this wait the keys could
    // be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
    m_pFrame->OpenProject(MakeProject(QStringLiteral("demo.QVP")));
    ASSERT_NE(Doc().GetProject(), nullptr);

    // Every key of every command that can run now reaches that command.
    int reached = -1;
    std::vector<std::pair<int, QKeySequence>> keys;
    for (const CCommand& command : Commands::Table()) {
        // With a project open these commands stay disabled, and their keys would reach nothing.
        if (command.m_Enable == EEnableRule::Never || command.m_Enable == EEnableRule::NoProject)
            continue;
        const int id = command.m_Id;
        // The id is captured by value because the loop variable is gone when the key is pressed,
        // while reached is shared by the handlers. Replacing the handlers also keeps the real
        // commands from opening dialogs or closing the project midway.
        m_pFrame->Commands().SetHandler(
            id, [&reached, id] { reached = id; }, [] { return true; });
        for (const QKeySequence& key : Commands::Shortcuts(id))
            keys.emplace_back(id, key);
    }
    // Guards against an empty check: if the table or the shortcuts came back short, the loop below
    // would pass without testing much.
    ASSERT_GE(keys.size(), 20u);
    for (const auto& [id, key] : keys) {
        SCOPED_TRACE(key.toString().toStdString());
        // Reset before each key; otherwise a dead second key of a command would pass on the id
        // left by its first key.
        reached = -1;
        QTest::keySequence(m_pFrame.get(), key);
        EXPECT_EQ(reached, id);
    }
}

TEST_F(CMainFrameTest, KeysOfTheFrameCommands)
{
    m_pFrame->show();
    QApplication::setActiveWindow(m_pFrame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
    const QString path = MakeProject(QStringLiteral("demo.QVP"));

    // Ctrl+O asks for a file and opens it.
    m_Prompts.QueueFile(path);
    // The key event goes to the frame itself, so the path runs from shortcut through command to
    // the file question, which takes the queued file.
    QTest::keyClick(m_pFrame.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(m_Prompts.CallsOf(CPromptCall::OpenFile).size(), 1u);
    EXPECT_EQ(m_Prompts.CallsOf(CPromptCall::OpenFile)[0].m_Request.m_Filter,
              QStringLiteral("QUORIX QV5200 工程文件(*.QVP)"));
    EXPECT_EQ(OpenedPath(), path);

    // Ctrl+S saves the changed project.
    Doc().GetProject()->GetScreens().front()->SetDesc(QStringLiteral("changed"));
    // Changing the screen directly does not mark the document, so the flag is set by hand as an
    // edit in the view would leave it.
    Doc().SetModifiedFlag(true);
    // Kept to show that the file was really rewritten; a cleared flag alone would not prove it.
    const QByteArray before = FileBytes(path);
    QTest::keyClick(m_pFrame.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_NE(FileBytes(path), before);

    // Ctrl+E closes it, Ctrl+H (only without a project) tries the old import.
    QTest::keyClick(m_pFrame.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Doc().GetProject(), nullptr);
    m_Prompts.Clear();
    QTest::keyClick(m_pFrame.get(), Qt::Key_H, Qt::ControlModifier);
    // The import ends with the message also used for a damaged file, and the frame stays empty and
    // unmodified.
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61281)});
    EXPECT_EQ(Doc().GetProject(), nullptr);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(CMainFrameTest, OfThreeDroppedFilesTheLastStaysOpen)
{
    const QString a = MakeProject(QStringLiteral("a.QVP"));
    const QString b = MakeProject(QStringLiteral("b.QVP"));
    const QString c = MakeProject(QStringLiteral("c.QVP"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c)});
    // The events are sent straight to the frame, with no real drag. The enter event has to be
    // accepted, since a widget that declines it is sent no drop by Qt.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pFrame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pFrame.get(), &drop);

    // The files are opened in turn, each open closing the project before it. So c remains, and the
    // locks of a and b are free again.
    EXPECT_EQ(OpenedPath(), c);
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());
    EXPECT_TRUE(IsFreeForOthers(a));
    EXPECT_TRUE(IsFreeForOthers(b));
    EXPECT_FALSE(IsFreeForOthers(c));
    // The newest entry comes first: opening a, b, c gives c, b, a.
    EXPECT_EQ(m_pFrame->RecentFiles().Paths(), (QStringList{c, b, a}));
    // The form view's tree rebuild took the reset.
    EXPECT_FALSE(m_pFrame->TakeResetTreeState());
}

TEST_F(CMainFrameTest, DroppingWhileModifiedAsksAndCancelKeepsTheProject)
{
    const QString a = MakeProject(QStringLiteral("a.QVP"));
    const QString b = MakeProject(QStringLiteral("b.QVP"));
    m_pFrame->OpenProject(a);
    Doc().SetModifiedFlag(true);
    // Cancel before the drop, then again inside the open of b.
    m_Prompts.QueueAnswer(EPromptAnswer::Cancel);
    m_Prompts.QueueAnswer(EPromptAnswer::Cancel);
    // The count of two shows that both questions were asked. After the second Cancel the project
    // of a is still open and still marked as modified.
    m_pFrame->OpenDroppedFiles({b});
    EXPECT_EQ(m_Prompts.Messages().size(), 2);
    EXPECT_EQ(OpenedPath(), a);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(CMainFrameTest, CloseQuestionOnlyWhenTheContentChanged)
{
    const QString path = MakeProject(QStringLiteral("demo.QVP"));
    // Kept as the reference for the two later closes: No must leave these bytes as they are, Yes
    // must change them.
    const QByteArray original = FileBytes(path);

    // Unchanged: no question.
    m_pFrame->OpenProject(path);
    EXPECT_TRUE(m_pFrame->CloseProject());
    EXPECT_TRUE(m_Prompts.Calls().empty());

    // Changed without the modified flag: asked all the same; No keeps the file.
    m_pFrame->OpenProject(path);
    Doc().GetProject()->GetScreens().front()->SetDesc(QStringLiteral("changed"));
    m_Prompts.QueueAnswer(EPromptAnswer::No);
    // The question comes although the flag is not set, so closing must look at the content and not
    // at the flag alone.
    EXPECT_TRUE(m_pFrame->CloseProject());
    ASSERT_EQ(m_Prompts.Messages().size(), 1);
    EXPECT_EQ(m_Prompts.Calls()[0].m_Buttons, EPromptButtons::YesNoCancel);
    EXPECT_TRUE(m_Prompts.Messages()[0].contains(path));
    EXPECT_EQ(FileBytes(path), original);

    // Cancel keeps it open and changed; Yes saves it.
    m_Prompts.Clear();
    m_pFrame->OpenProject(path);
    Doc().GetProject()->GetScreens().front()->SetDesc(QStringLiteral("changed"));
    m_Prompts.QueueAnswer(EPromptAnswer::Cancel);
    // CloseProject returns false when the user cancels; a caller has to stop there, because the
    // project is still open.
    EXPECT_FALSE(m_pFrame->CloseProject());
    EXPECT_EQ(OpenedPath(), path);
    // The cancelled close used up its answer, so the second attempt asks again and needs one of
    // its own.
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    EXPECT_TRUE(m_pFrame->CloseProject());
    EXPECT_NE(FileBytes(path), original);
    // No scratch copy is left anywhere beside the project.
    EXPECT_EQ(QDir(m_Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("demo.QVP")});
}

TEST_F(CMainFrameTest, ASameLengthChangeStillAsks)
{
    CRH450Project project;
    project.SetModelId(kFixtureModel);
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(1);
    pScreen->AddPart(std::make_unique<CLedGE>());
    project.AddScreen(std::move(pScreen));
    const QString path = m_Dir.filePath(QStringLiteral("lamp.QVP"));
    ASSERT_TRUE(WriteProjectFile(project, path));

    m_pFrame->OpenProject(path);
    auto& lamp = static_cast<CLedGE&>(*Doc().GetCurrentScreen()->GetPartList().front());
    ASSERT_EQ(lamp.m_Period, 1);
    lamp.m_Period = 5;  // the same bytes long, without the modified flag
    ASSERT_FALSE(Doc().IsModified());
    m_Prompts.QueueAnswer(EPromptAnswer::Cancel);
    EXPECT_FALSE(m_pFrame->CloseProject());
    EXPECT_EQ(m_Prompts.Messages().size(), 1);
}

TEST_F(CMainFrameTest, RecentEntriesReopenAndClosingTheWindowAsksFirst)
{
    const QString a = MakeProject(QStringLiteral("a.QVP"));
    const QString b = MakeProject(QStringLiteral("b.QVP"));
    m_pFrame->OpenProject(a);
    // Opening b closes a without a question, as nothing was changed, and puts b in front of a in
    // the recent list.
    m_pFrame->OpenProject(b);
    // Entry 2 is the older one.
    m_pFrame->Commands().Action(kCmdRecentFile1 + 1)->trigger();
    EXPECT_EQ(OpenedPath(), a);
    // Reopening moves the entry to the front and adds no second one: b, a becomes a, b.
    EXPECT_EQ(m_pFrame->RecentFiles().Paths(), (QStringList{a, b}));

    m_pFrame->show();
    Doc().SetModifiedFlag(true);
    m_Prompts.QueueAnswer(EPromptAnswer::Cancel);
    // Exit goes through the same question as closing a project. After Cancel the window stays
    // visible and the lock stays held.
    m_pFrame->Commands().Action(kCmdExit)->trigger();
    EXPECT_TRUE(m_pFrame->isVisible());
    EXPECT_FALSE(IsFreeForOthers(a));
    m_Prompts.QueueAnswer(EPromptAnswer::No);
    // Closing the window directly asks as well. No lets it go, and the project's lock is released
    // with it, though the frame object still exists.
    m_pFrame->close();
    EXPECT_FALSE(m_pFrame->isVisible());
    EXPECT_TRUE(IsFreeForOthers(a));
    // One question for each of the two attempts; a third message would mean that a single close
    // asked twice.
    EXPECT_EQ(m_Prompts.Messages().size(), 2);
}

TEST_F(CMainFrameTest, TemplateRouteTakesTheLockOfTheNewPath)
{
    const QString templatePath = MakeProject(QStringLiteral("m1.QVT"), 2);
    const QString path = m_Dir.filePath(QStringLiteral("fresh.QVP"));
    {
        CProjectLock other(m_LockDir.path());
        // A path can be locked before its file exists, which is what keeps two editors from
        // creating the same project.
        ASSERT_TRUE(other.Acquire(path));
        EXPECT_FALSE(m_pFrame->OpenTemplateProject(templatePath, path));
        EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61287)});
        // The refusal comes before anything is written: no file may appear at a path that another
        // editor holds.
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    // The other lock ended with the block above, so the same call now succeeds.
    ASSERT_TRUE(m_pFrame->OpenTemplateProject(templatePath, path));
    EXPECT_EQ(OpenedPath(), path);
    EXPECT_FALSE(IsFreeForOthers(path));
    EXPECT_EQ(CEditorSession::Get().GetDisplaySize(), QSize(192, 64));
}

TEST_F(CMainFrameTest, SaveAsMovesTheLock)
{
    const QString a = MakeProject(QStringLiteral("a.QVP"));
    const QString b = m_Dir.filePath(QStringLiteral("b.QVP"));
    m_pFrame->OpenProject(a);
    m_Prompts.QueueFile(b);
    // The queued file answers the save dialog; without it the command would have no target path.
    m_pFrame->Commands().Action(kCmdSaveProjectAs)->trigger();

    const std::vector<CPromptCall> dialogs = m_Prompts.CallsOf(CPromptCall::SaveFile);
    ASSERT_EQ(dialogs.size(), 1u);
    // The proposed name is that of the open file with "_1" added and without the extension, so
    // accepting it does not overwrite the original.
    EXPECT_EQ(dialogs[0].m_Request.m_FileName, QStringLiteral("a_1"));
    EXPECT_TRUE(dialogs[0].m_Request.m_bConfirmOverwrite);
    EXPECT_EQ(OpenedPath(), b);
    // The project's name follows the new file name without its extension: b.QVP gives b.
    EXPECT_EQ(Doc().GetProject()->GetName(), QStringLiteral("b"));
    EXPECT_EQ(m_pFrame->windowTitle(), b + QStringLiteral(" - [b.QVP]"));
    EXPECT_TRUE(QFileInfo::exists(b));
    // The two locks change together. A lock kept on a would shut others out of a file no longer in
    // use, and b without one could be opened twice.
    EXPECT_TRUE(IsFreeForOthers(a));
    EXPECT_FALSE(IsFreeForOthers(b));
}

TEST_F(CMainFrameTest, SaveAsRefusesAPathAnotherEditorHolds)
{
    const QString a = MakeProject(QStringLiteral("a.QVP"));
    const QString b = MakeProject(QStringLiteral("b.QVP"), 3);
    // The held file has other content than a.QVP, and its bytes are kept to show that the refused
    // save did not touch it.
    const QByteArray heldBytes = FileBytes(b);
    CProjectLock other(m_LockDir.path());
    ASSERT_TRUE(other.Acquire(b));
    m_pFrame->OpenProject(a);
    m_Prompts.QueueFile(b);
    m_pFrame->SaveProjectAs();
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61287)});
    EXPECT_EQ(FileBytes(b), heldBytes);
    // After the refusal the frame goes on with a, whose lock must not have been given up on the
    // way.
    EXPECT_EQ(OpenedPath(), a);
    EXPECT_FALSE(IsFreeForOthers(a));
}

TEST_F(CMainFrameTest, StatusBarAndNotifications)
{
    EXPECT_EQ(m_pFrame->StatusPaneText(0), QStringLiteral("就绪"));
    // The two numbers travel as the message's parameters and arrive in the pane as x and y, in
    // that order.
    SendToMainWnd(ENotifyMessage::MousePosition, 5, 12);
    EXPECT_EQ(m_pFrame->StatusPaneText(1), QStringLiteral("鼠标[x=5  y=12]"));
    // The key-lock panes stay empty: the state is not known here.
    for (int pane = 2; pane <= 4; ++pane)
        EXPECT_TRUE(m_pFrame->StatusPaneText(pane).isEmpty());
    // Without a view a changed element still marks the document.
    m_pFrame->OpenProject(MakeProject(QStringLiteral("demo.QVP")));
    // Opening a project blanks the mouse pane, so the position sent before is no longer shown.
    EXPECT_EQ(m_pFrame->StatusPaneText(1), QString());
    NotifyActiveView(ENotifyMessage::ElementChanged);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(m_pFrame->Commands().Action(kCmdSaveProject)->isEnabled());
}

TEST_F(CMainFrameTest, ProjectMadeByTheWizardIsSavedLockedAndGetsScreenOne)
{
    auto pProject = std::make_unique<CRH450Project>();
    pProject->SetModelId(kFixtureModel);
    const QString path = m_Dir.filePath(QStringLiteral("new.QVP"));
    // The path is set beforehand because the message carries nothing but the project; the frame
    // reads from it where to save.
    pProject->SetProjectPath(path);
    // release() gives up ownership, so the project now belongs to the receiver and the test must
    // not delete it. The pointer travels as an integer, and the result 1 means that the message
    // was handled.
    EXPECT_EQ(SendToMainWnd(ENotifyMessage::ProjectCreated, quintptr(pProject.release())), 1);

    EXPECT_EQ(OpenedPath(), path);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(IsFreeForOthers(path));
    // The test added no screen, so this one was made by the frame. Its neighbours are simply the
    // numbers before and after it: 0 and 2 for screen 1.
    ASSERT_NE(Doc().GetCurrentScreen(), nullptr);
    EXPECT_EQ(Doc().GetCurrentScreen()->GetID(), 1);
    EXPECT_EQ(Doc().GetCurrentScreen()->GetPrev(), 0);
    EXPECT_EQ(Doc().GetCurrentScreen()->GetNext(), 2);
    // The file exists by now, yet the document counts as modified, so a save is still due.
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(CEditorSession::Get().GetDisplaySize(), QSize(192, 64));
}

TEST_F(CMainFrameTest, PartsOnTheClipboardBeforeTheStartCanBePasted)
{
    // Copied in another editor before this one started.
    CLedGE lamp;
    CGraphElement* const elements[] = {&lamp};
    QGuiApplication::clipboard()->setMimeData(
        ElementClipboard::ToMimeData(ElementClipboard::Encode(QStringLiteral("/elsewhere/other.QVP"), 1, elements))
            .release());
    m_pFrame = std::make_unique<CMainFrame>(nullptr, m_LockDir.path());

    m_pFrame->OpenProject(MakeProject(QStringLiteral("demo.QVP")));
    ASSERT_TRUE(m_pFrame->Commands().Action(kCmdPaste)->isEnabled());
    m_pFrame->Commands().Action(kCmdPaste)->trigger();
    EXPECT_EQ(Doc().GetCurrentScreen()->GetPartList().size(), 1u);

    // Closing the project forgets only what was copied from it.
    m_Prompts.QueueAnswer(EPromptAnswer::No);
    m_pFrame->CloseProject();
    EXPECT_TRUE(ElementClipboard::HasElements(QGuiApplication::clipboard()->mimeData()));
}

TEST_F(CMainFrameTest, ElementLabelSwitchIsStoredWithoutMarkingTheDocument)
{
    m_pFrame->OpenProject(MakeProject(QStringLiteral("demo.QVP")));
    // The command toggles, so the checks below mean something only when labels start out shown.
    ASSERT_TRUE(CEditorSession::Get().GetShowElementLabels());
    m_pFrame->Commands().Action(kCmdElementLabels)->trigger();
    EXPECT_FALSE(CEditorSession::Get().GetShowElementLabels());
    // The switch is kept in two places, the session for drawing and the project for storing, and
    // both have to change.
    EXPECT_FALSE(Doc().GetProject()->GetShowLabels());
    EXPECT_FALSE(Doc().IsModified());
    // Closing shows labels again.
    m_Prompts.QueueAnswer(EPromptAnswer::No);
    m_pFrame->CloseProject();
    EXPECT_TRUE(CEditorSession::Get().GetShowElementLabels());
}

TEST_F(CMainFrameTest, WindowShowsMenusBothToolbarsAndTheStatusBar)
{
    m_pFrame->show();
    // Positions and sizes are settled only once the window has been laid out and shown, so the
    // geometry is read after this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame.get()));
    EXPECT_EQ(m_pFrame->size(), QSize(860, 730));
    // Equal minimum and maximum sizes mean that the window cannot be resized, so whatever does not
    // fit here could not be reached by enlarging it.
    EXPECT_EQ(m_pFrame->minimumSize(), m_pFrame->maximumSize());
    const QRect client = m_pFrame->rect();
    QWidget* pParts[] = {m_pFrame->menuBar(), m_pFrame->MainToolBar(), m_pFrame->LayoutBar(), m_pFrame->statusBar()};
    for (QWidget* pPart : pParts) {
        EXPECT_TRUE(pPart->isVisible());
        // Positions are mapped into the frame's coordinates, because a part's own rectangle is
        // relative to its parent.
        EXPECT_TRUE(client.contains(QRect(pPart->mapTo(m_pFrame.get(), QPoint(0, 0)), pPart->size())));
    }
    // The layout bar stands in its own row below the main toolbar.
    EXPECT_GE(m_pFrame->LayoutBar()->y(), m_pFrame->MainToolBar()->y() + m_pFrame->MainToolBar()->height());
    // Every button of the main toolbar fits in the window.
    for (QAction* pAction : m_pFrame->MainToolBar()->actions()) {
        QWidget* pButton = m_pFrame->MainToolBar()->widgetForAction(pAction);
        ASSERT_NE(pButton, nullptr);
        // The mapped point is the button's right edge. Buttons beyond the window's width would be
        // cut off or pushed into the toolbar's overflow menu.
        EXPECT_LE(pButton->mapTo(m_pFrame.get(), QPoint(pButton->width(), 0)).x(), client.width());
    }

    // QV_EDITOR_GRAB_DIR=<dir> keeps pictures of the window and two menus for a look.
    const QString grabDir = qEnvironmentVariable("QV_EDITOR_GRAB_DIR");
    // Without the variable the test ends here, so an ordinary run writes no pictures and opens no
    // project.
    if (!grabDir.isEmpty()) {
        m_pFrame->grab().save(QDir(grabDir).filePath(QStringLiteral("empty.png")));
        m_pFrame->OpenProject(MakeProject(QStringLiteral("demo.QVP")));
        SendToMainWnd(ENotifyMessage::MousePosition, 5, 12);
        m_pFrame->grab().save(QDir(grabDir).filePath(QStringLiteral("project.png")));
        // Every toolbar picture at twice its size, as an enabled button shows it.
        QImage sheet(32 * 29, 32 * 2, QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        int row = 0;
        for (QToolBar* pBar : {m_pFrame->MainToolBar(), m_pFrame->LayoutBar()}) {
            // Counts drawn pictures and not actions: separators are skipped without leaving a gap.
            int column = 0;
            for (QAction* pAction : pBar->actions())
                if (!pAction->isSeparator())
                    painter.drawPixmap(column++ * 32, row * 32, pAction->icon().pixmap(QSize(32, 32)));
            ++row;
        }
        // Ends the drawing before the sheet is saved, so the painter is no longer active on the
        // image.
        painter.end();
        sheet.save(QDir(grabDir).filePath(QStringLiteral("icons.png")));
        const QList<QAction*> menus = m_pFrame->menuBar()->actions();
        // These are positions in the menu bar, so it needs at least five menus, and reordering
        // them changes which ones are pictured.
        for (int i : {0, 1, 4}) {
            QMenu* pMenu = menus[i]->menu();
            // popup() returns at once, unlike exec(), which would block the test; the short wait
            // then lets the menu paint itself before it is grabbed.
            pMenu->popup(m_pFrame->mapToGlobal(QPoint(10, 30)));
            QTest::qWait(50);
            pMenu->grab().save(QDir(grabDir).filePath(QStringLiteral("menu%1.png").arg(i)));
            pMenu->hide();
        }
    }
}

}  // namespace
