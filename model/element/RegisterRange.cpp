/*
 * Looks up digit limits and value ranges in one constant table with a row per display type, then
 * narrows them by the digits and the data width. The range functions read a row and return plain
 * values; the functions that follow a change of type, width or digits return a new digit pair. No
 * state is kept and no register element is touched, so the caller has to store the results. After
 * such a change the digits must be settled first, because the display range used to clamp the
 * limits is computed from them.
 */
#include "model/element/RegisterRange.h"

#include "model/element/RegisterGE.h"
#include "model/util/NumberUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Clamping against infinite ends leaves a finite value as it is, so types without a word limit can
// take the same path as the decimal ones.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
constexpr double kFloatMax = 3.4028234663852886e38;  // the largest IEEE single
// The digits the type change falls back to when the old ones do not fit.
constexpr CRegisterDigits kFallbackDigits{4, 0};
// A word has 16 bits and a hexadecimal digit takes 4 of them. This has to agree with the one-word
// maximum in the hexadecimal row of the table.
constexpr int kHexSingleWordDigits = 4;

enum class EShownDigits {
    Nines,       // all nines, the decimals being digits of the raw value
    FloatNines,  // all nines with the decimals behind a point
    Hex,         // 16^n - 1
};

// The held ranges cap what is shown and depend on the width. The scaling range does not: a signed
// one-word register shows at most 32767 but may be scaled up to 2147483647.
struct CTypeRule {
    int m_MaxDigitsOneWord;
    int m_MaxDigitsDoubleWord;
    EShownDigits m_Shown;
    CValueRange m_HeldOneWord;  // what one word holds
    CValueRange m_HeldDoubleWord;
    CValueRange m_Scaling;
};

constexpr CValueRange kAnyValue{-kUnbounded, kUnbounded};

// By display type: signed, unsigned, hexadecimal/BCD, float, double, password.
constexpr CTypeRule kTypeRules[] = {
    {5, 10, EShownDigits::Nines, {-32768.0, 32767.0}, {-2147483648.0, 2147483647.0}, {-2147483648.0, 2147483647.0}},
    {5, 10, EShownDigits::Nines, {0.0, 65535.0}, {0.0, 4294967295.0}, {0.0, 4294967295.0}},
    {4, 8, EShownDigits::Hex, kAnyValue, kAnyValue, {0.0, 4294967295.0}},
    {10, 10, EShownDigits::FloatNines, kAnyValue, kAnyValue, {-kFloatMax, kFloatMax}},
    {10, 10, EShownDigits::FloatNines, kAnyValue, kAnyValue, {-kFloatMax, kFloatMax}},
    {0, 0, EShownDigits::Nines, kAnyValue, kAnyValue, {0.0, 2147483647.0}},
};

// The display type is the index itself, so the rows must stay in the order of the type constants.
// A type outside the table gives null, which callers turn into 0 digits or the range 0 to 0.
const CTypeRule* RuleOf(int a_DisplayType)
{
    if (a_DisplayType < 0 || a_DisplayType >= int(std::size(kTypeRules)))
        return nullptr;
    return &kTypeRules[a_DisplayType];
}

bool IsDoubleWord(int a_DataWidth)
{
    return a_DataWidth != CRegisterGE::WidthOneWord;
}

// 16^n - 1, exact up to 15 digits; above, the 1 is below a double's precision.
double LargestHex(int a_Digits)
{
    // The shift count must stay below the 64 bits of quint64: 15 digits shift by 60, while 16
    // would shift by 64, which is undefined. Four digits give 65536 - 1 = 65535, and no digits
    // give 0.
    constexpr int kExactDigits = 15;
    if (a_Digits <= kExactDigits)
        return double((quint64(1) << (4 * a_Digits)) - 1);
    return std::ldexp(1.0, 4 * a_Digits);
}

// The nines read as the decimal text they are, so that a limit typed as the
// same text compares equal to it.
double LargestNines(int a_IntDigits, int a_Decimals, bool a_bPoint)
{
    // Four integer digits and one decimal read "99999" without the point and "9999.9" with it. No
    // integer digits and two decimals with the point read "0.99".
    QString text(a_IntDigits, u'9');
    if (a_bPoint) {
        if (text.isEmpty())
            text = QStringLiteral("0");
        text += u'.';
    }
    text += QString(a_Decimals, u'9');
    return ParseDouble(text);
}

double HeldTo(double a_Value, const CValueRange& a_Range)
{
    return std::clamp(a_Value, a_Range.m_Min, a_Range.m_Max);
}

double WholeNumber(double a_Value)
{
    return std::trunc(a_Value) + 0.0;  // no "-0" for a cut -0.5
}

CRegisterDigits WithinMaxDigits(int a_MaxDigits, CRegisterDigits a_Digits)
{
    // The inner max keeps the upper bound of the clamp from falling below 0, which std::clamp does
    // not permit. Each count is held on its own: 5 and 5 both pass a maximum of 5, and the sum is
    // left to the caller.
    a_Digits.m_IntDigits = std::clamp(a_Digits.m_IntDigits, 0, std::max(a_MaxDigits, 0));
    a_Digits.m_Decimals = std::clamp(a_Digits.m_Decimals, 0, std::max(a_MaxDigits, 0));
    return a_Digits;
}

// The count the user chose stands and the other gives way; no digits at all
// become one of the kind chosen.
CRegisterDigits FitChosenDigits(int a_MaxDigits, CRegisterDigits a_Digits, int CRegisterDigits::*a_pChosen,
                                int CRegisterDigits::*a_pOther)
{
    a_Digits = WithinMaxDigits(a_MaxDigits, a_Digits);
    // The chosen count is already within the maximum, so the difference cannot be negative. With a
    // maximum of 5, four chosen integer digits and 3 old decimals make 7, and the decimals drop to
    // 1.
    if (a_MaxDigits < a_Digits.m_IntDigits + a_Digits.m_Decimals)
        a_Digits.*a_pOther = a_MaxDigits - a_Digits.*a_pChosen;
    else if (a_Digits.m_IntDigits == 0 && a_Digits.m_Decimals == 0)
        a_Digits.*a_pChosen = 1;
    return a_Digits;
}

}  // namespace

int RegisterMaxDigits(int a_DisplayType, int a_DataWidth)
{
    const CTypeRule* pRule = RuleOf(a_DisplayType);
    if (pRule == nullptr)
        return 0;
    return IsDoubleWord(a_DataWidth) ? pRule->m_MaxDigitsDoubleWord : pRule->m_MaxDigitsOneWord;
}

CValueRange RegisterDisplayRange(int a_DisplayType, CRegisterDigits a_Digits, int a_DataWidth)
{
    const CTypeRule* pRule = RuleOf(a_DisplayType);
    if (pRule == nullptr)
        return {};
    // Negative counts are raised to 0 before use, as a shift by a negative count in LargestHex
    // would be undefined.
    const int intDigits = std::max(a_Digits.m_IntDigits, 0);
    const int decimals = std::max(a_Digits.m_Decimals, 0);
    // Hexadecimal returns before the width is looked at: its range follows from the digit count
    // alone.
    if (pRule->m_Shown == EShownDigits::Hex)
        return {0.0, LargestHex(intDigits)};
    const double largest = LargestNines(intDigits, decimals, pRule->m_Shown == EShownDigits::FloatNines);
    const CValueRange& held = IsDoubleWord(a_DataWidth) ? pRule->m_HeldDoubleWord : pRule->m_HeldOneWord;
    // The lower end starts as the negated nines and the held range corrects it. On one word, four
    // signed digits give -9999 to 9999 and five give -32768 to 32767; five unsigned digits give 0
    // to 65535.
    return {HeldTo(-largest, held), HeldTo(largest, held)};
}

CValueRange RegisterScalingRange(int a_DisplayType)
{
    const CTypeRule* pRule = RuleOf(a_DisplayType);
    return pRule != nullptr ? pRule->m_Scaling : CValueRange{};
}

bool IsFloatDisplayType(int a_DisplayType)
{
    return a_DisplayType == CRegisterGE::TypeFloat || a_DisplayType == CRegisterGE::TypeDouble;
}

int RegisterLimitDecimals(int a_DisplayType, int a_Decimals)
{
    return IsFloatDisplayType(a_DisplayType) ? a_Decimals : 0;
}

int RegisterScalingDecimals(int a_DisplayType)
{
    constexpr int kFloatScalingDecimals = 10;
    return IsFloatDisplayType(a_DisplayType) ? kFloatScalingDecimals : 0;
}

CValuePair ClampValuePair(CValuePair a_Pair, const CValueRange& a_Range, bool a_bWholeNumbers)
{
    // Cutting comes before the range check, or a fraction just outside would throw the value to
    // the far end. With the range 0 to 65535, an upper value of -0.5 is cut to 0 and stays;
    // checked first, it would become 65535.
    if (a_bWholeNumbers) {
        a_Pair.m_Upper = WholeNumber(a_Pair.m_Upper);
        a_Pair.m_Lower = WholeNumber(a_Pair.m_Lower);
    }
    // NaN compares false everywhere and so is replaced too.
    if (!a_Range.Contains(a_Pair.m_Upper))
        a_Pair.m_Upper = a_Range.m_Max;
    if (!a_Range.Contains(a_Pair.m_Lower))
        a_Pair.m_Lower = a_Range.m_Min;
    return a_Pair;
}

CRegisterDigits DigitsForDisplayType(int a_NewType, int a_DataWidth, CRegisterDigits a_Digits)
{
    // Going from a float with 4 and 3 digits to a signed word needs 7 of 5 digits, so the pair
    // becomes 4 and 0; 4 and 1 would stay.
    if (RegisterMaxDigits(a_NewType, a_DataWidth) < a_Digits.m_IntDigits + a_Digits.m_Decimals)
        a_Digits = kFallbackDigits;
    switch (a_NewType) {
    case CRegisterGE::TypePassword:
        // The table's maximum for a password is 0, so its digits are set here after the check
        // above: 5 and 10 are the lengths of 65535 and 4294967295.
        a_Digits = {IsDoubleWord(a_DataWidth) ? 10 : 5, 0};
        break;
    case CRegisterGE::TypeFloat:
    case CRegisterGE::TypeDouble:
        a_Digits = kFallbackDigits;
        break;
    case CRegisterGE::TypeHex:
        a_Digits.m_Decimals = 0;
        break;
    default:
        break;
    }
    return a_Digits;
}

CRegisterDigits DigitsForDataWidth(int a_DisplayType, int a_NewWidth, CRegisterDigits a_Digits)
{
    switch (a_DisplayType) {
    case CRegisterGE::TypeHex:
        // Only narrowing cuts the count: 6 digits become 4 on one word, while a change to a double
        // word keeps what is there.
        if (!IsDoubleWord(a_NewWidth) && a_Digits.m_IntDigits > kHexSingleWordDigits)
            a_Digits.m_IntDigits = kHexSingleWordDigits;
        break;
    case CRegisterGE::TypePassword:
        a_Digits.m_IntDigits = IsDoubleWord(a_NewWidth) ? 10 : 5;
        break;
    default:
        // Floats offer 10 digits in both widths, so this mostly matters to the integer types: 6
        // and 1 digits on a double word fall back to 4 and 0 on one word.
        if (RegisterMaxDigits(a_DisplayType, a_NewWidth) < a_Digits.m_IntDigits + a_Digits.m_Decimals)
            a_Digits = kFallbackDigits;
        break;
    }
    return a_Digits;
}

CRegisterDigits DigitsForIntDigits(int a_DisplayType, int a_DataWidth, CRegisterDigits a_Chosen)
{
    // The argument carries the new integer count beside the old decimals. On a signed word, 5
    // chosen with 2 decimals give 5 and 0.
    return FitChosenDigits(RegisterMaxDigits(a_DisplayType, a_DataWidth), a_Chosen, &CRegisterDigits::m_IntDigits,
                           &CRegisterDigits::m_Decimals);
}

CRegisterDigits DigitsForDecimals(int a_DisplayType, int a_DataWidth, CRegisterDigits a_Chosen)
{
    // The same fit with the roles exchanged: on a signed word, 3 chosen decimals beside 4 integer
    // digits give 2 and 3.
    return FitChosenDigits(RegisterMaxDigits(a_DisplayType, a_DataWidth), a_Chosen, &CRegisterDigits::m_Decimals,
                           &CRegisterDigits::m_IntDigits);
}
