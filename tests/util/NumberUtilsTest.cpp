/*
 * Pins down how user-typed numbers are read and how values are written back as text. The parsers
 * follow the C library's rules: skip leading blanks, read as far as the text makes sense, give 0
 * when nothing was read, and stop at the type's limits. On top of them sit the choice of base by
 * prefix or suffix and the data modes, each with its own width, sign and marks. Reading and
 * writing by mode are not exact inverses, so both tables matter when one side changes.
 */
#include "model/util/DataMode.h"
#include "model/util/NumberUtils.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr qint32 kInt32Max = std::numeric_limits<qint32>::max();
constexpr qint32 kInt32Min = std::numeric_limits<qint32>::min();
constexpr quint32 kUInt32Max = std::numeric_limits<quint32>::max();
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();
}  // namespace

TEST(NumberUtils, ParseLong32ReadsLikeStrtolWithA32BitLong)
{
    // The limits are those of 32 bits even where the host's long has 64, so 2147483648 stops at
    // the maximum and hex 80000000 doesn't turn negative. Reading ends at the first character that
    // isn't a digit of the base: "78" in octal is 7, and "0xg" is just its leading 0. The wide
    // space U+3000 isn't skipped as a blank.
    const struct {
        const char16_t* text;
        int base;
        qint32 value;
    } cases[] = {
        {u"123", 10, 123},
        {u"  -42xyz", 10, -42},
        {u"\t\n+7", 10, 7},
        {u"2147483647", 10, kInt32Max},
        {u"2147483648", 10, kInt32Max},
        {u"-2147483648", 10, kInt32Min},
        {u"-2147483649", 10, kInt32Min},
        {u"99999999999999999999999999", 10, kInt32Max},
        {u"", 10, 0},
        {u"-", 10, 0},
        {u"abc", 10, 0},
        {u"\u3000"
         u"5",
         10, 0},
        {u"\uFF11\uFF12", 10, 0},  // full-width digits are not digits
        {u"0x1f", 16, 31},
        {u"0X1F", 16, 31},
        {u"-0x10", 16, -16},
        {u"0xg", 16, 0},
        {u"7fffffff", 16, kInt32Max},
        {u"80000000", 16, kInt32Max},
        {u"777", 8, 511},
        {u"78", 8, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLong32(c.text, c.base), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberUtils, ParseULong32WrapsNegativesAndStopsAtTheMaximum)
{
    // A minus sign negates modulo 2^32, so "-2" becomes 0xFFFFFFFE. The magnitude is checked
    // first: "-4294967296" stops at the maximum instead of wrapping to 0.
    const struct {
        const char16_t* text;
        int base;
        quint32 value;
    } cases[] = {
        {u"FFFFFFFF", 16, kUInt32Max},    {u"100000000", 16, kUInt32Max},  {u"4294967295", 10, kUInt32Max},
        {u"4294967296", 10, kUInt32Max},  {u"-1", 10, kUInt32Max},         {u"-2", 16, 0xFFFFFFFE},
        {u"-4294967296", 10, kUInt32Max}, {u"2147483648", 10, 0x80000000}, {u"17", 8, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseULong32(c.text, c.base), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberUtils, ParseInt64StopsAtThe64BitLimits)
{
    // 4294967296 shows that nothing is cut to 32 bits on the way.
    const struct {
        const char16_t* text;
        qint64 value;
    } cases[] = {
        {u"4294967296", 4294967296LL},
        {u"-1", -1},
        {u"9223372036854775807", kInt64Max},
        {u"9223372036854775808", kInt64Max},
        {u"-9223372036854775808", kInt64Min},
        {u"-9223372036854775809", kInt64Min},
        {u"123456789012345678901234567890", kInt64Max},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt64(c.text, 10), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberUtils, ParseRadixNumberChoosesTheBaseByPrefixOrSuffix)
{
    // The prefix 0x is looked at before the suffix H, so "0x1FH" is hex and the H merely ends the
    // reading. A leading 0 means octal, hence "08" stops at once with 0. The result is unsigned:
    // "-5" wraps to 0xFFFFFFFB.
    const struct {
        const char* text;
        quint32 value;
    } cases[] = {
        {"0x1F", 31},
        {"1FH", 31},
        {"017", 15},
        {"17", 17},
        {"0", 0},
        {"", 0},
        {"0X1F", 0},  // upper-case X: octal of "X1F"
        {"1Fh", 1},   // lower-case h: decimal
        {"0x1FH", 31},
        {"08", 0},
        {"0x", 0},
        {"H", 0},
        {"0xFFFFFFFF", kUInt32Max},
        {"0x100000000", kUInt32Max},
        {"4294967296", kUInt32Max},
        {"-5", 0xFFFFFFFB},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseRadixNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumberUtils, ParseByDataModeReadsEachModesWidth)
{
    // Octal is read as signed 32 bits, so 37777777777, which is 2^32 - 1, stops at 2147483647. Hex
    // is read as unsigned 32 bits, so FFFFFFFF is 4294967295 and not -1. Decimal is read with 64
    // bits. An unknown mode gives 0.
    const struct {
        const char* text;
        int mode;
        qint64 value;
    } cases[] = {
        {"17", DataMode::Oct, 15},
        {"-17", DataMode::Oct, -15},
        {"37777777777", DataMode::Oct, kInt32Max},  // signed 32-bit reading
        {"-1", DataMode::Dec, -1},
        {"4294967296", DataMode::Dec, 4294967296LL},
        {"-5", DataMode::DecSign, -5},
        {"ff", DataMode::Hex, 255},
        {"FFFFFFFF", DataMode::Hex, 4294967295LL},
        {"1FFFFFFFF", DataMode::Hex, 4294967295LL},
        {"12", 4, 0},
        {"12", -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseByDataMode(QString::fromLatin1(c.text), c.mode), c.value) << c.text << " " << c.mode;
}

TEST(NumberUtils, FormatByDataModeWritesTheLow32BitsWithTheModesMarks)
{
    // Octal gets a leading 0 even for zero itself, hence "00", and hex a trailing H. The upper
    // bits are dropped before formatting: 0x100000000 writes "0", and 2147483648 shows as negative
    // in the signed mode. Octal -1 is written as 037777777777, which the octal reading above would
    // limit to 2147483647. An unknown mode gives an empty text.
    const struct {
        qint64 value;
        int mode;
        const char* text;
    } cases[] = {
        {15, DataMode::Oct, "017"},
        {0, DataMode::Oct, "00"},
        {-1, DataMode::Oct, "037777777777"},
        {15, DataMode::Hex, "FH"},
        {0xABCDEF, DataMode::Hex, "ABCDEFH"},
        {-1, DataMode::Hex, "FFFFFFFFH"},
        {-1, DataMode::DecSign, "-1"},
        {2147483648LL, DataMode::DecSign, "-2147483648"},
        {0x100000000LL, DataMode::DecSign, "0"},
        {-1, DataMode::Dec, "4294967295"},
        {0x1FFFFFFFFLL, DataMode::Dec, "4294967295"},
        {5, 4, ""},
        {5, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatByDataMode(c.value, c.mode), QString::fromLatin1(c.text)) << c.value << " " << c.mode;
}

TEST(NumberUtils, IntTextsAndTheDefaultForAnEmptyText)
{
    EXPECT_EQ(IntToString(-5), QStringLiteral("-5"));
    EXPECT_EQ(IntToString(kInt32Min), QStringLiteral("-2147483648"));

    // The default 7 replaces an empty text only. A blank or a word is parsed and gives 0.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"", 7}, {"12", 12}, {" ", 0}, {"abc", 0}, {"-3x", -3}, {"3000000000", kInt32Max}};
    for (const auto& c : cases)
        EXPECT_EQ(StringToInt(QString::fromLatin1(c.text), 7), c.value) << c.text;
}

TEST(NumberUtils, DataModeNames)
{
    // The position in the array is the mode's number, so reordering the modes breaks this test.
    const char* names[] = {"OCT", "DEC", "HEX", "DEC_SIGN"};
    for (int mode = 0; mode < 4; ++mode)
        EXPECT_EQ(DataMode::Name(mode), QString::fromLatin1(names[mode]));
    EXPECT_TRUE(DataMode::Name(4).isEmpty());
    EXPECT_TRUE(DataMode::Name(-1).isEmpty());
}

TEST(NumberUtils, DecimalTextsReadAsCReadsThem)
{
    const double inf = std::numeric_limits<double>::infinity();
    // An exponent without digits is left out, so "1e" and "1e+" are 1. Too large gives infinity
    // with the sign kept, and too small gives 0, not an error.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5", 12.5},
        {"-9999.99", -9999.99},
        {" \t7", 7},
        {"+3", 3},
        {".5", 0.5},
        {"-.25", -0.25},
        {"5.", 5},
        {"1.5e3", 1500},
        {"2E-2", 0.02},
        {"1e", 1},
        {"1e+", 1},
        {"12abc", 12},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"abc", 0},
        {"4294967295", 4294967295.0},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0},
        {"0.0000001e-400", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDouble(QString::fromLatin1(c.text)), c.value) << c.text;
    // More digits than a double holds, before and after the point.
    EXPECT_EQ(ParseDouble(QString(400, u'9')), inf);
    // 400 zeros put the final 1 far below the smallest double, so it vanishes.
    EXPECT_EQ(ParseDouble(QStringLiteral("0.") + QString(400, u'0') + u'1'), 0.0);
    // The exponent is itself too long for an integer type, so its digits must not overflow while
    // being collected; a wrapped exponent could give a finite value or the wrong extreme.
    EXPECT_EQ(ParseDouble(u"1e99999999999999999999999"), inf);
    EXPECT_EQ(ParseDouble(u"1e-99999999999999999999999"), 0.0);
}

TEST(NumberUtils, SixDecimalsWhateverTheLocale)
{
    EXPECT_EQ(FormatFixed(12.5), QStringLiteral("12.500000"));
    EXPECT_EQ(FormatFixed(-3), QStringLiteral("-3.000000"));
    EXPECT_EQ(FormatFixed(0.0000006), QStringLiteral("0.000001"));  // rounded, not cut
    // Ten digits before the point are kept in full, with no switch to an exponent.
    EXPECT_EQ(FormatFixed(4294967295.0), QStringLiteral("4294967295.000000"));
}
