#pragma once
// The programs that the editor starts, and where they are found: beside the
// editor's own executable (as the build and an installation lay them out),
// else in the folder that the programs are installed to.
//
//     const QString loader = FindChildProgram(kLoaderProgram, ChildProgramFolders());
//     if (loader.isEmpty() || !Prompts().StartDetached(loader, {"-D", "-f", path})) ...
#include <QString>
#include <QStringList>

inline constexpr char kSimulatorProgram[] = "QVGui";
inline constexpr char kLoaderProgram[] = "QV5200Loader";
// Outside programs of the panel maker.
inline constexpr char kCompileViewerProgram[] = "RH450Spy";
inline constexpr char kTouchPanelToolProgram[] = "RH455DownLoad";

// The editor's folder, then the installed programs' folder.
QStringList ChildProgramFolders();
// The first executable file of that name in the folders; empty when none has it.
QString FindChildProgram(const QString& a_Name, const QStringList& a_Folders);
