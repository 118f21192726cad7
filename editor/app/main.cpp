#include "common/ProgramInfo.h"
#include "editor/app/EditorApp.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"

#include <QApplication>

namespace {

constexpr char kUsage[] =
    "[project.QVP]\n"
    "The screen editor; opens the project named on the command line.\n"
    "The exit code is 1 when that project could not be opened.\n";

}  // namespace

int main(int argc, char** argv)
{
    if (AnswerInfoRequest(argc, argv, "QV5200", kUsage))
        return 0;
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    CEditorApp editor;
    if (!editor.InitInstance(arguments))
        return 1;
    // The editor runs on without that project, but a script that named it must learn.
    const bool projectRefused =
        arguments.size() > 1 && !arguments.at(1).isEmpty() && editor.MainFrame()->GetDocument().GetProject() == nullptr;
    const int status = QApplication::exec();
    return status == 0 && projectRefused ? 1 : status;
}
