#include "simulator/core/fonts/BuiltinFont.h"

#include <gtest/gtest.h>

namespace {

TEST(BuiltinFont, TransposeTurnsColumnsIntoRows)
{
    // Columns of a hand-made glyph: a left bar, a top-right corner dot and a
    // bottom row.
    const std::uint8_t columns[5] = {0xFF, 0x80, 0x80, 0x80, 0x81};
    std::uint8_t rows[8];
    TransposeGlyph(columns, rows);
    const std::uint8_t expected[8] = {0x11, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x1F};
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(rows[j], expected[j]) << "row " << j;
}

TEST(BuiltinFont, SmallFontCoversThirtyTwoToOneFiftyNine)
{
    EXPECT_EQ(GetSmallGlyph(31), nullptr);
    EXPECT_EQ(GetSmallGlyph(160), nullptr);
    ASSERT_NE(GetSmallGlyph(159), nullptr);
    const std::uint8_t* space = GetSmallGlyph(' ');
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(space[i], 0);
    // Printable ASCII has ink; every glyph keeps its sixth column free by
    // construction (five columns only).
    for (unsigned code = 33; code < 127; ++code) {
        const std::uint8_t* glyph = GetSmallGlyph(code);
        ASSERT_NE(glyph, nullptr);
        EXPECT_NE(glyph[0] | glyph[1] | glyph[2] | glyph[3] | glyph[4], 0) << "code " << code;
    }
}

TEST(BuiltinFont, TheTenStatusCharactersHaveGlyphs)
{
    // "超时数值无效组态错误" in GB2312.
    const std::uint8_t text[] = {0xB3, 0xAC, 0xCA, 0xB1, 0xCA, 0xFD, 0xD6, 0xB5, 0xCE, 0xDE,
                                 0xD0, 0xA7, 0xD7, 0xE9, 0xCC, 0xAC, 0xB4, 0xED, 0xCE, 0xF3};
    const std::uint8_t* previous = nullptr;
    for (int i = 0; i < 20; i += 2) {
        const std::uint8_t* glyph = FindBuiltinGlyph(text[i], text[i + 1]);
        ASSERT_NE(glyph, nullptr) << "character " << i / 2;
        EXPECT_NE(glyph, previous);
        int ink = 0;
        for (int b = 0; b < kWideGlyphBytes; ++b)
            ink += glyph[b] != 0;
        EXPECT_GT(ink, 8) << "character " << i / 2;
        // Pixels 12-15 of each row are outside the glyph.
        for (int row = 0; row < 12; ++row)
            EXPECT_EQ(glyph[row * 2 + 1] & 0xF0, 0) << "character " << i / 2 << " row " << row;
        previous = glyph;
    }
    // Pairs across two characters and characters outside the ten are not found.
    EXPECT_EQ(FindBuiltinGlyph(0xAC, 0xCA), nullptr);
    EXPECT_EQ(FindBuiltinGlyph(0xB0, 0xA1), nullptr);
    EXPECT_EQ(FindBuiltinGlyph('A', 'B'), nullptr);
}

}  // namespace
