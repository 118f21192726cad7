/*
 * Checks with literal bytes that 16- and 32-bit fields are read and written in little-endian
 * order, and that an image's content sum leaves out its first 24 bytes. The sum cases share one
 * table, and SCOPED_TRACE names the row that fails.
 */
#include "format/ImageLayout.h"
#include "format/LittleEndian.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LittleEndian, FieldsReadAndWriteLowByteFirst)
{
    const std::uint8_t bytes[] = {0x78, 0x56, 0x34, 0x12, 0xFF, 0x80};
    EXPECT_EQ(LittleEndian::Get16(bytes), 0x5678u);
    EXPECT_EQ(LittleEndian::Get32(bytes), 0x12345678u);
    // The top byte must not sign-extend into the value.
    EXPECT_EQ(LittleEndian::Get16(bytes + 4), 0x80FFu);
    // Bytes 34 12 FF 80 give 0x80FF1234, so a top byte with its high bit set must come through as
    // plain unsigned bits here too.
    EXPECT_EQ(LittleEndian::Get32(bytes + 2), 0x80FF1234u);

    std::uint8_t out[6] = {};
    LittleEndian::Put32(out, 0xA1B2C3D4u);
    LittleEndian::Put16(out + 4, 0xE5F6u);
    const std::uint8_t expected[] = {0xD4, 0xC3, 0xB2, 0xA1, 0xF6, 0xE5};
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 6), std::vector<std::uint8_t>(expected, expected + 6));
}

TEST(ImageLayout, ContentSumSkipsTheHeaderAndWrapsAt32Bits)
{
    struct CCase {
        const char* m_Name;
        std::vector<std::uint8_t> m_Image;
        std::uint32_t m_Sum;
    };
    // The header bytes are 0xFF rather than zero so that any of them slipping into a sum would
    // show: the three bytes after them give 1 + 2 + 255 = 258.
    std::vector<std::uint8_t> headerOnly(24, 0xFF);
    std::vector<std::uint8_t> three(24, 0xFF);
    three.insert(three.end(), {1, 2, 0xFF});
    // 16,843,010 bytes of 0xFF pass 2^32 by 254: 16843010 * 255 = 4294967550.
    std::vector<std::uint8_t> wrapping(24 + 16'843'010, 0xFF);
    // 0, 1, ... 255 five times, then 0-4: 5 * 32640 + 10.
    std::vector<std::uint8_t> counting(24, 0xFF);
    for (int i = 0; i < 5 * 256 + 5; ++i)
        counting.push_back(std::uint8_t(i));
    const CCase cases[] = {
        {"Empty", {}, 0},
        {"HeaderOnly", headerOnly, 0},
        {"ShorterThanTheHeader", std::vector<std::uint8_t>(10, 0xFF), 0},
        {"ThreeBytes", three, 258},
        {"Wrapping", wrapping, 254},
        {"Counting", counting, 163210},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_Name);
        EXPECT_EQ(ImageLayout::ContentSum(c.m_Image.data(), c.m_Image.size()), c.m_Sum);
    }
}
