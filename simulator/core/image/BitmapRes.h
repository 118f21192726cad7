#pragma once

#include "simulator/core/image/ImageView.h"
#include "simulator/core/lcd/LcdRect.h"

#include <cstdint>

class CSurface;

// A 1-bit picture as read from the image: rows top to bottom, (width + 7) / 8
// bytes each, the leftmost pixel in bit 0. The rows stay in the image.
class CBitmapRes {
public:
    CBitmapRes() = default;
    // a_Rows must hold GetDataSize() bytes; the image checks that before.
    CBitmapRes(std::uint16_t a_Width, std::uint16_t a_Height, const CImageView& a_Rows)
        : m_Width(a_Width), m_Height(a_Height), m_Rows(a_Rows)
    {
    }

    std::uint16_t GetWidth() const { return m_Width; }
    std::uint16_t GetHeight() const { return m_Height; }
    CLcdPoint GetSize() const { return {m_Width, m_Height}; }
    std::uint32_t GetRowBytes() const { return (m_Width + 7u) / 8u; }
    std::uint32_t GetDataSize() const { return GetRowBytes() * m_Height; }
    const std::uint8_t* GetRows() const { return m_Rows.Bytes(0, GetDataSize()); }
    // Image offset of the first row.
    std::uint32_t GetRowsOffset() const { return m_Rows.Origin(); }

    // Draws the picture with its top-left corner at a_Point.
    void Draw(CSurface& a_Surface, CLcdPoint a_Point, bool a_Inverse) const;

private:
    std::uint16_t m_Width = 0;
    std::uint16_t m_Height = 0;
    CImageView m_Rows;
};
