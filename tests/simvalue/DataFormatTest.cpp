/*
 * Checks how a numeric field's format turns raw value bytes into display text, typed text back
 * into bytes, and a value into a length in pixels. A format is a packed 32-bit word followed by up
 * to four limits, whose bits are read as signed, unsigned or float according to the type in the
 * word. The helpers build such words, limits and little-endian values, and the table tests make a
 * new format for each case, so no state passes between cases. One test starts from the bytes of a
 * record instead.
 */
#include "simulator/core/value/DataFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bit positions in the format word. They lie clear of the length in byte 0, the type from bit 8,
// the digits from bit 24 and the decimals from bit 28.
enum : std::uint32_t {
    kScaled = 1u << 12,
    kPassword = 1u << 13,
    kPad = 1u << 16,
    kRangeCheck = 1u << 17,
    kWide = 1u << 18,
};

// The format word as the compiler lays it out: length 20 in byte 0.
std::uint32_t Word(std::uint32_t a_Type, std::uint32_t a_Digits, std::uint32_t a_Decimals, std::uint32_t a_Flags = 0)
{
    // Digits have four bits before the decimals begin, so 15 is the most that fits. Word(0, 5, 2)
    // gives 0x25000014.
    return 20u | a_Type << 8 | a_Flags | a_Digits << 24 | a_Decimals << 28;
}

// Keeps the bits of the float instead of converting its value: 1.0f becomes 0x3F800000.
std::uint32_t F(float a_Value)
{
    return std::bit_cast<std::uint32_t>(a_Value);
}
// A negative limit is passed as its two's complement: -1000 becomes 0xFFFFFC18.
std::uint32_t I(std::int32_t a_Value)
{
    return static_cast<std::uint32_t>(a_Value);
}

// The low a_Size bytes, lowest first; higher ones are dropped. Le(70000, 4) is 70 11 01 00 in
// hexadecimal. Sizes up to 8 keep the shift within 64 bits.
Bytes Le(std::uint64_t a_Value, std::size_t a_Size)
{
    Bytes bytes(a_Size);
    for (std::size_t i = 0; i < a_Size; ++i)
        bytes[i] = static_cast<std::uint8_t>(a_Value >> (8 * i));
    return bytes;
}

struct SRange {
    std::uint32_t a = 0, b = 0, c = 0, d = 0;  // source max, source min, display max, display min
};

TEST(DataFormat, ReadsItsRecord)
{
    // The word 0x252F0214 with its low byte first, then the limits 100, 0, 1000 and -10. The top
    // byte 0x25 holds the decimals 2 in its high half and the digits 5 in its low half.
    const Bytes record{0x14, 0x02, 0x2F, 0x25, 0x64, 0, 0, 0, 0, 0, 0, 0, 0xE8, 0x03, 0, 0, 0xF6, 0xFF, 0xFF, 0xFF};
    const CDataFormat format(record);
    EXPECT_EQ(format.GetType(), CDataFormat::kHex);
    EXPECT_TRUE(format.IsRangeChecked());
    EXPECT_TRUE(format.Is32Bit());
    EXPECT_FALSE(format.IsScaled());
    EXPECT_EQ(format.GetAlignment(), CDataFormat::kCentre);
    EXPECT_TRUE(format.IsLoginTemporary());
    EXPECT_EQ(format.GetDigits(), 5u);
    EXPECT_EQ(format.GetDecimals(), 2u);
    EXPECT_EQ(format.GetValueSize(), 4u);
    EXPECT_EQ(format.GetCharacterSet(), "*0123456789ABCDEF");
    // A short record reads its missing bytes as 0 instead of past its end.
    const CDataFormat shortRecord(std::span<const std::uint8_t>(record).first(6));
    EXPECT_EQ(shortRecord.GetWord(), 0x252F0214u);
    CValueBytes value;
    EXPECT_TRUE(shortRecord.Parse("0.64", value));  // 0x64 = 100 is A; B is 0
    // Without its point the text is hexadecimal 65, which is 101 and one above the limit; the word
    // has the range check switched on.
    EXPECT_FALSE(shortRecord.Parse("0.65", value));
}

// The digit count is the width of the whole text, with minus and point included: -0.05 just fits
// into 5. A text that is too long becomes a mask of that width with the point at digits minus
// decimals, so 5 digits with 2 decimals give ***.* and 2 with 3 give no point.
TEST(DataFormat, FormatsValuesAsText)
{
    struct Case {
        const char* what;
        std::uint32_t word;
        SRange range;
        Bytes value;
        std::string text;
        // Tells a password from an overflow, since both can read ****.
        bool ok;
    };
    const std::uint32_t k5 = 5;
    // Scaling is (value - source min) * display span / source span + display min, with halves
    // rounded away from zero: 20 of 0-4000 on 0-100 is 0.5 and shows 1. An empty source range
    // counts as a span of 1, so 8 with both limits 7 gives 1 * 10 = 10. Without kWide only the low
    // 16 bits count: 70000 - 65536 = 4464.
    const Case cases[] = {
        {"signed 16-bit 0xFFFF", Word(0, k5, 0), {}, {0xFF, 0xFF}, "-1", true},
        {"unsigned 16-bit 0xFFFF", Word(1, k5, 0), {}, {0xFF, 0xFF}, "65535", true},
        {"hexadecimal in capitals", Word(2, 4, 0), {}, {0xEF, 0xBE}, "BEEF", true},
        {"16 bits of a wider value", Word(0, k5, 0), {}, Le(70000, 4), "4464", true},
        {"32-bit signed", Word(0, 8, 0, kWide), {}, Le(static_cast<std::uint32_t>(-70000), 4), "-70000", true},
        {"32-bit unsigned", Word(1, 10, 0, kWide), {}, Le(4294967295u, 4), "4294967295", true},
        {"decimal point", Word(0, k5, 2), {}, Le(1234, 2), "12.34", true},
        {"a digit before the point", Word(0, k5, 2), {}, Le(5, 2), "0.05", true},
        {"negative below one", Word(0, k5, 2), {}, Le(static_cast<std::uint16_t>(-5), 2), "-0.05", true},
        {"too long for the digits", Word(0, 4, 0), {}, Le(12345, 2), "****", false},
        {"too long with decimals", Word(0, k5, 2, kWide), {}, Le(123456, 4), "***.*", false},
        {"too long, all digits decimals", Word(0, 2, 2), {}, Le(5, 2), ".*", false},
        {"too long, more decimals than digits", Word(0, 2, 3), {}, Le(5, 2), "**", false},
        {"leading zeros", Word(0, k5, 0, kPad), {}, Le(42, 2), "00042", true},
        {"leading zeros after the minus",
         Word(0, k5, 0, kPad),
         {},
         Le(static_cast<std::uint16_t>(-42), 2),
         "-0042",
         true},
        {"password", Word(0, 4, 0, kPassword), {}, Le(1234, 2), "****", true},
        {"scaled 0-4000 to 0-100", Word(0, k5, 0, kScaled), {I(4000), 0, I(100), 0}, Le(2000, 2), "50", true},
        {"scaled rounds half up", Word(0, k5, 0, kScaled), {I(4000), 0, I(100), 0}, Le(20, 2), "1", true},
        {"scaled rounds half away from zero",
         Word(0, k5, 0, kScaled),
         {I(4000), 0, I(100), 0},
         Le(static_cast<std::uint16_t>(-20), 2),
         "-1",
         true},
        {"scaled with offsets", Word(0, k5, 1, kScaled), {I(20), I(4), I(1000), I(-1000)}, Le(12, 2), "0.0", true},
        {"scaled from an empty source range", Word(0, k5, 0, kScaled), {I(7), I(7), I(10), 0}, Le(8, 2), "10", true},
        {"scaled far beyond the digits",
         Word(0, 4, 0, kScaled | kWide),
         {I(1), 0, I(2000000000), 0},
         Le(2000000000, 4),
         "****",
         false},
        {"single float", Word(3, 6, 2), {}, Le(F(3.14159f), 4), "3.14", true},
        {"single float negative", Word(3, 6, 1), {}, Le(F(-1.5f), 4), "-1.5", true},
        {"double float", Word(4, 8, 3), {}, Le(std::bit_cast<std::uint64_t>(-12.0626), 8), "-12.063", true},
        {"float scaled", Word(3, 6, 1, kScaled), {F(10.0f), F(0.0f), F(100.0f), F(0.0f)}, Le(F(2.5f), 4), "25.0", true},
        {"unsigned scale above 2^31",
         Word(1, 5, 0, kScaled | kWide),
         {4000000000u, 0, I(100), 0},
         Le(2000000000u, 4),
         "50",
         true},
        {"unsigned display range above 2^31",
         Word(1, 10, 0, kScaled | kWide),
         {I(100), 0, 4000000000u, 0},
         Le(50, 4),
         "2000000000",
         true},
        {"float too large", Word(4, 8, 2), {}, Le(std::bit_cast<std::uint64_t>(1e300), 8), "******.*", false},
        {"float not a number", Word(3, 6, 0), {}, Le(0x7FC00000, 4), "******", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CDataFormat format(c.word, c.range.a, c.range.b, c.range.c, c.range.d);
        // Old content must be replaced even when formatting fails.
        std::string text = "old";
        EXPECT_EQ(format.Format(c.value, text), c.ok);
        EXPECT_EQ(text, c.text);
    }
}

// Parsing reverses the formatting but is strict: the whole text must be used up, and a number that
// does not fit the field is refused, not cut. Missing decimals are filled with zeros, so 12.3 with
// two decimals is stored as 1230.
TEST(DataFormat, ParsesTypedText)
{
    struct Case {
        const char* what;
        std::uint32_t word;
        SRange range;
        std::string text;
        bool ok;
        // Integers come out as 4 bytes even for a 16-bit field, although their range is still
        // checked against 16 bits.
        Bytes value;  // as written, when accepted
    };
    // Scaling runs from display to source: 25 of 0-100 on 0-4000 is 1000, and with the display
    // range reversed (25 - 100) * 4000 / (0 - 100) = 3000. A scaled field refuses 101 even without
    // kRangeCheck, and also a result too wide for it, such as 5 * 100000 / 10 = 50000 in signed 16
    // bits. Limits compare by type: 0xFFFFFFFF is the largest hexadecimal value, not -1.
    const Case cases[] = {
        {"signed", Word(0, 5, 0), {}, "123", true, Le(123, 4)},
        {"negative", Word(0, 5, 0), {}, "-5", true, Le(static_cast<std::uint32_t>(-5), 4)},
        {"missing decimals filled", Word(0, 5, 2), {}, "12.3", true, Le(1230, 4)},
        {"no point at all", Word(0, 5, 2), {}, "12", true, Le(1200, 4)},
        {"more decimals than the field", Word(0, 6, 2), {}, "12.345", false, {}},
        {"two points", Word(0, 6, 2), {}, "1.2.3", false, {}},
        {"minus in an unsigned field", Word(1, 5, 0), {}, "-5", false, {}},
        {"unsigned 16-bit maximum", Word(1, 5, 0), {}, "65535", true, Le(65535, 4)},
        {"signed 16-bit refuses 65535", Word(0, 5, 0), {}, "65535", false, {}},
        {"70000 into 16 bits", Word(1, 5, 0), {}, "70000", false, {}},
        {"70000 into 32 bits", Word(1, 5, 0, kWide), {}, "70000", true, Le(70000, 4)},
        {"beyond 64 bits", Word(0, 15, 0, kWide), {}, "99999999999999999999", false, {}},
        {"hexadecimal", Word(2, 4, 0), {}, "FF", true, Le(255, 4)},
        {"not a hexadecimal digit", Word(2, 4, 0), {}, "FG", false, {}},
        {"a lone minus", Word(0, 5, 0), {}, "-", false, {}},
        {"empty", Word(0, 5, 0), {}, "", false, {}},
        {"trailing rubbish", Word(0, 5, 0), {}, "12*", false, {}},
        {"range 0-100 refuses 150", Word(0, 5, 0, kRangeCheck), {I(100), 0, 0, 0}, "150", false, {}},
        {"range 0-100 takes 100", Word(0, 5, 0, kRangeCheck), {I(100), 0, 0, 0}, "100", true, Le(100, 4)},
        {"range 0-100 refuses -1", Word(0, 5, 0, kRangeCheck), {I(100), 0, 0, 0}, "-1", false, {}},
        {"unsigned limit above 2^31",
         Word(1, 10, 0, kRangeCheck | kWide),
         {4000000000u, 0, 0, 0},
         "3000000000",
         true,
         Le(3000000000u, 4)},
        {"unsigned limit above 2^31 still refuses",
         Word(1, 10, 0, kRangeCheck | kWide),
         {4000000000u, 0, 0, 0},
         "4000000001",
         false,
         {}},
        {"hexadecimal up to its full limit",
         Word(2, 8, 0, kRangeCheck | kWide),
         {0xFFFFFFFFu, 0x80000000u, 0, 0},
         "FFFFFFFF",
         true,
         Le(0xFFFFFFFFu, 4)},
        {"hexadecimal lower limit above 2^31",
         Word(2, 8, 0, kRangeCheck | kWide),
         {0xFFFFFFFFu, 0x80000000u, 0, 0},
         "7FFFFFFF",
         false,
         {}},
        {"unsigned scaled into a display range above 2^31",
         Word(1, 10, 0, kScaled | kWide),
         {I(100), 0, 4000000000u, 0},
         "2000000000",
         true,
         Le(50, 4)},
        {"no range check", Word(0, 5, 0), {I(100), 0, 0, 0}, "150", true, Le(150, 4)},
        {"scaled 0-100 to 0-4000", Word(0, 5, 0, kScaled), {I(4000), 0, I(100), 0}, "25", true, Le(1000, 4)},
        {"scaled outside the display range", Word(0, 5, 0, kScaled), {I(4000), 0, I(100), 0}, "101", false, {}},
        {"scaled, display range reversed", Word(0, 5, 0, kScaled), {I(4000), 0, 0, I(100)}, "25", true, Le(3000, 4)},
        {"scaled result too wide", Word(0, 5, 0, kScaled), {I(100000), 0, I(10), 0}, "5", false, {}},
        {"single float", Word(3, 6, 1), {}, "3.5", true, Le(F(3.5f), 4)},
        {"double float", Word(4, 8, 2), {}, "-0.25", true, Le(std::bit_cast<std::uint64_t>(-0.25), 8)},
        {"float with a trailing point", Word(3, 6, 1), {}, "7.", true, Le(F(7.0f), 4)},
        {"float beyond single range", Word(3, 15, 0), {}, "999999999999999999999999999999999999999", false, {}},
        {"float not a number", Word(3, 6, 0), {}, "nan", false, {}},
        {"float range check", Word(3, 6, 1, kRangeCheck), {F(10.0f), 0, 0, 0}, "10.5", false, {}},
        {"float scaled", Word(3, 6, 1, kScaled), {F(10.0f), F(0.0f), F(100.0f), F(0.0f)}, "25", true, Le(F(2.5f), 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CDataFormat format(c.word, c.range.a, c.range.b, c.range.c, c.range.d);
        CValueBytes value;
        EXPECT_EQ(format.Parse(c.text, value), c.ok);
        // For refused text only the result is checked, not what the value holds.
        if (c.ok) {
            EXPECT_EQ(Bytes(value.Get().begin(), value.Get().end()), c.value);
        }
    }
}

}  // namespace

// The length is (value - minimum) * pixels / span, rounded to the nearest pixel and held between 0
// and pixels - 1, so a full scale of 50 pixels ends at 49.
TEST(DataFormat, ScalesValuesToPixelsWithinTheScale)
{
    struct Case {
        const char* what;
        std::uint32_t type;
        std::uint32_t flags;
        std::uint32_t maximum, minimum;
        Bytes value;
        std::int32_t pixels;
        std::int32_t length;
    };
    const std::uint32_t kSigned = CDataFormat::kSigned, kUnsigned = CDataFormat::kUnsigned;
    const std::uint32_t kFloat = CDataFormat::kFloat, kDouble = CDataFormat::kDouble;
    // 51 of 100 on 50 pixels is 25.5 and gives 26. The bytes FF9C are -100 when signed, half of
    // -200 to 0 and so 20 of 40 pixels; unsigned they are 65436, which rounds to 40 and is held at
    // 39. Limits stay single floats even for a double value. With no pixels the result is 0, not
    // -1.
    const Case cases[] = {
        {"half", kSigned, 0, 100, 0, Le(50, 2), 50, 25},
        {"rounded to the nearest pixel", kSigned, 0, 100, 0, Le(51, 2), 50, 26},
        {"the maximum stops one short", kSigned, 0, 100, 0, Le(100, 2), 50, 49},
        {"above the maximum", kSigned, 0, 100, 0, Le(200, 2), 50, 49},
        {"below the minimum", kSigned, 0, 100, 0, Le(I(-10), 2), 50, 0},
        {"16-bit signed is sign-extended", kSigned, 0, I(0), I(-200), Le(0xFF9C, 2), 40, 20},
        {"16-bit unsigned is not", kUnsigned, 0, 65535, 0, Le(0xFF9C, 2), 40, 39},
        {"empty scale counts as a span of 1", kSigned, 0, 7, 7, Le(8, 2), 10, 9},
        {"32-bit value beyond 16 bits", kSigned, kWide, 200000, 0, Le(100000, 4), 64, 32},
        {"no overflow at the 32-bit ends", kSigned, kWide, I(INT32_MAX), I(INT32_MIN), Le(I(INT32_MAX), 4), 255, 254},
        {"unsigned maximum above 2^31", kUnsigned, kWide, 4000000000u, 0, Le(2000000000u, 4), 100, 50},
        {"float", kFloat, 0, F(1.0f), F(0.0f), Le(F(0.25f), 4), 40, 10},
        {"float scale of no width", kFloat, 0, F(5.0f), F(5.0f), Le(F(4.0f), 4), 40, 0},
        {"float not a number", kFloat, 0, F(1.0f), F(0.0f), Le(0x7FC00000, 4), 40, 0},
        {"double with single limits", kDouble, 0, F(10.0f), F(-10.0f), Le(std::bit_cast<std::uint64_t>(5.0), 8), 20,
         15},
        {"no pixels", kSigned, 0, 100, 0, Le(50, 2), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Length 12 covers the word and two limits of 4 bytes each. Digits, decimals and the
        // display limits stay 0, as the pixel length does not need them.
        const CDataFormat format(12u | c.type << 8 | c.flags, c.maximum, c.minimum, 0, 0);
        EXPECT_EQ(format.ScaleToPixels(c.value, c.pixels), c.length);
    }
}
