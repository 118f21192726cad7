#pragma once
// Where the installed library lives and how names inside it are found. The
// library's files come from a system whose file names ignore case, so every
// name inside it is matched without regard to case.
#include <QString>
#include <QStringList>

// The "lib" folder of the program's installation (beside the program in the
// build tree), or the folder named by the environment variable
// QV_LIBRARY_DIR when it is set.
QString LibraryDir();

// a_Relative ("plc/index.CFG", '/' or '\' separated) below LibraryDir(),
// each component matched without case; components that match nothing are
// kept as written, so the result names the file the reader then fails on.
QString LibraryPath(const QString& a_Relative);

// An existing file of this path with its last component matched without
// case; the path unchanged when none exists.
QString ResolveFileName(const QString& a_Path);

// Full paths of the files in a_Dir whose names end with a_Suffix (without
// case), sorted by name so every run sees the same order.
QStringList ListLibraryFiles(const QString& a_Dir, const QString& a_Suffix);
