#pragma once

#include "simulator/core/lcd/LcdRect.h"

// The LCD's geometry that every surface uses: always 1 bit per pixel, the size
// of the selected panel model.
class CLcdDevice {
public:
    // LCDs larger than this do not fit the window's doubled image.
    static constexpr int kMaxWidth = 320;
    static constexpr int kMaxHeight = 240;

    // Takes 1 bit per pixel and the model's LCD size, cut to 0..kMax (0: no LCD).
    void InitGeometry(int a_Width, int a_Height);

    int GetBitsPerPixel() const { return 1; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    CLcdPoint GetSize() const { return {m_Width, m_Height}; }
    CLcdRect GetRect() const { return CLcdRect::FromSize(0, 0, m_Width, m_Height); }
    // Bytes of one frame row and of the whole frame.
    int GetStride() const { return (m_Width + 7) / 8; }
    int GetFrameBytes() const { return GetStride() * m_Height; }

private:
    int m_Width = 0;
    int m_Height = 0;
};
