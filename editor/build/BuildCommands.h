#pragma once
// The commands that turn the open project into files for the other programs
// and start them: compile, compile and view, offline simulation, download
// (Alt+D), and the two runs of the touch-panel transfer tool. Programs are
// started through the prompt service with argument lists, never through a
// shell. A compile that fails stops the simulation and the download: neither
// goes on with an earlier compile file.
//
//     InstallBuildCommands(frame);                   // once, with the other handlers
//     BuildCommandsOf(frame)->OnDownload();
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CMainFrame;
class CRH450Project;
class CRunningProgram;

class CBuildCommands : public QObject {
    Q_OBJECT
public:
    explicit CBuildCommands(CMainFrame& a_Frame);

    // Saves the project to its own path, compiles it and writes the compile
    // file; false, the cause shown, when there is no compile file of it now.
    bool CompileProject(CRH450Project& a_Project);
    void OnCompileAndView();
    void OnOfflineSimulation();
    void OnDownload();

    // Each shows "未能正常启动" and the program's name when it does not start.
    bool RunSimulator(const QString& a_CompilePath, int a_ModelId, int a_Flag, const QString& a_PictureName);
    bool RunLoader(const QString& a_PackagePath);
    // False, the cause shown, when the package is not complete.
    bool BuildDownloadPackage(CRH450Project& a_Project, const QString& a_PackagePath);
    // Start the touch-panel transfer tool on a_File over serial port a_Port
    // (counted from 1) for the caller to wait for; null, without a message,
    // when it does not start.
    std::unique_ptr<CRunningProgram> RunUploadTool(const QString& a_File, int a_Port);
    std::unique_ptr<CRunningProgram> RunDownloadTool(const QString& a_File, int a_S, int a_I, int a_V, int a_Port);

    // Where the programs are looked for (tests put stand-ins there).
    void SetProgramFolders(const QStringList& a_Folders) { m_ProgramFolders = a_Folders; }

private:
    CRH450Project* OpenProject() const;
    QString Program(const char* a_pName) const;
    bool StartOrReport(const char* a_pName, const QStringList& a_Arguments);
    std::unique_ptr<CRunningProgram> StartTouchPanelTool(const QStringList& a_Arguments);

    CMainFrame& m_Frame;
    QStringList m_ProgramFolders;
};

// Makes the frame's build commands and attaches their handlers.
void InstallBuildCommands(CMainFrame& a_Frame);
// The build commands of a frame; null before InstallBuildCommands.
CBuildCommands* BuildCommandsOf(CMainFrame& a_Frame);
