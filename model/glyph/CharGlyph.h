#pragma once
// One rendered character: from the built-in dot-matrix font or from a font
// face through the font service, in the image's row format.
#include "model/glyph/MonoBitmap.h"

#include <QString>

class CCharGlyph {
public:
    // The built-in glyph of a_Char at 8, 12 or 16 pixels: cell width x pixel
    // height. False outside 32-126 or at another size.
    bool RenderBuiltIn(char16_t a_Char, int a_PixelSize);
    // a_Char in a_Face fitted to a_PixelSize: as wide as the character's
    // advance, exactly a_PixelSize rows. False when no font fits.
    bool RenderFont(const QString& a_Face, char16_t a_Char, int a_PixelSize);
    // All pixels clear.
    void SetSize(int a_Width, int a_Height);

    int GetWidth() const { return m_Bitmap.GetWidth(); }
    int GetHeight() const { return m_Bitmap.GetHeight(); }
    int GetBytesPerRow() const { return m_Bitmap.GetBytesPerRow(); }
    int GetTotalBytes() const { return int(m_Bitmap.GetBits().size()); }
    const QByteArray& GetBits() const { return m_Bitmap.GetBits(); }
    const CMonoBitmap& GetBitmap() const { return m_Bitmap; }

private:
    CMonoBitmap m_Bitmap;
};
