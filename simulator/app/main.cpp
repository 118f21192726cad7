/*
 * Builds the application object, then the simulator, and enters the event loop only if Start
 * succeeded. The simulator is declared last, so it is destroyed before the prompt and the
 * application it uses.
 */
#include "common/InstallLayout.h"
#include "common/QtTranslations.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimPrompt.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallQtTranslations(app);
    CSimMessageBox prompt;
    CSimApp simulator(prompt);
    if (!simulator.Start(QApplication::arguments().mid(1), ProgramDataDir()))
        return 0;
    return QApplication::exec();
}
