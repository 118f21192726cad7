#include "editor/frame/SettingsCommands.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/dialogs/ComPortSelectDlg.h"
#include "editor/dialogs/GlobalSetDlg.h"
#include "editor/dialogs/LangSetDlg.h"
#include "editor/dialogs/MissionDlg.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/BuildCommands.h"
#include "editor/frame/MainFrame.h"
#include "model/project/RH450Project.h"

namespace {

void RunGlobalSettingsDialog(CMainFrame& a_Frame)
{
    CRH450Project* pProject = a_Frame.GetDocument().GetProject();
    if (pProject == nullptr)
        return;
    CGlobalSetDlg dialog(*pProject, &a_Frame);
    dialog.exec();
}

void RunLanguagesDialog(CMainFrame& a_Frame)
{
    CRH450Project* pProject = a_Frame.GetDocument().GetProject();
    if (pProject == nullptr)
        return;
    CLangSetDlg dialog(&a_Frame);
    dialog.SetLanguages(&pProject->GetLanguages());
    dialog.SetGlobalSetting(&pProject->GetGlobalSetting());
    if (dialog.exec() == QDialog::Accepted)
        a_Frame.GetDocument().SetModifiedFlag(true);
}

void RunComPortDialog(CMainFrame& a_Frame)
{
    CComPortSelectDlg dialog(&a_Frame);
    dialog.exec();
}

void RunMissionDialog(CMainFrame& a_Frame)
{
    CBuildCommands* pCommands = BuildCommandsOf(a_Frame);
    if (pCommands == nullptr)
        return;
    CMissionDlg dialog(*pCommands, &a_Frame);
    dialog.exec();
}

}  // namespace

void InstallSettingsDialogCommands(CMainFrame& a_Frame)
{
    CCommandActions& commands = a_Frame.Commands();
    commands.SetHandler(kCmdGlobalSettings, [&a_Frame] { RunGlobalSettingsDialog(a_Frame); });
    commands.SetHandler(kCmdLanguageSettings, [&a_Frame] { RunLanguagesDialog(a_Frame); });
    commands.SetHandler(kCmdSelectSerialPort, [&a_Frame] { RunComPortDialog(a_Frame); });
    commands.SetHandler(kCmdUpload, [&a_Frame] { RunMissionDialog(a_Frame); });
}
