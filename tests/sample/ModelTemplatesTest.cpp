#include "model/library/HardwareModel.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"
#include "tests/library/ScopedLibrary.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// The templates that the build writes: one per installed model, for that
// model, with no password of the machine that built them (the wizard gives a
// new project the user's).
TEST(ModelTemplates, OnePerModelAndNoPassword)
{
    CScopedLibrary library(QStringLiteral(QV_BINARY_DIR "/bin/lib"));
    const QDir hardware(QStringLiteral(QV_BINARY_DIR "/bin/lib/hardware"));
    const QStringList templates = hardware.entryList({QStringLiteral("*.QVT")}, QDir::Files, QDir::Name);
    EXPECT_EQ(templates, (QStringList{QStringLiteral("kd2207.QVT"), QStringLiteral("kd2207e.QVT")}));
    for (const QString& name : templates) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<CRH450Project> pProject = ReadProjectFile(hardware.filePath(name));
        ASSERT_TRUE(pProject);
        CHardwareModel model;
        ASSERT_TRUE(model.LoadModelById(pProject->GetModelId()));
        EXPECT_EQ(model.name + QStringLiteral(".QVT"), name);
        EXPECT_EQ(pProject->GetGlobalSetting().GetLevelPasswords(), (std::array<quint32, 8>{}));
    }
}

}  // namespace
