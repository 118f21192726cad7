/*
 * Checks how CInputDispatcher turns a key mask and wheel steps into events and decides who
 * receives them. CHost plays the run-time: its const queries answer from plain fields that a test
 * sets beforehand, and its other calls append a word to m_Calls. Comparing that one list checks
 * which calls came, how often and in what order. The tests go through PollKeys for the mask,
 * Dispatch for the routing of a ready-made event, and Step for the wheel.
 */
#include "simulator/core/input/InputDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every call as a word, and takes keys as told.
struct CHost : IInputHost {
    std::uint32_t GetKeyMask() const override { return m_Mask; }
    // The return value says whether the panel was asleep. True makes the dispatcher swallow the
    // key change, so tests set m_Asleep before polling.
    bool OnUserInput() override
    {
        m_Calls.push_back("input");
        return m_Asleep;
    }
    void KeyBeep() override { m_Calls.push_back("beep"); }
    bool IsEditorActive() const override { return m_EditorActive; }
    bool EditorHandleKey(const CUiEvent& a_Event) override
    {
        m_Calls.push_back(Name("editor", a_Event));
        return m_EditorTakes;
    }
    bool ElementHandleKey(const CUiEvent& a_Event) override
    {
        m_Calls.push_back(Name("element", a_Event));
        // The element takes exactly one key number. Zero matches no event sent here, so it stands
        // for an element that takes nothing.
        return a_Event.m_Param == m_ElementKey;
    }
    bool IsPopupShown() const override { return m_Popup; }
    void EnterNextField() override { m_Calls.push_back("next field"); }
    void SetSequentialEntry(bool a_On) override { m_Calls.push_back(a_On ? "sequence on" : "sequence off"); }
    void GoPrevScreen() override { m_Calls.push_back("prev screen"); }
    void GoNextScreen() override { m_Calls.push_back("next screen"); }
    bool IsAlarmScreenShown() const override { return m_Alarm; }
    // The key number goes into the word, so a test can tell which key caused the scrolling.
    void ScrollAlarmScreen(std::uint32_t a_Key) override { m_Calls.push_back("scroll " + std::to_string(a_Key)); }
    void ShowAlarmScreen() override { m_Calls.push_back("show alarms"); }
    void CloseAlarmScreen() override { m_Calls.push_back("close alarms"); }
    bool IsSystemScreenShown() const override { return m_System; }
    void CancelLogin() override { m_Calls.push_back("cancel login"); }
    void MoveFocus(int a_Step) override { m_Calls.push_back("focus " + std::to_string(a_Step)); }
    void ClearFocus() override { m_Calls.push_back("no focus"); }

    static std::string Name(const char* a_Who, const CUiEvent& a_Event)
    {
        // Anything that is not kKeyDown reads as "up". An empty a_Who leaves the leading space,
        // which is why polled events are compared with " down 3".
        return std::string(a_Who) + (a_Event.m_Type == CUiEvent::kKeyDown ? " down " : " up ") +
               std::to_string(a_Event.m_Param);
    }

    // Keys count from 1 and bits from 0, so key n is bit n-1.
    std::uint32_t m_Mask = 0;
    bool m_Asleep = false;
    bool m_EditorActive = false;
    bool m_EditorTakes = false;
    std::uint32_t m_ElementKey = 0;
    bool m_Popup = false;
    bool m_Alarm = false;
    bool m_System = false;
    std::vector<std::string> m_Calls;
};

// Mask with the bit of one key. a_Key must be 1 to 32, as 0 would make the shift count wrap to a
// huge value. Key 3 gives 1 << 2 = 4.
std::uint32_t Bit(std::uint32_t a_Key)
{
    return 1u << (a_Key - 1);
}

// Does one poll and turns the optional event into text, so a missing event can be compared as
// "none" like any other result.
std::string Polled(CInputDispatcher& a_Input)
{
    const std::optional<CUiEvent> event = a_Input.PollKeys();
    return event ? CHost::Name("", *event) : "none";
}

TEST(InputDispatcher, OneEventPerStepFromTheMask)
{
    CHost host;
    CInputDispatcher input(host);
    host.m_Mask = Bit(3);
    EXPECT_EQ(Polled(input), " down 3");
    EXPECT_EQ(Polled(input), "none");  // unchanged
    // Key 3 is still held, so only the added bit counts as a press.
    host.m_Mask = Bit(3) | Bit(5);
    EXPECT_EQ(Polled(input), " down 5");
    // Both keys go up in the same change, yet one poll gives one event: the release of the lower
    // key, 3.
    host.m_Mask = 0;
    EXPECT_EQ(Polled(input), " up 3");
    EXPECT_EQ(Polled(input), "none");  // key 5's release was remembered
    host.m_Mask = Bit(7) | Bit(2);
    EXPECT_EQ(Polled(input), " down 2");  // the lowest newly pressed
    // Five changes of the mask gave five "input" words, but only the three presses beep. The polls
    // that found the mask unchanged left no word, so they do not count as user input.
    EXPECT_EQ(host.m_Calls, (std::vector<std::string>{"input", "beep", "input", "beep", "input", "input", "beep"}));

    // A key that wakes the panel is no event and no beep, and not one later.
    host.m_Calls.clear();
    // The mask goes from keys 2 and 7 to key 4 in one change, and the whole change is swallowed,
    // the two releases included.
    host.m_Asleep = true;
    host.m_Mask = Bit(4);
    EXPECT_EQ(Polled(input), "none");
    host.m_Asleep = false;
    // The waking mask was remembered although no event came of it. Otherwise key 4, still held,
    // would be reported here as a fresh press.
    EXPECT_EQ(Polled(input), "none");
    EXPECT_EQ(host.m_Calls, (std::vector<std::string>{"input"}));
}

TEST(InputDispatcher, EditorThenElementThenGlobalKeys)
{
    // One event, the host's answers to it, and the full list of calls expected. An extra call
    // fails a case just as a missing one does.
    struct Case {
        const char* what;
        CUiEvent event;
        bool editorTakes;
        std::uint32_t elementKey;
        bool popup, alarm, system;
        std::vector<std::string> calls;
    };
    const CUiEvent down7{CUiEvent::kKeyDown, 7};
    const CUiEvent down6{CUiEvent::kKeyDown, 6};
    // The usual path is editor, element, then the global meaning of the key, and it ends at the
    // first taker. Escape differs: with a popup shown it skips the element, even one that would
    // take key 6, and closes the alarm screen or cancels the login before clearing the focus and
    // ending the sequence. Key 3 with the alarm screen shown makes two calls, the scroll first and
    // then the next screen.
    const Case cases[] = {
        {"the editor takes it", down7, true, 7, false, false, false, {"editor down 7"}},
        {"then the element", down7, false, 7, false, false, false, {"editor down 7", "element down 7"}},
        {"Enter without a taker does nothing",
         down7,
         false,
         0,
         false,
         false,
         false,
         {"editor down 7", "element down 7"}},
        {"key up reaches the element only",
         {CUiEvent::kKeyUp, 1},
         false,
         0,
         false,
         false,
         false,
         {"editor up 1", "element up 1"}},
        {"entry sequence",
         {CUiEvent::kKeyDown, 1},
         false,
         0,
         false,
         false,
         false,
         {"editor down 1", "element down 1", "next field", "sequence on"}},
        {"previous screen",
         {CUiEvent::kKeyDown, 2},
         false,
         0,
         false,
         false,
         false,
         {"editor down 2", "element down 2", "prev screen"}},
        {"next screen scrolls the alarm screen",
         {CUiEvent::kKeyDown, 3},
         false,
         0,
         false,
         true,
         false,
         {"editor down 3", "element down 3", "scroll 3", "next screen"}},
        {"focus back",
         {CUiEvent::kKeyDown, 4},
         false,
         0,
         false,
         false,
         false,
         {"editor down 4", "element down 4", "focus -1"}},
        {"focus on",
         {CUiEvent::kKeyDown, 5},
         false,
         0,
         false,
         false,
         false,
         {"editor down 5", "element down 5", "focus 1"}},
        {"escape closes the alarm screen",
         down6,
         false,
         6,
         true,
         true,
         false,
         {"editor down 6", "close alarms", "no focus", "sequence off"}},
        {"escape on the system screen cancels the login",
         down6,
         false,
         6,
         true,
         false,
         true,
         {"editor down 6", "cancel login", "no focus", "sequence off"}},
        {"escape reaches an element without a popup",
         down6,
         false,
         6,
         false,
         false,
         false,
         {"editor down 6", "element down 6"}},
        {"alarm screen",
         {CUiEvent::kKeyDown, 8},
         false,
         0,
         false,
         false,
         false,
         {"editor down 8", "element down 8", "show alarms"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host and dispatcher for each case keep recorded calls and remembered state from
        // leaking into the next one.
        CHost host;
        host.m_EditorTakes = c.editorTakes;
        host.m_ElementKey = c.elementKey;
        host.m_Popup = c.popup;
        host.m_Alarm = c.alarm;
        host.m_System = c.system;
        CInputDispatcher input(host);
        input.Dispatch(c.event);
        EXPECT_EQ(host.m_Calls, c.calls);
    }
}

TEST(InputDispatcher, WheelStepsOnePerMainStep)
{
    CHost host;
    CInputDispatcher input(host);
    // Two steps are added at once but used up one per Step call, so the second is still waiting
    // when the editor becomes active.
    input.AddWheelSteps(2);
    input.Step();
    // With an active editor a wheel step becomes a key for it instead of a focus move: forward
    // arrives as key 5, back as key 2. The editor declines it here, and still neither the element
    // nor the focus is tried.
    host.m_EditorActive = true;
    input.Step();
    input.Step();  // nothing left
    input.AddWheelSteps(-1);
    input.Step();
    // The third Step found no steps and left no "input" word, so the list below holds three pairs
    // for four Step calls.
    EXPECT_EQ(input.GetWheel(), 0);
    EXPECT_EQ(host.m_Calls,
              (std::vector<std::string>{"input", "focus 1", "input", "editor down 5", "input", "editor down 2"}));
}

}  // namespace
