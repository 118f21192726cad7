#pragma once
// Paths and files. Stored paths come from Windows, so splitting accepts both
// '\' and '/'; paths built here use '/'.
#include <QString>

class QFile;
class QSaveFile;

// Appends the running program's folder, with its final '/' when a_bKeepSeparator.
void AppendExeDir(QString& a_Path, bool a_bKeepSeparator);
// Position of the last '\\' or '/', -1 when there is none.
qsizetype LastPathSeparator(const QString& a_Path);
// Cuts the text after its last separator, keeping that separator or not; a
// text without one becomes empty.
void RemoveLastPathComponent(QString& a_Path, bool a_bKeepSeparator);
// The part after the last separator (the whole text when there is none).
QString GetPathFileName(const QString& a_Path);
// Appends '/' unless the text already ends with a separator.
void EnsureTrailingSeparator(QString& a_Path);

// A directory search finds the entry; '*' and '?' in the last component match
// as wildcards.
bool FileExistsByFind(const QString& a_Path);
// The file system has an entry (file or folder) of this path.
bool PathExists(const QString& a_Path);
// True when the folder exists, else whether creating it (one level) worked.
// A file of that name is not a folder: the creation then fails.
bool CreateDirectoryIfMissing(const QString& a_Path);
// True when nothing of that name exists, else whether removing the (empty)
// folder worked.
bool RemoveDirectoryIfPresent(const QString& a_Path);

// Open the file (a save file for writing, so that a failed write leaves the
// old file). Only plain files: a folder, pipe or device of that name is
// neither read nor replaced. On failure the path and the cause are reported
// through Diagnostics, and the result is false.
bool OpenFileForWriting(QSaveFile& a_File, const QString& a_Path);
bool OpenFileForReading(QFile& a_File, const QString& a_Path);
