#pragma once

#include "simulator/core/platform/Platform.h"

#include <vector>

// A platform for tests: nothing sleeps, no thread starts by itself, the clock
// is a settable value, and every call is counted.
class CFakeMutex : public CPlatformMutex {
public:
    bool Lock(std::uint32_t a_TimeoutMs) override;
    void Unlock() override;

    bool m_Held = false;
    bool m_TimeOut = false;  // set: every wait runs out
    int m_Locks = 0;
    int m_Unlocks = 0;
    int m_TimedOut = 0;
    std::uint32_t m_LastTimeoutMs = 0;
};

class CFakePlatform : public CPlatform {
public:
    std::unique_ptr<CPlatformMutex> CreateMutex() override;
    void Sleep(std::uint32_t a_Milliseconds) override;
    bool StartThread(ThreadBody a_Body) override;
    void StopThreads() override;
    CRtcBytes ReadRtc() override { return m_Rtc; }
    bool WriteRtc(const CRtcBytes& a_Time) override;
    void Beep(std::uint32_t a_DurationMs) override;
    void RefreshPanel() override { ++m_Refreshes; }

    // Runs worker i on the calling thread until it returns (a test stops it
    // from m_OnSleep with m_Stop.request_stop()).
    void RunThread(std::size_t a_Index);

    // The mutexes handed out, in creation order (owned by their callers).
    std::vector<CFakeMutex*> m_Mutexes;
    std::vector<ThreadBody> m_Threads;
    bool m_RefuseThreads = false;
    std::stop_source m_Stop;

    std::function<void(std::uint32_t)> m_OnSleep;
    std::uint64_t m_SleptMs = 0;
    int m_Sleeps = 0;

    CRtcBytes m_Rtc{0, 0, 0, 1, 1, 100};
    bool m_RefuseRtcWrite = false;
    int m_RtcWrites = 0;

    int m_Beeps = 0;
    std::uint32_t m_LastBeepMs = 0;
    int m_Refreshes = 0;
};
