#include "editor/frame/CommandHandlers.h"

#include "editor/frame/BuildCommands.h"
#include "editor/frame/FormView.h"
#include "editor/frame/HelpCommands.h"
#include "editor/frame/SettingsCommands.h"
#include "editor/frame/SettingsListCommands.h"
#include "editor/frame/WizardCommands.h"

void InstallCommandHandlers(CMainFrame& a_Frame)
{
    InstallHelpCommands(a_Frame);
    InstallFormView(a_Frame);
    InstallBuildCommands(a_Frame);
    InstallWizardCommands(a_Frame);
    InstallSettingsListCommands(a_Frame);
    InstallSettingsDialogCommands(a_Frame);
}
