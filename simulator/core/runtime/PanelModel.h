#pragma once

#include <array>
#include <cstdint>
#include <string>

// A key of the panel picture, in picture pixels (y from the top). An all-zero
// rectangle is no key.
struct CKeyRect {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;

    bool IsEmpty() const { return x == 0 && y == 0 && width == 0 && height == 0; }
    // Edges included, as the window's hit test counts them.
    bool Contains(int a_X, int a_Y) const
    {
        return !IsEmpty() && a_X >= x && a_X <= x + width && a_Y >= y && a_Y <= y + height;
    }
};

// Where the LCD sits in the picture and how many LCD pixels it has.
struct CLcdGeometry {
    std::int16_t x = 0;
    std::int16_t y = 0;  // counted in the picture file's row order (from the bottom)
    std::int16_t width = 0;
    std::int16_t height = 0;
};

enum EPanelModelFlag : std::uint32_t {
    kPanelHasWheel = 1u << 0,      // mouse-wheel turns are counted
    kPanelShapedWindow = 1u << 1,  // the window is cut to the panel's outline
};

inline constexpr int kPanelKeyRects = 32;
// Rectangle 32 of a layout acts as this key (the encoder knob is the enter key).
inline constexpr int kKnobKey = 7;

struct CPanelModel {
    std::uint32_t m_Flags = 0;
    std::string m_Picture;  // file name of the panel picture beside the program
    CLcdGeometry m_Lcd;
    std::array<CKeyRect, kPanelKeyRects> m_Keys{};

    bool HasWheel() const { return m_Flags & kPanelHasWheel; }
    bool IsShaped() const { return m_Flags & kPanelShapedWindow; }
    // The key under a picture point: the first rectangle that holds it, 0 for none.
    int HitTestKey(int a_X, int a_Y) const;
};

// The built-in table of panel models: 32 entries, 0 never selected, 1 and 2
// the two kd2207 panels, all others empty until the command line fills them.
inline constexpr int kPanelModelCount = 32;
const CPanelModel& GetBuiltInPanelModel(int a_Index);

// Key layout n (0 numeric keypad, 1 encoder panel); other values fall back to 0.
const std::array<CKeyRect, kPanelKeyRects>& GetKeyLayout(int a_Layout);
// LCD geometry n; only index 0 is defined, other values fall back to it.
const CLcdGeometry& GetLcdGeometry(int a_Index);

// Key mask bit of key k (1-32): bit k-1; 0 for no key.
inline std::uint32_t KeyMaskOf(int a_Key)
{
    return a_Key >= 1 && a_Key <= 32 ? 1u << (a_Key - 1) : 0u;
}
