/*
 * Checks how text and bitmap resources are recognised, measured and drawn. The fixture builds and
 * loads the sample image afresh for each test and gives it a small empty surface. The drawing
 * tests turn that surface into rows of characters and compare them with a picture worked out from
 * the sample's row bytes.
 */
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/image/TextRes.h"
#include "simulator/core/lcd/Surface.h"
#include "tests/simimage/SampleImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The surface's pixels as rows of '#' and '.'.
std::string Pixels(const CSurface& a_Surface, int a_Width, int a_Height)
{
    std::string out;
    // A width or height below the surface's own shows just its top left part.
    for (int y = 0; y < a_Height; ++y) {
        for (int x = 0; x < a_Width; ++x)
            out += a_Surface.GetPixel(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

class TextResTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Sample = BuildSampleImage();
        // A fatal failure here keeps the test body from running on an image that was not loaded.
        ASSERT_TRUE(m_Image.LoadBytes(m_Sample.m_Bytes));
        ASSERT_TRUE(m_Surface.Create(12, 4));
    }
    SSampleImage m_Sample;
    CHmiImage m_Image;
    CSurface m_Surface;
};

TEST_F(TextResTest, OnlyKindSixIsAText)
{
    EXPECT_NE(CTextRes::Create(m_Image, m_Sample.m_Text), nullptr);
    EXPECT_EQ(CTextRes::Create(m_Image, m_Sample.m_Bitmap), nullptr);
    // The character table starts with its count, 2, which is read as a kind and refused; offset 0
    // holds the header's first letter.
    EXPECT_EQ(CTextRes::Create(m_Image, m_Sample.m_CharTable), nullptr);
    EXPECT_EQ(CTextRes::Create(m_Image, 0), nullptr);
}

TEST_F(TextResTest, GlyphsAndSizes)
{
    auto text = CTextRes::Create(m_Image, m_Sample.m_Text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetGlyphCount(), 2u);
    EXPECT_EQ(text->GetGlyphTable(), m_Sample.m_CharTable);
    ASSERT_NE(text->GetGlyph(1), nullptr);
    // The rows follow three bytes of kind, width and height.
    EXPECT_EQ(text->GetGlyph(1)->GetRowsOffset(), m_Sample.m_Glyph2 + 3);
    // GetGlyph counts from 0, while the numbers in a drawn string count from 1.
    EXPECT_EQ(text->GetGlyph(2), nullptr);
    EXPECT_EQ(text->GetCellSize(), CLcdPoint(3, 2));
    EXPECT_EQ(text->GetTextSize(), CLcdPoint(5, 2)) << "3 + 2 wide, glyph 0's height";
}

TEST_F(TextResTest, DrawsEveryGlyphLeftToRight)
{
    // Without a number string the whole table is drawn in order. Bit 0 is the leftmost pixel: row
    // 01 gives "#.".
    auto text = CTextRes::Create(m_Image, m_Sample.m_Text);
    text->Draw(m_Surface, CLcdRect(1, 1, 11, 3), false);
    // Glyph 1 (3 x 2: rows 05, 02) at x 1, glyph 2 (2 x 2: rows 03, 01) at x 4.
    EXPECT_EQ(Pixels(m_Surface, 8, 4),
              "........\n"
              ".#.###..\n"
              "..#.#...\n"
              "........\n");
}

TEST_F(TextResTest, GlyphNumbersBeyondTheCountTakeNoRoom)
{
    auto text = CTextRes::Create(m_Image, m_Sample.m_Text);
    const std::uint8_t numbers[] = {2, 7, 1, 0, 2};
    text->Draw(m_Surface, CLcdRect(0, 0, 11, 3), false, numbers);
    // Glyph 2 at x 0, number 7 nothing, glyph 1 at x 2; the 0 ends the string.
    EXPECT_EQ(Pixels(m_Surface, 8, 2),
              "###.#...\n"
              "#..#....\n");
}

TEST_F(TextResTest, InverseAndBitmapDraw)
{
    const CBitmapRes* bitmap = m_Image.LoadBitmapRes(m_Sample.m_Bitmap);
    ASSERT_NE(bitmap, nullptr);
    // Ten pixels take two bytes a row: FF 03 is a full row, 01 02 sets just bits 0 and 9.
    bitmap->Draw(m_Surface, {1, 0}, false);
    EXPECT_EQ(Pixels(m_Surface, 12, 4),
              ".##########.\n"
              ".#........#.\n"
              ".##########.\n"
              "............\n");
    // The second draw starts at y 1 and would leave the first one's top row standing.
    m_Surface.Clear();
    bitmap->Draw(m_Surface, {0, 1}, true);
    EXPECT_EQ(Pixels(m_Surface, 12, 4),
              "............\n"
              "............\n"
              ".########...\n"
              "............\n");
}

}  // namespace
