#pragma once
// Canvas and display coordinates and rectangle arithmetic. The canvas shows
// each display pixel as 2 x 2 canvas pixels. Conversions round a fraction
// above one half up and exactly one half down. Results are 32-bit, wrapping
// as the Windows program's did.
#include "model/util/Rect.h"

#include <QPoint>

class QPainter;

// Each coordinate (v + 1) / 2, rounded: 0, 1, 2, 3 give 0, 1, 1, 2.
QPoint CanvasToDisplayPoint(QPoint a_Point);
// Each coordinate v / 4, rounded: 6 gives 1, 7 gives 2 (the placing tool's snap).
QPoint QuarterPoint(QPoint a_Point);
// Each coordinate x 4.
QPoint QuadruplePoint(QPoint a_Point);
// Left, top, width and height each (v + 1) / 2, rounded; right and bottom follow.
CRect CanvasToDisplayRect(const CRect& a_Rect);
// Left, top, width and height x 2.
CRect DisplayToCanvasRect(const CRect& a_Rect);

// Inner's left and top not less than outer's, its right and bottom not greater.
bool IsRectInsideRect(const CRect& a_Outer, const CRect& a_Inner);
// Moves the rectangle (keeping its size) right to bounds' left edge when it
// is left of it, then left to bounds' right edge when it passes it; the same
// vertically. A rectangle larger than bounds ends on bounds' right and bottom.
void MoveRectInside(const CRect& a_Bounds, CRect& a_Rect);
// (left, top) and (right - 1, bottom - 1) of the rectangle both lie in bounds.
bool AreCornersInRect(const CRect& a_Rect, const CRect& a_Bounds);

enum EAlignMode : int {
    kAlignLeft = 0,
    kAlignHorizontalCentre = 1,
    kAlignRight = 2,
    kAlignTop = 3,
    kAlignVerticalCentre = 4,
    kAlignBottom = 5,
};
// Moves the rectangle so that the chosen edge or centre equals the
// reference's; centres are integer halves of the edge sums. Other modes: no move.
void AlignRect(CRect& a_Rect, const CRect& a_Reference, int a_Mode);

enum ERectMetric : int {
    kMetricLeft = 0,
    kMetricRight = 1,
    kMetricTop = 2,
    kMetricBottom = 3,
    kMetricWidth = 4,
    kMetricHeight = 5,
};
// The chosen edge or extent; 0 for any other choice.
int GetRectMetric(const CRect& a_Rect, int a_Which);

enum ECentering : int {
    kCentreHorizontally = 0,
    kCentreVertically = 1,
    kCentreBoth = 2,
};
// The offset that moves inner's centre onto outer's (integer halves of the
// edge sums), in the chosen directions; (0, 0) for any other mode.
QPoint CenteringOffset(const CRect& a_Inner, const CRect& a_Outer, int a_Mode);

// Lines (left, top) to (right, top) to (right, bottom) to (left, bottom) and back.
void DrawRectOutline(QPainter& a_Painter, const CRect& a_Rect);
