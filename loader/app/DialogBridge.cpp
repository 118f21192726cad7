/*
 * Carries calls from the worker thread to the dialog's thread as queued events. Progress calls
 * return at once; a message call then waits on a semaphore until the user has answered the box or
 * the bridge is abandoned.
 */
#include "loader/app/DialogBridge.h"

#include "loader/app/LoaderDlg.h"
#include "loader/app/TextProgressCtrl.h"

#include <QMetaObject>
#include <QSemaphore>

#include <memory>

namespace {

constexpr int kAbandonPollMs = 50;

}  // namespace

CDialogBridge::CDialogBridge(CLoaderDlg& a_Dialog) : m_Dialog(&a_Dialog) {}

template <typename Call>
void CDialogBridge::Post(Call a_Call)
{
    // The lambda captures this local copy instead of the bridge itself, so the queued call does
    // not depend on the bridge's lifetime.
    CLoaderDlg* dialog = m_Dialog;
    QMetaObject::invokeMethod(
        dialog, [dialog, a_Call] { a_Call(*dialog); }, Qt::QueuedConnection);
}

void CDialogBridge::SetProgressText(const QString& a_Text)
{
    Post([a_Text](CLoaderDlg& a_Dialog) { a_Dialog.Progress()->SetWindowText(a_Text); });
}

void CDialogBridge::SetProgressRange(int a_Lower, int a_Upper)
{
    Post([a_Lower, a_Upper](CLoaderDlg& a_Dialog) { a_Dialog.Progress()->SetRange(a_Lower, a_Upper); });
}

void CDialogBridge::SetProgressPos(int a_Pos)
{
    Post([a_Pos](CLoaderDlg& a_Dialog) { a_Dialog.Progress()->SetPos(a_Pos); });
}

void CDialogBridge::StepProgress()
{
    Post([](CLoaderDlg& a_Dialog) { a_Dialog.Progress()->StepIt(); });
}

void CDialogBridge::ShowMessage(const QString& a_Text, QMessageBox::Icon a_Icon)
{
    // Not a blocking queued connection: the dialog's thread may be waiting
    // for this worker at shutdown, and must not deadlock on it.
    auto answered = std::make_shared<QSemaphore>();
    // The queued call shares ownership of the semaphore: after an abandoned wait has returned, it
    // can still release a live object.
    Post([a_Text, a_Icon, answered](CLoaderDlg& a_Dialog) {
        a_Dialog.ShowMessage(a_Text, a_Icon);
        answered->release();
    });
    while (!answered->tryAcquire(1, kAbandonPollMs))
        if (m_Abandoned)
            return;
}
