// The communication status line: station failures counted from the port
// results, the texts chosen and drawn in a blinking box over the screen.
#include "tests/simscreen/PanelProject.h"

#include "simulator/core/memory/InternalMemory.h"

namespace {

// The tests store this mask as the whole switches word, so setting it also clears the other bits,
// and storing 0 ends the timeouts.
constexpr std::uint16_t kPort0Timeouts = 1u << 2;

// Runs a_RunTick until the box is in its shown phase; false when two blink
// periods pass without it.
template <class RunTick>
bool RunIntoShownPhase(const CCommStatus& a_Status, RunTick a_RunTick)
{
    for (std::uint32_t tick = 0; tick < 2 * CCommStatus::kBlinkTicks && !a_Status.GetBlinkPhase(); ++tick)
        a_RunTick();
    return a_Status.GetBlinkPhase();
}

}  // namespace

TEST_F(PanelProjectTest, TenTimeoutsShowTheStatusTextAndOneSuccessClearsIt)
{
    StartPanel();
    Run(4);
    CCommStatus& status = Panel().GetCommStatus();
    EXPECT_EQ(status.GetShownKind(), 0);
    Memory().SetWord(CInternalMemory::kSwitchesWord, kPort0Timeouts);
    // One event per pass; nine are not enough.
    Run(9);
    EXPECT_EQ(status.GetShownKind(), 0);
    Run(1);
    EXPECT_EQ(status.GetShownKind(), 1);
    EXPECT_EQ(status.GetStatusText(), "COM0 PLC1 Timeout");
    // Run into a phase that shows the box, then look at it.
    ASSERT_TRUE(RunIntoShownPhase(status, [this] { Run(1); }));
    ExpectGoldenFrame(m_Sim.FramePbm(), "timeout");
    const std::string shown = m_Sim.FramePbm();
    Run(4);
    EXPECT_FALSE(status.GetBlinkPhase());
    EXPECT_NE(m_Sim.FramePbm(), shown);

    Memory().SetWord(CInternalMemory::kSwitchesWord, 0);
    Run(2);
    EXPECT_EQ(status.GetShownKind(), 0);
    EXPECT_EQ(status.GetStatusText(), "");
    ExpectGoldenFrame(m_Sim.FramePbm(), "screen1_plc_read");
}

TEST_F(PanelProjectTest, ScreenChangeTakesTheStationMessageBackUntilFurtherFailures)
{
    StartPanel();
    Memory().SetWord(CInternalMemory::kSwitchesWord, kPort0Timeouts);
    Run(12);
    CCommStatus& status = Panel().GetCommStatus();
    ASSERT_EQ(status.GetShownKind(), 1);
    Memory().SetWord(kSwitchWord, 2);
    Run(2);
    ASSERT_EQ(ShownScreen(), 2);
    // The timeout switch is still set, so it is the screen change and not a successful read that
    // takes the message away.
    EXPECT_EQ(status.GetShownKind(), 0);
    // Screen 2 polls nothing on port 0: no further failures come.
    Run(5);
    EXPECT_EQ(status.GetShownKind(), 0);
    Memory().SetWord(kSwitchWord, 1);
    // At one event per pass, three ticks add at most three failures, far below the ten needed from
    // zero. The message can return this soon only if the earlier count survived the screen change.
    Run(3);
    EXPECT_EQ(status.GetShownKind(), 1);
}

// A display time of 5 s shows the message for 50 ticks from the step that
// first saw the counter at its limit, although the failures go on; after a
// success the next failures show it again.
TEST_F(PanelProjectTest, StationMessageShowsForTheDisplayTimeOfItsPort)
{
    m_Project.GetPort(0)->m_Advanced.m_MessageTime = 5;
    StartPanel();
    CCommStatus& status = Panel().GetCommStatus();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Memory().SetWord(CInternalMemory::kSwitchesWord, kPort0Timeouts);
        Run(10);
        ASSERT_EQ(status.GetShownKind(), 1);
        Run(49);
        EXPECT_EQ(status.GetShownKind(), 1);
        Run(1);
        EXPECT_EQ(status.GetShownKind(), 0);
        Run(20);
        EXPECT_EQ(status.GetShownKind(), 0);
        Memory().SetWord(CInternalMemory::kSwitchesWord, 0);
        Run(2);
    }
}

TEST_F(PanelProjectTest, EventSlotKeepsTheFirstEventUntilTheStep)
{
    StartPanel();
    CCommStatus& status = Panel().GetCommStatus();
    status.PostEvent(kCommEventTimeout, 1, 7);
    status.PostEvent(kCommEventError, 0, 3);
    // The slot packs the kind in the low bits, the port from bit 8 and the station from bit 16:
    // port 1 and station 7 add 256 + 458752. The second post leaves no trace.
    EXPECT_EQ(status.GetPostedEvent(), std::uint32_t(kCommEventTimeout) | 1u << 8 | 7u << 16);
    // Step is called directly because Run would also service port 0, which could post an event of
    // its own.
    m_Sim.m_Runtime.Step();
    EXPECT_EQ(status.GetPostedEvent(), 0u);
    ASSERT_EQ(status.GetStations().size(), 1u);
    EXPECT_EQ(status.GetStations().front().m_Port, 1);
    EXPECT_EQ(status.GetStations().front().m_Station, 7);
    EXPECT_EQ(status.GetStations().front().m_Counters[1], 1);
}

TEST_F(PanelProjectTest, StatusBitsOutrankStationMessages)
{
    StartPanel();
    CCommStatus& status = Panel().GetCommStatus();
    Memory().SetWord(CInternalMemory::kSwitchesWord, kPort0Timeouts);
    Run(12);
    ASSERT_EQ(status.GetShownKind(), 1);
    status.SetBit(CCommStatus::kBitEntryRefused);
    Run(1);
    EXPECT_EQ(status.GetStatusText(), "Data Invalid");
    // The refused entry shows for 30 ticks from the step that saw it.
    Run(29);
    // 1 + 29 = 30 steps have run since the bit was set; the 31st clears it.
    EXPECT_TRUE(status.TestBit(CCommStatus::kBitEntryRefused));
    Run(1);
    EXPECT_FALSE(status.TestBit(CCommStatus::kBitEntryRefused));
    EXPECT_EQ(status.GetShownKind(), 1);
}

TEST(PanelWithoutImageTest, RefusedImageShowsNoUserDataInChinese)
{
    CSimHarness sim;
    sim.Start(std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    CCommStatus& status = sim.m_Runtime.GetPanel().GetCommStatus();
    sim.Run(1);
    EXPECT_EQ(status.GetShownKind(), CCommStatus::kBitNoUserData);
    EXPECT_EQ(status.GetStatusText(), "\xD7\xE9 \xCC\xAC \xCE\xDE \xD0\xA7 ");
    ASSERT_TRUE(RunIntoShownPhase(status, [&sim] { sim.Run(1); }));
    ExpectGoldenFrame(sim.FramePbm(), "no_user_data");
    EXPECT_EQ(status.GetLineRect(12), CLcdRect::FromSize((192 - 78) / 2, 24, 78, 16));
}
