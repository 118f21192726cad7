#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A value as the data format produces it: 4 bytes (8 for a double), little-endian.
struct CValueBytes {
    std::array<std::uint8_t, 8> m_Bytes{};
    std::uint32_t m_Size = 0;

    std::span<const std::uint8_t> Get() const { return std::span(m_Bytes).first(m_Size); }
};

// The numeric field's format record: how a register value becomes text and
// typed text becomes a value. Format word, then A source maximum, B source
// minimum, C display maximum, D display minimum (integers for the integer
// types, single floats for the float types).
class CDataFormat {
public:
    enum EType : std::uint32_t { kSigned = 0, kUnsigned = 1, kHex = 2, kFloat = 3, kDouble = 4 };
    enum EAlignment : std::uint32_t { kLeft = 0, kCentre = 1, kRight = 2 };
    static constexpr std::uint32_t kMinSize = 20;

    CDataFormat() = default;
    // The record as it lies in the image; missing bytes read as 0.
    explicit CDataFormat(std::span<const std::uint8_t> a_Record);
    CDataFormat(std::uint32_t a_Word, std::uint32_t a_A, std::uint32_t a_B, std::uint32_t a_C, std::uint32_t a_D);

    std::uint32_t GetWord() const { return m_Word; }
    EType GetType() const { return static_cast<EType>(m_Word >> 8 & 0x0F); }
    bool IsInteger() const { return GetType() <= kHex; }
    bool IsScaled() const { return (m_Word & 1u << 12) != 0; }
    bool IsPassword() const { return (m_Word & 1u << 13) != 0; }
    bool IsSequential() const { return (m_Word & 1u << 14) != 0; }
    bool IsInverted() const { return (m_Word & 1u << 15) != 0; }
    bool IsZeroPadded() const { return (m_Word & 1u << 16) != 0; }
    bool IsRangeChecked() const { return (m_Word & 1u << 17) != 0; }
    bool Is32Bit() const { return (m_Word & 1u << 18) != 0; }
    EAlignment GetAlignment() const { return static_cast<EAlignment>(m_Word >> 19 & 0x03); }
    bool IsLoginTemporary() const { return (m_Word & 1u << 21) != 0; }
    std::uint32_t GetDigits() const { return m_Word >> 24 & 0x0F; }
    std::uint32_t GetDecimals() const { return m_Word >> 28 & 0x0F; }

    // Bytes of the value: 2 or 4 for the integer types, 4 single, 8 double.
    std::uint32_t GetValueSize() const;
    // The characters a field of this type can show, in glyph order.
    std::string_view GetCharacterSet() const;

    // The value (little-endian, as decoded from its register) as text; false,
    // with the text all stars, when it does not fit the digits.
    bool Format(std::span<const std::uint8_t> a_Value, std::string& a_Text) const;
    // Typed text as a value; false when the text is refused (not a number of
    // this type, outside the display or source range, too wide for the value).
    bool Parse(std::string_view a_Text, CValueBytes& a_Value) const;

    // The value's length on a scale of a_Pixels pixels from the minimum B to
    // the maximum A, rounded to the nearest pixel and kept to 0..a_Pixels-1.
    std::int32_t ScaleToPixels(std::span<const std::uint8_t> a_Value, std::int32_t a_Pixels) const;

private:
    // Limits of the unsigned and hexadecimal types run to 4294967295; only
    // the signed type has negative ones.
    std::int64_t IntOf(std::uint32_t a_Raw) const;
    std::int64_t IntA() const { return IntOf(m_A); }
    std::int64_t IntB() const { return IntOf(m_B); }
    std::int64_t IntC() const { return IntOf(m_C); }
    std::int64_t IntD() const { return IntOf(m_D); }
    double FloatOf(std::uint32_t a_Raw) const;
    double SourceSpan() const;
    double DisplaySpan() const;
    double SourceMin() const;
    double SourceMax() const;
    double DisplayMin() const;
    double DisplayMax() const;

    bool FormatInteger(std::int64_t a_Value, std::string& a_Text) const;
    bool FormatFloat(double a_Value, std::string& a_Text) const;
    bool Finish(std::string& a_Text) const;
    bool ParseInteger(std::string_view a_Text, CValueBytes& a_Value) const;
    bool ParseFloat(std::string_view a_Text, CValueBytes& a_Value) const;

    std::uint32_t m_Word = 0;
    std::uint32_t m_A = 0;
    std::uint32_t m_B = 0;
    std::uint32_t m_C = 0;
    std::uint32_t m_D = 0;
};
