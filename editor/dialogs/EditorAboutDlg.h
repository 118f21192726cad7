#pragma once
// The about box: the program's picture, its name and its version line.
#include <QDialog>

class CEditorAboutDlg : public QDialog {
    Q_OBJECT
public:
    CEditorAboutDlg(const QString& a_VersionText, QWidget* a_pParent = nullptr);
};
