/*
 * Checks the built-in character tables, the glyphs and text drawn from them, and the monochrome
 * bitmap that holds a rendered glyph. A pixel height maps to a size index, which selects both the
 * table and the cell width, and the character code minus 32 selects the glyph. Drawing tests paint
 * on an image larger than the target area and compare the pixels, so painting outside it shows up.
 */
#include "model/glyph/BuiltinFont.h"
#include "model/glyph/BuiltinFontData.h"
#include "model/glyph/CharGlyph.h"

#include <gtest/gtest.h>
#include <QPainter>

TEST(BuiltinFont, GlyphKindsAndSizes)
{
    struct Case {
        int m_Size;
        int m_Kind;
        bool m_Builtin;
    };
    // Kind 1 is built in at size 8 alone, kind 2 at 8, 12 and 16; other kinds and sizes have no
    // table.
    const Case cases[] = {
        {8, 1, true},  {12, 1, false}, {16, 1, false}, {24, 1, false}, {8, 2, true},  {12, 2, true},
        {16, 2, true}, {24, 2, false}, {32, 2, false}, {8, 0, false},  {8, 3, false}, {0, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasBuiltInAsciiFont(c.m_Size, EGlyphKind(c.m_Kind)), c.m_Builtin) << c.m_Size << " kind " << c.m_Kind;

    EXPECT_EQ(PixelHeightToSizeIndex(8), 0);
    EXPECT_EQ(PixelHeightToSizeIndex(12), 1);
    EXPECT_EQ(PixelHeightToSizeIndex(16), 2);
    // A height without a table gives -1, and GetBuiltinFontTable answers that index with null.
    EXPECT_EQ(PixelHeightToSizeIndex(24), -1);
    const int heights[] = {8, 12, 16, 0};
    const int widths[] = {6, 6, 8, 0};
    // Index 3 is one past the last size and must give 0 for both height and width.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(SizeIndexToPixelHeight(i), heights[i]);
        EXPECT_EQ(SizeIndexToCharWidth(i), widths[i]);
    }
    EXPECT_EQ(GetBuiltinFontTable(1), &kBuiltinFont12[0][0]);
    EXPECT_EQ(GetBuiltinFontTable(3), nullptr);
    EXPECT_EQ(GetBuiltinFontTable(-1), nullptr);
}

TEST(BuiltinFont, RendersPrintableAsciiOnly)
{
    CCharGlyph glyph;
    EXPECT_FALSE(glyph.RenderBuiltIn(31, 8));
    EXPECT_FALSE(glyph.RenderBuiltIn(127, 8));
    EXPECT_FALSE(glyph.RenderBuiltIn(u'中', 16));
    EXPECT_FALSE(glyph.RenderBuiltIn(u'A', 24));

    ASSERT_TRUE(glyph.RenderBuiltIn(u'~', 16));
    EXPECT_EQ(glyph.GetWidth(), 8);
    EXPECT_EQ(glyph.GetHeight(), 16);
    EXPECT_EQ(glyph.GetTotalBytes(), 16);
    // Table rows keep the leftmost pixel in the highest bit, hence 0x80 >> x, while the bitmap
    // keeps it in the lowest. Comparing pixel by pixel avoids mixing up the two orders.
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(glyph.GetBitmap().GetPixel(x, row), bool(kBuiltinFont16['~' - 32][row] & (0x80 >> x)));

    // Every printable character draws something except the space, and no
    // pixel lies outside its cell.
    for (int size : {8, 12, 16}) {
        const int index = PixelHeightToSizeIndex(size);
        // For a width of 6 the shift by 2 leaves 0xFC, so the two low bits of a row must be clear;
        // for a width of 8 the mask is 0xFF.
        const std::uint8_t cellMask = std::uint8_t(0xFF << (8 - SizeIndexToCharWidth(index)));
        for (char16_t c = 32; c <= 126; ++c) {
            const std::uint8_t* pRows = GetBuiltinGlyphRows(c, index);
            ASSERT_NE(pRows, nullptr);
            int lit = 0;
            for (int row = 0; row < size; ++row) {
                EXPECT_EQ(pRows[row] & ~cellMask, 0) << size << " char " << int(c);
                lit += pRows[row] != 0;
            }
            EXPECT_EQ(lit == 0, c == u' ') << size << " char " << int(c);
        }
    }
}

TEST(BuiltinFont, DrawsCellsInsideTheClip)
{
    // The image reaches beyond the 14 x 8 target area on the right, above and below.
    QImage image(24, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter must be gone before the pixels are read. The text literal is split after
        // \x01 because a B right behind it would be taken as another hex digit.
        QPainter painter(&image);
        // 'B' at x 12 is cut by the clip after two columns; \x01 draws nothing but advances.
        DrawBuiltinText(painter, CRect(0, 1, 14, 9),
                        QString::fromUtf16(u"A\x01"
                                           u"B"),
                        Qt::black, 0);
    }
    auto lit = [&image](int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); };
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 24; ++x) {
            bool expected = false;
            if (y >= 1 && y < 9) {
                const int row = y - 1;
                // Cells are 6 pixels wide: 'A' covers 0 to 5, the control character leaves 6 to 11
                // blank, and 'B' starts at 12.
                if (x < 6)
                    expected = kBuiltinFont8['A' - 32][row] & (0x80 >> x);
                else if (x >= 12 && x < 14)
                    expected = kBuiltinFont8['B' - 32][row] & (0x80 >> (x - 12));
            }
            EXPECT_EQ(lit(x, y), expected) << x << "," << y;
        }
    }
}

TEST(MonoBitmap, ImageRoundTripAndDrawing)
{
    CMonoBitmap bitmap(10, 2);
    bitmap.SetPixel(0, 0, true);
    bitmap.SetPixel(9, 1, true);
    bitmap.SetPixel(10, 1, true);  // outside: ignored
    // Ten pixels take 2 bytes per row with the leftmost in the lowest bit: pixel 0 gives 01 00,
    // and pixel 9 in the second row gives 00 02.
    EXPECT_EQ(bitmap.GetBits(), QByteArray::fromHex("01000002"));

    const QImage image = bitmap.ToImage(Qt::black, Qt::white);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(CMonoBitmap::FromImage(image, qRgb(255, 255, 255)), bitmap);

    // A 10 x 2 bitmap needs 4 bytes, so 3 bytes give an empty bitmap.
    EXPECT_TRUE(CMonoBitmap::FromBits(10, 2, QByteArray(3, '\0')).IsEmpty());

    QImage canvas(12, 4, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // Only set bits paint; the rectangle cuts off pixel 9.
        DrawBitmapBits(10, 2, bitmap.GetBits(), painter, CRect(1, 1, 9, 3), Qt::red);
    }
    const QByteArray drawn = ReadBitmapBits(canvas, CRect(0, 0, 12, 4), qRgb(255, 255, 255));
    // Pixel 0, 0 lands on canvas 1, 1, which is bit 1 of the second row, 0x02. Pixel 9 of the next
    // row would land on x = 10, beyond the right edge 9. Red reads as set because it differs from
    // the white background.
    EXPECT_EQ(drawn, QByteArray::fromHex("0000"
                                         "0200"
                                         "0000"
                                         "0000"));
}
