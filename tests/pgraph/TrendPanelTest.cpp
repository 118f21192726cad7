// The trend graph panel: the points fit the graph's width, the sampling
// period is never 0, and both apply when their field is left.
#include "GraphPanelFixture.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/panels/SizeDlg.h"
#include "editor/panels/TrendPropDlg.h"
#include "model/element/TrendGE.h"

#include <QScrollBar>

namespace {

// Edits a trend through its panel by typing, by scroll bars and by resizing, and checks that the
// stored value and the shown text agree after each step. The constructor attaches the trend at
// once, so every test starts with a loaded panel. Values carry over between the steps of a test,
// so the order of the rows matters. The width of 96 set here gives the limit of 93 points that
// several tests rely on.
class TrendPanelTest : public CGraphPanelTestBase {
protected:
    TrendPanelTest()
    {
        m_Trend.SetLeft(10);
        m_Trend.SetTop(4);
        m_Trend.SetWidth(96);
        m_Trend.SetHeight(48);
        m_GraphView.m_pPanel = &m_Panel;
        m_Panel.resize(550, 370);
        m_Panel.show();
        m_Panel.SetElement(&m_Trend);
    }

    CTrendGE m_Trend;
    CTrendPropDlg m_Panel;
};

TEST_F(TrendPanelTest, SelectingATrendLoadsItWithoutMarkingTheDocument)
{
    SavePanelPicture(m_Panel, QStringLiteral("trend_panel.png"));
    // 20 points, a period of 10 and a full scale of 999 are what a new CTrendGE holds; the fixture
    // sets only its place and size.
    EXPECT_EQ(m_Panel.PointsEdit()->text(), QStringLiteral("20"));
    EXPECT_EQ(m_Panel.PeriodEdit()->text(), QStringLiteral("10"));
    EXPECT_EQ(m_Panel.FullScaleEdit()->text(), QStringLiteral("999"));
    EXPECT_EQ(m_Panel.SizePage()->WidthEdit()->text(), QStringLiteral("96"));
    EXPECT_EQ(m_Panel.SizePage()->WidthEdit()->GetMin(), 16);
    EXPECT_EQ(m_Panel.SizePage()->HeightEdit()->GetMin(), 16);
    EXPECT_EQ(m_Panel.AddressPage()->GetElement(), &m_Trend.m_Addr);
    EXPECT_TRUE(m_Panel.PointsEdit()->IsIntegerOnly());
    EXPECT_FALSE(m_GraphView.m_bModified);

    // The shared type, width and scale controls edit the trend.
    Choose(m_Panel.DataTypeCombo(), QStringLiteral("双精度浮点"));
    // The double type forces four words here as well, and the address length follows.
    EXPECT_EQ(m_Trend.m_DataWidth, kDataFourWords);
    EXPECT_EQ(m_Panel.AddressPage()->LengthCombo()->currentText(), QStringLiteral("4"));
    Enter(m_Panel.ZeroScaleEdit(), QStringLiteral("-50"));
    EXPECT_EQ(m_Trend.m_LowerValue, -50.0);
    // Type, width and scale change the project but nothing drawn on the canvas, so no element
    // notice is sent.
    EXPECT_EQ(m_GraphView.m_ElementChanged, 0);
    EXPECT_TRUE(m_GraphView.m_bModified);
}

TEST_F(TrendPanelTest, PointsStayBetweenTwoAndTheWidthLessThree)
{
    struct CCase {
        const char* m_pKeys;
        int m_Points;
    };
    // A number just outside the limits goes to the nearest one: 94 becomes 93 and 1 becomes 2.
    // Zero and a number too large for an int are refused instead, and the 50 from the row before
    // stays.
    const CCase cases[] = {
        {"93", 93}, {"94", 93}, {"2", 2}, {"1", 2}, {"", 2}, {"50", 50}, {"0", 50}, {"99999999999", 50},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_pKeys);
        Enter(m_Panel.PointsEdit(), QString::fromLatin1(c.m_pKeys));
        EXPECT_EQ(m_Trend.m_Points, c.m_Points);
        EXPECT_EQ(m_Panel.PointsEdit()->text(), QString::number(c.m_Points));
    }
    // Typing alone applies nothing.
    TypeInto(m_Panel.PointsEdit(), QStringLiteral("60"));
    EXPECT_EQ(m_Trend.m_Points, 50);
}

TEST_F(TrendPanelTest, ANarrowerTrendKeepsFewerPoints)
{
    Enter(m_Panel.PointsEdit(), QStringLiteral("93"));
    // 40 pixels take 40 - 3 = 37 points, so the 93 just set must drop.
    Enter(m_Panel.SizePage()->WidthEdit(), QStringLiteral("40"));
    EXPECT_EQ(m_Trend.GetWidth(), 40);
    EXPECT_EQ(m_Trend.m_Points, 37);
    EXPECT_EQ(m_Panel.PointsEdit()->text(), QStringLiteral("37"));
    // Wider again: the points stay.
    Enter(m_Panel.SizePage()->WidthEdit(), QStringLiteral("80"));
    EXPECT_EQ(m_Trend.m_Points, 37);
    // The canvas's resize tells the panel through the view.
    m_Trend.SetWidth(20);
    m_Panel.OnElementSizeChanged(20, 48);
    EXPECT_EQ(m_Trend.m_Points, 17);
    EXPECT_EQ(m_Panel.PointsEdit()->text(), QStringLiteral("17"));
}

TEST_F(TrendPanelTest, ThePeriodIsNeverZero)
{
    struct CCase {
        const char* m_pKeys;
        int m_Period;
    };
    // An empty field or any spelling of zero keeps the last period, so "000" leaves 5000. A number
    // that is too large is cut to the highest 32-bit int, unlike in the points field, where it is
    // refused.
    const CCase cases[] = {
        {"", 10}, {"5000", 5000}, {"0", 5000}, {"000", 5000}, {"1", 1}, {"99999999999", 2147483647},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_pKeys);
        Enter(m_Panel.PeriodEdit(), QString::fromLatin1(c.m_pKeys));
        EXPECT_EQ(m_Trend.m_SamplingPeriod, c.m_Period);
        EXPECT_EQ(m_Panel.PeriodEdit()->text(), QString::number(c.m_Period));
    }
    EXPECT_TRUE(m_GraphView.m_bModified);
}

TEST_F(TrendPanelTest, ScrollBarsStepWithinTheLimits)
{
    // Triggers the action as a click on the bar would. A single step "Sub" is line up and raises
    // the value; "Add" is line down and lowers it.
    const auto scroll = [](QScrollBar* a_pScroll, QAbstractSlider::SliderAction a_Action, int a_Times) {
        for (int i = 0; i < a_Times; ++i)
            a_pScroll->triggerAction(a_Action);
    };
    Enter(m_Panel.PointsEdit(), QStringLiteral("91"));
    // Five steps from 91 would give 96, but the width stops them at 93.
    scroll(m_Panel.PointsScroll(), QAbstractSlider::SliderSingleStepSub, 5);  // line up
    EXPECT_EQ(m_Trend.m_Points, 93);
    EXPECT_EQ(m_Panel.PointsEdit()->text(), QStringLiteral("93"));
    scroll(m_Panel.PointsScroll(), QAbstractSlider::SliderSingleStepAdd, 3);  // line down
    EXPECT_EQ(m_Trend.m_Points, 90);
    // Page steps run the other way from line steps here: repeated "Sub" lowers the points until
    // they rest at the minimum of 2.
    scroll(m_Panel.PointsScroll(), QAbstractSlider::SliderPageStepSub, 100);
    EXPECT_EQ(m_Trend.m_Points, 2);

    Enter(m_Panel.PeriodEdit(), QStringLiteral("3"));
    // Five steps down from 3 would pass zero; the period stops at 1, and two steps up then give 3
    // again.
    scroll(m_Panel.PeriodScroll(), QAbstractSlider::SliderSingleStepAdd, 5);
    EXPECT_EQ(m_Trend.m_SamplingPeriod, 1);
    scroll(m_Panel.PeriodScroll(), QAbstractSlider::SliderSingleStepSub, 2);
    EXPECT_EQ(m_Trend.m_SamplingPeriod, 3);
    EXPECT_EQ(m_Panel.PeriodEdit()->text(), QStringLiteral("3"));
    // The bars keep no position of their own.
    EXPECT_EQ(m_Panel.PeriodScroll()->value(), 0);
}

}  // namespace
