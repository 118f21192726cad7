#pragma once

#include "simulator/core/lcd/LcdRect.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A 1-bit drawing surface. Pixel (x, y) is bit x % 8 of byte y * stride + x / 8
// (least significant bit leftmost), stride = (width + 7) / 8. Every routine is
// cut to the surface: coordinates outside it address nothing (reads give 0,
// writes do nothing), so no call writes outside the buffer.
class CSurface {
public:
    // Largest side of a surface (element rectangles come from the image).
    static constexpr int kMaxSide = 2048;

    CSurface() = default;  // a surface without buffer: draws nothing
    // Over an outside buffer (the frame); without buffer when a_Buffer is
    // smaller than stride x height or a side is out of range.
    CSurface(int a_Width, int a_Height, std::span<std::uint8_t> a_Buffer, std::uint32_t a_Id = 0);
    virtual ~CSurface();
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    virtual std::uint32_t GetId() const { return m_Id; }

    // Own buffer of the given size, cleared; false (and no buffer) for a side
    // below 1 or above kMaxSide.
    bool Create(int a_Width, int a_Height, std::uint32_t a_Id = 0);

    bool HasBuffer() const { return !m_Pixels.empty(); }
    CLcdPoint GetSize() const { return m_Size; }
    int GetWidth() const { return m_Size.x; }
    int GetHeight() const { return m_Size.y; }
    CLcdRect GetRect() const { return CLcdRect::FromSize(0, 0, m_Size.x, m_Size.y); }
    int GetStride() const { return m_Stride; }
    std::size_t GetBufferSize() const { return m_Pixels.size(); }
    std::span<const std::uint8_t> GetBuffer() const { return m_Pixels; }
    std::span<const std::uint8_t> GetRowBytes(int a_Y) const;

    void Clear();

    int GetPixel(int a_X, int a_Y) const;
    void SetPixel(int a_X, int a_Y, bool a_Set);

    // a_Count pixels of row a_Y from a_X, cut at the surface's edges.
    void FillSpan(int a_X, int a_Y, bool a_Set, int a_Count);
    void InvertSpan(int a_X, int a_Y, int a_Count);

    void ClearRect(const CLcdRect& a_Rect);
    void InvertRect(const CLcdRect& a_Rect);
    // Line width 0 fills the rectangle; 1-15 draws a frame that many pixels
    // inward on every side (wider values count as 15).
    void DrawRect(const CLcdRect& a_Rect, bool a_Set, unsigned a_LineWidth);

    // Vertical, Bresenham or horizontal; both end points are drawn.
    void DrawLine(CLcdPoint a_From, CLcdPoint a_To, bool a_Set);
    void DrawLineBresenham(CLcdPoint a_From, CLcdPoint a_To, bool a_Set);

    // a_Count pixels of row a_Y from a_X into a_Dest, pixel a_X at bit 0 of
    // a_Dest[0]. Pixels outside the surface read 0; bits of the last byte
    // beyond a_Count are 0. At most a_Dest.size() * 8 pixels are read.
    void ReadRow(std::span<std::uint8_t> a_Dest, int a_X, int a_Y, int a_Count) const;
    // a_Count pixels from a_Source (bit 0 of a_Source[0] first) to row a_Y from
    // a_X; the other pixels of the touched bytes are kept.
    void WriteRow(std::span<const std::uint8_t> a_Source, int a_X, int a_Y, int a_Count);

    // One picture row of (width + 7) / 8 bytes per row of a_Rect, written at
    // its left edge; rows missing from a_Rows are not drawn.
    void DrawBitmap(const CLcdRect& a_Rect, std::span<const std::uint8_t> a_Rows, bool a_Inverse);

    // Built-in fonts from a_Rect's top-left corner while the next cell still
    // overlaps a_Rect: a byte below 160 is a 6 x 8 cell, a pair of bytes both
    // 160 or above a 12 x 12 glyph placed 4 pixels higher. The text ends at a NUL.
    void DrawText(std::string_view a_Text, const CLcdRect& a_Rect, bool a_Inverse);

private:
    friend int BlitSurface(const CSurface&, CSurface&, CLcdPoint, CLcdPoint, int, int, int);

    bool IsInside(int a_X, int a_Y) const { return a_X >= 0 && a_Y >= 0 && a_X < m_Size.x && a_Y < m_Size.y; }
    std::uint8_t* Row(int a_Y) { return m_Pixels.data() + static_cast<std::size_t>(a_Y) * m_Stride; }
    const std::uint8_t* Row(int a_Y) const { return m_Pixels.data() + static_cast<std::size_t>(a_Y) * m_Stride; }
    // Row write with both ends already known to be inside.
    void WriteRowBits(std::span<const std::uint8_t> a_Source, std::size_t a_SourceBit, int a_X, int a_Y, int a_Count,
                      bool a_Invert);
    enum ESpanOp { kSpanClear, kSpanSet, kSpanInvert };
    void ApplySpan(int a_X, int a_Y, int a_Count, ESpanOp a_Op);
    void ApplyRect(const CLcdRect& a_Rect, ESpanOp a_Op);
    void DrawGlyphRows(const std::uint8_t* a_Rows, int a_RowBytes, int a_X, int a_Y, int a_Width, int a_Height,
                       bool a_Inverse);

    std::uint32_t m_Id = 0;
    CLcdPoint m_Size;
    int m_Stride = 0;
    std::vector<std::uint8_t> m_Own;
    std::span<std::uint8_t> m_Pixels;
};

enum EBlitMode {
    kBlitCopy = 0,         // whole rows
    kBlitTransparent = 1,  // only the set source pixels
};
enum EBlitResult {
    kBlitCopied = 0,
    kBlitNothing = 1,
    kBlitNoBuffer = 2,
};

// Copies a_Width x a_Height pixels from a_From in a_Source to a_To in a_Dest,
// cut at all four edges of both surfaces. Returns an EBlitResult.
int BlitSurface(const CSurface& a_Source, CSurface& a_Dest, CLcdPoint a_From, CLcdPoint a_To, int a_Width, int a_Height,
                int a_Mode);
