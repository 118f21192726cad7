#pragma once
// What the panel tests share: scripted prompts, a fresh editor session with a
// 192 x 64 display, and a stand-in for the form view that counts what the
// panels tell it, marks its document like the view does and attaches parts
// to the panel under test.
#include "editor/controls/NumEdit.h"
#include "editor/panels/ElementPanel.h"
#include "editor/prompt/ScriptedPrompts.h"
#include "model/notify/Notify.h"
#include "model/session/EditorSession.h"
#include "tests/support/WidgetActions.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QTest>

#include <ostream>

// Panels are looked at by saving them when QV_PANEL_PICTURES names a folder.
inline void SavePanelPicture(QWidget& a_Widget, const QString& a_Name)
{
    const QString folder = qEnvironmentVariable("QV_PANEL_PICTURES");
    if (!folder.isEmpty())
        a_Widget.grab().save(QDir(folder).filePath(a_Name));
}

inline QStringList ComboItems(const QComboBox* a_pCombo)
{
    QStringList items;
    for (int i = 0; i < a_pCombo->count(); ++i)
        items << a_pCombo->itemText(i);
    return items;
}

class CFakeView : public CViewSink, public CDocumentSink {
public:
    qintptr OnViewNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr) override
    {
        switch (a_Message) {
        case ENotifyMessage::ElementChanged:
            ++m_ElementChanged;
            SetModifiedFlag(true);
            break;
        case ENotifyMessage::AttachElementToPanel:
            ++m_Attached;
            if (m_pPanel != nullptr)
                m_pPanel->SetElement(reinterpret_cast<CGraphElement*>(a_WParam));
            break;
        case ENotifyMessage::RebuildTree:
            ++m_TreeRebuilt;
            break;
        case ENotifyMessage::ScreenDescriptionEdited:
            ++m_DescriptionEdited;
            break;
        default:
            break;
        }
        return 0;
    }
    void SetModifiedFlag(bool a_bModified) override { m_bModified = a_bModified; }

    CElementPanel* m_pPanel = nullptr;
    int m_ElementChanged = 0;
    int m_Attached = 0;
    int m_TreeRebuilt = 0;
    int m_DescriptionEdited = 0;
    bool m_bModified = false;
};

class CPanelTestBase : public ::testing::Test {
protected:
    CPanelTestBase() { CEditorSession::Get().SetDisplaySize(QSize(192, 64)); }

    // What the user sees as the field loses the focus (the field need not be shown).
    static void LeaveField(QWidget* a_pField)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(a_pField, &out);
    }
    // On the box, not in the middle of a check box wider than its text.
    static void ClickCheck(QAbstractButton* a_pButton)
    {
        QTest::mouseClick(a_pButton, Qt::LeftButton, {}, QPoint(6, a_pButton->height() / 2));
    }
    // Selects the field's text and types over it.
    static void TypeInto(QLineEdit* a_pEdit, const QString& a_Keys)
    {
        a_pEdit->selectAll();
        if (a_Keys.isEmpty())
            QTest::keyClick(a_pEdit, Qt::Key_Backspace);
        else
            QTest::keyClicks(a_pEdit, a_Keys);
    }

    CScopedEditorSession m_Session;
    CScriptedPrompts m_Prompts;
    CScopedPromptService m_UsePrompts{&m_Prompts};
    CFakeView m_View;
    CScopedNotifySinks m_Sinks{&m_View, nullptr, &m_View};
};
