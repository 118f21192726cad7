/*
 * Computes positions for snapping, dragging, aligning, spacing and centring rectangles on a
 * screen. The public functions keep no state and, except for ShiftIntoScreen, which changes its
 * argument, return a new value and leave the input alone. Aligned and SpacedEvenly return the
 * rectangles in input order, moved but not resized, so a caller can match them by index.
 */
#include "editor/view/CanvasGeometry.h"

#include "model/util/GeometryUtils.h"

#include <algorithm>
#include <numeric>

namespace {

// A negative edge is put back on 0; the size is kept.
void KeepNonNegative(CRect& a_Rect)
{
    a_Rect.Offset(std::max(0, -a_Rect.left), std::max(0, -a_Rect.top));
}

int Step4(int a_Distance)
{
    // 7 becomes 4 and -7 becomes -4; a distance below 4 either way gives 0.
    return a_Distance / 4 * 4;  // toward zero
}

}  // namespace

namespace CanvasGeometry {

QPoint SnapToGrid(QPoint a_DisplayPoint)
{
    return QuadruplePoint(QuarterPoint(a_DisplayPoint));
}

void ShiftIntoScreen(CRect& a_Rect, const CRect& a_Screen)
{
    // Right and bottom go first so that left and top win when the rectangle is larger than the
    // screen: on a screen from 0 to 320, 10 to 400 moves to -70 to 320 and then to 0 to 390.
    if (a_Rect.right > a_Screen.right)
        a_Rect.Offset(a_Screen.right - a_Rect.right, 0);
    if (a_Rect.left < a_Screen.left)
        a_Rect.Offset(a_Screen.left - a_Rect.left, 0);
    if (a_Rect.bottom > a_Screen.bottom)
        a_Rect.Offset(0, a_Screen.bottom - a_Rect.bottom);
    if (a_Rect.top < a_Screen.top)
        a_Rect.Offset(0, a_Screen.top - a_Rect.top);
}

QPoint DragOffset(QPoint a_Start, QPoint a_Point, const CRect& a_Bounds, const CRect& a_Screen)
{
    CRect moved = a_Bounds;
    moved.Offset(Step4(a_Point.x() - a_Start.x()), Step4(a_Point.y() - a_Start.y()));
    ShiftIntoScreen(moved, a_Screen);
    // Measured after the shift, so at a screen edge the offset need not be a multiple of 4: a
    // right edge of 30 dragged by 9 steps by 8 to 38, and a screen ending at 37 pulls it back to
    // an offset of 7.
    return moved.TopLeft() - a_Bounds.TopLeft();
}

bool CanMoveAll(std::span<const CRect> a_Rects, QPoint a_Offset, const CRect& a_Screen)
{
    // Each rectangle is tested as a copy, so the caller's list is not moved; an empty list yields
    // true.
    return std::all_of(a_Rects.begin(), a_Rects.end(), [&](CRect a_Rect) {
        a_Rect.Offset(a_Offset.x(), a_Offset.y());
        return AreCornersInRect(a_Rect, a_Screen);
    });
}

CRect BoundsOf(std::span<const CRect> a_Rects)
{
    return std::accumulate(a_Rects.begin(), a_Rects.end(), CRect(),
                           [](const CRect& a_Sum, const CRect& a_Rect) { return a_Sum.United(a_Rect); });
}

std::vector<CRect> Aligned(std::span<const CRect> a_Rects, int a_Mode)
{
    std::vector<CRect> rects(a_Rects.begin(), a_Rects.end());
    if (rects.size() < 2)
        return rects;
    // The last rectangle is the reference and stays put, since the loop stops before it.
    const CRect reference = rects.back();
    for (std::size_t i = 0; i + 1 < rects.size(); ++i) {
        CRect& rect = rects[i];
        switch (a_Mode) {
        case kAlignLeft:
            rect.MoveTo(reference.left, rect.top);
            break;
        case kAlignCentre:
            // Reference left 100 and width 50 with a width of 20 give 100 + 15 = 115.
            rect.MoveTo(reference.left + (reference.Width() - rect.Width()) / 2, rect.top);
            break;
        case kAlignRight:
            rect.MoveTo(reference.right - rect.Width(), rect.top);
            break;
        case kAlignTop:
            rect.MoveTo(rect.left, reference.top);
            break;
        case kAlignMiddle:
            rect.MoveTo(rect.left, reference.top + (reference.Height() - rect.Height()) / 2);
            break;
        case kAlignBottom:
            rect.MoveTo(rect.left, reference.bottom - rect.Height());
            break;
        default:
            break;
        }
        // Right-aligning a width of 80 to an edge at 50 gives a left of -30, which goes back to 0.
        KeepNonNegative(rect);
    }
    return rects;
}

std::vector<CRect> SpacedEvenly(std::span<const CRect> a_Rects, bool a_bVertical)
{
    std::vector<CRect> rects(a_Rects.begin(), a_Rects.end());
    const int count = int(rects.size());
    if (count < 3)
        return rects;
    const auto low = [a_bVertical](const CRect& a_Rect) { return a_bVertical ? a_Rect.top : a_Rect.left; };
    const auto high = [a_bVertical](const CRect& a_Rect) { return a_bVertical ? a_Rect.bottom : a_Rect.right; };
    const CRect bounds = BoundsOf(rects);
    int sum = 0;
    for (const CRect& rect : rects)
        sum += a_bVertical ? rect.Height() : rect.Width();
    // Widths 20, 30 and 20 within bounds of 110 leave 40 for two gaps, so 20 each. A remainder of
    // the division ends up before the last rectangle.
    const int gap = ((a_bVertical ? bounds.Height() : bounds.Width()) - sum) / (count - 1);
    if (gap <= 0)
        return rects;

    // Stable rankings: among equal low edges the earliest selected comes
    // first, among equal high edges the latest selected is the last.
    std::vector<int> byLow(count);
    std::iota(byLow.begin(), byLow.end(), 0);
    std::stable_sort(byLow.begin(), byLow.end(), [&](int a, int b) { return low(rects[a]) < low(rects[b]); });
    std::vector<int> byHigh(count);
    std::iota(byHigh.begin(), byHigh.end(), 0);
    std::stable_sort(byHigh.begin(), byHigh.end(), [&](int a, int b) { return high(rects[a]) < high(rects[b]); });
    const int first = byLow.front();
    const int last = byHigh.back();

    // The two outer rectangles stay; the others are chained from the end of the first, in order of
    // their low edges.
    int edge = high(rects[first]);
    for (int index : byLow) {
        if (index == first || index == last)
            continue;
        CRect& rect = rects[index];
        if (a_bVertical)
            rect.MoveTo(rect.left, edge + gap);
        else
            rect.MoveTo(edge + gap, rect.top);
        edge = high(rect);
    }
    return rects;
}

QPoint CentringOffset(const CRect& a_Bounds, const CRect& a_Screen, int a_Mode)
{
    QPoint offset = ::CenteringOffset(a_Bounds, a_Screen, a_Mode);
    // A selection wider or higher than the screen stays at its left or top edge.
    offset.setX(std::max(offset.x(), -a_Bounds.left));
    // A top of 30 with an offset of -50 is held to -30, so the edge lands on 0.
    offset.setY(std::max(offset.y(), -a_Bounds.top));
    return offset;
}

}  // namespace CanvasGeometry
