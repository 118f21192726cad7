#pragma once
// The commands that open the project's settings dialogs (global settings,
// languages) and the two serial dialogs that have no menu item and are
// reached by their keys: the PC's serial port (Ctrl+Q) and the touch-panel
// transfer ("Mission", Ctrl+U or Alt+U).
//
//     InstallSettingsDialogCommands(frame);     // once, with the other handlers
class CMainFrame;

void InstallSettingsDialogCommands(CMainFrame& a_Frame);
