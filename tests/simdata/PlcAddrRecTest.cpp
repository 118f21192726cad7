/*
 * Checks a packed 12-byte PLC address record: its fields, the sizes and keys derived from them,
 * and the byte-order and BCD conversions it applies to values. Records come from raw bytes or from
 * Make, which takes port, station, area, type, count, start and, where given, flags. The
 * conversion tests change a byte buffer in place and compare it with literal bytes, so a changed
 * rule shows as a different pattern.
 */
#include "simulator/core/comm/PlcAddrRec.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Count and start are little-endian: 01 00 at offset 6 gives 1, and A5 00 00 00 at offset 8 gives
// 165.
TEST(PlcAddrRec, ReadsTheTwelveBytesOfTheImage)
{
    // Internal LW.B 165 (LW 10 bit 5), as the editor compiles it.
    const Bytes raw{0x03, 0x00, 0xFF, 0x00, 0xF9, 0x00, 0x01, 0x00, 0xA5, 0x00, 0x00, 0x00};
    const CPlcAddrRec rec(raw);
    EXPECT_TRUE(rec.IsInternal());
    EXPECT_TRUE(rec.IsLWBit());
    EXPECT_TRUE(rec.IsBit());
    EXPECT_EQ(rec.GetCount(), 1);
    EXPECT_EQ(rec.GetStart(), 165u);
    EXPECT_EQ(Bytes(rec.GetBytes().begin(), rec.GetBytes().end()), raw);

    // A PLC word address: port 1, station 7, area 3, 2 words at 0x01020304, BCD.
    const CPlcAddrRec plc(Bytes{0x03, 0x80, 0x01, 0x07, 0x03, 0x22, 0x02, 0x00, 0x04, 0x03, 0x02, 0x01});
    EXPECT_FALSE(plc.IsInternal());
    EXPECT_TRUE(plc.IsBcd());
    EXPECT_EQ(plc.GetStart(), 0x01020304u);
    // The two keys order port and station differently: m_Device puts port 1 above station 7
    // (0x0107...), GetDeviceKey puts the station first (0x0701...). One can't stand in for the
    // other.
    const CRangeKey key = plc.GetKey();
    EXPECT_EQ(key.m_Device, 0x01070300u);
    EXPECT_EQ(key.m_Length, 2u);
    EXPECT_EQ(plc.GetDeviceKey(), 0x070103u);
    const CDriverAddress driver = plc.GetDriverAddress();
    EXPECT_EQ(driver.m_Station, 7);
    EXPECT_EQ(driver.m_Area, 3);
    EXPECT_EQ(driver.m_Type, 0x22);
    EXPECT_EQ(driver.m_Start, 0x01020304u);
    // Make supplies the port, the count and the BCD flag; SetDriverAddress must fill in the
    // station, area, type and start left at zero, or the records differ.
    CPlcAddrRec copy = CPlcAddrRec::Make(1, 0, 0, 0, 2, 0, 0x80);
    copy.SetDriverAddress(driver);
    EXPECT_EQ(copy, plc);
}

TEST(PlcAddrRec, SizesAndRanges)
{
    struct Case {
        const char* what;
        std::uint8_t port, area, type;
        std::uint16_t count;
        std::uint32_t start;
        std::uint32_t byteSize, bitSize, step, length, end;
    };
    // The end is start + length - 1, with length counted in addresses. Two values of type 0x24
    // take 8 bytes, which at 2 bytes per address is 4 addresses, 100 to 103. Ten bits round up to
    // 2 bytes and have step 0, so the step is no divisor for bits.
    const Case cases[] = {
        {"bits, count 10", 0, 2, 0x00, 10, 100, 2, 10, 0, 10, 109},
        {"words", 0, 1, 0x22, 3, 100, 6, 48, 2, 3, 102},
        {"PLC double words on a word unit", 0, 1, 0x24, 2, 100, 8, 64, 2, 4, 103},
        {"bytes", 0, 1, 0x11, 5, 10, 5, 40, 1, 5, 14},
        {"internal word", 255, 255, 0x22, 1, 254, 2, 16, 2, 1, 254},
        // The editor writes 2 beside a 4-byte step for an internal double word:
        // it means 4 bytes per count.
        {"internal double word", 255, 255, 0x42, 1, 254, 4, 32, 4, 1, 254},
        {"internal bits", 255, 249, 0x00, 1, 4064, 1, 1, 0, 1, 4064},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CPlcAddrRec rec = CPlcAddrRec::Make(c.port, 0, c.area, c.type, c.count, c.start);
        EXPECT_EQ(rec.GetByteSize(), c.byteSize);
        EXPECT_EQ(rec.GetBitSize(), c.bitSize);
        EXPECT_EQ(rec.GetAddressStep(), c.step);
        EXPECT_EQ(rec.GetLength(), c.length);
        EXPECT_EQ(rec.GetEndAddress(), c.end);
        // Bit 0 of the device key tells bits from words, which keeps the two kinds apart even at
        // the same port, station and area.
        EXPECT_EQ(rec.GetKey().m_Device & 1, rec.IsBit() ? 1u : 0u);
    }
}

TEST(PlcAddrRec, BytesFromAnAddressToTheEnd)
{
    // The record covers 100 to 103, so 103 leaves one word and both 99 and 104 lie outside, which
    // gives 0.
    const CPlcAddrRec words = CPlcAddrRec::Make(0, 1, 1, 0x22, 4, 100);
    EXPECT_EQ(words.GetBytesFrom(100), 8u);
    EXPECT_EQ(words.GetBytesFrom(103), 2u);
    EXPECT_EQ(words.GetBytesFrom(104), 0u);
    EXPECT_EQ(words.GetBytesFrom(99), 0u);
    // Bits 8 to 27. From 16 there are 12 bits left, rounded up to 2 bytes.
    const CPlcAddrRec bits = CPlcAddrRec::Make(0, 1, 2, 0x00, 20, 8);
    EXPECT_EQ(bits.GetBytesFrom(8), 3u);
    EXPECT_EQ(bits.GetBytesFrom(16), 2u);
    EXPECT_EQ(bits.GetBytesFrom(28), 0u);
}

TEST(PlcAddrRec, ByteOrder)
{
    struct Case {
        const char* what;
        std::uint8_t type;
        std::uint16_t count;
        std::uint8_t flags;
        bool wordSwap;
        Bytes in, out;
    };
    // Flag 0x01 reverses the whole value, and the halves are exchanged after that: 11 22 33 44
    // becomes 44 33 22 11, then 22 11 44 33.
    const Case cases[] = {
        {"two words swapped as a whole", 0x22, 2, 0x01, false, {0x11, 0x22, 0x33, 0x44}, {0x44, 0x33, 0x22, 0x11}},
        {"no flag, no change", 0x22, 2, 0x00, false, {0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33, 0x44}},
        {"4-byte word value, halves exchanged",
         0x22,
         2,
         0x00,
         true,
         {0x11, 0x22, 0x33, 0x44},
         {0x33, 0x44, 0x11, 0x22}},
        {"swap, then halves", 0x22, 2, 0x01, true, {0x11, 0x22, 0x33, 0x44}, {0x22, 0x11, 0x44, 0x33}},
        {"double word is not word-swapped", 0x24, 1, 0x00, true, {0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33, 0x44}},
        {"one word with the halves setting", 0x22, 1, 0x00, true, {0x11, 0x22}, {0x11, 0x22}},
        {"bits keep their order", 0x00, 16, 0x01, true, {0x01, 0x80}, {0x01, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CPlcAddrRec rec = CPlcAddrRec::Make(0, 1, 1, c.type, c.count, 0, c.flags);
        Bytes value = c.in;
        rec.ApplyByteOrder(value, c.wordSwap);
        EXPECT_EQ(value, c.out);
    }
}

TEST(PlcAddrRec, SwapElementBytesInsideEachElement)
{
    // Unlike ApplyByteOrder, which reverses both words as one value, this swaps within each 2-byte
    // element and leaves the elements in place.
    Bytes value{0x11, 0x22, 0x33, 0x44};
    CPlcAddrRec::Make(0, 1, 1, 0x22, 2, 0, 0x01).SwapElementBytes(value);
    EXPECT_EQ(value, (Bytes{0x22, 0x11, 0x44, 0x33}));
    CPlcAddrRec::Make(0, 1, 1, 0x22, 2, 0, 0x00).SwapElementBytes(value);
    EXPECT_EQ(value, (Bytes{0x22, 0x11, 0x44, 0x33}));
}

TEST(PlcAddrRec, BcdBothWays)
{
    struct Case {
        const char* what;
        std::uint8_t type;
        std::uint16_t count;
        std::uint8_t flags;
        Bytes stored;   // as the PLC holds it
        Bytes decimal;  // the value, little-endian
    };
    // BCD keeps one decimal digit per nibble, low byte first: 34 12 is 0x1234, read as 1234, which
    // is 0x04D2 or D2 04.
    const Case cases[] = {
        {"word 0x1234 is 1234", 0x22, 1, 0x80, {0x34, 0x12}, {0xD2, 0x04}},
        {"word 987", 0x22, 1, 0x80, {0x87, 0x09}, {0xDB, 0x03}},
        {"double word 12345678", 0x44, 1, 0x80, {0x78, 0x56, 0x34, 0x12}, {0x4E, 0x61, 0xBC, 0x00}},
        {"without the flag the bytes stand", 0x22, 1, 0x00, {0x34, 0x12}, {0x34, 0x12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CPlcAddrRec rec = CPlcAddrRec::Make(0, 1, 1, c.type, c.count, 0, c.flags);
        Bytes value = c.stored;
        rec.DecodeBcd(value);
        EXPECT_EQ(value, c.decimal);
        EXPECT_TRUE(rec.EncodeBcd(value));
        EXPECT_EQ(value, c.stored);
    }
}

// The order matters: 12 34 is swapped to 34 12 and then decoded as 1234 (0x04D2). Decoding first
// would take the digits as 3412.
TEST(PlcAddrRec, ReadingSwapsThenDecodesAndWritingTheReverse)
{
    // A big-endian BCD word: the PLC holds 0x12 0x34 for 1234.
    const CPlcAddrRec rec = CPlcAddrRec::Make(0, 1, 1, 0x22, 1, 0, 0x81);
    Bytes value{0x12, 0x34};
    rec.DecodeValue(value, false);
    EXPECT_EQ(value, (Bytes{0xD2, 0x04}));
    EXPECT_TRUE(rec.EncodeValue(value, false));
    EXPECT_EQ(value, (Bytes{0x12, 0x34}));
}

}  // namespace
