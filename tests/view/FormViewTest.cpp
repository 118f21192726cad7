// The form view in the main window: tree texts, following the tree, the
// screen commands and the placing of an element through the command table.
#include "tests/editor/EditorFixture.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/controls/NumEdit.h"
#include "editor/dialogs/ScreenNumberDlgs.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "editor/panels/ElementPanel.h"
#include "editor/view/DrawWnd.h"
#include "editor/view/RH450View.h"
#include "editor/view/ScreenTree.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/frame/HMIFrame.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class FormView : public CEditorTestBase {
protected:
    // The base class is constructed first, so its lock directory already exists when the frame is
    // given the path.
    FormView() : m_pFrame(std::make_unique<CMainFrame>(nullptr, m_LockDir.path())) {}

    // Screens 1, 2 and 3 ("main", "", "alarm"); screen 1 holds a lamp and a static text.
    void OpenProject()
    {
        // The project is built in memory, written to a file and opened by the frame. The tests
        // therefore see the loaded screens; pointers into this local project would be dead once
        // the function returns.
        CRH450Project project;
        project.SetModelId(1);
        const char* descriptions[] = {"main", "", "alarm"};
        for (int i = 1; i <= 3; ++i) {
            auto pScreen = std::make_unique<CHMIFrame>();
            // Screen numbers start at 1, so the description is taken at i - 1. The empty second
            // one covers a screen without a description.
            pScreen->SetID(quint16(i));
            pScreen->SetDesc(QString::fromLatin1(descriptions[i - 1]));
            if (i == 1) {
                auto pLamp = std::make_unique<CLedGE>();
                pLamp->SetRect(CRect(8, 8, 24, 24));
                pScreen->AddPart(std::move(pLamp));
                auto pText = std::make_unique<CStaticText>();
                pText->SetRect(CRect(40, 8, 88, 24));
                pScreen->AddPart(std::move(pText));
            }
            project.AddScreen(std::move(pScreen));
        }
        const QString path = m_Dir.filePath(QStringLiteral("demo.QVP"));
        // A failed ASSERT leaves only this function, so a test that goes on afterwards would meet
        // a document without a project.
        ASSERT_TRUE(WriteProjectFile(project, path));
        m_pFrame->OpenProject(path);
        // The prompts shown so far are added to the failure text, since a failed open explains
        // itself there.
        ASSERT_NE(Doc().GetProject(), nullptr) << m_Prompts.Messages().join(u'|').toStdString();
        m_pFrame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame.get()));
    }

    CRH450Doc& Doc() const { return m_pFrame->GetDocument(); }
    // The cast gives null if the central widget is of another class, and the result is used
    // unchecked; the helpers below rest on the view being there.
    CRH450View& View() const { return *qobject_cast<CRH450View*>(m_pFrame->centralWidget()); }
    CScreenTree& Tree() const { return View().Tree(); }
    CDrawWnd& Canvas() const { return View().Canvas(); }
    CHMIFrame* Screen(int a_Number) const { return Doc().FindScreen(quint16(a_Number)); }
    // The item is looked up afresh on each call. The tree is rebuilt after many commands, so an
    // item pointer kept from before could be stale.
    QTreeWidgetItem* ScreenItem(int a_Number) const { return Tree().Index().FindItemByScreen(a_Number); }

    QStringList ChildTexts(const QTreeWidgetItem* a_pItem) const
    {
        QStringList texts;
        for (int i = 0; i < a_pItem->childCount(); ++i)
            texts << a_pItem->child(i)->text(0);
        return texts;
    }
    QStringList TopTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Tree().topLevelItemCount(); ++i)
            texts << Tree().topLevelItem(i)->text(0);
        return texts;
    }
    void ClickItem(QTreeWidgetItem* a_pItem)
    {
        Tree().scrollToItem(a_pItem);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(a_pItem).center());
    }
    void DoubleClickItem(QTreeWidgetItem* a_pItem)
    {
        const QPoint centre = Tree().visualItemRect(a_pItem).center();
        QTest::mousePress(Tree().viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, {}, centre);
    }
    // The next screen dialog gets this number (and description) and OK.
    void AnswerDialog(int a_Number, const QString& a_Description = QString())
    {
        View().SetDialogRunner([a_Number, a_Description](QDialog& a_Dialog) {
            a_Dialog.findChild<CNumEdit*>()->SetValue(a_Number);
            if (auto* pNewScreen = qobject_cast<CNewFrameDlg*>(&a_Dialog))
                pNewScreen->DescriptionEdit()->setText(a_Description);
            a_Dialog.accept();
            return true;
        });
    }

    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(FormView, TreeTexts)
{
    OpenProject();
    EXPECT_EQ(TopTexts(), (QStringList{"通讯设置", "全局设置", "报警设置", "语言设置", "画面"}));
    // The fixture model has serial port 0 only (and the CAN port, which gets no item).
    EXPECT_EQ(ChildTexts(Tree().CommRoot()), QStringList{"COM0:(未使用)"});
    // The helper is static and can be tried with a port that the fixture's model does not have.
    EXPECT_EQ(CScreenTree::PortText(2, true, QStringLiteral("Modbus RTU")), QStringLiteral("COM2:Modbus RTU"));
    // The first child is the entry for making a new screen and not a screen itself. A screen
    // without a description still shows its number and colon.
    EXPECT_EQ(ChildTexts(Tree().ScreenRoot()), (QStringList{"新建", "1:main", "2:", "3:alarm"}));
    EXPECT_EQ(ChildTexts(ScreenItem(1)), (QStringList{"LED0", "ST0"}));
    // Opening shows both roots expanded and every screen collapsed.
    EXPECT_TRUE(Tree().CommRoot()->isExpanded());
    EXPECT_TRUE(Tree().ScreenRoot()->isExpanded());
    EXPECT_FALSE(ScreenItem(1)->isExpanded());
    // One item of each kind is checked: the two roots, a screen and an element.
    for (QTreeWidgetItem* pItem : {Tree().CommRoot(), Tree().ScreenRoot(), ScreenItem(1), ScreenItem(1)->child(0)})
        EXPECT_FALSE(pItem->icon(0).isNull()) << pItem->text(0).toStdString();
}

TEST_F(FormView, ElementItemsAreMadeWhenTheirScreenIsExpandedOrShown)
{
    OpenProject();
    for (int number : {2, 3})
        Screen(number)->AddPart(std::make_unique<CLedGE>());
    View().RebuildTree();
    // Only the current screen's elements have items; the others show the expander.
    EXPECT_EQ(ChildTexts(ScreenItem(1)), (QStringList{"LED0", "ST0"}));
    for (int number : {2, 3}) {
        EXPECT_EQ(ScreenItem(number)->childCount(), 0) << number;
        EXPECT_EQ(ScreenItem(number)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator) << number;
    }

    ScreenItem(2)->setExpanded(true);
    ASSERT_EQ(ChildTexts(ScreenItem(2)), QStringList{"LED0"});
    EXPECT_EQ(Tree().Index().FindElementByItem(ScreenItem(2)->child(0)), Screen(2)->GetPartList().front().get());
    ClickItem(ScreenItem(3));
    EXPECT_EQ(ChildTexts(ScreenItem(3)), QStringList{"LED0"});
    EXPECT_FALSE(ScreenItem(3)->isExpanded());

    // A rebuild makes them again for the expanded and the current screen only.
    View().RebuildTree();
    EXPECT_EQ(ChildTexts(ScreenItem(2)), QStringList{"LED0"});
    EXPECT_EQ(ChildTexts(ScreenItem(3)), QStringList{"LED0"});
    EXPECT_EQ(ScreenItem(1)->childCount(), 0);
    ClickItem(ScreenItem(1));
    EXPECT_EQ(ChildTexts(ScreenItem(1)), (QStringList{"LED0", "ST0"}));
}

TEST_F(FormView, PropertyPanelsAreMadeWhenFirstShown)
{
    // The empty page only, until a project shows its screen.
    EXPECT_EQ(View().PanelArea()->count(), 1);
    OpenProject();
    EXPECT_EQ(View().PanelArea()->count(), 2);
    EXPECT_TRUE(View().findChildren<CElementPanel*>().isEmpty());

    ScreenItem(1)->setExpanded(true);
    for (int i = 0; i < 2; ++i) {
        ClickItem(ScreenItem(1)->child(0));  // the lamp, twice
        const QList<CElementPanel*> panels = View().findChildren<CElementPanel*>();
        ASSERT_EQ(panels.size(), 1);
        EXPECT_EQ(View().PanelArea()->currentWidget(), panels.front());
        EXPECT_EQ(panels.front()->GetElement(), Screen(1)->GetPartList().front().get());
    }
}

TEST_F(FormView, LampCommandPlacesALampThatTheTreeAndPanelShow)
{
    OpenProject();
    // Screen 3 is expanded while it is still empty, so that its state can be compared after the
    // rebuild.
    ScreenItem(3)->setExpanded(true);
    ClickItem(ScreenItem(3));
    ASSERT_EQ(Doc().GetCurrentScreen(), Screen(3));

    // The command only starts placing. The lamp comes into being with the click on the canvas, at
    // display (7, 8) snapped to (8, 8).
    ASSERT_TRUE(m_pFrame->Commands().Execute(kCmdPlaceLamp));
    QTest::mouseMove(&Canvas(), QPoint(13, 15));
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, QPoint(13, 15));

    ASSERT_EQ(Screen(3)->GetPartList().size(), 1u);
    CGraphElement* pLamp = Screen(3)->GetPartList().front().get();
    EXPECT_EQ(pLamp->GetRect(), CRect(8, 8, 24, 24));
    // The panel follows through the notice the canvas sends; the test does not touch it.
    EXPECT_EQ(View().GetPanelElement(), pLamp);
    EXPECT_TRUE(Doc().IsModified());
    // The rebuild after placing kept the screen open and shows the lamp.
    EXPECT_TRUE(ScreenItem(3)->isExpanded());
    EXPECT_EQ(ChildTexts(ScreenItem(3)), QStringList{"LED0"});
    EXPECT_FALSE(ScreenItem(1)->isExpanded());
    // Delete depends on a selection, and a newly placed element is selected.
    EXPECT_TRUE(m_pFrame->Commands().IsEnabled(kCmdDelete));
}

TEST_F(FormView, TreeClicksFollowScreensAndElements)
{
    OpenProject();
    ScreenItem(1)->setExpanded(true);
    // Children follow the part list, so index 1 is the static text.
    QTreeWidgetItem* pTextItem = ScreenItem(1)->child(1);
    CGraphElement* pText = Tree().Index().FindElementByItem(pTextItem);
    ClickItem(ScreenItem(2));
    EXPECT_EQ(Doc().GetCurrentScreen(), Screen(2));
    EXPECT_EQ(View().GetPanelScreen(), Screen(2));

    // The text belongs to screen 1 while screen 2 is current. The click has to switch the screen
    // first and then select the element on it.
    ClickItem(pTextItem);
    EXPECT_EQ(Doc().GetCurrentScreen(), Screen(1));
    EXPECT_EQ(Canvas().GetSelection(), std::vector<CGraphElement*>{pText});
    EXPECT_EQ(View().GetPanelElement(), pText);

    // Down from the text reaches screen 2, which becomes current.
    Tree().setFocus();
    // The text is the last visible child of screen 1, so the next row is screen 2. Since that is
    // collapsed, another step leads to screen 3.
    QTest::keyClick(&Tree(), Qt::Key_Down);
    EXPECT_EQ(Doc().GetCurrentScreen(), Screen(2));
    // Changing the screen empties the selection, which would otherwise refer to elements of the
    // screen just left.
    EXPECT_TRUE(Canvas().GetSelection().empty());
    QTest::keyClick(&Tree(), Qt::Key_Down);
    EXPECT_EQ(Doc().GetCurrentScreen(), Screen(3));
    // Up twice reaches the text again, on screen 1.
    QTest::keyClick(&Tree(), Qt::Key_Up);
    QTest::keyClick(&Tree(), Qt::Key_Up);
    EXPECT_EQ(Doc().GetCurrentScreen(), Screen(1));
    EXPECT_EQ(Canvas().GetSelection(), std::vector<CGraphElement*>{pText});

    // Delete on an element's item deletes it and moves the caret to its sibling.
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    EXPECT_EQ(Screen(1)->GetPartList().size(), 1u);
    // The deleted text was the last child, so the caret goes to the one before it and stays within
    // the screen.
    EXPECT_EQ(Tree().currentItem(), ScreenItem(1)->child(0));
    EXPECT_EQ(Tree().currentItem()->text(0), QStringLiteral("LED0"));
}

TEST_F(FormView, DeletingAnElementDetachesItsPanelFirst)
{
    OpenProject();
    ScreenItem(1)->setExpanded(true);
    ClickItem(ScreenItem(1)->child(0));
    ASSERT_NE(View().GetPanelElement(), nullptr);
    ASSERT_TRUE(m_pFrame->Commands().Execute(kCmdDelete));
    // The panel must let go of the element before it is freed. Afterwards it shows the screen, as
    // the next check confirms.
    EXPECT_EQ(View().GetPanelElement(), nullptr);
    EXPECT_EQ(View().GetPanelScreen(), Screen(1));
    EXPECT_EQ(ChildTexts(ScreenItem(1)), QStringList{"ST0"});
    EXPECT_EQ(Screen(1)->GetPartList().size(), 1u);
}

TEST_F(FormView, DeletingTheCurrentScreenMakesItsSuccessorCurrent)
{
    OpenProject();
    ScreenItem(1)->setExpanded(true);
    ClickItem(ScreenItem(1)->child(0));  // the lamp on its panel
    // The answer is queued beforehand because the command asks and reads it before Execute
    // returns.
    m_Prompts.QueueAnswer(EPromptAnswer::Ok);
    ASSERT_TRUE(m_pFrame->Commands().Execute(kCmdDeleteScreen));
    ASSERT_EQ(m_Prompts.Calls().size(), 1u);
    EXPECT_EQ(m_Prompts.Calls()[0].m_Text, QStringLiteral("删除画面 1?"));
    EXPECT_EQ(m_Prompts.Calls()[0].m_Caption, QStringLiteral("删除画面"));

    EXPECT_EQ(Screen(1), nullptr);
    // The current screen, the caret, the selection and the panel all have to leave the deleted
    // screen; one of them left behind would point at freed data.
    EXPECT_EQ(Doc().GetCurrentScreen(), Screen(2));
    EXPECT_EQ(Tree().currentItem(), ScreenItem(2));
    EXPECT_TRUE(Canvas().GetSelection().empty());
    EXPECT_EQ(View().GetPanelElement(), nullptr);
    EXPECT_EQ(View().GetPanelScreen(), Screen(2));

    // The last screen's predecessor; Cancel keeps the screen.
    ClickItem(ScreenItem(3));
    // The first attempt is refused in the prompt, so the same screen can be deleted by the second.
    m_Prompts.QueueAnswer(EPromptAnswer::Cancel);
    m_pFrame->Commands().Execute(kCmdDeleteScreen);
    EXPECT_NE(Screen(3), nullptr);
    m_Prompts.QueueAnswer(EPromptAnswer::Ok);
    m_pFrame->Commands().Execute(kCmdDeleteScreen);
    // Screen 3 has no successor, so the choice falls on screen 2 before it.
    EXPECT_EQ(Doc().GetCurrentScreen(), Screen(2));
    EXPECT_EQ(Tree().currentItem(), ScreenItem(2));

    // Without screens the screen commands are off.
    m_Prompts.QueueAnswer(EPromptAnswer::Ok);
    // Screen 2 is the last one left, and deleting it is allowed.
    m_pFrame->Commands().Execute(kCmdDeleteScreen);
    EXPECT_EQ(Doc().GetCurrentScreen(), nullptr);
    EXPECT_FALSE(m_pFrame->Commands().IsEnabled(kCmdDeleteScreen));
    EXPECT_FALSE(m_pFrame->Commands().IsEnabled(kCmdCopyScreen));
    EXPECT_FALSE(m_pFrame->Commands().IsEnabled(kCmdPlaceLamp));
    // Making a screen needs no current one, so this remains the way out of an empty project.
    EXPECT_TRUE(m_pFrame->Commands().IsEnabled(kCmdNewScreen));
}

TEST_F(FormView, NewAndCopiedScreens)
{
    OpenProject();
    ScreenItem(2)->setExpanded(true);

    AnswerDialog(7, QStringLiteral("pumps"));
    ASSERT_TRUE(m_pFrame->Commands().Execute(kCmdNewScreen));
    ASSERT_NE(Screen(7), nullptr);
    EXPECT_EQ(Screen(7)->GetDesc(), QStringLiteral("pumps"));
    // The neighbours come from the number itself, 7 - 1 and 7 + 1; neither 6 nor 8 exists in this
    // project.
    EXPECT_EQ(Screen(7)->GetPrev(), 6);
    EXPECT_EQ(Screen(7)->GetNext(), 8);
    EXPECT_EQ(Doc().GetCurrentScreen(), Screen(7));
    EXPECT_EQ(View().GetPanelScreen(), Screen(7));
    EXPECT_TRUE(ScreenItem(2)->isExpanded());  // the rebuild kept it

    // A taken number asks; Cancel keeps the old screen, OK replaces it.
    AnswerDialog(1, QStringLiteral("new one"));
    m_Prompts.QueueAnswer(EPromptAnswer::Cancel);
    m_pFrame->Commands().Execute(kCmdNewScreen);
    // The two parts prove that the old screen survived, as a new one would be empty.
    EXPECT_EQ(Screen(1)->GetPartList().size(), 2u);
    EXPECT_EQ(m_Prompts.Messages().back(), QStringLiteral("该画面号已存在，是否覆盖?"));
    m_Prompts.QueueAnswer(EPromptAnswer::Ok);
    m_pFrame->Commands().Execute(kCmdNewScreen);
    EXPECT_TRUE(Screen(1)->GetPartList().empty());
    EXPECT_EQ(Screen(1)->GetDesc(), QStringLiteral("new one"));
    EXPECT_EQ(ScreenItem(1)->childCount(), 0);

    // Copy the screen with parts onto itself (nothing) and onto a free number.
    ClickItem(ScreenItem(7));
    AnswerDialog(7);
    m_pFrame->Commands().Execute(kCmdCopyScreen);
    // Screens 1, 2, 3 and 7 make four. Copying onto its own number must not replace the source by
    // its copy.
    EXPECT_EQ(Doc().GetProject()->GetScreens().size(), 4u);
    auto pLamp = std::make_unique<CLedGE>();
    // The lamp is put into the model directly, without a notice to the tree; the copy below reads
    // it from the screen.
    Screen(7)->AddPart(std::move(pLamp));
    AnswerDialog(9);
    m_pFrame->Commands().Execute(kCmdCopyScreen);
    ASSERT_NE(Screen(9), nullptr);
    EXPECT_EQ(Screen(9)->GetDesc(), QStringLiteral("pumps"));
    EXPECT_EQ(Screen(9)->GetPartList().size(), 1u);
    // The description is copied with the content, but the name is formed from the new number.
    EXPECT_EQ(Screen(9)->GetName(), QStringLiteral("HMI9"));
    EXPECT_EQ(Doc().GetCurrentScreen(), Screen(9));
    EXPECT_EQ(ChildTexts(ScreenItem(9)), QStringList{"LED0"});
}

TEST_F(FormView, CanvasOfTheOpenProject)
{
    OpenProject();
    // The model's display of 192 x 64 is shown at double size.
    EXPECT_EQ(Canvas().size(), QSize(384, 128));
    EXPECT_TRUE(m_pFrame->Commands().IsEnabled(kCmdPlaceLamp));
    EXPECT_TRUE(m_pFrame->Commands().IsEnabled(kCmdPlaceStaticText));
    // The expected state is taken from the type table, so the check still holds if this type gets
    // or loses its class.
    EXPECT_EQ(m_pFrame->Commands().IsEnabled(kCmdPlaceFunctionKey), CDrawWnd::IsTypeOffered(kTypeFunctionKey));
    // Nothing is selected after opening, so there is nothing to copy.
    EXPECT_FALSE(m_pFrame->Commands().IsEnabled(kCmdCopy));
    EXPECT_TRUE(m_pFrame->Commands().Execute(kCmdSelectAll));
    EXPECT_TRUE(m_pFrame->Commands().IsEnabled(kCmdAlignLeft));
    // Two elements are enough to align, but not to space evenly: with only one gap there is
    // nothing to distribute.
    EXPECT_FALSE(m_pFrame->Commands().IsEnabled(kCmdSpaceEvenlyH));
    const QImage shot = m_pFrame->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(QV_BINARY_DIR "/tests/view_formview.png")));
}

TEST_F(FormView, DoubleClicksRunTheItemsCommands)
{
    OpenProject();
    // The runner has to be in place before the double click, which opens the dialog while it is
    // being handled.
    AnswerDialog(12, QStringLiteral("from the tree"));
    DoubleClickItem(Tree().NewScreenItem());
    ASSERT_NE(Screen(12), nullptr);
    EXPECT_EQ(Screen(12)->GetDesc(), QStringLiteral("from the tree"));
    // 12 is the highest number, so the new screen comes last among the children.
    EXPECT_EQ(ChildTexts(Tree().ScreenRoot()).last(), QStringLiteral("12:from the tree"));

    // A double-click on a screen neither expands nor collapses it.
    DoubleClickItem(ScreenItem(1));
    EXPECT_FALSE(ScreenItem(1)->isExpanded());
}

TEST_F(FormView, OldProjectModeMakesSystemScreens)
{
    OpenProject();
    CEditorSession::Get().SetOldProjectMode(true);
    int proposed = 0;
    View().SetDialogRunner([&proposed](QDialog& a_Dialog) {
        proposed = int(a_Dialog.findChild<CNumEdit*>()->GetValue());
        a_Dialog.accept();
        return true;
    });
    m_pFrame->Commands().Execute(kCmdNewScreen);
    EXPECT_EQ(proposed, 65535);
    ASSERT_NE(Screen(65535), nullptr);
    EXPECT_EQ(Screen(65535)->GetDesc(), QStringLiteral("系统页面"));
}

TEST_F(FormView, MouseOverTheCanvasShowsItsDisplayPoint)
{
    OpenProject();
    QTest::mouseMove(&Canvas(), QPoint(21, 9));
    // Halves are rounded up: 21 / 2 = 10.5 becomes 11 and 9 / 2 = 4.5 becomes 5. The grid plays no
    // part in this display.
    EXPECT_EQ(m_pFrame->StatusPaneText(1), QStringLiteral("鼠标[x=11  y=5]"));
}

TEST_F(FormView, CanvasContextMenuOffersTheEditCommands)
{
    OpenProject();
    ScreenItem(1)->setExpanded(true);
    ClickItem(ScreenItem(1)->child(0));
    QStringList texts;
    std::vector<bool> enabled;
    // The menu runs an event loop of its own and holds up sendEvent until it closes. The timer is
    // set beforehand and fires inside that loop, where it reads the entries and closes the menu.
    QTimer::singleShot(0, [&] {
        if (auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* pAction : pMenu->actions()) {
                texts << pAction->text();
                enabled.push_back(pAction->isEnabled());
            }
            pMenu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), Canvas().mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(&Canvas(), &event);
    // If no menu had opened, the timer would have found no popup and the list would be empty.
    EXPECT_EQ(texts.size(), 4);
    // Cut, copy and delete with the lamp selected; paste only with elements on the clipboard.
    const QMimeData* pClipboard = QGuiApplication::clipboard()->mimeData();
    // The clipboard is shared by the whole process and may still hold what an earlier test copied,
    // so the expected state of paste is worked out from its present content.
    const bool bPasteable = pClipboard != nullptr && pClipboard->hasFormat(QStringLiteral("GraphElement"));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, bPasteable, true}));
}

}  // namespace
