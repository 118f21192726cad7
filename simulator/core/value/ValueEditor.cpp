/*
 * Runs the editing of one value, from the first key to the write. Begin or BeginKeyMode sets up
 * the state, HandleKey turns key presses into changes of the text and cursor, and Enter sends the
 * text through CommitText to the host before End clears the state. The cursor may stand at
 * m_Length, one place past the last character, where typing shifts the text left. Changes to be
 * shown set a redraw flag, which TakeRedraw reads and clears.
 */
#include "simulator/core/value/ValueEditor.h"

#include "simulator/core/value/ValueCodec.h"

#include <algorithm>

namespace {

// The order in which up and down step the character under the cursor.
constexpr std::string_view kStepCycle = "0123456789ABCDEF.-";

}  // namespace

void CValueEditor::Begin(std::uint32_t a_Length, std::uint32_t a_Cursor, std::string_view a_Text, std::uint32_t a_Owner,
                         const CDataFormat& a_Format, const CPlcAddrRec& a_Address)
{
    m_Length = std::min(a_Length, kMaxLength);
    m_Cursor = std::min(a_Cursor, m_Length);
    m_Owner = a_Owner;
    m_Format = a_Format;
    m_Address = a_Address;
    // The initial text stays visible until the first accepted character replaces it.
    m_Flags = kFlagReplaceText | kFlagRedraw;
    m_Text.clear();
    // A text that starts with '*', the character GetDisplayText masks passwords with, is not taken
    // over, and editing starts empty.
    if (!a_Text.empty() && a_Text[0] != '*')
        m_Text.assign(a_Text.substr(0, m_Length));
}

void CValueEditor::BeginKeyMode(std::uint32_t a_Owner)
{
    // Length 1 and cursor 0 are there to satisfy IsActive, which also needs a nonzero owner.
    m_Length = 1;
    m_Cursor = 0;
    m_Owner = a_Owner;
    m_Format = CDataFormat();
    m_Address = CPlcAddrRec();
    m_Flags = kFlagKeyMode | kFlagRedraw;
    m_Text.clear();
}

// Does not tell the host; End does that.
void CValueEditor::Reset()
{
    m_Length = 0;
    m_Cursor = kCursorInactive;
    m_Owner = 0;
    m_Flags = 0;
    m_Text.clear();
}

bool CValueEditor::IsActive() const
{
    // Reset breaks the length, cursor and owner conditions together, since its inactive cursor of
    // 255 is not below 128.
    return m_Length >= 1 && m_Length <= kMaxLength && m_Cursor < 128 && m_Owner != 0;
}

bool CValueEditor::TakeRedraw()
{
    const bool redraw = (m_Flags & kFlagRedraw) != 0;
    m_Flags &= ~kFlagRedraw;
    return redraw;
}

bool CValueEditor::HandleKey(const CUiEvent& a_Event)
{
    if (!IsActive() || a_Event.m_Type != CUiEvent::kKeyDown)
        return false;
    const std::uint32_t key = a_Event.m_Param;
    m_Flags |= kFlagRedraw;
    if (key >= kKeyOne && key <= kKeyNine) {
        // Relies on consecutive key codes for 1 to 9: kKeyOne + 4 types '5'.
        Type(static_cast<char>('1' + (key - kKeyOne)));
        return true;
    }
    switch (key) {
    case kKeyZero:
        Type('0');
        return true;
    case kKeyMinus:
        TypeMinus();
        return true;
    case kKeyClear:
        Clear();
        return true;
    default:
        break;
    }
    // Digits, minus and clear were handled above, so they work in key mode too. Enter is not taken
    // here and returns false.
    if (m_Flags & kFlagKeyMode) {
        switch (key) {
        case kKeyUp:
        case kKeyDown:
            m_Host.ScrollRequest(key);
            return true;
        case kKeyEscape:
            Cancel();
            return true;
        default:
            return false;
        }
    }
    switch (key) {
    case kKeyUp:
        StepCharacter(1);
        return true;
    case kKeyDown:
        StepCharacter(-1);
        return true;
    case kKeyLeft:
        MoveCursor(-1);
        return true;
    case kKeyRight:
        MoveCursor(1);
        return true;
    case kKeyEscape:
        Cancel();
        return true;
    case kKeyEnter:
        Enter();
        return true;
    default:
        return false;
    }
}

// Digits pass for any format within the length; the other characters depend on the format, and a
// minus also on standing first.
bool CValueEditor::IsAllowed(char a_Char, std::uint32_t a_Place) const
{
    if (a_Place >= m_Length)
        return false;
    if (a_Char >= '0' && a_Char <= '9')
        return true;
    const CDataFormat::EType type = m_Format.GetType();
    switch (a_Char) {
    case '-':
        return a_Place == 0 &&
               (type == CDataFormat::kSigned || type == CDataFormat::kFloat || type == CDataFormat::kDouble);
    case '.':
        return m_Format.GetDecimals() > 0;
    default:
        return a_Char >= 'A' && a_Char <= 'F' && type == CDataFormat::kHex;
    }
}

void CValueEditor::Type(char a_Char)
{
    std::uint32_t place = m_Cursor;
    const bool full = place >= m_Length;
    if (full)
        place = m_Length - 1;  // the text moves left to make room
    if (!IsAllowed(a_Char, place))
        return;
    // Comes after the check, so a refused character leaves the initial text in place. The cursor
    // does not move when the text is cleared.
    if (m_Flags & kFlagReplaceText) {
        m_Flags &= ~kFlagReplaceText;
        m_Text.clear();
    }
    // Fills the gap before the cursor: typing 5 at cursor 2 in an empty text gives "005".
    if (m_Text.size() < m_Cursor)
        m_Text.append(m_Cursor - m_Text.size(), '0');
    // With length 4, typing 5 after "1234" gives "2345", and the cursor stays past the end.
    if (full) {
        m_Text.erase(0, 1);
        m_Text.resize(m_Length - 1, '0');
        m_Text.push_back(a_Char);
        m_Cursor = m_Length;
        return;
    }
    // Overwrites rather than inserts: 9 typed at place 1 of "1234" gives "1934".
    if (place < m_Text.size())
        m_Text[place] = a_Char;
    else
        m_Text.push_back(a_Char);
    m_Cursor = place + 1;
}

void CValueEditor::TypeMinus()
{
    const std::uint32_t place = m_Cursor >= m_Length ? m_Length - 1 : m_Cursor;
    // One key serves both signs: a minus where it is allowed, otherwise a decimal point, which
    // Type still checks against the format.
    Type(IsAllowed('-', place) ? '-' : '.');
}

void CValueEditor::StepCharacter(int a_Direction)
{
    if (m_Cursor >= m_Length)
        return;
    char current = m_Cursor < m_Text.size() ? m_Text[m_Cursor] : '0';
    if (current == '*')
        current = '0';
    const std::size_t found = kStepCycle.find(current);
    const int size = static_cast<int>(kStepCycle.size());
    int at = found == std::string_view::npos ? 0 : static_cast<int>(found);
    // Skips characters the format does not allow. For an unsigned decimal without decimals, up
    // from '9' passes the letters, point and minus and lands on '0'.
    for (int tries = 0; tries < size; ++tries) {
        // Adding size keeps the index from going negative: down from 0 gives 17.
        at = (at + a_Direction + size) % size;
        if (IsAllowed(kStepCycle[static_cast<std::size_t>(at)], m_Cursor))
            break;
    }
    if (m_Text.size() <= m_Cursor)
        m_Text.resize(m_Cursor + 1, '0');
    m_Text[m_Cursor] = kStepCycle[static_cast<std::size_t>(at)];
}

void CValueEditor::MoveCursor(int a_Direction)
{
    if (a_Direction < 0) {
        if (m_Cursor == 0)
            m_Cursor = m_Length;
        else if (m_Cursor >= m_Length)
            m_Cursor = m_Length >= 2 ? m_Length - 2 : 0;
        else
            --m_Cursor;
    } else {
        m_Cursor = m_Cursor >= m_Length ? 0 : m_Cursor + 1;
    }
}

std::string CValueEditor::GetDisplayText() const
{
    std::string text = m_Text;
    // The fill goes into the copy, not the buffer. The length check keeps the inactive cursor of
    // 255 from adding zeros.
    if (text.size() < m_Cursor && m_Cursor <= m_Length)
        text.append(m_Cursor - text.size(), '0');
    if (m_Format.IsPassword())
        for (std::size_t i = 0; i < text.size(); ++i)
            if (i != m_Cursor)
                text[i] = '*';
    return text;
}

void CValueEditor::Clear()
{
    m_Text.clear();
    m_Cursor = 0;
    m_Flags = (m_Flags & ~kFlagReplaceText) | kFlagRedraw;
}

void CValueEditor::End()
{
    // Kept because Reset clears it. The host is called after the reset, so it finds the editor
    // inactive.
    const std::uint32_t owner = m_Owner;
    Reset();
    if (owner)
        m_Host.RedrawElement(owner);
}

void CValueEditor::Enter()
{
    // An empty text writes nothing and moves on; a refused one stays open for correction.
    if (!m_Text.empty() && !CommitText())
        return;
    if (m_Host.IsSequentialEntry())
        m_Host.EnterNextField();
    else
        End();
}

bool CValueEditor::CommitText()
{
    CValueBytes value;
    bool valid = m_Format.Parse(m_Text, value);
    // The register may be narrower than the format's value: cutting the value
    // short would write a different number.
    const std::uint32_t size = m_Address.GetByteSize();
    // For example, 300 is refused for a one-byte register. Formats that are not integers skip this
    // check.
    if (valid && m_Format.IsInteger() && size > 0 && size < value.m_Size) {
        // A signed value needs its sign extended: a 4-byte -1 read as unsigned would be 4294967295
        // and would not fit two bytes.
        const std::int64_t number = m_Format.GetType() == CDataFormat::kSigned
                                        ? CValueCodec::ReadSigned(value.Get())
                                        : static_cast<std::int64_t>(CValueCodec::ReadUnsigned(value.Get()));
        valid = m_Format.GetType() == CDataFormat::kSigned ? CValueCodec::FitsSigned(number, size)
                                                           : CValueCodec::FitsUnsigned(number, size);
    }
    // An invalid text never reaches the host, and a write the host refuses raises the same status.
    if (!valid || !m_Host.WriteValue(m_Address, value.Get())) {
        m_Host.RaiseCommStatus(kStatusDataInvalid);
        return false;
    }
    return true;
}

void CValueEditor::BlinkStep(std::uint32_t a_Ticks)
{
    if (!IsActive())
        return;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFFE to 2 is 4
    // ticks.
    if (a_Ticks - m_BlinkStamp >= kBlinkTicks) {
        m_BlinkStamp = a_Ticks;
        m_Flags ^= kFlagBlinkPhase;
        m_Flags |= kFlagRedraw;
    }
}
