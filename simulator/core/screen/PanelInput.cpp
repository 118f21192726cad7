/*
 * Answers what the key dispatcher and the value editor ask of their host by passing each request
 * to the display, the settings, the popups, the alarms or the channels. Step feeds the dispatcher
 * once per main step, and its decisions come back through the overrides here. Little is decided in
 * this class itself: which element a key presses or releases, how a status mask is split, and
 * which element scrolls.
 */
#include "simulator/core/screen/PanelInput.h"

#include "simulator/core/alarm/AlarmManager.h"
#include "simulator/core/comm/DataItem.h"
#include "simulator/core/runtime/SimRuntime.h"
#include "simulator/core/screen/PanelDisplay.h"

#include <bit>

void CPanelInput::Step()
{
    CSimRuntime& runtime = m_Panel.GetRuntime();
    if (const int wheel = runtime.GetWheelCounter()) {
        m_Dispatcher.AddWheelSteps(wheel);
        // Cleared once handed over, or the same turns would be added again in the next step.
        runtime.SetWheelCounter(0);
    }
    m_Dispatcher.Step();
}

void CPanelInput::BlinkStep()
{
    m_Editor.BlinkStep(m_Panel.GetTicks().GetCount());
}

std::uint32_t CPanelInput::GetKeyMask() const
{
    return m_Panel.GetRuntime().GetKeyMask();
}

bool CPanelInput::OnUserInput()
{
    return m_Panel.GetSettings().OnUserInput();
}

void CPanelInput::KeyBeep()
{
    m_Panel.GetSettings().KeyBeep();
}

bool CPanelInput::ElementHandleKey(const CUiEvent& a_Event)
{
    CWidget* element = m_Panel.GetDisplay().GetScreen().MatchEvent(a_Event);
    if (!element)
        return false;
    // Every event other than a key down counts as a release.
    if (a_Event.m_Type == CUiEvent::kKeyDown)
        element->OnPress();
    else
        element->OnRelease();
    return true;
}

bool CPanelInput::IsPopupShown() const
{
    return m_Panel.GetDisplay().GetScreen().IsPopupShown();
}

void CPanelInput::EnterNextField()
{
    m_Panel.GetDisplay().EnterNextField();
}

void CPanelInput::SetSequentialEntry(bool a_On)
{
    m_Panel.GetDisplay().SetSequentialMode(a_On);
}

bool CPanelInput::IsSequentialEntry() const
{
    return m_Panel.GetDisplay().IsSequentialMode();
}

void CPanelInput::GoPrevScreen()
{
    m_Panel.GetDisplay().GetScreen().GoPrevScreen();
}

void CPanelInput::GoNextScreen()
{
    m_Panel.GetDisplay().GetScreen().GoNextScreen();
}

bool CPanelInput::IsAlarmScreenShown() const
{
    return m_Panel.GetAlarms().IsAlarmScreenShown();
}

void CPanelInput::ScrollAlarmScreen(std::uint32_t a_Key)
{
    // Keys 2 and 3 are the scroll requests of the same numbers.
    m_Panel.GetAlarms().ScrollAlarmScreen(static_cast<int>(a_Key));
}

void CPanelInput::ShowAlarmScreen()
{
    m_Panel.GetAlarms().ShowAlarmScreen();
}

void CPanelInput::CloseAlarmScreen()
{
    m_Panel.GetAlarms().CloseAlarmScreen();
}

bool CPanelInput::IsSystemScreenShown() const
{
    return m_Panel.GetDisplay().GetScreen().IsSystemScreenShown();
}

void CPanelInput::CancelLogin()
{
    m_Panel.GetPopups().Cancel();
}

void CPanelInput::MoveFocus(int a_Step)
{
    m_Panel.GetDisplay().MoveFocus(a_Step);
}

void CPanelInput::ClearFocus()
{
    // A step of 0 means no focus to CScreen::MoveFocus, not staying in place.
    m_Panel.GetDisplay().MoveFocus(0);
}

bool CPanelInput::WriteValue(const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Value)
{
    // A temporary item carries the address, and the answer is the status it holds when Write
    // returns.
    CDataItem item(a_Address);
    m_Panel.GetChannels().Write(item, a_Value);
    // The register's own encoding (BCD digits, width) can still refuse the value.
    return item.GetStatus() != CDataItem::kStatusError;
}

void CPanelInput::RaiseCommStatus(std::uint32_t a_Bits)
{
    // Each round drops the lowest set bit: for the mask 1010 (binary) bits 1 and 3 are raised, in
    // that order. A mask of 0 raises nothing.
    for (std::uint32_t bits = a_Bits; bits != 0; bits &= bits - 1)
        m_Panel.GetCommStatus().SetBit(std::countr_zero(bits));
}

void CPanelInput::RedrawElement(std::uint32_t a_Id)
{
    // Posted, so the redraw waits for the display's message step and does not run inside the
    // editor's call.
    m_Panel.GetDisplay().PostMessage(CUiEvent::kRedrawElement, a_Id);
}

void CPanelInput::ScrollRequest(std::uint32_t a_Key)
{
    // The element under the focused one's top-left corner (an alarm list
    // behind an editor key); the topmost other than the focused one.
    CScreen& screen = m_Panel.GetDisplay().GetScreen();
    CWidget* focus = screen.GetFocus();
    if (!focus)
        return;
    // Copied before the loop, because GetElementAt may load another record into the shared object
    // that focus points to.
    const CLcdPoint corner = focus->GetRect().TopLeft();
    // Later elements are painted over earlier ones, so the search runs from the last index down
    // and the first hit alone scrolls.
    for (int i = screen.GetElementCount() - 1; i >= 0; --i) {
        CElement* element = screen.GetElementAt(i);
        if (element && element != focus && element->HitTest(corner)) {
            element->OnScroll(static_cast<int>(a_Key));
            return;
        }
    }
}
