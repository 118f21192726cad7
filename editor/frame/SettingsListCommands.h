#pragma once
// The commands of the alarm and data-transfer settings: the alarm settings
// command makes the frame's modeless alarm list on first use and shows it
// again later; the list's context menu commands (modify, delete) reach it
// while it is shown. The data-transfer command runs the modal transfer list.
//
//     InstallSettingsListCommands(frame);       // once, with the other handlers
//     AlarmTableDlgOf(frame)->OnModifyItem();
class CAlarmTableDlg;
class CMainFrame;

void InstallSettingsListCommands(CMainFrame& a_Frame);
// The frame's alarm list; null before the alarm settings command first ran.
CAlarmTableDlg* AlarmTableDlgOf(CMainFrame& a_Frame);
