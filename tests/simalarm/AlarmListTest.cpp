// The alarm list element: row texts, drawing, scrolling and the marquee.
#include "tests/simalarm/AlarmProject.h"

#include "format/ImageLayout.h"
#include "simulator/core/input/PanelKey.h"
#include "simulator/core/lcd/Surface.h"

namespace {

namespace IL = ImageLayout;

// LW word of the first alarm; further alarms take the words after it.
constexpr int kFirstWord = 40;

// 2026-05-07 09:30:05.
constexpr CRtcBytes kStamp{5, 30, 9, 7, 5, 126};

// Moves a form number to its place in the option bits, so it can be combined with a time form and
// flags. Form 0 leaves the bits clear, and no date is shown.
std::uint32_t DateForm(std::uint32_t a_Form)
{
    return a_Form << IL::kAlarmListDateShift;
}

std::uint32_t TimeForm(std::uint32_t a_Form)
{
    return a_Form << IL::kAlarmListTimeShift;
}

TEST(AlarmRowText, NumberDateAndTimeForms)
{
    struct Case {
        std::uint32_t options;
        char separator;
        const char* text;
    };
    // Each part shown ends in a space, which keeps it apart from what follows. Date form 1 is day,
    // month, year, form 2 month, day, year, form 3 year, month, day, and form 4 leaves the year
    // out, so the four-digit flag changes nothing there. The separator goes into the date only;
    // times keep their colon.
    const Case cases[] = {
        {DateForm(3) | TimeForm(2) | IL::kAlarmListFourDigitYear, '/', "2026/05/07 09:30 "},
        {IL::kAlarmListNumbers | DateForm(1) | TimeForm(1), '.', "12 07.05.26 09:30:05 "},
        {DateForm(2) | IL::kAlarmListNoLeadingZeros, '-', "5-7-26 "},
        {DateForm(4) | IL::kAlarmListFourDigitYear, '-', "05-07 "},
        {DateForm(3) | IL::kAlarmListNoLeadingZeros, '.', "26.5.7 "},
        {IL::kAlarmListNumbers, '-', "12 "},
        {DateForm(5) | TimeForm(3), '-', ""},  // forms the list does not know show nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAlarmListElement::FormatRowPrefix(c.options, c.separator, 12, kStamp), c.text) << c.text;
    // Years past 1999 keep two digits; 1900 + 255 is the last the clock holds.
    EXPECT_EQ(CAlarmListElement::FormatRowPrefix(DateForm(3), '-', 1, CRtcBytes{0, 0, 0, 1, 1, 100}), "00-01-01 ");
    // The stamp's last byte counts years from 1900: 126 is 2026, 100 is 2000 and prints as 00, 255
    // is 2155.
    EXPECT_EQ(CAlarmListElement::FormatRowPrefix(DateForm(3) | IL::kAlarmListFourDigitYear, '-', 1,
                                                 CRtcBytes{0, 0, 0, 1, 1, 255}),
              "2155-01-01 ");
}

// Slash and dash come in the other order than in the digit string, hence 14 before 13.
TEST(AlarmRowText, CharactersBecomeDigitGlyphNumbers)
{
    // Position in "0123456789:.-/ " plus one; anything else is the blank.
    EXPECT_EQ(CAlarmListElement::ToDigitGlyphs("09:./- x"), (std::vector<std::uint8_t>{1, 10, 11, 12, 14, 13, 15, 15}));
}

class AlarmListTest : public AlarmProjectTest {
protected:
    // Called through the base fixture's SetUp, which puts the list on the alarm screen.
    void ListOptions(CEventListGE& a_List) override
    {
        a_List.m_bShowNumber = true;
        a_List.m_bShowDate = true;
        a_List.m_DateOrder = CEventListGE::YearMonthDay;
        a_List.m_DateSeparator = CEventListGE::SeparatorSlash;
        a_List.m_bFourDigitYear = true;
        a_List.m_bShowTime = true;
        a_List.m_TimeFormat = CEventListGE::TimeWithoutSeconds;
        a_List.m_bHistory = m_History;
        a_List.m_bMarquee = m_Marquee;
        // Together with speed 1 this moves the text 4 pixels in one step, which the marquee test
        // counts on.
        a_List.m_MarqueeStep = 4;
        a_List.m_MarqueeSpeed = 1;
    }

    void ShowAlarmScreen()
    {
        // Asks for the screen the way a PLC would, so it also works while the popup is off.
        Memory().SetWord(kSwitchWord, kAlarmScreen);
        Run(2);
        ASSERT_EQ(ShownScreen(), kAlarmScreen);
    }

    // Has to be set before SetUp builds the screen, so the derived fixtures set it in their
    // constructors; in a test body it would come too late.
    bool m_History = false;
    bool m_Marquee = false;
};

class AlarmHistoryListTest : public AlarmListTest {
protected:
    AlarmHistoryListTest() { m_History = true; }
};

class AlarmMarqueeListTest : public AlarmListTest {
protected:
    AlarmMarqueeListTest() { m_Marquee = true; }
};

TEST_F(AlarmListTest, EmptyListSaysNoAlarmInTheBuiltInFont)
{
    StartPanel();
    ShowAlarmScreen();
    // One bit a pixel: 24 bytes a row times 64 rows.
    std::vector<std::uint8_t> pixels(192 / 8 * 64);
    CSurface expected(192, 64, pixels);
    expected.DrawText("No Alarm", expected.GetRect(), false);
    // Plain PBM text, 1 for a set pixel. Comparing the whole display also shows that the empty
    // list draws nothing besides the message.
    std::string frame = "P1\n192 64\n";
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 192; ++x)
            frame += expected.GetPixel(x, y) ? '1' : '0';
        frame += '\n';
    }
    EXPECT_EQ(m_Sim.FramePbm(), frame);
}

// Three alarms came, the second went: the history shows four rows, newest
// first, the row of the one that went inverted.
TEST_F(AlarmHistoryListTest, HistoryFrame)
{
    AddAlarm(FlagAlarm(kFirstWord, "Pump 1 hot"));
    AddAlarm(FlagAlarm(kFirstWord + 1, "Tank low"));
    AddAlarm(FlagAlarm(kFirstWord + 2, "Door open"));
    // Without the popup, screen 1 stays while the history fills, and the list is opened once at
    // the end.
    m_Project.GetAlarmTable().m_Popup = false;
    StartPanel();
    const int times[][2] = {{9, 30}, {9, 41}, {10, 2}};
    for (int i = 0; i < 3; ++i) {
        // The clock is set before the word changes, because the scan in the next step stamps the
        // entry with it.
        SetClock(times[i][0], times[i][1]);
        Memory().SetWord(std::uint32_t(kFirstWord + i), 1);
        Run(1);
    }
    SetClock(11, 15);
    Memory().SetWord(kFirstWord + 1, 0);
    Run(1);
    ShowAlarmScreen();
    // Three alarms that came and one that went; true selects the history, where going adds a row
    // instead of removing one.
    ASSERT_EQ(Alarms().GetEntryCount(true), 4u);
    ExpectGoldenFrame(m_Sim.FramePbm(), "history", "simalarm");
}

TEST_F(AlarmListTest, ScrollRequestsStayInsideTheList)
{
    for (int i = 0; i < 3; ++i)
        AddAlarm(FlagAlarm(kFirstWord + i, "Alarm"));
    StartPanel();
    for (int i = 0; i < 3; ++i)
        Memory().SetWord(std::uint32_t(kFirstWord + i), 1);
    Run(2);
    ASSERT_EQ(ShownScreen(), kAlarmScreen);
    CAlarmListElement* list = ShownList();
    ASSERT_NE(list, nullptr);

    // Request 2 moves down and 3 up. Five requests on three rows stop at index 2, the last row.
    for (int i = 0; i < 5; ++i)
        Alarms().ScrollAlarmScreen(2);
    EXPECT_EQ(list->GetFirstRow(), 2u);
    Alarms().ScrollAlarmScreen(3);
    EXPECT_EQ(list->GetFirstRow(), 1u);
    Alarms().ScrollAlarmScreen(2);

    // Two alarms go: the first row shown is the last one left.
    Memory().SetWord(kFirstWord, 0);
    Memory().SetWord(kFirstWord + 1, 0);
    Run(1);
    EXPECT_EQ(list->GetFirstRow(), 0u);
    // Already at row 0, so further requests up must leave it there.
    for (int i = 0; i < 3; ++i)
        Alarms().ScrollAlarmScreen(3);
    EXPECT_EQ(list->GetFirstRow(), 0u);
}

TEST_F(AlarmMarqueeListTest, MarqueeShiftsATextTooLongForItsRow)
{
    AddAlarm(FlagAlarm(kFirstWord, "A text far too long for the one row that the list gives it here"));
    StartPanel();
    Memory().SetWord(kFirstWord, 1);
    Run(2);
    CAlarmListElement* list = ShownList();
    ASSERT_NE(list, nullptr);
    // One pixel column of the list's top row as text, 8 pixels high like the built-in font.
    const auto rowAt = [this](int a_Column) {
        std::string column;
        for (int y = 0; y < 8; ++y)
            column += m_Sim.m_Runtime.GetFrame().GetPixel(a_Column, y) ? '1' : '0';
        return column;
    };
    const std::uint32_t start = list->GetMarqueeOffset();
    std::vector<std::string> before;
    // Sampled before the next step, as the frame is drawn over then.
    for (int x = 150; x < 190; ++x)
        before.push_back(rowAt(x));
    Run(1);
    // The loop below starts at 154 so that x - 4 begins at 150, the left edge of the sample:
    // column 154 before, index 4, must now stand at 150.
    EXPECT_EQ(list->GetMarqueeOffset(), start + 4);
    // What stood at column x now stands 4 columns further left.
    for (int x = 154; x < 190; ++x)
        EXPECT_EQ(rowAt(x - 4), before[std::size_t(x - 150)]) << x;
}

TEST_F(AlarmListTest, PanelKeysShowScrollAndCloseTheAlarmScreen)
{
    // With the popup off, the alarms leave screen 1 alone and it is the key that opens the list.
    m_Project.GetAlarmTable().m_Popup = false;
    for (int i = 0; i < 3; ++i)
        AddAlarm(FlagAlarm(kFirstWord + i, "Alarm"));
    StartPanel();
    for (int i = 0; i < 3; ++i)
        Memory().SetWord(std::uint32_t(kFirstWord + i), 1);
    Run(2);
    ASSERT_EQ(ShownScreen(), 1);
    const auto press = [this](int a_Key) {
        // Key n is bit n - 1. The step with the key released lets the next press of the same key
        // count as a new one.
        m_Sim.m_Runtime.SetKeyMask(1u << (a_Key - 1));
        Run(1);
        m_Sim.m_Runtime.SetKeyMask(0);
        Run(1);
    };
    press(kKeyMinus);
    ASSERT_EQ(ShownScreen(), kAlarmScreen);
    CAlarmListElement* list = ShownList();
    ASSERT_NE(list, nullptr);
    // Key 2 asks for request 2: the rows move on down the list; key 3 back.
    press(kKeyUp);
    press(kKeyUp);
    EXPECT_EQ(list->GetFirstRow(), 2u);
    press(kKeyDown);
    EXPECT_EQ(list->GetFirstRow(), 1u);
    EXPECT_EQ(ShownScreen(), kAlarmScreen);  // no screen change under the popup
    // The alarms are still active here, so it is the key that closes the screen, not an emptied
    // list.
    press(kKeyEscape);
    EXPECT_EQ(ShownScreen(), 1);
}

}  // namespace
