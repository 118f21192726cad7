#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Every message box and file choice of the tool goes through here, so that
// tests can answer them without a modal loop.
class CPromptService {
public:
    virtual ~CPromptService() = default;
    virtual void ShowMessage(QWidget* a_Parent, const QString& a_Caption, const QString& a_Text,
                             QMessageBox::Icon a_Icon) = 0;
    // The chosen file, or an empty string when the user cancels.
    virtual QString ChooseOpenFile(QWidget* a_Parent, const QString& a_Filter) = 0;
};

class CDialogPrompts : public CPromptService {
public:
    void ShowMessage(QWidget* a_Parent, const QString& a_Caption, const QString& a_Text,
                     QMessageBox::Icon a_Icon) override;
    QString ChooseOpenFile(QWidget* a_Parent, const QString& a_Filter) override;
};
