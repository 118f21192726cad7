#pragma once
// The commands that turn the open project into files for the other programs
// and start them: compile, compile and view, offline simulation, download
// (Alt+D), and (from CChildPrograms) the two runs of the touch-panel
// transfer tool. Programs are started through the prompt service with
// argument lists, never through a shell. A compile that fails stops the
// simulation and the download: neither goes on with an earlier compile file.
//
//     InstallBuildCommands(frame);                   // once, with the other handlers
//     BuildCommandsOf(frame)->OnDownload();
#include "editor/build/ChildPrograms.h"

#include <QObject>
#include <QString>

class CMainFrame;
class CRH450Project;

class CBuildCommands : public QObject, public CChildPrograms {
    Q_OBJECT
public:
    explicit CBuildCommands(CMainFrame& a_Frame);

    // Saves the project to its own path, compiles it and writes the compile
    // file; false, the cause shown, when there is no compile file of it now.
    bool CompileProject(CRH450Project& a_Project);
    void OnCompileAndView();
    void OnOfflineSimulation();
    void OnDownload();

    // False, the cause shown, when the package is not complete.
    bool BuildDownloadPackage(CRH450Project& a_Project, const QString& a_PackagePath);

private:
    CRH450Project* OpenProject() const;

    CMainFrame& m_Frame;
};

// Makes the frame's build commands and attaches their handlers.
void InstallBuildCommands(CMainFrame& a_Frame);
// The build commands of a frame; null before InstallBuildCommands.
CBuildCommands* BuildCommandsOf(CMainFrame& a_Frame);
