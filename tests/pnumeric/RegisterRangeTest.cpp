// The ranges of a numeric field: the digits a type offers, the largest value
// the digits show, the scaled range, the clamping of a stored pair and how
// the digits follow a change of type, width or digits.
#include "model/element/RegisterGE.h"
#include "model/element/RegisterRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

inline std::ostream& operator<<(std::ostream& a_Out, const CRegisterDigits& a_Digits)
{
    return a_Out << '{' << a_Digits.m_IntDigits << ", " << a_Digits.m_Decimals << '}';
}

namespace {

constexpr int kSigned = CRegisterGE::TypeSigned;
constexpr int kUnsigned = CRegisterGE::TypeUnsigned;
constexpr int kHex = CRegisterGE::TypeHex;
constexpr int kFloat = CRegisterGE::TypeFloat;
constexpr int kDouble = CRegisterGE::TypeDouble;
constexpr int kPassword = CRegisterGE::TypePassword;
constexpr int kOne = CRegisterGE::WidthOneWord;
constexpr int kTwo = CRegisterGE::WidthDoubleWord;
constexpr int kFour = 2;

TEST(RegisterRange, DigitsOfferedByTypeAndWidth)
{
    const struct {
        int type;
        int oneWord;
        int doubleWord;
    } cases[] = {{kSigned, 5, 10},  {kUnsigned, 5, 10}, {kHex, 4, 8}, {kFloat, 10, 10},
                 {kDouble, 10, 10}, {kPassword, 0, 0},  {6, 0, 0},    {-1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RegisterMaxDigits(c.type, kOne), c.oneWord) << c.type;
        EXPECT_EQ(RegisterMaxDigits(c.type, kTwo), c.doubleWord) << c.type;
        EXPECT_EQ(RegisterMaxDigits(c.type, kFour), c.doubleWord) << c.type;  // any width but 0 is double
    }
}

TEST(RegisterRange, LargestShownValueHeldToTheRegistersWord)
{
    const struct {
        int type;
        CRegisterDigits digits;
        int width;
        double min;
        double max;
    } cases[] = {
        {kUnsigned, {4, 1}, kOne, 0, 65535},  // five nines held to one word
        {kUnsigned, {4, 1}, kTwo, 0, 99999},
        {kUnsigned, {10, 0}, kTwo, 0, 4294967295.0},
        {kSigned, {4, 0}, kOne, -9999, 9999},
        {kSigned, {4, 2}, kOne, -32768, 32767},  // six nines of the raw value
        {kSigned, {10, 0}, kTwo, -2147483648.0, 2147483647.0},
        {kSigned, {0, 2}, kOne, -99, 99},
        {kHex, {0, 0}, kOne, 0, 0},
        {kHex, {4, 0}, kOne, 0, 65535},
        {kHex, {8, 0}, kTwo, 0, 4294967295.0},
        {kFloat, {4, 2}, kTwo, -9999.99, 9999.99},  // the same double as the typed text
        {kFloat, {0, 3}, kTwo, -0.999, 0.999},
        {kFloat, {3, 0}, kTwo, -999, 999},
        {kDouble, {10, 0}, kFour, -9999999999.0, 9999999999.0},
        {kPassword, {5, 0}, kOne, -99999, 99999},
        {kPassword, {10, 0}, kTwo, -9999999999.0, 9999999999.0},
    };
    for (const auto& c : cases) {
        const CValueRange range = RegisterDisplayRange(c.type, c.digits, c.width);
        EXPECT_EQ(range.m_Min, c.min) << c.type << " " << c.digits;
        EXPECT_EQ(range.m_Max, c.max) << c.type << " " << c.digits;
    }
}

TEST(RegisterRange, DigitsNoPanelOffersStillGiveARange)
{
    // Counts a stored file may carry: no overflow, no undefined shift.
    const CValueRange hex = RegisterDisplayRange(kHex, {255, 0}, kTwo);
    EXPECT_EQ(hex.m_Min, 0.0);
    EXPECT_TRUE(std::isfinite(hex.m_Max));
    EXPECT_EQ(RegisterDisplayRange(kHex, {16, 0}, kTwo).m_Max, 18446744073709551616.0);
    const CValueRange held = RegisterDisplayRange(kSigned, {255, 255}, kOne);
    EXPECT_EQ(held.m_Min, -32768.0);
    EXPECT_EQ(held.m_Max, 32767.0);
    const CValueRange huge = RegisterDisplayRange(kFloat, {255, 255}, kTwo);
    EXPECT_EQ(huge.m_Max, -huge.m_Min);
    EXPECT_GT(huge.m_Max, 1e250);
    EXPECT_EQ(RegisterDisplayRange(9, {4, 0}, kOne).m_Max, 0.0);
}

TEST(RegisterRange, ScalingRangesAndDecimals)
{
    const struct {
        int type;
        double min;
        double max;
        int decimals;
    } cases[] = {{kSigned, -2147483648.0, 2147483647.0, 0},
                 {kUnsigned, 0, 4294967295.0, 0},
                 {kHex, 0, 4294967295.0, 0},
                 {kFloat, -3.4028234663852886e38, 3.4028234663852886e38, 10},
                 {kDouble, -3.4028234663852886e38, 3.4028234663852886e38, 10},
                 {kPassword, 0, 2147483647.0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RegisterScalingRange(c.type).m_Min, c.min) << c.type;
        EXPECT_EQ(RegisterScalingRange(c.type).m_Max, c.max) << c.type;
        EXPECT_EQ(RegisterScalingDecimals(c.type), c.decimals) << c.type;
        EXPECT_EQ(RegisterLimitDecimals(c.type, 3), c.decimals == 0 ? 0 : 3) << c.type;
    }
}

TEST(RegisterRange, StoredPairsAreBroughtIntoTheRange)
{
    const CValueRange range{-100, 100};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        CValuePair stored;
        bool whole;
        CValuePair clamped;
    } cases[] = {
        {{-5.5, 12.9}, false, {-5.5, 12.9}}, {{-5.5, 12.9}, true, {-5, 12}},  // cut toward zero
        {{-0.5, 0.5}, true, {0, 0}},         {{0, 250}, false, {0, 100}},
        {{0, -250}, false, {0, 100}},  // an upper end below the range becomes the maximum
        {{-250, 50}, false, {-100, 50}},     {{250, 50}, false, {-100, 50}},  // a lower end above it the minimum
        {{nan, nan}, false, {-100, 100}},
    };
    for (const auto& c : cases) {
        const CValuePair clamped = ClampValuePair(c.stored, range, c.whole);
        EXPECT_EQ(clamped.m_Lower, c.clamped.m_Lower) << c.stored.m_Lower << " " << c.whole;
        EXPECT_EQ(clamped.m_Upper, c.clamped.m_Upper) << c.stored.m_Upper << " " << c.whole;
        EXPECT_FALSE(std::signbit(clamped.m_Lower) && clamped.m_Lower == 0.0) << "no -0";
    }
}

TEST(RegisterRange, DigitsFollowATypeOrWidthChange)
{
    const struct {
        bool widthChanged;  // else the type
        int type;
        int width;
        CRegisterDigits before;
        CRegisterDigits after;
    } cases[] = {
        {false, kUnsigned, kOne, {3, 2}, {3, 2}},  // fits: kept
        {false, kSigned, kTwo, {10, 0}, {10, 0}},
        {false, kHex, kTwo, {10, 0}, {4, 0}},   // more than eight: the fallback
        {false, kHex, kOne, {3, 1}, {3, 0}},    // no decimals
        {false, kFloat, kOne, {2, 3}, {4, 0}},  // always the fallback
        {false, kDouble, kFour, {8, 2}, {4, 0}},
        {false, kPassword, kOne, {2, 3}, {5, 0}},   // five stars in one word
        {false, kPassword, kTwo, {2, 3}, {10, 0}},  // ten in a double word
        {false, kPassword, kFour, {4, 0}, {10, 0}},
        {true, kHex, kOne, {6, 0}, {4, 0}},  // back to one word: at most four
        {true, kHex, kOne, {5, 0}, {4, 0}},  // one more than four is already too many
        {true, kHex, kOne, {3, 0}, {3, 0}},
        {true, kHex, kTwo, {4, 0}, {4, 0}},
        {true, kPassword, kTwo, {5, 0}, {10, 0}},
        {true, kPassword, kOne, {10, 0}, {5, 0}},
        {true, kSigned, kOne, {8, 2}, {4, 0}},  // ten digits do not fit one word
        {true, kSigned, kOne, {3, 2}, {3, 2}},
        {true, kUnsigned, kTwo, {3, 2}, {3, 2}},
    };
    for (const auto& c : cases) {
        const CRegisterDigits after = c.widthChanged ? DigitsForDataWidth(c.type, c.width, c.before)
                                                     : DigitsForDisplayType(c.type, c.width, c.before);
        EXPECT_EQ(after, c.after) << c.widthChanged << " " << c.type << " " << c.before;
    }
}

TEST(RegisterRange, ChosenDigitsKeepTheSumAndNeverShowNone)
{
    const struct {
        bool intDigitsChosen;
        int type;
        int width;
        CRegisterDigits chosen;
        CRegisterDigits after;
    } cases[] = {
        {true, kFloat, kTwo, {8, 4}, {8, 2}},   // the decimals give way
        {true, kSigned, kOne, {0, 0}, {1, 0}},  // no digits at all: one integer digit
        {true, kSigned, kOne, {3, 2}, {3, 2}},    {true, kSigned, kOne, {5, 3}, {5, 0}},
        {false, kSigned, kOne, {4, 3}, {2, 3}},    // the integer digits give way
        {false, kUnsigned, kOne, {0, 0}, {0, 1}},  // no digits at all: one decimal
        {false, kFloat, kTwo, {4, 10}, {0, 10}},  {false, kFloat, kTwo, {4, 6}, {4, 6}},
    };
    for (const auto& c : cases) {
        const CRegisterDigits after = c.intDigitsChosen ? DigitsForIntDigits(c.type, c.width, c.chosen)
                                                        : DigitsForDecimals(c.type, c.width, c.chosen);
        EXPECT_EQ(after, c.after) << c.intDigitsChosen << " " << c.chosen;
    }
}

}  // namespace
