// The project file reader on arbitrary bytes.
#include "model/diag/Diagnostics.h"
#include "model/project/ProjectFile.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdlib>

// The application below lives to the end; fontconfig's caches behind it are
// not freed at exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* a_Argc, char*** a_Argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: Qt's own globals may be gone when the process ends.
    new QGuiApplication(*a_Argc, *a_Argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_Data, std::size_t a_Size)
{
    CScopedDiagnostics diagnostics;
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(a_Data), static_cast<qsizetype>(a_Size));
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<CRH450Project> pProject = ReadProject(buffer);
    if (pProject) {
        // What was read must also write out again.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        WriteProject(*pProject, out);
    }
    pProject.reset();
    ResetProjectPointers();
    return 0;
}
