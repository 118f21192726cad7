/*
 * Converts points and rectangles between canvas and display scales, and aligns, centres, confines
 * and outlines rectangles. Sums and products are formed in 64 bits and then brought to int by
 * WrapInt32, so large coordinates do not hit signed overflow. Conversions share one rounding
 * helper, while alignment and centring share the same centre and difference helpers.
 */
#include "model/util/GeometryUtils.h"

#include <QPainter>

namespace {
// a_Numerator / a_Denominator (> 0) rounded: a fraction above one half up,
// exactly one half down; that is ceil((2n - d) / 2d).
int RoundHalfDown(qint64 a_Numerator, qint64 a_Denominator)
{
    // For 3/2 this gives 4/4, so 1; for 7/4 it gives 10/8, which is raised to 2.
    const qint64 numerator = 2 * a_Numerator - a_Denominator;
    const qint64 denominator = 2 * a_Denominator;
    qint64 quotient = numerator / denominator;
    // Division truncates toward zero, which is already the ceiling for a negative quotient; only a
    // positive remainder needs the extra step.
    if (numerator % denominator > 0)
        ++quotient;
    return WrapInt32(quotient);
}

// The class library's centre: the edge sum halved toward zero.
int Centre(int a_Low, int a_High)
{
    // The sum wraps before it is halved. Edges 0 and 11 give 5, edges -3 and 0 give -1.
    return WrapInt32(qint64(a_Low) + a_High) / 2;
}

int Difference(int a_To, int a_From)
{
    return WrapInt32(qint64(a_To) - a_From);
}

CRect FromOriginAndSize(int a_Left, int a_Top, qint64 a_Width, qint64 a_Height)
{
    return CRect(a_Left, a_Top, WrapInt32(a_Left + a_Width), WrapInt32(a_Top + a_Height));
}
}  // namespace

// Adding 1 before the halving makes the result x / 2 rounded up: 3 becomes 2, 4 stays at 2 and 5
// becomes 3.
QPoint CanvasToDisplayPoint(QPoint a_Point)
{
    return QPoint(RoundHalfDown(qint64(a_Point.x()) + 1, 2), RoundHalfDown(qint64(a_Point.y()) + 1, 2));
}

// Ties go down: 6 becomes 1, 7 becomes 2. QuadruplePoint therefore does not restore every point.
QPoint QuarterPoint(QPoint a_Point)
{
    return QPoint(RoundHalfDown(a_Point.x(), 4), RoundHalfDown(a_Point.y(), 4));
}

QPoint QuadruplePoint(QPoint a_Point)
{
    return QPoint(WrapInt32(qint64(a_Point.x()) * 4), WrapInt32(qint64(a_Point.y()) * 4));
}

// Origin and size are halved separately, so equal sizes stay equal wherever the rectangle lies.
// Left 1 and width 3 give left 1, width 2 and right 3, although halving the right edge 4 would
// give 2.
CRect CanvasToDisplayRect(const CRect& a_Rect)
{
    const auto half = [](qint64 a_Value) { return RoundHalfDown(a_Value + 1, 2); };
    return FromOriginAndSize(half(a_Rect.left), half(a_Rect.top), half(a_Rect.Width()), half(a_Rect.Height()));
}

CRect DisplayToCanvasRect(const CRect& a_Rect)
{
    return FromOriginAndSize(WrapInt32(qint64(a_Rect.left) * 2), WrapInt32(qint64(a_Rect.top) * 2),
                             WrapInt32(qint64(a_Rect.Width()) * 2), WrapInt32(qint64(a_Rect.Height()) * 2));
}

// Shared edges count as inside, so a rectangle is inside itself.
bool IsRectInsideRect(const CRect& a_Outer, const CRect& a_Inner)
{
    return a_Inner.left >= a_Outer.left && a_Inner.top >= a_Outer.top && a_Inner.right <= a_Outer.right &&
           a_Inner.bottom <= a_Outer.bottom;
}

// Moves without resizing. The right and bottom checks come last and win when the rectangle is too
// large: within 0 to 10, one from -2 to 13 first moves to 0 to 15 and ends at -5 to 10.
void MoveRectInside(const CRect& a_Bounds, CRect& a_Rect)
{
    if (a_Rect.left < a_Bounds.left)
        a_Rect.Offset(Difference(a_Bounds.left, a_Rect.left), 0);
    if (a_Rect.right > a_Bounds.right)
        a_Rect.Offset(Difference(a_Bounds.right, a_Rect.right), 0);
    if (a_Rect.top < a_Bounds.top)
        a_Rect.Offset(0, Difference(a_Bounds.top, a_Rect.top));
    if (a_Rect.bottom > a_Bounds.bottom)
        a_Rect.Offset(0, Difference(a_Bounds.bottom, a_Rect.bottom));
}

// Right and bottom lie one past the last pixel, hence the subtraction before testing that corner.
bool AreCornersInRect(const CRect& a_Rect, const CRect& a_Bounds)
{
    const QPoint lastPixel(WrapInt32(qint64(a_Rect.right) - 1), WrapInt32(qint64(a_Rect.bottom) - 1));
    return a_Bounds.Contains(a_Rect.TopLeft()) && a_Bounds.Contains(lastPixel);
}

// Shifts a_Rect along one axis and keeps its size; an unknown mode leaves it where it is.
void AlignRect(CRect& a_Rect, const CRect& a_Reference, int a_Mode)
{
    switch (a_Mode) {
    case kAlignLeft:
        a_Rect.Offset(Difference(a_Reference.left, a_Rect.left), 0);
        break;
    case kAlignHorizontalCentre:
        a_Rect.Offset(Difference(Centre(a_Reference.left, a_Reference.right), Centre(a_Rect.left, a_Rect.right)), 0);
        break;
    case kAlignRight:
        a_Rect.Offset(Difference(a_Reference.right, a_Rect.right), 0);
        break;
    case kAlignTop:
        a_Rect.Offset(0, Difference(a_Reference.top, a_Rect.top));
        break;
    case kAlignVerticalCentre:
        a_Rect.Offset(0, Difference(Centre(a_Reference.top, a_Reference.bottom), Centre(a_Rect.top, a_Rect.bottom)));
        break;
    case kAlignBottom:
        a_Rect.Offset(0, Difference(a_Reference.bottom, a_Rect.bottom));
        break;
    default:
        break;
    }
}

// An unknown selector gives 0, which a caller cannot tell from a real edge or size of 0.
int GetRectMetric(const CRect& a_Rect, int a_Which)
{
    switch (a_Which) {
    case kMetricLeft:
        return a_Rect.left;
    case kMetricRight:
        return a_Rect.right;
    case kMetricTop:
        return a_Rect.top;
    case kMetricBottom:
        return a_Rect.bottom;
    case kMetricWidth:
        return a_Rect.Width();
    case kMetricHeight:
        return a_Rect.Height();
    default:
        return 0;
    }
}

// Only returns the shift; the caller applies it. Centring 0 to 4 in 0 to 11 gives 5 - 2 = 3.
QPoint CenteringOffset(const CRect& a_Inner, const CRect& a_Outer, int a_Mode)
{
    const int dx = Difference(Centre(a_Outer.left, a_Outer.right), Centre(a_Inner.left, a_Inner.right));
    const int dy = Difference(Centre(a_Outer.top, a_Outer.bottom), Centre(a_Inner.top, a_Inner.bottom));
    switch (a_Mode) {
    case kCentreHorizontally:
        return QPoint(dx, 0);
    case kCentreVertically:
        return QPoint(0, dy);
    case kCentreBoth:
        return QPoint(dx, dy);
    default:
        return QPoint();
    }
}

void DrawRectOutline(QPainter& a_Painter, const CRect& a_Rect)
{
    const QPoint corners[5] = {{a_Rect.left, a_Rect.top},
                               {a_Rect.right, a_Rect.top},
                               {a_Rect.right, a_Rect.bottom},
                               {a_Rect.left, a_Rect.bottom},
                               {a_Rect.left, a_Rect.top}};
    // A polyline does not close itself, so the fifth point repeats the first. The line runs
    // through the right and bottom coordinates themselves.
    a_Painter.drawPolyline(corners, 5);
}
