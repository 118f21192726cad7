#pragma once
// The download package of a project, "<folder>/<name>.qv" beside the
// project: its compile file, the driver images of the protocols on its ports
// COM0 and COM1, and the firmware files of its own panel model.
//
//     if (WriteDownloadPackage(project, DownloadPackagePath(project)) != EPackageWriteResult::Ok)
//         ... 61284
#include "package/PackageWriter.h"

#include <QString>

class CRH450Project;

// "<folder>/<name>.qv", the compile file's name with the package's ending.
QString DownloadPackagePath(const CRH450Project& a_Project);

// The package's files, from the project's own port records and its model
// loaded afresh from the installed library (never from what another project
// left in the process-wide descriptions). A port that is off, a protocol the
// library does not hold or a driver path that comes out empty gives no
// driver; a model that is not installed names no firmware, which the writer
// then refuses.
CPackageSources DownloadPackageSources(const CRH450Project& a_Project);

// Writes the package. A source file that does not open has its file error
// reported; an earlier package stays as it was whatever fails.
EPackageWriteResult WriteDownloadPackage(const CRH450Project& a_Project, const QString& a_PackagePath);
