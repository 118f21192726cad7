// Trend buffers sampled for the whole run and the trend graphs drawn from
// them, on images the editor's compiler made.
#include "tests/simscreen/PanelProject.h"

#include "model/element/TrendGE.h"
#include "simulator/core/trend/TrendBuffer.h"
#include "simulator/core/trend/TrendElement.h"

namespace {

constexpr int kTrendScreen = 5;
constexpr int kGraphWidth = 41;
constexpr int kGraphHeight = 21;

struct CGraphSpec {
    QPoint m_At;
    int m_Word;  // LW of the sampled value
    int m_Points;
    int m_DataWidth = kDataWord;
};

// The four graphs of the trend screen, each on its own LW word, sampled
// every tick between 0 and 100.
constexpr int kFivePoints = 0;  // five points across
constexpr int kTenPoints = 1;   // a buffer of ten samples
constexpr int kOnePoint = 2;    // one point: no steps across
constexpr int kWideValue = 3;   // a double-word channel on a word sample
const CGraphSpec kGraphs[] = {
    {QPoint(0, 0), 20, 5},
    {QPoint(50, 0), 21, 10},
    {QPoint(100, 0), 22, 1},
    {QPoint(0, 30), 23, 3, kDataDWord},
};

std::unique_ptr<CTrendGE> MakeTrend(const CGraphSpec& a_Spec, const CAddr& a_Address, int a_Period = 1)
{
    auto pTrend = std::make_unique<CTrendGE>();
    pTrend->SetLeft(a_Spec.m_At.x());
    pTrend->SetTop(a_Spec.m_At.y());
    pTrend->SetWidth(kGraphWidth);
    pTrend->SetHeight(kGraphHeight);
    pTrend->m_Addr.CopyFrom(a_Address);
    pTrend->m_DataType = kDataSigned;
    pTrend->m_DataWidth = a_Spec.m_DataWidth;
    pTrend->m_LowerValue = 0;
    pTrend->m_UpperValue = 100;
    pTrend->m_Points = a_Spec.m_Points;
    pTrend->m_SamplingPeriod = a_Period;
    return pTrend;
}

class TrendProjectTest : public PanelProjectTest {
protected:
    void SetUp() override
    {
        PanelProjectTest::SetUp();
        m_Project.GetGlobalSetting().SetInitialScreen(kTrendScreen);
        AddScreen(kTrendScreen, [](CHMIFrame& a_Screen) {
            for (const CGraphSpec& spec : kGraphs)
                a_Screen.AddPart(MakeTrend(spec, PanelAddress(CAddr::WidthWord, "LW", spec.m_Word, true)));
        });
    }

    // The buffer that samples LW a_Word.
    const CTrendBuffer* BufferOf(int a_Word)
    {
        const CTrendBufferSet& trends = m_Sim.Context().GetTrends();
        for (std::uint32_t i = 0; i < trends.GetCount(); ++i) {
            const CTrendBuffer* buffer = trends.GetBuffer(i);
            if (buffer && buffer->GetItem().GetAddress().IsLW() &&
                buffer->GetItem().GetAddress().GetStart() == std::uint32_t(a_Word))
                return buffer;
        }
        return nullptr;
    }

    // One main step per value, each value written to every graph's word first.
    void StepValues(std::initializer_list<int> a_Values)
    {
        for (const int value : a_Values) {
            for (const CGraphSpec& spec : kGraphs)
                Memory().SetWord(std::uint32_t(spec.m_Word), std::uint16_t(value));
            Run(1);
        }
    }

    bool GraphPixel(int a_Graph, int a_X, int a_Y)
    {
        const QPoint at = kGraphs[a_Graph].m_At;
        return m_Sim.m_Runtime.GetFrame().GetPixel(at.x() + a_X, at.y() + a_Y);
    }
    // The rightmost column of the graph with a set pixel; -1 for none.
    int RightmostColumn(int a_Graph)
    {
        for (int x = kGraphWidth - 1; x >= 0; --x)
            for (int y = 0; y < kGraphHeight; ++y)
                if (GraphPixel(a_Graph, x, y))
                    return x;
        return -1;
    }
};

std::uint16_t SampleWord(const CTrendBuffer& a_Buffer, std::uint32_t a_Index)
{
    std::uint8_t bytes[2] = {};
    return a_Buffer.GetSample(a_Index, bytes) ? std::uint16_t(bytes[0] | bytes[1] << 8) : 0xFFFF;
}

}  // namespace

TEST_F(TrendProjectTest, BufferKeepsItsCapacityOfNewestSamplesWhileItsCountGrows)
{
    m_Sim.Start(Compile());
    ASSERT_EQ(m_Sim.Context().GetTrends().GetCount(), std::size(kGraphs));
    for (int value = 1; value <= 25; ++value)
        StepValues({value});
    const CTrendBuffer* buffer = BufferOf(kGraphs[kTenPoints].m_Word);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetCapacity(), 10u);
    EXPECT_EQ(buffer->GetCount(), 25u);
    for (std::uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(SampleWord(*buffer, i), 25 - i) << i;
    std::uint8_t bytes[2] = {};
    EXPECT_FALSE(buffer->GetSample(10, bytes));
    EXPECT_FALSE(m_Sim.Context().GetTrends().GetSample(std::size(kGraphs), 0, bytes));
}

TEST_F(TrendProjectTest, SamplingIntervalTakesOneSamplePerPeriod)
{
    m_Project.GetScreens().back()->AddPart(
        MakeTrend({QPoint(100, 30), 24, 5}, PanelAddress(CAddr::WidthWord, "LW", 24, true), 4));
    m_Sim.Start(Compile());
    Run(40);
    const CTrendBuffer* buffer = BufferOf(24);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetCount(), 10u);
    EXPECT_EQ(BufferOf(kGraphs[kFivePoints].m_Word)->GetCount(), 40u);
}

TEST_F(TrendProjectTest, GraphDrawsTheSamplesThatExistFromTheLeft)
{
    m_Sim.Start(Compile());
    // Three samples on five points: j = 0, 1, 2 at x = 41 * j / 4.
    StepValues({0, 100, 50});
    // 0 on the bottom row, 100 on the top, 50 at (21 * 50 + 50) / 100 = 11 rows up.
    EXPECT_TRUE(GraphPixel(kFivePoints, 0, 20));
    EXPECT_TRUE(GraphPixel(kFivePoints, 10, 0));
    EXPECT_TRUE(GraphPixel(kFivePoints, 20, 9));
    EXPECT_EQ(RightmostColumn(kFivePoints), 20);
    // Once there are more samples than points the oldest drop out on the left.
    StepValues({50, 50, 50});
    EXPECT_TRUE(GraphPixel(kFivePoints, 0, 0));
    EXPECT_FALSE(GraphPixel(kFivePoints, 0, 20));
    EXPECT_EQ(RightmostColumn(kFivePoints), kGraphWidth - 1);
}

TEST_F(TrendProjectTest, ValuesOutsideTheRangeClampToTheTopAndBottomRows)
{
    m_Sim.Start(Compile());
    // 500 above the maximum, then -5 below the minimum; ten points: x = 41 * j / 9.
    StepValues({500, std::uint16_t(-5)});
    EXPECT_TRUE(GraphPixel(kTenPoints, 0, 0));
    EXPECT_TRUE(GraphPixel(kTenPoints, 4, kGraphHeight - 1));
    EXPECT_EQ(RightmostColumn(kTenPoints), 4);
}

TEST_F(TrendProjectTest, OnePointGraphAndWideChannelDrawInsideTheirBounds)
{
    m_Sim.Start(Compile());
    StepValues({50, 50, 50});
    // One point stands at x = 0 and shows the newest sample.
    EXPECT_TRUE(GraphPixel(kOnePoint, 0, 9));
    EXPECT_EQ(RightmostColumn(kOnePoint), 0);
    // A double-word channel over a word sample reads the word and no further.
    ASSERT_EQ(BufferOf(kGraphs[kWideValue].m_Word)->GetSampleSize(), 2u);
    EXPECT_TRUE(GraphPixel(kWideValue, 0, 9));
    EXPECT_TRUE(GraphPixel(kWideValue, 20, 9));
    EXPECT_FALSE(GraphPixel(kWideValue, 20, 20));
}

TEST_F(TrendProjectTest, PlcTrendSamplesOnlyReadsThatSucceed)
{
    // Clear of the status line, which tells of the timeouts mid-screen.
    const CGraphSpec plcGraph{QPoint(150, 42), 0, 5};
    m_Project.GetScreens().back()->AddPart(MakeTrend(plcGraph, PanelAddress(CAddr::WidthWord, "4X", 7, false)));
    for (const bool timeout : {false, true}) {
        SCOPED_TRACE(timeout);
        CSimHarness sim;
        sim.Start(Compile());
        const CTrendBufferSet& trends = sim.Context().GetTrends();
        const CTrendBuffer* buffer = nullptr;
        for (std::uint32_t i = 0; i < trends.GetCount(); ++i)
            if (!trends.GetBuffer(i)->GetItem().GetAddress().IsInternal())
                buffer = trends.GetBuffer(i);
        ASSERT_NE(buffer, nullptr);
        WritePlcWord(sim.Context(), buffer->GetItem().GetAddress(), 0x1234);
        // Switch bit 2: port 0 answers every request with a timeout.
        sim.Context().GetInternalMemory().SetWord(CInternalMemory::kSwitchesWord, timeout ? 0x4 : 0);
        for (int i = 0; i < 20; ++i) {
            sim.m_Runtime.Tick();
            sim.Context().GetChannels().GetChannel(0)->ServicePass();
            sim.m_Runtime.Step();
        }
        bool drawn = false;
        for (int x = 0; x < kGraphWidth; ++x)
            for (int y = 0; y < kGraphHeight; ++y)
                drawn |= sim.m_Runtime.GetFrame().GetPixel(plcGraph.m_At.x() + x, plcGraph.m_At.y() + y);
        EXPECT_EQ(drawn, !timeout);
        if (timeout) {
            EXPECT_EQ(buffer->GetCount(), 0u);
        } else {
            // A read queued in one step is served and taken in the next: one
            // sample every second tick.
            EXPECT_GE(buffer->GetCount(), 9u);
            EXPECT_EQ(SampleWord(*buffer, 0), 0x1234);
        }
    }
}
