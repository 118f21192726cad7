// The alarm manager on compiled fixture projects: comparisons, the active
// list and the history, the alarm screen as a popup, the beeper.
#include "tests/simalarm/AlarmProject.h"

#include "format/ImageLayout.h"

namespace {

namespace IL = ImageLayout;

constexpr int kFirstWord = 40;

class AlarmTest : public AlarmProjectTest {
protected:
    // An alarm comes while the login is shown: its screen waits behind it.
    void StartWithAlarmBehindLogin()
    {
        AddAlarm(FlagAlarm(kFirstWord, "Low oil"));
        StartPanel();
        Panel().GetPopups().RequestLogin(1, 1, 2, 0, false);
        Run(1);
        ASSERT_EQ(ShownScreen(), kSystemScreen);
        Memory().SetWord(kFirstWord, 1);
        Run(3);
        EXPECT_EQ(ShownScreen(), kSystemScreen);
        EXPECT_TRUE(Alarms().GetFlags() & CAlarmManager::kFlagScreenWaiting);
    }
};

TEST_F(AlarmTest, NewAlarmPopsUpItsScreenWithTheStampOfTheSimulatorsClock)
{
    AddAlarm(FlagAlarm(kFirstWord, "Pump hot"));
    // Set before the word changes, since the entry takes the time of the scan that finds the
    // alarm.
    SetClock(9, 30, 15);
    StartPanel();
    ASSERT_EQ(Alarms().GetLoadResult(), CAlarmManager::kLoaded);
    EXPECT_EQ(ShownScreen(), 1);

    Memory().SetWord(kFirstWord, 1);
    Run(2);
    EXPECT_EQ(ShownScreen(), kAlarmScreen);
    EXPECT_TRUE(Alarms().IsAlarmScreenShown());
    EXPECT_EQ(Alarms().GetReturnScreen(), 1);
    // False asks for the active list, true for the history; both count the newest entry as 0.
    ASSERT_EQ(Alarms().GetEntryCount(false), 1u);
    const CAlarmEvent& row = *Alarms().GetEntry(false, 0);
    EXPECT_TRUE(row.IsActive());
    // Seconds, minutes, hours, day, month and years from 1900: 9:30:15 on 7 May 2026.
    EXPECT_EQ(row.m_Stamp, (CRtcBytes{15, 30, 9, 7, 5, 126}));
    ASSERT_NE(ShownList(), nullptr);

    // The alarm going empties the list and closes its screen.
    SetClock(9, 31);
    Memory().SetWord(kFirstWord, 0);
    Run(2);
    EXPECT_EQ(Alarms().GetEntryCount(false), 0u);
    EXPECT_EQ(ShownScreen(), 1);
    // Going takes the alarm off the active list but adds a second history entry: the newest says
    // it went, the one behind it that it came.
    ASSERT_EQ(Alarms().GetEntryCount(true), 2u);
    const CAlarmEvent& went = *Alarms().GetEntry(true, 0);
    EXPECT_FALSE(went.IsActive());
    EXPECT_EQ(went.m_Stamp, (CRtcBytes{0, 31, 9, 7, 5, 126}));
    EXPECT_TRUE(Alarms().GetEntry(true, 1)->IsActive());
}

TEST_F(AlarmTest, ClosingTheAlarmScreenReturnsToTheScreenItCovered)
{
    AddAlarm(FlagAlarm(kFirstWord, "Door open"));
    StartPanel();
    // Leaves screen 1 first, so that the popup covers screen 2 and the later request for 1 can be
    // told from a plain return.
    Memory().SetWord(kSwitchWord, 2);
    Run(2);
    ASSERT_EQ(ShownScreen(), 2);

    Memory().SetWord(kFirstWord, 1);
    Run(2);
    ASSERT_EQ(ShownScreen(), kAlarmScreen);
    // A goto from the PLC while the popup is shown waits for it to close.
    Memory().SetWord(kSwitchWord, 1);
    Run(2);
    EXPECT_EQ(ShownScreen(), kAlarmScreen);

    Alarms().CloseAlarmScreen();
    // The popup covered 2, yet 1 is shown in the end: the request held back is carried out once
    // the popup has closed.
    Run(3);
    EXPECT_EQ(ShownScreen(), 1);
    EXPECT_FALSE(Alarms().IsAlarmScreenShown());
    // Closing the screen does not end the alarm; only its condition does, so the list can be shown
    // again.
    EXPECT_EQ(Alarms().GetEntryCount(false), 1u);
    // Shown again on request while the alarm stays.
    Alarms().ShowAlarmScreen();
    Run(1);
    EXPECT_EQ(ShownScreen(), kAlarmScreen);
}

TEST_F(AlarmTest, PopupWaitsBehindThePasswordScreen)
{
    StartWithAlarmBehindLogin();
    // The right password closes the login; then the alarm screen comes.
    Memory().SetDword(CInternalMemory::kPasswordWord, kLevelTwoPassword);
    Memory().SetPasswordWritten();
    Run(1);
    EXPECT_EQ(ShownScreen(), 1);
    Run(1);
    EXPECT_EQ(ShownScreen(), kAlarmScreen);
    EXPECT_FALSE(Alarms().GetFlags() & CAlarmManager::kFlagScreenWaiting);
    EXPECT_EQ(Alarms().GetReturnScreen(), 1);
}

// The PLC asks for a screen that does not exist while the login is shown:
// once the login closes that goto is refused and gone, and the alarm screen
// that waited behind the login comes.
TEST_F(AlarmTest, GotoToAMissingScreenUnderAPopupLetsTheWaitingAlarmScreenCome)
{
    StartWithAlarmBehindLogin();
    Memory().SetWord(kSwitchWord, 7);
    Run(2);
    EXPECT_EQ(ShownScreen(), kSystemScreen);

    Panel().GetPopups().Cancel();
    Run(4);
    EXPECT_EQ(ShownScreen(), kAlarmScreen);
    EXPECT_EQ(Panel().GetDisplay().GetQueuedCount(), 0u);
    EXPECT_EQ(Alarms().GetReturnScreen(), 1);
}

TEST_F(AlarmTest, AlarmPopsUpOverTheSaverAndClosesBackToIt)
{
    AddAlarm(FlagAlarm(kFirstWord, "Night alarm"));
    StartPanel();
    Run(610);
    ASSERT_EQ(ShownScreen(), kSaverScreen);
    Memory().SetWord(kFirstWord, 1);
    Run(2);
    EXPECT_EQ(ShownScreen(), kAlarmScreen);
    EXPECT_EQ(Alarms().GetReturnScreen(), kSaverScreen);
    Memory().SetWord(kFirstWord, 0);
    Run(2);
    EXPECT_EQ(ShownScreen(), kSaverScreen);
    EXPECT_TRUE(Panel().GetSettings().IsSaverActive());
    // A key ends the saver as ever, back to the screen it covered.
    m_Sim.m_Runtime.SetKeyMask(KeyMaskOf(5));
    Run(3);
    EXPECT_EQ(ShownScreen(), 1);
}

TEST_F(AlarmTest, WithoutPopupTheScreenStays)
{
    m_Project.GetAlarmTable().m_Popup = false;
    AddAlarm(FlagAlarm(kFirstWord, "Quiet"));
    StartPanel();
    Memory().SetWord(kFirstWord, 1);
    Run(3);
    EXPECT_EQ(ShownScreen(), 1);
    // The alarm is recorded all the same; the popup setting decides only about the screen.
    EXPECT_EQ(Alarms().GetEntryCount(false), 1u);
}

// Every comparison mode against the limits 100 and 10, at the values around
// them: (mode, compiled from value / range) -> active at 9, 10, 100, 101.
TEST_F(AlarmTest, WordComparisonsOfEveryMode)
{
    struct Case {
        int mode;
        bool range;
        int value;
        std::array<bool, 4> active;  // at 9, 10, 100, 101
    };
    // A range is checked against m_Lower and m_Upper with both limits inside: 10 and 100 satisfy
    // CompareEqual and fail CompareNotEqual. The other modes use the single value. 6 and 7 are no
    // comparison, so they stay inactive at all four values.
    const Case cases[] = {
        {CAlarmItem::CompareLess, false, 100, {true, true, false, false}},        // v < A
        {CAlarmItem::CompareGreater, false, 10, {false, false, true, true}},      // v > B
        {CAlarmItem::CompareEqual, true, 0, {false, true, true, false}},          // B <= v <= A
        {CAlarmItem::CompareNotEqual, true, 0, {true, false, false, true}},       // v < B or v > A
        {CAlarmItem::CompareGreaterEqual, false, 10, {false, true, true, true}},  // v >= B
        {CAlarmItem::CompareLessEqual, false, 100, {true, true, true, false}},    // v <= A
        {6, false, 100, {false, false, false, false}},
        {7, true, 0, {false, false, false, false}},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // One word for each case, so all the modes are checked side by side in the same step.
        CAlarmItem alarm = WordAlarm(kFirstWord + i, cases[i].mode, cases[i].value);
        alarm.m_Range = cases[i].range;
        alarm.m_Upper = 100;
        alarm.m_Lower = 10;
        AddAlarm(alarm);
    }
    StartPanel();
    ASSERT_EQ(Alarms().GetAlarmCount(), std::size(cases));
    // Each limit and its outer neighbour, where taking < for <= would show.
    const int values[] = {9, 10, 100, 101};
    for (int v = 0; v < 4; ++v) {
        for (int i = 0; i < int(std::size(cases)); ++i)
            Memory().SetWord(std::uint32_t(kFirstWord + i), std::uint16_t(values[v]));
        Run(1);
        // Looks at the conditions themselves, so neither the list nor the popup has a part in the
        // result.
        for (int i = 0; i < int(std::size(cases)); ++i)
            EXPECT_EQ(Alarms().GetCondition(std::uint32_t(i)).IsActive(), cases[i].active[std::size_t(v)])
                << "mode " << cases[i].mode << " at " << values[v];
    }
}

TEST_F(AlarmTest, WordRegisterIsSigned)
{
    AddAlarm(WordAlarm(kFirstWord, CAlarmItem::CompareLess, 0, "Below zero"));
    CAlarmItem dword = WordAlarm(kFirstWord + 2, CAlarmItem::CompareLess, 0, "Double below zero");
    dword.m_Addr = PanelAddress(CAddr::WidthDWord, "LW", kFirstWord + 2, true);
    // The double word fills two words, so the alarm covers LW 42 and 43 and stays clear of the
    // first one at LW 40.
    dword.m_Addr.SetLength(2);  // in words
    AddAlarm(dword);
    StartPanel();
    Memory().SetWord(kFirstWord, 0xFFFF);
    // The same bits as in the word above, but with the upper half 0 they are positive: the sign is
    // taken from bit 31, not bit 15.
    Memory().SetDword(kFirstWord + 2, 0xFFFF);
    Run(1);
    EXPECT_TRUE(Alarms().GetCondition(0).IsActive());   // -1 < 0
    EXPECT_FALSE(Alarms().GetCondition(1).IsActive());  // 65535 as 32 bits
    Memory().SetDword(kFirstWord + 2, 0xFFFFFFFF);
    Run(1);
    EXPECT_TRUE(Alarms().GetCondition(1).IsActive());
}

TEST_F(AlarmTest, BitAlarmsOnOneAndOnZero)
{
    CAlarmItem onOne;
    onOne.m_Flags = CAlarmItem::FlagTriggerOnOne;
    // Bits are numbered through all words, 16 to a word: bit 0 of LW 40 is 640 and bit 1 is 641.
    onOne.m_Addr = PanelAddress(CAddr::WidthBit, "LW.B", 16 * kFirstWord, true);
    onOne.m_Message = QStringLiteral("On one");
    AddAlarm(onOne);
    CAlarmItem onZero = onOne;
    // Without the trigger flag the alarm is active while its bit is 0.
    onZero.m_Flags = 0;
    onZero.m_Addr = PanelAddress(CAddr::WidthBit, "LW.B", 16 * kFirstWord + 1, true);
    onZero.m_Message = QStringLiteral("On zero");
    AddAlarm(onZero);
    StartPanel();
    // Conditions true at start-up come at the first scan.
    EXPECT_FALSE(Alarms().GetCondition(0).IsActive());
    EXPECT_TRUE(Alarms().GetCondition(1).IsActive());
    // Sets both bits at once, so in one scan the first alarm comes and the second goes.
    Memory().SetWord(kFirstWord, 0x3);
    Run(1);
    EXPECT_TRUE(Alarms().GetCondition(0).IsActive());
    EXPECT_FALSE(Alarms().GetCondition(1).IsActive());
}

TEST_F(AlarmTest, HistoryKeepsTheNewest1024)
{
    AddAlarm(FlagAlarm(kFirstWord, "Toggle"));
    StartPanel();
    // Change n (from 1) is stamped with n seconds past 9:00.
    const int changes = int(CAlarmManager::kHistorySize) + 1;
    for (int n = 1; n <= changes; ++n) {
        SetClock(9 + n / 3600, n / 60 % 60, n % 60);
        // Odd changes switch the alarm on and even ones off, so each step adds one entry. The
        // last, 1025, is odd and leaves it active with the stamp 9:17:05.
        Memory().SetWord(kFirstWord, std::uint16_t(n % 2));
        Run(1);
    }
    ASSERT_EQ(Alarms().GetEntryCount(true), CAlarmManager::kHistorySize);
    const auto stampOf = [](int a_Change) {
        return CRtcBytes{std::uint8_t(a_Change % 60),
                         std::uint8_t(a_Change / 60 % 60),
                         std::uint8_t(9 + a_Change / 3600),
                         7,
                         5,
                         126};
    };
    // Newest first; change 1 was replaced, so the oldest kept is change 2.
    EXPECT_EQ(Alarms().GetEntry(true, 0)->m_Stamp, stampOf(changes));
    EXPECT_TRUE(Alarms().GetEntry(true, 0)->IsActive());
    const CAlarmEvent& oldest = *Alarms().GetEntry(true, CAlarmManager::kHistorySize - 1);
    // Change 2 was an even one, so the oldest entry says the alarm went, at 9:00:02.
    EXPECT_EQ(oldest.m_Stamp, stampOf(2));
    EXPECT_FALSE(oldest.IsActive());
    // One past the last entry gives a null pointer.
    EXPECT_EQ(Alarms().GetEntry(true, CAlarmManager::kHistorySize), nullptr);
}

TEST_F(AlarmTest, BeepsEveryStepForTheLongestBeepTime)
{
    AddAlarm(FlagAlarm(kFirstWord, "Short", 1));
    AddAlarm(FlagAlarm(kFirstWord + 1, "Long", 2));
    StartPanel();
    const int before = m_Sim.m_Platform.m_Beeps;
    Memory().SetWord(kFirstWord + 1, 1);
    Run(1);
    // This is the beep time in force, not a countdown: it stays 2 until the time is over and then
    // drops to 0.
    EXPECT_EQ(Alarms().GetBeepTimeLeft(), 2);
    // A shorter beep of a later alarm does not cut the longer one.
    Memory().SetWord(kFirstWord, 1);
    Run(5);
    EXPECT_EQ(Alarms().GetBeepTimeLeft(), 2);
    // One beep a step: the first and the five after it.
    EXPECT_EQ(m_Sim.m_Platform.m_Beeps - before, 6);
    // Two seconds are 20 ticks; then the beeper is quiet.
    Run(14);
    EXPECT_EQ(Alarms().GetBeepTimeLeft(), 2);
    // 1 + 5 + 14 steps make the 20 ticks of two seconds; this one, the 21st, ends the beeping
    // although both alarms are still active.
    Run(1);
    EXPECT_EQ(Alarms().GetBeepTimeLeft(), 0);
    const int beeps = m_Sim.m_Platform.m_Beeps;
    Run(5);
    EXPECT_EQ(m_Sim.m_Platform.m_Beeps, beeps);
}

TEST_F(AlarmTest, TableOf256AlarmsIsRefused)
{
    // The limit itself is already too many. Sixteen alarms share a word but differ in their value,
    // so no two are alike.
    for (int i = 0; i < int(CAlarmManager::kMaxAlarms); ++i)
        AddAlarm(WordAlarm(i / 16, CAlarmItem::CompareNotEqual, i, ""));
    StartPanel();
    EXPECT_EQ(Alarms().GetLoadResult(), CAlarmManager::kLoadTooMany);
    EXPECT_EQ(Alarms().GetAlarmCount(), 0u);
    // With the table loaded, LW 0 at 1 would meet alarm 0 and others; the list stays empty because
    // none was taken over.
    Memory().SetWord(0, 1);
    Run(2);
    EXPECT_EQ(Alarms().GetEntryCount(false), 0u);
    EXPECT_EQ(ShownScreen(), 1);
}

TEST_F(AlarmTest, PlcAlarmIsPolledPermanentlyAndAnUnreadValueChangesNothing)
{
    CAlarmItem alarm = FlagAlarm(0, "PLC word");
    alarm.m_Addr = PanelAddress(CAddr::WidthWord, "4X", 5, false);
    AddAlarm(alarm);
    StartPanel();
    // Nothing has been read from the PLC yet, and a missing value must not count as different from
    // 0.
    EXPECT_EQ(Alarms().GetEntryCount(false), 0u);
    // The permanent poll reads it on other screens too.
    Memory().SetWord(kSwitchWord, 2);
    Run(2);
    // Any byte order reads as not 0.
    const CPlcAddrRec& address = Alarms().GetCondition(0).m_Item.GetAddress();
    const std::uint8_t value[] = {7, 7};
    Context().GetSimPlc().Write(address.GetDeviceKey(), address.GetDriverAddress(), 1, value);
    // Leaves steps for the poll to fetch the value and for the scan to act on it.
    Run(6);
    EXPECT_EQ(Alarms().GetEntryCount(false), 1u);
    EXPECT_EQ(ShownScreen(), kAlarmScreen);
}

// A table whose record lies outside the image is refused whole, like one
// that is too long; the panel runs on without alarms.
TEST_F(AlarmTest, TableWithARecordOutsideTheImageIsRefused)
{
    AddAlarm(FlagAlarm(kFirstWord, "First"));
    AddAlarm(FlagAlarm(kFirstWord + 1, "Second"));
    std::vector<std::uint8_t> image = Compile();
    // Image numbers are little-endian, so they are put together byte by byte whatever the host's
    // order.
    const auto dwordAt = [&image](std::size_t a_Offset) {
        return std::uint32_t(image[a_Offset]) | std::uint32_t(image[a_Offset + 1]) << 8 |
               std::uint32_t(image[a_Offset + 2]) << 16 | std::uint32_t(image[a_Offset + 3]) << 24;
    };
    const auto setDword = [&image](std::size_t a_Offset, std::uint32_t a_Value) {
        for (int i = 0; i < 4; ++i)
            image[a_Offset + std::size_t(i)] = std::uint8_t(a_Value >> (8 * i));
    };
    // The slot in the header gives the table's offset; the table begins with the number of alarms.
    const std::uint32_t table = dwordAt(IL::kHeaderLength + 4 * IL::kSlotAlarms);
    ASSERT_EQ(dwordAt(table), 2u);
    // Entry 1 of the record offsets, 4 bytes each: the second alarm now starts 8 bytes before the
    // end, while the first stays intact.
    setDword(table + IL::kAlarmRecordTableOffset + 4, std::uint32_t(image.size()) - 8);  // runs past the end
    // Without a fresh sum the whole image would be rejected and the alarm table never looked at.
    setDword(IL::kSumOffset, IL::ContentSum(image.data(), image.size()));
    m_Sim.Start(image);
    ASSERT_TRUE(m_Sim.m_Runtime.GetImage().IsValid());
    Run(1);
    EXPECT_EQ(Alarms().GetLoadResult(), CAlarmManager::kLoadBadTable);
    EXPECT_EQ(Alarms().GetAlarmCount(), 0u);
    // Meets the first alarm, whose own record is sound: it must not come either, as no part of the
    // table is kept.
    Memory().SetWord(kFirstWord, 1);
    Run(2);
    EXPECT_EQ(Alarms().GetEntryCount(false), 0u);
    EXPECT_EQ(ShownScreen(), 1);
}

}  // namespace
