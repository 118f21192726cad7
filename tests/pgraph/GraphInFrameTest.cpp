// The bar and trend panels below the canvas of the main window: the view
// passes the canvas's resizing and the bar's turn on to them.
#include "tests/editor/EditorFixture.h"

#include "editor/controls/NumEdit.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "editor/panels/BarPropDlg.h"
#include "editor/panels/PanelArea.h"
#include "editor/panels/SizeDlg.h"
#include "editor/panels/TrendPropDlg.h"
#include "editor/view/DrawWnd.h"
#include "editor/view/RH450View.h"
#include "model/element/BarGE.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/TrendGE.h"

#include <QComboBox>
#include <QDir>
#include <QStackedWidget>
#include <QTest>

namespace {

// The canvas shows each display pixel as 2 x 2.
QPoint At(int a_X, int a_Y)
{
    // For example, At(104, 32) is the canvas point (208, 64).
    return QPoint(a_X * 2, a_Y * 2);
}

// Runs the panels inside a real main window with a real document, where the unit tests use a fake
// view. OpenProject must come first in each test: Part looks on screen 1 of the open document, and
// the panels are reached through the window's central view.
class GraphInFrame : public CEditorTestBase {
protected:
    // m_LockDir belongs to the base class, so it exists before the frame is built and outlives it.
    GraphInFrame() : m_pFrame(std::make_unique<CMainFrame>(nullptr, m_LockDir.path())) {}

    // Screen 1 holds a bar at (120, 8) and a trend at (8, 8), 96 x 48, keeping 93 points.
    void OpenProject()
    {
        CRH450Project project;
        project.SetModelId(kFixtureModel);
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(1);
        auto pTrend = std::make_unique<CTrendGE>();
        // The corners are left, top, right and bottom, so the width is 104 - 8 = 96. The 93 points
        // are the most that width takes, 96 - 3, so any narrowing must lower them.
        pTrend->SetRect(CRect(8, 8, 104, 56));
        pTrend->m_Points = 93;
        pScreen->AddPart(std::move(pTrend));
        auto pBar = std::make_unique<CBarGE>();
        pBar->SetRect(CRect(120, 8, 136, 56));
        pScreen->AddPart(std::move(pBar));
        project.AddScreen(std::move(pScreen));
        OpenShown(*m_pFrame, project, QStringLiteral("graphs.QVP"));
    }

    CRH450Doc& Doc() const { return m_pFrame->GetDocument(); }
    CRH450View& View() const { return *qobject_cast<CRH450View*>(m_pFrame->centralWidget()); }
    // Gives the first part of the wanted type on screen 1, or null if there is none. The document
    // keeps ownership, so the pointer is good only while the part stays in it.
    template <class TPart>
    TPart* Part() const
    {
        for (const auto& pPart : Doc().FindScreen(1)->GetPartList()) {
            if (auto* pFound = dynamic_cast<TPart*>(pPart.get()))
                return pFound;
        }
        return nullptr;
    }

    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(GraphInFrame, TurningABarShowsItsNewSizeInThePanel)
{
    OpenProject();
    View().Canvas().SelectElement(Part<CBarGE>());
    auto* pPanel = qobject_cast<CBarPropDlg*>(View().Panels().PanelOf(kTypeBar));
    // A missing panel must end the test here, since pPanel is dereferenced below.
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(View().PanelArea()->currentWidget(), pPanel);
    // Selecting a part fills its panel but must not mark the project as changed.
    EXPECT_FALSE(Doc().IsModified());
    // The picture is written only when this variable names a folder; an ordinary run skips it.
    const QString folder = qEnvironmentVariable("QV_PANEL_PICTURES");
    if (!folder.isEmpty())
        m_pFrame->grab().save(QDir(folder).filePath(QStringLiteral("bar_beside_canvas.png")));

    // End picks the last direction. The bar becomes horizontal, so 16 x 48 turns into 48 x 16, and
    // the size page must show it without a new selection.
    QTest::keyClick(pPanel->DirectionCombo(), Qt::Key_End);  // 向右
    EXPECT_EQ(Part<CBarGE>()->GetWidth(), 48);
    EXPECT_EQ(pPanel->SizePage()->WidthEdit()->text(), QStringLiteral("48"));
    EXPECT_EQ(pPanel->SizePage()->HeightEdit()->text(), QStringLiteral("16"));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(GraphInFrame, ATrendNarrowedOnTheCanvasKeepsFewerPoints)
{
    OpenProject();
    CTrendGE* pTrend = Part<CTrendGE>();
    View().Canvas().SelectElement(pTrend);
    auto* pPanel = qobject_cast<CTrendPropDlg*>(View().Panels().PanelOf(kTypeTrend));
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(View().PanelArea()->currentWidget(), pPanel);
    EXPECT_EQ(pPanel->PointsEdit()->text(), QStringLiteral("93"));

    // The right edge handle, dragged from 104 to 50.
    QTest::mousePress(&View().Canvas(), Qt::LeftButton, {}, At(104, 32));
    QTest::mouseMove(&View().Canvas(), At(50, 32));
    QTest::mouseRelease(&View().Canvas(), Qt::LeftButton, {}, At(50, 32));
    // The left edge stays at 8, so the width is 50 - 8 = 42 and the points drop to 42 - 3 = 39.
    EXPECT_EQ(pTrend->GetWidth(), 42);
    EXPECT_EQ(pTrend->m_Points, 39);
    // Nobody touched the panel; the new numbers arrive from the canvas through the view.
    EXPECT_EQ(pPanel->PointsEdit()->text(), QStringLiteral("39"));
    EXPECT_EQ(pPanel->SizePage()->WidthEdit()->text(), QStringLiteral("42"));
}

}  // namespace
