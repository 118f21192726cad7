/*
 * Replaces waiting, threads and the clock with counters and stored values, so a test drives
 * everything on its own thread: StartThread only stores a body, RunThread runs it later, and the
 * shared stop source ends it.
 */
#include "simulator/core/platform/FakePlatform.h"

bool CFakeMutex::Lock(std::uint32_t a_TimeoutMs)
{
    m_LastTimeoutMs = a_TimeoutMs;
    // A second lock on one thread would wait for ever on a real mutex; here it
    // runs out like a wait that nobody ends.
    if (m_TimeOut || m_Held) {
        ++m_TimedOut;
        return false;
    }
    m_Held = true;
    ++m_Locks;
    return true;
}

void CFakeMutex::Unlock()
{
    m_Held = false;
    ++m_Unlocks;
}

std::unique_ptr<CPlatformMutex> CFakePlatform::CreateMutex()
{
    auto mutex = std::make_unique<CFakeMutex>();
    // This raw pointer is valid only while the caller keeps the returned mutex alive.
    m_Mutexes.push_back(mutex.get());
    return mutex;
}

void CFakePlatform::Sleep(std::uint32_t a_Milliseconds)
{
    ++m_Sleeps;
    m_SleptMs += a_Milliseconds;
    if (m_OnSleep)
        m_OnSleep(a_Milliseconds);
}

bool CFakePlatform::StartThread(ThreadBody a_Body)
{
    if (m_RefuseThreads || !a_Body)
        return false;
    m_Threads.push_back(std::move(a_Body));
    return true;
}

void CFakePlatform::StopThreads()
{
    m_Stop.request_stop();
}

bool CFakePlatform::WriteRtc(const CRtcBytes& a_Time)
{
    // Refused writes are counted too.
    ++m_RtcWrites;
    if (m_RefuseRtcWrite)
        return false;
    m_Rtc = a_Time;
    return true;
}

void CFakePlatform::Beep(std::uint32_t a_DurationMs)
{
    ++m_Beeps;
    m_LastBeepMs = a_DurationMs;
}

void CFakePlatform::RunThread(std::size_t a_Index)
{
    // One stop source serves every body, so after a stop request later runs begin with a stopped
    // token.
    if (a_Index < m_Threads.size())
        m_Threads[a_Index](m_Stop.get_token());
}
