#pragma once

#include <QStringList>

// The raw arguments as the program received them, argument 0 included.
// Taken before QApplication exists: it removes its own options from argv.
QStringList RawArguments(int a_Argc, char** a_Argv);

// The package path named by "-f"/"-F" (the next argument). "-D", "-d",
// "-U" and "-u" are accepted and change nothing; every other argument is
// ignored. Empty when no path is named.
QString PackagePathFromArguments(const QStringList& a_Arguments);
