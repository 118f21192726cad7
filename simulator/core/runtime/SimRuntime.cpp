#include "simulator/core/runtime/SimRuntime.h"

#include "simulator/core/screen/PanelDisplay.h"

namespace {

// A handler may add handlers while the stages run: each is called from a
// copy, by index, so a growing list never moves what is running.
template <class Stages>
void RunStages(const Stages& a_Stages)
{
    // The size is read anew each round, so a handler added to the running stage or a later one
    // still runs in this pass; one added to an earlier stage waits for the next pass.
    for (const auto& handlers : a_Stages)
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            const auto handler = handlers[i];
            handler();
        }
}

}  // namespace

CSimRuntime::CSimRuntime(CPlatform& a_Platform)
    : m_Platform(a_Platform), m_Context(a_Platform), m_Frame(std::make_unique<CSurface>())
{
    AddStartupHandler(kStartupComPorts, [this] { m_Context.GetChannels().Start(m_Context.GetImage()); });
    AddStartupHandler(kStartupAlarms, [this] { m_Context.GetAlarms().Load(); });
    AddStepHandler(kStepClockWords, [this] { m_Context.GetInternalMemory().SyncClock(); });
    AddStepHandler(kStepAlarms, [this] { m_Context.GetAlarms().Scan(); });
    AddStartupHandler(kStartupTrends, [this] { m_Context.GetTrends().Load(m_Context.GetImage()); });
    AddStepHandler(kStepTrends, [this] { m_Context.GetTrends().Step(); });
    AddStartupHandler(kStartupTransfers, [this] { m_Context.GetTransfers().Load(m_Context.GetImage()); });
    // m_Panel is still null when this handler is added; the pointer is read only when a step runs.
    AddStepHandler(kStepTransfers, [this] { m_Context.GetTransfers().Step(m_Panel->GetDisplay().GetBaseScreen()); });
    m_Panel = std::make_unique<CPanelDisplay>(*this);
}

CSimRuntime::~CSimRuntime()
{
    // The port workers use the image and the queues owned here.
    m_Platform.StopThreads();
    // Raised before the panel goes, so that its screens find IsClosing true while they unload.
    m_Closing = true;
    m_Panel.reset();
}

void CSimRuntime::InitLcd(const CLcdGeometry& a_Lcd)
{
    m_Lcd.InitGeometry(a_Lcd.width, a_Lcd.height);
    // The size is read back from m_Lcd, so the platform and the frame both follow the geometry the
    // device holds.
    m_Platform.SetLcdSize(m_Lcd.GetWidth(), m_Lcd.GetHeight());
    m_FrameBuffer.assign(static_cast<std::size_t>(m_Lcd.GetFrameBytes()), 0);
    m_Frame = std::make_unique<CSurface>(m_Lcd.GetWidth(), m_Lcd.GetHeight(), m_FrameBuffer);
}

void CSimRuntime::Start(const CLcdGeometry& a_Lcd, const std::string& a_ImagePath)
{
    InitLcd(a_Lcd);
    m_Context.SetImagePath(a_ImagePath);
    m_Context.GetImage().Load(a_ImagePath);
    RunStartupStages();
}

void CSimRuntime::Start(const CLcdGeometry& a_Lcd, std::vector<std::uint8_t> a_ImageBytes,
                        const std::string& a_ImagePath)
{
    InitLcd(a_Lcd);
    m_Context.SetImagePath(a_ImagePath);
    m_Context.GetImage().LoadBytes(std::move(a_ImageBytes));
    RunStartupStages();
}

void CSimRuntime::RunStartupStages()
{
    RunStages(m_StartupHandlers);
}

void CSimRuntime::AddStartupHandler(EStartupStage a_Stage, StageHandler a_Handler)
{
    // An unknown stage or an empty handler is dropped silently; calling an empty std::function
    // would throw.
    if (a_Stage < kStartupStageCount && a_Handler)
        m_StartupHandlers[a_Stage].push_back(std::move(a_Handler));
}

void CSimRuntime::AddStepHandler(EMainStepStage a_Stage, StageHandler a_Handler)
{
    if (a_Stage < kMainStepStageCount && a_Handler)
        m_StepHandlers[a_Stage].push_back(std::move(a_Handler));
}

void CSimRuntime::Tick()
{
    m_Context.GetTickCounter().Tick();
}

void CSimRuntime::Step()
{
    RunStages(m_StepHandlers);
}

void CSimRuntime::OnWheel(int a_Delta)
{
    // A signed 16-bit counter, as the window has always kept it; held at its
    // ends, since wrapping would turn the wheel's direction round.
    if (a_Delta > 0 && m_WheelCounter < INT16_MAX)
        ++m_WheelCounter;
    else if (a_Delta <= 0 && m_WheelCounter > INT16_MIN)
        --m_WheelCounter;
}

void CSimRuntime::SetBacklight(bool a_On)
{
    if (m_Backlight == a_On)
        return;
    m_Backlight = a_On;
    m_Platform.RefreshPanel();
}

std::string CSimRuntime::FormatFramePbm() const
{
    const int width = m_Frame->GetWidth();
    const int height = m_Frame->GetHeight();
    // A frame of 2 by 1 with only the left pixel set gives the lines P1, 2 1 and 10.
    std::string out = "P1\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out += m_Frame->GetPixel(x, y) ? '1' : '0';
        out += '\n';
    }
    return out;
}
