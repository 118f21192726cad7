/*
 * Checks one-bit drawing surfaces, from single pixels through spans, frames, lines, bitmaps and
 * text to block copies between surfaces. A surface keeps one bit per pixel, with each row starting
 * on a new byte, either in a buffer from Create() or in memory that the test passes in. Many tests
 * draw and then compare Art(), a text picture, while the byte-level tests look at the buffer to
 * catch changes beside the target. Drawing is cut at the surface's edges and does nothing without
 * a buffer, and the last test drives this with random calls.
 */
#include "simulator/core/fonts/BuiltinFont.h"
#include "simulator/core/lcd/Surface.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

// The surface's pixels inside a_Area as rows of '#' (set) and '.' (clear).
std::string Art(const CSurface& a_Surface, const CLcdRect& a_Area)
{
    // Every row ends in a newline, the last one too, so an expected picture can be written as one
    // string literal per row.
    std::string art;
    for (int y = a_Area.top; y <= a_Area.bottom; ++y) {
        for (int x = a_Area.left; x <= a_Area.right; ++x)
            art += a_Surface.GetPixel(x, y) ? '#' : '.';
        art += '\n';
    }
    return art;
}

std::string Art(const CSurface& a_Surface)
{
    return Art(a_Surface, a_Surface.GetRect());
}

std::vector<std::uint8_t> Bytes(const CSurface& a_Surface)
{
    return {a_Surface.GetBuffer().begin(), a_Surface.GetBuffer().end()};
}

CSurface& Made(CSurface& a_Surface, int a_Width, int a_Height)
{
    // A failed Create() is reported here, but the caller still gets the surface and goes on
    // without a buffer.
    EXPECT_TRUE(a_Surface.Create(a_Width, a_Height));
    return a_Surface;
}

TEST(Surface, PixelsAreBitsLeastSignificantFirst)
{
    CSurface surface;
    Made(surface, 12, 2);
    // 12 pixels need two bytes per row, so row 1 starts at byte 2 and pixel (9, 1) is bit 1 of
    // byte 3: the 0x02 below.
    EXPECT_EQ(surface.GetStride(), 2);
    EXPECT_EQ(surface.GetBufferSize(), 4u);
    surface.SetPixel(0, 0, true);
    surface.SetPixel(9, 1, true);
    surface.SetPixel(7, 0, true);
    EXPECT_EQ(Bytes(surface), (std::vector<std::uint8_t>{0x81, 0x00, 0x00, 0x02}));
    surface.SetPixel(7, 0, false);
    EXPECT_EQ(Bytes(surface), (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0x02}));

    // Outside the surface: reads give 0, writes do nothing (x 12-15 lie in the
    // row's last byte but not in the surface).
    for (CLcdPoint p : {CLcdPoint(12, 0), CLcdPoint(15, 1), CLcdPoint(-1, 0), CLcdPoint(0, 2), CLcdPoint(0, -1)}) {
        surface.SetPixel(p.x, p.y, true);
        EXPECT_EQ(surface.GetPixel(p.x, p.y), 0);
    }
    EXPECT_EQ(Bytes(surface), (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0x02}));
    surface.Clear();
    EXPECT_EQ(Bytes(surface), (std::vector<std::uint8_t>(4, 0)));
}

TEST(Surface, BuffersAndSizesThatCannotHoldTheSurfaceGiveNoBuffer)
{
    std::array<std::uint8_t, 16> buffer{};
    // 16 x 8 needs 2 * 8 = 16 bytes, just what the array has; a ninth row would need 18.
    CSurface fits(16, 8, buffer);
    EXPECT_TRUE(fits.HasBuffer());
    CSurface tooSmall(16, 9, buffer);
    EXPECT_FALSE(tooSmall.HasBuffer());
    CSurface zero(0, 8, buffer);
    EXPECT_FALSE(zero.HasBuffer());

    CSurface surface;
    EXPECT_FALSE(surface.Create(0, 5));
    EXPECT_FALSE(surface.Create(5, -1));
    EXPECT_FALSE(surface.Create(CSurface::kMaxSide + 1, 1));
    EXPECT_FALSE(surface.HasBuffer());
    surface.SetPixel(0, 0, true);  // draws nothing, and does not crash
    surface.DrawText("AB", CLcdRect(0, 0, 20, 7), false);
    EXPECT_EQ(surface.GetPixel(0, 0), 0);
}

TEST(Surface, SpansAreCutAtBothEdges)
{
    CSurface surface;
    Made(surface, 20, 3);
    // Pixels left of the edge still use up the count: 6 pixels from -3 leave 3.
    surface.FillSpan(-3, 0, true, 6);   // pixels 0-2
    surface.FillSpan(17, 1, true, 10);  // pixels 17-19
    surface.FillSpan(5, 2, true, 9);    // pixels 5-13, over a byte boundary
    surface.InvertSpan(6, 2, 3);        // pixels 6-8 cleared again
    surface.FillSpan(0, 3, true, 20);   // below the surface
    surface.FillSpan(2, 0, true, 0);    // empty
    surface.FillSpan(2, 0, true, -4);
    EXPECT_EQ(Art(surface),
              "###.................\n"
              ".................###\n"
              ".....#...#####......\n");
    // Row bytes: stride 3.
    EXPECT_EQ(Bytes(surface), (std::vector<std::uint8_t>{0x07, 0x00, 0x00, 0x00, 0x00, 0x0E, 0x20, 0x3E, 0x00}));
    surface.FillSpan(0, 2, false, 1000000);
    EXPECT_EQ(Art(surface, CLcdRect(0, 2, 19, 2)), "....................\n");
}

TEST(Surface, RectanglesFilledFramedClearedAndInverted)
{
    struct Case {
        CLcdRect rect;
        // 0 fills the rectangle; other values give the thickness of the frame, measured inwards
        // from its edges.
        unsigned lineWidth;
        const char* art;
    } cases[] = {
        {CLcdRect(2, 2, 2, 2), 1,
         "........\n"
         "........\n"
         "..#.....\n"
         "........\n"
         "........\n"
         "........\n"},
        {CLcdRect(1, 1, 6, 4), 1,
         "........\n"
         ".######.\n"
         ".#....#.\n"
         ".#....#.\n"
         ".######.\n"
         "........\n"},
        {CLcdRect(0, 0, 7, 5), 2,
         "########\n"
         "########\n"
         "##....##\n"
         "##....##\n"
         "########\n"
         "########\n"},
        {CLcdRect(1, 1, 3, 4), 0,
         "........\n"
         ".###....\n"
         ".###....\n"
         ".###....\n"
         ".###....\n"
         "........\n"},
        {CLcdRect(1, 1, 4, 3), 2,  // a frame wider than half the rectangle fills it
         "........\n"
         ".####...\n"
         ".####...\n"
         ".####...\n"
         "........\n"
         "........\n"},
        {CLcdRect(-3, 3, 4, 9), 1,  // cut at the left and bottom edges
         "........\n"
         "........\n"
         "........\n"
         "#####...\n"
         "....#...\n"
         "....#...\n"},
        {CLcdRect(5, 1, 4, 3), 0,  // invalid: nothing
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"},
    };
    for (const Case& c : cases) {
        CSurface surface;
        Made(surface, 8, 6);
        // For (-3, 3)-(4, 9) the left and bottom sides lie outside the surface and stay unseen:
        // the frame is cut, not closed along the surface's edge.
        surface.DrawRect(c.rect, true, c.lineWidth);
        EXPECT_EQ(Art(surface), c.art) << "width " << c.lineWidth;
    }

    CSurface surface;
    Made(surface, 8, 6);
    surface.DrawRect(CLcdRect(0, 0, 7, 5), true, 0);
    // Clears a ring one pixel wide and leaves the core (2, 2)-(5, 3) set.
    surface.DrawRect(CLcdRect(1, 1, 6, 4), false, 1);
    surface.ClearRect(CLcdRect(6, -2, 20, 0));
    // Row 2 is "#.####.#" before this. Inverting x 3 to 7 clears 3, 4, 5 and 7 and sets 6, which
    // gives "#.#...#."; x 8 and 9 are cut.
    surface.InvertRect(CLcdRect(3, 2, 9, 3));
    EXPECT_EQ(Art(surface),
              "######..\n"
              "#......#\n"
              "#.#...#.\n"
              "#.#...#.\n"
              "#......#\n"
              "########\n");
}

TEST(Surface, LinesSetOnePixelPerStepOfTheLongerAxis)
{
    struct Case {
        // Both end points are drawn. From (0, 0) to (5, 2) there is one pixel per x, with y = 2x /
        // 5 rounded: 0, 0, 1, 1, 2, 2.
        CLcdPoint from, to;
        const char* art;
    } cases[] = {
        {{0, 0},
         {5, 2},
         "##......\n"
         "..##....\n"
         "....##..\n"
         "........\n"
         "........\n"
         "........\n"},
        {{5, 2},
         {0, 0},  // the same pixels backwards
         "##......\n"
         "..##....\n"
         "....##..\n"
         "........\n"
         "........\n"
         "........\n"},
        {{0, 0},
         {2, 5},
         "#.......\n"
         "#.......\n"
         ".#......\n"
         ".#......\n"
         "..#.....\n"
         "..#.....\n"},
        {{7, 0},
         {4, 3},
         ".......#\n"
         "......#.\n"
         ".....#..\n"
         "....#...\n"
         "........\n"
         "........\n"},
        {{6, 4},
         {1, 4},
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         ".######.\n"
         "........\n"},
        {{3, 5},
         {3, 2},
         "........\n"
         "........\n"
         "...#....\n"
         "...#....\n"
         "...#....\n"
         "...#....\n"},
        {{-2, -1},
         {8, 4},  // through the surface from outside to outside
         "#.......\n"
         ".##.....\n"
         "...##...\n"
         ".....##.\n"
         ".......#\n"
         "........\n"},
        {{2, 3},
         {2, 3},
         "........\n"
         "........\n"
         "........\n"
         "..#.....\n"
         "........\n"
         "........\n"},
    };
    for (const Case& c : cases) {
        CSurface surface;
        Made(surface, 8, 6);
        // The slope comes from the full line even when its ends lie outside. From (-2, -1) to (8,
        // 4), x = 2 gives y = -1 + 4 / 2 = 1, and x = 1 gives 0.5, drawn in row 1. Moving the ends
        // to the surface's edge first could change the steps.
        surface.DrawLine(c.from, c.to, true);
        EXPECT_EQ(Art(surface), c.art) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }

    CSurface surface;
    Made(surface, 8, 6);
    surface.DrawRect(surface.GetRect(), true, 0);
    surface.DrawLine({0, 0}, {5, 2}, false);
    EXPECT_EQ(Art(surface, CLcdRect(0, 0, 7, 2)),
              "..######\n"
              "##..####\n"
              "####..##\n");
}

TEST(Surface, WriteRowKeepsThePixelsBesideTheSpan)
{
    struct Case {
        std::uint8_t before0, before1, source;
        // x is the target of source bit 0. A negative x drops the first source bits: 0xB5 at -3
        // gives 0xB5 >> 3 = 0x16.
        int x, count;
        std::uint8_t after0, after1;
    } cases[] = {
        {0x00, 0x00, 0xFF, 6, 3, 0xC0, 0x01},  // bits 6-7 of byte 0, bit 0 of byte 1
        {0xFF, 0xFF, 0x05, 6, 3, 0x7F, 0xFF},  // pixels 6, 7, 8 = 1, 0, 1
        {0xFF, 0xFF, 0x00, 6, 3, 0x3F, 0xFE},
        {0x00, 0x00, 0xB5, -3, 8, 0x16, 0x00},  // source bits 3-7 land at pixels 0-4
        {0x00, 0x00, 0xFF, 14, 8, 0x00, 0x00},  // 14-15 are past the 14-pixel row
        {0x00, 0x00, 0xFF, 10, 8, 0x00, 0x3C},  // cut at the right edge (pixels 10-13)
        {0xAA, 0x55, 0xFF, 0, 0, 0xAA, 0x55},
    };
    for (const Case& c : cases) {
        // The surface draws straight into this array, whose bytes 2 and 3 are row 1.
        std::array<std::uint8_t, 4> buffer{c.before0, c.before1, 0x00, 0x00};
        CSurface surface(14, 2, buffer);
        const std::uint8_t source[1] = {c.source};
        surface.WriteRow(source, c.x, 0, c.count);
        EXPECT_EQ(buffer[0], c.after0) << "x " << c.x << " n " << c.count;
        EXPECT_EQ(buffer[1], c.after1) << "x " << c.x << " n " << c.count;
        EXPECT_EQ(buffer[2], 0x00);  // next row untouched
    }
}

TEST(Surface, WriteRowOverManyBytesAtAnOddOffset)
{
    std::array<std::uint8_t, 5> buffer{};
    CSurface surface(40, 1, buffer);
    const std::uint8_t source[3] = {0x81, 0xFF, 0x01};  // 17 pixels: 1 0000001 11111111 1
    // The target starts at bit 5, so a source byte is split over two target bytes: bit 0 of 0x81
    // goes to pixel 5 in byte 0, and bit 7 to pixel 12 in byte 1.
    surface.WriteRow(source, 5, 0, 17);
    // Pixel 5 + i = source bit i: pixels 5, 12-20, 21 set.
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 5>{0x20, 0xF0, 0x3F, 0x00, 0x00}));
    // A source shorter than the count writes only what it has.
    surface.WriteRow(std::span<const std::uint8_t>(source, 1), 32, 0, 16);
    EXPECT_EQ(buffer[4], 0x81);
}

TEST(Surface, ReadRowReadsZeroOutsideAndClearsTrailingBits)
{
    std::array<std::uint8_t, 4> buffer{0xFF, 0x03, 0x5A, 0x00};  // row 0: pixels 0-9 set
    CSurface surface(10, 2, buffer);
    // The filler 0xEE shows which destination bytes are written and which are left.
    std::array<std::uint8_t, 2> dest{0xEE, 0xEE};
    surface.ReadRow(dest, 6, 0, 12);
    // Destination bit i is pixel 6 + i: pixels 6 to 9 give 0x0F, and from pixel 10 on the read
    // lies outside the row.
    EXPECT_EQ(dest, (std::array<std::uint8_t, 2>{0x0F, 0x00}));
    dest = {0xEE, 0xEE};
    // Bits 0 and 1 stand for x -2 and -1 and read 0; pixels 0 to 2 land in bits 2 to 4, which is
    // 0x1C. Five pixels need one byte, and its unused bits are cleared.
    surface.ReadRow(dest, -2, 0, 5);
    EXPECT_EQ(dest, (std::array<std::uint8_t, 2>{0x1C, 0xEE}));  // only the first byte is written
    surface.ReadRow(dest, 1, 1, 8);
    EXPECT_EQ(dest[0], 0x2D);  // 0x5A >> 1
    surface.ReadRow(dest, 0, 2, 16);
    EXPECT_EQ(dest, (std::array<std::uint8_t, 2>{0x00, 0x00}));
    // The count is bounded by the destination.
    std::array<std::uint8_t, 1> one{};
    surface.ReadRow(one, 0, 0, 100);
    EXPECT_EQ(one[0], 0xFF);
}

TEST(Surface, BitmapsAreWrittenRowByRow)
{
    // 10 pixels wide: two bytes per row.
    const std::uint8_t rows[] = {0x01, 0x02,  // pixels 0 and 9
                                 0xF0, 0x00,  // pixels 4-7
                                 0xFF, 0x03};
    CSurface surface;
    Made(surface, 12, 4);
    surface.DrawBitmap(CLcdRect::FromSize(1, 0, 10, 4), rows, false);  // the fourth row is missing
    EXPECT_EQ(Art(surface),
              ".#........#.\n"
              ".....####...\n"
              ".##########.\n"
              "............\n");
    surface.Clear();
    // Inverted, row 0 has pixels 1 to 8 set. From x = -4, source pixels 4 to 9 land at 0 to 5, so
    // 0 to 4 are set. The padding bits past pixel 9 must not turn up as ink.
    surface.DrawBitmap(CLcdRect::FromSize(-4, 1, 10, 2), rows, true);
    EXPECT_EQ(Art(surface),
              "............\n"
              "#####.......\n"
              "....##......\n"
              "............\n");
}

CSurface& WithText(CSurface& a_Surface, std::string_view a_Text, const CLcdRect& a_Rect, bool a_Inverse = false)
{
    a_Surface.DrawText(a_Text, a_Rect, a_Inverse);
    return a_Surface;
}

TEST(Surface, SmallTextGoesInSixBySixCells)
{
    CSurface ab, a, b;
    Made(ab, 18, 8);
    Made(a, 18, 8);
    Made(b, 18, 8);
    WithText(ab, "AB", ab.GetRect());
    WithText(a, "A", a.GetRect());
    WithText(b, "B", CLcdRect(6, 0, 17, 7));
    // The two glyphs lie in different cells, so the pictures can be equal only if both are blank;
    // the comparison below would then prove nothing.
    EXPECT_NE(Art(a), Art(b));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 18; ++x) {
            EXPECT_EQ(ab.GetPixel(x, y), a.GetPixel(x, y) | b.GetPixel(x, y)) << x << "," << y;
            if (x % 6 == 5) {
                EXPECT_EQ(ab.GetPixel(x, y), 0) << "the sixth column of a cell is blank";
            }
        }

    // Inverse turns the whole cell over, blank column included.
    CSurface inverse;
    Made(inverse, 18, 8);
    WithText(inverse, "AB", inverse.GetRect(), true);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(inverse.GetPixel(x, y), 1 - ab.GetPixel(x, y)) << x << "," << y;
    // x 12 is the first pixel after the two cells; the rest of the rectangle is not inverted.
    EXPECT_EQ(inverse.GetPixel(12, 0), 0);

    // Cells are drawn while they still start inside the rectangle; the text
    // ends at a NUL; codes below 32 are blank cells.
    CSurface cut;
    Made(cut, 30, 8);
    // The cells start at 0, 6 and 12. The second starts inside the rectangle, whose right edge is
    // 9, and is drawn in full up to 11; the third is dropped.
    WithText(cut, "ABA", CLcdRect(0, 0, 9, 7));
    EXPECT_EQ(Art(cut, CLcdRect(0, 0, 11, 7)), Art(ab, CLcdRect(0, 0, 11, 7)));
    std::string blank;
    for (int y = 0; y < 8; ++y)
        blank += std::string(18, '.') + '\n';
    EXPECT_EQ(Art(cut, CLcdRect(12, 0, 29, 7)), blank);
    CSurface stops;
    Made(stops, 18, 8);
    // The length is given because a view made from the plain literal would end at the NUL, and B
    // would not be passed at all.
    WithText(stops, std::string_view("A\0B", 3), stops.GetRect());
    EXPECT_EQ(Art(stops), Art(a));
    CSurface control;
    Made(control, 18, 8);
    // The literal is in two parts because B is a hex digit and would otherwise be read as part of
    // the escape.
    WithText(control,
             "\x01"
             "B",
             control.GetRect());
    EXPECT_EQ(Art(control), Art(b));
}

// Pixel (x, y) of a 12 x 12 glyph.
int GlyphPixel(const std::uint8_t* a_Glyph, int a_X, int a_Y)
{
    // Each row takes two bytes with the leftmost pixel in bit 0: (9, 2) is bit 1 of byte 2 * 2 + 1
    // = 5.
    return (a_Glyph[a_Y * 2 + a_X / 8] >> (a_X % 8)) & 1;
}

TEST(Surface, StatusTextDrawsWideGlyphsBetweenBlankCells)
{
    // "数 值 无 效 " in GB2312, as the status line draws it at (3, 4).
    const std::string_view text = "\xCA\xFD \xD6\xB5 \xCE\xDE \xD0\xA7 ";
    CSurface line;
    Made(line, 12 * 6 + 6, 16);
    line.DrawText(text, CLcdRect(3, 4, 77, 15), false);

    const std::uint8_t* glyphs[] = {FindBuiltinGlyph(0xCA, 0xFD), FindBuiltinGlyph(0xD6, 0xB5),
                                    FindBuiltinGlyph(0xCE, 0xDE), FindBuiltinGlyph(0xD0, 0xA7)};
    for (const std::uint8_t* glyph : glyphs)
        ASSERT_NE(glyph, nullptr);
    int setPixels = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < line.GetWidth(); ++x) {
            int expected = 0;
            // Integer division rounds towards zero, so x 0 to 2 also give cell 0, with a negative
            // inCell; the test x >= 3 keeps them out of GlyphPixel(). x 75 to 77 give cell 4, past
            // the end of glyphs, which cell < 4 stops.
            const int cell = (x - 3) / 18, inCell = (x - 3) % 18;
            // Glyph cells 3-14, 21-32, 39-50, 57-68 over rows 0-11 (4 above the line).
            if (x >= 3 && cell < 4 && inCell < 12 && y < 12)
                expected = GlyphPixel(glyphs[cell], inCell, y);
            EXPECT_EQ(line.GetPixel(x, y), expected) << x << "," << y;
            setPixels += line.GetPixel(x, y);
        }
    // Rules out blank glyphs, for which every comparison above would hold on an empty surface.
    EXPECT_GT(setPixels, 4 * 12);
}

TEST(Surface, TwoByteEdgeCasesOfText)
{
    CSurface a, lone, unknown;
    Made(a, 30, 16);
    Made(lone, 30, 16);
    Made(unknown, 30, 16);
    WithText(a, "A", CLcdRect(0, 4, 29, 15));
    // A lead byte before a small byte draws nothing and does not advance.
    WithText(lone,
             "\xCA"
             "A",
             CLcdRect(0, 4, 29, 15));
    EXPECT_EQ(Art(lone), Art(a));
    // A pair that is not one of the ten is a blank 12-pixel cell.
    WithText(unknown,
             "\xB0\xA1"
             "A",
             CLcdRect(0, 4, 29, 15));
    CSurface shifted;
    Made(shifted, 30, 16);
    // A blank two-byte cell moves A by 12 pixels, so drawing A at x 12 gives the same picture.
    WithText(shifted, "A", CLcdRect(12, 4, 29, 15));
    EXPECT_EQ(Art(unknown), Art(shifted));
    // A lead byte as the last byte.
    CSurface last;
    Made(last, 30, 16);
    WithText(last, "A\xCA", CLcdRect(0, 4, 29, 15));
    EXPECT_EQ(Art(last), Art(a));
}

TEST(Blit, NegativeDestinationMovesTheSourcePoint)
{
    CSurface source, dest;
    Made(source, 8, 1);
    Made(dest, 8, 1);
    const std::uint8_t row[1] = {0b10110100};  // pixels 2, 4, 5, 7
    source.WriteRow(row, 0, 0, 8);
    EXPECT_EQ(BlitSurface(source, dest, {0, 0}, {-2, 0}, 8, 1, kBlitCopy), kBlitCopied);
    EXPECT_EQ(Art(dest), "#.##.#..\n");  // source columns 2-7 at 0-5
}

TEST(Blit, BlocksAreCutAtAllEdgesOfBothSurfaces)
{
    CSurface source;
    Made(source, 6, 4);
    // The source is all set, so each picture shows exactly which block was copied.
    source.DrawRect(source.GetRect(), true, 0);
    struct Case {
        CLcdPoint from, to;
        int width, height;
        int result;
        const char* art;
    } cases[] = {
        {{0, 0},
         {5, 3},
         6,
         4,
         kBlitCopied,  // cut at the destination's right and bottom
         "..........\n"
         "..........\n"
         "..........\n"
         ".....#####\n"
         ".....#####\n"},
        {{4, 2},
         {0, 0},
         6,
         6,
         kBlitCopied,  // cut at the source's right and bottom
         "##........\n"
         "##........\n"
         "..........\n"
         "..........\n"
         "..........\n"},
        {{-2, -1},
         {0, 0},
         4,
         3,
         kBlitCopied,  // negative source point moves the destination
         "..........\n"
         "..##......\n"
         "..##......\n"
         "..........\n"
         "..........\n"},
        {{0, 0},
         {-2, 0},
         4,
         2,
         kBlitCopied,  // negative destination point shrinks a block narrower than its source
         "##........\n"
         "##........\n"
         "..........\n"
         "..........\n"
         "..........\n"},
        {{0, 0},
         {-6, 0},
         6,
         4,
         kBlitNothing,
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"},
        {{6, 0},
         {0, 0},
         3,
         3,
         kBlitNothing,
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"},
        {{0, 0},
         {0, 0},
         0,
         3,
         kBlitNothing,
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"},
    };
    for (const Case& c : cases) {
        CSurface dest;
        Made(dest, 10, 5);
        // A cut on one side moves the other point by the same amount: from (-2, -1) with 4 x 3
        // pixels, the destination becomes (2, 1) and 2 x 2 pixels remain.
        EXPECT_EQ(BlitSurface(source, dest, c.from, c.to, c.width, c.height, kBlitCopy), c.result);
        EXPECT_EQ(Art(dest), c.art) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
    CSurface empty, dest;
    Made(dest, 10, 5);
    // A missing buffer on either side has its own result, apart from a block that is cut to
    // nothing.
    EXPECT_EQ(BlitSurface(empty, dest, {0, 0}, {0, 0}, 3, 3, kBlitCopy), kBlitNoBuffer);
    EXPECT_EQ(BlitSurface(source, empty, {0, 0}, {0, 0}, 3, 3, kBlitCopy), kBlitNoBuffer);
}

TEST(Blit, RowCopiesReplaceTransparentCopiesOnlySet)
{
    CSurface source, opaque, transparent;
    Made(source, 4, 2);
    source.DrawLine({0, 0}, {3, 1}, true);  // "##..", "..##"
    for (CSurface* dest : {&opaque, &transparent}) {
        Made(*dest, 14, 3);
        dest->DrawRect(dest->GetRect(), true, 1);
    }
    BlitSurface(source, opaque, {0, 0}, {6, 0}, 4, 2, kBlitCopy);
    // The clear source pixels at x 8 and 9 leave the frame's top row whole here, while the plain
    // copy clears them.
    BlitSurface(source, transparent, {0, 0}, {6, 0}, 4, 2, kBlitTransparent);
    EXPECT_EQ(Art(opaque),
              "########..####\n"
              "#.......##...#\n"
              "##############\n");
    EXPECT_EQ(Art(transparent),
              "##############\n"
              "#.......##...#\n"
              "##############\n");
}

TEST(Blit, OverlappingCopyWithinOneSurface)
{
    CSurface surface;
    Made(surface, 12, 1);
    const std::uint8_t row[2] = {0b00101101, 0};  // pixels 0, 2, 3, 5
    surface.WriteRow(row, 0, 0, 12);
    // Source and target share pixels 3 to 7. Copying upwards in place would read pixel 6 after it
    // was set from pixel 3 and so set pixel 9, which has to stay clear.
    EXPECT_EQ(BlitSurface(surface, surface, {0, 0}, {3, 0}, 8, 1, kBlitCopy), kBlitCopied);
    EXPECT_EQ(Art(surface), "#.##.##.#...\n");
}

// Any call, however far outside, keeps to the surface's own bytes.
TEST(Surface, NoCallWritesOutsideTheBuffer)
{
    constexpr int kWidth = 19, kHeight = 7, kStride = 3;
    constexpr std::size_t kFrame = kStride * kHeight;
    std::vector<std::uint8_t> memory(kFrame + 64, 0xA5);
    // The surface gets only the first 3 * 7 = 21 bytes; the 64 behind them keep 0xA5 and show a
    // write past the end.
    CSurface frame(kWidth, kHeight, std::span(memory).first(kFrame));
    CSurface element;
    Made(element, 13, 5);
    element.DrawRect(element.GetRect(), true, 0);

    // The fixed seed gives the same generator values in each run, so a failure can be repeated.
    std::mt19937 random(7);
    auto coordinate = [&] {
        const int choices[] = {-32768, -40, -13, -1, 0, 1, 6, 7, 8, 12, 18, 19, 20, 40, 32767};
        // Two calls in three give -20 to 39, around the 19 x 7 frame; the rest pick an edge or
        // extreme value. The cast comes before the subtraction, which would wrap in unsigned
        // arithmetic.
        return random() % 3 ? int(random() % 60) - 20 : choices[random() % std::size(choices)];
    };
    const std::uint8_t rows[64] = {0xFF, 0x0F, 0xF0, 0x55};
    for (int i = 0; i < 4000; ++i) {
        const int x = coordinate(), y = coordinate(), u = coordinate(), v = coordinate();
        const CLcdRect rect(x, y, u, v);
        switch (random() % 10) {
        case 0:
            frame.SetPixel(x, y, true);
            break;
        case 1:
            frame.FillSpan(x, y, random() % 2, u);
            break;
        case 2:
            frame.InvertSpan(x, y, u);
            break;
        case 3:
            frame.DrawRect(rect, random() % 2, random() % 20);
            break;
        case 4:
            frame.InvertRect(rect);
            break;
        case 5:
            frame.DrawLine({x, y}, {u, v}, random() % 2);
            break;
        case 6:
            // u can ask for far more than the 512 pixels in rows, and then the source length is
            // the limit.
            frame.WriteRow(rows, x, y, u);
            break;
        case 7:
            frame.DrawBitmap(rect, rows, random() % 2);
            break;
        case 8:
            frame.DrawText("AB \xCA\xFD\xB3\xAC \x7F", rect, random() % 2);
            break;
        case 9:
            BlitSurface(element, frame, {u, v}, {x, y}, coordinate(), coordinate(), int(random() % 2));
            break;
        }
    }
    // Checked once after all the calls, so a failure tells the byte but not the call that wrote
    // it.
    for (std::size_t i = kFrame; i < memory.size(); ++i)
        ASSERT_EQ(memory[i], 0xA5) << "byte " << i;
}

}  // namespace
