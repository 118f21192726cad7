#pragma once

#include "simulator/core/platform/Platform.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// The platform of the real program: std::chrono, std::jthread, a mutex with a bounded wait.
// The clock is virtual: an offset over the host's local time, so that writing
// the panel's clock never changes the host's clock. Beeps and repaints go to
// handlers that the window installs (nothing happens without one).
class CSystemPlatform : public CPlatform {
public:
    CSystemPlatform();
    ~CSystemPlatform() override;

    std::unique_ptr<CPlatformMutex> CreateMutex() override;
    void Sleep(std::uint32_t a_Milliseconds) override;
    bool StartThread(ThreadBody a_Body) override;
    void StopThreads() override;
    CRtcBytes ReadRtc() override;
    bool WriteRtc(const CRtcBytes& a_Time) override;
    void Beep(std::uint32_t a_DurationMs) override;
    void RefreshPanel() override;

    // Handlers are called on the thread that beeps or refreshes.
    void SetBeepHandler(std::function<void()> a_Handler);
    void SetRefreshHandler(std::function<void()> a_Handler);

    // Host time source; tests of the virtual clock replace it.
    using Clock = std::chrono::system_clock;
    void SetTimeSource(std::function<Clock::time_point()> a_Now);

private:
    std::mutex m_Lock;  // guards the handlers, the clock offset and the thread list
    std::function<void()> m_BeepHandler;
    std::function<void()> m_RefreshHandler;
    std::function<Clock::time_point()> m_Now;
    std::int64_t m_ClockOffsetSeconds = 0;
    std::vector<std::jthread> m_Threads;
};
