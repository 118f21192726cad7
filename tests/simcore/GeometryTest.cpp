/*
 * Checks the rectangle type, the dirty-rectangle list built on it and the size limits of the LCD.
 * Rectangles include their right and bottom edges, so a width is right - left + 1. SubtractRect()
 * cuts a new rectangle into the bands outside an existing one, AddDirtyRect() appends only the
 * parts that no entry covers, and MergeDirtyRects() joins neighbours. The list is a plain array,
 * so the returned count has to be carried from call to call.
 */
#include "simulator/core/lcd/DirtyRects.h"
#include "simulator/core/lcd/LcdDevice.h"
#include "simulator/core/lcd/LcdRect.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// GoogleTest finds this by argument-dependent lookup when it prints a failed expectation, so it
// stands in CLcdRect's own namespace, the global one. Inside the unnamed namespace below it would
// not be found.
void PrintTo(const CLcdRect& a_Rect, std::ostream* a_Out)
{
    *a_Out << "(" << a_Rect.left << "," << a_Rect.top << ")-(" << a_Rect.right << "," << a_Rect.bottom << ")";
}

namespace {

TEST(LcdRect, SizesAndMovesOfAnInclusiveRectangle)
{
    CLcdRect rect = CLcdRect::FromSize(3, 4, 10, 5);
    EXPECT_EQ(rect, CLcdRect(3, 4, 12, 8));
    EXPECT_EQ(rect.Width(), 10);
    EXPECT_EQ(rect.Height(), 5);
    EXPECT_EQ(rect.Area(), 50);
    EXPECT_EQ(rect.GetLocalRect(), CLcdRect(0, 0, 9, 4));
    EXPECT_FALSE(CLcdRect::GetEmpty().IsValid());
    EXPECT_EQ(CLcdRect::GetEmpty(), CLcdRect(0, 0, -1, -1));
    EXPECT_EQ(CLcdRect::GetEmpty().Area(), 0);

    // Moves keep the size: with a width of 10, a right edge at 20 puts the left one at 20 - 10 + 1
    // = 11.
    rect.MoveTopRightTo({20, 0});
    EXPECT_EQ(rect, CLcdRect(11, 0, 20, 4));
    rect.MoveBottomLeftTo({0, 63});
    EXPECT_EQ(rect, CLcdRect(0, 59, 9, 63));
    rect.MoveRightTo(191);
    rect.MoveTopTo(1);
    EXPECT_EQ(rect, CLcdRect(182, 1, 191, 5));
    rect.Offset(-182, -1);
    EXPECT_EQ(rect.TopLeft(), CLcdPoint::GetOrigin());
    EXPECT_EQ(CLcdPoint(5, 7) - CLcdPoint(2, 9), CLcdPoint(3, -2));
}

TEST(LcdRect, ContainsCountsEdgesUnlessStrict)
{
    const CLcdRect rect(0, 0, 9, 9);
    struct Case {
        CLcdPoint point;
        bool plain, strict;
    } cases[] = {
        {{0, 0}, true, false},   {{9, 5}, true, false},   {{1, 1}, true, true},
        {{10, 5}, false, false}, {{-1, 0}, false, false}, {{8, 8}, true, true},
    };
    for (const Case& c : cases) {
        // Strict leaves out the edge pixels: (9, 5) lies on the right edge, while (8, 8) is one
        // pixel inside the corner.
        EXPECT_EQ(rect.Contains(c.point), c.plain) << c.point.x << "," << c.point.y;
        EXPECT_EQ(rect.Contains(c.point, true), c.strict) << c.point.x << "," << c.point.y;
    }
    EXPECT_TRUE(rect.ContainsRect(rect));
    EXPECT_FALSE(rect.ContainsRect(rect, true));
    EXPECT_TRUE(rect.ContainsRect(CLcdRect(1, 1, 8, 8), true));
}

TEST(LcdRect, IntersectUnionAndSubtract)
{
    const CLcdRect a(0, 0, 9, 9), b(5, 5, 14, 14), far(20, 20, 21, 21);
    EXPECT_EQ(a.Intersect(b), CLcdRect(5, 5, 9, 9));
    EXPECT_FALSE(a.Intersect(far).IsValid());
    EXPECT_EQ(a.Union(b), CLcdRect(0, 0, 14, 14));
    EXPECT_EQ(a.Union(CLcdRect::GetEmpty()), a);
    // An empty operand has to be skipped, not measured: its corner (0, 0) would stretch b to (0,
    // 0)-(14, 14).
    EXPECT_EQ(CLcdRect::GetEmpty().Union(b), b);

    CLcdRect bands[4];
    // The top and bottom bands take the full width and the side bands only the hole's rows, so no
    // corner pixel falls in two bands: 40 + 9 + 12 + 30 = 91, which is 100 - 9.
    CLcdRect(0, 0, 9, 9).Subtract(CLcdRect(3, 4, 5, 6), bands);
    EXPECT_EQ(bands[0], CLcdRect(0, 0, 9, 3));  // top, full width
    EXPECT_EQ(bands[1], CLcdRect(0, 4, 2, 6));  // left, inner rows
    EXPECT_EQ(bands[2], CLcdRect(6, 4, 9, 6));  // right, inner rows
    EXPECT_EQ(bands[3], CLcdRect(0, 7, 9, 9));  // bottom, full width
}

TEST(DirtyRects, SubtractRectGivesTheBandsOfTheNewRectangle)
{
    CLcdRect out[4];
    // -1 says that the new rectangle lies wholly inside the existing one; the other results below
    // count the bands written to out.
    EXPECT_EQ(SubtractRect(CLcdRect(0, 0, 9, 9), CLcdRect(2, 2, 9, 9), out), -1);

    // Bands without area are left out and the rest move up, so the right band comes at index 0 and
    // the bottom one at 1.
    ASSERT_EQ(SubtractRect(CLcdRect(0, 0, 9, 9), CLcdRect(5, 5, 14, 14), out), 2);
    EXPECT_EQ(out[0], CLcdRect(10, 5, 14, 9));
    EXPECT_EQ(out[1], CLcdRect(5, 10, 14, 14));

    // New rectangle around the existing one: all four bands.
    ASSERT_EQ(SubtractRect(CLcdRect(4, 4, 5, 5), CLcdRect(0, 0, 9, 9), out), 4);
    EXPECT_EQ(out[0], CLcdRect(0, 0, 9, 3));
    EXPECT_EQ(out[1], CLcdRect(0, 4, 3, 5));
    EXPECT_EQ(out[2], CLcdRect(6, 4, 9, 5));
    EXPECT_EQ(out[3], CLcdRect(0, 6, 9, 9));

    ASSERT_EQ(SubtractRect(CLcdRect(0, 0, 1, 1), CLcdRect(5, 5, 6, 6), out), 1);
    EXPECT_EQ(out[0], CLcdRect(5, 5, 6, 6));
}

// Every pixel of the region is covered by exactly the expected number of entries.
void ExpectCoverage(const std::vector<CLcdRect>& a_List, const CLcdRect& a_Union, const CLcdRect& a_Area)
{
    // The area should reach beyond the union, so that entries spilling over its edge are met too.
    for (int y = a_Area.top; y <= a_Area.bottom; ++y)
        for (int x = a_Area.left; x <= a_Area.right; ++x) {
            int covered = 0;
            for (const CLcdRect& rect : a_List)
                covered += rect.Contains({x, y});
            ASSERT_EQ(covered, a_Union.Contains({x, y}) ? 1 : 0) << x << "," << y;
        }
}

TEST(DirtyRects, OverlappingAddsSplitIntoNonOverlappingEntries)
{
    CLcdRect list[8];
    int count = AddDirtyRect(list, 0, 8, CLcdRect(0, 0, 9, 9));
    count = AddDirtyRect(list, count, 8, CLcdRect(5, 5, 14, 14));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(list[0], CLcdRect(0, 0, 9, 9));
    EXPECT_EQ(list[1], CLcdRect(10, 5, 14, 9));
    EXPECT_EQ(list[2], CLcdRect(5, 10, 14, 14));

    // An L-shaped gap filled by one rectangle meets three entries.
    count = AddDirtyRect(list, count, 8, CLcdRect(0, 0, 14, 14));
    std::vector<CLcdRect> entries(list, list + count);
    // The three entries leave two gaps, (10, 0)-(14, 4) and (0, 10)-(4, 14), and each becomes one
    // entry: 3 + 2 = 5.
    EXPECT_EQ(count, 5);
    ExpectCoverage(entries, CLcdRect(0, 0, 14, 14), CLcdRect(-1, -1, 16, 16));
}

TEST(DirtyRects, ARectangleInsideAnEntryAddsNothing)
{
    CLcdRect list[8];
    int count = AddDirtyRect(list, 0, 8, CLcdRect(0, 0, 9, 9));
    count = AddDirtyRect(list, count, 8, CLcdRect(20, 0, 29, 9));
    EXPECT_EQ(AddDirtyRect(list, count, 8, CLcdRect(21, 1, 29, 9)), 2);
    EXPECT_EQ(AddDirtyRect(list, count, 8, CLcdRect(0, 0, 9, 9)), 2);
    EXPECT_EQ(AddDirtyRect(list, count, 8, CLcdRect::GetEmpty()), 2);
    EXPECT_EQ(list[1], CLcdRect(20, 0, 29, 9));
}

TEST(DirtyRects, MergingJoinsNeighboursThatFormARectangle)
{
    CLcdRect list[8];
    int count = AddDirtyRect(list, 0, 8, CLcdRect(0, 0, 9, 9));
    count = AddDirtyRect(list, count, 8, CLcdRect(10, 0, 19, 9));
    ASSERT_EQ(MergeDirtyRects(list, count), 1);
    EXPECT_EQ(list[0], CLcdRect(0, 0, 19, 9));

    // Touching but not forming a rectangle: (0,0)-(9,9) and (10,5)-(19,14).
    CLcdRect offset[8] = {CLcdRect(0, 0, 9, 9), CLcdRect(10, 5, 19, 14)};
    EXPECT_EQ(MergeDirtyRects(offset, 2), 2);

    // A chain merges step by step, and the holes close up in order.
    CLcdRect chain[8] = {CLcdRect(0, 0, 4, 4), CLcdRect(50, 50, 51, 51), CLcdRect(0, 5, 4, 9), CLcdRect(5, 0, 9, 9)};
    // Entries 0 and 2 join to (0, 0)-(4, 9); only then does entry 3 have a neighbour of its own
    // height to join.
    ASSERT_EQ(MergeDirtyRects(chain, 4), 2);
    EXPECT_EQ(chain[0], CLcdRect(0, 0, 9, 9));
    EXPECT_EQ(chain[1], CLcdRect(50, 50, 51, 51));
}

TEST(DirtyRects, TheListFillsAtItsMaximumAndStaysFull)
{
    CLcdRect list[8];
    int count = 0;
    for (int i = 0; i < 8; ++i) {
        // A step of 20 with a width of 5 leaves gaps, so merging cannot shorten the list.
        count = AddDirtyRect(list, count, 8, CLcdRect::FromSize(i * 20, 0, 5, 5));
        count = MergeDirtyRects(list, count);
    }
    EXPECT_EQ(count, 8);  // full: the whole LCD is redrawn
    count = AddDirtyRect(list, count, 8, CLcdRect::FromSize(0, 40, 5, 5));
    EXPECT_EQ(count, 8);
    EXPECT_EQ(list[7], CLcdRect::FromSize(140, 0, 5, 5));

    // Bands of one add stop at the maximum too.
    CLcdRect small[3] = {CLcdRect(4, 4, 5, 5)};
    // One entry of three is in use, so only two of the four bands find room.
    EXPECT_EQ(AddDirtyRect(small, 1, 3, CLcdRect(0, 0, 9, 9)), 3);
}

TEST(LcdDevice, GeometryOfTheSelectedModel)
{
    CLcdDevice lcd;
    lcd.InitGeometry(192, 64);
    EXPECT_EQ(lcd.GetBitsPerPixel(), 1);
    EXPECT_EQ(lcd.GetStride(), 24);
    EXPECT_EQ(lcd.GetFrameBytes(), 1536);
    EXPECT_EQ(lcd.GetRect(), CLcdRect(0, 0, 191, 63));

    // The window's doubled image holds at most 320 x 240 LCD pixels.
    lcd.InitGeometry(400, 300);
    EXPECT_EQ(lcd.GetSize(), CLcdPoint(320, 240));
    // Each side is limited by itself: -5 becomes 0 while 13 stays.
    lcd.InitGeometry(-5, 13);
    EXPECT_EQ(lcd.GetSize(), CLcdPoint(0, 13));
    EXPECT_EQ(lcd.GetFrameBytes(), 0);
}

}  // namespace
