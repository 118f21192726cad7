#include "loader/app/DialogBridge.h"

#include "loader/app/LoaderDlg.h"
#include "loader/app/TextProgressCtrl.h"

#include <QMetaObject>
#include <QSemaphore>

#include <memory>

namespace {

constexpr int kAbandonPollMs = 50;

} // namespace

CDialogBridge::CDialogBridge(CLoaderDlg &a_Dialog)
    : m_Dialog(&a_Dialog)
{
}

void CDialogBridge::SetProgressText(const QString &a_Text)
{
    CLoaderDlg *dialog = m_Dialog;
    QMetaObject::invokeMethod(dialog, [dialog, a_Text] { dialog->Progress()->SetWindowText(a_Text); },
                              Qt::QueuedConnection);
}

void CDialogBridge::SetProgressRange(int a_Lower, int a_Upper)
{
    CLoaderDlg *dialog = m_Dialog;
    QMetaObject::invokeMethod(dialog, [dialog, a_Lower, a_Upper] { dialog->Progress()->SetRange(a_Lower, a_Upper); },
                              Qt::QueuedConnection);
}

void CDialogBridge::SetProgressPos(int a_Pos)
{
    CLoaderDlg *dialog = m_Dialog;
    QMetaObject::invokeMethod(dialog, [dialog, a_Pos] { dialog->Progress()->SetPos(a_Pos); }, Qt::QueuedConnection);
}

void CDialogBridge::StepProgress()
{
    CLoaderDlg *dialog = m_Dialog;
    QMetaObject::invokeMethod(dialog, [dialog] { dialog->Progress()->StepIt(); }, Qt::QueuedConnection);
}

void CDialogBridge::ShowMessage(const QString &a_Text, QMessageBox::Icon a_Icon)
{
    // Not a blocking queued connection: the dialog's thread may be waiting
    // for this worker at shutdown, and must not deadlock on it.
    auto answered = std::make_shared<QSemaphore>();
    CLoaderDlg *dialog = m_Dialog;
    QMetaObject::invokeMethod(
        dialog,
        [dialog, a_Text, a_Icon, answered] {
            dialog->ShowMessage(a_Text, a_Icon);
            answered->release();
        },
        Qt::QueuedConnection);
    while (!answered->tryAcquire(1, kAbandonPollMs))
        if (m_bAbandoned)
            return;
}
