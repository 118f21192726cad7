#pragma once
// The canvas's arithmetic on display rectangles: the placing snap, keeping
// rectangles on the screen, the drag steps and the arrange operations. Pure
// functions over rectangles, so each rule is checked without a window.
//
// No rule here ever gives an element a negative left or top: a rectangle
// larger than the screen keeps its left and top edges on the screen's.
#include "model/util/Rect.h"

#include <QPoint>

#include <span>
#include <vector>

namespace CanvasGeometry {

// The nearest multiple of 4 of each coordinate, halves down: 2 -> 0, 3 -> 4, 6 -> 4, 7 -> 8.
QPoint SnapToGrid(QPoint a_DisplayPoint);

// Shifts the rectangle (size kept) into the screen: first its right edge,
// then its left edge (which wins), then bottom and top likewise.
void ShiftIntoScreen(CRect& a_Rect, const CRect& a_Screen);

// The offset of a dragged selection: the mouse's way from the start in
// whole steps of 4 (toward zero), cut short where the bounds would leave the screen.
QPoint DragOffset(QPoint a_Start, QPoint a_Point, const CRect& a_Bounds, const CRect& a_Screen);

// True when every rectangle moved by the offset keeps its first and its last
// pixel on the screen.
bool CanMoveAll(std::span<const CRect> a_Rects, QPoint a_Offset, const CRect& a_Screen);

// The union of the rectangles; empty for none.
CRect BoundsOf(std::span<const CRect> a_Rects);

enum EAlign : int {
    kAlignLeft = 0,
    kAlignCentre = 1,
    kAlignRight = 2,
    kAlignTop = 3,
    kAlignMiddle = 4,
    kAlignBottom = 5,
};
// The rectangles aligned on the last one (the reference), sizes kept.
std::vector<CRect> Aligned(std::span<const CRect> a_Rects, int a_Mode);

// The rectangles spaced evenly between the leftmost (topmost) and the one
// reaching furthest right (down); unchanged for fewer than three or when
// they leave no gap.
std::vector<CRect> SpacedEvenly(std::span<const CRect> a_Rects, bool a_bVertical);

enum ECentre : int {
    kCentreHorizontal = 0,
    kCentreVertical = 1,
    kCentreBoth = 2,
};
// The offset that centres the bounds on the screen in the chosen directions.
QPoint CentringOffset(const CRect& a_Bounds, const CRect& a_Screen, int a_Mode);

}  // namespace CanvasGeometry
