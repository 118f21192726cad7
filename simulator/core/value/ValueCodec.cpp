/*
 * Converts register bytes in place between their stored form and plain little-endian integers.
 * Decode undoes the byte order and then BCD, and Encode takes the same steps backwards, stopping
 * if the digits do not fit. The static helpers read, write and range-check integers without using
 * the codec's settings.
 */
#include "simulator/core/value/ValueCodec.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kBcdBytes = 4;

}  // namespace

CValueCodec::CValueCodec(std::uint32_t a_ElementSize, std::uint32_t a_ByteSize, bool a_Swap, bool a_Bcd,
                         bool a_WordSwap)
    : m_ElementSize(a_ElementSize), m_ByteSize(a_ByteSize), m_Swap(a_Swap), m_Bcd(a_Bcd), m_WordSwap(a_WordSwap)
{
}

// Each exchange undoes itself and their order does not matter, so one function serves both reading
// and writing. With both flags set, 12 34 56 78 becomes 78 56 34 12 and then 34 12 78 56.
void CValueCodec::ApplyByteOrder(std::span<std::uint8_t> a_Value) const
{
    if (IsBit())
        return;
    if (m_Swap)
        std::reverse(a_Value.begin(), a_Value.end());
    if (m_WordSwap && m_ElementSize == 2 && m_ByteSize == 4 && a_Value.size() == 4) {
        std::swap(a_Value[0], a_Value[2]);
        std::swap(a_Value[1], a_Value[3]);
    }
}

void CValueCodec::SwapElementBytes(std::span<std::uint8_t> a_Value) const
{
    if (!m_Swap || m_ElementSize < 2)
        return;
    // An incomplete element at the end stays as it is: six bytes with 4-byte elements have just
    // the first four reversed.
    for (std::size_t at = 0; at + m_ElementSize <= a_Value.size(); at += m_ElementSize)
        std::reverse(a_Value.begin() + at, a_Value.begin() + at + m_ElementSize);
}

void CValueCodec::DecodeBcd(std::span<std::uint8_t> a_Value) const
{
    if (!m_Bcd || IsBit())
        return;
    const std::span<std::uint8_t> value = a_Value.first(std::min(a_Value.size(), kBcdBytes));
    const std::uint64_t bcd = ReadUnsigned(value);
    std::uint64_t decimal = 0;
    std::uint64_t weight = 1;
    // Bytes 34 12 read as 0x1234 and sum to 4 + 30 + 200 + 1000 = 1234.
    for (std::size_t nibble = 0; nibble < 2 * value.size(); ++nibble, weight *= 10)
        decimal += (bcd >> (4 * nibble) & 0x0F) * weight;
    // Nibbles above 9 are not BCD; what they sum to is kept to the register's width.
    WriteInteger(value, decimal);
}

bool CValueCodec::EncodeBcd(std::span<std::uint8_t> a_Value) const
{
    if (!m_Bcd || IsBit())
        return true;
    const std::span<std::uint8_t> value = a_Value.first(std::min(a_Value.size(), kBcdBytes));
    std::uint64_t decimal = ReadUnsigned(value);
    std::uint64_t bcd = 0;
    for (std::size_t nibble = 0; nibble < 2 * value.size(); ++nibble, decimal /= 10)
        bcd |= (decimal % 10) << (4 * nibble);
    // A remainder means digits were left over: 12345 in two bytes fills four nibbles and leaves 1.
    if (decimal != 0)
        return false;
    WriteInteger(value, bcd);
    return true;
}

void CValueCodec::Decode(std::span<std::uint8_t> a_Value) const
{
    ApplyByteOrder(a_Value);
    DecodeBcd(a_Value);
}

bool CValueCodec::Encode(std::span<std::uint8_t> a_Value) const
{
    // BCD comes first because it reads the bytes as little-endian, which they no longer are once
    // the byte order is applied.
    if (!EncodeBcd(a_Value))
        return false;
    ApplyByteOrder(a_Value);
    return true;
}

std::uint64_t CValueCodec::ReadUnsigned(std::span<const std::uint8_t> a_Bytes)
{
    std::uint64_t value = 0;
    // Runs from the highest byte down, so the first byte ends up lowest.
    for (std::size_t i = std::min<std::size_t>(a_Bytes.size(), 8); i-- > 0;)
        value = value << 8 | a_Bytes[i];
    return value;
}

std::int64_t CValueCodec::ReadSigned(std::span<const std::uint8_t> a_Bytes)
{
    const std::size_t size = std::min<std::size_t>(a_Bytes.size(), 8);
    const std::uint64_t value = ReadUnsigned(a_Bytes);
    // An empty span has no sign bit to shift to, and eight bytes already carry their sign.
    if (size == 0 || size == 8)
        return static_cast<std::int64_t>(value);
    const std::uint64_t sign = std::uint64_t{1} << (8 * size - 1);
    // Extends the sign: for the single byte FF, 0xFF ^ 0x80 is 0x7F, and minus 0x80 gives -1.
    return static_cast<std::int64_t>((value ^ sign) - sign);
}

void CValueCodec::WriteInteger(std::span<std::uint8_t> a_Bytes, std::uint64_t a_Value)
{
    // Higher bits that do not fit are dropped silently, so callers check the range beforehand
    // where that matters.
    for (std::size_t i = 0; i < a_Bytes.size() && i < 8; ++i)
        a_Bytes[i] = static_cast<std::uint8_t>(a_Value >> (8 * i));
}

bool CValueCodec::FitsSigned(std::int64_t a_Value, std::uint32_t a_Size)
{
    if (a_Size == 0)
        return false;
    if (a_Size >= 8)
        return true;
    const std::int64_t high = (std::int64_t{1} << (8 * a_Size - 1)) - 1;
    return a_Value >= -high - 1 && a_Value <= high;
}

bool CValueCodec::FitsUnsigned(std::int64_t a_Value, std::uint32_t a_Size)
{
    if (a_Size == 0 || a_Value < 0)
        return false;
    // Shifting a 64-bit number by 64 is undefined, so full width is answered before the shift
    // below.
    if (a_Size >= 8)
        return true;
    return static_cast<std::uint64_t>(a_Value) < std::uint64_t{1} << (8 * a_Size);
}
