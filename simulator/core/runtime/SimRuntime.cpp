#include "simulator/core/runtime/SimRuntime.h"

CSimRuntime::CSimRuntime(CPlatform& a_Platform)
    : m_Platform(a_Platform), m_Frame(std::make_unique<CSurface>())
{
}

CSimRuntime::~CSimRuntime()
{
    // The port workers use the image and the queues owned here.
    m_Platform.StopThreads();
}

void CSimRuntime::InitLcd(const CLcdGeometry& a_Lcd)
{
    m_Lcd.InitGeometry(a_Lcd.width, a_Lcd.height);
    m_Platform.SetLcdSize(m_Lcd.GetWidth(), m_Lcd.GetHeight());
    m_FrameBuffer.assign(static_cast<std::size_t>(m_Lcd.GetFrameBytes()), 0);
    m_Frame = std::make_unique<CSurface>(m_Lcd.GetWidth(), m_Lcd.GetHeight(), m_FrameBuffer);
}

void CSimRuntime::Start(const CLcdGeometry& a_Lcd, const std::string& a_ImagePath)
{
    InitLcd(a_Lcd);
    m_Image.Load(a_ImagePath);
    RunStartupStages();
}

void CSimRuntime::Start(const CLcdGeometry& a_Lcd, std::vector<std::uint8_t> a_ImageBytes)
{
    InitLcd(a_Lcd);
    m_Image.LoadBytes(std::move(a_ImageBytes));
    RunStartupStages();
}

void CSimRuntime::RunStartupStages()
{
    for (const StageHandler& handler : m_StartupHandlers)
        if (handler)
            handler();
}

void CSimRuntime::SetStartupHandler(EStartupStage a_Stage, StageHandler a_Handler)
{
    if (a_Stage < kStartupStageCount)
        m_StartupHandlers[a_Stage] = std::move(a_Handler);
}

void CSimRuntime::SetStepHandler(EMainStepStage a_Stage, StageHandler a_Handler)
{
    if (a_Stage < kMainStepStageCount)
        m_StepHandlers[a_Stage] = std::move(a_Handler);
}

void CSimRuntime::Tick()
{
    m_Ticks.Tick();
}

void CSimRuntime::Step()
{
    for (const StageHandler& handler : m_StepHandlers)
        if (handler)
            handler();
}

void CSimRuntime::OnWheel(int a_Delta)
{
    // A signed 16-bit counter, as the window has always kept it.
    m_WheelCounter = static_cast<std::int16_t>(m_WheelCounter + (a_Delta > 0 ? 1 : -1));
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
    std::string out = "P1\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out += m_Frame->GetPixel(x, y) ? '1' : '0';
        out += '\n';
    }
    return out;
}
