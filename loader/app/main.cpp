/*
 * Starts the tool: the raw arguments are taken before QApplication removes the options it knows,
 * and the event loop runs only if InitInstance() succeeds.
 */
#include "common/QtTranslations.h"
#include "loader/app/LoaderApp.h"
#include "loader/app/LoaderCommandLine.h"
#include "loader/app/PromptService.h"

#include <QApplication>

int main(int a_Argc, char** a_Argv)
{
    const QStringList arguments = RawArguments(a_Argc, a_Argv);
    QApplication app(a_Argc, a_Argv);
    InstallQtTranslations(app);
    CDialogPrompts prompts;
    CLoaderApp loader(QV_LOADER_VARIANT, arguments, prompts);
    if (!loader.InitInstance())
        return 0;
    return app.exec();
}
