#pragma once

#include <QDialog>

class CLoaderAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CLoaderAboutDlg(QWidget* a_Parent = nullptr);
};
