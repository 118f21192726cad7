// The project file reader on arbitrary bytes; a project it takes is saved,
// read back and compiled, as the editor would.
#include "model/compiler/ProjectCompiler.h"
#include "model/diag/Diagnostics.h"
#include "model/project/ProjectFile.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <QBuffer>

#include <cstdlib>

namespace {

std::unique_ptr<CRH450Project> Read(const QByteArray& a_Bytes)
{
    QBuffer buffer;
    buffer.setData(a_Bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadProject(buffer);
}

QByteArray Write(CRH450Project& a_Project)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteProject(a_Project, buffer);
    return buffer.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_Data, std::size_t a_Size)
{
    CScopedDiagnostics diagnostics;
    CScopedEditorSession session;
    CEditorSession::Get().SetDisplaySize(QSize(192, 64));
    std::unique_ptr<CRH450Project> pProject =
        Read(QByteArray(reinterpret_cast<const char*>(a_Data), static_cast<qsizetype>(a_Size)));
    if (pProject) {
        // What the editor saves it must read back to the same project.
        const QByteArray saved = Write(*pProject);
        std::unique_ptr<CRH450Project> pAgain = Read(saved);
        if (!pAgain || Write(*pAgain) != saved)
            std::abort();
        pAgain.reset();
        CProjectCompiler compiler;
        QByteArray image;
        compiler.Compile(*pProject, image, QSize(192, 64));
    }
    pProject.reset();
    ResetProjectPointers();
    return 0;
}
