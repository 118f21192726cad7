/*
 * Shifts, searches, copies and swaps bits and bytes in place on caller-owned rows. The two shifts
 * split their count into whole bytes and a rest of 0 to 7 bits. ClearBits and SwapMemory cut their
 * range to the row, whereas GetBit, SetBit and CopyBits check nothing, so their bit numbers must
 * lie inside the rows.
 */
#include "simulator/core/lcd/BitRoutines.h"

#include <algorithm>
#include <bit>

void ShiftBitsLeft(std::span<std::uint8_t> a_Row, unsigned a_Count)
{
    const std::size_t size = a_Row.size();
    const std::size_t byteShift = a_Count / 8;
    const unsigned bitShift = a_Count % 8;
    // Works from the last byte down, because each byte takes its new value from itself and lower
    // bytes, which must still be unshifted. With a count of 1, {0x81, 0x00} becomes {0x02, 0x01}.
    for (std::size_t i = size; i-- > 0;) {
        std::uint8_t value = 0;
        if (i >= byteShift) {
            const std::size_t from = i - byteShift;
            value = static_cast<std::uint8_t>(a_Row[from] << bitShift);
            if (bitShift && from > 0)
                value |= static_cast<std::uint8_t>(a_Row[from - 1] >> (8 - bitShift));
        }
        a_Row[i] = value;
    }
}

void ShiftBitsRight(std::span<std::uint8_t> a_Row, unsigned a_Count)
{
    const std::size_t size = a_Row.size();
    const std::size_t byteShift = a_Count / 8;
    const unsigned bitShift = a_Count % 8;
    // Works upwards here, since the sources are the higher bytes. With a count of 1, {0x00, 0x03}
    // becomes {0x80, 0x01}.
    for (std::size_t i = 0; i < size; ++i) {
        std::uint8_t value = 0;
        // Written as a subtraction so that a large shift cannot overflow the index.
        if (byteShift < size - i) {
            const std::size_t from = i + byteShift;
            value = static_cast<std::uint8_t>(a_Row[from] >> bitShift);
            if (bitShift && from + 1 < size)
                value |= static_cast<std::uint8_t>(a_Row[from + 1] << (8 - bitShift));
        }
        a_Row[i] = value;
    }
}

int LowestSetBit(std::span<const std::uint8_t> a_Row)
{
    for (std::size_t i = 0; i < a_Row.size(); ++i)
        if (a_Row[i])
            return static_cast<int>(i * 8 + std::countr_zero(a_Row[i]));
    return -1;
}

void ClearBits(std::span<std::uint8_t> a_Row, std::size_t a_First, std::size_t a_Count)
{
    const std::size_t total = a_Row.size() * 8;
    if (a_First >= total)
        return;
    // The count is cut before the addition, so even the largest count cannot wrap the end.
    const std::size_t end = a_First + std::min(a_Count, total - a_First);
    for (std::size_t bit = a_First; bit < end; ++bit)
        a_Row[bit / 8] &= static_cast<std::uint8_t>(~(1u << (bit % 8)));
}

void ReverseBytes(std::span<std::uint8_t> a_Bytes)
{
    std::reverse(a_Bytes.begin(), a_Bytes.end());
}

void ReverseUnits(std::span<std::uint8_t> a_Bytes, std::size_t a_UnitSize)
{
    if (a_UnitSize == 0)
        return;
    const std::size_t units = a_Bytes.size() / a_UnitSize;
    // Seven bytes in units of 2 make three units: the first and third trade places, the middle one
    // and byte 6 stay.
    for (std::size_t i = 0; i < units / 2; ++i) {
        auto first = a_Bytes.begin() + static_cast<std::ptrdiff_t>(i * a_UnitSize);
        auto second = a_Bytes.begin() + static_cast<std::ptrdiff_t>((units - 1 - i) * a_UnitSize);
        std::swap_ranges(first, first + static_cast<std::ptrdiff_t>(a_UnitSize), second);
    }
}

void SwapMemory(std::span<std::uint8_t> a_First, std::span<std::uint8_t> a_Second)
{
    const std::size_t n = std::min(a_First.size(), a_Second.size());
    std::swap_ranges(a_First.begin(), a_First.begin() + static_cast<std::ptrdiff_t>(n), a_Second.begin());
}

bool GetBit(std::span<const std::uint8_t> a_Row, std::size_t a_Bit)
{
    return (a_Row[a_Bit / 8] >> (a_Bit % 8) & 1) != 0;
}

void SetBit(std::span<std::uint8_t> a_Row, std::size_t a_Bit, bool a_On)
{
    const auto mask = static_cast<std::uint8_t>(1u << (a_Bit % 8));
    a_Row[a_Bit / 8] = static_cast<std::uint8_t>(a_On ? a_Row[a_Bit / 8] | mask : a_Row[a_Bit / 8] & ~mask);
}

void CopyBits(std::span<const std::uint8_t> a_From, std::size_t a_FromBit, std::span<std::uint8_t> a_To,
              std::size_t a_ToBit, std::size_t a_Count)
{
    // Copies upwards bit by bit, so within one row an overlapping target must not start above the
    // source.
    for (std::size_t i = 0; i < a_Count; ++i)
        SetBit(a_To, a_ToBit + i, GetBit(a_From, a_FromBit + i));
}
