/*
 * Answers the prompt interface with modal Qt dialogs, so a call returns once the user has closed
 * the box or the file dialog.
 */
#include "loader/app/PromptService.h"

#include <QFileDialog>

void CDialogPrompts::ShowMessage(QWidget* a_Parent, const QString& a_Caption, const QString& a_Text,
                                 QMessageBox::Icon a_Icon)
{
    QMessageBox box(a_Icon, a_Caption, a_Text, QMessageBox::Ok, a_Parent);
    box.exec();
}

QString CDialogPrompts::ChooseOpenFile(QWidget* a_Parent, const QString& a_Filter)
{
    return QFileDialog::getOpenFileName(a_Parent, QString(), QString(), a_Filter);
}
