// The position and size pages keep a part inside the 192 x 64 display.
#include "PanelFixture.h"

#include "editor/panels/PositionDlg.h"
#include "editor/panels/SizeDlg.h"
#include "model/element/BarGE.h"
#include "model/element/LedGE.h"

#include <QSignalSpy>

namespace {

using PositionPageTest = CPanelTestBase;

// Checks how the position and size pages limit a part to the display, using bare model elements
// and the counting view instead of a window. Position edits reach the part at each key, while size
// edits wait until the field loses the focus. Code that changes the element directly has to call
// RefreshControls, which then corrects the part as well as the fields. A part that no longer fits
// is moved by the position page but shrunk by the size page.
TEST_F(PositionPageTest, RangesFollowThePartsSizeAndLoadingWritesNothing)
{
    CLedGE lamp;  // 16 x 16
    // The farthest place that fits: 192 - 16 = 176 and 64 - 16 = 48, so loading has nothing to
    // correct.
    lamp.SetLeft(176);
    lamp.SetTop(48);
    CPositionDlg page;
    page.SetElement(&lamp);
    EXPECT_EQ(page.XEdit()->GetMax(), 176);
    EXPECT_EQ(page.YEdit()->GetMax(), 48);
    EXPECT_EQ(page.XEdit()->text(), QStringLiteral("176"));
    EXPECT_EQ(m_View.m_ElementChanged, 0);
    EXPECT_FALSE(m_View.m_bModified);

    // Typing moves the part at every key; the part is repainted where it was and where it is.
    TypeInto(page.XEdit(), QStringLiteral("12"));
    EXPECT_EQ(lamp.GetLeft(), 12);
    // Two keys, first 1 and then 12, with two notifications each.
    EXPECT_EQ(m_View.m_ElementChanged, 4);
    EXPECT_TRUE(m_View.m_bModified);
    TypeInto(page.YEdit(), QString());
    // An emptied position field counts as 0.
    EXPECT_EQ(lamp.GetTop(), 0);
    TypeInto(page.XEdit(), QStringLiteral("177"));
    // 1 and 17 are accepted, but the third key would make 177, above 176, so it is refused and the
    // part stays at 17.
    EXPECT_EQ(lamp.GetLeft(), 17);
    EXPECT_EQ(m_Prompts.Messages(), QStringList{QStringLiteral("输入越界,可输入范围 ( 0-176 )")});
}

TEST_F(PositionPageTest, APartThatNoLongerFitsIsPushedBackInside)
{
    CLedGE lamp;
    lamp.SetLeft(176);
    lamp.SetTop(40);
    CPositionDlg page;
    page.SetElement(&lamp);
    lamp.SetSizeIndex(4);  // 32 x 32
    page.RefreshControls();
    // The limits shrink with the larger part: 192 - 32 = 160 and 64 - 32 = 32.
    EXPECT_EQ(lamp.GetLeft(), 160);
    EXPECT_EQ(lamp.GetTop(), 32);
    EXPECT_EQ(page.XEdit()->text(), QStringLiteral("160"));
    EXPECT_TRUE(m_View.m_bModified);

    // Wider than the display: it stays at the left edge, never left of it.
    lamp.SetWidth(300);
    page.RefreshControls();
    // 192 - 300 would be -108, so the lower bound of 0 has to win over the right edge.
    EXPECT_EQ(lamp.GetLeft(), 0);
}

class SizePageTest : public CPanelTestBase {
protected:
    SizePageTest()
    {
        m_Bar.SetLeft(100);
        m_Bar.SetTop(10);
        m_Bar.SetWidth(40);
        m_Bar.SetHeight(20);
        // The minimum is in place before the bar is attached, so the first load already uses it.
        m_Page.SetMinimumSize(4, 8);
        m_Page.SetElement(&m_Bar);
    }

    CBarGE m_Bar;
    CSizeDlg m_Page;
};

TEST_F(SizePageTest, AValueAboveTheMaximumIsRefused)
{
    // The room from the bar's corner to the display's edge: 192 - 100 = 92 and 64 - 10 = 54.
    EXPECT_EQ(m_Page.WidthEdit()->GetMax(), 92);
    EXPECT_EQ(m_Page.HeightEdit()->GetMax(), 54);
    TypeInto(m_Page.WidthEdit(), QStringLiteral("93"));
    EXPECT_EQ(m_Page.WidthEdit()->text(), QStringLiteral("9"));
    EXPECT_EQ(m_Prompts.Messages(), QStringList{QStringLiteral("输入越界,可输入范围 ( 4-92 )")});
    // Nothing is applied while typing.
    EXPECT_EQ(m_Bar.GetWidth(), 40);
    EXPECT_FALSE(m_View.m_bModified);
}

TEST_F(SizePageTest, AValueIsAppliedOnLeavingAndThePanelReloaded)
{
    QSignalSpy applied(&m_Page, &CSizeDlg::sizeApplied);
    TypeInto(m_Page.HeightEdit(), QStringLiteral("30"));
    LeaveField(m_Page.HeightEdit());
    EXPECT_EQ(m_Bar.GetHeight(), 30);
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied[0][0].toInt(), 40);  // the width goes along with a height change
    EXPECT_EQ(applied[0][1].toInt(), 30);
    // No panel is registered with the view here, so the request to attach the element again is
    // only counted.
    EXPECT_EQ(m_View.m_Attached, 1);
    EXPECT_EQ(m_View.m_ElementChanged, 2);
    EXPECT_TRUE(m_View.m_bModified);

    // A value below the minimum is put back to the part's own.
    TypeInto(m_Page.WidthEdit(), QStringLiteral("3"));
    LeaveField(m_Page.WidthEdit());
    // Typing 3 raises no refusal, since it may be the start of a longer number; the minimum of 4
    // is enforced on leaving.
    EXPECT_EQ(m_Bar.GetWidth(), 40);
    EXPECT_EQ(m_Page.WidthEdit()->text(), QStringLiteral("40"));
    EXPECT_EQ(applied.count(), 1);
}

TEST_F(SizePageTest, AnEmptiedFieldBecomesTheMinimumOnLeaving)
{
    QSignalSpy applied(&m_Page, &CSizeDlg::sizeApplied);
    TypeInto(m_Page.WidthEdit(), QString());
    LeaveField(m_Page.WidthEdit());
    EXPECT_EQ(m_Page.WidthEdit()->text(), QStringLiteral("4"));
    EXPECT_EQ(m_Bar.GetWidth(), 4);
    EXPECT_EQ(applied.count(), 1);
    // Unlike a typed size, the minimum put in for an empty field does not ask for the panel to be
    // reloaded.
    EXPECT_EQ(m_View.m_Attached, 0);

    TypeInto(m_Page.HeightEdit(), QString());
    LeaveField(m_Page.HeightEdit());
    EXPECT_EQ(m_Bar.GetHeight(), 8);
}

TEST_F(SizePageTest, APartPastTheDisplayEdgeIsShrunk)
{
    m_Bar.SetLeft(170);
    m_Page.RefreshControls();
    // 192 - 170 leaves 22 of the bar's 40; its left edge is the fixed point.
    EXPECT_EQ(m_Bar.GetWidth(), 22);
    EXPECT_EQ(m_Page.WidthEdit()->text(), QStringLiteral("22"));
}

}  // namespace
