/*
 * Turns changes of the key mask and counted wheel steps into calls on the host. Step first polls
 * the keys and passes an event down a chain that stops at the first taker, then handles one wheel
 * step, which skips that chain. The last mask seen is kept between steps, because events come from
 * the difference between two masks.
 */
#include "simulator/core/input/InputDispatcher.h"

#include <bit>

namespace {

std::uint32_t LowestKey(std::uint32_t a_Mask)
{
    // Bit 0 is key 1, so mask 0b0110 gives key 2. The mask must not be 0, which would give 33.
    return static_cast<std::uint32_t>(std::countr_zero(a_Mask)) + 1;
}

}  // namespace

void CInputDispatcher::Step()
{
    if (const std::optional<CUiEvent> event = PollKeys())
        Dispatch(*event);
    StepWheel();
}

std::optional<CUiEvent> CInputDispatcher::PollKeys()
{
    const std::uint32_t mask = m_Host.GetKeyMask();
    const std::uint32_t last = m_LastMask;
    if (mask == last)
        return std::nullopt;
    // Remembered in any case: a change not turned into an event now is not one later.
    m_LastMask = mask;
    if (m_Host.OnUserInput())
        return std::nullopt;
    // Presses win over releases in the same step: going from 0b01 to 0b10 reports key 2 down, and
    // the release of key 1 is not reported.
    if (const std::uint32_t pressed = mask & ~last) {
        m_Host.KeyBeep();
        return CUiEvent{CUiEvent::kKeyDown, LowestKey(pressed)};
    }
    return CUiEvent{CUiEvent::kKeyUp, LowestKey(mask ^ last)};
}

void CInputDispatcher::Dispatch(const CUiEvent& a_Event)
{
    if (m_Host.EditorHandleKey(a_Event))
        return;
    // Escape belongs to a popup while one is shown.
    const bool toElement = a_Event.m_Param != kKeyEscape || !m_Host.IsPopupShown();
    if (toElement && m_Host.ElementHandleKey(a_Event))
        return;
    // A key up that nobody took ends here; the global functions react to presses only.
    if (a_Event.m_Type == CUiEvent::kKeyDown)
        RunGlobalKey(a_Event.m_Param);
}

void CInputDispatcher::RunGlobalKey(std::uint32_t a_Key)
{
    switch (a_Key) {
    case kKeyEntrySequence:
        m_Host.EnterNextField();
        m_Host.SetSequentialEntry(true);
        break;
    case kKeyUp:
    case kKeyDown:
        if (m_Host.IsAlarmScreenShown())
            m_Host.ScrollAlarmScreen(a_Key);
        if (a_Key == kKeyUp)
            m_Host.GoPrevScreen();
        else
            m_Host.GoNextScreen();
        break;
    case kKeyLeft:
        m_Host.MoveFocus(-1);
        break;
    case kKeyRight:
        m_Host.MoveFocus(1);
        break;
    case kKeyEscape:
        if (m_Host.IsAlarmScreenShown())
            m_Host.CloseAlarmScreen();
        else if (m_Host.IsSystemScreenShown())
            m_Host.CancelLogin();
        m_Host.ClearFocus();
        m_Host.SetSequentialEntry(false);
        break;
    case kKeyMinus:
        m_Host.ShowAlarmScreen();
        break;
    default:
        break;
    }
}

void CInputDispatcher::StepWheel()
{
    const int wheel = m_Wheel.load();
    if (wheel == 0)
        return;
    // One step is taken per call and subtracted, not stored, so steps another thread adds
    // meanwhile are kept: -3 becomes -2.
    const int step = wheel < 0 ? -1 : 1;
    // In the editor the wheel steps the digit up, or moves the cursor on.
    m_Wheel.fetch_sub(step);
    if (m_Host.OnUserInput())
        return;
    if (m_Host.IsEditorActive())
        m_Host.EditorHandleKey(CUiEvent{CUiEvent::kKeyDown, step < 0 ? kKeyUp : kKeyRight});
    else
        m_Host.MoveFocus(step);
}
