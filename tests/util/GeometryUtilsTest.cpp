/*
 * Checks the integer geometry behind the canvas and display coordinates, and the helpers that
 * move, align, centre and outline rectangles. Most cases pin down rounding, which differs between
 * functions: the point conversions round down, while the alignment centres round toward zero. A
 * CRect's right and bottom lie just outside it for sizes and inside tests, but the outline is
 * drawn on them. Moving and aligning change the rectangle they are given, so those tests work on
 * copies.
 */
#include "model/util/GeometryUtils.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

// Found by argument lookup for messages and failure output.
static std::ostream& operator<<(std::ostream& a_Out, const CRect& a_Rect)
{
    return a_Out << "(" << a_Rect.left << ", " << a_Rect.top << ", " << a_Rect.right << ", " << a_Rect.bottom << ")";
}

TEST(GeometryUtils, PointConversionsRoundHalvesDown)
{
    // Plain C++ division would round negatives toward zero, but here -2 gives (-2 + 1) / 2 = -0.5
    // and then -1. Quarters go to the nearest whole number with halves down: 6 / 4 = 1.5 gives 1,
    // 7 / 4 = 1.75 gives 2, and -6 / 4 = -1.5 gives -2.
    const struct {
        int canvas;
        int display;  // (v + 1) / 2
        int quarter;  // v / 4
    } cases[] = {
        {0, 0, 0}, {1, 1, 0},  {2, 1, 0},  {3, 2, 1},    {4, 2, 1},    {5, 3, 1},    {6, 3, 1},
        {7, 4, 2}, {10, 5, 2}, {-1, 0, 0}, {-2, -1, -1}, {-3, -1, -1}, {-6, -3, -2}, {-7, -3, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanvasToDisplayPoint(QPoint(c.canvas, c.canvas)), QPoint(c.display, c.display)) << c.canvas;
        // Only x is compared, because y gets the negated value and halves down are not symmetric:
        // 6 gives 1 but -6 gives -2.
        EXPECT_EQ(QuarterPoint(QPoint(c.canvas, -c.canvas)).x(), c.quarter) << c.canvas;
    }
    EXPECT_EQ(CanvasToDisplayPoint(QPoint(2, 3)), QPoint(1, 2));
    EXPECT_EQ(QuarterPoint(QPoint(6, 7)), QPoint(1, 2));
    EXPECT_EQ(QuarterPoint(QPoint(5, -6)), QPoint(1, -2));
}

TEST(GeometryUtils, QuadruplePointWrapsAt32Bits)
{
    EXPECT_EQ(QuadruplePoint(QPoint(3, -2)), QPoint(12, -8));
    EXPECT_EQ(QuadruplePoint(QPoint(0x40000000, 1)), QPoint(0, 4));
    EXPECT_EQ(QuadruplePoint(QPoint(0x20000001, -0x20000001)), QPoint(-2147483644, 2147483644));
}

TEST(GeometryUtils, RectConversionsHalveAndDoubleOriginAndSize)
{
    // Origin and size are converted, not the four edges. For 3, 5, 10, 12 the left becomes 2 and
    // the width (7 + 1) / 2 = 4, so the right is 6; converting the edge 10 by itself would give 5.
    const struct {
        CRect canvas;
        CRect display;
    } cases[] = {
        {{0, 0, 10, 20}, {0, 0, 5, 10}},  // widths 11/2 and 21/2 round down
        {{3, 5, 10, 12}, {2, 3, 6, 7}},
        {{1, 2, 4, 6}, {1, 1, 3, 3}},
        {{-3, -2, 1, 2}, {-1, -1, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanvasToDisplayRect(c.canvas), c.display) << c.canvas;

    EXPECT_EQ(DisplayToCanvasRect(CRect(2, 3, 6, 7)), CRect(4, 6, 12, 14));
    EXPECT_EQ(DisplayToCanvasRect(CRect(-1, 0, 1, 1)), CRect(-2, 0, 2, 2));
    // Doubling wraps at 32 bits like QuadruplePoint, so the edges turn negative while the width is
    // still 2.
    EXPECT_EQ(DisplayToCanvasRect(CRect(0x40000000, 0, 0x40000001, 1)),
              CRect(int(0x80000000u), 0, int(0x80000002u), 2));
}

TEST(GeometryUtils, InsideTests)
{
    // A rectangle may share the bounds' right and bottom edges, but one that starts at 192 is
    // already outside.
    const CRect bounds(0, 0, 192, 64);
    const struct {
        CRect rect;
        bool inside;   // IsRectInsideRect
        bool corners;  // AreCornersInRect
    } cases[] = {
        {{0, 0, 192, 64}, true, true},    {{10, 10, 20, 20}, true, true},  {{-1, 0, 10, 10}, false, false},
        {{0, 0, 193, 64}, false, false},  {{0, 0, 192, 65}, false, false}, {{0, -1, 5, 5}, false, false},
        {{191, 63, 192, 64}, true, true}, {{5, 5, 6, 6}, true, true},      {{192, 0, 193, 1}, false, false},
    };
    for (const auto& c : cases) {
        // The two functions take their arguments in opposite order, bounds first here and last
        // below.
        EXPECT_EQ(IsRectInsideRect(bounds, c.rect), c.inside) << c.rect;
        EXPECT_EQ(AreCornersInRect(c.rect, bounds), c.corners) << c.rect;
    }
}

TEST(GeometryUtils, MoveRectInsideKeepsTheSize)
{
    const CRect bounds(0, 0, 192, 64);
    // The first rectangle is 120 by 40, so it ends up at 192 - 120 = 72 and 64 - 40 = 24. When the
    // size doesn't fit, the right or bottom edge wins: a width of 305 gives a left of 192 - 305 =
    // -113.
    const struct {
        CRect rect;
        CRect moved;
    } cases[] = {
        {{150, 50, 270, 90}, {72, 24, 192, 64}},
        {{-10, -5, 20, 10}, {0, 0, 30, 15}},
        {{10, 10, 20, 20}, {10, 10, 20, 20}},
        {{-5, 0, 300, 10}, {-113, 0, 192, 10}},  // wider than bounds: ends on the right edge
        {{0, -20, 10, 80}, {0, -36, 10, 64}},
    };
    for (const auto& c : cases) {
        CRect rect = c.rect;
        MoveRectInside(bounds, rect);
        EXPECT_EQ(rect, c.moved) << c.rect;
    }
}

TEST(GeometryUtils, AlignRectMovesOntoTheReference)
{
    const CRect reference(10, 20, 50, 60);
    const CRect rect(0, 0, 10, 6);
    // Each mode moves along one axis and leaves the other. Horizontally the centres are (10 + 50)
    // / 2 = 30 and 5, a shift of 25. Modes outside the known ones, 6 and -1, change nothing.
    const struct {
        int mode;
        CRect aligned;
    } cases[] = {
        {kAlignLeft, {10, 0, 20, 6}},
        {kAlignHorizontalCentre, {25, 0, 35, 6}},
        {kAlignRight, {40, 0, 50, 6}},
        {kAlignTop, {0, 20, 10, 26}},
        {kAlignVerticalCentre, {0, 37, 10, 43}},
        {kAlignBottom, {0, 54, 10, 60}},
        {6, {0, 0, 10, 6}},
        {-1, {0, 0, 10, 6}},
    };
    for (const auto& c : cases) {
        CRect moved = rect;
        AlignRect(moved, reference, c.mode);
        EXPECT_EQ(moved, c.aligned) << c.mode;
    }

    // Centres are edge sums halved toward zero: 5 / 2 = 2 and -5 / 2 = -2.
    CRect odd(0, 0, 2, 2);
    AlignRect(odd, CRect(0, 0, 5, 5), kAlignHorizontalCentre);
    EXPECT_EQ(odd, CRect(1, 0, 3, 2));
    CRect negative(0, 0, 2, 2);
    // The shift is -2 - 1 = -3. Rounding down would make the reference centre -3 and the result
    // one pixel further left.
    AlignRect(negative, CRect(-5, 0, 0, 1), kAlignHorizontalCentre);
    EXPECT_EQ(negative, CRect(-3, 0, -1, 2));
}

TEST(GeometryUtils, RectMetricsAndCenteringOffsets)
{
    const CRect rect(3, 5, 10, 20);
    // The order is left, right, top, bottom, width, height, unlike the constructor's left, top,
    // right, bottom. Other indexes give 0.
    const int metrics[] = {3, 10, 5, 20, 7, 15};
    for (int which = 0; which < 6; ++which)
        EXPECT_EQ(GetRectMetric(rect, which), metrics[which]) << which;
    EXPECT_EQ(GetRectMetric(rect, 6), 0);
    EXPECT_EQ(GetRectMetric(rect, -1), 0);

    const CRect inner(0, 0, 10, 4), outer(0, 0, 192, 64);
    const struct {
        int mode;
        QPoint offset;
    } cases[] = {{kCentreHorizontally, {91, 0}}, {kCentreVertically, {0, 30}}, {kCentreBoth, {91, 30}}, {3, {0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(CenteringOffset(inner, outer, c.mode), c.offset) << c.mode;
    // Each centre is halved before subtracting: 6 / 2 - 3 / 2 = 3 - 1 = 2. Halving the difference
    // of the widths would give 1.
    EXPECT_EQ(CenteringOffset(CRect(0, 0, 3, 3), CRect(0, 0, 6, 7), kCentreBoth), QPoint(2, 2));
}

TEST(GeometryUtils, DrawRectOutlineDrawsRightAndBottomEdgesToo)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that painting has ended before the pixels are
        // read.
        QPainter painter(&image);
        // Width 0 is Qt's cosmetic pen, one pixel wide under whatever scaling.
        painter.setPen(QPen(Qt::black, 0));
        DrawRectOutline(painter, CRect(1, 1, 5, 4));
    }
    // Columns 1 to 5 and rows 1 to 4 are touched, so the outline is one pixel wider and higher
    // than the rectangle's size of 4 by 3.
    const char* expected[] = {
        "........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........",
    };
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x)
            row += image.pixel(x, y) == qRgb(0, 0, 0) ? '#' : '.';
        EXPECT_EQ(row, expected[y]) << y;
    }
}
