#pragma once

#include "simulator/core/lcd/LcdRect.h"

#include <cstdint>
#include <memory>
#include <span>

class CBitmapRes;
class CHmiImage;
class CSurface;

// A text as read from the image: a table of glyph pictures, one per character
// in text order. The glyphs stay in the image.
class CTextRes {
public:
    // A text object when the resource at a_Offset is a text, else nullptr.
    static std::unique_ptr<CTextRes> Create(CHmiImage& a_Image, std::uint32_t a_Offset);

    std::uint8_t GetGlyphCount() const { return m_GlyphCount; }
    // Image offset of the glyph table (its count byte; 0 without table).
    std::uint32_t GetGlyphTable() const { return m_Table; }

    // Picture of glyph i (the image's shared picture), nullptr past the count
    // or for a character without glyph.
    const CBitmapRes* GetGlyph(unsigned a_Index) const;
    // Size of glyph 0; (0,0) without glyphs.
    CLcdPoint GetCellSize() const;
    // Sum of the glyph widths and the height of glyph 0.
    CLcdPoint GetTextSize() const;

    // Without glyph numbers: every glyph left to right from a_Rect's top-left
    // corner. With them: the glyphs with those 1-based numbers (up to a 0 or
    // the end of the span); a number without glyph draws nothing and takes no room.
    void Draw(CSurface& a_Surface, const CLcdRect& a_Rect, bool a_Inverse,
              std::span<const std::uint8_t> a_GlyphNumbers = {}) const;

private:
    CTextRes(CHmiImage& a_Image, std::uint8_t a_Count, std::uint32_t a_Table)
        : m_Image(a_Image), m_GlyphCount(a_Count), m_Table(a_Table)
    {
    }

    CHmiImage& m_Image;
    std::uint8_t m_GlyphCount;
    std::uint32_t m_Table;
};
