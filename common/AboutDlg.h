#pragma once

#include <QDialog>
#include <QIcon>

// The about box of the programs: the program's icon, one line naming the
// program and its version, and an OK button.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    CAboutDlg(const QString& a_Caption, const QIcon& a_Icon, const QString& a_Version, QWidget* a_Parent = nullptr);
};
