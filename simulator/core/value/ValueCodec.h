#pragma once

#include <cstdint>
#include <span>

// How the bytes of a register become a value and back: the address's byte
// order, the panel's word-swap setting, BCD, and whether a value fits the
// register at all. Every reader and writer of register values goes through it.
class CValueCodec {
public:
    // a_ElementSize: bytes of one element (0 = bit address); a_ByteSize: bytes
    // of the whole range; a_WordSwap: the settings' exchange of the halves of a
    // 4-byte word value.
    CValueCodec(std::uint32_t a_ElementSize, std::uint32_t a_ByteSize, bool a_Swap, bool a_Bcd, bool a_WordSwap);

    // Reverses the whole value with the swap flag; then, with the word-swap
    // setting on a 4-byte word value, exchanges its 16-bit halves.
    void ApplyByteOrder(std::span<std::uint8_t> a_Value) const;
    // Reverses the bytes inside each element when the swap flag is set.
    void SwapElementBytes(std::span<std::uint8_t> a_Value) const;
    // The value (at most 4 bytes) read as one BCD number, lowest nibble first.
    void DecodeBcd(std::span<std::uint8_t> a_Value) const;
    // False, leaving the bytes alone, when the value has more decimal digits
    // than the register has nibbles: it would be cut short.
    bool EncodeBcd(std::span<std::uint8_t> a_Value) const;

    // Reading: byte order, then BCD. Writing: BCD, then byte order.
    void Decode(std::span<std::uint8_t> a_Value) const;
    bool Encode(std::span<std::uint8_t> a_Value) const;

    // Little-endian integers of 1 to 8 bytes.
    static std::uint64_t ReadUnsigned(std::span<const std::uint8_t> a_Bytes);
    static std::int64_t ReadSigned(std::span<const std::uint8_t> a_Bytes);
    static void WriteInteger(std::span<std::uint8_t> a_Bytes, std::uint64_t a_Value);
    // Whether a value fits a_Size bytes without losing anything.
    static bool FitsSigned(std::int64_t a_Value, std::uint32_t a_Size);
    static bool FitsUnsigned(std::int64_t a_Value, std::uint32_t a_Size);

private:
    bool IsBit() const { return m_ElementSize == 0; }

    std::uint32_t m_ElementSize;
    std::uint32_t m_ByteSize;
    bool m_Swap;
    bool m_Bcd;
    bool m_WordSwap;
};
