// Port threads against the simulated PLC on the real platform. These runs
// are what the ThreadSanitizer build watches.

#include "simulator/core/platform/SystemPlatform.h"
#include "simulator/core/runtime/SimContext.h"
#include "simulator/core/runtime/SimRuntime.h"
#include "tests/simdata/CommFixture.h"
#include "tests/simimage/SampleImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Waits (on the real clock) until a_Done holds; false after 20 s.
template <class Done>
bool WaitFor(Done a_Done)
{
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!a_Done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

TEST(ThreadedChannels, ValuesFlowBetweenTheDialogAndBothPortThreads)
{
    CSystemPlatform platform;
    CSimContext context(platform);
    CPortChannels& channels = context.GetChannels();
    for (int port = 0; port < 2; ++port) {
        SComRecord com;
        com.m_Port = static_cast<std::uint8_t>(port);
        channels.GetChannel(port)->SetComRecord(com.Bytes());
        ASSERT_TRUE(channels.StartPortThread(port));
    }
    const CPlcAddrRec shown[] = {PlcWords(10, 2, 0), PlcWords(10, 2, 1)};
    CElementItems first(channels, CElementItems::kMaskShown, std::span(shown, 1));
    CElementItems second(channels, CElementItems::kMaskShown, std::span(shown + 1, 1));
    for (int port = 0; port < 2; ++port) {
        channels.GetChannel(port)->BuildScreenPoll();
        channels.GetChannel(port)->EnablePolling();
    }
    CDataItem toFirst(shown[0]);
    CDataItem toSecond(shown[1]);
    channels.Write(toFirst, Bytes{1, 2, 3, 4});
    channels.Write(toSecond, Bytes{5, 6, 7, 8});

    const auto shows = [](CElementItems& a_Items, const Bytes& a_Value) {
        a_Items.Refresh();
        Bytes value(4);
        return a_Items.IsValid() && a_Items.GetValue(0, value) && value == a_Value;
    };
    EXPECT_TRUE(WaitFor([&] { return shows(first, Bytes{1, 2, 3, 4}) && shows(second, Bytes{5, 6, 7, 8}); }));

    // Screen changes while the threads read: the old requests are retired, new ones built.
    for (int round = 0; round < 3; ++round) {
        for (int port = 0; port < 2; ++port) {
            CPortChannel& channel = *channels.GetChannel(port);
            channel.DisablePolling();
            channel.ClearScreenPoll();
            channel.BuildScreenPoll();
            channel.EnablePolling();
            // The status reads the state while the thread serves.
            EXPECT_NE(channel.GetState() & CPortChannel::kStatePolling, 0u);
            EXPECT_FALSE(channel.IsSuspended());
        }
        std::this_thread::sleep_for(30ms);
    }

    // A one-shot read and a fault switched on and off by the dialog thread.
    CDataItem once(PlcWords(11, 1, 1));
    channels.AddRequest(once, kRequestOneShot);
    Bytes value(2);
    EXPECT_TRUE(WaitFor([&] { return channels.Read(once, value, kRequestOneShot) == 2; }));
    EXPECT_EQ(value, (Bytes{7, 8}));
    context.GetInternalMemory().SetWord(CInternalMemory::kSwitchesWord, 0x10);  // port 1 times out
    EXPECT_TRUE(WaitFor([&] {
        second.Refresh();
        return second.GetItem(0)->GetStatus() == CDataItem::kStatusTimeout;
    }));
    context.GetInternalMemory().SetWord(CInternalMemory::kSwitchesWord, 0);
    EXPECT_TRUE(WaitFor([&] { return shows(second, Bytes{5, 6, 7, 8}); }));
}

TEST(ThreadedChannels, TheRuntimeStartsThePortThreadsAndJoinsThemAtExit)
{
    CSystemPlatform platform;
    std::vector<std::uint8_t> image = BuildSampleImage().m_Bytes;
    {
        CSimRuntime runtime(platform);
        runtime.Start(GetLcdGeometry(0), image);
        CPortChannels& channels = runtime.GetContext().GetChannels();
        EXPECT_TRUE(channels.GetChannel(0)->HasComRecord());
        EXPECT_TRUE(channels.GetChannel(1)->HasComRecord());
        CDataItem item(PlcWords(3, 1, 1));
        channels.Write(item, Bytes{9, 0});
        EXPECT_TRUE(WaitFor([&] { return channels.GetChannel(1)->GetWriteQueueCount() == 0; }));
        for (int i = 0; i < 5; ++i) {
            runtime.Tick();
            runtime.Step();
        }
    }
    // The runtime is gone and its threads with it: nothing is left to stop.
    platform.StopThreads();
}

}  // namespace
