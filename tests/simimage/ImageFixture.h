#pragma once

// Builds download images for tests straight from the image format's tables,
// apart from any writer: little-endian fields appended one by one, the header
// finished by hand (total length and byte sum behind the 24 header bytes).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class CImageFixture {
public:
    // The 24-byte header with length and sum left 0, then the 28-byte directory.
    CImageFixture()
    {
        for (char c : std::string("Quorix"))
            U8(static_cast<std::uint8_t>(c));
        U8(0);
        U8(0);
        U32(1);   // format number
        U32(0);   // total length, patched by Finish
        U32(0);   // sum, patched by Finish
        U32(24);  // header length
        for (int i = 0; i < 7; ++i)
            U32(0);
    }

    std::uint32_t Here() const { return static_cast<std::uint32_t>(m_Bytes.size()); }

    CImageFixture& U8(std::uint32_t a_Value)
    {
        m_Bytes.push_back(static_cast<std::uint8_t>(a_Value));
        return *this;
    }
    CImageFixture& U16(std::uint32_t a_Value) { return U8(a_Value).U8(a_Value >> 8); }
    CImageFixture& U32(std::uint32_t a_Value) { return U16(a_Value).U16(a_Value >> 16); }
    CImageFixture& Bytes(std::initializer_list<std::uint8_t> a_Bytes)
    {
        m_Bytes.insert(m_Bytes.end(), a_Bytes);
        return *this;
    }
    CImageFixture& Zeros(std::uint32_t a_Count)
    {
        m_Bytes.resize(m_Bytes.size() + a_Count);
        return *this;
    }
    CImageFixture& Pad4()
    {
        while (m_Bytes.size() % 4)
            U8(0);
        return *this;
    }
    void Patch32(std::uint32_t a_At, std::uint32_t a_Value)
    {
        for (int i = 0; i < 4; ++i)
            m_Bytes.at(a_At + i) = static_cast<std::uint8_t>(a_Value >> (8 * i));
    }
    // Directory slot s holds the offset of section s.
    void SetSection(int a_Slot, std::uint32_t a_Offset) { Patch32(24 + 4 * a_Slot, a_Offset); }

    // Patches the total length and the sum of the bytes behind the header.
    std::vector<std::uint8_t> Finish() const { return Seal(m_Bytes); }

    static std::vector<std::uint8_t> Seal(std::vector<std::uint8_t> a_Bytes)
    {
        std::uint32_t sum = 0;
        for (std::size_t i = 24; i < a_Bytes.size(); ++i)
            sum += a_Bytes[i];
        const std::uint32_t length = static_cast<std::uint32_t>(a_Bytes.size());
        for (int i = 0; i < 4; ++i) {
            a_Bytes.at(12 + i) = static_cast<std::uint8_t>(length >> (8 * i));
            a_Bytes.at(16 + i) = static_cast<std::uint8_t>(sum >> (8 * i));
        }
        return a_Bytes;
    }

    std::vector<std::uint8_t>& Raw() { return m_Bytes; }

private:
    std::vector<std::uint8_t> m_Bytes;
};
