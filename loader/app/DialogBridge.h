#pragma once

#include <QMessageBox>
#include <QString>

#include <atomic>

class CLoaderDlg;

// The worker thread's only way to the dialog: progress goes by queued
// calls, a message box by a call that waits until the user has closed it.
// None of these touch a widget on the calling thread.
class CDialogBridge {
public:
    explicit CDialogBridge(CLoaderDlg& a_Dialog);

    void SetProgressText(const QString& a_Text);
    void SetProgressRange(int a_Lower, int a_Upper);
    void SetProgressPos(int a_Pos);
    void StepProgress();
    void ShowMessage(const QString& a_Text, QMessageBox::Icon a_Icon);

    // Once set, message boxes are no longer waited for (the dialog is going away).
    void Abandon() { m_Abandoned = true; }

private:
    // Runs a_Call (CLoaderDlg&) on the dialog's thread, later.
    template <typename Call>
    void Post(Call a_Call);

    CLoaderDlg* const m_Dialog;
    std::atomic<bool> m_Abandoned{false};
};
