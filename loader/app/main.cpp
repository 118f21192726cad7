#include "common/ProgramInfo.h"
#include "common/QtTranslations.h"
#include "loader/app/LoaderApp.h"
#include "loader/app/LoaderCommandLine.h"
#include "loader/app/PromptService.h"

#include <QApplication>

namespace {

constexpr char kUsage[] =
    "[-D] [-f package.qv]\n"
    "Downloads a package <project>.qv to the panel over USB. QV5200Loader downloads the one named by -f\n"
    "(the editor starts it so) and closes; QV5200Transfer lets you choose one and stays open.\n"
    "-F is -f; -D, -d, -U and -u change nothing.\n"
    "The exit code is 1 when the last download did not complete or another instance is running.\n";

}  // namespace

int main(int a_Argc, char** a_Argv)
{
    if (AnswerInfoRequest(a_Argc, a_Argv, QV_LOADER_VARIANT.m_Name, kUsage))
        return 0;
    const QStringList arguments = RawArguments(a_Argc, a_Argv);
    QApplication app(a_Argc, a_Argv);
    InstallQtTranslations(app);
    CDialogPrompts prompts;
    CLoaderApp loader(QV_LOADER_VARIANT, arguments, prompts);
    if (!loader.InitInstance())
        return loader.ExitCode();
    const int status = app.exec();
    return status != 0 ? status : loader.ExitCode();
}
