#include "simulator/core/runtime/SimHarness.h"
#include "tests/simimage/SampleImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SimRuntime, StartupAndMainStepRunTheirStagesInOrder)
{
    CSimHarness sim;
    std::vector<int> calls;
    // Registered out of order on purpose: the stage decides when a handler runs.
    for (unsigned stage : {3u, 0u, 5u, 1u, 4u, 2u})
        sim.m_Runtime.AddStartupHandler(static_cast<EStartupStage>(stage),
                                        [&calls, stage] { calls.push_back(100 + static_cast<int>(stage)); });
    // The test comes before the decrement, so the body sees 9 down to 0 and the unsigned counter
    // never reaches the body wrapped round.
    for (unsigned stage = kMainStepStageCount; stage-- > 0;)
        sim.m_Runtime.AddStepHandler(static_cast<EMainStepStage>(stage),
                                     [&calls, stage] { calls.push_back(static_cast<int>(stage)); });
    sim.Start(BuildSampleImage().m_Bytes);
    EXPECT_EQ(calls, (std::vector<int>{100, 101, 102, 103, 104, 105}));
    // Drops the startup entries, so the next comparison sees one main step alone.
    calls.clear();
    sim.m_Runtime.Step();
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(SimRuntime, TicksCountIndependentlyOfSteps)
{
    CSimHarness sim;
    int steps = 0;
    sim.m_Runtime.AddStepHandler(kStepKeyInput, [&steps] { ++steps; });
    sim.Start(BuildSampleImage().m_Bytes);
    // Five ticks with three main steps each: 5 x 3 = 15 steps.
    sim.Run(5, 3);
    EXPECT_EQ(sim.m_Runtime.GetTickCounter().GetCount(), 5u);
    EXPECT_EQ(steps, 15);
}

TEST(SimRuntime, ImageAndLcdAfterStart)
{
    CSimHarness sim;
    sim.Start(BuildSampleImage().m_Bytes);
    EXPECT_TRUE(sim.m_Runtime.GetImage().IsValid());
    EXPECT_EQ(sim.m_Runtime.GetFrame().GetWidth(), 192);
    EXPECT_EQ(sim.m_Runtime.GetFrame().GetHeight(), 64);
    // 192 pixels take 24 bytes per row, and 24 x 64 rows = 1536.
    EXPECT_EQ(sim.m_Runtime.GetFrame().GetBufferSize(), 1536u);
    EXPECT_EQ(sim.m_Platform.GetLcdWidth(), 192);
    EXPECT_EQ(sim.m_Platform.GetLcdHeight(), 64);
}

TEST(SimRuntime, MissingImageKeepsRunningOnAnEmptyOne)
{
    CSimHarness sim;
    sim.Start(std::string("/nonexistent/demo.bin~"));
    EXPECT_EQ(sim.m_Runtime.GetImage().GetStatus(), CHmiImage::kFileMissing);
    // 0 is the answer for a screen that was not found.
    EXPECT_EQ(sim.m_Runtime.GetImage().FindScreen(1), 0u);
    sim.Run(3);
    EXPECT_EQ(sim.m_Runtime.GetTickCounter().GetCount(), 3u);
    EXPECT_EQ(sim.m_Runtime.GetFrame().GetWidth(), 192);
}

TEST(SimRuntime, WheelCountsOneStepPerMessage)
{
    CSimHarness sim;
    sim.Start(BuildSampleImage().m_Bytes);
    for (int delta : {120, 240, -120, 0, 1})
        sim.m_Runtime.OnWheel(delta);
    EXPECT_EQ(sim.m_Runtime.GetWheelCounter(), 1) << "+1 +1 -1 -1 +1";
    // A signed 16-bit counter, held at both ends: wrapped, it would turn round.
    sim.m_Runtime.SetWheelCounter(32767);
    sim.m_Runtime.OnWheel(120);
    EXPECT_EQ(sim.m_Runtime.GetWheelCounter(), 32767);
    sim.m_Runtime.SetWheelCounter(-32768);
    sim.m_Runtime.OnWheel(-120);
    EXPECT_EQ(sim.m_Runtime.GetWheelCounter(), -32768);
}

TEST(SimRuntime, BacklightChangeAsksForARepaint)
{
    CSimHarness sim;
    sim.Start(BuildSampleImage().m_Bytes);
    EXPECT_TRUE(sim.m_Runtime.IsBacklightOn());
    // The backlight is already on, so this sets nothing new and must not ask for a repaint. The
    // second switch-off below is the same case.
    sim.m_Runtime.SetBacklight(true);
    EXPECT_EQ(sim.m_Platform.m_Refreshes, 0);
    sim.m_Runtime.SetBacklight(false);
    sim.m_Runtime.SetBacklight(false);
    EXPECT_EQ(sim.m_Platform.m_Refreshes, 1);
    EXPECT_FALSE(sim.m_Runtime.IsBacklightOn());
}

TEST(SimRuntime, FrameAsPlainPbm)
{
    CSimHarness sim;
    sim.Start(BuildSampleImage().m_Bytes, CLcdGeometry{0, 0, 10, 3});
    sim.m_Runtime.GetFrame().SetPixel(0, 0, true);
    sim.m_Runtime.GetFrame().SetPixel(9, 2, true);
    sim.m_Runtime.GetFrame().SetPixel(4, 1, true);
    EXPECT_EQ(sim.FramePbm(),
              "P1\n10 3\n"
              "1000000000\n"
              "0000100000\n"
              "0000000001\n");
    // The frame bytes: bit x % 8 of byte x / 8, two bytes per row.
    const auto bytes = sim.m_Runtime.GetFrame().GetBuffer();
    ASSERT_EQ(bytes.size(), 6u);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[2], 0x10);
    // Pixel (9, 2) lies in byte 2 x 2 + 9 / 8 = 5 at bit 9 % 8 = 1, hence 0x02.
    EXPECT_EQ(bytes[5], 0x02);
}

}  // namespace
