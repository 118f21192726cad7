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

#include <gtest/gtest.h>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <ostream>

inline void PrintTo(const QString& a_Text, std::ostream* a_pOut)
{
    *a_pOut << '"' << a_Text.toStdString() << '"';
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
