/*
 * Adds only its own constructor to the shared about box.
 */
#pragma once

#include "common/AboutDlg.h"

class CLoaderAboutDlg : public CAboutDlg {
    Q_OBJECT

public:
    explicit CLoaderAboutDlg(QWidget* a_Parent = nullptr);
};
