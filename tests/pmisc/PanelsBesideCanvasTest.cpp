// The three panels in the main window: selecting a picture, an ASCII string
// or an alarm display shows its panel, and a change there reaches the canvas.
#include "tests/editor/EditorFixture.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "editor/panels/AsciiPropDlg.h"
#include "editor/panels/EventListPropDlg.h"
#include "editor/panels/PanelArea.h"
#include "editor/panels/PicturePropDlg.h"
#include "editor/view/DrawWnd.h"
#include "editor/view/RH450View.h"
#include "model/bitmaplib/SingleColorBitmapLib.h"
#include "model/element/AsciiGE.h"
#include "model/element/EventListGE.h"
#include "model/element/PictureGE.h"
#include "model/glyph/MonoBitmap.h"

#include <QCheckBox>
#include <QDir>
#include <QStackedWidget>
#include <QTest>

namespace {

// Runs the whole main window on a small project to check the path from canvas to panel and back.
// OpenProject builds one screen with three parts and opens it; Select then picks a part on the
// canvas and returns the panel that the view brings up. Edits made in that panel are checked in
// the element, in the document's modified state and in images grabbed from the canvas. OpenProject
// must run before the part and selection helpers are used.
class PanelsBesideCanvas : public CEditorTestBase {
protected:
    PanelsBesideCanvas() : m_pFrame(std::make_unique<CMainFrame>(nullptr, m_LockDir.path())) {}

    // Screen 1 with a checkered picture, an ASCII string and an alarm display.
    void OpenProject()
    {
        CRH450Project project;
        project.SetModelId(kFixtureModel);
        CMonoBitmap bitmap(24, 16);
        // Squares of 4 by 4 pixels: (0,0) gives 0 and is set, (4,0) gives 1 and is clear, (4,4)
        // gives 2 and is set again.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                bitmap.SetPixel(x, y, (x / 4 + y / 4) % 2 == 0);
        // The picture refers to its bitmap by this id, so the bitmap has to be in the library
        // first.
        const int id = project.GetBitmapLib().AddItem(std::make_unique<CSingleColorBitmapLibItem>(bitmap));
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(1);
        auto pPicture = std::make_unique<CPictureGE>();
        pPicture->SetBitmapId(id);
        // The right and bottom edges are exclusive: 28 - 4 = 24 by 20 - 4 = 16, the size of the
        // bitmap.
        pPicture->SetRect(CRect(4, 4, 28, 20));
        pScreen->AddPart(std::move(pPicture));
        auto pAscii = std::make_unique<CAsciiGE>();
        pAscii->SetLeft(40);
        pAscii->SetTop(4);
        pScreen->AddPart(std::move(pAscii));
        auto pList = std::make_unique<CEventListGE>();
        pList->SetRect(CRect(4, 28, 188, 60));
        // The order of the AddPart calls fixes the indexes the tests use: 0 picture, 1 ASCII
        // string, 2 alarm display.
        pScreen->AddPart(std::move(pList));
        project.AddScreen(std::move(pScreen));
        OpenShown(*m_pFrame, project, QStringLiteral("misc.QVP"));
    }

    CRH450Doc& Doc() const { return m_pFrame->GetDocument(); }
    CRH450View& View() const { return *qobject_cast<CRH450View*>(m_pFrame->centralWidget()); }
    // The screen keeps ownership. The pointer is good only until the part is deleted, and a
    // deletion moves later parts down by one index.
    CGraphElement* Part(int a_Index) const { return Doc().FindScreen(1)->GetPartList().at(a_Index).get(); }
    // Selects the part on the canvas; the panel the view shows for it.
    CElementPanel* Select(CGraphElement* a_pPart) const
    {
        // Goes through the canvas and not straight to the panel area, so the link between the two
        // is tested as well. The result is null if the page shown is not an element panel.
        View().Canvas().SelectElement(a_pPart);
        return qobject_cast<CElementPanel*>(View().PanelArea()->currentWidget());
    }

    // The frame belongs to the derived class, so it is destroyed before the lock directory in the
    // base class.
    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(PanelsBesideCanvas, EachPartShowsItsPanel)
{
    OpenProject();
    struct {
        int m_Part;
        const char* m_PanelClass;
        const char* m_Picture;
    } const cases[] = {
        {0, "CPicturePropDlg", "picture_beside_canvas.png"},
        {1, "CAsciiPropDlg", "ascii_beside_canvas.png"},
        {2, "CEventListPropDlg", "event_list_beside_canvas.png"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.m_PanelClass);
        CElementPanel* pPanel = Select(Part(testCase.m_Part));
        ASSERT_NE(pPanel, nullptr);
        EXPECT_STREQ(pPanel->metaObject()->className(), testCase.m_PanelClass);
        EXPECT_EQ(pPanel->GetElement(), Part(testCase.m_Part));
        // Pictures are written only when this variable names a folder; an ordinary run leaves no
        // files.
        const QString folder = qEnvironmentVariable("QV_PANEL_PICTURES");
        if (!folder.isEmpty())
            m_pFrame->grab().save(QDir(folder).filePath(QString::fromLatin1(testCase.m_Picture)));
    }
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(PanelsBesideCanvas, PanelChangesReachTheCanvasAndTheDocument)
{
    OpenProject();
    auto* pAsciiPanel = static_cast<CAsciiPropDlg*>(Select(Part(1)));
    // Grabbed after the selection, so the difference found below comes from the edit and not from
    // selection marks.
    const QImage before = View().Canvas().grab().toImage();
    // With the old count selected, the key replaces it instead of being appended.
    pAsciiPanel->CountEdit()->selectAll();
    QTest::keyClicks(pAsciiPanel->CountEdit(), QStringLiteral("6"));
    // Six characters of 8 pixels each.
    EXPECT_EQ(Part(1)->GetWidth(), 48);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_NE(View().Canvas().grab().toImage(), before);

    // A reversed picture is repainted though its rectangle stays.
    auto* pPicturePanel = static_cast<CPicturePropDlg*>(Select(Part(0)));
    // A fresh image is needed, as selecting another part has changed the canvas since the last
    // one.
    const QImage plain = View().Canvas().grab().toImage();
    QCheckBox* pReverse = pPicturePanel->ReverseCheck();
    // Aims at the box itself: a check box ignores clicks on the empty space right of its label,
    // where the middle of a wide one may lie.
    QTest::mouseClick(pReverse, Qt::LeftButton, {}, QPoint(6, pReverse->height() / 2));
    EXPECT_TRUE(Part(0)->IsReverse());
    EXPECT_NE(View().Canvas().grab().toImage(), plain);

    // Deleting the alarm display leaves its panel detached.
    CElementPanel* pListPanel = Select(Part(2));
    m_pFrame->Commands().Action(kCmdDelete)->trigger();
    EXPECT_EQ(Doc().FindScreen(1)->GetPartList().size(), 2U);
    // A panel that kept its pointer would refer to an element no longer on the screen.
    EXPECT_EQ(pListPanel->GetElement(), nullptr);
}

}  // namespace
