// The numeric field panel below the canvas of the main window: it fits the
// panel area, selecting a field shows it without marking the document, and a
// change of type repaints the field and is the project's.
#include "tests/editor/EditorFixture.h"

#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "editor/panels/PanelArea.h"
#include "editor/panels/RegisterPropDlg.h"
#include "editor/view/DrawWnd.h"
#include "editor/view/RH450View.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/RegisterGE.h"

#include <QComboBox>
#include <QDir>
#include <QStackedWidget>
#include <QTest>

namespace {

class RegisterInFrame : public CEditorTestBase {
protected:
    RegisterInFrame() : m_pFrame(std::make_unique<CMainFrame>(nullptr, m_LockDir.path())) {}

    // Screen 1 with one numeric field.
    void OpenProject()
    {
        CRH450Project project;
        project.SetModelId(kFixtureModel);
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(1);
        auto pRegister = std::make_unique<CRegisterGE>();
        pRegister->SetLeft(8);
        pRegister->SetTop(8);
        pScreen->AddPart(std::move(pRegister));
        project.AddScreen(std::move(pScreen));
        OpenShown(*m_pFrame, project, QStringLiteral("registers.QVP"));
    }

    CRH450Doc& Doc() const { return m_pFrame->GetDocument(); }
    CRH450View& View() const { return *qobject_cast<CRH450View*>(m_pFrame->centralWidget()); }
    CRegisterGE* Register() const
    {
        return static_cast<CRegisterGE*>(Doc().FindScreen(1)->GetPartList().front().get());
    }
    CRegisterPropDlg* Panel() const { return qobject_cast<CRegisterPropDlg*>(View().Panels().PanelOf(kTypeRegister)); }

    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(RegisterInFrame, SelectingAFieldShowsItsPanelAndATypeChangeMarksTheDocument)
{
    OpenProject();
    View().Canvas().SelectElement(Register());
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(View().PanelArea()->currentWidget(), Panel());
    EXPECT_EQ(Panel()->TypeCombo()->currentText(), QStringLiteral("十进制有符号数"));
    EXPECT_FALSE(Doc().IsModified());
    // Every control is there without squeezing.
    const QSize needed = Panel()->minimumSizeHint();
    const QSize area = View().PanelArea()->size();
    EXPECT_LE(needed.width(), area.width());
    EXPECT_LE(needed.height(), area.height());

    const QString folder = qEnvironmentVariable("QV_PANEL_PICTURES");
    if (!folder.isEmpty())
        m_pFrame->grab().save(QDir(folder).filePath(QStringLiteral("register_beside_canvas.png")));

    QTest::keyClick(Panel()->TypeCombo(), Qt::Key_End);
    EXPECT_EQ(Register()->GetDisplayType(), CRegisterGE::TypePassword);
    EXPECT_EQ(Register()->GetWidth(), 5 * 8);  // five stars at 16 pixels
    EXPECT_TRUE(Doc().IsModified());
}

}  // namespace
