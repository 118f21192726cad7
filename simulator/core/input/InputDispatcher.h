#pragma once

#include "simulator/core/input/PanelKey.h"
#include "simulator/core/screen/Widget.h"

#include <atomic>
#include <cstdint>
#include <optional>

// The run-time as the key dispatch sees it: the window's keys, the value
// editor, the elements of the current screen and the panel's global functions.
class IInputHost {
public:
    virtual ~IInputHost() = default;

    virtual std::uint32_t GetKeyMask() const = 0;
    // Any key or wheel change; true when it was used up (waking the screen saver).
    virtual bool OnUserInput() = 0;
    virtual void KeyBeep() = 0;

    virtual bool IsEditorActive() const = 0;
    // True when the value editor took the key.
    virtual bool EditorHandleKey(const CUiEvent& a_Event) = 0;
    // Offers the event to the element that matches it, topmost first: a
    // function key bound to the key, or the focused element for Enter.
    // True when one matched (and was pressed or released).
    virtual bool ElementHandleKey(const CUiEvent& a_Event) = 0;
    virtual bool IsPopupShown() const = 0;

    virtual void EnterNextField() = 0;
    virtual void SetSequentialEntry(bool a_On) = 0;
    virtual void GoPrevScreen() = 0;
    virtual void GoNextScreen() = 0;
    virtual bool IsAlarmScreenShown() const = 0;
    virtual void ScrollAlarmScreen(std::uint32_t a_Key) = 0;
    virtual void ShowAlarmScreen() = 0;
    virtual void CloseAlarmScreen() = 0;
    virtual bool IsSystemScreenShown() const = 0;
    virtual void CancelLogin() = 0;
    virtual void MoveFocus(int a_Step) = 0;
    virtual void ClearFocus() = 0;
};

// Turns the window's key mask and wheel into at most one key event per main
// step and hands it on: the value editor first, then the matching element,
// then the global key functions.
class CInputDispatcher {
public:
    explicit CInputDispatcher(IInputHost& a_Host) : m_Host(a_Host) {}

    // The main step: keys, then one wheel step.
    void Step();
    // The event of this step's key mask change, if any.
    std::optional<CUiEvent> PollKeys();
    void Dispatch(const CUiEvent& a_Event);
    // Wheel steps as the window counts them (any thread): negative up.
    void AddWheelSteps(int a_Steps) { m_Wheel.fetch_add(a_Steps); }
    int GetWheel() const { return m_Wheel.load(); }

private:
    void RunGlobalKey(std::uint32_t a_Key);
    void StepWheel();

    IInputHost& m_Host;
    std::uint32_t m_LastMask = 0;
    std::atomic<int> m_Wheel{0};
};
