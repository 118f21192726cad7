#pragma once
// A 1-bit picture in the image's row format: rows top to bottom, each row
// (width + 7) / 8 bytes, the leftmost pixel in bit 0, a set bit a lit
// (foreground) pixel. Glyphs, bitmap files, the bitmap library and the
// canvas all use this one type.
#include "model/util/Rect.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

class QPainter;

// (width + 7) / 8.
int BytesPerRow(int a_Width);

class CMonoBitmap {
public:
    CMonoBitmap() = default;
    // All pixels clear; a negative size counts as 0.
    CMonoBitmap(int a_Width, int a_Height);
    // a_Bits must hold BytesPerRow(width) x height bytes, else the result is empty.
    static CMonoBitmap FromBits(int a_Width, int a_Height, const QByteArray& a_Bits);
    // Every pixel that differs from a_Background becomes a set bit.
    static CMonoBitmap FromImage(const QImage& a_Image, QRgb a_Background);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetBytesPerRow() const { return BytesPerRow(m_Width); }
    bool IsEmpty() const { return m_Width == 0 || m_Height == 0; }
    const QByteArray& GetBits() const { return m_Bits; }

    // Pixels outside the bitmap read as clear and ignore writes.
    bool GetPixel(int a_X, int a_Y) const;
    void SetPixel(int a_X, int a_Y, bool a_On);

    // Set bits in a_On, clear bits in a_Off (either may be transparent).
    QImage ToImage(QColor a_On, QColor a_Off) const;
    // Paints the set bits in a_Colour with the top-left at a_Rect's top-left,
    // only inside a_Rect.
    void Draw(QPainter& a_Painter, const CRect& a_Rect, QColor a_Colour) const;

    bool operator==(const CMonoBitmap&) const = default;

private:
    int m_Width = 0;
    int m_Height = 0;
    QByteArray m_Bits;
};

// The pixels of a_Rect in a_Image, set where they differ from a_Background,
// rows top to bottom, bit 0 leftmost, every row starting a new byte.
QByteArray ReadBitmapBits(const QImage& a_Image, const CRect& a_Rect, QRgb a_Background);
// Sets one pixel in a_Colour for every set bit, the bitmap's top-left at
// a_Rect's top-left, only inside a_Rect.
void DrawBitmapBits(int a_Width, int a_Height, const QByteArray& a_Bits, QPainter& a_Painter, const CRect& a_Rect,
                    QColor a_Colour);
