#pragma once
// What the settings dialog tests share: the editor fixture with a Chinese
// system locale (the language lists and faces then do not depend on the
// host), a project held by the test, and the user's hands: choosing in a
// combo box, pressing a dialog's buttons and answering a modal dialog that a
// command opens.
#include "../editor/EditorFixture.h"

#include "model/lang/LangId.h"
#include "model/notify/Notify.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

inline QPushButton* DialogButton(QDialog& a_Dialog, QDialogButtonBox::StandardButton a_Button)
{
    return a_Dialog.findChild<QDialogButtonBox*>()->button(a_Button);
}

// Runs a_Answer on the modal dialog of type T once a_Open has opened it; the
// answer must close it. False when no such dialog came up.
template <class T>
bool AnswerModalDialog(const std::function<void()>& a_Open, const std::function<void(T&)>& a_Answer)
{
    bool bSeen = false;
    QTimer::singleShot(0, [&] {
        if (auto* pDialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            bSeen = true;
            a_Answer(*pDialog);
        }
        // A dialog the answer left open is closed without its questions.
        if (auto* pStill = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            pStill->done(QDialog::Rejected);
    });
    a_Open();
    return bSeen;
}

// Stands for the open document: records whether it was marked modified.
class CModifiedRecorder : public CDocumentSink {
public:
    void SetModifiedFlag(bool a_bModified) override { m_bModified = a_bModified; }
    bool m_bModified = false;
};

class CDialogTestBase : public CEditorTestBase {
protected:
    CScopedSystemLocale m_Chinese{QLocale(QLocale::Chinese, QLocale::China)};
    CRH450Project m_Project;
    CModifiedRecorder m_Document;
};

// A dialog over m_Project as the open project (the address page lists its ports).
class CProjectDialogTestBase : public CDialogTestBase {
protected:
    CScopedCurrentProject m_Open{&m_Project};
    CScopedNotifySinks m_Sinks{nullptr, nullptr, &m_Document};
};
