/*
 * Renders one character into a 1-bit bitmap, either by copying rows of the built-in font or by
 * drawing text into an offscreen image and reading it back. Both ways replace the bitmap only once
 * they can succeed, so a failed call leaves the previous glyph in place.
 */
#include "model/glyph/CharGlyph.h"

#include "model/font/FontService.h"
#include "model/glyph/BuiltinFont.h"

#include <QPainter>

bool CCharGlyph::RenderBuiltIn(char16_t a_Char, int a_PixelSize)
{
    const int sizeIndex = PixelHeightToSizeIndex(a_PixelSize);
    const std::uint8_t* pRows = GetBuiltinGlyphRows(a_Char, sizeIndex);
    if (!pRows)
        return false;
    const int width = SizeIndexToCharWidth(sizeIndex);
    SetSize(width, a_PixelSize);
    // The font table has the leftmost pixel in bit 7 and the bitmap has it in bit 0, so each row
    // is mirrored: 0x80 is stored as 0x01.
    for (int y = 0; y < a_PixelSize; ++y)
        for (int x = 0; x < width; ++x)
            m_Bitmap.SetPixel(x, y, pRows[y] & (0x80u >> x));
    return true;
}

bool CCharGlyph::RenderFont(const QString& a_Face, char16_t a_Char, int a_PixelSize)
{
    CPointFont font;
    if (!CreateFontForPixelHeight(font, a_Face, a_PixelSize))
        return false;
    const QString text(QChar{a_Char});
    const int width = MeasureTextSize(font, text).width();
    // A QImage without width is null, which counts as failure below, so this case must be taken
    // out first.
    if (width == 0) {
        // Nothing to draw (a character of no advance): an empty glyph of the height.
        SetSize(0, a_PixelSize);
        return true;
    }
    QImage image = CreateOffscreenImage(width, a_PixelSize);
    if (image.isNull())
        return false;
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        DrawTextInColor(painter, text, CRect(0, 0, width, a_PixelSize), font, Qt::black);
    }
    // Every pixel that is not pure white becomes set, grey edge pixels included.
    m_Bitmap = CMonoBitmap::FromImage(image, qRgb(255, 255, 255));
    return true;
}

void CCharGlyph::SetSize(int a_Width, int a_Height)
{
    m_Bitmap = CMonoBitmap(a_Width, a_Height);
}
