// Nudging, aligning, spacing, centring and reordering the selection on the canvas.
#include "ViewTestSupport.h"

#include "editor/view/CanvasGeometry.h"
#include "model/element/LedGE.h"

#include <gtest/gtest.h>

namespace {

// Elements at the rectangles, all selected in their order (the last is the reference).
std::vector<CGraphElement*> SelectRects(CCanvasFixture& a_Fixture, const std::vector<CRect>& a_Rects)
{
    // The result keeps the order of a_Rects, so an index refers to the same part in the input, the
    // elements and the expected rectangles.
    std::vector<CGraphElement*> elements;
    for (const CRect& rect : a_Rects) {
        elements.push_back(a_Fixture.Add<CLedGE>(rect));
        a_Fixture.m_Canvas.AddToSelection(elements.back(), false);
    }
    return elements;
}

// Reads the current rectangles in the order of the vector, whatever the drawing order on the
// screen has become.
std::vector<CRect> RectsOf(const std::vector<CGraphElement*>& a_Elements)
{
    std::vector<CRect> rects;
    for (const CGraphElement* pElement : a_Elements)
        rects.push_back(pElement->GetRect());
    return rects;
}

// One nudge: the parts on a display of the given size, the step, and whether the step is allowed.
struct CNudgeCase {
    const char* m_pName;
    QSize m_Display;
    std::vector<CRect> m_Rects;
    QPoint m_Step;
    bool m_bMoves;
};

TEST(CanvasArrange, NudgeMovesTheWholeSelectionOrNothing)
{
    // A part may touch the edge but not cross it. On 64 rows a bottom of 63 can go to 64, while 64
    // would become 65 and is refused. On the 122-wide panel the shown columns end at 120, so a
    // right edge of 120 cannot go to 121.
    const CNudgeCase cases[] = {
        {"left at x = 0", {192, 64}, {{0, 10, 16, 26}, {40, 10, 56, 26}}, {-1, 0}, false},
        {"right", {192, 64}, {{0, 10, 16, 26}, {40, 10, 56, 26}}, {1, 0}, true},
        {"up at y = 0", {192, 64}, {{20, 0, 36, 16}, {40, 10, 56, 26}}, {0, -1}, false},
        {"down", {192, 64}, {{20, 0, 36, 16}, {40, 10, 56, 26}}, {0, 1}, true},
        {"down onto the last row", {192, 64}, {{20, 47, 36, 63}}, {0, 1}, true},
        {"down past the last row", {192, 64}, {{20, 48, 36, 64}, {0, 0, 16, 16}}, {0, 1}, false},
        {"right past the shown columns of a 122-wide panel", {122, 32}, {{104, 0, 120, 16}}, {1, 0}, false},
        {"no step", {192, 64}, {{20, 20, 36, 36}}, {0, 0}, false},
    };
    for (const CNudgeCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        CCanvasFixture fixture(c.m_Display);
        const std::vector<CGraphElement*> elements = SelectRects(fixture, c.m_Rects);
        // Drops whatever the setup reported, so that the notices counted below come from the
        // nudge. The modified flag is not reset: adding and selecting must leave it unset, or the
        // refused cases would fail.
        fixture.m_Recorder.m_ViewNotices.clear();

        EXPECT_EQ(fixture.m_Canvas.MoveSelection(c.m_Step.x(), c.m_Step.y()), c.m_bMoves);

        // If one part is blocked, the others must stay as well, so the expected rectangles are
        // shifted all together or not at all.
        std::vector<CRect> expected = c.m_Rects;
        if (c.m_bMoves)
            for (CRect& rect : expected)
                rect.Offset(c.m_Step.x(), c.m_Step.y());
        EXPECT_EQ(RectsOf(elements), expected);
        EXPECT_EQ(fixture.m_Recorder.m_bModified, c.m_bMoves);
        // A move sends one position notice for the whole selection, not one per part; a refused
        // step sends none.
        EXPECT_EQ(fixture.m_Recorder.ViewMessages(),
                  c.m_bMoves ? std::vector{ENotifyMessage::RefreshPosition} : std::vector<ENotifyMessage>{});
    }
}

TEST(CanvasArrange, ArrowKeysNudgeTheSelection)
{
    CCanvasFixture fixture;
    const std::vector<CGraphElement*> elements = SelectRects(fixture, {{8, 8, 24, 24}});
    // One step right and two left give -1, two down and one up give +1, so the corner goes from
    // (8, 8) to (7, 9).
    QTest::keyClick(&fixture.m_Canvas, Qt::Key_Right);
    QTest::keyClick(&fixture.m_Canvas, Qt::Key_Down);
    QTest::keyClick(&fixture.m_Canvas, Qt::Key_Down);
    QTest::keyClick(&fixture.m_Canvas, Qt::Key_Left);
    QTest::keyClick(&fixture.m_Canvas, Qt::Key_Left);
    QTest::keyClick(&fixture.m_Canvas, Qt::Key_Up);
    EXPECT_EQ(elements[0]->GetRect(), CRect(7, 9, 23, 25));
}

// One alignment: the parts before and after, in selection order.
struct CAlignCase {
    int m_Mode;
    std::vector<CRect> m_Rects;  // the last is the reference
    std::vector<CRect> m_Expected;
};

TEST(CanvasArrange, AlignOnTheReference)
{
    // Selected last in the cases that use it, so it sets the line for the others and must not move
    // itself. The other parts keep their size and their position on the other axis. For centring,
    // half the difference in size is added to its edge: 40 + 2 = 42, and 40 - 2 = 38 for the wider
    // part.
    const CRect reference(40, 20, 60, 30);  // 20 x 10
    const CAlignCase cases[] = {
        {CanvasGeometry::kAlignLeft,
         {{4, 4, 20, 20}, {100, 40, 108, 48}, reference},
         {{40, 4, 56, 20}, {40, 40, 48, 48}, reference}},
        // (20 - 16) / 2 = 2 and (20 - 7) / 2 = 6; a wider part: (20 - 25) / 2 = -2
        {CanvasGeometry::kAlignCentre,
         {{4, 4, 20, 20}, {100, 40, 107, 48}, {0, 0, 25, 5}, reference},
         {{42, 4, 58, 20}, {46, 40, 53, 48}, {38, 0, 63, 5}, reference}},
        {CanvasGeometry::kAlignRight,
         {{4, 4, 20, 20}, {100, 40, 108, 48}, reference},
         {{44, 4, 60, 20}, {52, 40, 60, 48}, reference}},
        {CanvasGeometry::kAlignTop,
         {{4, 4, 20, 20}, {100, 40, 108, 48}, reference},
         {{4, 20, 20, 36}, {100, 20, 108, 28}, reference}},
        // (10 - 16) / 2 = -3 toward zero; (10 - 7) / 2 = 1
        {CanvasGeometry::kAlignMiddle,
         {{4, 4, 20, 20}, {100, 40, 108, 47}, reference},
         {{4, 17, 20, 33}, {100, 21, 108, 28}, reference}},
        {CanvasGeometry::kAlignBottom,
         {{4, 4, 20, 20}, {100, 40, 108, 48}, reference},
         {{4, 14, 20, 30}, {100, 22, 108, 30}, reference}},
        // Against a reference at the display's corner a wider part stops at 0.
        {CanvasGeometry::kAlignRight, {{50, 0, 82, 8}, {0, 0, 16, 16}}, {{0, 0, 32, 8}, {0, 0, 16, 16}}},
        {CanvasGeometry::kAlignBottom, {{50, 10, 60, 42}, {0, 0, 16, 16}}, {{50, 0, 60, 32}, {0, 0, 16, 16}}},
    };
    for (const CAlignCase& c : cases) {
        // Two modes occur twice in the table, so the first rectangle is added to tell their cases
        // apart.
        SCOPED_TRACE(testing::Message() << "mode " << c.m_Mode << ", first " << c.m_Rects.front());
        CCanvasFixture fixture;
        const std::vector<CGraphElement*> elements = SelectRects(fixture, c.m_Rects);
        fixture.m_Canvas.AlignSelection(c.m_Mode);
        // In the corner cases the plain result would be negative: 16 - 32 = -16. The part stops at
        // 0 instead, keeps its size of 32 and so reaches past the reference.
        EXPECT_EQ(RectsOf(elements), c.m_Expected);
        EXPECT_TRUE(fixture.m_Recorder.m_bModified);
    }
}

// One spacing run along a single axis. The parts keep their coordinates on the other axis.
struct CSpacingCase {
    const char* m_pName;
    bool m_bVertical;
    std::vector<CRect> m_Rects;
    std::vector<CRect> m_Expected;
};

TEST(CanvasArrange, EqualSpacingKeepsTheOuterParts)
{
    const CSpacingCase cases[] = {
        // span 120, sum 40, gap 40
        {"horizontal",
         false,
         {{0, 0, 10, 8}, {30, 20, 40, 28}, {100, 4, 120, 12}},
         {{0, 0, 10, 8}, {50, 20, 60, 28}, {100, 4, 120, 12}}},
        {"in any selection order",
         false,
         {{100, 4, 120, 12}, {30, 20, 40, 28}, {0, 0, 10, 8}},
         {{100, 4, 120, 12}, {50, 20, 60, 28}, {0, 0, 10, 8}}},
        // span 61, sum 30, gap 31 / 3 = 10: the remainder stays in the last gap
        {"four with a remainder",
         false,
         {{0, 0, 10, 8}, {12, 0, 17, 8}, {20, 0, 30, 8}, {56, 0, 61, 8}},
         {{0, 0, 10, 8}, {20, 0, 25, 8}, {35, 0, 45, 8}, {56, 0, 61, 8}}},
        {"vertical",
         true,
         {{0, 0, 8, 10}, {20, 5, 28, 15}, {4, 50, 12, 60}},
         {{0, 0, 8, 10}, {20, 25, 28, 35}, {4, 50, 12, 60}}},
        {"no gap",
         false,
         {{0, 0, 40, 8}, {30, 0, 70, 8}, {60, 0, 100, 8}},
         {{0, 0, 40, 8}, {30, 0, 70, 8}, {60, 0, 100, 8}}},
        // Nothing needs to move: the project stays unmodified.
        {"already evenly spaced",
         true,
         {{0, 0, 8, 10}, {0, 20, 8, 30}, {0, 40, 8, 50}},
         {{0, 0, 8, 10}, {0, 20, 8, 30}, {0, 40, 8, 50}}},
        {"spaced before, the remainder in the last gap",
         false,
         {{0, 0, 10, 8}, {20, 0, 25, 8}, {35, 0, 45, 8}, {56, 0, 61, 8}},
         {{0, 0, 10, 8}, {20, 0, 25, 8}, {35, 0, 45, 8}, {56, 0, 61, 8}}},
        {"widths that fill the bounds",
         true,
         {{0, 0, 8, 20}, {0, 20, 8, 40}, {0, 40, 8, 60}},
         {{0, 0, 8, 20}, {0, 20, 8, 40}, {0, 40, 8, 60}}},
    };
    for (const CSpacingCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        CCanvasFixture fixture;
        const std::vector<CGraphElement*> elements = SelectRects(fixture, c.m_Rects);
        fixture.m_Canvas.SpaceSelectionEvenly(c.m_bVertical);
        EXPECT_EQ(RectsOf(elements), c.m_Expected);
        EXPECT_EQ(fixture.m_Recorder.m_bModified, c.m_Rects != c.m_Expected);
    }
}

// One centring: the display, the mode and the offset that all the parts must share.
struct CCentreCase {
    const char* m_pName;
    QSize m_Display;
    int m_Mode;
    std::vector<CRect> m_Rects;
    QPoint m_Offset;
};

TEST(CanvasArrange, CentringMovesTheSelectionAsOne)
{
    // The offset leads from the centre of the common bounds to that of the screen: 96 - 30 = 66
    // across and 32 - 25 = 7 down. The one-axis modes leave the other part of the offset at 0.
    const CCentreCase cases[] = {
        // bounds (10, 10, 50, 40): centre (30, 25); screen centre (96, 32)
        {"horizontal", {192, 64}, CanvasGeometry::kCentreHorizontal, {{10, 10, 26, 26}, {30, 20, 50, 40}}, {66, 0}},
        {"vertical", {192, 64}, CanvasGeometry::kCentreVertical, {{10, 10, 26, 26}, {30, 20, 50, 40}}, {0, 7}},
        {"both", {192, 64}, CanvasGeometry::kCentreBoth, {{10, 10, 26, 26}, {30, 20, 50, 40}}, {66, 7}},
        // a 122 x 32 panel shows 120 x 32: its full-width part stays at 0
        {"wider than the screen", {122, 32}, CanvasGeometry::kCentreBoth, {{0, 0, 122, 32}}, {0, 0}},
        {"odd halves", {122, 34}, CanvasGeometry::kCentreBoth, {{3, 3, 10, 8}}, {54, 11}},
    };
    for (const CCentreCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        CCanvasFixture fixture(c.m_Display);
        const std::vector<CGraphElement*> elements = SelectRects(fixture, c.m_Rects);
        fixture.m_Canvas.CenterSelection(c.m_Mode);
        std::vector<CRect> expected = c.m_Rects;
        // One offset for all parts keeps the distances between them. With (66, 7) the parts at
        // (10, 10) and (30, 20) go to (76, 17) and (96, 27), still 20 and 10 apart.
        for (CRect& rect : expected)
            rect.Offset(c.m_Offset.x(), c.m_Offset.y());
        EXPECT_EQ(RectsOf(elements), expected);
    }
}

// One reordering: which of four parts are selected, in which direction they go, and the resulting
// order as a string of names.
struct COrderCase {
    const char* m_pName;
    bool m_bToFront;
    std::vector<int> m_Selected;  // positions in the drawing order A B C D
    const char* m_pExpected;
};

TEST(CanvasArrange, FrontAndBackOrder)
{
    // The last part in the list is the front one. The selected parts keep their order among
    // themselves: selecting position 3 before 1 still puts B ahead of D, at the end for "to front"
    // and at the start for "to back".
    const COrderCase cases[] = {
        {"to front, in screen order", true, {3, 1}, "ACBD"},
        {"to back, in screen order", false, {3, 1}, "BDAC"},
        {"already in front", true, {2, 3}, "ABCD"},
        {"already at the back", false, {0}, "ABCD"},
        {"one to front", true, {0}, "BCDA"},
    };
    for (const COrderCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        CCanvasFixture fixture;
        std::vector<CGraphElement*> elements;
        for (int i = 0; i < 4; ++i) {
            // The parts are 16 wide and start 20 apart, so none of them overlap.
            elements.push_back(fixture.Add<CLedGE>(CRect(i * 20, 0, i * 20 + 16, 16)));
            // One letter per part lets the whole drawing order be compared as a short string.
            elements.back()->SetName(QString(QChar(u'A' + i)));
        }
        for (int position : c.m_Selected)
            fixture.m_Canvas.AddToSelection(elements[position], false);

        if (c.m_bToFront)
            fixture.m_Canvas.BringToFront();
        else
            fixture.m_Canvas.SendToBack();

        QString order;
        // Walks the screen's own list rather than the vector above, which still holds the order of
        // creation.
        for (const auto& pElement : fixture.Screen().GetPartList())
            order += pElement->GetName();
        EXPECT_EQ(order, QString::fromLatin1(c.m_pExpected));
        // Parts that are already in place must not mark the project as modified, so the flag has
        // to follow the actual change of order.
        EXPECT_EQ(fixture.m_Recorder.m_bModified, order != QStringLiteral("ABCD"));
    }
}

}  // namespace
