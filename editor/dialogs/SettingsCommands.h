#pragma once
// The commands that open the project's settings dialogs and the serial
// transfer dialogs of the Tools menu: global settings, languages, the PC's
// serial port and the touch-panel transfer ("Mission").
//
//     InstallSettingsDialogCommands(frame);     // once, with the other handlers
class CMainFrame;

void InstallSettingsDialogCommands(CMainFrame& a_Frame);
