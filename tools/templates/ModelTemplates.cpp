// Writes the project template of every panel model of the installed library:
// <output>/<model name>.QVT, a project for that model with its first screen,
// every port unused and every level password 0. New projects of a model start
// as a copy of its template and take the user's DefaultLevelPassword, so the
// template carries no password of the machine that built it.
//
//   qv_model_templates <library folder> <output folder>
#include "model/frame/HMIFrame.h"
#include "model/library/HardwareModel.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <memory>

namespace {

bool WriteTemplate(const CHardwareModel& a_Model, const QString& a_Path)
{
    CRH450Project project;
    project.SetModelId(a_Model.id);
    project.GetGlobalSetting().FillLevelPasswords(0);
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(1);
    pScreen->SetPrev(0);
    pScreen->SetNext(2);
    project.AddScreen(std::move(pScreen));
    return WriteProjectFile(project, a_Path);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: qv_model_templates <library folder> <output folder>\n");
        return 2;
    }
    qputenv("QV_LIBRARY_DIR", argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    RegisterProjectClasses();
    ScanHardwareModels();
    const int count = int(HardwareModels().size());
    for (int i = 0; i < count; ++i) {
        CHardwareModel model;
        if (!LoadModelByIndex(&model, i) || model.name.isEmpty()) {
            std::fprintf(stderr, "model %s does not load\n", qPrintable(HardwareModels()[i].path));
            return 1;
        }
        const QString path = QDir(output).filePath(model.name + QStringLiteral(".QVT"));
        if (!WriteTemplate(model, path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
