/*
 * Checks a rectangle whose right and bottom edges lie just outside it, so that width is right
 * minus left. The cases cover the conversion to and from QRect, moving, and the combining of two
 * rectangles, with empty operands included.
 */
#include "model/util/Rect.h"

#include <gtest/gtest.h>

TEST(Rect, RightAndBottomLieOutside)
{
    const CRect rect(2, 3, 6, 5);
    EXPECT_EQ(rect.Width(), 4);
    EXPECT_EQ(rect.Height(), 2);
    const struct {
        QPoint point;
        bool inside;
    } cases[] = {{{2, 3}, true}, {{5, 4}, true}, {{6, 4}, false}, {{5, 5}, false}, {{1, 3}, false}, {{2, 2}, false}};
    // Columns 2 to 5 and rows 3 to 4 are inside; 6 and 5 are the first ones outside.
    for (const auto& c : cases)
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x() << "," << c.point.y();

    EXPECT_EQ(rect.ToQRect(), QRect(2, 3, 4, 2));
    // QRect counts its last column as inside: 2 + 4 - 1 = 5.
    EXPECT_EQ(rect.ToQRect().right(), 5);
    EXPECT_EQ(CRect::FromQRect(QRect(QPoint(2, 3), QPoint(5, 4))), rect);
    EXPECT_TRUE(CRect(4, 4, 4, 9).IsEmpty());
    // Edges in reverse order count as empty too, not just a width of 0.
    EXPECT_TRUE(CRect(4, 4, 3, 9).IsEmpty());
}

TEST(Rect, MovingKeepsTheSizeAndWrapsAt32Bits)
{
    CRect rect(2, 3, 6, 5);
    rect.MoveTo(-1, 10);
    EXPECT_EQ(rect, CRect(-1, 10, 3, 12));
    rect.Offset(1, -10);
    EXPECT_EQ(rect, CRect(0, 0, 4, 2));

    CRect far(2147483640, 0, 2147483647, 1);
    // 2147483640 + 8 passes the largest 32-bit value and wraps to -2147483648. The right edge
    // wraps as well, so the width stays 7.
    far.Offset(8, 0);
    EXPECT_EQ(far, CRect(-2147483648, 0, -2147483641, 1));
    EXPECT_EQ(far.Width(), 7);
}

TEST(Rect, NormalizeIntersectAndUnite)
{
    EXPECT_EQ(CRect(6, 5, 2, 3).Normalized(), CRect(2, 3, 6, 5));
    EXPECT_EQ(CRect(2, 5, 6, 3).Normalized(), CRect(2, 3, 6, 5));

    const CRect a(0, 0, 10, 10);
    const struct {
        CRect other;
        CRect overlap;
        CRect bounds;
    } cases[] = {
        {{5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}},  // touching edges do not overlap
        {{2, 2, 4, 4}, {2, 2, 4, 4}, {0, 0, 10, 10}},
        {{30, 30, 30, 40}, {0, 0, 0, 0}, {0, 0, 10, 10}},  // an empty operand is ignored
    };
    for (const auto& c : cases) {
        // Both operand orders are tried, as the result must not depend on which one is empty or
        // larger.
        EXPECT_EQ(a.Intersected(c.other), c.overlap);
        EXPECT_EQ(c.other.Intersected(a), c.overlap);
        EXPECT_EQ(a.United(c.other), c.bounds);
        EXPECT_EQ(c.other.United(a), c.bounds);
    }
    // Two empty operands give the default rectangle, not bounds around their positions.
    EXPECT_EQ(CRect(5, 5, 5, 5).United(CRect(1, 1, 1, 2)), CRect());
}
