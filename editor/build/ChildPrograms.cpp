#include "editor/build/ChildPrograms.h"

#include "editor/prompt/PromptService.h"
#include "model/strings/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList ChildProgramFolders()
{
    QStringList folders{QCoreApplication::applicationDirPath()};
    const QString installed = QDir::cleanPath(QStringLiteral(QV_INSTALL_BINDIR));
    // When the editor runs from the installed folder, that folder is listed once.
    if (!folders.contains(installed))
        folders.append(installed);
    return folders;
}

QString FindChildProgram(const QString& a_Name, const QStringList& a_Folders)
{
    for (const QString& folder : a_Folders) {
        const QFileInfo program(QDir(folder).filePath(a_Name));
        if (program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return {};
}

void ReportNotStarted(const char* a_pName)
{
    Prompts().MessageBox(LoadResString(kIdsStartFailed) + QLatin1String(a_pName), QString(), EPromptButtons::Ok,
                         EPromptIcon::None);
}

CChildPrograms::CChildPrograms() : m_ProgramFolders(ChildProgramFolders()) {}

QString CChildPrograms::Program(const char* a_pName) const
{
    return FindChildProgram(QLatin1String(a_pName), m_ProgramFolders);
}

bool CChildPrograms::StartOrReport(const char* a_pName, const QStringList& a_Arguments)
{
    const QString program = Program(a_pName);
    if (!program.isEmpty() && Prompts().StartDetached(program, a_Arguments))
        return true;
    ReportNotStarted(a_pName);
    return false;
}

bool CChildPrograms::RunSimulator(const QString& a_CompilePath, int a_ModelId, int a_Flag, const QString& a_PictureName)
{
    return StartOrReport(kSimulatorProgram,
                         {QString::number(a_ModelId), a_CompilePath, QString::number(a_Flag), a_PictureName});
}

bool CChildPrograms::RunLoader(const QString& a_PackagePath)
{
    return StartOrReport(kLoaderProgram, {QStringLiteral("-D"), QStringLiteral("-f"), a_PackagePath});
}

std::unique_ptr<CRunningProgram> CChildPrograms::RunUploadTool(const QString& a_File, int a_Port)
{
    return StartTouchPanelTool(
        {QStringLiteral("-U"), QStringLiteral("-f"), a_File, QStringLiteral("-c"), QString::number(a_Port)});
}

std::unique_ptr<CRunningProgram> CChildPrograms::RunDownloadTool(const QString& a_File, int a_S, int a_I, int a_V,
                                                                 int a_Port)
{
    return StartTouchPanelTool({QStringLiteral("-D"), QStringLiteral("-f"), a_File, QStringLiteral("-s"),
                                QString::number(a_S), QStringLiteral("-i"), QString::number(a_I), QStringLiteral("-v"),
                                QString::number(a_V), QStringLiteral("-c"), QString::number(a_Port)});
}

std::unique_ptr<CRunningProgram> CChildPrograms::StartTouchPanelTool(const QStringList& a_Arguments)
{
    const QString tool = Program(kTouchPanelToolProgram);
    if (tool.isEmpty())
        return nullptr;
    return Prompts().StartWatched(tool, a_Arguments);
}
