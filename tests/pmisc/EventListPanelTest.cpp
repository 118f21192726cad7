// The alarm display panel: the date, time and scrolling controls can be set
// only while what they format is shown, and every change repaints the list.
#include "tests/panels/PanelFixture.h"

#include "editor/panels/EventListPropDlg.h"
#include "editor/panels/PositionDlg.h"
#include "editor/panels/SizeDlg.h"
#include "model/element/EventListGE.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace {

// Drives the panel with real clicks and key presses, then reads the results back from the display
// element, the panel's widgets and the view. Each test sets the element's options first and then
// calls SetElement, which copies them into the controls; from there on the edits flow the other
// way. Canvas invalidations arrive through an installed callback and are counted in m_Repaints,
// while the view's m_bModified tells whether the project has to be saved. Loading must leave both
// untouched.
class EventListPanelTest : public CPanelTestBase {
protected:
    EventListPanelTest()
    {
        // As wide as the display, so the largest X position is 192 - 192 = 0, which the first test
        // checks.
        m_List.SetRect(CRect(0, 0, 192, 64));
        // The callback is held outside the fixture and captures this, so the destructor has to
        // take it out again.
        InstallCanvasInvalidate([this](CGraphElement*) { ++m_Repaints; });
        m_View.m_pPanel = &m_Panel;
        m_Panel.resize(760, 220);
        m_Panel.show();
    }
    // An empty callback goes in before the members are destroyed, so nothing can count into a
    // fixture that is already gone.
    ~EventListPanelTest() override { InstallCanvasInvalidate({}); }

    // The controls of the date, in the order the panel shows them.
    std::vector<QWidget*> DateControls() const
    {
        return {m_Panel.DateCombo(),       m_Panel.SeparatorRadio(0),    m_Panel.SeparatorRadio(1),
                m_Panel.SeparatorRadio(2), m_Panel.FourDigitYearCheck(), m_Panel.NoLeadingZerosCheck()};
    }

    // Declared before the panel and so destroyed after it: the panel never outlives the display it
    // was last given by most tests.
    CEventListGE m_List;
    CEventListPropDlg m_Panel;
    int m_Repaints = 0;
};

TEST_F(EventListPanelTest, SelectingADisplayLoadsItsOptions)
{
    m_List.m_bShowDate = true;
    m_List.m_bMarquee = true;
    m_Panel.SetElement(&m_List);
    SavePanelPicture(m_Panel, QStringLiteral("event_list_panel.png"));
    EXPECT_TRUE(m_Panel.NumberCheck()->isChecked());
    EXPECT_TRUE(m_Panel.DateCheck()->isChecked());
    // The defaults together give this text: year first, dashes between, two digits for the year.
    EXPECT_EQ(m_Panel.DateCombo()->currentText(), QStringLiteral("YY-MM-DD"));
    EXPECT_TRUE(m_Panel.SeparatorRadio(CEventListGE::SeparatorDash)->isChecked());
    EXPECT_TRUE(m_Panel.TimeCheck()->isChecked());
    EXPECT_EQ(m_Panel.TimeCombo()->currentText(), QStringLiteral("HH:MM"));
    EXPECT_TRUE(m_Panel.StepEdit()->isEnabled());
    EXPECT_EQ(m_Panel.StepEdit()->text(), QStringLiteral("12"));
    EXPECT_EQ(m_Panel.SpeedEdit()->text(), QStringLiteral("4"));
    EXPECT_EQ(m_Panel.SizePage()->WidthEdit()->text(), QStringLiteral("192"));
    EXPECT_EQ(m_Panel.PositionPage()->XEdit()->GetMax(), 0);
    // Filling the controls changes their states too, but those changes must not be taken for edits
    // by the user.
    EXPECT_EQ(m_Repaints, 0);
    EXPECT_FALSE(m_View.m_bModified);

    // Another display shows its own state.
    CEventListGE other;
    // The date stays off in this element, which shows that the separator is loaded even when its
    // buttons are disabled.
    other.m_DateSeparator = CEventListGE::SeparatorDot;
    m_Panel.SetElement(&other);
    EXPECT_FALSE(m_Panel.DateCheck()->isChecked());
    EXPECT_TRUE(m_Panel.SeparatorRadio(CEventListGE::SeparatorDot)->isChecked());
    EXPECT_FALSE(m_Panel.SeparatorRadio(CEventListGE::SeparatorDash)->isChecked());
    EXPECT_FALSE(m_Panel.StepEdit()->isEnabled());

    // A separator that is none of the three leaves no earlier choice shown.
    CEventListGE unknown;
    // Checking only the button that matches would leave the dot from the previous element checked,
    // because nothing matches 7 and radio buttons do not clear themselves.
    unknown.m_DateSeparator = 7;
    m_Panel.SetElement(&unknown);
    for (int separator = CEventListGE::SeparatorDot; separator <= CEventListGE::SeparatorDash; ++separator)
        EXPECT_FALSE(m_Panel.SeparatorRadio(separator)->isChecked()) << separator;
    // Loading does not replace the unknown value by a default; it stays until a separator is
    // chosen.
    EXPECT_EQ(unknown.m_DateSeparator, 7);
}

TEST_F(EventListPanelTest, TheDateControlsFollowShowDateAndTheOrder)
{
    m_List.m_bShowDate = true;
    m_Panel.SetElement(&m_List);
    Choose(m_Panel.DateCombo(), QStringLiteral("MM-DD"));
    EXPECT_EQ(m_List.m_DateOrder, CEventListGE::MonthDay);
    EXPECT_FALSE(m_Panel.FourDigitYearCheck()->isEnabled());  // no year shown
    EXPECT_TRUE(m_Panel.NoLeadingZerosCheck()->isEnabled());
    // The year has to be back before the date is switched off and on, or the year check would
    // rightly stay disabled in the last loop.
    Choose(m_Panel.DateCombo(), QStringLiteral("DD-MM-YY"));
    EXPECT_TRUE(m_Panel.FourDigitYearCheck()->isEnabled());

    // All six controls go grey, whatever the order allowed them before.
    ClickCheck(m_Panel.DateCheck());
    EXPECT_FALSE(m_List.m_bShowDate);
    for (QWidget* pControl : DateControls())
        EXPECT_FALSE(pControl->isEnabled()) << pControl->metaObject()->className();
    // Also after the panel is loaded again.
    m_Panel.SetElement(&m_List);
    for (QWidget* pControl : DateControls())
        EXPECT_FALSE(pControl->isEnabled()) << pControl->metaObject()->className();

    ClickCheck(m_Panel.DateCheck());
    for (QWidget* pControl : DateControls())
        EXPECT_TRUE(pControl->isEnabled()) << pControl->metaObject()->className();

    ClickCheck(m_Panel.TimeCheck());
    EXPECT_FALSE(m_List.m_bShowTime);
    EXPECT_FALSE(m_Panel.TimeCombo()->isEnabled());
}

TEST_F(EventListPanelTest, TheDateFormatsUseTheSeparatorAndTheYearWidth)
{
    m_List.m_bShowDate = true;
    m_Panel.SetElement(&m_List);
    // The position in this list is the value of m_DateOrder, so the order of the entries must
    // match the enumeration.
    EXPECT_EQ(ComboItems(m_Panel.DateCombo()), (QStringList{"DD-MM-YY", "MM-DD-YY", "YY-MM-DD", "MM-DD"}));
    ClickCheck(m_Panel.SeparatorRadio(CEventListGE::SeparatorSlash));
    EXPECT_EQ(m_List.m_DateSeparator, CEventListGE::SeparatorSlash);
    ClickCheck(m_Panel.FourDigitYearCheck());
    EXPECT_TRUE(m_List.m_bFourDigitYear);
    // A new separator or year width rewrites every text, but "MM/DD" has no year to widen.
    EXPECT_EQ(ComboItems(m_Panel.DateCombo()), (QStringList{"DD/MM/YYYY", "MM/DD/YYYY", "YYYY/MM/DD", "MM/DD"}));
    // Refilling a combo box can reset its index, so the chosen order must be put back without
    // being stored as a new choice.
    EXPECT_EQ(m_Panel.DateCombo()->currentIndex(), CEventListGE::YearMonthDay);  // the order stays chosen
    ClickCheck(m_Panel.SeparatorRadio(CEventListGE::SeparatorDot));
    EXPECT_EQ(m_Panel.DateCombo()->itemText(0), QStringLiteral("DD.MM.YYYY"));
    EXPECT_EQ(m_List.GetSeparatorChar(), '.');
}

TEST_F(EventListPanelTest, OptionsRepaintTheCanvasAndScrollValuesDoNot)
{
    // Pairs each check box with the member it writes, so one loop can test them all.
    struct {
        QCheckBox* m_pCheck;
        bool CEventListGE::*m_pOption;
    } const options[] = {
        {m_Panel.NumberCheck(), &CEventListGE::m_bShowNumber},
        {m_Panel.HistoryCheck(), &CEventListGE::m_bHistory},
        {m_Panel.MarqueeCheck(), &CEventListGE::m_bMarquee},
        {m_Panel.NoLeadingZerosCheck(), &CEventListGE::m_bNoLeadingZeros},
    };
    m_List.m_bShowDate = true;  // so that 日月消零 can be clicked
    m_Panel.SetElement(&m_List);
    for (const auto& option : options) {
        SCOPED_TRACE(option.m_pCheck->text().toStdString());
        // The options do not share one default, the number being on and the marquee off, so the
        // test looks for a flip and not for a fixed value.
        const bool before = m_List.*option.m_pOption;
        const int repaints = m_Repaints;
        ClickCheck(option.m_pCheck);
        EXPECT_NE(m_List.*option.m_pOption, before);
        // Two invalidations for one click; a single one would mean that one side of the change is
        // missed.
        EXPECT_EQ(m_Repaints, repaints + 2);
    }
    // These edits reach the canvas by the invalidate callback alone and do not use the view's
    // element notice.
    EXPECT_EQ(m_View.m_ElementChanged, 0);
    EXPECT_TRUE(m_View.m_bModified);

    // The marquee is on now: its values can be typed, within their ranges.
    const int repaints = m_Repaints;
    TypeInto(m_Panel.StepEdit(), QStringLiteral("255"));
    TypeInto(m_Panel.SpeedEdit(), QStringLiteral("1000"));
    EXPECT_EQ(m_List.m_MarqueeStep, 255);
    EXPECT_EQ(m_List.m_MarqueeSpeed, 1000);
    // The keys arrive one at a time: 2 and 25 are accepted and stored, then the 6 would make 256
    // and is refused with a prompt. So 25 remains, and not the earlier 255.
    TypeInto(m_Panel.StepEdit(), QStringLiteral("256"));
    EXPECT_EQ(m_List.m_MarqueeStep, 25);
    EXPECT_EQ(m_Prompts.Messages(), QStringList{QStringLiteral("输入越界,可输入范围 ( 0-255 )")});
    EXPECT_EQ(m_Repaints, repaints);
}

TEST_F(EventListPanelTest, TheSizePageKeepsTheSmallestDisplay)
{
    m_Panel.SetElement(&m_List);
    TypeInto(m_Panel.SizePage()->WidthEdit(), QString());
    // The minimum is applied when the field loses focus. While typing, a small or empty value has
    // to be allowed, as it may be the start of a larger one.
    LeaveField(m_Panel.SizePage()->WidthEdit());
    TypeInto(m_Panel.SizePage()->HeightEdit(), QString());
    LeaveField(m_Panel.SizePage()->HeightEdit());
    EXPECT_EQ(m_List.GetWidth(), CEventListGE::kMinWidth);
    EXPECT_EQ(m_List.GetHeight(), CEventListGE::kMinHeight);
    // The corrected value is also written back into the field, so it agrees with the element.
    EXPECT_EQ(m_Panel.SizePage()->WidthEdit()->text(), QStringLiteral("4"));
    EXPECT_EQ(m_Panel.SizePage()->HeightEdit()->text(), QStringLiteral("8"));
}

}  // namespace
