/*
 * Turns text into integers and doubles and back, independently of the locale. Integer reading has
 * two stages: Read scans the text into a sign and a 64-bit magnitude, then a narrowing step fits
 * that to the result type, stopping at the limits for signed results and wrapping or saturating
 * for unsigned ones. The radix and data-mode readers choose a base and pass the text on. Doubles
 * take a separate path, which first copies the numeric prefix into plain ASCII for
 * std::from_chars. No state is kept between calls.
 */
#include "model/util/NumberUtils.h"

#include "model/util/DataMode.h"
#include "model/util/ValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {
// Sign and magnitude stay apart because the callers treat a minus differently: Clamp negates
// within its limits, ParseULong32 wraps modulo 2^32.
struct CReading {
    bool m_bNegative = false;
    quint64 m_Magnitude = 0;  // saturated at the 64-bit maximum
};

bool IsCSpace(char16_t a_Char)
{
    return a_Char == u' ' || (a_Char >= u'\t' && a_Char <= u'\r');
}

// 0-35 for an ASCII digit or letter, else -1.
int DigitValue(char16_t a_Char)
{
    if (a_Char >= u'0' && a_Char <= u'9')
        return a_Char - u'0';
    if (a_Char >= u'a' && a_Char <= u'z')
        return a_Char - u'a' + 10;
    if (a_Char >= u'A' && a_Char <= u'Z')
        return a_Char - u'A' + 10;
    return -1;
}

// A base outside 2 to 36 reads as 0, as does a text without digits.
CReading Read(QStringView a_Text, int a_Base)
{
    CReading reading;
    if (a_Base < 2 || a_Base > 36)
        return reading;
    const qsizetype length = a_Text.size();
    qsizetype i = 0;
    while (i < length && IsCSpace(a_Text[i].unicode()))
        ++i;
    if (i < length && (a_Text[i] == u'+' || a_Text[i] == u'-')) {
        reading.m_bNegative = a_Text[i] == u'-';
        ++i;
    }
    // The prefix is skipped only when a hexadecimal digit follows it: "0x1F" gives 31, but "0xg"
    // stops at the x and gives 0.
    if (a_Base == 16 && i + 2 < length && a_Text[i] == u'0' && (a_Text[i + 1] == u'x' || a_Text[i + 1] == u'X')) {
        const int digit = DigitValue(a_Text[i + 2].unicode());
        if (digit >= 0 && digit < 16)
            i += 2;
    }
    constexpr quint64 kMax = std::numeric_limits<quint64>::max();
    for (; i < length; ++i) {
        const int digit = DigitValue(a_Text[i].unicode());
        if (digit < 0 || digit >= a_Base)
            break;
        // Dividing the maximum keeps the test itself from overflowing. Once the magnitude is
        // saturated the test holds for every further digit, so a long text stays at the maximum
        // instead of wrapping to a small number.
        if (reading.m_Magnitude > (kMax - quint64(digit)) / quint64(a_Base))
            reading.m_Magnitude = kMax;
        else
            reading.m_Magnitude = reading.m_Magnitude * quint64(a_Base) + quint64(digit);
    }
    return reading;
}

// For a number out of a double's range: above 1 or not, from its digits
// and its exponent.
long long DecimalMagnitude(const std::string& a_Number)
{
    const std::size_t exponentAt = a_Number.find('e');
    const std::string mantissa = a_Number.substr(0, exponentAt);
    long long magnitude = 0;
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstNonZero = mantissa.find_first_of("123456789");
    // With only zero digits the very low result makes ParseDouble choose 0.0.
    if (firstNonZero == std::string::npos)
        return std::numeric_limits<int>::min();
    // The magnitude m places the mantissa between 10^(m-1) and 10^m: "123.4" gives 3, "0.001"
    // gives -2.
    if (firstNonZero < point)
        magnitude = (long long)(point - firstNonZero);
    else
        magnitude = -(long long)(firstNonZero - point - 1);
    if (exponentAt != std::string::npos) {
        // Saturated: no exponent moves the magnitude farther than this.
        constexpr long long kFarthest = 100000;
        long long exponent = 0;
        const char* pBegin = a_Number.data() + exponentAt + 1;
        const bool bNegativeExponent = *pBegin == '-';
        if (*pBegin == '+')
            ++pBegin;
        // std::from_chars takes a minus but no plus, hence the skip above. ParseDouble passes an
        // exponent only with digits, so a failure here means it is too long for a long long, and
        // its sign alone decides.
        if (std::from_chars(pBegin, a_Number.data() + a_Number.size(), exponent).ec != std::errc())
            exponent = bNegativeExponent ? -kFarthest : kFarthest;
        magnitude += std::clamp(exponent, -kFarthest, kFarthest);
    }
    return magnitude;
}

// The signed value of a reading, stopped at [-a_Limit - 1, a_Limit].
qint64 Clamp(const CReading& a_Reading, quint64 a_Limit)
{
    // ~a_Limit is -a_Limit - 1 in two's complement, so the limit 2147483647 gives -2147483648.
    // Smaller magnitudes fit a qint64 and can be negated without overflow.
    if (a_Reading.m_bNegative)
        return a_Reading.m_Magnitude > a_Limit ? qint64(~a_Limit) : -qint64(a_Reading.m_Magnitude);
    return qint64(a_Reading.m_Magnitude > a_Limit ? a_Limit : a_Reading.m_Magnitude);
}
}  // namespace

qint32 ParseLong32(QStringView a_Text, int a_Base)
{
    return qint32(Clamp(Read(a_Text, a_Base), quint64(std::numeric_limits<qint32>::max())));
}

quint32 ParseULong32(QStringView a_Text, int a_Base)
{
    const CReading reading = Read(a_Text, a_Base);
    // Tested before the sign is applied, so "-5000000000" also gives 4294967295; "-1" reaches the
    // same value by wrapping.
    if (reading.m_Magnitude > std::numeric_limits<quint32>::max())
        return std::numeric_limits<quint32>::max();
    const quint32 magnitude = quint32(reading.m_Magnitude);
    return reading.m_bNegative ? 0u - magnitude : magnitude;
}

qint64 ParseInt64(QStringView a_Text, int a_Base)
{
    return Clamp(Read(a_Text, a_Base), quint64(std::numeric_limits<qint64>::max()));
}

quint32 ParseRadixNumber(const QString& a_Text)
{
    // The order of the tests matters: the H suffix is checked before the leading zero, so "017H"
    // is hexadecimal 23, not octal 15. The H needs no removal, since it is no hexadecimal digit
    // and stops the reader.
    if (a_Text.startsWith(QLatin1String("0x")))
        return ParseULong32(QStringView(a_Text).mid(2), 16);
    if (a_Text.endsWith(u'H'))
        return ParseULong32(a_Text, 16);
    if (a_Text.startsWith(u'0'))
        return ParseULong32(QStringView(a_Text).mid(1), 8);
    return ParseULong32(a_Text, 10);
}

qint64 ParseByDataMode(const QString& a_Text, int a_Mode)
{
    switch (a_Mode) {
    case DataMode::Oct:
        return ParseLong32(a_Text, 8);
    case DataMode::Dec:
    case DataMode::DecSign:
        return ParseInt64(a_Text, 10);
    // The unsigned result widens without a sign, so "FFFFFFFF" becomes 4294967295 and not -1. An H
    // appended by FormatByDataMode ends the reading harmlessly.
    case DataMode::Hex:
        return ParseULong32(a_Text, 16);
    default:
        return 0;
    }
}

QString FormatByDataMode(qint64 a_Value, int a_Mode)
{
    switch (a_Mode) {
    case DataMode::Oct:
        return u'0' + FormatValue(a_Value, a_Mode);
    case DataMode::Hex:
        return FormatValue(a_Value, a_Mode) + u'H';
    default:
        return FormatValue(a_Value, a_Mode);
    }
}

double ParseDouble(QStringView a_Text)
{
    const qsizetype length = a_Text.size();
    qsizetype i = 0;
    while (i < length && IsCSpace(a_Text[i].unicode()))
        ++i;
    // The longest prefix of the form [+-]digits[.digits][e[+-]digits], in ASCII.
    std::string number;
    // The sign is kept out of the collected string, because std::from_chars rejects a leading
    // plus, and is applied at the end.
    bool bNegative = false;
    if (i < length && (a_Text[i] == u'+' || a_Text[i] == u'-')) {
        bNegative = a_Text[i] == u'-';
        ++i;
    }
    const auto isDigit = [&](qsizetype a_At) { return a_At < length && a_Text[a_At] >= u'0' && a_Text[a_At] <= u'9'; };
    bool bDigits = false;
    for (; isDigit(i); ++i, bDigits = true)
        number += char(a_Text[i].unicode());
    if (i < length && a_Text[i] == u'.') {
        number += '.';
        for (++i; isDigit(i); ++i, bDigits = true)
            number += char(a_Text[i].unicode());
    }
    if (!bDigits)
        return 0.0;
    // An exponent counts only with at least one digit, so "2e" and "2e+" read as 2. It is stored
    // with a small e, which DecimalMagnitude searches for.
    if (i < length && (a_Text[i] == u'e' || a_Text[i] == u'E')) {
        qsizetype at = i + 1;
        std::string exponent = "e";
        if (at < length && (a_Text[at] == u'+' || a_Text[at] == u'-'))
            exponent += char(a_Text[at++].unicode());
        if (isDigit(at)) {
            for (; isDigit(at); ++at)
                exponent += char(a_Text[at].unicode());
            number += exponent;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // std::from_chars reports too large and too small alike and leaves value unchanged, so the
    // magnitude decides: "1e400" gives 401 and infinity, "1e-400" gives -399 and zero.
    if (result.ec == std::errc::result_out_of_range)
        value = DecimalMagnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return bNegative ? -value : value;
}

QString FormatFixed(double a_Value)
{
    return QString::number(a_Value, 'f', 6);
}

QString IntToString(int a_Value)
{
    return QString::number(a_Value);
}

// Only an empty text takes the default; "abc" reads as 0.
int StringToInt(const QString& a_Text, int a_Default)
{
    return a_Text.isEmpty() ? a_Default : ParseLong32(a_Text, 10);
}
