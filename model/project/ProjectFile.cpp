#include "model/project/ProjectFile.h"

#include "model/archive/Archive.h"
#include "model/diag/Diagnostics.h"
#include "model/element/ElementBlocks.h"
#include "model/project/RH450Project.h"
#include "model/strings/StringTable.h"
#include "model/util/PathUtils.h"

#include <QFile>
#include <QSaveFile>

std::unique_ptr<CRH450Project> ReadProject(QIODevice& a_Device)
{
    RegisterProjectClasses();
    const ElementBlocks::CLoadScope blocks;
    try {
        CArchive archive(&a_Device, CArchive::EMode::Load);
        return archive.ReadOwnedObject<CRH450Project>();
    } catch (const CProjectTooNewException& tooNew) {
        Diagnostics::Report(tooNew.GetMessage());
    } catch (const CArchiveException&) {
        Diagnostics::Report(LoadResString(kIdsOpenProjectFailed));
    }
    return nullptr;
}

std::unique_ptr<CRH450Project> ReadProjectFile(const QString& a_Path)
{
    QFile file;
    if (!OpenFileForReading(file, a_Path))
        return nullptr;
    return ReadProject(file);
}

bool WriteProject(CRH450Project& a_Project, QIODevice& a_Device)
{
    // This reorders the project in memory too, not just in the file.
    a_Project.SortScreens();
    try {
        CArchive archive(&a_Device, CArchive::EMode::Store);
        archive.WriteObject(&a_Project);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

bool WriteProjectFile(CRH450Project& a_Project, const QString& a_Path)
{
    QSaveFile file;
    if (!OpenFileForWriting(file, a_Path))
        return false;
    if (WriteProject(a_Project, file) && file.commit())
        return true;
    file.cancelWriting();
    Diagnostics::Report(FormatResStringWithText(kIdsFileWriteFailed, a_Path));
    return false;
}
