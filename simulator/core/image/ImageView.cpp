/*
 * Bounds-checked reads from the image, with numbers decoded as little-endian. Bytes is the one
 * place that turns an offset into a pointer, and the other reads build on it except Byte, which
 * does its own check.
 */
#include "simulator/core/image/ImageView.h"

#include "format/LittleEndian.h"

#include <cstring>

std::uint8_t CImageView::Byte(std::uint32_t a_Offset) const
{
    return a_Offset < m_Size ? m_Data[a_Offset] : 0;
}

std::uint16_t CImageView::Word(std::uint32_t a_Offset) const
{
    const std::uint8_t* p = Bytes(a_Offset, 2);
    return p ? LittleEndian::Get16(p) : 0;
}

std::uint32_t CImageView::Dword(std::uint32_t a_Offset) const
{
    const std::uint8_t* p = Bytes(a_Offset, 4);
    return p ? LittleEndian::Get32(p) : 0;
}

const std::uint8_t* CImageView::Bytes(std::uint32_t a_Offset, std::uint32_t a_Length) const
{
    // A default view passes Contains(0, 0), so the data pointer needs its own test.
    return Contains(a_Offset, a_Length) && m_Data ? m_Data + a_Offset : nullptr;
}

CImageView CImageView::Sub(std::uint32_t a_Offset, std::uint32_t a_Length) const
{
    const std::uint8_t* p = Bytes(a_Offset, a_Length);
    // Origins add up, so nested views still report whole-image offsets.
    return p ? CImageView(p, a_Length, m_Origin + a_Offset) : CImageView();
}

bool CImageView::Copy(std::uint32_t a_Offset, void* a_Dest, std::uint32_t a_Length) const
{
    if (a_Length == 0)
        return true;
    const std::uint8_t* p = Bytes(a_Offset, a_Length);
    if (p)
        std::memcpy(a_Dest, p, a_Length);
    else
        std::memset(a_Dest, 0, a_Length);
    return p != nullptr;
}
