/*
 * Checks what a started simulator holds: paths derived from the image, the order of stage
 * handlers, the port threads and the clock words. The first three tests use a harness whose
 * platform records sleeps and threads, so a thread body can be run on request. The last one builds
 * a runtime over the system platform, with a fixed time source in place of the host clock.
 */
#include "simulator/core/platform/SystemPlatform.h"
#include "simulator/core/runtime/SimHarness.h"
#include "tests/simimage/SampleImage.h"

#include "tests/support/LocalTime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace {

TEST(SimContext, TheRuntimeKeepsTheImagePath)
{
    CSimHarness sim;
    sim.Start(BuildSampleImage().m_Bytes, std::string("/srv/cabinet/p/demo.bin~"));
    EXPECT_EQ(sim.Context().GetImagePath(), "/srv/cabinet/p/demo.bin~");
    // The retentive file sits beside the image: the whole ending .bin~ gives way to .rcp, so
    // demo.bin~ becomes demo.rcp in the same folder.
    EXPECT_EQ(sim.Context().GetRetentiveFile().GetPath(), "/srv/cabinet/p/demo.rcp");

    // A missing image keeps its path too.
    CSimHarness missing;
    missing.Start(std::string("/nonexistent/cabinet/x.bin~"));
    EXPECT_EQ(missing.Context().GetRetentiveFile().GetPath(), "/nonexistent/cabinet/x.rcp");
}

TEST(SimContext, AStageRunsAllItsHandlersInTheirOrder)
{
    CSimHarness sim;
    std::vector<int> calls;
    sim.m_Runtime.AddStartupHandler(kStartupAlarms, [&calls] { calls.push_back(1); });
    sim.m_Runtime.AddStartupHandler(kStartupComPorts, [&calls] { calls.push_back(0); });
    sim.m_Runtime.AddStartupHandler(kStartupAlarms, [&calls] { calls.push_back(2); });
    sim.m_Runtime.AddStepHandler(kStepAlarms, [&calls] { calls.push_back(10); });
    sim.m_Runtime.AddStepHandler(kStepAlarms, [&calls, &sim] {
        calls.push_back(11);
        // A handler that adds another: it runs from the next step on.
        sim.m_Runtime.AddStepHandler(kStepAlarms, [&calls] { calls.push_back(12); });
    });
    sim.Start(BuildSampleImage().m_Bytes);
    // Handler 0 was registered second yet comes first, because the com port stage runs before the
    // alarm stage; within the alarm stage 1 and 2 keep their order of registration.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
    calls.clear();
    sim.m_Runtime.Step();
    EXPECT_EQ(calls, (std::vector<int>{10, 11, 12}));
}

TEST(SimContext, PortThreadsStartFromTheKeptRecords)
{
    CSimHarness sim;
    sim.Start(BuildSampleImage().m_Bytes);
    // The sample has records for ports 0, 1 and 2; two are kept.
    EXPECT_EQ(sim.m_Platform.m_Threads.size(), 2u);
    CPortChannels& channels = sim.Context().GetChannels();
    EXPECT_EQ(channels.GetChannel(0)->ComWord(ImageLayout::kPortWordsPerPacketOffset), 32);
    EXPECT_EQ(channels.GetChannel(1)->ComByte(ImageLayout::kPortIndexOffset), 1);
    EXPECT_FALSE(channels.GetWordSwap());
    // The channels use the one communication lock, created with them.
    ASSERT_FALSE(sim.m_Platform.m_Mutexes.empty());

    // Thread 0 serves port 0: its start call, then passes until stopped.
    sim.m_Platform.m_OnSleep = [&sim](std::uint32_t) {
        // Stopping from the sleep hook is what lets RunThread return, so the hook has to be in
        // place before that call; the 300 ms limit leaves room for the 100 ms start call.
        if (sim.m_Platform.m_SleptMs > 300)
            sim.m_Platform.m_Stop.request_stop();
    };
    sim.m_Platform.RunThread(0);
    EXPECT_GE(sim.m_Platform.m_SleptMs, 100u);  // the simulated PLC's start call

    CSimHarness empty;
    empty.Start(std::string("/nonexistent/demo.bin~"));
    EXPECT_TRUE(empty.m_Platform.m_Threads.empty());
    EXPECT_FALSE(empty.Context().GetChannels().GetChannel(0)->HasComRecord());
}

TEST(SimContext, TheMainStepKeepsTheClockWords)
{
    CSystemPlatform platform;
    const auto host = CSystemPlatform::Clock::from_time_t(LocalSeconds(2024, 3, 10));
    platform.SetTimeSource([host] { return host; });
    CSimRuntime runtime(platform);
    runtime.Start(GetLcdGeometry(0), std::vector<std::uint8_t>{});
    for (int i = 0; i < 10; ++i) {
        runtime.Tick();
        runtime.Step();
    }
    CInternalMemory& memory = runtime.GetContext().GetInternalMemory();
    EXPECT_EQ(memory.GetWord(CInternalMemory::kClockWord), 2024);
    memory.SetWord(CInternalMemory::kClockWord, 2030);
    runtime.Step();
    // The Step above carries the written year into the clock, which counts years from 1900: 2030
    // is read back as 130, and the untouched month stays 3.
    EXPECT_EQ(platform.ReadRtc()[kRtcYear], 130);
    EXPECT_EQ(platform.ReadRtc()[kRtcMonth], 3);
    // The host clock this simulator runs over is today's, not 2030's.
    std::tm now{};
    const std::time_t seconds = std::time(nullptr);
    localtime_r(&seconds, &now);
    EXPECT_LT(now.tm_year, 130);
}

}  // namespace
