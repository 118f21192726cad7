#pragma once
// The programs that the editor starts, and where they are found: beside the
// editor's own executable (as the build and an installation lay them out),
// else in the folder that the programs are installed to.
//
//     const QString loader = FindChildProgram(kLoaderProgram, ChildProgramFolders());
//     if (loader.isEmpty() || !Prompts().StartDetached(loader, {"-D", "-f", path})) ...
//     programs.RunUploadTool(file, port);      // CChildPrograms, as the Mission dialog does
#include <QString>
#include <QStringList>

#include <memory>

class CRunningProgram;

inline constexpr char kSimulatorProgram[] = "QVGui";
inline constexpr char kLoaderProgram[] = "QV5200Loader";
// Outside programs of the panel maker.
inline constexpr char kCompileViewerProgram[] = "RH450Spy";
inline constexpr char kTouchPanelToolProgram[] = "RH455DownLoad";

// The editor's folder, then the installed programs' folder.
QStringList ChildProgramFolders();
// The first executable file of that name in the folders; empty when none has it.
QString FindChildProgram(const QString& a_Name, const QStringList& a_Folders);
// "未能正常启动" and the program's name, in a message box.
void ReportNotStarted(const char* a_pName);

// Starts those programs with argument lists through the prompt service:
// the simulator and the loader detached, the touch-panel transfer tool
// watched for its end.
class CChildPrograms {
public:
    CChildPrograms();

    // Each reports (ReportNotStarted) a program that does not start.
    bool RunSimulator(const QString& a_CompilePath, int a_ModelId, int a_Flag, const QString& a_PictureName);
    bool RunLoader(const QString& a_PackagePath);
    // Start the touch-panel transfer tool on a_File over serial port a_Port
    // (counted from 1) for the caller to wait for; null, without a message,
    // when it does not start.
    std::unique_ptr<CRunningProgram> RunUploadTool(const QString& a_File, int a_Port);
    std::unique_ptr<CRunningProgram> RunDownloadTool(const QString& a_File, int a_S, int a_I, int a_V, int a_Port);

    // Where the programs are looked for (tests put stand-ins there).
    void SetProgramFolders(const QStringList& a_Folders) { m_ProgramFolders = a_Folders; }

protected:
    ~CChildPrograms() = default;
    QString Program(const char* a_pName) const;

private:
    bool StartOrReport(const char* a_pName, const QStringList& a_Arguments);
    std::unique_ptr<CRunningProgram> StartTouchPanelTool(const QStringList& a_Arguments);

    QStringList m_ProgramFolders;
};
