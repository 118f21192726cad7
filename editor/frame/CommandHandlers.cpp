/*
 * Runs each area's installer on the frame in turn; SetHandler replaces what is there, so for an id
 * set twice the later installer wins.
 */
#include "editor/frame/CommandHandlers.h"

#include "editor/app/HelpCommands.h"
#include "editor/build/BuildCommands.h"
#include "editor/dialogs/SettingsCommands.h"
#include "editor/dialogs/SettingsListCommands.h"
#include "editor/view/FormView.h"
#include "editor/wizard/NewProjectWizard.h"

void InstallCommandHandlers(CMainFrame& a_Frame)
{
    InstallHelpCommands(a_Frame);
    InstallFormView(a_Frame);
    InstallBuildCommands(a_Frame);
    InstallWizardCommands(a_Frame);
    InstallSettingsListCommands(a_Frame);
    InstallSettingsDialogCommands(a_Frame);
}
