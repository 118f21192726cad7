#pragma once

#include <cstdint>

// The panel's keypad: the value editor and the global key functions read
// the same keys in their own ways.
enum EPanelKey : std::uint32_t {
    kKeyEntrySequence = 1,
    kKeyUp = 2,     // previous screen outside the editor
    kKeyDown = 3,   // next screen
    kKeyLeft = 4,   // focus back
    kKeyRight = 5,  // focus on
    kKeyEscape = 6,
    kKeyEnter = 7,
    kKeyMinus = 8,  // the alarm screen outside the editor
    kKeyClear = 9,
    kKeyOne = 10,   // up to 9 at 18
    kKeyNine = 18,
    kKeyZero = 19,
};

// A key event of the panel: key down or up of key 1-32.
struct CKeyEvent {
    static constexpr std::uint32_t kTypeDown = 1;
    static constexpr std::uint32_t kTypeUp = 2;

    std::uint32_t m_Type = kTypeDown;
    std::uint32_t m_Key = 0;

    bool IsDown() const { return m_Type == kTypeDown; }
    bool operator==(const CKeyEvent&) const = default;
};
