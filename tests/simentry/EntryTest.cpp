// Numeric fields and key dispatch on the simulated panel, on images the
// editor's compiler made: typed values reach the PLC's words, refused ones
// show "Data Invalid" and leave them, the entry sequence, scaling, the login
// a field asks for, and the order in which keys and the wheel are served.
#include "tests/simentry/EntryPanel.h"

#include "simulator/core/input/PanelKey.h"
#include "simulator/core/memory/InternalMemory.h"

namespace {

// Indexed by the digit itself. The keys 1 to 8 are reached by counting on from kKeyOne, while 0
// and 9 have constants of their own.
constexpr std::uint32_t kDigitKeys[] = {kKeyZero,    kKeyOne,     kKeyOne + 1, kKeyOne + 2, kKeyOne + 3,
                                        kKeyOne + 4, kKeyOne + 5, kKeyOne + 6, kKeyOne + 7, kKeyNine};

// Takes 0 to 9 and checks nothing, so a caller must pass a single decimal digit, not a key code or
// a character.
std::uint32_t Digit(int a_Digit)
{
    return kDigitKeys[a_Digit];
}

}  // namespace

// Follows one value all the way: PLC word to field, field to editor, typed digits, then Enter back
// to the PLC word. The word is checked before and after Enter, because typing alone must not
// write.
TEST_F(EntryPanelTest, KeyScriptWritesTheTypedValueToThePlcWord)
{
    StartWith({{.m_Word = 5, .m_At = QPoint(40, 20)}});
    SetPlcWord(0, 7);
    // SetPlcWord changes the simulated PLC only. The panel needs these steps to read the word
    // before the field can show 7.
    Run(2);
    EXPECT_EQ(Shown(0), "7");

    Keys({kKeyRight});  // focus on the field
    EXPECT_EQ(Panel().GetDisplay().GetScreen().GetFocus(), &Field(0));
    Keys({kKeyEnter});  // Enter on the focused field starts editing
    ASSERT_TRUE(Editor().IsEditing(Field(0).GetId()));
    EXPECT_EQ(Editor().GetText(), "7");
    // The editor opens with the old value 7, and the first digit replaces it: the text becomes
    // 123, not 7123.
    Keys({Digit(1), Digit(2), Digit(3)});
    EXPECT_EQ(Editor().GetText(), "123");
    // Typed from the left edge, the cell under the cursor inverted while the blink is off.
    while (!Editor().IsBlinkOff())
        Run(1);
    ExpectGoldenFrame(m_Sim.FramePbm(), "entry_editing");
    EXPECT_EQ(PlcWord(0), 7);
    Keys({kKeyEnter});
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_EQ(PlcWord(0), 123);
    // Keys() already ran the steps in which the write was served. These two let the field read the
    // new value back.
    Run(2);
    EXPECT_EQ(Shown(0), "123");
    // Right-aligned in its four digits, the focus shown inverted.
    ExpectGoldenFrame(m_Sim.FramePbm(), "entry_shown");
    EXPECT_FALSE(Panel().GetCommStatus().TestBit(CCommStatus::kBitEntryRefused));
}

TEST_F(EntryPanelTest, FieldShowsNothingBeforeItsFirstGoodReadAndKeepsTheLastValue)
{
    // Bottom left, away from the status box of the timeouts.
    AddScreen(kEntryScreen, [](CHMIFrame& a_Screen) {
        a_Screen.AddPart(PanelText(QStringLiteral("Entry"), QPoint(2, 2)));
        a_Screen.AddPart(PanelNumber({.m_Word = 9, .m_At = {4, 50}}));
    });
    // StartWith() is no use here, as it runs two steps at once and the field could get a good read
    // before the timeouts are switched on.
    m_Sim.Start(Compile());
    // Counts the set pixels in the field's own area: four digits of 6 pixels make x 4 to 27, and
    // one text row makes y 50 to 57.
    auto fieldPixels = [this] {
        int count = 0;
        for (int y = 50; y < 58; ++y)
            for (int x = 4; x < 28; ++x)
                count += m_Sim.m_Runtime.GetFrame().GetPixel(x, y);
        return count;
    };
    // Bit 2 of the switches word makes the reads on port 0 time out for as long as it is set.
    const std::uint16_t port0Timeouts = 1u << 2;
    Memory().SetWord(CInternalMemory::kSwitchesWord, port0Timeouts);
    Run(4);
    EXPECT_EQ(fieldPixels(), 0);
    SetPlcWord(0, 1234);
    Memory().SetWord(CInternalMemory::kSwitchesWord, 0);
    Run(3);
    EXPECT_EQ(Shown(0), "1234");
    const int drawn = fieldPixels();
    EXPECT_GT(drawn, 0);
    // Reads fail again: the whole LCD redrawn still shows the last value.
    Memory().SetWord(CInternalMemory::kSwitchesWord, port0Timeouts);
    Run(3);
    EXPECT_NE(FieldItem(0).GetStatus(), CDataItem::kStatusOk);
    // Without a full redraw the old pixels would simply stay on the LCD, and an equal count would
    // prove nothing. After it, the field has to draw from the value it kept.
    Panel().GetDisplay().InvalidateAll();
    Run(1);
    EXPECT_EQ(fieldPixels(), drawn);
}

TEST_F(EntryPanelTest, FieldsAlignTheirTextInTheirDigits)
{
    // One 4-digit field per row, each showing 7 (one 6-pixel cell of four).
    const int rows[] = {14, 24, 34, 44};
    StartWith({{.m_Word = 30, .m_At = {40, rows[0]}, .m_Input = false, .m_Alignment = CRegisterGE::AlignLeft},
               {.m_Word = 31, .m_At = {40, rows[1]}, .m_Input = false, .m_Alignment = CRegisterGE::AlignCentre},
               {.m_Word = 32, .m_At = {40, rows[2]}, .m_Input = false, .m_Alignment = CRegisterGE::AlignRight},
               {.m_Word = 33, .m_At = {40, rows[3]}, .m_Input = false, .m_Reverse = true}});
    for (int i = 0; i < 4; ++i)
        SetPlcWord(i, 7);
    Run(3);
    const CSurface& frame = m_Sim.m_Runtime.GetFrame();
    // Finds the leftmost column with a set pixel in the eight rows from a_Top, or -1 when they are
    // blank. The fields are 10 rows apart and one text row is 8 high, so no band reaches into the
    // next.
    auto firstColumn = [&](int a_Top) {
        for (int x = 0; x < 192; ++x)
            for (int y = a_Top; y < a_Top + 8; ++y)
                if (frame.GetPixel(x, y))
                    return x;
        return -1;
    };
    auto pixels = [&](int a_Top) {
        int count = 0;
        for (int x = 40; x < 64; ++x)
            for (int y = a_Top; y < a_Top + 8; ++y)
                count += frame.GetPixel(x, y);
        return count;
    };
    // The glyph may start with clear columns, so the left-aligned field serves as the reference
    // and the others are measured from it. Three spare cells of 6 pixels are 18: right alignment
    // moves the digit by 18, centring by 9.
    const int left = firstColumn(rows[0]);
    ASSERT_GE(left, 40);
    EXPECT_EQ(firstColumn(rows[1]), left + 9) << "centre: half of the three spare cells";
    EXPECT_EQ(firstColumn(rows[2]), left + 18) << "right: the three spare cells";
    // Inverted: the cell of the 7 is set where the plain one is clear.
    EXPECT_EQ(pixels(rows[3]), 48 - pixels(rows[2]));
}

// The two refusals have different causes. 150 fits a word but passes the field's limit of 100,
// while 70000 fits the five digits but is above 65535, the most a 16-bit word can hold.
TEST_F(EntryPanelTest, RefusedEntriesShowDataInvalidAndKeepTheWord)
{
    // Field 0: range-checked 0-100; field 1: a word without limits, 5 digits.
    StartWith({{.m_Word = 6, .m_At = QPoint(40, 20), .m_Limits = true, .m_Lower = 0, .m_Upper = 100},
               {.m_Word = 7, .m_At = QPoint(40, 40), .m_Digits = 5, .m_Order = 2}});
    SetPlcWord(0, 42);
    SetPlcWord(1, 42);
    Run(2);
    struct Case {
        const char* what;
        int m_Field;
        std::initializer_list<std::uint32_t> m_Digits;
    } cases[] = {
        {"150 above the range 0-100", 0, {1, 5, 0}},
        {"70000 too wide for a 16-bit word", 1, {7, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Escape drops the focus left from the case before, so that one Right lands on field 0 and
        // a second one on field 1. Without it the second case would start from field 0 and
        // overshoot.
        Keys({kKeyEscape, kKeyRight});
        if (c.m_Field == 1)
            Keys({kKeyRight});
        Keys({kKeyEnter});
        ASSERT_TRUE(Editor().IsEditing(Field(c.m_Field).GetId()));
        for (std::uint32_t digit : c.m_Digits)
            Keys({Digit(int(digit))});
        Keys({kKeyEnter});
        EXPECT_EQ(PlcWord(c.m_Field), 42);
        EXPECT_TRUE(Editor().IsEditing(Field(c.m_Field).GetId())) << "still editing, to be corrected";
        EXPECT_EQ(Panel().GetCommStatus().GetStatusText(), "Data Invalid");
        // The text goes after 30 ticks.
        Run(30);
        EXPECT_EQ(Panel().GetCommStatus().GetStatusText(), "");
        Keys({kKeyEscape});
        EXPECT_FALSE(Editor().IsActive());
    }
    // A value inside the range is taken.
    Keys({kKeyEscape, kKeyRight, kKeyEnter, Digit(1), Digit(0), Digit(0), kKeyEnter});
    // The upper limit itself belongs to the range: 100 is accepted where the limit is 100.
    EXPECT_EQ(PlcWord(0), 100);
}

// The word's range 0-4000 is shown as 0-100, a factor of 40. Reading divides, so 2000 appears as
// 50; writing multiplies, so a typed 25 is stored as 1000. The digits typed are in shown units,
// not in the word's.
TEST_F(EntryPanelTest, ScaledFieldShowsAndWritesThroughItsScale)
{
    StartWith({{.m_Word = 8,
                .m_At = QPoint(40, 20),
                .m_Limits = true,
                .m_Lower = 0,
                .m_Upper = 4000,
                .m_Scaled = true,
                .m_ScaledLower = 0,
                .m_ScaledUpper = 100}});
    SetPlcWord(0, 2000);
    Run(2);
    EXPECT_EQ(Shown(0), "50");
    Keys({kKeyRight, kKeyEnter, Digit(2), Digit(5), kKeyEnter});
    EXPECT_EQ(PlcWord(0), 1000);
    Run(2);
    EXPECT_EQ(Shown(0), "25");
}

TEST_F(EntryPanelTest, EntrySequenceEditsEachSequentialFieldInTurn)
{
    // The middle field takes no input: it is neither focused nor in the sequence.
    StartWith({{.m_Word = 10, .m_At = QPoint(40, 14)},
               {.m_Word = 11, .m_At = QPoint(40, 28), .m_Input = false},
               {.m_Word = 12, .m_At = QPoint(40, 42), .m_Order = 2}});
    // This one key starts the edit of the first field, with no Right or Enter before it. Fields 0
    // and 2 have the orders 1 and 2, and each Enter writes the value and moves on.
    Keys({kKeyEntrySequence});
    EXPECT_TRUE(Panel().GetDisplay().IsSequentialMode());
    ASSERT_TRUE(Editor().IsEditing(Field(0).GetId()));
    Keys({Digit(4), kKeyEnter});
    ASSERT_TRUE(Editor().IsEditing(Field(2).GetId())) << "Enter moves on to the next field";
    Keys({Digit(6), kKeyEnter});
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_FALSE(Panel().GetDisplay().IsSequentialMode()) << "past the last field the sequence ends";
    EXPECT_EQ(PlcWord(0), 4);
    EXPECT_EQ(PlcWord(2), 6);

    // Escape ends the sequence too.
    Keys({kKeyEntrySequence, kKeyEscape});
    EXPECT_FALSE(Editor().IsActive());
    // The first Escape closes the editor. After this second one the sequence is off and no field
    // has the focus.
    Keys({kKeyEscape});
    EXPECT_FALSE(Panel().GetDisplay().IsSequentialMode());
    EXPECT_EQ(Panel().GetDisplay().GetScreen().GetFocus(), nullptr);
}

TEST_F(EntryPanelTest, ScreenChangeEndsTheEdit)
{
    StartWith({{.m_Word = 18, .m_At = QPoint(40, 20)}});
    SetPlcWord(0, 3);
    Keys({kKeyRight, kKeyEnter, Digit(5)});
    ASSERT_TRUE(Editor().IsActive());
    Memory().SetWord(kSwitchWord, 2);
    Run(2);
    EXPECT_EQ(ShownScreen(), 2);
    EXPECT_FALSE(Editor().IsActive());
    // An edit that had survived the screen change would be committed by this Enter and put 5 into
    // the word. The check for 3 after the return rules that out.
    Keys({kKeyEnter});
    Memory().SetWord(kSwitchWord, kEntryScreen);
    Run(4);
    EXPECT_EQ(PlcWord(0), 3) << "nothing typed on the old screen is written";
    EXPECT_EQ(Shown(0), "3");
}

// The login is tried twice, once abandoned and once completed, to show that an abandoned one
// leaves no popup and no pending edit behind.
TEST_F(EntryPanelTest, FieldAboveTheLevelAsksForTheLoginFirst)
{
    StartWith({{.m_Word = 13, .m_At = QPoint(40, 20), .m_Level = 2}});
    Keys({kKeyRight, kKeyEnter});
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_EQ(ShownScreen(), kSystemScreen);
    // Escape on the login returns to the field's screen without editing.
    Keys({kKeyEscape});
    EXPECT_EQ(ShownScreen(), kEntryScreen);
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_FALSE(Panel().GetPopups().IsActive());

    Keys({kKeyRight, kKeyEnter});
    EXPECT_EQ(ShownScreen(), kSystemScreen);
    // The level-2 password through the password words returns to the field, edited.
    const std::uint8_t password[4] = {std::uint8_t(kLevelTwoPassword), std::uint8_t(kLevelTwoPassword >> 8), 0, 0};
    Memory().WriteItem(
        CPlcAddrRec::Make(CPlcAddrRec::kPortInternal, 0, CPlcAddrRec::kAreaLW, 0x24, 1, CInternalMemory::kPasswordWord),
        password);
    Run(4);
    EXPECT_EQ(ShownScreen(), kEntryScreen);
    // No further Enter was pressed: the edit that asked for the login starts by itself once the
    // level is reached.
    ASSERT_TRUE(Editor().IsActive());
    Keys({Digit(9), kKeyEnter});
    EXPECT_EQ(PlcWord(0), 9);
}

TEST_F(EntryPanelTest, ScreenSaverWakeTakesTheKey)
{
    StartWith({{.m_Word = 14, .m_At = QPoint(40, 20)}});
    Run(600);
    ASSERT_EQ(ShownScreen(), kSaverScreen);
    // The count is taken while the saver is up, so the two checks below measure the waking key and
    // the next key separately: 0 beeps for the first, 1 for the second.
    const int beeps = m_Sim.m_Platform.m_Beeps;
    Keys({kKeyRight});
    EXPECT_EQ(ShownScreen(), kEntryScreen);
    EXPECT_EQ(m_Sim.m_Platform.m_Beeps, beeps) << "no beep";
    EXPECT_EQ(Panel().GetDisplay().GetScreen().GetFocus(), nullptr) << "no key event";
    Keys({kKeyRight});
    EXPECT_EQ(Panel().GetDisplay().GetScreen().GetFocus(), &Field(0));
    EXPECT_EQ(m_Sim.m_Platform.m_Beeps, beeps + 1);
}

TEST_F(EntryPanelTest, TwoKeysReleasedTogetherGiveOneKeyUp)
{
    StartWith({{.m_Word = 15, .m_At = QPoint(40, 20)}});
    CInputDispatcher& input = Panel().GetInput().GetDispatcher();
    CSimRuntime& runtime = m_Sim.m_Runtime;
    // Polls the dispatcher directly instead of running main steps, so each call compares one mask
    // with the one before and returns at most one event.
    auto poll = [&](std::uint32_t a_Mask) {
        runtime.SetKeyMask(a_Mask);
        return input.PollKeys();
    };
    const std::uint32_t key3 = 1u << 2, key5 = 1u << 4;
    EXPECT_EQ(poll(key3)->m_Param, 3u);
    // Key 3 is still held, yet the event names key 5: a key down is reported for the bit that is
    // new in the mask.
    const std::optional<CUiEvent> second = poll(key3 | key5);
    EXPECT_EQ(second->m_Type, CUiEvent::kKeyDown);
    EXPECT_EQ(second->m_Param, 5u);
    const std::optional<CUiEvent> up = poll(0);
    EXPECT_EQ(up->m_Type, CUiEvent::kKeyUp);
    EXPECT_EQ(up->m_Param, 3u);
    EXPECT_FALSE(poll(0).has_value()) << "the mask was remembered: no key up of 5";
}

TEST_F(EntryPanelTest, WheelMovesTheFocusOrStepsTheEditedDigit)
{
    StartWith({{.m_Word = 16, .m_At = QPoint(40, 14)}, {.m_Word = 17, .m_At = QPoint(40, 34), .m_Order = 2}});
    CSimRuntime& runtime = m_Sim.m_Runtime;
    runtime.OnWheel(120);
    runtime.OnWheel(120);
    Run(1);
    EXPECT_EQ(Panel().GetDisplay().GetScreen().GetFocus(), &Field(0)) << "one wheel step per main step";
    // The first step already emptied the counter of both notches, yet it moved the focus once. The
    // second move comes with the next step, so the notches are held elsewhere in between.
    EXPECT_EQ(runtime.GetWheelCounter(), 0);
    Run(1);
    EXPECT_EQ(Panel().GetDisplay().GetScreen().GetFocus(), &Field(1));

    // While editing a turn up steps the digit under the cursor.
    Keys({kKeyEnter});
    ASSERT_TRUE(Editor().IsEditing(Field(1).GetId()));
    // A negative delta is the turn up. The word was not set, so the digit starts at 0 and two
    // notches of 120 make it 2.
    runtime.OnWheel(-120);
    runtime.OnWheel(-120);
    Run(2);
    EXPECT_EQ(Editor().GetText(), "2");
    Keys({kKeyEnter});
    EXPECT_EQ(PlcWord(1), 2);
}

// In the blinking focus style the frame round the focused field is drawn
// for 6 ticks and hidden for 6.
TEST_F(EntryPanelTest, FocusFrameBlinksEverySixTicks)
{
    CGlobalSetting& settings = m_Project.GetGlobalSetting();
    settings.SetFlags(settings.GetFlags() | 1u << CGlobalSetting::FlagFocusDisplayShift);
    StartWith({{.m_Word = 16, .m_At = QPoint(40, 14)}});
    m_Sim.m_Runtime.OnWheel(120);
    Run(1);
    ASSERT_EQ(Panel().GetDisplay().GetScreen().GetFocus(), &Field(0));
    const CLcdRect rect = Field(0).GetScreenRect();
    std::string trace;
    for (int step = 0; step < 40; ++step) {
        Run(1);
        trace += m_Sim.m_Runtime.GetFrame().GetPixel(rect.left, rect.top) ? '#' : '.';
    }
    const std::vector<int> runs = Runs(trace);
    ASSERT_GE(runs.size(), 5u) << trace;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        EXPECT_EQ(runs[i], 6) << trace;
}

TEST_F(EntryPanelTest, UnsignedDoubleWordFieldTakesValuesUpToItsLimitAboveTwoToThe31)
{
    // As the register panel makes it: a double word, limited to 0-4000000000.
    AddScreen(kEntryScreen, [](CHMIFrame& a_Screen) {
        a_Screen.AddPart(PanelText(QStringLiteral("Entry"), QPoint(2, 2)));
        auto pNumber = PanelNumber(
            {.m_Word = 8, .m_At = QPoint(10, 20), .m_Digits = 10, .m_Limits = true, .m_Upper = 4000000000.0});
        // PanelNumber() builds a one-word field, so width and address length are both raised here.
        // The size is updated after that, before the screen takes the field.
        pNumber->m_DataWidth = CRegisterGE::WidthDoubleWord;
        pNumber->m_Addr.SetLength(2);
        pNumber->UpdateSize();
        a_Screen.AddPart(std::move(pNumber));
    });
    StartPanel();
    Run(2);
    // 3000000000 is above 2147483647, the largest signed 32-bit value, and must be taken.
    // 4000000001 would still fit 32 unsigned bits, so it is the field's limit that refuses it, by
    // one.
    for (const auto& [digits, taken] : {std::pair{"3000000000", true}, std::pair{"4000000001", false}}) {
        SCOPED_TRACE(digits);
        Keys({kKeyEscape, kKeyRight, kKeyEnter});
        ASSERT_TRUE(Editor().IsEditing(Field(0).GetId()));
        for (const char* digit = digits; *digit; ++digit)
            Keys({Digit(*digit - '0')});
        Keys({kKeyEnter});
        EXPECT_EQ(Editor().IsActive(), !taken);
        EXPECT_EQ(Panel().GetCommStatus().TestBit(CCommStatus::kBitEntryRefused), !taken);
        Run(30);
        // The refused second value must leave the first in place, so both rounds expect the same
        // text. The shown text is compared because PlcWord() reads just one of the two words.
        EXPECT_EQ(Shown(0), "3000000000");
    }
}
