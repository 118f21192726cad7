/*
 * Implements real time: Sleep() blocks the calling thread, and NowMs() reads the steady clock, so
 * setting the system time does not disturb measured waits.
 */
#include "loader/core/Clock.h"

#include <chrono>
#include <thread>

void CSystemClock::Sleep(std::uint32_t a_Ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(a_Ms));
}

std::uint64_t CSystemClock::NowMs() const
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CClock& SystemClock()
{
    static CSystemClock clock;
    return clock;
}
