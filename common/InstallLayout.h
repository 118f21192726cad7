#pragma once

#include <QString>

// Where a program finds what it was installed with. In the build tree the
// library folder "lib" and the panel pictures lie beside the programs; an
// installation puts the programs in bin/ and the rest in share/qv5200/.

// The folder of the running program (the programs launch each other from here).
QString ProgramDir();

// The folder holding "lib" and the panel pictures for a program in
// a_ProgramDir: beside it when "lib" is there, else the installation's data
// folder when that exists, else beside it (what is missing is then named there).
QString DataDirOf(const QString& a_ProgramDir);

// DataDirOf(ProgramDir()).
QString ProgramDataDir();
