#include "editor/frame/BuildCommands.h"

#include "editor/build/ChildPrograms.h"
#include "editor/build/DownloadPackage.h"
#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "editor/prompt/PromptService.h"
#include "model/compiler/ProjectCompiler.h"
#include "model/library/HardwareModel.h"
#include "model/project/RH450Project.h"
#include "model/strings/StringTable.h"

#include <QSaveFile>

namespace {

// The compile file and the package share this text, as they always have.
const char kCreateCompileFileFailed[] = "Create Compile File Failed!";

void ShowMessage(const QString& a_Text)
{
    Prompts().MessageBox(a_Text, QString(), EPromptButtons::Ok, EPromptIcon::None);
}

}  // namespace

CBuildCommands::CBuildCommands(CMainFrame& a_Frame) : QObject(&a_Frame), m_Frame(a_Frame)
{
    setObjectName(QStringLiteral("BuildCommands"));
}

CRH450Project* CBuildCommands::OpenProject() const
{
    return m_Frame.GetDocument().GetProject();
}

bool CBuildCommands::CompileProject(CRH450Project& a_Project)
{
    // A failed save leaves the file as it was; the compile takes what is open.
    m_Frame.SaveProjectFile(m_Frame.GetDocument().GetPathName());

    CProjectCompiler compiler;
    QByteArray image;
    if (!compiler.Compile(a_Project, image))
        return false;  // the model is not installed: reported by the compiler
    QSaveFile file(a_Project.GetBinPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !file.commit()) {
        ShowMessage(QLatin1String(kCreateCompileFileFailed));
        return false;
    }
    return true;
}

void CBuildCommands::OnCompileAndView()
{
    CRH450Project* pProject = OpenProject();
    if (!pProject || !CompileProject(*pProject))
        return;
    // The viewer is an outside program: when it is not there nothing is said.
    const QString viewer = Program(kCompileViewerProgram);
    if (!viewer.isEmpty())
        Prompts().StartDetached(viewer, {QStringLiteral("-o"), QStringLiteral("-f"), pProject->GetBinPath()});
}

void CBuildCommands::OnOfflineSimulation()
{
    CRH450Project* pProject = OpenProject();
    if (!pProject)
        return;
    // The keypad and the panel picture of the project's own model, read afresh.
    int flag = 0;
    QString pictureName = QStringLiteral(".bmp");
    CHardwareModel model;
    if (model.LoadModelById(pProject->GetModelId())) {
        flag = model.encoder ? 1 : 0;
        pictureName = model.name + pictureName;
    }
    if (!CompileProject(*pProject))
        return;
    RunSimulator(pProject->GetBinPath(), pProject->GetModelId(), flag, pictureName);
}

void CBuildCommands::OnDownload()
{
    CRH450Project* pProject = OpenProject();
    if (!pProject || !CompileProject(*pProject))
        return;
    const QString packagePath = DownloadPackagePath(*pProject);
    if (!BuildDownloadPackage(*pProject, packagePath)) {
        MessageBoxRes(kIdsPackageFailed);
        return;
    }
    RunLoader(packagePath);
}

bool CBuildCommands::BuildDownloadPackage(CRH450Project& a_Project, const QString& a_PackagePath)
{
    const EPackageWriteResult result = WriteDownloadPackage(a_Project, a_PackagePath);
    if (result == EPackageWriteResult::CannotCreate)
        ShowMessage(QLatin1String(kCreateCompileFileFailed));
    return result == EPackageWriteResult::Ok;
}

void InstallBuildCommands(CMainFrame& a_Frame)
{
    auto* pCommands = new CBuildCommands(a_Frame);
    CCommandActions& actions = a_Frame.Commands();
    actions.SetHandler(kCmdCompileAndView, [pCommands] { pCommands->OnCompileAndView(); });
    actions.SetHandler(kCmdSimulate, [pCommands] { pCommands->OnOfflineSimulation(); });
    actions.SetHandler(kCmdDownload, [pCommands] { pCommands->OnDownload(); });
}

CBuildCommands* BuildCommandsOf(CMainFrame& a_Frame)
{
    return a_Frame.findChild<CBuildCommands*>(QStringLiteral("BuildCommands"), Qt::FindDirectChildrenOnly);
}
