#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIcons.h"
#include "editor/commands/CommandTable.h"
#include "editor/frame/IconMenu.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/MenuLayout.h"
#include "editor/view/TreeIcons.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>
#include <QToolBar>

#include <set>

namespace {

TEST(CommandTableTest, TextsKeysAndStringsOfTheCommands)
{
    // One row of expected strings. An empty string means that the command has no such text, as
    // with Upload, which has keys and a tool tip but no menu text.
    struct CCase {
        int m_Id;
        const char* m_pMenu;
        const char* m_pKeys;  // portable text, ", " between sequences
        const char* m_pPrompt;
        const char* m_pToolTip;
    };
    const CCase cases[] = {
        {kCmdNewProject, "新建工程(&N)   Ctrl+N", "Ctrl+N", "建立新工程", "新建工程(Ctrl+N)"},
        {kCmdOpenProject, "打开工程(&O)...Ctrl+O", "Ctrl+O", "打开一个现有工程文档", "打开工程(Ctrl+O)"},
        {kCmdCloseProject, "关闭工程(&E)   Ctrl+E", "Ctrl+E", "", ""},
        {kCmdSaveProjectAs, "工程另存为(&A)", "", "将活动文档以一个新文件名保存", "另存为"},
        {kCmdCut, "剪切(&T)\tCtrl+X", "Ctrl+X, Shift+Del", "剪切被选对象并将其置于剪贴板上", "剪切"},
        {kCmdPaste, "粘贴(&P)\tCtrl+V", "Ctrl+V, Shift+Ins", "插入剪贴板内容", "粘贴"},
        {kCmdSelectNone, "全不选(&E) ESC", "Esc", "取消选择所有元件", "全部不选"},
        {kCmdAlignCentreV, "中间对齐", "", "垂直方向中间对齐", "中间对齐"},
        {kCmdAlignLeft, "左对齐", "", "左对齐", "左对齐"},
        {kCmdPlaceAscii, "ASCII字串(&A)", "", "ASCII字串", "ASCII字串"},
        {kCmdCommSettings, "通讯设置(&C)", "Ctrl+P", "选择组态使用的PLC型号", "通讯设置"},
        {kCmdDownload, "下载(&D)", "Alt+D", "下载画面数据至文本显示器", "下载"},
        {kCmdAbout, "关于QUORIX QV5200(&A)...", "", "显示程序信息，版本号和版权", "关于"},
        {kCmdUpload, "", "Ctrl+U, Alt+U", "上传画面数据至文本显示器", "上传数据"},
        {kCmdUndo, "", "Ctrl+Z, Alt+Backspace", "撤消最后一步操作", "撤消"},
        {kCmdRecentFile1 + 2, "最近文件", "", "打开该文档", "打开该文档"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_Id);
        EXPECT_EQ(Commands::MenuText(c.m_Id), QString::fromUtf8(c.m_pMenu));
        // The keys are joined in table order, so the order counts as well: Cut must give "Ctrl+X,
        // Shift+Del", not the reverse.
        QStringList keys;
        for (const QKeySequence& key : Commands::Shortcuts(c.m_Id))
            keys.append(key.toString(QKeySequence::PortableText));
        EXPECT_EQ(keys.join(QStringLiteral(", ")), QString::fromLatin1(c.m_pKeys));
        EXPECT_EQ(Commands::StatusPrompt(c.m_Id), QString::fromUtf8(c.m_pPrompt));
        EXPECT_EQ(Commands::ToolTip(c.m_Id), QString::fromUtf8(c.m_pToolTip));
    }
}

TEST(CommandTableTest, EveryCommandOnceWithValidKeysAndEveryButtonWithAPicture)
{
    std::set<int> ids;
    // One set for the whole table, so a key is caught whether two commands share it or one command
    // lists it twice.
    std::set<QString> keys;
    for (const CCommand& command : Commands::Table()) {
        EXPECT_TRUE(ids.insert(command.m_Id).second) << command.m_Id;
        for (const QKeySequence& key : Commands::Shortcuts(command.m_Id)) {
            EXPECT_FALSE(key.isEmpty()) << command.m_Id;
            EXPECT_TRUE(keys.insert(key.toString()).second) << "key used twice: " << key.toString().toStdString();
        }
    }
    // Every picture the table names is drawn, and no two look alike.
    std::set<QByteArray> pictures;
    for (const CCommand& command : Commands::Table())
        if (command.m_pIcon != nullptr) {
            EXPECT_TRUE(HasCommandPicture(QString::fromLatin1(command.m_pIcon))) << command.m_pIcon;
        }
    for (auto bar : {MainToolBarIds(), LayoutToolBarIds()})
        for (int id : bar) {
            // Separators stand in the id lists among the commands but have no table entry, so they
            // must be skipped before the lookup.
            if (id == kSeparator)
                continue;
            ASSERT_NE(Commands::Find(id), nullptr) << id;
            const QIcon icon = CommandIcon(id);
            EXPECT_FALSE(icon.isNull()) << id;
            // Asking twice must give the same cache key, which shows that the icon is kept and not
            // drawn anew for each caller.
            EXPECT_EQ(CommandIcon(id).cacheKey(), icon.cacheKey()) << "one icon per command";
            // Pictures are compared by their pixels at 16 x 16, not by name, so two names drawn
            // alike fail. The set spans both toolbars, so a command placed on both would fail as
            // well.
            const QImage image = icon.pixmap(16, 16).toImage();
            EXPECT_TRUE(
                pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()))
                    .second)
                << id;
        }
    EXPECT_EQ(MainToolBarIds().size(), 36u);  // 29 buttons, 7 separators
    // A command without a button has no picture (Save As).
    EXPECT_TRUE(CommandIcon(kCmdSaveProjectAs).isNull());
}

TEST(CommandTableTest, PicturesArePaintedAtThePixelRatioAskedFor)
{
    // A command's picture and a tree item's (a screen).
    for (const QIcon& icon : {CommandIcon(kCmdOpenProject), TreeIcon(191)}) {
        for (const qreal ratio : {1.0, 2.0, 3.0}) {
            const QPixmap pixmap = icon.pixmap(QSize(16, 16), ratio);
            EXPECT_EQ(pixmap.size(), QSize(16, 16) * ratio) << ratio;
            EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
        }
        // The disabled form is derived from the same picture, as for any icon.
        const QImage normal = icon.pixmap(QSize(16, 16), 1.0).toImage();
        const QImage disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
        EXPECT_EQ(disabled.size(), normal.size());
        EXPECT_NE(disabled, normal);
    }
}

// The actions in a menu and its nested popups, by command id.
void CollectMenuActions(const QMenu* a_pMenu, std::map<int, const QAction*>& a_Out)
{
    // An action that opens a popup is followed, not recorded. Were a command to stand in two
    // places, the later one would replace the earlier in the map.
    for (const QAction* pAction : a_pMenu->actions()) {
        if (pAction->menu() != nullptr)
            CollectMenuActions(pAction->menu(), a_Out);
        else if (!pAction->isSeparator())
            a_Out[pAction->data().toInt()] = pAction;
    }
}

// Sharing is checked by pointer: the action in the menu, the one on the toolbar and the one Action
// returns must be the same object. Enabling or renaming it once then changes it in both places.
TEST(CommandTableTest, MenusAndToolbarsShareOneActionPerCommand)
{
    CMainFrame frame;
    std::map<int, const QAction*> menuActions;
    QStringList titles;
    for (const QAction* pTop : frame.menuBar()->actions()) {
        titles.append(pTop->text());
        CollectMenuActions(pTop->menu(), menuActions);
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"), QStringLiteral("画面(&W)"),
                                   QStringLiteral("元件(&P)"), QStringLiteral("设置(&O)"), QStringLiteral("工具(&T)"),
                                   QStringLiteral("帮助(&H)")}));
    for (const CCommand& command : Commands::Table()) {
        QAction* pShared = frame.Commands().Action(command.m_Id);
        ASSERT_NE(pShared, nullptr);
        const bool bInMenu = menuActions.contains(command.m_Id);
        // Commands of the alarm dialog are left out of this rule. For the others, having a menu
        // text and standing in a menu must go together.
        if (command.m_Target != ECommandTarget::AlarmDialog) {
            EXPECT_EQ(bInMenu, command.m_pMenuText != nullptr) << command.m_Id;
        }
        if (bInMenu) {
            EXPECT_EQ(menuActions[command.m_Id], pShared) << command.m_Id;
        }
    }
    for (QToolBar* pBar : {frame.MainToolBar(), frame.LayoutBar()})
        for (QAction* pAction : pBar->actions())
            if (!pAction->isSeparator()) {
                EXPECT_EQ(pAction, frame.Commands().Action(pAction->data().toInt()));
            }
    // The menu shows the key text of the table once.
    EXPECT_EQ(frame.Commands().Action(kCmdNewProject)->text(), QStringLiteral("新建工程(&N)   Ctrl+N\t"));
    // Qt takes the part of a menu text after a tab as the key column and then does not add the
    // shortcut itself. New has its key typed into the text and so gets an empty column; Cut
    // already has a tab and stays as it is.
    EXPECT_EQ(frame.Commands().Action(kCmdCut)->text(), QStringLiteral("剪切(&T)\tCtrl+X"));
}

// Enabling depends on a handler, the project state and, where given, the target's own rule. The
// rows vary the state and the lines after them the target's rule.
TEST(CommandTableTest, HandlersAndEnableRules)
{
    QWidget window;
    CCommandActions commands(&window);
    CCommandState state;
    // The source captures the state by reference, so each assignment in the loop below is seen
    // without registering it again.
    commands.SetStateSource([&state] { return state; });
    int runs = 0;
    bool bTargetAllows = false;
    // Commands outside this list have no handler and must stay disabled in every row. Undo has one
    // and is still disabled in all of them, so a handler alone is not enough.
    for (int id : {kCmdSaveProject, kCmdOpenProject, kCmdImportOldProject, kCmdCommSettings, kCmdCut, kCmdUndo,
                   kCmdRecentFile1 + 1})
        commands.SetHandler(
            id, [&runs] { ++runs; },
            id == kCmdCut ? std::function<bool()>([&] { return bTargetAllows; }) : std::function<bool()>());
    struct CCase {
        bool m_bProject;
        bool m_bOldMode;
        int m_Recent;
        std::set<int> m_Enabled;
    };
    // Opening works in each row, import only without a project. Old mode takes the communication
    // settings away again. The entry kCmdRecentFile1 + 1 is the second recent file, so it needs a
    // count of 2.
    const CCase cases[] = {
        {false, false, 0, {kCmdOpenProject, kCmdImportOldProject}},
        {true, false, 0, {kCmdOpenProject, kCmdSaveProject, kCmdCommSettings}},
        {true, true, 2, {kCmdOpenProject, kCmdSaveProject, kCmdRecentFile1 + 1}},
    };
    for (const CCase& c : cases) {
        state = {c.m_bProject, c.m_bOldMode, c.m_Recent};
        // Needed before the actions are read: the check below compares both the computed rule and
        // the state stored in the QAction.
        commands.UpdateEnabled();
        for (const CCommand& command : Commands::Table()) {
            EXPECT_EQ(commands.IsEnabled(command.m_Id), c.m_Enabled.contains(command.m_Id)) << command.m_Id;
            EXPECT_EQ(commands.Action(command.m_Id)->isEnabled(), c.m_Enabled.contains(command.m_Id));
        }
    }
    // The target's own rule decides for the canvas commands.
    bTargetAllows = true;
    // No UpdateEnabled comes between the change and this call, so IsEnabled has to ask the
    // target's rule at the time of the call.
    EXPECT_TRUE(commands.IsEnabled(kCmdCut));
    EXPECT_TRUE(commands.Execute(kCmdCut));
    EXPECT_FALSE(commands.Execute(kCmdUndo));
    commands.RemoveHandler(kCmdCut);
    EXPECT_FALSE(commands.Execute(kCmdCut));
    // Of the three Execute calls only the first one for Cut got through; the refused Undo and the
    // removed Cut must not have reached a handler.
    EXPECT_EQ(runs, 1);
}

}  // namespace

namespace {

TEST(IconMenuTest, MenuBarItemsShowTheirButtonPicturesInTheirOwnLook)
{
    CMainFrame frame;
    frame.show();
    // The positions follow the order of the menu titles: 0 is the file menu, 1 the edit menu.
    QMenu* pEdit = frame.menuBar()->actions().at(1)->menu();
    QMenu* pFile = frame.menuBar()->actions().at(0)->menu();
    ASSERT_NE(qobject_cast<CIconMenu*>(pEdit->style()), nullptr);
    // Nested popups get the look too.
    for (QAction* pAction : pEdit->actions()) {
        if (pAction->menu() != nullptr) {
            EXPECT_EQ(pAction->menu()->style(), pEdit->style());
        }
    }

    QAction* pCut = frame.Commands().Action(kCmdCut);
    QAction* pSaveAs = frame.Commands().Action(kCmdSaveProjectAs);
    EXPECT_FALSE(pCut->icon().isNull());
    EXPECT_TRUE(pSaveAs->icon().isNull());

    // Unlike exec, popup returns at once, so both menus can be open while the test goes on
    // measuring them.
    pFile->popup(QPoint(0, 0));
    pEdit->popup(QPoint(300, 0));
    // Lets the event loop show and lay out the menus before their item geometry is read.
    QTest::qWait(20);
    // Items are the picture box high; separators 10.
    EXPECT_EQ(pEdit->actionGeometry(pCut).height(), CIconMenu::kImageHeight + 4);
    for (QAction* pAction : pFile->actions()) {
        // Hidden separators are skipped, as they take no room in the menu and have no height to
        // compare.
        if (pAction->isSeparator() && pAction->isVisible()) {
            EXPECT_EQ(pFile->actionGeometry(pAction).height(), CIconMenu::kSeparatorHeight);
        }
    }

    // A disabled item: its text is embossed, so white shows beside the grey.
    ASSERT_FALSE(pCut->isEnabled());
    const QImage shot = pEdit->grab(pEdit->actionGeometry(pCut)).toImage();
    bool bWhite = false, bGrey = false;
    // The scan starts to the right of the picture box, so white or grey pixels of the icon cannot
    // pass for text. One pixel of each exact colour is enough.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = CIconMenu::kImageWidth + 6; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            bWhite |= c == QColor(Qt::white);
            bGrey |= c == QColor(127, 127, 127);
        }
    EXPECT_TRUE(bWhite);
    EXPECT_TRUE(bGrey);
    pEdit->hide();
    pFile->hide();

    // Context menus built from the same actions keep the plain look.
    QMenu context;
    // The action is the one from the edit menu, which shows that the look belongs to the menu's
    // style and is not carried along by the action.
    context.addAction(pCut);
    EXPECT_EQ(qobject_cast<CIconMenu*>(context.style()), nullptr);
}

}  // namespace
