// Data transfers of images the editor's compiler made: timed copies while a
// screen is shown, copies after trigger edges, count limits, failed reads.
#include "tests/simscreen/PanelProject.h"

#include "model/transfer/DataTransferItem.h"
#include "simulator/core/transfer/DataTransfer.h"

#include <array>

namespace {

constexpr int kSourceWord = 30;
constexpr int kDestinationWord = 31;
constexpr int kTriggerBit = 5;  // 0X 5 on the PLC

// A timed copy of one word. Screen 0 ties it to no screen and count 0 sets no limit. MakeTriggered
// replaces the trigger set here.
CDataTransferItem MakeTransfer(int a_Period, quint16 a_Screen, quint16 a_Count)
{
    CDataTransferItem item;
    item.m_Timed = true;
    item.m_Source = PanelAddress(CAddr::WidthWord, "LW", kSourceWord, true);
    item.m_Destination = PanelAddress(CAddr::WidthWord, "LW", kDestinationWord, true);
    item.m_Trigger = PanelAddress(CAddr::WidthBit, "LW.B", 0, true);
    item.m_Period = a_Period;
    item.m_Screen = a_Screen;
    item.m_Count = a_Count;
    item.m_Length = 1;
    return item;
}

// Starts from a timed item with period 2 and lets edges of a PLC bit start it instead, so a_Count
// limits each run.
CDataTransferItem MakeTriggered(int a_TriggerType, quint16 a_Count)
{
    CDataTransferItem item = MakeTransfer(2, 0, a_Count);
    item.m_Timed = false;
    item.m_TriggerType = a_TriggerType;
    item.m_Trigger = PanelAddress(CAddr::WidthBit, "0X", kTriggerBit, false);
    return item;
}

class TransferProjectTest : public PanelProjectTest {
protected:
    // Items have to be added before the project is compiled, as the panel runs from the compiled
    // image. A failed ASSERT_TRUE leaves only this helper, not the test.
    void AddTransfer(const CDataTransferItem& a_Item) { ASSERT_TRUE(m_Project.GetDataTransferTable().AddItem(a_Item)); }

    // To be called once the panel is started. EXPECT_NE is used because ASSERT_NE cannot stand in
    // a function that returns a value.
    const CDataTransfer& Transfer(std::uint32_t a_Index = 0)
    {
        const CDataTransfer* transfer = m_Sim.Context().GetTransfers().GetTransfer(a_Index);
        EXPECT_NE(transfer, nullptr);
        return *transfer;
    }

    // a_Ticks ticks, the source (the panel word, or a_PlcSource) a new value
    // before each; the ticks at which the destination took a new value.
    std::vector<std::uint32_t> RunCopies(int a_Ticks, const CPlcAddrRec* a_PlcSource = nullptr)
    {
        std::vector<std::uint32_t> copies;
        for (int i = 0; i < a_Ticks; ++i) {
            ++m_Value;
            if (a_PlcSource)
                WritePlcWord(m_Sim.Context(), *a_PlcSource, m_Value);
            else
                Memory().SetWord(kSourceWord, m_Value);
            const std::uint16_t before = Memory().GetWord(kDestinationWord);
            Run(1);
            if (Memory().GetWord(kDestinationWord) != before)
                copies.push_back(m_Sim.m_Runtime.GetTickCounter().GetCount());
        }
        return copies;
    }

    // Writes straight into the simulated PLC, so the panel learns of the change only through its
    // own reads.
    void SetPlcBit(const CPlcAddrRec& a_Address, bool a_On)
    {
        const std::uint8_t value = a_On ? 1 : 0;
        m_Sim.Context().GetSimPlc().Write(a_Address.GetDeviceKey(), a_Address.GetDriverAddress(), 1, &value);
    }
    // Asks the PLC's screen switch for a screen; the copies of a_Ticks ticks
    // from then on.
    std::vector<std::uint32_t> ShowScreen(int a_Number, int a_Ticks)
    {
        Memory().SetWord(kSwitchWord, std::uint16_t(a_Number));
        std::vector<std::uint32_t> copies = RunCopies(a_Ticks);
        // Checked after the ticks, as the display needs them to act on the register.
        EXPECT_EQ(ShownScreen(), a_Number);
        return copies;
    }

    // Runs on from one RunCopies call to the next, so a later call does not begin with a value the
    // destination already holds.
    std::uint16_t m_Value = 1000;
};

}  // namespace

// Sixty ticks hold about six copies, but only five are demanded because the tick of the first is
// left open; the gaps must be exactly 10. As the source rises by 1 a tick, a last copy made 3
// ticks before the end has to hold m_Value - 3.
TEST_F(TransferProjectTest, TimedTransferCopiesEveryIntervalWhileItsScreenIsShown)
{
    AddTransfer(MakeTransfer(10, 1, 0));
    StartPanel();
    const std::vector<std::uint32_t> copies = RunCopies(60);
    ASSERT_GE(copies.size(), 5u);
    for (std::size_t i = 1; i < copies.size(); ++i)
        EXPECT_EQ(copies[i] - copies[i - 1], 10u) << i;
    // The copy is the source's value of that step.
    EXPECT_EQ(Memory().GetWord(kDestinationWord),
              m_Value - (m_Sim.m_Runtime.GetTickCounter().GetCount() - copies.back()));
    EXPECT_TRUE(ShowScreen(2, 40).empty());
    EXPECT_FALSE(Transfer().IsActive());
    // Four copies 10 ticks apart span 30 ticks, so the first must come within 10 ticks of the
    // request.
    EXPECT_EQ(ShowScreen(1, 40).size(), 4u);
}

TEST_F(TransferProjectTest, CountLimitHoldsUntilTheScreenComesAgain)
{
    AddTransfer(MakeTransfer(5, 1, 2));
    StartPanel();
    // Fifty ticks have room for about ten copies at period 5, so it is the limit that ends them at
    // 2.
    EXPECT_EQ(RunCopies(50).size(), 2u);
    EXPECT_FALSE(Transfer().IsActive());
    EXPECT_TRUE(ShowScreen(2, 20).empty());
    // Its screen shown again: the count starts from 0.
    EXPECT_EQ(ShowScreen(1, 50).size(), 2u);
    EXPECT_EQ(Transfer().GetCounter(), 2u);
}

TEST_F(TransferProjectTest, TimedTransferOnEveryScreenStopsAtItsLimit)
{
    AddTransfer(MakeTransfer(3, 0, 4));
    StartPanel();
    EXPECT_EQ(RunCopies(40).size(), 4u);
    // A transfer tied to no screen gets no fresh count from a screen change: its four copies are
    // used up.
    EXPECT_TRUE(ShowScreen(2, 20).empty());
}

// Copies expected in the window after each edge: a run of 3, or 0 for an edge the type does not
// react to.
struct CTriggerCase {
    int m_Type;
    std::array<std::size_t, 2> m_Copies;  // after 0 -> 1, after 1 -> 0
};

class TriggerEdgeTest : public TransferProjectTest, public ::testing::WithParamInterface<CTriggerCase> {};

TEST_P(TriggerEdgeTest, EdgesStartRunsOfTheLimitedCount)
{
    AddTransfer(MakeTriggered(GetParam().m_Type, 3));
    StartPanel();
    const CPlcAddrRec trigger = Transfer().GetTrigger().GetAddress();
    EXPECT_TRUE(RunCopies(20).empty());
    // The second round shows that a finished run can be started again by the next edge.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SetPlcBit(trigger, true);
        // Forty ticks leave room for reading the trigger and for all 3 copies, so none slips into
        // the window of the next edge.
        EXPECT_EQ(RunCopies(40).size(), GetParam().m_Copies[0]);
        SetPlcBit(trigger, false);
        EXPECT_EQ(RunCopies(40).size(), GetParam().m_Copies[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, TriggerEdgeTest,
                         ::testing::Values(CTriggerCase{CDataTransferItem::TriggerRising, {3, 0}},
                                           CTriggerCase{CDataTransferItem::TriggerFalling, {0, 3}},
                                           CTriggerCase{CDataTransferItem::TriggerEither, {3, 3}}));

TEST_F(TransferProjectTest, TriggerAlreadySetAtStartUpIsARisingEdge)
{
    AddTransfer(MakeTriggered(CDataTransferItem::TriggerRising, 3));
    m_Sim.Start(Compile());
    // Set before the test runs a tick, so there is no earlier read of 0 for the edge to start
    // from.
    SetPlcBit(Transfer().GetTrigger().GetAddress(), true);
    Run(1);
    EXPECT_EQ(RunCopies(40).size(), 3u);
}

// The copy that reaches the limit comes in the step that would queue the
// next read: no read is queued once the transfer is done.
TEST_F(TransferProjectTest, PlcSourceEveryTickStopsAtItsLimit)
{
    CDataTransferItem item = MakeTriggered(CDataTransferItem::TriggerRising, 3);
    item.m_Period = 1;
    item.m_Source = PanelAddress(CAddr::WidthWord, "4X", 9, false);
    AddTransfer(item);
    StartPanel();
    const CPlcAddrRec source = Transfer().GetSource().GetAddress();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SetPlcBit(Transfer().GetTrigger().GetAddress(), true);
        EXPECT_EQ(RunCopies(30, &source).size(), 3u);
        EXPECT_FALSE(Transfer().IsActive());
        EXPECT_EQ(Transfer().GetCounter(), 3u);
        SetPlcBit(Transfer().GetTrigger().GetAddress(), false);
        EXPECT_TRUE(RunCopies(10, &source).empty());
    }
}

class PlcSourceTest : public TransferProjectTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlcSourceTest, OnlyASuccessfulReadWritesTheDestination)
{
    const bool timeout = GetParam();
    CDataTransferItem item = MakeTransfer(2, 0, 0);
    item.m_Source = PanelAddress(CAddr::WidthWord, "4X", 9, false);
    AddTransfer(item);
    m_Sim.Start(Compile());
    const CPlcAddrRec source = Transfer().GetSource().GetAddress();
    WritePlcWord(m_Sim.Context(), source, 0x4321);
    Memory().SetWord(kDestinationWord, 777);
    // Switch bit 2: port 0 answers every request with a timeout.
    Memory().SetWord(CInternalMemory::kSwitchesWord, timeout ? 0x4 : 0);
    Run(30);
    EXPECT_EQ(Memory().GetWord(kDestinationWord), timeout ? 777 : 0x4321);
}

INSTANTIATE_TEST_SUITE_P(Timeout, PlcSourceTest, ::testing::Bool());

// A range of two words copied element by element: the source's byte order
// is undone and the destination's applied, the order of the words kept.
TEST(DataTransferTest, ByteOrdersOfSourceAndDestination)
{
    struct Case {
        std::uint8_t m_SourceFlags;
        std::uint8_t m_DestinationFlags;
        std::array<std::uint16_t, 2> m_Expected;
    };
    // One swap turns 0x1122 into 0x2211 and two cancel each other.
    const Case cases[] = {
        {0, 0, {0x1122, 0x3344}},
        {CPlcAddrRec::kFlagSwap, 0, {0x2211, 0x4433}},
        {0, CPlcAddrRec::kFlagSwap, {0x2211, 0x4433}},
        {CPlcAddrRec::kFlagSwap, CPlcAddrRec::kFlagSwap, {0x1122, 0x3344}},
    };
    for (const Case& c : cases) {
        // Labels the cases with 0, 2, 1 and 3 times kFlagSwap, so they can be told apart.
        SCOPED_TRACE(int(c.m_SourceFlags) * 2 + c.m_DestinationFlags);
        CFakePlatform platform;
        CSimContext context(platform);
        // The 48-byte record: flags, source, destination, trigger, interval, screen, limit.
        std::array<std::uint8_t, 48> record{};
        record[0] = 0x01;
        const auto put = [&record](std::size_t a_At, const CPlcAddrRec& a_Address) {
            // An address takes 12 bytes: the source at 4 ends where the destination begins at 16,
            // and the trigger at 28 stays zero.
            std::copy(a_Address.GetBytes().begin(), a_Address.GetBytes().end(), record.begin() + a_At);
        };
        put(4, CPlcAddrRec::Make(CPlcAddrRec::kPortInternal, 0, CPlcAddrRec::kAreaLW, 0x22, 2, 50, c.m_SourceFlags));
        put(16,
            CPlcAddrRec::Make(CPlcAddrRec::kPortInternal, 0, CPlcAddrRec::kAreaLW, 0x22, 2, 60, c.m_DestinationFlags));
        // With an interval of 1 the single tick below makes the copy due.
        record[40] = 1;
        CDataTransfer transfer(context.GetChannels(), context.GetTickCounter(), CImageView(record.data(), 48));
        context.GetInternalMemory().SetWord(50, 0x1122);
        context.GetInternalMemory().SetWord(51, 0x3344);
        context.GetTickCounter().Tick();
        transfer.Step(0);
        EXPECT_EQ(context.GetInternalMemory().GetWord(60), c.m_Expected[0]);
        EXPECT_EQ(context.GetInternalMemory().GetWord(61), c.m_Expected[1]);
    }
}
