/*
 * Gives the simulator its own about box; the behaviour comes from CAboutDlg.
 */
#pragma once

#include "common/AboutDlg.h"

class CSimAboutDlg : public CAboutDlg {
    Q_OBJECT

public:
    explicit CSimAboutDlg(QWidget* a_Parent = nullptr);
};
