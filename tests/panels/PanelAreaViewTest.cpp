// The panels in the main window's form view: selecting never marks the
// document, editing does and the canvas shows the change.
#include "tests/editor/EditorFixture.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/controls/NumEdit.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "editor/panels/FramePropDlg.h"
#include "editor/panels/LampPropDlg.h"
#include "editor/panels/PanelArea.h"
#include "editor/panels/PositionDlg.h"
#include "editor/view/DrawWnd.h"
#include "editor/view/RH450View.h"
#include "model/element/LedGE.h"
#include "model/frame/HMIFrame.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

// Opens a small project in a real main window and follows one lamp through selection, move, edit
// and deletion. OpenProject has to run first in each test, because the accessors walk from the
// frame to the document, screen and lamp without checking for null. Canvas actions drive the
// panels in the first test, and in the second a panel control changes the lamp and the canvas.
// Both end in the document's modified flag, so the order of the checks matters.
class PanelAreaView : public CEditorTestBase {
protected:
    PanelAreaView() : m_pFrame(std::make_unique<CMainFrame>(nullptr, m_LockDir.path())) {}

    // Screen 1 "main" with one lamp.
    void OpenProject()
    {
        CRH450Project project;
        project.SetModelId(1);
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(1);
        pScreen->SetDesc(QStringLiteral("main"));
        auto pLamp = std::make_unique<CLedGE>();
        pLamp->SetRect(CRect(8, 8, 24, 24));
        pScreen->AddPart(std::move(pLamp));
        project.AddScreen(std::move(pScreen));
        OpenShown(*m_pFrame, project, QStringLiteral("panels.QVP"));
    }

    CRH450Doc& Doc() const { return m_pFrame->GetDocument(); }
    CRH450View& View() const { return *qobject_cast<CRH450View*>(m_pFrame->centralWidget()); }
    CHMIFrame* Screen() const { return Doc().FindScreen(1); }
    // Looked up again at each call, and front() needs a part in the list, so neither this nor
    // LampPanel(), which asks the lamp for its type, may be called once the lamp is deleted.
    CLedGE* Lamp() const { return static_cast<CLedGE*>(Screen()->GetPartList().front().get()); }
    CLampPropDlg* LampPanel() const { return static_cast<CLampPropDlg*>(View().Panels().PanelOf(Lamp()->GetType())); }

    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(PanelAreaView, SelectingShowsThePanelsWithoutMarkingTheDocument)
{
    OpenProject();
    CFramePropDlg* pScreenPanel = View().Panels().ScreenPanel();
    EXPECT_EQ(View().PanelArea()->currentWidget(), pScreenPanel);
    EXPECT_EQ(pScreenPanel->DescriptionEdit()->text(), QStringLiteral("main"));

    View().Canvas().SelectElement(Lamp());
    EXPECT_EQ(View().PanelArea()->currentWidget(), LampPanel());
    EXPECT_EQ(LampPanel()->GetElement(), Lamp());
    // Has to be checked before the nudge below, which marks the document itself.
    EXPECT_FALSE(Doc().IsModified());

    const QString folder = qEnvironmentVariable("QV_PANEL_PICTURES");
    if (!folder.isEmpty())
        m_pFrame->grab().save(QDir(folder).filePath(QStringLiteral("lamp_beside_canvas.png")));

    // A move on the canvas reaches the position page.
    m_pFrame->Commands().Action(kCmdNudgeRight)->trigger();
    // The lamp starts at left 8, and one nudge adds 1.
    EXPECT_EQ(Lamp()->GetLeft(), 9);
    EXPECT_EQ(LampPanel()->PositionPage()->XEdit()->text(), QStringLiteral("9"));

    View().Canvas().ClearSelection(true);
    EXPECT_EQ(View().PanelArea()->currentWidget(), pScreenPanel);
    EXPECT_TRUE(Doc().IsModified());  // by the move
}

TEST_F(PanelAreaView, EditingMarksTheDocumentAndRepaintsThePart)
{
    OpenProject();
    View().Canvas().SelectElement(Lamp());
    // Taken after the selection, so the selection's own drawing is in both pictures and only the
    // resize can make them differ.
    const QImage before = View().Canvas().grab().toImage();
    // A real key press takes the user's path through the combo box; End picks the last size, which
    // is 32.
    QTest::keyClick(LampPanel()->SizeCombo(), Qt::Key_End);
    EXPECT_EQ(Lamp()->GetWidth(), 32);
    EXPECT_TRUE(Doc().IsModified());
    // The canvas keeps its picture until told the part changed.
    EXPECT_NE(View().Canvas().grab().toImage(), before);

    // Deleting the part leaves no panel pointing at it.
    CElementPanel* pPanel = LampPanel();
    // The panel was fetched beforehand because LampPanel() needs the lamp that this command
    // removes.
    m_pFrame->Commands().Action(kCmdDelete)->trigger();
    EXPECT_TRUE(Screen()->GetPartList().empty());
    EXPECT_EQ(pPanel->GetElement(), nullptr);
}

}  // namespace
