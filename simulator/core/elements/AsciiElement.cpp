#include "simulator/core/elements/AsciiElement.h"

#include "format/ImageLayout.h"
#include "simulator/core/image/TextRes.h"
#include "simulator/core/lcd/Surface.h"

#include <algorithm>
#include <array>

namespace {

// The glyph text holds the codes 32-127 in order; any other code shows the
// first glyph, the blank.
constexpr std::uint8_t kFirstCode = 32;
constexpr std::uint8_t kLastCode = 127;
constexpr std::uint8_t kOtherGlyph = 1;

}  // namespace

bool CAsciiElement::Load(std::uint32_t a_Id)
{
    m_CharCount = 0;
    if (!CElement::Load(a_Id))
        return false;
    const std::uint32_t options = GetTypeOptions();
    SetFlag(kFlagTextInverse, (options & ImageLayout::kTextInverted) != 0);
    m_CharCount = std::min(options >> ImageLayout::kAsciiCharCountShift, kMaxChars);
    return true;
}

void CAsciiElement::Draw(CSurface& a_Surface)
{
    // A value shorter than the string leaves zero bytes, shown as blanks.
    std::array<std::uint8_t, kMaxChars> chars{};
    if (!m_Items || !ReadValue(chars))
        return;
    const CTextRes* text = GetText(0);
    if (!text || m_CharCount == 0)
        return;
    std::array<std::uint8_t, kMaxChars> glyphs{};
    for (std::uint32_t i = 0; i < m_CharCount; ++i) {
        const std::uint8_t code = chars[i];
        glyphs[i] =
            code >= kFirstCode && code <= kLastCode ? static_cast<std::uint8_t>(code - kFirstCode + 1) : kOtherGlyph;
    }
    // A glyph number past the text's table draws nothing.
    text->Draw(a_Surface, a_Surface.GetRect(), HasFlag(kFlagTextInverse),
               std::span<const std::uint8_t>(glyphs).first(m_CharCount));
}
