#include "model/util/PathUtils.h"

#include "common/InstallLayout.h"
#include "model/diag/Diagnostics.h"
#include "model/strings/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {
bool MayAccess(const QFileInfo& a_Info, bool a_bWriting)
{
    if (!a_bWriting)
        return a_Info.isReadable();
    // A new file needs a folder that may be written into.
    return a_Info.exists() ? a_Info.isWritable() : QFileInfo(a_Info.absolutePath()).isWritable();
}

// Why the file did not open, as far as the path shows it.
int OpenFailureCause(const QFileDevice& a_File, const QFileInfo& a_Info, bool a_bWriting)
{
    if (!a_Info.absoluteDir().exists())
        return kIdsCauseFolderMissing;
    if (a_Info.isDir())
        return kIdsCauseIsFolder;
    if (a_Info.exists() && !a_Info.isFile())
        return kIdsCauseNotPlainFile;
    if (!a_bWriting && !a_Info.exists())
        return kIdsCauseFileMissing;
    if (!MayAccess(a_Info, a_bWriting) || a_File.error() == QFileDevice::PermissionsError)
        return kIdsCauseAccessDenied;
    return kIdsCauseUnknown;
}

void ReportOpenFailure(const QFileDevice& a_File, const QString& a_Path, bool a_bWriting)
{
    const QString cause = LoadResString(OpenFailureCause(a_File, QFileInfo(a_Path), a_bWriting));
    Diagnostics::Report(
        FormatResText(LoadResString(a_bWriting ? kIdsFileSaveFailed : kIdsFileOpenFailed), {a_Path, cause}));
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

bool OpenFileForWriting(QSaveFile& a_File, const QString& a_Path)
{
    a_File.setFileName(a_Path);
    // Saving replaces what has the name: a folder, a pipe or a device is not a
    // file to replace (through a link it would be one outside the folder).
    const QFileInfo info(a_Path);
    if ((!info.exists() || info.isFile()) && a_File.open(QIODevice::WriteOnly))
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
