// One tick and one main step of the simulated panel on a full screen of 64
// elements (32 lamps on internal bits and 32 static texts), compiled by the
// editor's compiler (goal: each under 0.5 ms). Three cases: nothing changed,
// every lamp changed, and the whole LCD redrawn.
#include "model/compiler/ProjectCompiler.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/frame/HMIFrame.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "simulator/core/runtime/SimHarness.h"
#include "simulator/core/screen/PanelDisplay.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::vector<std::uint8_t> CompileFullScreen()
{
    qputenv("QV_LIBRARY_DIR", QV_BINARY_DIR "/bin/lib");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "screen_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    CEditorSession::Get().SetDisplaySize(QSize(192, 64));
    CRH450Project project;
    project.GetGlobalSetting().SetSaverMinutes(0);
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(1);
    for (int i = 0; i < 32; ++i) {
        auto pLamp = std::make_unique<CLedGE>();
        pLamp->SetSizeIndex(0);
        pLamp->MoveTo(QPoint(12 * (i % 16), 8 + 32 * (i / 16)));
        pLamp->m_CoilAddr.Reset(CAddr::WidthBit, true);
        pLamp->m_CoilAddr.SetAddress(i);
        pScreen->AddPart(std::move(pLamp));
        auto pText = std::make_unique<CStaticText>();
        pText->SetSizeIndex(0);
        pText->SetText(QStringLiteral("T%1").arg(i));
        pText->MoveTo(QPoint(24 * (i % 8), 16 * (i / 8)));
        pScreen->AddPart(std::move(pText));
    }
    project.AddScreen(std::move(pScreen));
    CProjectCompiler compiler;
    QByteArray image;
    compiler.Compile(project, image);
    ResetProjectPointers();
    return std::vector<std::uint8_t>(image.begin(), image.end());
}

void SetLampBits(CSimHarness& a_Sim, std::uint16_t a_Word)
{
    a_Sim.Context().GetInternalMemory().SetWord(0, a_Word);
    a_Sim.Context().GetInternalMemory().SetWord(1, a_Word);
}

enum EBenchCase { kSteady, kLampsChanged, kWholeLcd };

void StepFullScreen(benchmark::State& a_State)
{
    CSimHarness sim;
    sim.Start(CompileFullScreen());
    sim.Run(3);
    if (sim.m_Runtime.GetPanel().GetDisplay().GetScreen().GetElementCount() != 64)
        a_State.SkipWithError("the screen does not hold 64 elements");
    std::uint16_t lamps = 0;
    for (auto _ : a_State) {
        if (a_State.range(0) == kLampsChanged)
            SetLampBits(sim, lamps = std::uint16_t(~lamps));
        else if (a_State.range(0) == kWholeLcd)
            sim.m_Runtime.GetPanel().GetDisplay().InvalidateAll();
        sim.m_Runtime.Tick();
        sim.m_Runtime.Step();
    }
}
BENCHMARK(StepFullScreen)->Arg(kSteady)->Arg(kLampsChanged)->Arg(kWholeLcd)->Unit(benchmark::kMicrosecond);

}  // namespace
