/*
 * Looks up and paints the built-in dot-matrix characters. Lookups by size index share one bounds
 * check, so a bad index ends as 0 or null and not as a read past the table. Text is painted cell
 * by cell, each character rendered into a fresh glyph and drawn through the painter.
 */
#include "model/glyph/BuiltinFont.h"

#include "model/glyph/BuiltinFontData.h"
#include "model/glyph/CharGlyph.h"

#include <QPainter>

namespace {

struct CBuiltinSize {
    int m_PixelHeight;
    int m_CellWidth;
    const std::uint8_t* m_pTable;
};

// The position in this array is the size index callers pass in, so the order must not change.
const CBuiltinSize kSizes[kBuiltinSizeCount] = {
    {8, 6, &kBuiltinFont8[0][0]},
    {12, 6, &kBuiltinFont12[0][0]},
    {16, 8, &kBuiltinFont16[0][0]},
};

const CBuiltinSize* FindSize(int a_SizeIndex)
{
    return a_SizeIndex >= 0 && a_SizeIndex < kBuiltinSizeCount ? &kSizes[a_SizeIndex] : nullptr;
}

}  // namespace

bool HasBuiltInAsciiFont(int a_PixelSize, EGlyphKind a_Kind)
{
    switch (a_Kind) {
    case EGlyphKind::BuiltinAt8:
        return a_PixelSize == 8;
    case EGlyphKind::BuiltinAt8To16:
        return PixelHeightToSizeIndex(a_PixelSize) >= 0;
    }
    // Reached by a value outside the two enumerators, which an int-backed enum can hold.
    return false;
}

int PixelHeightToSizeIndex(int a_PixelHeight)
{
    for (int i = 0; i < kBuiltinSizeCount; ++i)
        if (kSizes[i].m_PixelHeight == a_PixelHeight)
            return i;
    return -1;
}

int SizeIndexToPixelHeight(int a_SizeIndex)
{
    const CBuiltinSize* pSize = FindSize(a_SizeIndex);
    return pSize ? pSize->m_PixelHeight : 0;
}

int SizeIndexToCharWidth(int a_SizeIndex)
{
    const CBuiltinSize* pSize = FindSize(a_SizeIndex);
    return pSize ? pSize->m_CellWidth : 0;
}

const std::uint8_t* GetBuiltinFontTable(int a_SizeIndex)
{
    const CBuiltinSize* pSize = FindSize(a_SizeIndex);
    return pSize ? pSize->m_pTable : nullptr;
}

const std::uint8_t* GetBuiltinGlyphRows(char16_t a_Char, int a_SizeIndex)
{
    const CBuiltinSize* pSize = FindSize(a_SizeIndex);
    if (!pSize || a_Char < kBuiltinFirstChar || a_Char > kBuiltinLastChar)
        return nullptr;
    // One byte per row makes the height the stride: 'A' (65) at size index 1 starts at (65 - 32) *
    // 12 = 396.
    return pSize->m_pTable + (a_Char - kBuiltinFirstChar) * pSize->m_PixelHeight;
}

void DrawBuiltinChar(QPainter& a_Painter, const CRect& a_Clip, int a_X, int a_Y, char16_t a_Char, QColor a_Colour,
                     int a_SizeIndex)
{
    CCharGlyph glyph;
    // A bad size index gives height 0, which no size has, so rendering fails here.
    if (!glyph.RenderBuiltIn(a_Char, SizeIndexToPixelHeight(a_SizeIndex)))
        return;
    CRect target(a_X, a_Y, a_X + glyph.GetWidth(), a_Y + glyph.GetHeight());
    target.left = qMax(target.left, a_Clip.left);
    target.top = qMax(target.top, a_Clip.top);
    target.right = qMin(target.right, a_Clip.right);
    target.bottom = qMin(target.bottom, a_Clip.bottom);
    if (target.IsEmpty())
        return;
    // Draw the whole glyph clipped to the part inside a_Clip.
    a_Painter.save();
    a_Painter.setClipRect(target.ToQRect(), Qt::IntersectClip);
    // Takes the full rectangle because Draw starts the glyph at its left edge; the trimmed one
    // would shift it. With a_X 7, a clip from 10 and a 6-wide cell, columns 3 to 5 show at 10 to
    // 12.
    glyph.GetBitmap().Draw(a_Painter, CRect(a_X, a_Y, a_X + glyph.GetWidth(), a_Y + glyph.GetHeight()), a_Colour);
    a_Painter.restore();
}

void DrawBuiltinText(QPainter& a_Painter, const CRect& a_Clip, const QString& a_Text, QColor a_Colour, int a_SizeIndex)
{
    const int advance = SizeIndexToCharWidth(a_SizeIndex);
    if (advance == 0)
        return;
    int x = a_Clip.left;
    for (QChar c : a_Text) {
        // A cell that straddles the edge is still drawn and cut by DrawBuiltinChar.
        if (x >= a_Clip.right)
            break;
        DrawBuiltinChar(a_Painter, a_Clip, x, a_Clip.top, c.unicode(), a_Colour, a_SizeIndex);
        x += advance;
    }
}
