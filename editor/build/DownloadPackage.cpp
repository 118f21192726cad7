#include "editor/build/DownloadPackage.h"

#include "model/diag/Diagnostics.h"
#include "model/library/HardwareModel.h"
#include "model/library/LibraryDir.h"
#include "model/library/PLCLibrary.h"
#include "model/project/RH450Project.h"
#include "model/strings/StringTable.h"
#include "model/util/PathUtils.h"

#include <QFile>

namespace {

std::string LocalPath(const QString& a_Path)
{
    return a_Path.isEmpty() ? std::string() : QFile::encodeName(a_Path).toStdString();
}

QString DriverPath(const CRH450Project& a_Project, int a_Port)
{
    const CPortCom* pPort = a_Project.GetPort(a_Port);
    if (!pPort || !a_Project.IsPortEnabled(a_Port))
        return {};
    const CPLCLibrary& library = GetPLCLibrary();
    int maker = 0;
    int protocol = 0;
    // The project stores a protocol id, while the library's driver path needs the maker and
    // protocol indexes, so the id is looked up first.
    if (!library.FindPLCIndex(pPort->m_ProtocolId, &maker, &protocol))
        return {};
    return library.GetProtocolBinPath(maker, protocol, a_Port);
}

QString FirmwarePath(const QString& a_FileName)
{
    return a_FileName.isEmpty() ? QString() : LibraryPath(QStringLiteral("hardware/") + a_FileName);
}

}  // namespace

QString DownloadPackagePath(const CRH450Project& a_Project)
{
    const QString binPath = a_Project.GetBinPath();
    // The compile file's name must end in ".bin~", as the ending is cut by length. sizeof counts
    // the closing null, so 6 - 1 = 5 characters go: "/p/a.bin~" becomes "/p/a.qv".
    return binPath.left(binPath.size() - qsizetype(sizeof(".bin~") - 1)) + QStringLiteral(".qv");
}

CPackageSources DownloadPackageSources(const CRH450Project& a_Project)
{
    CPackageSources sources;
    sources.m_UserData = LocalPath(a_Project.GetBinPath());
    for (int port = 0; port < int(sources.m_Drivers.size()); ++port)
        sources.m_Drivers[size_t(port)] = LocalPath(DriverPath(a_Project, port));
    CHardwareModel model;
    if (model.LoadModelById(a_Project.GetModelId())) {
        sources.m_Firmware1 = LocalPath(FirmwarePath(model.HWFile));
        sources.m_Firmware2 = LocalPath(FirmwarePath(model.HWFile_2));
    }
    return sources;
}

EPackageWriteResult WriteDownloadPackage(const CRH450Project& a_Project, const QString& a_PackagePath)
{
    CPackageWriter writer;
    const EPackageWriteResult result = writer.Write(DownloadPackageSources(a_Project), LocalPath(a_PackagePath));
    if (result == EPackageWriteResult::SourceCannotOpen) {
        // The file error as opening the file names it; a model without firmware names no file.
        const QString source = QFile::decodeName(QByteArray::fromStdString(writer.FailedSource()));
        QFile file;
        if (source.isEmpty())
            Diagnostics::Report(FormatResStringWithArg(kIdsNoFirmwareFile, a_Project.GetModelId()));
        else if (OpenFileForReading(file, source))
            Diagnostics::Report(FormatResStringWithText(kIdsFileReadFailed, source));
    }
    return result;
}
