#include "editor/frame/CommandHandlers.h"

#include "editor/app/HelpCommands.h"

void InstallCommandHandlers(CMainFrame& a_Frame)
{
    InstallHelpCommands(a_Frame);
}
