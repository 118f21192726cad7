#include "editor/frame/WizardCommands.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/document/EditorHelpers.h"
#include "editor/frame/MainFrame.h"
#include "editor/wizard/NewProjectWizard.h"

void RunNewProjectWizard(CMainFrame* a_pFrame)
{
    CNewProjectWizard wizard(a_pFrame);
    wizard.exec();
}

void RunCommSettingsWizard(CMainFrame* a_pFrame)
{
    const CRH450Project* pProject = GetActiveProject();
    if (pProject == nullptr)
        return;
    CNewProjectWizard wizard(a_pFrame);
    wizard.EnterSettingsMode(*pProject);
    wizard.exec();
}

void InstallWizardCommands(CMainFrame& a_Frame)
{
    CCommandActions& commands = a_Frame.Commands();
    commands.SetHandler(kCmdNewProject, [&a_Frame] {
        if (!a_Frame.CloseProject())
            return;
        a_Frame.SetResetTreeState(true);
        RunNewProjectWizard(&a_Frame);
    });
    commands.SetHandler(kCmdCommSettings, [&a_Frame] { RunCommSettingsWizard(&a_Frame); });
}
