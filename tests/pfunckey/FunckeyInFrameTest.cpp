// The function-key panel below the canvas of the main window: selecting a key
// shows it without marking the document; a change is the project's.
#include "tests/editor/EditorFixture.h"

#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "editor/panels/FunckeyPropDlg.h"
#include "editor/panels/JumpFrameDlg.h"
#include "editor/panels/PanelArea.h"
#include "editor/view/DrawWnd.h"
#include "editor/view/RH450View.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/FunckeyGE.h"

#include <QComboBox>
#include <QDir>
#include <QStackedWidget>
#include <QTest>

namespace {

// Runs the function-key panel inside the real main window, where selection on the canvas brings up
// the panel and a panel edit reaches the document. OpenProject builds the project and must come
// first, since the accessors go through the open document and do not check for null. The test
// reads the loaded controls and the unmodified flag before it edits, because the size change marks
// the document.
class FunckeyInFrame : public CEditorTestBase {
protected:
    FunckeyInFrame() : m_pFrame(std::make_unique<CMainFrame>(nullptr, m_LockDir.path())) {}

    // Screens 1 and 2; screen 1 holds the ENT key jumping to screen 2.
    void OpenProject()
    {
        CRH450Project project;
        project.SetModelId(kFixtureModel);
        // Screen 2 has to exist as well: the jump page replaces a target that is not a screen of
        // the project.
        for (quint16 number : {1, 2}) {
            auto pScreen = std::make_unique<CHMIFrame>();
            pScreen->SetID(number);
            if (number == 1) {
                auto pKey = std::make_unique<CFunckeyGE>();
                pKey->m_KeyCode = 7;
                pKey->m_JumpFrame.SetTargetScreen(2);
                pKey->SetLeft(8);
                pKey->SetTop(8);
                // The screen owns the key from here on; tests reach it through Key().
                pScreen->AddPart(std::move(pKey));
            }
            project.AddScreen(std::move(pScreen));
        }
        OpenShown(*m_pFrame, project, QStringLiteral("keys.QVP"));
    }

    CRH450Doc& Doc() const { return m_pFrame->GetDocument(); }
    CRH450View& View() const { return *qobject_cast<CRH450View*>(m_pFrame->centralWidget()); }
    CFunckeyGE* Key() const { return static_cast<CFunckeyGE*>(Doc().FindScreen(1)->GetPartList().front().get()); }
    CFunckeyPropDlg* Panel() const { return qobject_cast<CFunckeyPropDlg*>(View().Panels().PanelOf(kTypeFunctionKey)); }

    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(FunckeyInFrame, SelectingAKeyShowsItsPanelAndEditingMarksTheDocument)
{
    OpenProject();
    View().Canvas().SelectElement(Key());
    // Stops the test here, as the lines below dereference the panel.
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(View().PanelArea()->currentWidget(), Panel());
    EXPECT_EQ(Panel()->KeyCombo()->currentText(), QStringLiteral("ENT"));
    EXPECT_EQ(Panel()->JumpPage()->ScreenCombo()->currentText(), QStringLiteral("2"));
    EXPECT_FALSE(Doc().IsModified());

    const QString folder = qEnvironmentVariable("QV_PANEL_PICTURES");
    if (!folder.isEmpty())
        m_pFrame->grab().save(QDir(folder).filePath(QStringLiteral("funckey_beside_canvas.png")));

    // findText gives -1 if the list has no such size, and the width check below would then fail.
    const int index = Panel()->SizeCombo()->findText(QStringLiteral("32"));
    Panel()->SizeCombo()->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, the signal Qt sends for a user's choice, so
    // the test emits it to run the panel's edit path.
    emit Panel()->SizeCombo()->activated(index);
    EXPECT_EQ(Key()->GetWidth(), 32);
    EXPECT_TRUE(Doc().IsModified());
}

}  // namespace
