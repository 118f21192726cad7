/*
 * Checks bit shifts, bit searches, range clearing and byte reordering on short byte rows. A row
 * counts as one long number with its lowest byte first, so bit 8 is bit 0 of the second byte. The
 * routines work in place, so the table-driven tests start each case from a fresh row and compare
 * the whole result.
 */
#include "simulator/core/lcd/BitRoutines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BitRoutines, ShiftsCarryBetweenBytes)
{
    // A left shift moves bits towards higher bytes: 81 01 is 0x0181, and by 1 it becomes 0x0302,
    // stored as 02 03. Counts of the row's width or more leave only zeros.
    struct Case {
        Bytes row;
        unsigned count;
        Bytes left, right;
    } cases[] = {
        {{0x81, 0x01}, 1, {0x02, 0x03}, {0xC0, 0x00}},
        {{0x81, 0x01}, 4, {0x10, 0x18}, {0x18, 0x00}},
        {{0x12, 0x34, 0x56}, 8, {0x00, 0x12, 0x34}, {0x34, 0x56, 0x00}},
        {{0x12, 0x34, 0x56}, 12, {0x00, 0x20, 0x41}, {0x63, 0x05, 0x00}},
        {{0xFF, 0xFF}, 16, {0x00, 0x00}, {0x00, 0x00}},
        {{0xFF, 0xFF}, 40, {0x00, 0x00}, {0x00, 0x00}},
        {{0xA5}, 0, {0xA5}, {0xA5}},
    };
    for (const Case& c : cases) {
        Bytes left = c.row, right = c.row;
        ShiftBitsLeft(left, c.count);
        ShiftBitsRight(right, c.count);
        EXPECT_EQ(left, c.left) << "by " << c.count;
        EXPECT_EQ(right, c.right) << "by " << c.count;
    }
}

TEST(BitRoutines, LowestSetBitAndClearBits)
{
    EXPECT_EQ(LowestSetBit(Bytes{0x00, 0x00}), -1);
    EXPECT_EQ(LowestSetBit(Bytes{}), -1);
    // 0x28 has bits 3 and 5 set, so the answer is 8 + 3 = 11.
    EXPECT_EQ(LowestSetBit(Bytes{0x00, 0x28}), 11);
    EXPECT_EQ(LowestSetBit(Bytes{0x80}), 7);

    struct Case {
        std::size_t first, count;
        Bytes after;
    } cases[] = {
        {0, 8, {0x00, 0xFF, 0xFF}},    {5, 6, {0x1F, 0xF8, 0xFF}},
        {20, 100, {0xFF, 0xFF, 0x0F}},  // cut at the end of the row
        {24, 3, {0xFF, 0xFF, 0xFF}},   {3, 0, {0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        Bytes row{0xFF, 0xFF, 0xFF};
        ClearBits(row, c.first, c.count);
        EXPECT_EQ(row, c.after) << c.first << "+" << c.count;
    }
}

TEST(BitRoutines, ByteAndUnitOrder)
{
    Bytes bytes{1, 2, 3, 4, 5};
    ReverseBytes(bytes);
    EXPECT_EQ(bytes, (Bytes{5, 4, 3, 2, 1}));

    struct Case {
        std::size_t unit;
        Bytes after;
    } cases[] = {
        {2, {5, 6, 3, 4, 1, 2, 7}},                              // the trailing byte stays
        {3, {4, 5, 6, 1, 2, 3, 7}}, {4, {1, 2, 3, 4, 5, 6, 7}},  // one unit only
        {1, {7, 6, 5, 4, 3, 2, 1}}, {0, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        Bytes units{1, 2, 3, 4, 5, 6, 7};
        ReverseUnits(units, c.unit);
        EXPECT_EQ(units, c.after) << "unit " << c.unit;
    }

    // Only the length of the shorter row is swapped, so a keeps its 3.
    Bytes a{1, 2, 3}, b{7, 8};
    SwapMemory(a, b);
    EXPECT_EQ(a, (Bytes{7, 8, 3}));
    EXPECT_EQ(b, (Bytes{1, 2}));
}

}  // namespace
