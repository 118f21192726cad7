/*
 * Splits and extends path texts, and queries, creates, removes and opens what they name. The text
 * helpers edit the caller's string in place and never touch the disk, apart from asking for the
 * program's folder. The two open functions share one failure path, which inspects the file system
 * afterwards to pick a message and hands it to Diagnostics.
 */
#include "model/util/PathUtils.h"

#include "common/InstallLayout.h"
#include "model/diag/Diagnostics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {
// The class library's file-error texts, chosen from what can be seen of the path.
void ReportOpenFailure(const QFileDevice& a_File, const QString& a_Path, bool a_bWriting)
{
    // The tests run from the general cause to the particular one. A missing file counts only for
    // reading, as writing would create it. When OpenFileForReading refuses a folder without trying
    // to open it, a_File carries no error, so isDir() has to catch that case.
    const QFileInfo info(a_Path);
    const char* message = "An unknown error occurred while accessing %1.";
    if (!info.absoluteDir().exists())
        message = "%1 contains an invalid path.";
    else if (!a_bWriting && !info.exists())
        message = "%1 was not found.";
    else if (info.isDir() || a_File.error() == QFileDevice::PermissionsError ||
             (info.exists() && (a_bWriting ? !info.isWritable() : !info.isReadable())))
        message = "Access to %1 was denied.";
    Diagnostics::Report(QString::fromLatin1(message).arg(a_Path));
}
}  // namespace

void AppendExeDir(QString& a_Path, bool a_bKeepSeparator)
{
    a_Path += ProgramDir();
    if (a_bKeepSeparator)
        EnsureTrailingSeparator(a_Path);
}

qsizetype LastPathSeparator(const QString& a_Path)
{
    return std::max(a_Path.lastIndexOf(u'\\'), a_Path.lastIndexOf(u'/'));
}

void RemoveLastPathComponent(QString& a_Path, bool a_bKeepSeparator)
{
    const qsizetype separator = LastPathSeparator(a_Path);
    // "a/b" becomes "a/" or "a". A final separator counts as the last one, so "a/b/" stays as it
    // is or loses only that separator.
    a_Path.truncate(separator < 0 ? 0 : a_bKeepSeparator ? separator + 1 : separator);
}

QString GetPathFileName(const QString& a_Path)
{
    return a_Path.mid(LastPathSeparator(a_Path) + 1);
}

// An empty text becomes "/".
void EnsureTrailingSeparator(QString& a_Path)
{
    if (!a_Path.endsWith(u'/') && !a_Path.endsWith(u'\\'))
        a_Path += u'/';
}

bool FileExistsByFind(const QString& a_Path)
{
    // Only '/' splits here; a backslash stays part of the name.
    const qsizetype separator = a_Path.lastIndexOf(u'/');
    const QString name = a_Path.mid(separator + 1);
    if (!name.contains(u'*') && !name.contains(u'?'))
        return !name.isEmpty() && QFileInfo::exists(a_Path);
    // At least one character is kept, so that "/x*" searches the root folder "/" and not an empty
    // path.
    const QDir folder(separator < 0 ? QStringLiteral(".") : a_Path.left(std::max<qsizetype>(separator, 1)));
    return !folder.entryList({name}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

bool PathExists(const QString& a_Path)
{
    return !a_Path.isEmpty() && QFileInfo::exists(a_Path);
}

bool CreateDirectoryIfMissing(const QString& a_Path)
{
    return QFileInfo(a_Path).isDir() || (!a_Path.isEmpty() && QDir().mkdir(a_Path));
}

// An empty path counts as absent and gives true; a plain file is not removed and gives false.
bool RemoveDirectoryIfPresent(const QString& a_Path)
{
    return !PathExists(a_Path) || QDir().rmdir(a_Path);
}

// The target is replaced only when the caller commits the QSaveFile after writing.
bool OpenFileForWriting(QSaveFile& a_File, const QString& a_Path)
{
    a_File.setFileName(a_Path);
    if (a_File.open(QIODevice::WriteOnly))
        return true;
    ReportOpenFailure(a_File, a_Path, true);
    return false;
}

bool OpenFileForReading(QFile& a_File, const QString& a_Path)
{
    a_File.setFileName(a_Path);
    // Only plain files: a pipe would block the open and a device never ends.
    if (QFileInfo(a_Path).isFile() && a_File.open(QIODevice::ReadOnly))
        return true;
    ReportOpenFailure(a_File, a_Path, false);
    return false;
}
