#pragma once
// The Help menu: the about box and the user manual.
#include <QString>

class CMainFrame;

void InstallHelpCommands(CMainFrame& a_Frame);

// The version line of the about box: the whole "version.txt" of the program's
// folder when it can be read, else the built-in text.
QString AboutVersionText(const QString& a_ProgramFolder);
// The manual "doc/使用手册.pdf" of the program's data folder (beside the
// program in the build tree, share/qv5200 when installed), opened with the
// desktop's viewer; a message names the file when that fails.
void OpenUserManual(const QString& a_ProgramFolder);
