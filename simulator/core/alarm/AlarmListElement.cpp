/*
 * Draws the alarm manager's active or history entries as rows and keeps two positions between
 * draws: the first visible row and the sideways scroll offset. Load reads the options from the
 * image, Update and OnScroll move the positions and invalidate the element, and Draw builds the
 * rows anew from the manager's current entries. A row's prefix is formatted as text, turned into
 * glyph numbers and drawn with the manager's digit text; the alarm's own text follows it.
 */
#include "simulator/core/alarm/AlarmListElement.h"

#include "format/ImageLayout.h"
#include "simulator/core/alarm/AlarmManager.h"
#include "simulator/core/fonts/BuiltinFont.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/image/TextRes.h"
#include "simulator/core/lcd/Surface.h"
#include "simulator/core/screen/PanelDisplay.h"

#include <algorithm>
#include <string_view>

namespace IL = ImageLayout;

namespace {

// Values of the date field in the option word, after masking and shifting. A value outside this
// list leaves the date out of the row.
enum EDateForm : std::uint32_t {
    kDateDayMonthYear = 1,
    kDateMonthDayYear = 2,
    kDateYearMonthDay = 3,
    kDateMonthDay = 4
};
enum ETimeForm : std::uint32_t { kTimeWithSeconds = 1, kTimeWithoutSeconds = 2 };

// Blank between the end of a text and its repetition in a scrolling row.
constexpr int kMarqueeGap = 8;

// Pads with zeros on the left but never cuts: 7 with two digits gives "07", 123 with two digits
// stays "123".
std::string Padded(unsigned a_Value, std::size_t a_Digits)
{
    std::string text = std::to_string(a_Value);
    if (text.size() < a_Digits)
        text.insert(0, a_Digits - text.size(), '0');
    return text;
}

}  // namespace

bool CAlarmListElement::Load(std::uint32_t a_Id)
{
    if (!CElement::Load(a_Id))
        return false;
    const CImageView& view = m_Panel.GetImage().GetView();
    m_Options = view.Dword(m_TypeData);
    m_Separator = static_cast<char>(view.Byte(m_TypeData + IL::kAlarmListSeparatorOffset));
    m_MarqueeStep = view.Byte(m_TypeData + IL::kAlarmListStepOffset);
    m_MarqueeInterval = view.Word(m_TypeData + IL::kAlarmListIntervalOffset);
    m_FirstRow = 0;
    m_MarqueeOffset = 0;
    return true;
}

bool CAlarmListElement::ShowsHistory() const
{
    return (m_Options & IL::kAlarmListHistory) != 0;
}

// A changed list may have become shorter, so the first row is pulled back to the last entry: with
// first row 5 and 3 entries left it becomes 2, and with an empty list 0. The marquee interval is
// tested only when the option is set.
bool CAlarmListElement::Update()
{
    const CAlarmManager& alarms = m_Panel.GetAlarms();
    if (alarms.IsChanged()) {
        const std::uint32_t count = alarms.GetEntryCount(ShowsHistory());
        m_FirstRow = std::min(m_FirstRow, count > 0 ? count - 1 : 0);
        Invalidate();
    }
    if ((m_Options & IL::kAlarmListMarquee) && IsIntervalElapsed(m_MarqueeInterval)) {
        m_MarqueeOffset += m_MarqueeStep;
        Invalidate();
    }
    return CElement::Update();
}

void CAlarmListElement::OnScroll(int a_Request)
{
    // The comparison is written as m_FirstRow + 1 < count because count - 1 would wrap round for
    // an empty list. Requests other than 2 and 3 move nothing but still cause a redraw.
    const std::uint32_t count = m_Panel.GetAlarms().GetEntryCount(ShowsHistory());
    if (a_Request == 2 && m_FirstRow + 1 < count)
        ++m_FirstRow;
    else if (a_Request == 3 && m_FirstRow > 0)
        --m_FirstRow;
    Invalidate();
}

std::string CAlarmListElement::FormatRowPrefix(std::uint32_t a_Options, char a_Separator, std::uint32_t a_Number,
                                               const CRtcBytes& a_Stamp)
{
    std::string text;
    if (a_Options & IL::kAlarmListNumbers)
        text += std::to_string(a_Number) + ' ';

    // The stamp counts years from 1900: 124 gives 2024, shown as "2024" or "24" depending on the
    // option.
    const unsigned fullYear = 1900u + a_Stamp[kRtcYear];
    const std::string year = a_Options & IL::kAlarmListFourDigitYear ? Padded(fullYear, 4) : Padded(fullYear % 100, 2);
    // This option affects only day and month; hours, minutes and seconds keep two digits.
    const std::size_t dayDigits = a_Options & IL::kAlarmListNoLeadingZeros ? 1 : 2;
    const std::string day = Padded(a_Stamp[kRtcDay], dayDigits);
    const std::string month = Padded(a_Stamp[kRtcMonth], dayDigits);
    // Puts the separator between the parts only and ends with the blank that divides the date from
    // what follows. Day 5, month 3, year 124 with '-' and two-digit fields gives "05-03-24 " in
    // day-month-year form.
    const auto join = [a_Separator](std::initializer_list<const std::string*> a_Parts) {
        std::string joined;
        for (const std::string* part : a_Parts) {
            if (!joined.empty())
                joined += a_Separator;
            joined += *part;
        }
        return joined + ' ';
    };
    switch ((a_Options & IL::kAlarmListDateMask) >> IL::kAlarmListDateShift) {
    case kDateDayMonthYear:
        text += join({&day, &month, &year});
        break;
    case kDateMonthDayYear:
        text += join({&month, &day, &year});
        break;
    case kDateYearMonthDay:
        text += join({&year, &month, &day});
        break;
    case kDateMonthDay:
        text += join({&month, &day});
        break;
    default:
        break;
    }

    const std::string hour = Padded(a_Stamp[kRtcHour], 2);
    const std::string minute = Padded(a_Stamp[kRtcMinute], 2);
    switch ((a_Options & IL::kAlarmListTimeMask) >> IL::kAlarmListTimeShift) {
    case kTimeWithSeconds:
        text += hour + ':' + minute + ':' + Padded(a_Stamp[kRtcSecond], 2) + ' ';
        break;
    case kTimeWithoutSeconds:
        text += hour + ':' + minute + ' ';
        break;
    default:
        break;
    }
    return text;
}

std::vector<std::uint8_t> CAlarmListElement::ToDigitGlyphs(const std::string& a_Text)
{
    const std::string_view digits(IL::kAlarmDigitChars);
    std::vector<std::uint8_t> glyphs;
    glyphs.reserve(a_Text.size());
    for (const char c : a_Text) {
        std::size_t position = digits.find(c);
        if (position == std::string_view::npos)
            position = digits.find(' ');
        // Glyph numbers start at 1, so the character at index 0 of the digit set becomes glyph 1.
        glyphs.push_back(static_cast<std::uint8_t>(position + 1));
    }
    return glyphs;
}

void CAlarmListElement::Draw(CSurface& a_Surface)
{
    const CAlarmManager& alarms = m_Panel.GetAlarms();
    const bool history = ShowsHistory();
    const std::uint32_t count = alarms.GetEntryCount(history);
    if (count == 0) {
        a_Surface.DrawText("No Alarm", a_Surface.GetRect(), false);
        return;
    }
    // Without a digit text the cell is 0 x 0: no prefix is drawn, and the alarm text starts at the
    // left edge.
    const CTextRes* digits = alarms.GetDigitText();
    const CLcdPoint cell = digits ? digits->GetCellSize() : CLcdPoint();
    // A row is never less than one line high, so that rows always advance.
    const int minHeight = cell.y > 0 ? cell.y : kSmallCellHeight;
    // Rows can differ in height, so y adds up the heights actually returned. Drawing stops at the
    // first row that would start below the surface; the last row may be cut off at the bottom.
    int y = 0;
    for (std::uint32_t index = m_FirstRow; index < count && y < a_Surface.GetHeight(); ++index) {
        const CAlarmEvent* entry = alarms.GetEntry(history, index);
        if (!entry)
            break;
        // Numbers count from 1 at the head of the list, not from the first visible row, so an
        // entry's number does not change when the list is scrolled.
        const std::string prefix = FormatRowPrefix(m_Options, m_Separator, index + 1, entry->m_Stamp);
        if (digits) {
            const std::vector<std::uint8_t> glyphs = ToDigitGlyphs(prefix);
            digits->Draw(a_Surface, CLcdRect::FromSize(0, y, a_Surface.GetWidth(), minHeight), false, glyphs);
        }
        // Each prefix character takes one glyph cell, so a prefix of 9 characters with cells 6
        // wide puts the text at x = 54.
        const int textX = cell.x * static_cast<int>(prefix.size());
        const int height = DrawRowText(a_Surface, entry->m_Record, textX, y, minHeight);
        // The inversion must follow both drawing steps, as it flips the finished pixels across the
        // full row width.
        if (!entry->IsActive())
            a_Surface.InvertRect(CLcdRect::FromSize(0, y, a_Surface.GetWidth(), height));
        y += height;
    }
}

// Creates the text resource for this one draw. A row whose text cannot be created still takes
// a_MinHeight, so the rows below keep moving down.
int CAlarmListElement::DrawRowText(CSurface& a_Surface, std::uint32_t a_Record, int a_X, int a_Y, int a_MinHeight)
{
    CHmiImage& image = m_Panel.GetImage();
    const std::unique_ptr<CTextRes> text =
        CTextRes::Create(image, image.GetView().Dword(a_Record + IL::kAlarmRecordTextOffset));
    if (!text)
        return a_MinHeight;
    const CLcdPoint size = text->GetTextSize();
    const int height = size.y > 0 ? size.y : a_MinHeight;
    const int space = a_Surface.GetWidth() - a_X;
    // The strip is used only for a text wider than the space left. Since it is then wider than
    // that space, two copies are enough to fill the row.
    if (!(m_Options & IL::kAlarmListMarquee) || size.x <= space || space <= 0) {
        text->Draw(a_Surface, CLcdRect::FromSize(a_X, a_Y, size.x, height), false);
        return height;
    }
    // The text and a gap go round in a strip; the row shows the strip from
    // the marquee offset on, wrapping to its start.
    const int stripWidth = size.x + kMarqueeGap;
    CSurface strip;
    if (!strip.Create(stripWidth, height))
        return height;
    text->Draw(strip, strip.GetRect(), false);
    // All rows share one offset, and each wraps it at its own strip width. With a text 100 wide
    // the strip is 108; offset 250 gives from = 34. In a space of 80 the first copy shows 74
    // columns and the second the remaining 6 from the strip's start.
    const int from = static_cast<int>(m_MarqueeOffset % static_cast<std::uint32_t>(stripWidth));
    const int first = std::min(stripWidth - from, space);
    BlitSurface(strip, a_Surface, CLcdPoint(from, 0), CLcdPoint(a_X, a_Y), first, height, kBlitCopy);
    if (first < space)
        BlitSurface(strip, a_Surface, CLcdPoint(0, 0), CLcdPoint(a_X + first, a_Y), space - first, height, kBlitCopy);
    return height;
}
