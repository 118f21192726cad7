/*
 * Reads a text resource and draws it as a row of glyph pictures. Create checks the resource and
 * keeps only the table offset and its count; the glyphs are fetched from the image whenever they
 * are measured or drawn. The image must therefore outlive the text.
 */
#include "simulator/core/image/TextRes.h"

#include "simulator/core/image/HmiImage.h"

std::unique_ptr<CTextRes> CTextRes::Create(CHmiImage& a_Image, std::uint32_t a_Offset)
{
    const CImageView& view = a_Image.GetView();
    // Five bytes are needed: the kind byte and the DWORD table offset behind it. The high nibble
    // of the kind byte is ignored.
    if (a_Offset == 0 || !view.Contains(a_Offset, 5) || (view.Byte(a_Offset) & 0x0F) != ImageLayout::kKindText)
        return nullptr;
    const std::uint32_t table = view.Dword(a_Offset + 1);
    // A glyph table that is missing or outside the image leaves a text without glyphs.
    const bool tableInside = table != 0 && view.Contains(table, 1);
    const std::uint8_t count = tableInside ? view.Byte(table) : 0;
    return std::unique_ptr<CTextRes>(new CTextRes(a_Image, count, tableInside ? table : 0));
}

const CBitmapRes* CTextRes::GetGlyph(unsigned a_Index) const
{
    if (a_Index >= m_GlyphCount)
        return nullptr;
    return m_Image.LoadBitmapRes(m_Image.GetTableEntry(m_Table, a_Index));
}

CLcdPoint CTextRes::GetCellSize() const
{
    // Glyph 0 sets the cell for the whole text, even where later glyphs differ in size.
    const CBitmapRes* glyph = GetGlyph(0);
    return glyph ? glyph->GetSize() : CLcdPoint();
}

CLcdPoint CTextRes::GetTextSize() const
{
    int width = 0;
    for (unsigned i = 0; i < m_GlyphCount; ++i)
        if (const CBitmapRes* glyph = GetGlyph(i))
            width += glyph->GetWidth();
    return {width, GetCellSize().y};
}

void CTextRes::Draw(CSurface& a_Surface, const CLcdRect& a_Rect, bool a_Inverse,
                    std::span<const std::uint8_t> a_GlyphNumbers) const
{
    int x = a_Rect.left;
    const auto drawGlyph = [&](unsigned a_Index) {
        if (const CBitmapRes* glyph = GetGlyph(a_Index)) {
            glyph->Draw(a_Surface, {x, a_Rect.top}, a_Inverse);
            x += glyph->GetWidth();
        }
    };
    if (a_GlyphNumbers.empty()) {
        for (unsigned i = 0; i < m_GlyphCount; ++i)
            drawGlyph(i);
        return;
    }
    for (std::uint8_t number : a_GlyphNumbers) {
        if (number == 0)
            break;
        // Number 3 draws glyph index 2; a number past the count gets nullptr from GetGlyph and
        // leaves x alone.
        drawGlyph(number - 1u);
    }
}
