/*
 * Locates library files and matches names without case, so that a path spelled differently from
 * the disk still resolves on a case-sensitive file system. LibraryPath starts at LibraryDir and
 * corrects one part at a time, while ResolveFileName corrects the last part only. A name without a
 * match is kept as given, so a returned path need not exist.
 */
#include "model/library/LibraryDir.h"

#include "common/InstallLayout.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
// Sorted by name without case, then with case, so equal-looking names keep a fixed order.
void SortByName(QStringList& a_Names)
{
    std::sort(a_Names.begin(), a_Names.end(), [](const QString& a_Left, const QString& a_Right) {
        const int order = a_Left.compare(a_Right, Qt::CaseInsensitive);
        // "a.cfg" and "A.cfg" are equal without case; the second comparison puts "A.cfg" first.
        return order != 0 ? order < 0 : a_Left < a_Right;
    });
}

// The entry of a_Dir named a_Name without case (exact spelling first).
QString FindEntry(const QDir& a_Dir, const QString& a_Name)
{
    if (a_Dir.exists(a_Name))
        return a_Name;
    QStringList entries = a_Dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    SortByName(entries);
    for (const QString& entry : entries) {
        if (entry.compare(a_Name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return a_Name;
}
}  // namespace

QString LibraryDir()
{
    const QString overridden = qEnvironmentVariable("QV_LIBRARY_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return ProgramDataDir() + QStringLiteral("/lib");
}

QString LibraryPath(const QString& a_Relative)
{
    QString path = LibraryDir();
    // Backslashes count as separators, and empty parts from leading or doubled slashes are
    // dropped.
    const QStringList parts = QString(a_Relative).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    // Each part is looked up in the folder resolved so far, so the order matters.
    for (const QString& part : parts)
        path += u'/' + FindEntry(QDir(path), part);
    return path;
}

QString ResolveFileName(const QString& a_Path)
{
    const QFileInfo info(a_Path);
    if (info.exists())
        return a_Path;
    const QString dir = info.path();
    return dir + u'/' + FindEntry(QDir(dir), info.fileName());
}

QStringList ListLibraryFiles(const QString& a_Dir, const QString& a_Suffix)
{
    QStringList names = QDir(a_Dir).entryList(QDir::Files | QDir::Hidden);
    SortByName(names);
    QStringList paths;
    for (const QString& name : names) {
        if (name.endsWith(a_Suffix, Qt::CaseInsensitive))
            paths.append(a_Dir + u'/' + name);
    }
    return paths;
}
