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
    kKeyOne = 10,  // up to 9 at 18
    kKeyNine = 18,
    kKeyZero = 19,
};
