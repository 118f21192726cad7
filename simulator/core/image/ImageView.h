#pragma once

#include <cstdint>

// A read-only window onto the loaded image. Every access is checked against
// the window: a value outside reads as 0 (which the image uses for "missing")
// and a byte range outside yields nothing, so no record of a damaged image
// can make the run-time read past the buffer.
class CImageView {
public:
    CImageView() = default;
    // a_Origin is the image offset of a_Data[0] (0 for the whole image).
    CImageView(const std::uint8_t* a_Data, std::uint32_t a_Size, std::uint32_t a_Origin = 0)
        : m_Data(a_Data), m_Size(a_Data ? a_Size : 0), m_Origin(a_Origin)
    {
    }

    bool IsEmpty() const { return m_Size == 0; }
    std::uint32_t Size() const { return m_Size; }
    // Image offset of the first byte of this view.
    std::uint32_t Origin() const { return m_Origin; }

    // True when a_Length bytes from a_Offset lie inside the view.
    bool Contains(std::uint32_t a_Offset, std::uint32_t a_Length) const
    {
        return a_Offset <= m_Size && a_Length <= m_Size - a_Offset;
    }

    std::uint8_t Byte(std::uint32_t a_Offset) const;
    std::uint16_t Word(std::uint32_t a_Offset) const;
    std::uint32_t Dword(std::uint32_t a_Offset) const;

    // The bytes a_Offset..a_Offset+a_Length-1, or nullptr when any lies outside.
    const std::uint8_t* Bytes(std::uint32_t a_Offset, std::uint32_t a_Length) const;
    // A narrower view, or an empty one when the range does not lie inside.
    CImageView Sub(std::uint32_t a_Offset, std::uint32_t a_Length) const;
    // Copies the range to a_Dest; outside the view nothing is copied and the
    // destination is zeroed instead. Returns whether the range was inside.
    bool Copy(std::uint32_t a_Offset, void* a_Dest, std::uint32_t a_Length) const;

private:
    const std::uint8_t* m_Data = nullptr;
    std::uint32_t m_Size = 0;
    std::uint32_t m_Origin = 0;
};
