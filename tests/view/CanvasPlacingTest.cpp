// The placing and pick tools driven by the mouse, as a user drives them.
#include "ViewTestSupport.h"

#include "editor/view/CanvasGeometry.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"

#include <gtest/gtest.h>

namespace {

using Msg = ENotifyMessage;

// An element with edge handles, as the resizable element types have.
class CHandleElement : public CGraphElement {
public:
    // The tests create this element directly and hand it to the screen. Its two overrides pass the
    // canvas's questions on to the base class, which knows the edge handles.
    CHandleElement() : CGraphElement(kTypeBar) {}
    int HitTestHandle(QPoint a_Point) override { return HitTestEdgeHandles(a_Point); }
    void ResizeByHandle(int a_Handle, QPoint a_Delta) override { ResizeInsideDisplay(a_Handle, a_Delta, 8, 8); }
};

// The canvas point that shows a display point.
QPoint At(int a_X, int a_Y)
{
    // The canvas shows a display pixel as 2 x 2 canvas pixels. The result is the top left one of
    // these, so converting it back involves no rounding.
    return QPoint(a_X * 2, a_Y * 2);
}

class CanvasTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widget mouse events are sent to a canvas that is really shown; a test that needs other
        // panel sizes hides this one and makes its own.
        m_Fixture.m_Canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Fixture.m_Canvas));
    }
    CDrawWnd& Canvas() { return m_Fixture.m_Canvas; }
    CRecordingSinks& Sinks() { return m_Fixture.m_Recorder; }

    CCanvasFixture m_Fixture;
};

TEST(CanvasSnap, HalvesRoundDown)
{
    // The grid step is four and the nearest line wins. 3 goes up to 4 and 7 to 8, while 2, 6 and
    // 10 lie halfway and go down to 0, 4 and 8.
    const struct {
        QPoint m_Display;
        QPoint m_Snapped;
    } cases[] = {{{0, 1}, {0, 0}}, {{2, 3}, {0, 4}}, {{6, 7}, {4, 8}}, {{5, 10}, {4, 8}}, {{11, 189}, {12, 188}}};
    for (const auto& c : cases)
        EXPECT_EQ(CanvasGeometry::SnapToGrid(c.m_Display), c.m_Snapped) << c.m_Display.x() << "," << c.m_Display.y();
}

TEST_F(CanvasTools, LampCommandMoveAndClickPlaceALamp)
{
    Canvas().StartPlacing(kTypeLamp);
    ASSERT_TRUE(Canvas().IsPlacing());
    // What StartPlacing itself sent is dropped, so the lists below hold only the results of the
    // move and the click.
    Sinks().m_ViewNotices.clear();
    Sinks().m_FrameNotices.clear();

    // Canvas (13, 15) is display (7, 8), which snaps to (8, 8).
    QTest::mouseMove(&Canvas(), QPoint(13, 15));
    EXPECT_EQ(Canvas().GetInsertRect(), CRect(8, 8, 24, 24));
    ASSERT_FALSE(Sinks().m_FrameNotices.empty());
    EXPECT_EQ(Sinks().m_FrameNotices.back().m_Message, Msg::MousePosition);
    // The frame is told the display point before snapping: 13 / 2 = 6.5 becomes 7 and 15 / 2 = 7.5
    // becomes 8. Only the outline uses the snapped (8, 8).
    EXPECT_EQ(Sinks().m_FrameNotices.back().m_WParam, 7u);
    EXPECT_EQ(Sinks().m_FrameNotices.back().m_LParam, 8);
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, QPoint(13, 15));

    ASSERT_EQ(m_Fixture.Screen().GetPartList().size(), 1u);
    CGraphElement* pLamp = m_Fixture.Screen().GetPartList().front().get();
    EXPECT_NE(dynamic_cast<CLedGE*>(pLamp), nullptr);
    // The lamp takes over the outline unchanged, 16 pixels in each direction from (8, 8).
    EXPECT_EQ(pLamp->GetRect(), CRect(8, 8, 24, 24));
    EXPECT_EQ(pLamp->GetName(), QStringLiteral("LED0"));
    EXPECT_EQ(Canvas().GetSelection(), std::vector<CGraphElement*>{pLamp});
    EXPECT_TRUE(pLamp->IsSelected());
    EXPECT_TRUE(Sinks().m_bModified);

    // The selection is cleared (screen panel), the lamp is selected and named
    // once more, then the tree is rebuilt.
    EXPECT_EQ(Sinks().ViewMessages(), (std::vector{Msg::ShowScreenPanel, Msg::AttachElementToPanel,
                                                   Msg::AttachElementToPanel, Msg::RebuildTree}));
    // The meaning of the first parameter depends on the message: a screen for the screen panel, an
    // element for the element panel.
    EXPECT_EQ(Sinks().m_ViewNotices[0].m_WParam, reinterpret_cast<quintptr>(&m_Fixture.Screen()));
    EXPECT_EQ(Sinks().m_ViewNotices[1].m_WParam, reinterpret_cast<quintptr>(pLamp));
    EXPECT_EQ(Sinks().m_ViewNotices[2].m_WParam, reinterpret_cast<quintptr>(pLamp));

    // Placing is over: the pick tool is current again.
    EXPECT_FALSE(Canvas().IsPlacing());
    EXPECT_EQ(Canvas().GetPlacingState().m_CurrentTool, CCanvasTool::kPickTool);
    // An empty outline means that nothing is being placed; the tests use it together with
    // IsPlacing.
    EXPECT_TRUE(Canvas().GetInsertRect().IsEmpty());
}

TEST_F(CanvasTools, TheOutlineStaysOnTheScreen)
{
    // A static text is placed at 48 x 16 (and then takes its text's size);
    // a 122 x 34 panel shows 120 x 32.
    const struct {
        // For 48 x 16 at (190, 60) the left edge is held at 192 - 48 = 144 and the top at 64 - 16
        // = 48. On the small panel the limits are the visible 120 x 32, so a lamp at (119, 31)
        // ends up at 120 - 16 = 104 and 32 - 16 = 16.
        QSize m_Display;
        int m_Type;
        QPoint m_To;  // display point
        CRect m_Outline;
    } cases[] = {
        {{192, 64}, kTypeStaticText, {190, 60}, {144, 48, 192, 64}},
        {{192, 64}, kTypeStaticText, {1, 1}, {0, 0, 48, 16}},
        {{122, 34}, kTypeLamp, {119, 31}, {104, 16, 120, 32}},
    };
    Canvas().hide();  // each case shows its own canvas
    for (const auto& c : cases) {
        // The panel size is fixed when the fixture is constructed, so each row needs a fixture of
        // its own.
        CCanvasFixture fixture(c.m_Display);
        fixture.m_Canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.m_Canvas));
        fixture.m_Canvas.StartPlacing(c.m_Type);
        QTest::mouseMove(&fixture.m_Canvas, At(c.m_To.x(), c.m_To.y()));
        EXPECT_EQ(fixture.m_Canvas.GetInsertRect(), c.m_Outline);
        QTest::mouseClick(&fixture.m_Canvas, Qt::LeftButton, {}, At(c.m_To.x(), c.m_To.y()));
        ASSERT_EQ(fixture.Screen().GetPartList().size(), 1u);
        // Only the corner is compared with the outline, because the size of a static text changes
        // once it is placed.
        EXPECT_EQ(fixture.Screen().GetPartList().front()->GetRect().TopLeft(), c.m_Outline.TopLeft());
    }
}

TEST_F(CanvasTools, PlacedStaticTextCarriesThePlacingText)
{
    Canvas().StartPlacing(kTypeStaticText);
    QTest::mouseMove(&Canvas(), At(20, 20));
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, At(20, 20));
    ASSERT_EQ(m_Fixture.Screen().GetPartList().size(), 1u);
    auto* pText = dynamic_cast<CStaticText*>(m_Fixture.Screen().GetPartList().front().get());
    ASSERT_NE(pText, nullptr);
    // Nobody has typed a text here, so the element shows the text that placing starts with.
    EXPECT_EQ(pText->GetText(), QStringLiteral("文字串"));
    EXPECT_EQ(pText->GetRect().TopLeft(), QPoint(20, 20));
}

TEST_F(CanvasTools, RightClickCancelsPlacingAndTheNextPressPicks)
{
    // This lamp is the target for the last click; it lies away from the point where placing is
    // cancelled.
    CLedGE* pLamp = m_Fixture.Add<CLedGE>(CRect(40, 40, 56, 56));
    Canvas().StartPlacing(kTypeLamp);
    QTest::mouseMove(&Canvas(), At(10, 10));
    // The event is built by hand and sendEvent delivers it before it returns, so the checks can
    // follow directly.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, At(10, 10), Canvas().mapToGlobal(At(10, 10)));
    QApplication::sendEvent(&Canvas(), &menuEvent);
    EXPECT_FALSE(Canvas().IsPlacing());
    EXPECT_TRUE(Canvas().GetInsertRect().IsEmpty());
    // Cancelling ends the placing but does not yet change the tool, a state that IsPlacing alone
    // does not reveal.
    EXPECT_EQ(Canvas().GetPlacingState().m_CurrentTool, CCanvasTool::kPlacingTool);

    // This press adds no second lamp. It only brings the pick tool back, and the click after it
    // can then select.
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, At(10, 10));
    EXPECT_EQ(m_Fixture.Screen().GetPartList().size(), 1u);
    EXPECT_EQ(Canvas().GetPlacingState().m_CurrentTool, CCanvasTool::kPickTool);
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, At(45, 45));
    EXPECT_EQ(Canvas().GetSelection(), std::vector<CGraphElement*>{pLamp});
}

TEST_F(CanvasTools, TypesWithoutAClassAreNotOffered)
{
    for (int type = 0; type < kElementTypeCount; ++type) {
        const CElementType* pType = ElementTypes::Find(type);
        // A type is offered if the table has a creator for it, with the cache type as the one
        // exception. The result of Find is used unchecked, so every number below the count needs a
        // table entry.
        EXPECT_EQ(CDrawWnd::IsTypeOffered(type), pType->m_Create != nullptr && type != kTypeCache) << type;
        if (CDrawWnd::IsTypeOffered(type))
            continue;
        // Starting a type that is not offered must leave the canvas idle, since a later click
        // would have nothing to create.
        Canvas().StartPlacing(type);
        EXPECT_FALSE(Canvas().IsPlacing()) << type;
    }
}

TEST_F(CanvasTools, ClicksSelectAndControlClicksToggle)
{
    CLedGE* pA = m_Fixture.Add<CLedGE>(CRect(0, 0, 16, 16));
    CLedGE* pB = m_Fixture.Add<CLedGE>(CRect(40, 0, 56, 16));
    CLedGE* pC = m_Fixture.Add<CLedGE>(CRect(80, 0, 96, 16));
    using List = std::vector<CGraphElement*>;

    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, At(5, 5));
    EXPECT_EQ(Canvas().GetSelection(), List{pA});
    QTest::mouseClick(&Canvas(), Qt::LeftButton, Qt::ControlModifier, At(45, 5));
    QTest::mouseClick(&Canvas(), Qt::LeftButton, Qt::ControlModifier, At(85, 5));
    // The selection keeps the order of the clicks. Its last entry is the reference element, so the
    // order is part of what is tested.
    EXPECT_EQ(Canvas().GetSelection(), (List{pA, pB, pC}));

    // A plain click on a selected element makes it the reference and keeps the group.
    Sinks().m_ViewNotices.clear();
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, At(45, 5));
    // B moves from the middle to the tail. Nothing is deselected, and one notice puts B on the
    // panel.
    EXPECT_EQ(Canvas().GetSelection(), (List{pA, pC, pB}));
    EXPECT_EQ(Sinks().ViewMessages(), std::vector{Msg::AttachElementToPanel});

    // Ctrl-clicking a selected element deselects it; the new tail is the reference.
    Sinks().m_ViewNotices.clear();
    QTest::mouseClick(&Canvas(), Qt::LeftButton, Qt::ControlModifier, At(45, 5));
    EXPECT_EQ(Canvas().GetSelection(), (List{pA, pC}));
    EXPECT_FALSE(pB->IsSelected());
    ASSERT_EQ(Sinks().ViewMessages(), std::vector{Msg::AttachElementToPanel});
    // After B is gone, C is the last entry and therefore the element the panel is given.
    EXPECT_EQ(Sinks().m_ViewNotices[0].m_WParam, reinterpret_cast<quintptr>(pC));

    // Selecting the one selected element again (as a tree click does) changes nothing and says nothing.
    Canvas().SelectElement(pA);
    Sinks().m_ViewNotices.clear();
    Canvas().SelectElement(pA);
    EXPECT_TRUE(Sinks().m_ViewNotices.empty());
    EXPECT_EQ(Canvas().GetSelection(), List{pA});

    // A click on empty space clears the selection and shows the screen panel.
    Sinks().m_ViewNotices.clear();
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, At(150, 50));
    EXPECT_TRUE(Canvas().GetSelection().empty());
    EXPECT_EQ(Sinks().ViewMessages(), std::vector{Msg::ShowScreenPanel});
}

TEST_F(CanvasTools, RubberBandAddsTheElementsInside)
{
    // A lies apart from both bands. It shows whether an earlier selection survives a band, which
    // depends on Ctrl.
    CLedGE* pA = m_Fixture.Add<CLedGE>(CRect(0, 0, 16, 16));
    CLedGE* pB = m_Fixture.Add<CLedGE>(CRect(40, 20, 56, 36));
    CLedGE* pC = m_Fixture.Add<CLedGE>(CRect(80, 20, 96, 36));
    CLedGE* pD = m_Fixture.Add<CLedGE>(CRect(120, 40, 136, 56));
    using List = std::vector<CGraphElement*>;
    Canvas().SelectElement(pA);

    // A band with Ctrl adds to the selection; a part only half inside stays out.
    QTest::mousePress(&Canvas(), Qt::LeftButton, Qt::ControlModifier, At(100, 38));
    // The band is drawn up and to the left, so its corners must be put in order before it is
    // compared. It covers x 30 to 100 and y 10 to 38, which holds B and C but not D.
    QTest::mouseMove(&Canvas(), At(30, 10));
    EXPECT_TRUE(Canvas().HasRubberBand());
    // Clearing just before the release shows that the selection is reported once for the whole
    // band, with its last element.
    Sinks().m_ViewNotices.clear();
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, Qt::ControlModifier, At(30, 10));
    EXPECT_EQ(Canvas().GetSelection(), (List{pA, pB, pC}));
    EXPECT_FALSE(pD->IsSelected());
    ASSERT_EQ(Sinks().ViewMessages(), std::vector{Msg::AttachElementToPanel});
    EXPECT_EQ(Sinks().m_ViewNotices[0].m_WParam, reinterpret_cast<quintptr>(pC));
    EXPECT_FALSE(Canvas().HasRubberBand());

    // Without Ctrl the band starts from an empty selection.
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, At(110, 30));
    QTest::mouseMove(&Canvas(), At(150, 60));
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, At(150, 60));
    EXPECT_EQ(Canvas().GetSelection(), List{pD});
}

TEST_F(CanvasTools, GroupDragsInStepsOfFourAndStopsAtTheEdges)
{
    // The pair spans (20, 20) to (76, 46). To the right it can move 192 - 76 = 116, and to the
    // left and upwards 20. A distance is cut towards zero to a multiple of four: 5 becomes 4, 3
    // becomes 0, -9 becomes -8. Snapping a single point would have turned 3 into 4.
    const struct {
        QPoint m_By;
        QPoint m_Moved;
    } cases[] = {
        {{5, 0}, {4, 0}}, {{3, 3}, {0, 0}}, {{-9, 7}, {-8, 4}}, {{300, 0}, {116, 0}}, {{-100, -100}, {-20, -20}}};
    Canvas().hide();  // each case shows its own canvas
    for (const auto& c : cases) {
        CCanvasFixture fixture;
        fixture.m_Canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.m_Canvas));
        CLedGE* pA = fixture.Add<CLedGE>(CRect(20, 20, 36, 36));
        CLedGE* pB = fixture.Add<CLedGE>(CRect(60, 30, 76, 46));
        // The press below hits the first lamp. Because it is already selected, the group stays
        // together and is dragged as a whole.
        fixture.m_Canvas.AddToSelection(pA, false);
        fixture.m_Canvas.AddToSelection(pB, false);
        const QPoint from = At(25, 25);
        QTest::mousePress(&fixture.m_Canvas, Qt::LeftButton, {}, from);
        // The distance is given in display pixels and doubled for the canvas. The whole way is
        // covered by one move event, so the limit has to work for a single large jump too.
        QTest::mouseMove(&fixture.m_Canvas, from + c.m_By * 2);
        QTest::mouseRelease(&fixture.m_Canvas, Qt::LeftButton, {}, from + c.m_By * 2);
        // Both lamps move by the same amount, also when an edge stops only one of them.
        EXPECT_EQ(pA->GetRect().TopLeft(), QPoint(20, 20) + c.m_Moved) << c.m_By.x() << "," << c.m_By.y();
        EXPECT_EQ(pB->GetRect().TopLeft(), QPoint(60, 30) + c.m_Moved) << c.m_By.x() << "," << c.m_By.y();
        EXPECT_EQ(fixture.m_Canvas.GetSelection().size(), 2u);
    }
}

TEST_F(CanvasTools, AHandleResizesOnlyASingleSelection)
{
    auto pOwned = std::make_unique<CHandleElement>();
    pOwned->SetRect(CRect(20, 20, 40, 40));
    // The plain pointer is taken before ownership passes to the screen; pOwned is empty after the
    // move.
    CHandleElement* pBar = pOwned.get();
    m_Fixture.Screen().AddPart(std::move(pOwned));

    // The right handle sits at (40, 30).
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, At(30, 30));
    Sinks().m_ViewNotices.clear();
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, At(40, 30));
    QTest::mouseMove(&Canvas(), At(47, 31));
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, At(47, 31));
    // The right handle changes the right edge alone: 40 + 7 = 47. The one pixel of vertical
    // movement is ignored, and the edge is not rounded to the grid of four.
    EXPECT_EQ(pBar->GetRect(), CRect(20, 20, 47, 40));
    EXPECT_EQ(Sinks().ViewMessages(), (std::vector{Msg::AttachElementToPanel, Msg::ElementChanged, Msg::ElementChanged,
                                                   Msg::RefreshSize, Msg::RefreshPosition, Msg::ElementSizeChanged}));
    // The closing notice carries the new width, 47 - 20 = 27, and the unchanged height of 20.
    EXPECT_EQ(Sinks().m_ViewNotices.back().m_WParam, 27u);
    EXPECT_EQ(Sinks().m_ViewNotices.back().m_LParam, 20);

    // With two selected, the same press drags the group.
    CLedGE* pLamp = m_Fixture.Add<CLedGE>(CRect(80, 0, 96, 16));
    Canvas().AddToSelection(pLamp, false);
    Canvas().AddToSelection(pBar, false);
    // (47, 30) is where the right handle is now. In a group it counts as part of the element, so
    // both parts move by 8 and keep their sizes.
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, At(47, 30));
    QTest::mouseMove(&Canvas(), At(55, 30));
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, At(55, 30));
    EXPECT_EQ(pBar->GetRect(), CRect(28, 20, 55, 40));
    EXPECT_EQ(pLamp->GetRect(), CRect(88, 0, 104, 16));
}

TEST_F(CanvasTools, CursorsFollowHandlesAndTheSelection)
{
    auto pOwned = std::make_unique<CHandleElement>();
    pOwned->SetRect(CRect(20, 20, 40, 40));
    CHandleElement* pBar = pOwned.get();
    m_Fixture.Screen().AddPart(std::move(pOwned));
    CLedGE* pLamp = m_Fixture.Add<CLedGE>(CRect(80, 0, 96, 16));
    // Without mouse tracking Qt reports moves only while a button is held, and the cursor could
    // not follow a free mouse.
    EXPECT_TRUE(Canvas().hasMouseTracking());

    // The cursor is changed in the canvas's move handler, so it is read straight after the second
    // move.
    const auto cursorAt = [this](int a_X, int a_Y) {
        QTest::mouseMove(&Canvas(), At(a_X, a_Y) + QPoint(1, 0));  // a move even onto the same point
        QTest::mouseMove(&Canvas(), At(a_X, a_Y));
        return Canvas().cursor().shape();
    };
    // An element that is not selected offers neither dragging nor handles to the cursor, even with
    // the mouse over it.
    EXPECT_EQ(cursorAt(30, 30), Qt::ArrowCursor);
    Canvas().SelectElement(pBar);
    EXPECT_EQ(cursorAt(30, 30), Qt::SizeAllCursor);
    EXPECT_EQ(cursorAt(30, 20), Qt::SizeVerCursor);
    EXPECT_EQ(cursorAt(30, 40), Qt::SizeVerCursor);
    EXPECT_EQ(cursorAt(40, 30), Qt::SizeHorCursor);
    // The middle of the left edge is (20, 30). A point one pixel below still counts, so a handle
    // is larger than a single pixel.
    EXPECT_EQ(cursorAt(20, 31), Qt::SizeHorCursor);
    EXPECT_EQ(cursorAt(150, 50), Qt::ArrowCursor);
    // With two selected no handle is offered: a press there drags the group.
    Canvas().AddToSelection(pLamp, false);
    // The same point gave the horizontal resize cursor above; with a second element selected it
    // announces a drag.
    EXPECT_EQ(cursorAt(40, 30), Qt::SizeAllCursor);
}

}  // namespace
