// The text panels in the main window's form view: selecting a text part
// shows its panel, and looking at the part leaves the project as it was.
#include "tests/editor/EditorFixture.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/controls/GridCtrl.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "editor/panels/DynamicTextPropDlg.h"
#include "editor/panels/PanelArea.h"
#include "editor/panels/StaticTextPropDlg.h"
#include "editor/view/DrawWnd.h"
#include "editor/view/RH450View.h"
#include "editor/view/ScreenTree.h"
#include "model/element/DynamicText.h"
#include "model/element/StaticText.h"
#include "model/frame/HMIFrame.h"
#include "model/library/PLCConfig.h"
#include "model/library/PLCLibrary.h"
#include "model/project/RH450Project.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {

// Runs the panels inside a real main window, so a selection on the canvas travels through the view
// to the panel area as it does in the editor.
class TextPanelView : public CEditorTestBase {
protected:
    // The lock directory belongs to a base class, so it exists before the window is built and is
    // removed only after the window is gone.
    TextPanelView() : m_pFrame(std::make_unique<CMainFrame>(nullptr, m_LockDir.path())) {}

    // Screen 1 with a static text and a dynamic text.
    void OpenProject()
    {
        // This project lives only until the function returns. The tests therefore reach the parts
        // through the document.
        CRH450Project project;
        project.SetModelId(1);
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(1);
        auto pStatic = std::make_unique<CStaticText>();
        pStatic->SetLeft(8);
        pStatic->SetText(QStringLiteral("温度"));
        // Each part is filled in before it is moved into the screen, because the local pointer is
        // null afterwards. The order of adding fixes the indexes: the static text is Part(0), the
        // dynamic one Part(1).
        pScreen->AddPart(std::move(pStatic));
        auto pDynamic = std::make_unique<CDynamicText>();
        pDynamic->SetTop(24);
        // States are numbered from 1 here, while the panel's grid counts rows from 0, so the text
        // of state 1 is expected in row 0.
        pDynamic->GetState(1)->SetValueText(QStringLiteral("0"));
        pDynamic->GetState(1)->SetText(QStringLiteral("停止"));
        pScreen->AddPart(std::move(pDynamic));
        project.AddScreen(std::move(pScreen));
        OpenShown(*m_pFrame, project, QStringLiteral("texts.QVP"));
    }

    CRH450Doc& Doc() const { return m_pFrame->GetDocument(); }
    // The cast result is dereferenced unchecked, so this relies on the view being the window's
    // central widget.
    CRH450View& View() const { return *qobject_cast<CRH450View*>(m_pFrame->centralWidget()); }
    // Returns a pointer that the screen still owns. Call it only after OpenProject, since it needs
    // screen 1 to exist.
    CGraphElement* Part(int a_Index) const { return Doc().FindScreen(1)->GetPartList()[a_Index].get(); }

    // The window is looked at by saving it when QV_PANEL_PICTURES names a folder.
    void SavePicture(const QString& a_Name) const
    {
        // An unset variable reads as an empty string, so a normal run writes no picture.
        const QString folder = qEnvironmentVariable("QV_PANEL_PICTURES");
        if (!folder.isEmpty())
            m_pFrame->grab().save(QDir(folder).filePath(a_Name));
    }

    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(TextPanelView, SelectingATextPartShowsItsPanel)
{
    OpenProject();
    // As the editor writes it, so that only a change would differ from the file.
    ASSERT_TRUE(Doc().OnSaveDocument(Doc().GetPathName()));
    ASSERT_FALSE(Doc().IsModified());

    View().Canvas().SelectElement(Part(0));
    auto* pStaticPanel = qobject_cast<CStaticTextPropDlg*>(View().PanelArea()->currentWidget());
    ASSERT_NE(pStaticPanel, nullptr);
    EXPECT_EQ(pStaticPanel->GetElement(), Part(0));
    EXPECT_EQ(pStaticPanel->TextEdit()->text(), QStringLiteral("温度"));
    SavePicture(QStringLiteral("static_text_beside_canvas.png"));
    View().Canvas().SelectElement(Part(1));
    EXPECT_FALSE(Doc().IsModified());
    // Closing after a mere look asks nothing.
    EXPECT_TRUE(Doc().SaveModified());
    EXPECT_TRUE(m_Prompts.Calls().empty());
    View().Canvas().SelectElement(Part(0));

    // Typing goes into the part at once.
    pStaticPanel->TextEdit()->setText(QStringLiteral("温度1"));
    emit pStaticPanel->TextEdit()->textEdited(QStringLiteral("温度1"));
    EXPECT_EQ(static_cast<CStaticText*>(Part(0))->GetText(), QStringLiteral("温度1"));

    View().Canvas().SelectElement(Part(1));
    auto* pDynamicPanel = qobject_cast<CDynamicTextPropDlg*>(View().PanelArea()->currentWidget());
    ASSERT_NE(pDynamicPanel, nullptr);
    EXPECT_EQ(pDynamicPanel->GetElement(), Part(1));
    EXPECT_EQ(pDynamicPanel->StateGrid()->CellText(0, 1), QStringLiteral("停止"));
    // It fits the panel area below the canvas.
    EXPECT_LE(pDynamicPanel->minimumSizeHint().width(), View().PanelArea()->width());
    EXPECT_LE(pDynamicPanel->minimumSizeHint().height(), View().PanelArea()->height());
    SavePicture(QStringLiteral("dynamic_text_beside_canvas.png"));
}

TEST_F(TextPanelView, TheLanguageButtonOpensTheLanguagesAndReloadsTheList)
{
    OpenProject();
    View().Canvas().SelectElement(Part(0));
    auto* pPanel = qobject_cast<CStaticTextPropDlg*>(View().PanelArea()->currentWidget());
    ASSERT_NE(pPanel, nullptr);
    // The project built above adds no languages itself, so the count is read here and compared
    // relatively later.
    const int languages = pPanel->LanguageCombo()->count();
    const QString face = static_cast<CStaticText*>(Part(0))->GetFontFace();

    // What the languages dialog may do: add a language to the project.
    int opened = 0;
    // The test's handler runs when the button sends the command, so no dialog waits for input. It
    // changes the language list before returning, as a closed dialog would have done.
    m_pFrame->Commands().SetHandler(kCmdLanguageSettings, [&] {
        ++opened;
        Doc().GetProject()->GetLanguages().Append(0x0409, QStringLiteral("Microsoft Sans Serif"));
    });
    pPanel->LanguageButton()->click();
    EXPECT_EQ(opened, 1);
    // The extra entry shows that the panel refills its list after the command has returned. The
    // selection and the part's face must survive that.
    EXPECT_EQ(pPanel->LanguageCombo()->count(), languages + 1);
    EXPECT_EQ(pPanel->LanguageCombo()->currentIndex(), 0);
    EXPECT_EQ(static_cast<CStaticText*>(Part(0))->GetFontFace(), face);
}

TEST_F(TextPanelView, LookingAtEveryPartOfTheSampleAsksNothingOnClose)
{
    // The shipped library, as the sample is made for it.
    const auto useLibrary = [](const QByteArray& a_Dir) {
        qputenv("QV_LIBRARY_DIR", a_Dir);
        ResetHardwareModels();
        ResetPLCLibrary();
        ResetPortConfigs();
    };
    useLibrary(QV_BINARY_DIR "/bin/lib");
    const QString path = m_Dir.filePath(QStringLiteral("demo.QVP"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_BINARY_DIR "/examples/demo/demo.QVP"), path));
    m_pFrame->OpenProject(path);
    ASSERT_NE(Doc().GetProject(), nullptr);
    m_pFrame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame.get()));

    // Every screen and every part, as the user clicks them in the tree.
    int parts = 0;
    for (QTreeWidgetItemIterator it(&View().Tree()); *it != nullptr; ++it) {
        emit View().Tree().itemClicked(*it, 0);
        if (View().GetPanelElement() != nullptr)
            ++parts;
        EXPECT_FALSE(Doc().IsModified()) << (*it)->text(0).toStdString();
    }
    EXPECT_GT(parts, 0);
    EXPECT_TRUE(m_pFrame->CloseProject());
    EXPECT_TRUE(m_Prompts.Calls().empty()) << m_Prompts.Messages().join(u'|').toStdString();
    useLibrary(QV_TEST_FIXTURES "/library/editor");
}

}  // namespace
