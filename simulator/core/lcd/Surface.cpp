/*
 * Draws on 1-bit pixel rows held either in the surface's own memory or in a buffer lent by the
 * caller. Fills, inversions, rectangles and straight lines end in ApplySpan, while bitmaps and
 * text end in WriteRowBits; both clip to the surface and then change whole bytes under a mask.
 * Slanted lines go pixel by pixel through SetPixel. The local CopyBits does no clipping, so
 * ReadRow, WriteRowBits and BlitSurface must cut their ranges before calling it.
 */
#include "simulator/core/lcd/Surface.h"

#include "simulator/core/fonts/BuiltinFont.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Copies a_Count bits from bit a_SourceBit of a_Source to bit a_DestBit of
// a_Dest, a destination byte at a time; the other bits of the touched bytes
// are kept. Both ranges must lie inside their buffers.
void CopyBits(std::uint8_t* a_Dest, std::size_t a_DestBit, const std::uint8_t* a_Source, std::size_t a_SourceBit,
              std::size_t a_Count, bool a_Invert)
{
    if (a_Count == 0)
        return;
    const std::size_t destEnd = a_DestBit + a_Count;
    // Each pass fills one destination byte. Five bits to bit 6 take two passes: bits 6..7 of byte
    // 0 with mask 0xC0, then bits 0..2 of byte 1 with mask 0x07, reading from two source bits
    // further on.
    for (std::size_t byte = a_DestBit / 8; byte * 8 < destEnd; ++byte) {
        const std::size_t from = std::max(a_DestBit, byte * 8);
        const std::size_t to = std::min(destEnd, byte * 8 + 8);
        const unsigned low = static_cast<unsigned>(from - byte * 8);
        const unsigned width = static_cast<unsigned>(to - from);
        const std::size_t source = a_SourceBit + (from - a_DestBit);
        const unsigned shift = source % 8;
        unsigned bits = a_Source[source / 8] >> shift;
        // The next source byte is read only when the piece reaches into it, as with shift 5 and
        // width 4. Reading it regardless could run past the end of the source.
        if (shift + width > 8)
            bits |= unsigned(a_Source[source / 8 + 1]) << (8 - shift);
        // This also flips bits outside the piece; the mask below removes them.
        if (a_Invert)
            bits = ~bits;
        const unsigned mask = ((1u << width) - 1u) << low;
        a_Dest[byte] = static_cast<std::uint8_t>((a_Dest[byte] & ~mask) | ((bits << low) & mask));
    }
}

bool SideInRange(int a_Side)
{
    return a_Side >= 1 && a_Side <= CSurface::kMaxSide;
}

int StrideOf(int a_Width)
{
    return (a_Width + 7) / 8;
}

}  // namespace

CSurface::CSurface(int a_Width, int a_Height, std::span<std::uint8_t> a_Buffer, std::uint32_t a_Id) : m_Id(a_Id)
{
    if (!SideInRange(a_Width) || !SideInRange(a_Height))
        return;
    const std::size_t needed = std::size_t(StrideOf(a_Width)) * a_Height;
    // A buffer that is too small, like a side out of range, leaves the surface without pixels.
    if (a_Buffer.size() < needed)
        return;
    m_Size = CLcdPoint(a_Width, a_Height);
    m_Stride = StrideOf(a_Width);
    // Only a view is kept, so the caller's buffer must outlive the surface. Bytes beyond the last
    // row are left out of it.
    m_Pixels = a_Buffer.first(needed);
}

CSurface::~CSurface() = default;

bool CSurface::Create(int a_Width, int a_Height, std::uint32_t a_Id)
{
    m_Id = a_Id;
    // The old picture is dropped before the sizes are checked, so after a failed call the surface
    // has no pixels at all.
    m_Own.clear();
    m_Pixels = {};
    m_Size = CLcdPoint();
    m_Stride = 0;
    if (!SideInRange(a_Width) || !SideInRange(a_Height))
        return false;
    m_Size = CLcdPoint(a_Width, a_Height);
    m_Stride = StrideOf(a_Width);
    m_Own.assign(std::size_t(m_Stride) * a_Height, 0);
    // Must follow the assign, which may move the vector's memory.
    m_Pixels = m_Own;
    return true;
}

std::span<const std::uint8_t> CSurface::GetRowBytes(int a_Y) const
{
    if (!HasBuffer() || a_Y < 0 || a_Y >= m_Size.y)
        return {};
    // The row comes with its padding: at width 10 it has two bytes, and the last six bits belong
    // to no pixel.
    return m_Pixels.subspan(std::size_t(a_Y) * m_Stride, m_Stride);
}

void CSurface::Clear()
{
    std::fill(m_Pixels.begin(), m_Pixels.end(), std::uint8_t(0));
}

int CSurface::GetPixel(int a_X, int a_Y) const
{
    if (!HasBuffer() || !IsInside(a_X, a_Y))
        return 0;
    // Column 10 is bit 2 of byte 1.
    return (Row(a_Y)[a_X / 8] >> (a_X % 8)) & 1;
}

void CSurface::SetPixel(int a_X, int a_Y, bool a_Set)
{
    if (!HasBuffer() || !IsInside(a_X, a_Y))
        return;
    const auto bit = static_cast<std::uint8_t>(1u << (a_X % 8));
    std::uint8_t& byte = Row(a_Y)[a_X / 8];
    byte = a_Set ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
}

void CSurface::ApplySpan(int a_X, int a_Y, int a_Count, ESpanOp a_Op)
{
    if (!HasBuffer() || a_Y < 0 || a_Y >= m_Size.y || a_Count <= 0)
        return;
    const int from = std::max(a_X, 0);
    // The sum is made in 64 bits, because a large count added to the start could overflow an int.
    // A span wholly outside ends with to not above from, and the loop does not run.
    const int to = static_cast<int>(std::min<long long>((long long)a_X + a_Count, m_Size.x));
    std::uint8_t* row = Row(a_Y);
    for (int x = from; x < to;) {
        const int byte = x / 8;
        const int end = std::min(to, byte * 8 + 8);
        // For columns 5..19 the passes use the masks 0xE0, 0xFF and 0x0F on bytes 0, 1 and 2.
        const unsigned mask = ((1u << (end - x)) - 1u) << (x % 8);
        switch (a_Op) {
        case kSpanClear:
            row[byte] = static_cast<std::uint8_t>(row[byte] & ~mask);
            break;
        case kSpanSet:
            row[byte] = static_cast<std::uint8_t>(row[byte] | mask);
            break;
        case kSpanInvert:
            row[byte] = static_cast<std::uint8_t>(row[byte] ^ mask);
            break;
        }
        x = end;
    }
}

void CSurface::FillSpan(int a_X, int a_Y, bool a_Set, int a_Count)
{
    ApplySpan(a_X, a_Y, a_Count, a_Set ? kSpanSet : kSpanClear);
}

void CSurface::InvertSpan(int a_X, int a_Y, int a_Count)
{
    ApplySpan(a_X, a_Y, a_Count, kSpanInvert);
}

void CSurface::ApplyRect(const CLcdRect& a_Rect, ESpanOp a_Op)
{
    // Cutting first keeps the loop to rows that exist, however tall the rectangle is.
    const CLcdRect cut = a_Rect.Intersect(GetRect());
    if (!cut.IsValid())
        return;
    for (int y = cut.top; y <= cut.bottom; ++y)
        ApplySpan(cut.left, y, cut.Width(), a_Op);
}

void CSurface::ClearRect(const CLcdRect& a_Rect)
{
    ApplyRect(a_Rect, kSpanClear);
}

void CSurface::InvertRect(const CLcdRect& a_Rect)
{
    ApplyRect(a_Rect, kSpanInvert);
}

void CSurface::DrawRect(const CLcdRect& a_Rect, bool a_Set, unsigned a_LineWidth)
{
    if (!a_Rect.IsValid())
        return;
    const ESpanOp op = a_Set ? kSpanSet : kSpanClear;
    const int line = static_cast<int>(std::min(a_LineWidth, 15u));
    // A line width of 0 fills the rectangle, and so does a border whose opposite sides would meet,
    // such as 5 in a rectangle 10 wide.
    if (line == 0 || 2 * line >= a_Rect.Width() || 2 * line >= a_Rect.Height()) {
        ApplyRect(a_Rect, op);
        return;
    }
    const int l = a_Rect.left, t = a_Rect.top, r = a_Rect.right, b = a_Rect.bottom;
    // The sides cover only the rows between top and bottom. For (0,0,9,9) and width 2 these are
    // rows 0..1 and 8..9 in full, then columns 0..1 and 8..9 of rows 2..7.
    ApplyRect(CLcdRect(l, t, r, t + line - 1), op);
    ApplyRect(CLcdRect(l, b - line + 1, r, b), op);
    ApplyRect(CLcdRect(l, t + line, l + line - 1, b - line), op);
    ApplyRect(CLcdRect(r - line + 1, t + line, r, b - line), op);
}

void CSurface::DrawLine(CLcdPoint a_From, CLcdPoint a_To, bool a_Set)
{
    // Two equal points also come here and set one pixel.
    if (a_From.x == a_To.x) {
        const int top = std::min(a_From.y, a_To.y);
        const int bottom = std::max(a_From.y, a_To.y);
        ApplyRect(CLcdRect(a_From.x, top, a_From.x, bottom), a_Set ? kSpanSet : kSpanClear);
    } else if (a_From.y != a_To.y) {
        DrawLineBresenham(a_From, a_To, a_Set);
    } else {
        // The ends are put in order because ApplySpan draws nothing for a negative count.
        const int left = std::min(a_From.x, a_To.x);
        const int right = std::max(a_From.x, a_To.x);
        ApplySpan(left, a_From.y, right - left + 1, a_Set ? kSpanSet : kSpanClear);
    }
}

void CSurface::DrawLineBresenham(CLcdPoint a_From, CLcdPoint a_To, bool a_Set)
{
    int x = a_From.x, y = a_From.y;
    const int dx = std::abs(a_To.x - a_From.x), dy = std::abs(a_To.y - a_From.y);
    const int sx = a_To.x >= a_From.x ? 1 : -1, sy = a_To.y >= a_From.y ? 1 : -1;
    // Step along the longer axis; the error term decides the other.
    const bool alongX = dx >= dy;
    const int longer = alongX ? dx : dy, shorter = alongX ? dy : dx;
    // The doubled terms keep the error in whole numbers. From (0,0) to (4,2) it starts at 0 and
    // the pixels are (0,0), (1,1), (2,1), (3,2) and (4,2).
    int error = 2 * shorter - longer;
    for (int i = 0; i <= longer; ++i) {
        // Clipping is left to SetPixel, so a line that starts outside keeps its slope inside.
        SetPixel(x, y, a_Set);
        if (error >= 0) {
            if (alongX)
                y += sy;
            else
                x += sx;
            error -= 2 * longer;
        }
        error += 2 * shorter;
        if (alongX)
            x += sx;
        else
            y += sy;
    }
}

void CSurface::ReadRow(std::span<std::uint8_t> a_Dest, int a_X, int a_Y, int a_Count) const
{
    // A negative count becomes 0, and the count never exceeds the bits that the destination holds.
    const long long count = std::min<long long>(std::max(a_Count, 0), (long long)a_Dest.size() * 8);
    // Cleared first, so pixels outside the surface read as 0. With a_X = -3 and a count of 8, the
    // first three bits stay 0 and column 0 lands in bit 3.
    std::fill_n(a_Dest.begin(), (count + 7) / 8, std::uint8_t(0));
    if (!HasBuffer() || a_Y < 0 || a_Y >= m_Size.y)
        return;
    const long long from = std::max<long long>(a_X, 0);
    const long long to = std::min<long long>((long long)a_X + count, m_Size.x);
    if (from >= to)
        return;
    CopyBits(a_Dest.data(), std::size_t(from - a_X), Row(a_Y), std::size_t(from), std::size_t(to - from), false);
}

void CSurface::WriteRowBits(std::span<const std::uint8_t> a_Source, std::size_t a_SourceBit, int a_X, int a_Y,
                            int a_Count, bool a_Invert)
{
    if (!HasBuffer() || a_Y < 0 || a_Y >= m_Size.y || a_Count <= 0)
        return;
    // Zero or negative when the start bit lies at or past the end of the source; then to is not
    // above from and nothing is written.
    const long long available = (long long)a_Source.size() * 8 - (long long)a_SourceBit;
    const long long count = std::min<long long>(a_Count, available);
    const long long from = std::max<long long>(a_X, 0);
    const long long to = std::min<long long>((long long)a_X + count, m_Size.x);
    if (from >= to)
        return;
    // What is cut off on the left is skipped in the source too: at a_X = -3, column 0 gets the
    // fourth source bit.
    CopyBits(Row(a_Y), std::size_t(from), a_Source.data(), a_SourceBit + std::size_t(from - a_X),
             std::size_t(to - from), a_Invert);
}

void CSurface::WriteRow(std::span<const std::uint8_t> a_Source, int a_X, int a_Y, int a_Count)
{
    WriteRowBits(a_Source, 0, a_X, a_Y, a_Count, false);
}

void CSurface::DrawBitmap(const CLcdRect& a_Rect, std::span<const std::uint8_t> a_Rows, bool a_Inverse)
{
    if (!a_Rect.IsValid())
        return;
    // Every bitmap row starts on a new byte, so a width of 10 takes two bytes per row.
    const std::size_t rowBytes = std::size_t(a_Rect.Width() + 7) / 8;
    for (int r = 0; r < a_Rect.Height(); ++r) {
        const std::size_t offset = std::size_t(r) * rowBytes;
        // Data that ends early draws its complete rows and leaves the rest of the rectangle as it
        // was.
        if (offset + rowBytes > a_Rows.size())
            break;
        WriteRowBits(a_Rows.subspan(offset, rowBytes), 0, a_Rect.left, a_Rect.top + r, a_Rect.Width(), a_Inverse);
    }
}

void CSurface::DrawGlyphRows(const std::uint8_t* a_Rows, int a_RowBytes, int a_X, int a_Y, int a_Width, int a_Height,
                             bool a_Inverse)
{
    static constexpr std::uint8_t kBlank[kWideGlyphRowBytes] = {};
    for (int j = 0; j < a_Height; ++j) {
        // A missing glyph still writes its cell, so old pixels there are cleared, or set when
        // inverse. The blank row is kWideGlyphRowBytes long, so a_RowBytes must not exceed that.
        const std::uint8_t* row = a_Rows ? a_Rows + j * a_RowBytes : kBlank;
        WriteRowBits(std::span(row, std::size_t(a_RowBytes)), 0, a_X, a_Y + j, a_Width, a_Inverse);
    }
}

void CSurface::DrawText(std::string_view a_Text, const CLcdRect& a_Rect, bool a_Inverse)
{
    int x = a_Rect.left;
    const int y = a_Rect.top;
    std::size_t i = 0;
    // Only the start of a character is checked against the right edge; one that begins inside is
    // drawn in full. The bottom edge plays no part.
    while (i < a_Text.size() && a_Text[i] != '\0' && x <= a_Rect.right) {
        const auto code = static_cast<std::uint8_t>(a_Text[i]);
        if (code < 160) {
            std::uint8_t rows[kSmallCellHeight];
            const std::uint8_t* columns = GetSmallGlyph(code);
            // Without a glyph the rows stay unfilled, and nullptr is passed below in their place.
            if (columns)
                TransposeGlyph(columns, rows);
            DrawGlyphRows(columns ? rows : nullptr, 1, x, y, kSmallCellWidth, kSmallCellHeight, a_Inverse);
            x += kSmallCellWidth;
            ++i;
        } else if (i + 1 < a_Text.size() && static_cast<std::uint8_t>(a_Text[i + 1]) >= 160) {
            const std::uint8_t* glyph = FindBuiltinGlyph(code, static_cast<std::uint8_t>(a_Text[i + 1]));
            // Wide glyphs start four rows above the rectangle's top; rows above the surface are
            // clipped away.
            DrawGlyphRows(glyph, kWideGlyphRowBytes, x, y - 4, kWideGlyphSize, kWideGlyphSize, a_Inverse);
            x += kWideGlyphSize;
            i += 2;
        } else {
            // Only one byte is skipped, so in 200, 65 the 65 is still drawn as a character of its
            // own.
            ++i;  // a lead byte without its second byte draws nothing
        }
    }
}

int BlitSurface(const CSurface& a_Source, CSurface& a_Dest, CLcdPoint a_From, CLcdPoint a_To, int a_Width, int a_Height,
                int a_Mode)
{
    if (!a_Source.HasBuffer() || !a_Dest.HasBuffer())
        return kBlitNoBuffer;
    int sx = a_From.x, sy = a_From.y, dx = a_To.x, dy = a_To.y;
    // Kept in 64 bits so that the subtractions below cannot overflow.
    long long width = a_Width, height = a_Height;
    // Negative coordinates on either side move both points and shrink the block.
    if (dx < 0) {
        // At dx = -3 and width 10 the block starts three source columns later and is 7 wide. This
        // only raises sx, and the source step below only raises dx, so neither undoes the other.
        sx -= dx;
        width += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        height += dy;
        dy = 0;
    }
    if (sx < 0) {
        dx -= sx;
        width += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        height += sy;
        sy = 0;
    }
    // A start beyond either surface makes its remainder zero or negative, which ends in
    // kBlitNothing.
    width = std::min<long long>({width, (long long)a_Source.GetWidth() - sx, (long long)a_Dest.GetWidth() - dx});
    height = std::min<long long>({height, (long long)a_Source.GetHeight() - sy, (long long)a_Dest.GetHeight() - dy});
    if (width <= 0 || height <= 0)
        return kBlitNothing;

    // Only set source pixels are drawn; where the source is clear, the target keeps its pixels.
    if (a_Mode == kBlitTransparent) {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                if (a_Source.GetPixel(sx + c, sy + r))
                    a_Dest.SetPixel(dx + c, dy + r, true);
        return kBlitCopied;
    }
    if (&a_Source == &a_Dest) {
        // Overlapping copy within one surface: go through a copy of the source rows.
        std::vector<std::uint8_t> copy(a_Source.m_Pixels.begin(), a_Source.m_Pixels.end());
        // The copy has the surface's own stride, so its rows are found at the same offsets.
        for (int r = 0; r < height; ++r)
            CopyBits(a_Dest.Row(dy + r), std::size_t(dx), copy.data() + std::size_t(sy + r) * a_Source.m_Stride,
                     std::size_t(sx), std::size_t(width), false);
        return kBlitCopied;
    }
    // The cuts above keep both ranges inside their rows, as CopyBits requires.
    for (int r = 0; r < height; ++r)
        CopyBits(a_Dest.Row(dy + r), std::size_t(dx), a_Source.Row(sy + r), std::size_t(sx), std::size_t(width), false);
    return kBlitCopied;
}
