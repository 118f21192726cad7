/*
 * Fills the shared about box with the simulator's title, icon and version text.
 */
#include "simulator/app/SimAboutDlg.h"

#include "common/ProgramIcons.h"

CSimAboutDlg::CSimAboutDlg(QWidget* a_Parent)
    : CAboutDlg(QStringLiteral("关于 Pansim"), SimulatorIcon(), QStringLiteral("Pansim 1.0 版"), a_Parent)
{
}
