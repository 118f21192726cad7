#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Bit and byte routines shared by the surfaces and the address code. Bit n of
// a byte row is bit n % 8 of byte n / 8 (the LCD's order: least significant
// bit first), so a row is one little-endian number.

// Moves every bit of the row a_Count places towards higher bit numbers
// (towards the right on the LCD), carrying between bytes; zeros come in.
void ShiftBitsLeft(std::span<std::uint8_t> a_Row, unsigned a_Count);
// Moves every bit a_Count places towards lower bit numbers.
void ShiftBitsRight(std::span<std::uint8_t> a_Row, unsigned a_Count);
// Number of the lowest set bit of the row; -1 when no bit is set.
int LowestSetBit(std::span<const std::uint8_t> a_Row);
// Clears a_Count bits from bit a_First (cut at the end of the row).
void ClearBits(std::span<std::uint8_t> a_Row, std::size_t a_First, std::size_t a_Count);
// Bit n of a row; SetBit changes it.
bool GetBit(std::span<const std::uint8_t> a_Row, std::size_t a_Bit);
void SetBit(std::span<std::uint8_t> a_Row, std::size_t a_Bit, bool a_On);
// Copies a_Count bits from bit a_FromBit of one row to bit a_ToBit of another;
// the other bits of the target stay.
void CopyBits(std::span<const std::uint8_t> a_From, std::size_t a_FromBit, std::span<std::uint8_t> a_To,
              std::size_t a_ToBit, std::size_t a_Count);
// Reverses the order of the bytes.
void ReverseBytes(std::span<std::uint8_t> a_Bytes);
// Reverses the order of the a_UnitSize-byte units (a trailing part shorter
// than a unit stays where it is).
void ReverseUnits(std::span<std::uint8_t> a_Bytes, std::size_t a_UnitSize);
// Exchanges the contents of two rows of the same length (the shorter length counts).
void SwapMemory(std::span<std::uint8_t> a_First, std::span<std::uint8_t> a_Second);
