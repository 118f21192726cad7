#include "editor/frame/SettingsListCommands.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/dialogs/AlarmTableDlg.h"
#include "editor/dialogs/DataTransferListDlg.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"

namespace {

const char kAlarmTableName[] = "AlarmTableDlg";

CAlarmTableDlg& MakeAlarmTableDlg(CMainFrame& a_Frame)
{
    if (CAlarmTableDlg* pDialog = AlarmTableDlgOf(a_Frame))
        return *pDialog;
    auto* pDialog = new CAlarmTableDlg(&a_Frame);
    pDialog->setObjectName(QLatin1String(kAlarmTableName));
    pDialog->AddContextMenuAction(a_Frame.Commands().Action(kCmdAlarmModify));
    pDialog->AddContextMenuAction(a_Frame.Commands().Action(kCmdAlarmDelete));
    // A working copy must never reach another project than its own.
    QObject::connect(&a_Frame.GetDocument(), &CRH450Doc::ProjectChanged, pDialog, &CAlarmTableDlg::DiscardAndHide);
    return *pDialog;
}

void RunDataTransferList(CMainFrame& a_Frame)
{
    CRH450Project* pProject = a_Frame.GetDocument().GetProject();
    if (pProject == nullptr)
        return;
    CDataTransferListDlg dialog(*pProject, &a_Frame);
    dialog.exec();
}

void ShowAlarmTable(CMainFrame& a_Frame)
{
    CAlarmTableDlg& dialog = MakeAlarmTableDlg(a_Frame);
    dialog.ShowTable(a_Frame.GetDocument().GetProject());
    if (dialog.isVisible())
        dialog.move(a_Frame.geometry().center() - dialog.rect().center());
}

}  // namespace

CAlarmTableDlg* AlarmTableDlgOf(CMainFrame& a_Frame)
{
    return a_Frame.findChild<CAlarmTableDlg*>(QLatin1String(kAlarmTableName), Qt::FindDirectChildrenOnly);
}

void InstallSettingsListCommands(CMainFrame& a_Frame)
{
    CCommandActions& commands = a_Frame.Commands();
    commands.SetHandler(kCmdDataTransferSettings, [&a_Frame] { RunDataTransferList(a_Frame); });
    commands.SetHandler(kCmdAlarmSettings, [&a_Frame] { ShowAlarmTable(a_Frame); });
    const auto alarmListShown = [&a_Frame] {
        const CAlarmTableDlg* pDialog = AlarmTableDlgOf(a_Frame);
        return pDialog != nullptr && pDialog->isVisible();
    };
    commands.SetHandler(
        kCmdAlarmModify, [&a_Frame] { AlarmTableDlgOf(a_Frame)->OnModifyItem(); }, alarmListShown);
    commands.SetHandler(
        kCmdAlarmDelete, [&a_Frame] { AlarmTableDlgOf(a_Frame)->OnDeleteItem(); }, alarmListShown);
}
