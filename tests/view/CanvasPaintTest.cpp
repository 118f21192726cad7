// What the canvas shows: background, grid, elements through their own
// drawing, selection frames and the XOR outlines over them.
#include "ViewTestSupport.h"

#include "model/element/LedGE.h"
#include "model/element/StaticText.h"

#include <gtest/gtest.h>

namespace {

// qRgb sets alpha to 255, so this compares equal to a pixel read from an opaque image.
constexpr QRgb kWhite = qRgb(255, 255, 255);

class CanvasPaint : public ::testing::Test {
protected:
    // The fixture member is constructed before SetUp runs, so the variable takes effect only for
    // what is read from here on. TearDown removes it again, so that later tests in the process do
    // not inherit it.
    void SetUp() override { qputenv("QV_LIBRARY_DIR", QV_BINARY_DIR "/bin/lib"); }
    void TearDown() override { qunsetenv("QV_LIBRARY_DIR"); }

    CCanvasFixture m_Fixture;
};

TEST_F(CanvasPaint, ScreenWithALampAndTwoTexts)
{
    CLedGE* pLamp = m_Fixture.Add<CLedGE>(CRect(8, 24, 24, 40));
    CStaticText* pBuiltin = m_Fixture.Add<CStaticText>(CRect(40, 8, 88, 24));
    pBuiltin->SetUseBuiltinFont(true);
    pBuiltin->SetText(QStringLiteral("PUMP 1"));
    CStaticText* pFace = m_Fixture.Add<CStaticText>(CRect(40, 36, 120, 52));
    pFace->SetUseBuiltinFont(false);
    pFace->SetFontFace(QStringLiteral("宋体"));
    pFace->SetText(QStringLiteral("温度 Temp"));
    m_Fixture.m_Canvas.AddToSelection(pBuiltin, false);
    m_Fixture.m_Canvas.AddToSelection(pLamp, false);

    const QImage frame = m_Fixture.m_Canvas.RenderFrame();
    // The display of 192 x 64 is drawn with two canvas pixels for each display pixel, giving 384 x
    // 128.
    ASSERT_EQ(frame.size(), QSize(384, 128));
    EXPECT_TRUE(frame.save(QStringLiteral(QV_BINARY_DIR "/tests/view_canvas.png")));

    // The grid: white dots every 16 canvas pixels on the background.
    EXPECT_EQ(frame.pixel(16, 16), kWhite);
    // 160 and 112 are both multiples of 16 and so hit a grid dot; 17 below is not and shows plain
    // background.
    EXPECT_EQ(frame.pixel(160, 112), kWhite);
    EXPECT_EQ(frame.pixel(17, 16), kLcdBackground);
    // Each element drew something dark inside its canvas rectangle.
    for (const CGraphElement* pElement : {static_cast<CGraphElement*>(pLamp), static_cast<CGraphElement*>(pBuiltin),
                                          static_cast<CGraphElement*>(pFace)}) {
        // The outermost ring of pixels is skipped. QRect's bottom() and right() already name the
        // last pixel inside, and the loops stop before it. Anything drawn along the edge therefore
        // cannot pass for the element's own drawing.
        const QRect rect = pElement->GetCanvasRect().ToQRect();
        int lit = 0;
        for (int y = rect.top() + 1; y < rect.bottom(); ++y)
            for (int x = rect.left() + 1; x < rect.right(); ++x)
                lit += frame.pixel(x, y) == kLcdForeground;
        EXPECT_GT(lit, 10) << pElement->GetName().toStdString();
    }
}

TEST_F(CanvasPaint, OutlinesAreXoredOverThePictureAndLeaveNoTrace)
{
    m_Fixture.m_Canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Fixture.m_Canvas));
    const QImage before = m_Fixture.m_Canvas.RenderFrame();
    m_Fixture.m_Canvas.StartPlacing(kTypeLamp);
    QTest::mouseMove(&m_Fixture.m_Canvas, QPoint(41, 41));  // display (21, 21) snaps to (20, 20)
    // The snapped corner (20, 20) is canvas (40, 40). XOR of two opaque colours leaves alpha 0, so
    // the expected value has its alpha set again.
    const QImage placing = m_Fixture.m_Canvas.RenderFrame();
    // The outline's corner, XOR-ed onto the background.
    EXPECT_EQ(placing.pixel(40, 40), (kLcdBackground ^ qRgb(171, 67, 242)) | 0xFF000000);
    // This point lies inside the lamp's outline and off the grid; it keeps its colour because only
    // the outline is drawn.
    EXPECT_EQ(placing.pixel(50, 50), before.pixel(50, 50));

    m_Fixture.m_Canvas.CancelPlacing();
    // The whole frame is compared, so a single leftover outline pixel would fail the test.
    EXPECT_EQ(m_Fixture.m_Canvas.RenderFrame(), before);
}

}  // namespace
