#pragma once
// Where each part of the editor attaches the handlers of the commands it
// carries. The frame calls this once, after it made its own handlers; each
// area adds its one line to CommandHandlers.cpp.
//
//     void InstallBuildCommands(CMainFrame &a_Frame)   // in the area's own file
//     {
//         a_Frame.Commands().SetHandler(kCmdDownload, [&a_Frame] { ... });
//     }
class CMainFrame;

void InstallCommandHandlers(CMainFrame& a_Frame);
