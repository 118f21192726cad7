/*
 * Checks the system platform, with its mutexes, threads, clock and window handlers, and the fake
 * one that lets a test control time-outs and workers. The mutex and thread tests use real threads
 * and short waits, while the clock tests inject a host time that they alone advance. The fake
 * records locks, unlocks and sleeps and runs a worker only when RunThread() is called, so its
 * results do not depend on scheduling.
 */
#include "simulator/core/platform/FakePlatform.h"
#include "simulator/core/platform/SystemPlatform.h"

#include "tests/support/LocalTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>

namespace {

using Clock = CSystemPlatform::Clock;

TEST(SystemPlatform, LockWaitsAtMostItsTimeout)
{
    CSystemPlatform platform;
    auto mutex = platform.CreateMutex();
    ASSERT_TRUE(mutex->Lock(0));
    std::atomic<int> result{-1};
    std::atomic<long long> waitedMs{0};
    // The wait has to come from a second thread, as this one already holds the mutex.
    std::jthread other([&] {
        const auto start = std::chrono::steady_clock::now();
        result = mutex->Lock(50) ? 1 : 0;
        waitedMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    });
    other.join();
    EXPECT_EQ(result, 0);
    // 40 rather than 50 leaves room for coarse timers.
    EXPECT_GE(waitedMs, 40);
    mutex->Unlock();

    std::jthread again([&] {
        result = mutex->Lock(50) ? 1 : 0;
        // The thread that takes the mutex also gives it back.
        if (result == 1)
            mutex->Unlock();
    });
    again.join();
    EXPECT_EQ(result, 1);
}

TEST(SystemPlatform, StopThreadsEndsAndJoinsWorkers)
{
    CSystemPlatform platform;
    std::atomic<int> running{0};
    std::atomic<int> finished{0};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(platform.StartThread([&](std::stop_token a_Stop) {
            ++running;
            while (!a_Stop.stop_requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++finished;
        }));
    }
    // Waits until both loops run, so that the stop request meets working threads. StopThreads()
    // has to join them as well, because they use the local counters by reference.
    while (running < 2)
        std::this_thread::yield();
    platform.StopThreads();
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(platform.StartThread({}));
}

TEST(SystemPlatform, ClockIsAnOffsetOverTheHostClock)
{
    CSystemPlatform platform;
    Clock::time_point host = Clock::from_time_t(LocalSeconds(2024, 3, 10, 12, 0, 0));
    platform.SetTimeSource([&] { return host; });
    // The bytes run second, minute, hour, day, month from 1, and year from 1900: 124 is 2024.
    EXPECT_EQ(platform.ReadRtc(), (CRtcBytes{0, 0, 12, 10, 3, 124}));

    // The panel sets 2009-07-01 08:30:15; the host clock is left alone.
    ASSERT_TRUE(platform.WriteRtc(CRtcBytes{15, 30, 8, 1, 7, 109}));
    EXPECT_EQ(platform.ReadRtc(), (CRtcBytes{15, 30, 8, 1, 7, 109}));
    // The clock keeps its difference from the host, so 61 seconds there turn 08:30:15 into
    // 08:31:16.
    host += std::chrono::seconds(61);
    EXPECT_EQ(platform.ReadRtc(), (CRtcBytes{16, 31, 8, 1, 7, 109}));
}

TEST(SystemPlatform, ImpossibleDatesAreRefused)
{
    CSystemPlatform platform;
    Clock::time_point host = Clock::from_time_t(LocalSeconds(2024, 3, 10, 12, 0, 0));
    platform.SetTimeSource([&] { return host; });
    const CRtcBytes refused[] = {
        {0, 0, 0, 30, 2, 124},  // 30 February
        {0, 0, 24, 1, 1, 124},  // hour 24
        {60, 0, 0, 1, 1, 124},  // second 60
        {0, 60, 0, 1, 1, 124},  // minute 60
        {0, 0, 0, 0, 1, 124},   // day 0
        {0, 0, 0, 1, 13, 124},  // month 13
        {0, 0, 0, 1, 0, 124},   // month 0
    };
    for (const CRtcBytes& time : refused)
        EXPECT_FALSE(platform.WriteRtc(time)) << int(time[kRtcDay]) << "." << int(time[kRtcMonth]);
    // A refused time leaves the offset as it was.
    EXPECT_EQ(platform.ReadRtc(), (CRtcBytes{0, 0, 12, 10, 3, 124}));
    EXPECT_TRUE(platform.WriteRtc(CRtcBytes{0, 0, 0, 29, 2, 124}));  // 2024 is a leap year
}

TEST(SystemPlatform, BeepAndRefreshReachTheWindowsHandlers)
{
    CSystemPlatform platform;
    platform.Beep(500);  // no handler yet: nothing happens
    platform.RefreshPanel();
    int beeps = 0, refreshes = 0;
    platform.SetBeepHandler([&] { ++beeps; });
    platform.SetRefreshHandler([&] { ++refreshes; });
    platform.Beep(500);
    platform.Beep(1);
    platform.RefreshPanel();
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(refreshes, 1);
}

TEST(MutexLock, AWaitThatRunsOutLeavesTheMutexAlone)
{
    CFakePlatform platform;
    auto mutex = platform.CreateMutex();
    CFakeMutex& fake = *platform.m_Mutexes.at(0);
    {
        CMutexLock lock(*mutex);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_EQ(fake.m_LastTimeoutMs, 3000u);
        CMutexLock nested(*mutex);  // would wait for ever on a real mutex
        EXPECT_FALSE(nested.IsLocked());
    }
    EXPECT_FALSE(fake.m_Held);
    EXPECT_EQ(fake.m_Locks, 1);
    // nested is destroyed first. It holds nothing and must not unlock, or this count would be 2
    // and the mutex would be free while lock still relies on it.
    EXPECT_EQ(fake.m_Unlocks, 1);

    fake.m_TimeOut = true;
    {
        CMutexLock lock(*mutex);
        EXPECT_FALSE(lock.IsLocked());
    }
    EXPECT_EQ(fake.m_Unlocks, 1);
    // Counts the nested lock and the forced time-out.
    EXPECT_EQ(fake.m_TimedOut, 2);
}

TEST(FakePlatform, WorkersRunOnlyWhenTheTestSaysSo)
{
    CFakePlatform platform;
    int passes = 0;
    ASSERT_TRUE(platform.StartThread([&](std::stop_token a_Stop) {
        while (!a_Stop.stop_requested()) {
            ++passes;
            platform.Sleep(10);
        }
    }));
    EXPECT_EQ(passes, 0);
    platform.m_OnSleep = [&](std::uint32_t) {
        // The third sleep asks for the stop; without it the worker's loop would not end. Three
        // sleeps of 10 ms give the 30 below.
        if (platform.m_Sleeps == 3)
            platform.m_Stop.request_stop();
    };
    platform.RunThread(0);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(platform.m_SleptMs, 30u);

    platform.m_RefuseThreads = true;
    EXPECT_FALSE(platform.StartThread([](std::stop_token) {}));
}

}  // namespace
