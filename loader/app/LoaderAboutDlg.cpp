/*
 * Gives the shared about box this program's title, icon and version line.
 */
#include "loader/app/LoaderAboutDlg.h"

#include "common/ProgramIcons.h"

CLoaderAboutDlg::CLoaderAboutDlg(QWidget* a_Parent)
    : CAboutDlg(QStringLiteral("关于 Borelink"), LoaderIcon(), QStringLiteral("Borelink 1.0 版"), a_Parent)
{
}
