// Writes "<name>.bin~" and "<name>.qv" beside a project, against the library
// that QV_LIBRARY_DIR names, for the install check to hand to the installed
// simulator and download tool:
//
//     QV_LIBRARY_DIR=<prefix>/share/qv5200/lib qv_compile_project demo.QVP
#include "editor/build/DownloadPackage.h"
#include "model/compiler/ProjectCompiler.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <memory>

int main(int a_Argc, char** a_Argv)
{
    // Text widths come from the fonts, which need a GUI application, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(a_Argc, a_Argv);
    if (a_Argc != 2) {
        std::fprintf(stderr, "usage: qv_compile_project <project file>.QVP\n");
        return 2;
    }
    const QString path = QFileInfo(QString::fromLocal8Bit(a_Argv[1])).absoluteFilePath();
    const std::unique_ptr<CRH450Project> pProject = ReadProjectFile(path);
    if (!pProject)
        return 1;  // the reader has said why
    pProject->SetProjectPath(path);
    pProject->LoadPortConfigs();
    CProjectCompiler compiler;
    QByteArray image;
    if (!compiler.Compile(*pProject, image))
        return 1;
    QSaveFile file(pProject->GetBinPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !file.commit()) {
        std::fprintf(stderr, "qv_compile_project: cannot write %s\n", qPrintable(pProject->GetBinPath()));
        return 1;
    }
    if (WriteDownloadPackage(*pProject, DownloadPackagePath(*pProject)) != EPackageWriteResult::Ok) {
        std::fprintf(stderr, "qv_compile_project: cannot write %s\n", qPrintable(DownloadPackagePath(*pProject)));
        return 1;
    }
    return 0;
}
