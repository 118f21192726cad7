#pragma once
// What the text-panel tests share: the panel fixture with an open project of
// one Chinese language, choices and cell edits made as the user makes them,
// and the sizes whose change the font rules question.
#include "tests/panels/PanelFixture.h"

#include "editor/controls/GridCtrl.h"
#include "editor/prompt/ScriptedPrompts.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/strings/StringTable.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <vector>

// Types the text key by key; characters that no key sends (Chinese) arrive
// as input text of an unknown key, as an input method delivers them.
inline void TypeKeys(QWidget* a_pWidget, const QString& a_Text)
{
    for (const QChar c : a_Text) {
        if (c.unicode() < 128) {
            QTest::keyClick(a_pWidget, char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(a_pWidget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(a_pWidget, &release);
    }
}

// Selects the edit's text and types over it.
inline void TypeOver(QLineEdit* a_pEdit, const QString& a_Text)
{
    a_pEdit->selectAll();
    QTest::keyClick(a_pEdit, Qt::Key_Backspace);
    TypeKeys(a_pEdit, a_Text);
}

// Opens the cell's editor, types over its text and presses Enter; the view
// finishes the edit once the events are processed.
inline void TypeIntoCell(CGridCtrl& a_Grid, int a_Row, int a_Column, const QString& a_Text)
{
    const QModelIndex index = a_Grid.model()->index(a_Row, a_Column);
    a_Grid.setCurrentIndex(index);
    a_Grid.edit(index);
    auto* pEditor = qobject_cast<QLineEdit*>(a_Grid.indexWidget(index));
    ASSERT_NE(pEditor, nullptr);
    TypeOver(pEditor, a_Text);
    QTest::keyClick(pEditor, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(a_Grid.indexWidget(index), nullptr) << "the editor stayed open";
}

// A size change that the font rules question: to 8 pixels with Chinese text
// (the ASCII question), or to a larger dot-matrix font that no longer fits
// the 192-pixel display (the cut question); Yes applies, No undoes it.
struct CSizeChangeCase {
    const char* m_pName;
    QString m_Text;
    bool m_bDotMatrix;
    int m_From;
    int m_To;
    EPromptAnswer m_Answer;
    bool m_bAsciiQuestion;
    int m_Size;
    QString m_Result;
};

inline std::vector<CSizeChangeCase> SizeChangeCases()
{
    return {
        {"to 8 with Chinese, Yes", QStringLiteral("中文AB"), false, 3, 0, EPromptAnswer::Yes, true, 0,
         QStringLiteral("AB")},
        {"to 8 with Chinese, No", QStringLiteral("中文AB"), false, 3, 0, EPromptAnswer::No, true, 3,
         QStringLiteral("中文AB")},
        {"too wide, Yes", QString(32, u'A'), true, 1, 2, EPromptAnswer::Yes, false, 2, QString(24, u'A')},
        {"too wide, No", QString(32, u'A'), true, 1, 2, EPromptAnswer::No, false, 1, QString(32, u'A')},
    };
}

class CTextPanelTestBase : public CPanelTestBase {
protected:
    static constexpr quint16 kChinese = 0x0804;

    CTextPanelTestBase()
    {
        m_Project.GetLanguages().RemoveAll();
        m_Project.GetLanguages().Append(kChinese, QStringLiteral("宋体"));
        CEditorSession::Get().SetOpenLanguages(&m_Project.GetLanguages());
    }

    // The panel shows the part, and the counts start from here.
    void AttachPart(CElementPanel& a_Panel, CGraphElement& a_Part)
    {
        a_Panel.SetElement(&a_Part);
        m_View.m_ElementChanged = 0;
        m_View.m_bModified = false;
        m_Prompts.Clear();
    }

    // The message boxes asked so far, by string id of their text.
    bool Asked(int a_StringId) const { return m_Prompts.Messages().contains(LoadResString(a_StringId)); }

    CRH450Project m_Project;
    CScopedCurrentProject m_Open{&m_Project};
};
