// One tick and one main step of the simulated panel on a full screen of 64
// elements, compiled by the editor's compiler (goal: each under 0.5 ms). Two
// screens: 32 lamps on internal bits with 32 static texts, and 22 lamps, 21
// numeric fields and 21 bar graphs, all live on internal bits and words.
// Cases: nothing changed, every value changed, the whole LCD redrawn, and (on
// the live screen) one field being edited with its cursor blinking.
#include "bench/common/BenchMain.h"
#include "model/compiler/ProjectCompiler.h"
#include "model/element/BarGE.h"
#include "model/element/LedGE.h"
#include "model/element/RegisterGE.h"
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

enum EScreenKind { kLampsAndTexts, kLiveMix };

std::unique_ptr<CLedGE> Lamp(int a_Index, QPoint a_At)
{
    auto pLamp = std::make_unique<CLedGE>();
    pLamp->SetSizeIndex(0);
    pLamp->MoveTo(a_At);
    pLamp->m_CoilAddr.Reset(CAddr::WidthBit, true);
    pLamp->m_CoilAddr.SetAddress(a_Index);
    return pLamp;
}

// Fields on LW 100 to 120, four digits in the built-in font; bars on LW 200
// to 220, 0 to 999 upwards.
constexpr int kFirstNumberWord = 100;
constexpr int kFirstBarWord = 200;
constexpr int kLiveFields = 21;
constexpr int kLiveLamps = 22;

std::unique_ptr<CRegisterGE> Number(int a_Index, QPoint a_At)
{
    auto pNumber = std::make_unique<CRegisterGE>();
    pNumber->m_Addr.Reset(CAddr::WidthWord, true);
    pNumber->m_Addr.SetAddress(kFirstNumberWord + a_Index);
    pNumber->SetDisplayType(CRegisterGE::TypeUnsigned);
    pNumber->SetInputAllowed(true);
    pNumber->SetSizeIndex(0);
    pNumber->MoveTo(a_At);
    return pNumber;
}

std::unique_ptr<CBarGE> Bar(int a_Index, QPoint a_At)
{
    auto pBar = std::make_unique<CBarGE>();
    pBar->m_Addr.Reset(CAddr::WidthWord, true);
    pBar->m_Addr.SetAddress(kFirstBarWord + a_Index);
    pBar->MoveTo(a_At);
    pBar->SetWidth(8);
    pBar->SetHeight(24);
    return pBar;
}

std::vector<std::uint8_t> CompileFullScreen(EScreenKind a_Kind)
{
    CEditorSession::Get().SetDisplaySize(QSize(192, 64));
    CRH450Project project;
    project.SetModelId(2);  // a 192 x 64 panel of the shipped library
    project.GetGlobalSetting().SetSaverMinutes(0);
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(1);
    if (a_Kind == kLampsAndTexts) {
        for (int i = 0; i < 32; ++i) {
            pScreen->AddPart(Lamp(i, QPoint(12 * (i % 16), 8 + 32 * (i / 16))));
            auto pText = std::make_unique<CStaticText>();
            pText->SetSizeIndex(0);
            pText->SetText(QStringLiteral("T%1").arg(i));
            pText->MoveTo(QPoint(24 * (i % 8), 16 * (i / 8)));
            pScreen->AddPart(std::move(pText));
        }
    } else {
        // Fields in three rows, the bars below them, the lamps along the bottom.
        for (int i = 0; i < kLiveFields; ++i) {
            pScreen->AddPart(Number(i, QPoint(24 * (i % 8), 8 * (i / 8))));
            pScreen->AddPart(Bar(i, QPoint(9 * i, 26)));
        }
        for (int i = 0; i < kLiveLamps; ++i)
            pScreen->AddPart(Lamp(i, QPoint(8 * i, 54)));
    }
    project.AddScreen(std::move(pScreen));
    CProjectCompiler compiler;
    QByteArray image;
    compiler.Compile(project, image);
    ResetProjectPointers();
    return std::vector<std::uint8_t>(image.begin(), image.end());
}

void ChangeValues(CSimHarness& a_Sim, std::uint16_t a_Value)
{
    CInternalMemory& memory = a_Sim.Context().GetInternalMemory();
    memory.SetWord(0, a_Value);
    memory.SetWord(1, a_Value);
    for (int i = 0; i < kLiveFields; ++i) {
        memory.SetWord(std::uint32_t(kFirstNumberWord + i), std::uint16_t(a_Value & 0x0FFF));
        memory.SetWord(std::uint32_t(kFirstBarWord + i), std::uint16_t(a_Value % 1000));
    }
}

enum EBenchCase { kSteady, kValuesChanged, kWholeLcd, kEditing };

void StepFullScreen(benchmark::State& a_State, EScreenKind a_Kind)
{
    CSimHarness sim;
    sim.Start(CompileFullScreen(a_Kind));
    sim.Run(3);
    CPanelDisplay& panel = sim.m_Runtime.GetPanel();
    if (panel.GetDisplay().GetScreen().GetElementCount() != 64)
        a_State.SkipWithError("the screen does not hold 64 elements");
    // Elements that keep state live in the cache: on the live screen, all of them.
    if (a_Kind == kLiveMix && panel.GetCache().GetCount() != 64)
        a_State.SkipWithError("not every element of the live screen was made");
    if (a_State.range(0) == kEditing) {
        // Focus on the first field and Enter: it is edited from then on.
        for (std::uint32_t mask : {1u << 4, 0u, 1u << 6, 0u}) {
            sim.m_Runtime.SetKeyMask(mask);
            sim.Run(1);
        }
        if (!panel.GetEditor().IsActive())
            a_State.SkipWithError("no field is edited");
    }
    std::uint16_t value = 0;
    for (auto _ : a_State) {
        if (a_State.range(0) == kValuesChanged)
            ChangeValues(sim, value = std::uint16_t(~value));
        else if (a_State.range(0) == kWholeLcd)
            panel.GetDisplay().InvalidateAll();
        sim.m_Runtime.Tick();
        sim.m_Runtime.Step();
    }
}

void StepLampsAndTexts(benchmark::State& a_State)
{
    StepFullScreen(a_State, kLampsAndTexts);
}
BENCHMARK(StepLampsAndTexts)->Arg(kSteady)->Arg(kValuesChanged)->Arg(kWholeLcd)->Unit(benchmark::kMicrosecond);

void StepLiveScreen(benchmark::State& a_State)
{
    StepFullScreen(a_State, kLiveMix);
}
BENCHMARK(StepLiveScreen)
    ->Arg(kSteady)
    ->Arg(kValuesChanged)
    ->Arg(kWholeLcd)
    ->Arg(kEditing)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QV_LIBRARY_DIR", QV_BINARY_DIR "/bin/lib");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The compiler's fonts need the application.
    return RunBenchmarksIn<QGuiApplication>(argc, argv);
}
