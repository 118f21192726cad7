#pragma once
// A rectangle as the model stores it: right and bottom lie just outside it
// (width = right - left). QRect's right() is inclusive, so convert through
// FromQRect / ToQRect only.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// A 64-bit intermediate cut to 32 bits as the Windows program's int
// arithmetic wrapped.
constexpr int WrapInt32(qint64 a_Value)
{
    return int(quint32(quint64(a_Value)));
}

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int a_Left, int a_Top, int a_Right, int a_Bottom)
        : left(a_Left), top(a_Top), right(a_Right), bottom(a_Bottom)
    {
    }
    constexpr CRect(QPoint a_TopLeft, QSize a_Size)
        : CRect(a_TopLeft.x(), a_TopLeft.y(), WrapInt32(qint64(a_TopLeft.x()) + a_Size.width()),
                WrapInt32(qint64(a_TopLeft.y()) + a_Size.height()))
    {
    }

    static CRect FromQRect(const QRect& a_Rect) { return CRect(a_Rect.topLeft(), a_Rect.size()); }
    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }

    constexpr int Width() const { return WrapInt32(qint64(right) - left); }
    constexpr int Height() const { return WrapInt32(qint64(bottom) - top); }
    constexpr QSize Size() const { return QSize(Width(), Height()); }
    constexpr QPoint TopLeft() const { return QPoint(left, top); }
    constexpr QPoint BottomRight() const { return QPoint(right, bottom); }
    // No area (width or height not positive).
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    // Left and top edges belong to the rectangle, right and bottom do not.
    constexpr bool Contains(QPoint a_Point) const
    {
        return a_Point.x() >= left && a_Point.x() < right && a_Point.y() >= top && a_Point.y() < bottom;
    }

    constexpr void Offset(int a_Dx, int a_Dy)
    {
        left = WrapInt32(qint64(left) + a_Dx);
        right = WrapInt32(qint64(right) + a_Dx);
        top = WrapInt32(qint64(top) + a_Dy);
        bottom = WrapInt32(qint64(bottom) + a_Dy);
    }
    // Keeps the size.
    constexpr void MoveTo(int a_Left, int a_Top)
    {
        Offset(WrapInt32(qint64(a_Left) - left), WrapInt32(qint64(a_Top) - top));
    }

    // Left <= right and top <= bottom, swapping the edges where needed.
    constexpr CRect Normalized() const
    {
        return CRect(left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
                     top < bottom ? bottom : top);
    }
    // The overlap; (0, 0, 0, 0) when there is none.
    constexpr CRect Intersected(const CRect& a_Other) const
    {
        const CRect overlap(left > a_Other.left ? left : a_Other.left, top > a_Other.top ? top : a_Other.top,
                            right < a_Other.right ? right : a_Other.right,
                            bottom < a_Other.bottom ? bottom : a_Other.bottom);
        return overlap.IsEmpty() ? CRect() : overlap;
    }
    // The bounding rectangle; an empty operand is ignored, as Win32's UnionRect does.
    constexpr CRect United(const CRect& a_Other) const
    {
        if (a_Other.IsEmpty())
            return IsEmpty() ? CRect() : *this;
        if (IsEmpty())
            return a_Other;
        return CRect(left < a_Other.left ? left : a_Other.left, top < a_Other.top ? top : a_Other.top,
                     right > a_Other.right ? right : a_Other.right, bottom > a_Other.bottom ? bottom : a_Other.bottom);
    }

    constexpr bool operator==(const CRect&) const = default;
};
