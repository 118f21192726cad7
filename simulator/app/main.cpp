#include "common/InstallLayout.h"
#include "common/ProgramInfo.h"
#include "common/QtTranslations.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimPrompt.h"

#include <QApplication>

namespace {

constexpr char kUsage[] =
    "[model [image [flags [picture]]]]\n"
    "Runs a compiled image on a simulated panel; the editor starts it with all four.\n"
    "  model    panel model 1-31: 1 kd2207.bmp, 2 kd2207e.bmp with the wheel; others need flags and picture\n"
    "  image    the compiled image <project>.bin~ (default hmi.bin)\n"
    "  flags    bits 0-3 the keys (0 numeric keypad, 1 knob and wheel), bits 4-7 the LCD geometry (0)\n"
    "  picture  file name of the panel picture in the program's data folder\n"
    "The exit code is 1 when the picture or the image could not be used.\n";

}  // namespace

int main(int argc, char** argv)
{
    if (AnswerInfoRequest(argc, argv, "QVGui", kUsage))
        return 0;
    QApplication app(argc, argv);
    InstallQtTranslations(app);
    CSimMessageBox prompt;
    CSimApp simulator(prompt);
    if (!simulator.Start(QApplication::arguments().mid(1), ProgramDataDir()))
        return CSimApp::kExitFailed;
    const int status = QApplication::exec();
    return status != 0 ? status : simulator.ExitCode();
}
