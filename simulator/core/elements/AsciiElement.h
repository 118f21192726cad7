#pragma once

#include "simulator/core/screen/Element.h"

#include <cstdint>

// An ASCII string: the register's bytes as characters, low byte of each word
// first, drawn with the glyphs of the printable codes.
class CAsciiElement : public CElement {
public:
    // The element draws from a buffer of this many bytes: longer strings are cut.
    static constexpr std::uint32_t kMaxChars = 32;

    using CElement::CElement;

    bool Load(std::uint32_t a_Id) override;
    void Draw(CSurface& a_Surface) override;

private:
    std::uint32_t m_CharCount = 0;
};
