/*
 * Finds the running program's folder and, from it, the data folder; the disk is tested at each
 * call and nothing is cached.
 */
#include "common/InstallLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Tests and tools may run without an application object.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString DataDirOf(const QString& a_ProgramDir)
{
    const QDir program(a_ProgramDir);
    if (program.exists(QStringLiteral("lib")))
        return a_ProgramDir;
    // cleanPath resolves any ".." in the text of the path, so callers get the short form.
    const QString installed = QDir::cleanPath(program.filePath(QStringLiteral(QV_DATA_FROM_PROGRAM)));
    if (QFileInfo(installed).isDir())
        return installed;
    return a_ProgramDir;
}

QString ProgramDataDir()
{
    return DataDirOf(ProgramDir());
}
