/*
 * Checks how numbers become text and text becomes numbers in the modes of DataMode, and how the
 * bits of bytes are mirrored and inverted. Digit masks are sized from a maximum, formatting works
 * on the low 32 bits, and parsing reads as far as the digits fit the mode. One test joins
 * formatting and parsing, and its values mark the range in which the two undo each other.
 */
#include "model/util/DataMode.h"
#include "model/util/ValueText.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ValueText, MakeDigitMaskHasOneLetterPerDigitOfTheMaximum)
{
    const struct {
        int mode;
        qint64 maximum;
        const char* mask;
    } cases[] = {
        {DataMode::Hex, 255, "HH"},
        {DataMode::Hex, 256, "HHH"},
        {DataMode::Dec, 65535, "DDDDD"},
        {DataMode::Oct, 8, "OO"},
        {DataMode::Oct, 7, "O"},
        {DataMode::Dec, 0, "D"},
        {DataMode::Hex, -5, "H"},
        {DataMode::Hex, 4294967295LL, "HHHHHHHH"},
        {DataMode::Dec, 4294967295LL, "DDDDDDDDDD"},
        {DataMode::DecSign, 2147483647, "DDDDDDDDDD"},
        {DataMode::Oct, 4294967295LL, "OOOOOOOOOOO"},
        {DataMode::Hex, std::numeric_limits<qint64>::max(), "HHHHHHHHHHHHHHHH"},
        {DataMode::Dec, std::numeric_limits<qint64>::max(), "DDDDDDDDDDDDDDDDDDD"},
    };
    // The digits of the maximum in the given base set the length: 255 is FF, so two letters, and
    // 256 is 100, so three. Zero and negative maximums still give one letter, so a mask is never
    // empty in these cases.
    for (const auto& c : cases)
        EXPECT_EQ(MakeDigitMask(c.mode, c.maximum), QString::fromLatin1(c.mask)) << c.mode << " " << c.maximum;
}

TEST(ValueText, FormatValueWritesTheLow32BitsWithoutMarks)
{
    const struct {
        qint64 value;
        int mode;
        const char* text;
    } cases[] = {
        {255, DataMode::Hex, "FF"},
        {0, DataMode::Hex, "0"},
        {0x1234567890LL, DataMode::Hex, "34567890"},
        {-1, DataMode::Dec, "4294967295"},
        {-1, DataMode::DecSign, "-1"},
        {8, DataMode::Oct, "10"},
        {-1, DataMode::Oct, "37777777777"},
        {5, 4, ""},
    };
    // 0x1234567890 loses its top byte and gives 34567890. The same cut turns -1 into 4294967295 in
    // decimal, while the signed mode reads the 32 bits as -1. A mode outside the known ones gives
    // empty text.
    for (const auto& c : cases)
        EXPECT_EQ(FormatValue(c.value, c.mode), QString::fromLatin1(c.text)) << c.value << " " << c.mode;
}

TEST(ValueText, ParseValueStopsAtTheFirstForeignCharacter)
{
    const struct {
        const char* text;
        int mode;
        qint64 value;
    } cases[] = {
        {"FFFFFFFF", DataMode::Hex, qint64(1) << 32},
        {"123456789", DataMode::Hex, qint64(1) << 32},
        {"FFFFFFFE", DataMode::Hex, 4294967294LL},
        {"ff", DataMode::Hex, 255},
        {"xyz", DataMode::Hex, 0},
        {"-1", DataMode::DecSign, -1},
        {"99999999999", DataMode::Dec, 99999999999LL},
        {"12ab", DataMode::Dec, 12},
        {"", DataMode::Dec, 0},
        {"17", DataMode::Oct, 15},
        {"-17", DataMode::Oct, -15},
        {"18", DataMode::Oct, 1},
        {"9", DataMode::Oct, 0},
        {"5", 7, 0},
    };
    // In hex, FFFFFFFF and longer input give 2 to the power of 32, one more than 32 bits can hold;
    // FFFFFFFE is still read as it is. Decimal input has no such limit here. "18" in octal stops
    // at the 8 and gives 1; input without a leading digit gives 0, as does an unknown mode.
    for (const auto& c : cases)
        EXPECT_EQ(ParseValue(QString::fromLatin1(c.text), c.mode), c.value) << c.text << " " << c.mode;
}

TEST(ValueText, FormattedValuesParseBack)
{
    // Relies on the modes being numbered from 0 without gaps. The values end at 2147483647 because
    // anything larger would come back negative in the signed mode.
    for (int mode = 0; mode < DataMode::kCount; ++mode) {
        for (qint64 value : {0LL, 1LL, 7LL, 8LL, 255LL, 65535LL, 2147483647LL})
            EXPECT_EQ(ParseValue(FormatValue(value, mode), mode), value) << mode << " " << value;
    }
    // Negative values survive in the signed mode alone; the others write them as large unsigned
    // numbers.
    for (qint64 value : {-1LL, -2147483648LL})
        EXPECT_EQ(ParseValue(FormatValue(value, DataMode::DecSign), DataMode::DecSign), value);
    EXPECT_EQ(ParseValue(FormatValue(4294967294LL, DataMode::Dec), DataMode::Dec), 4294967294LL);
    // The largest hex value that survives: 4294967295 would be written as FFFFFFFF and read back
    // as 4294967296.
    EXPECT_EQ(ParseValue(FormatValue(4294967294LL, DataMode::Hex), DataMode::Hex), 4294967294LL);
}

TEST(ValueText, MirrorAndInvertBytes)
{
    const struct {
        quint8 byte;
        quint8 mirrored;
        quint8 inverted;
    } cases[] = {
        {0x01, 0x80, 0xFE}, {0x0F, 0xF0, 0xF0}, {0x00, 0x00, 0xFF}, {0xFF, 0xFF, 0x00},
        {0xA5, 0xA5, 0x5A}, {0x12, 0x48, 0xED}, {0xC0, 0x03, 0x3F},
    };
    for (const auto& c : cases) {
        // 0x12 is 00010010; read backwards it is 01001000, or 0x48.
        EXPECT_EQ(MirrorBits(c.byte), c.mirrored) << int(c.byte);
        EXPECT_EQ(InvertByte(c.byte), c.inverted) << int(c.byte);
    }

    quint8 row[4] = {0x01, 0x12, 0xF0, 0x77};
    // The length is 3, so the fourth byte is a guard that must keep 0x77.
    MirrorBitsInBuffer(row, 3);
    EXPECT_EQ(row[0], 0x80);
    EXPECT_EQ(row[1], 0x48);
    EXPECT_EQ(row[2], 0x0F);
    EXPECT_EQ(row[3], 0x77);
    // Works on the mirrored bytes, so 0x80 becomes 0x7F.
    InvertBytes(row, 3);
    EXPECT_EQ(row[0], 0x7F);
    EXPECT_EQ(row[1], 0xB7);
    EXPECT_EQ(row[2], 0xF0);
    EXPECT_EQ(row[3], 0x77);
    // A length of 0 must not touch even the first byte.
    InvertBytes(row, 0);
    EXPECT_EQ(row[0], 0x7F);
}
