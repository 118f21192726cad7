#pragma once

#include "simulator/core/platform/Platform.h"
#include "simulator/core/screen/Element.h"

#include <cstdint>
#include <string>
#include <vector>

// The alarm list on a screen: the active alarms or the history, one row per
// entry from the scroll position down, each with an optional number, date
// and time in the alarm table's digit glyphs, then the alarm's own text.
// Rows of alarms that went are inverted; a text too long for its row can
// scroll sideways.
class CAlarmListElement : public CElement {
public:
    using CElement::CElement;

    bool Load(std::uint32_t a_Id) override;
    bool Update() override;
    void Draw(CSurface& a_Surface) override;
    // 2 moves the first row down the list, 3 back.
    void OnScroll(int a_Request) override;

    std::uint32_t GetOptions() const { return m_Options; }
    std::uint32_t GetFirstRow() const { return m_FirstRow; }
    std::uint32_t GetMarqueeOffset() const { return m_MarqueeOffset; }

    // The text in front of a row's alarm text: number, date and time as the
    // option word asks, each followed by a blank.
    static std::string FormatRowPrefix(std::uint32_t a_Options, char a_Separator, std::uint32_t a_Number,
                                       const CRtcBytes& a_Stamp);
    // Glyph numbers (1-based) of the digit text for each character; a
    // character the digit text lacks is drawn as the blank.
    static std::vector<std::uint8_t> ToDigitGlyphs(const std::string& a_Text);

private:
    bool ShowsHistory() const;
    // Draws the row's alarm text from a_X; returns the row's height.
    int DrawRowText(CSurface& a_Surface, std::uint32_t a_Record, int a_X, int a_Y, int a_MinHeight);

    std::uint32_t m_Options = 0;
    char m_Separator = '-';
    std::uint8_t m_MarqueeStep = 0;
    std::uint16_t m_MarqueeInterval = 0;
    std::uint32_t m_FirstRow = 0;
    std::uint32_t m_MarqueeOffset = 0;
};
