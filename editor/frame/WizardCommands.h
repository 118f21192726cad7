#pragma once
// The new-project and the communication-settings commands, both carried by
// the new-project wizard.
//
//     InstallWizardCommands(frame);      // once, with the other handlers
class CMainFrame;

// The new-project command: after the frame closed the open project.
void RunNewProjectWizard(CMainFrame* a_pFrame);
// The communication-settings command of the open project.
void RunCommSettingsWizard(CMainFrame* a_pFrame);
// Attaches both commands to the frame's command table.
void InstallWizardCommands(CMainFrame& a_Frame);
