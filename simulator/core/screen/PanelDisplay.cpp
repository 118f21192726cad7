/*
 * Connects the screen side of the panel to the run-time. The constructor registers the start-up
 * and step handlers that drive key input, settings, status line, screen messages, cursor blink and
 * drawing, and the getters forward to the run-time or its context. Elements come from two separate
 * sets: shared objects built once here, and new ones made per call for the types that keep state.
 * The handlers capture this panel, so it has to exist for as long as the run-time calls them.
 */
#include "simulator/core/screen/PanelDisplay.h"

#include "simulator/core/alarm/AlarmListElement.h"
#include "simulator/core/elements/AsciiElement.h"
#include "simulator/core/elements/BarElement.h"
#include "simulator/core/elements/FuncKeyElement.h"
#include "simulator/core/elements/IndexedElement.h"
#include "simulator/core/elements/LampElement.h"
#include "simulator/core/elements/NumericElement.h"
#include "simulator/core/elements/StateTextElement.h"
#include "simulator/core/elements/StaticElement.h"
#include "simulator/core/image/TextRes.h"
#include "simulator/core/runtime/SimRuntime.h"
#include "simulator/core/trend/TrendElement.h"

// The run-time's context must be ready before this runs, since the body attaches to its alarms and
// channels at once.
CPanelDisplay::CPanelDisplay(CSimRuntime& a_Runtime)
    : m_Runtime(a_Runtime), m_Settings(*this), m_Popups(*this), m_CommStatus(*this), m_Input(*this), m_Display(*this)
{
    // The slots left empty make GetSharedElement return nullptr, which sends CElementRef::Create
    // on to MakeElement.
    m_Shared[CElement::kTypeStaticText] = std::make_unique<CIndexedElement>(*this);
    m_Shared[CElement::kTypePicture] = std::make_unique<CStaticElement>(*this);
    m_Shared[CElement::kTypeFuncKey] = std::make_unique<CFuncKeyElement>(*this);

    GetAlarms().AttachPanel(this);
    // Before the port threads start.
    GetChannels().SetEventSink([this](int a_Kind, std::uint8_t a_Port, std::uint8_t a_Station) {
        // Called from the port threads, while the status line does its own work in the main step
        // below.
        m_CommStatus.PostEvent(a_Kind, a_Port, a_Station);
    });
    m_Runtime.AddStartupHandler(kStartupScreenSwitch, [this] {
        m_Settings.LoadItems();
        m_Settings.InitScreenSwitch();
    });
    m_Runtime.AddStartupHandler(kStartupDisplay, [this] { Start(); });
    m_Runtime.AddStepHandler(kStepKeyInput, [this] { m_Input.Step(); });
    m_Runtime.AddStepHandler(kStepSystemSettings, [this] { m_Settings.Step(); });
    m_Runtime.AddStepHandler(kStepCommStatus, [this] { m_CommStatus.Step(); });
    m_Runtime.AddStepHandler(kStepScreenMessages, [this] { m_Display.ProcessMessages(); });
    m_Runtime.AddStepHandler(kStepCursorBlink, [this] { m_Input.BlinkStep(); });
    m_Runtime.AddStepHandler(kStepUpdateAndDraw, [this] {
        // Update goes first, so that what it invalidates can be drawn in the same step.
        m_Display.Update();
        m_Display.Draw();
    });
}

CPanelDisplay::~CPanelDisplay()
{
    // The port threads post into the status line.
    GetChannels().SetEventSink({});
    // The alarm manager belongs to the run-time's context and must not keep a pointer to a
    // destroyed panel.
    GetAlarms().AttachPanel(nullptr);
}

void CPanelDisplay::Start()
{
    // Without a usable image the panel says so, over an empty screen.
    if (!GetImage().IsValid())
        m_CommStatus.SetBit(CCommStatus::kBitNoUserData);
    // Runs with or without a usable image, so that the status line has a display to appear on.
    m_Display.Init();
}

CElement* CPanelDisplay::GetSharedElement(std::uint8_t a_Type)
{
    // Type nibbles go from 0 to 15, one slot each; a larger number gives nullptr instead of
    // reading past the array.
    return a_Type < m_Shared.size() ? m_Shared[a_Type].get() : nullptr;
}

std::unique_ptr<CElement> CPanelDisplay::MakeElement(std::uint8_t a_Type)
{
    switch (a_Type) {
    case CElement::kTypeLamp:
        return std::make_unique<CLampElement>(*this);
    case CElement::kTypeStateText:
        return std::make_unique<CStateTextElement>(*this);
    case CElement::kTypeNumeric:
        return std::make_unique<CNumericElement>(*this);
    case CElement::kTypeBar:
        return std::make_unique<CBarElement>(*this);
    case CElement::kTypeTrend:
        return std::make_unique<CTrendElement>(*this);
    case CElement::kTypeAscii:
        return std::make_unique<CAsciiElement>(*this);
    case CElement::kTypeAlarmList:
        return std::make_unique<CAlarmListElement>(*this);
    // The shared types end here as well: type 7, for example, gives nullptr, which is why callers
    // ask GetSharedElement first.
    default:
        return nullptr;
    }
}

CSimContext& CPanelDisplay::GetContext()
{
    return m_Runtime.GetContext();
}

CHmiImage& CPanelDisplay::GetImage()
{
    return m_Runtime.GetImage();
}

CAlarmManager& CPanelDisplay::GetAlarms()
{
    return m_Runtime.GetContext().GetAlarms();
}

CPortChannels& CPanelDisplay::GetChannels()
{
    return m_Runtime.GetContext().GetChannels();
}

CInternalMemory& CPanelDisplay::GetMemory()
{
    return m_Runtime.GetContext().GetInternalMemory();
}

CTickCounter& CPanelDisplay::GetTicks()
{
    return m_Runtime.GetTickCounter();
}

CSurface& CPanelDisplay::GetFrame()
{
    return m_Runtime.GetFrame();
}

CLcdRect CPanelDisplay::GetLcdRect() const
{
    return m_Runtime.GetLcdDevice().GetRect();
}

bool CPanelDisplay::IsClosing() const
{
    return m_Runtime.IsClosing();
}

bool CPanelDisplay::IsBacklightOn() const
{
    return m_Runtime.IsBacklightOn();
}

void CPanelDisplay::SetBacklight(bool a_On)
{
    m_Runtime.SetBacklight(a_On);
}

void CPanelDisplay::Beep(std::uint32_t a_Milliseconds)
{
    m_Runtime.GetPlatform().Beep(a_Milliseconds);
}

void CPanelDisplay::RequestRepaint()
{
    m_Runtime.GetPlatform().RefreshPanel();
}
