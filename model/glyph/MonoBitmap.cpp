/*
 * Stores, converts and paints 1-bit pictures. The byte count matches the width and height at all
 * times: the constructor allocates it, and FromBits refuses anything else. Pixel access and the
 * row copies rely on that match. Images come in through ReadBitmapBits and go out through ToImage,
 * which Draw uses for painting.
 */
#include "model/glyph/MonoBitmap.h"

#include <QPainter>

#include <cstring>

// Rounds up to whole bytes: 8 pixels take 1 byte, 9 take (9 + 7) / 8 = 2.
int BytesPerRow(int a_Width)
{
    return a_Width > 0 ? (a_Width + 7) / 8 : 0;
}

CMonoBitmap::CMonoBitmap(int a_Width, int a_Height) : m_Width(qMax(a_Width, 0)), m_Height(qMax(a_Height, 0))
{
    m_Bits = QByteArray(qsizetype(BytesPerRow(m_Width)) * m_Height, '\0');
}

CMonoBitmap CMonoBitmap::FromBits(int a_Width, int a_Height, const QByteArray& a_Bits)
{
    // The negative sizes are tested first because BytesPerRow turns a negative width into 0, which
    // could match an empty array.
    if (a_Width < 0 || a_Height < 0 || a_Bits.size() != qsizetype(BytesPerRow(a_Width)) * a_Height)
        return {};
    CMonoBitmap bitmap;
    bitmap.m_Width = a_Width;
    bitmap.m_Height = a_Height;
    bitmap.m_Bits = a_Bits;
    return bitmap;
}

CMonoBitmap CMonoBitmap::FromImage(const QImage& a_Image, QRgb a_Background)
{
    return FromBits(a_Image.width(), a_Image.height(),
                    ReadBitmapBits(a_Image, CRect(0, 0, a_Image.width(), a_Image.height()), a_Background));
}

bool CMonoBitmap::GetPixel(int a_X, int a_Y) const
{
    if (a_X < 0 || a_Y < 0 || a_X >= m_Width || a_Y >= m_Height)
        return false;
    // Pixel 10 of a row is bit 2 of its second byte.
    return (quint8(m_Bits[qsizetype(a_Y) * GetBytesPerRow() + a_X / 8]) >> (a_X % 8)) & 1;
}

void CMonoBitmap::SetPixel(int a_X, int a_Y, bool a_On)
{
    if (a_X < 0 || a_Y < 0 || a_X >= m_Width || a_Y >= m_Height)
        return;
    // Non-const access detaches the shared byte array, so earlier copies of this bitmap keep their
    // pixels.
    char& byte = m_Bits[qsizetype(a_Y) * GetBytesPerRow() + a_X / 8];
    const quint8 mask = quint8(1u << (a_X % 8));
    byte = char(a_On ? quint8(byte) | mask : quint8(byte) & ~mask);
}

QImage CMonoBitmap::ToImage(QColor a_On, QColor a_Off) const
{
    // MonoLSB keeps the row format: pixel 0 in bit 0 of each byte.
    QImage image(m_Width, m_Height, QImage::Format_MonoLSB);
    if (image.isNull())
        return image;
    // Index 0 is a clear bit and index 1 a set one, so the order of the colours matters.
    image.setColorTable({a_Off.rgba(), a_On.rgba()});
    const int rowBytes = GetBytesPerRow();
    // Copied row by row because QImage pads its scan lines to 4 bytes: a 10-pixel row has 2 bytes
    // here and 4 there.
    for (int y = 0; y < m_Height; ++y)
        memcpy(image.scanLine(y), m_Bits.constData() + qsizetype(y) * rowBytes, size_t(rowBytes));
    return image;
}

void CMonoBitmap::Draw(QPainter& a_Painter, const CRect& a_Rect, QColor a_Colour) const
{
    if (IsEmpty() || a_Rect.IsEmpty())
        return;
    a_Painter.save();
    // Intersecting keeps a clip the caller has already set; a plain clip would replace it.
    a_Painter.setClipRect(a_Rect.ToQRect(), Qt::IntersectClip);
    a_Painter.drawImage(a_Rect.TopLeft(), ToImage(a_Colour, Qt::transparent));
    a_Painter.restore();
}

QByteArray ReadBitmapBits(const QImage& a_Image, const CRect& a_Rect, QRgb a_Background)
{
    const int width = qMax(a_Rect.Width(), 0);
    const int height = qMax(a_Rect.Height(), 0);
    const int rowBytes = BytesPerRow(width);
    QByteArray bits(qsizetype(rowBytes) * height, '\0');
    // Alpha is forced to opaque on both sides, so only red, green and blue are compared.
    const QRgb background = a_Background | 0xFF000000u;
    for (int y = 0; y < height; ++y) {
        const int sy = a_Rect.top + y;
        // Parts of the rectangle outside the image keep their place in the result as clear pixels.
        if (sy < 0 || sy >= a_Image.height())
            continue;
        for (int x = 0; x < width; ++x) {
            const int sx = a_Rect.left + x;
            if (sx < 0 || sx >= a_Image.width())
                continue;
            if ((a_Image.pixel(sx, sy) | 0xFF000000u) != background)
                bits[qsizetype(y) * rowBytes + x / 8] =
                    char(quint8(bits[qsizetype(y) * rowBytes + x / 8]) | (1u << (x % 8)));
        }
    }
    return bits;
}

void DrawBitmapBits(int a_Width, int a_Height, const QByteArray& a_Bits, QPainter& a_Painter, const CRect& a_Rect,
                    QColor a_Colour)
{
    // Bits of the wrong length give an empty bitmap, and then nothing is painted.
    CMonoBitmap::FromBits(a_Width, a_Height, a_Bits).Draw(a_Painter, a_Rect, a_Colour);
}
