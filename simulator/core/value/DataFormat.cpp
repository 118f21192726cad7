/*
 * Turns register bytes into text or a pixel length, and typed text back into value bytes, as
 * directed by one packed format word and four limits. Format decodes the bytes by type and goes
 * through FormatInteger or FormatFloat, which both end in Finish for padding and the width check.
 * Parse runs the other way and inverts the same linear scale. The limits stay raw and are
 * interpreted by type at each use, and the span helpers never return 0, so either direction can
 * divide by them.
 */
#include "simulator/core/value/DataFormat.h"

#include "simulator/core/value/ValueCodec.h"

#include "format/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Smallest size of a float span, so that equal limits do not lead to a division by zero.
constexpr double kMinFloatSpan = 0.00001;

// Rounds half away from zero; false when the result is no 64-bit integer.
bool RoundToInteger(double a_Value, std::int64_t& a_Result)
{
    const double rounded = std::round(a_Value);
    // The bound lies just inside the 64-bit range of about 9.223e18, because converting a double
    // outside that range is undefined. Infinities and NaN stop here too.
    if (!std::isfinite(rounded) || rounded < -9.2e18 || rounded > 9.2e18)
        return false;
    a_Result = static_cast<std::int64_t>(rounded);
    return true;
}

}  // namespace

CDataFormat::CDataFormat(std::span<const std::uint8_t> a_Record)
{
    std::array<std::uint8_t, kMinSize> bytes{};
    std::copy_n(a_Record.begin(), std::min<std::size_t>(a_Record.size(), kMinSize), bytes.begin());
    m_Word = LittleEndian::Get32(bytes.data());
    m_A = LittleEndian::Get32(bytes.data() + 4);
    m_B = LittleEndian::Get32(bytes.data() + 8);
    m_C = LittleEndian::Get32(bytes.data() + 12);
    m_D = LittleEndian::Get32(bytes.data() + 16);
}

CDataFormat::CDataFormat(std::uint32_t a_Word, std::uint32_t a_A, std::uint32_t a_B, std::uint32_t a_C,
                         std::uint32_t a_D)
    : m_Word(a_Word), m_A(a_A), m_B(a_B), m_C(a_C), m_D(a_D)
{
}

std::uint32_t CDataFormat::GetValueSize() const
{
    // The 32-bit flag has no say for the float types, whose width is fixed.
    switch (GetType()) {
    case kFloat:
        return 4;
    case kDouble:
        return 8;
    default:
        return Is32Bit() ? 4 : 2;
    }
}

std::string_view CDataFormat::GetCharacterSet() const
{
    // Each set holds the star, since passwords and values too long for the field are shown with
    // it. The minus is left out for the types that cannot be negative.
    switch (GetType()) {
    case kUnsigned:
        return "*.0123456789";
    case kHex:
        return "*0123456789ABCDEF";
    default:
        return "*-.0123456789";
    }
}

// The same raw limit 0xFFFFFFFF is 4294967295 for an unsigned or hexadecimal field and -1 for a
// signed one. The 64-bit result lets two limits be subtracted without overflow.
std::int64_t CDataFormat::IntOf(std::uint32_t a_Raw) const
{
    if (GetType() == kUnsigned || GetType() == kHex)
        return static_cast<std::int64_t>(a_Raw);
    return static_cast<std::int32_t>(a_Raw);
}

double CDataFormat::FloatOf(std::uint32_t a_Raw) const
{
    if (IsInteger())
        return static_cast<double>(IntOf(a_Raw));
    return static_cast<double>(std::bit_cast<float>(a_Raw));
}

double CDataFormat::SourceMax() const
{
    return FloatOf(m_A);
}
double CDataFormat::SourceMin() const
{
    return FloatOf(m_B);
}
double CDataFormat::DisplayMax() const
{
    return FloatOf(m_C);
}
double CDataFormat::DisplayMin() const
{
    return FloatOf(m_D);
}

double CDataFormat::SourceSpan() const
{
    // Equal or reversed source limits count as a span of 1.
    if (IsInteger())
        return static_cast<double>(std::max<std::int64_t>(IntA() - IntB(), 1));
    return std::max(SourceMax() - SourceMin(), kMinFloatSpan);
}

// Unlike the source span this one may be negative, so a display can fall while the source rises:
// maximum 0 and minimum 100 give -100. Only a span of zero, or a float span close to it, is
// replaced.
double CDataFormat::DisplaySpan() const
{
    if (IsInteger()) {
        const std::int64_t span = IntC() - IntD();
        return static_cast<double>(span < 0 ? span : std::max<std::int64_t>(span, 1));
    }
    const double span = DisplayMax() - DisplayMin();
    if (std::fabs(span) >= kMinFloatSpan)
        return span;
    return span < 0 ? -kMinFloatSpan : kMinFloatSpan;
}

bool CDataFormat::Format(std::span<const std::uint8_t> a_Value, std::string& a_Text) const
{
    a_Text.clear();
    // A password shows as many stars as the field has digits, whatever the value, so neither the
    // value nor its length can be read from the text.
    if (IsPassword()) {
        a_Text.assign(GetDigits(), '*');
        return true;
    }
    // A value shorter than its type is filled up with zero high bytes, and a longer one is cut to
    // the type's size.
    std::array<std::uint8_t, 8> bytes{};
    std::copy_n(a_Value.begin(), std::min<std::size_t>(a_Value.size(), bytes.size()), bytes.begin());
    const std::span<const std::uint8_t> value = std::span(bytes).first(GetValueSize());
    switch (GetType()) {
    case kFloat:
        return FormatFloat(std::bit_cast<float>(static_cast<std::uint32_t>(CValueCodec::ReadUnsigned(value))), a_Text);
    case kDouble:
        return FormatFloat(std::bit_cast<double>(CValueCodec::ReadUnsigned(value)), a_Text);
    case kSigned:
        return FormatInteger(CValueCodec::ReadSigned(value), a_Text);
    default:
        return FormatInteger(static_cast<std::int64_t>(CValueCodec::ReadUnsigned(value)), a_Text);
    }
}

std::int32_t CDataFormat::ScaleToPixels(std::span<const std::uint8_t> a_Value, std::int32_t a_Pixels) const
{
    if (a_Pixels <= 0)
        return 0;
    const std::int64_t last = a_Pixels - 1;
    std::array<std::uint8_t, 8> bytes{};
    std::copy_n(a_Value.begin(), std::min<std::size_t>(a_Value.size(), bytes.size()), bytes.begin());
    const std::span<const std::uint8_t> value = std::span(bytes).first(GetValueSize());
    if (IsInteger()) {
        const std::int64_t v = GetType() == kSigned ? CValueCodec::ReadSigned(value)
                                                    : static_cast<std::int64_t>(CValueCodec::ReadUnsigned(value));
        const std::int64_t span = std::max<std::int64_t>(IntA() - IntB(), 1);
        // Half the span is added to round to the nearest pixel: limits 0 to 100, 50 pixels and a
        // value of 25 give (1250 + 50) / 100 = 13. A value of 100 gives 50, which the clamp brings
        // back to 49.
        const std::int64_t length = (a_Pixels * (v - IntB()) + span / 2) / span;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(length, 0, last));
    }
    const std::uint64_t raw = CValueCodec::ReadUnsigned(value);
    const double v = GetType() == kFloat ? static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(raw)))
                                         : std::bit_cast<double>(raw);
    const double span = SourceSpan();
    const double length = (a_Pixels * (v - SourceMin()) + span / 2) / span;
    // Also a value that is no number: it has no length.
    if (!(length >= 0))
        return 0;
    // Compared before the cast, since a length beyond the 32-bit range, or an infinite one, could
    // not be converted.
    return length >= static_cast<double>(last) ? static_cast<std::int32_t>(last) : static_cast<std::int32_t>(length);
}

bool CDataFormat::FormatInteger(std::int64_t a_Value, std::string& a_Text) const
{
    std::int64_t value = a_Value;
    if (IsScaled()) {
        // Maps B to D and A to C along a straight line: with source 0 to 1000 and display 0 to
        // 100, a value of 255 gives 25.5 and is shown as 26.
        const double display =
            static_cast<double>(value - IntB()) * DisplaySpan() / SourceSpan() + static_cast<double>(IntD());
        if (!RoundToInteger(display, value))
            return Finish(a_Text = std::string(GetDigits() + 1, '9'));  // surely too long
    }
    // Room for the longest 64-bit decimal, 20 characters with its sign, so the conversion cannot
    // run out of space.
    std::array<char, 24> buffer{};
    char* const end = buffer.data() + buffer.size();
    std::to_chars_result printed{};
    if (GetType() == kHex) {
        // Hexadecimal shows the register's bits: a negative result as its 32-bit pattern.
        const std::uint64_t bits = value < 0 ? static_cast<std::uint32_t>(value) : static_cast<std::uint64_t>(value);
        printed = std::to_chars(buffer.data(), end, bits, 16);
    } else {
        printed = std::to_chars(buffer.data(), end, value);
    }
    std::string text(buffer.data(), printed.ptr);
    if (GetType() == kHex)
        std::transform(text.begin(), text.end(), text.begin(), [](char a_Char) {
            // std::to_chars writes the letters in lower case, while the field's character set has
            // capitals only.
            return a_Char >= 'a' && a_Char <= 'f' ? static_cast<char>(a_Char - 'a' + 'A') : a_Char;
        });
    // Decimals only place the point and do not divide. Zeros are put in first so that a digit
    // stands before it: 5 with 2 decimals becomes 005 and then 0.05, and -5 becomes -0.05.
    if (const std::uint32_t decimals = GetDecimals(); decimals > 0) {
        const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
        const std::size_t digits = text.size() - sign;
        if (digits < decimals + 1)
            text.insert(sign, decimals + 1 - digits, '0');
        text.insert(text.size() - decimals, 1, '.');
    }
    a_Text = std::move(text);
    return Finish(a_Text);
}

bool CDataFormat::FormatFloat(double a_Value, std::string& a_Text) const
{
    double value = a_Value;
    if (IsScaled())
        value = (value - SourceMin()) * DisplaySpan() / SourceSpan() + DisplayMin();
    // A value beyond the float range or not a number cannot be shown in the digits.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16)
        return Finish(a_Text = std::string(GetDigits() + 1, '9'));
    // Below 1e16 and with at most 15 decimals the text takes no more than 33 characters.
    std::array<char, 48> buffer{};
    const std::to_chars_result printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                                       std::chars_format::fixed, static_cast<int>(GetDecimals()));
    if (printed.ec != std::errc())
        return Finish(a_Text = std::string(GetDigits() + 1, '9'));
    a_Text.assign(buffer.data(), printed.ptr);
    return Finish(a_Text);
}

// Last step of both formatters. The sign and the point count as digits, so -0.05 needs a field of
// 5. Callers with a value they cannot print pass one nine more than the field has digits, which
// makes the text too long and the result false.
bool CDataFormat::Finish(std::string& a_Text) const
{
    const std::uint32_t digits = GetDigits();
    if (IsZeroPadded() && a_Text.size() < digits) {
        // Padding goes behind the sign: -5 in 4 digits becomes -005.
        const std::size_t sign = !a_Text.empty() && a_Text[0] == '-' ? 1 : 0;
        a_Text.insert(sign, digits - a_Text.size(), '0');
    }
    if (a_Text.size() <= digits)
        return true;
    a_Text.assign(digits, '*');
    if (const std::uint32_t decimals = GetDecimals(); decimals > 0 && decimals <= digits)
        a_Text[digits - decimals] = '.';
    return false;
}

bool CDataFormat::Parse(std::string_view a_Text, CValueBytes& a_Value) const
{
    // Emptied first, so a refused text leaves a size of 0.
    a_Value = CValueBytes{};
    if (a_Text.empty())
        return false;
    return IsInteger() ? ParseInteger(a_Text, a_Value) : ParseFloat(a_Text, a_Value);
}

bool CDataFormat::ParseInteger(std::string_view a_Text, CValueBytes& a_Value) const
{
    // The point is dropped and the missing decimals filled: 12.3 with 2 decimals reads 1230.
    const std::uint32_t decimals = GetDecimals();
    const std::size_t point = a_Text.find('.');
    std::string digits(a_Text.substr(0, point));
    if (point != std::string_view::npos) {
        const std::string_view fraction = a_Text.substr(point + 1);
        // More decimals than the field has would read ten times too large.
        if (fraction.find('.') != std::string_view::npos || fraction.size() > decimals)
            return false;
        digits += fraction;
        // A minus stays in front through this joining: -0.5 with 2 decimals becomes -050 and reads
        // as -50.
        digits.append(decimals - fraction.size(), '0');
    } else {
        digits.append(decimals, '0');
    }

    const bool negative = !digits.empty() && digits[0] == '-';
    // The number is read into a signed variable, so std::from_chars would accept the minus; even
    // -0 is refused here.
    if (negative && GetType() != kSigned)
        return false;
    std::int64_t typed = 0;
    const char* const end = digits.data() + digits.size();
    const std::from_chars_result read = std::from_chars(digits.data(), end, typed, GetType() == kHex ? 16 : 10);
    // The whole text must be used up, so 12x is refused although its start is a number. Numbers
    // beyond 64 bits fail as well.
    if (read.ec != std::errc() || read.ptr != end)
        return false;

    std::int64_t value = typed;
    if (IsScaled()) {
        // A scaled field is held to its display limits whether or not the range check flag is set.
        // The smaller and larger are picked because the display may run downwards.
        if (typed < std::min(IntC(), IntD()) || typed > std::max(IntC(), IntD()))
            return false;
        // The inverse of the scale in FormatInteger, with the spans exchanged. Rounding can lose
        // detail: with source 0 to 1000 and display 0 to 100, 255 is shown as 26, and typing 26
        // gives 260.
        const double source =
            static_cast<double>(IntB()) + static_cast<double>(typed - IntD()) * SourceSpan() / DisplaySpan();
        if (!RoundToInteger(source, value))
            return false;
    } else if (IsRangeChecked() && (value < IntB() || value > IntA())) {
        return false;
    }
    // A value wider than the field's register is refused, not cut short.
    const std::uint32_t size = GetValueSize();
    if (GetType() == kSigned ? !CValueCodec::FitsSigned(value, size) : !CValueCodec::FitsUnsigned(value, size))
        return false;
    // Four bytes are given even for a 2-byte field; the check above has already held the value to
    // the field's own width.
    a_Value.m_Size = 4;
    CValueCodec::WriteInteger(std::span(a_Value.m_Bytes).first(4), static_cast<std::uint64_t>(value));
    return true;
}

bool CDataFormat::ParseFloat(std::string_view a_Text, CValueBytes& a_Value) const
{
    double typed = 0;
    const char* const end = a_Text.data() + a_Text.size();
    // The fixed format takes no exponent, so 1e3 stops at the e and is refused. The words inf and
    // nan do parse, hence the test for a finite number.
    const std::from_chars_result read = std::from_chars(a_Text.data(), end, typed, std::chars_format::fixed);
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(typed))
        return false;
    double value = typed;
    if (IsScaled()) {
        if (typed < std::min(DisplayMin(), DisplayMax()) || typed > std::max(DisplayMin(), DisplayMax()))
            return false;
        value = SourceMin() + (typed - DisplayMin()) * SourceSpan() / DisplaySpan();
    } else if (IsRangeChecked() && (value < SourceMin() || value > SourceMax())) {
        return false;
    }
    if (GetType() == kFloat) {
        // Tested before the narrowing, as converting a double beyond the float range is undefined.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            return false;
        a_Value.m_Size = 4;
        CValueCodec::WriteInteger(std::span(a_Value.m_Bytes).first(4),
                                  std::bit_cast<std::uint32_t>(static_cast<float>(value)));
        return true;
    }
    if (!std::isfinite(value))
        return false;
    a_Value.m_Size = 8;
    CValueCodec::WriteInteger(a_Value.m_Bytes, std::bit_cast<std::uint64_t>(value));
    return true;
}
