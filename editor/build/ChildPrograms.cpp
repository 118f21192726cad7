/*
 * Lists the folders that may hold the helper programs and returns the first match in them, so the
 * order of the folders decides which copy is started.
 */
#include "editor/build/ChildPrograms.h"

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
