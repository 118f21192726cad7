/*
 * Rectangle arithmetic on inclusive edges. The Move functions work out a distance and leave the
 * shift to Offset, so the size is kept. Intersect and Subtract may return invalid rectangles,
 * which callers must test with IsValid.
 */
#include "simulator/core/lcd/LcdRect.h"

const CLcdRect& CLcdRect::GetEmpty()
{
    // Static, so the returned reference stays valid after the call.
    static constexpr CLcdRect s_Empty;
    return s_Empty;
}

void CLcdRect::MoveLeftTo(int a_Left)
{
    Offset(a_Left - left, 0);
}
void CLcdRect::MoveTopTo(int a_Top)
{
    Offset(0, a_Top - top);
}
void CLcdRect::MoveRightTo(int a_Right)
{
    Offset(a_Right - right, 0);
}
void CLcdRect::MoveBottomTo(int a_Bottom)
{
    Offset(0, a_Bottom - bottom);
}
void CLcdRect::MoveTopLeftTo(CLcdPoint a_Point)
{
    Offset(a_Point.x - left, a_Point.y - top);
}
void CLcdRect::MoveTopRightTo(CLcdPoint a_Point)
{
    Offset(a_Point.x - right, a_Point.y - top);
}
void CLcdRect::MoveBottomLeftTo(CLcdPoint a_Point)
{
    Offset(a_Point.x - left, a_Point.y - bottom);
}

void CLcdRect::Offset(int a_Dx, int a_Dy)
{
    *this = CLcdRect(left + a_Dx, top + a_Dy, right + a_Dx, bottom + a_Dy);
}

bool CLcdRect::Contains(CLcdPoint a_Point, bool a_Strict) const
{
    if (a_Strict)
        return a_Point.x > left && a_Point.x < right && a_Point.y > top && a_Point.y < bottom;
    return a_Point.x >= left && a_Point.x <= right && a_Point.y >= top && a_Point.y <= bottom;
}

bool CLcdRect::ContainsRect(const CLcdRect& a_Other, bool a_Strict) const
{
    // Two opposite corners are enough, because the sides run parallel to the axes.
    return Contains(a_Other.TopLeft(), a_Strict) && Contains(a_Other.BottomRight(), a_Strict);
}

CLcdRect CLcdRect::Intersect(const CLcdRect& a_Other) const
{
    // Columns 0..4 and 8..12 give left 8 and right 4, which IsValid rejects.
    return CLcdRect(MaxInt(left, a_Other.left), MaxInt(top, a_Other.top), MinInt(right, a_Other.right),
                    MinInt(bottom, a_Other.bottom));
}

CLcdRect CLcdRect::Union(const CLcdRect& a_Other) const
{
    if (!IsValid())
        return a_Other;
    if (!a_Other.IsValid())
        return *this;
    return CLcdRect(MinInt(left, a_Other.left), MinInt(top, a_Other.top), MaxInt(right, a_Other.right),
                    MaxInt(bottom, a_Other.bottom));
}

void CLcdRect::Subtract(const CLcdRect& a_Inner, CLcdRect a_Bands[4]) const
{
    // Top and bottom bands take the full width, left and right only the inner rows, so no pixel
    // falls into two bands. An inner rectangle touching the left edge gives a left band with right
    // = left - 1, which is invalid.
    a_Bands[0] = CLcdRect(left, top, right, a_Inner.top - 1);
    a_Bands[1] = CLcdRect(left, a_Inner.top, a_Inner.left - 1, a_Inner.bottom);
    a_Bands[2] = CLcdRect(a_Inner.right + 1, a_Inner.top, right, a_Inner.bottom);
    a_Bands[3] = CLcdRect(left, a_Inner.bottom + 1, right, bottom);
}
