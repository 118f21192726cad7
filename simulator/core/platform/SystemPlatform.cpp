/*
 * Gives the runtime real waits, threads and a virtual clock on top of the host. The clock is the
 * time source plus an offset in seconds: WriteRtc computes the offset and ReadRtc adds it. Workers
 * are jthreads kept in a list until StopThreads takes the list over and joins them. One lock
 * guards the list, the offset, the time source and the handlers; handlers and joins run outside
 * it, because the code they run may need it.
 */
#include "simulator/core/platform/SystemPlatform.h"

#include <condition_variable>
#include <ctime>

namespace {

// A mutex with a bounded wait, made of a plain mutex and a condition
// variable: std::timed_mutex waits through a call that ThreadSanitizer does
// not follow, so every threaded run would report false lock errors.
class CSystemMutex : public CPlatformMutex {
public:
    bool Lock(std::uint32_t a_TimeoutMs) override
    {
        std::unique_lock guard(m_Guard);
        // The predicate absorbs spurious wake-ups and lets a free mutex be taken at once, even
        // with a timeout of 0.
        if (!m_Released.wait_for(guard, std::chrono::milliseconds(a_TimeoutMs), [this] { return !m_Held; }))
            return false;
        m_Held = true;
        return true;
    }
    void Unlock() override
    {
        {
            std::lock_guard guard(m_Guard);
            m_Held = false;
        }
        // One waiter is enough to wake, since only one can take the mutex; the guard is already
        // released, so it does not block on it again.
        m_Released.notify_one();
    }

private:
    std::mutex m_Guard;
    std::condition_variable m_Released;
    bool m_Held = false;
};

// Host seconds -> local broken-down time.
bool ToLocal(std::time_t a_Seconds, std::tm& a_Out)
{
    return localtime_r(&a_Seconds, &a_Out) != nullptr;
}

}  // namespace

CSystemPlatform::CSystemPlatform() : m_Now([] { return Clock::now(); }) {}

CSystemPlatform::~CSystemPlatform()
{
    // Joins while all members still exist, because a running body may still call this object.
    StopThreads();
}

std::unique_ptr<CPlatformMutex> CSystemPlatform::CreateMutex()
{
    return std::make_unique<CSystemMutex>();
}

void CSystemPlatform::Sleep(std::uint32_t a_Milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(a_Milliseconds));
}

bool CSystemPlatform::StartThread(ThreadBody a_Body)
{
    if (!a_Body)
        return false;
    // The jthread constructor throws std::system_error when no thread can be started; that becomes
    // the false result.
    try {
        std::jthread thread(std::move(a_Body));
        std::lock_guard guard(m_Lock);
        m_Threads.push_back(std::move(thread));
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CSystemPlatform::StopThreads()
{
    // The list is swapped out so that joining happens without m_Lock: a worker inside ReadRtc or
    // Beep needs that lock to finish, and holding it here would deadlock.
    std::vector<std::jthread> threads;
    {
        std::lock_guard guard(m_Lock);
        threads.swap(m_Threads);
    }
    // All are asked before the first join, so they wind down together and not one after another.
    for (auto& thread : threads)
        thread.request_stop();
    threads.clear();  // joins
}

CRtcBytes CSystemPlatform::ReadRtc()
{
    std::int64_t offset;
    std::function<Clock::time_point()> now;
    {
        std::lock_guard guard(m_Lock);
        offset = m_ClockOffsetSeconds;
        now = m_Now;
    }
    std::tm local{};
    if (!ToLocal(static_cast<std::time_t>(Clock::to_time_t(now()) + offset), local))
        return CRtcBytes{};
    // tm_mon counts from 0, the clock form from 1; tm_year already counts from 1900, so 2024 is
    // 124 in both.
    return CRtcBytes{static_cast<std::uint8_t>(local.tm_sec),     static_cast<std::uint8_t>(local.tm_min),
                     static_cast<std::uint8_t>(local.tm_hour),    static_cast<std::uint8_t>(local.tm_mday),
                     static_cast<std::uint8_t>(local.tm_mon + 1), static_cast<std::uint8_t>(local.tm_year)};
}

bool CSystemPlatform::WriteRtc(const CRtcBytes& a_Time)
{
    std::tm wanted{};
    wanted.tm_sec = a_Time[kRtcSecond];
    wanted.tm_min = a_Time[kRtcMinute];
    wanted.tm_hour = a_Time[kRtcHour];
    wanted.tm_mday = a_Time[kRtcDay];
    wanted.tm_mon = a_Time[kRtcMonth] - 1;
    wanted.tm_year = a_Time[kRtcYear];
    // A negative value lets mktime work out whether daylight saving time applies.
    wanted.tm_isdst = -1;
    // mktime rewrites its argument, so the wanted fields are kept for the comparison: 31 February
    // 2023 comes back as 3 March.
    std::tm normalised = wanted;
    const std::time_t target = std::mktime(&normalised);
    // Refuse what the host would refuse: a date that mktime had to move
    // (31 February, hour 25, ...) is not a valid local time.
    if (target == static_cast<std::time_t>(-1) || normalised.tm_sec != wanted.tm_sec ||
        normalised.tm_min != wanted.tm_min || normalised.tm_hour != wanted.tm_hour ||
        normalised.tm_mday != wanted.tm_mday || normalised.tm_mon != wanted.tm_mon ||
        normalised.tm_year != wanted.tm_year)
        return false;
    std::lock_guard guard(m_Lock);
    // With the host at 1,000 s and a target of 4,600 s the offset is 3,600, and the clock runs on
    // from there. The time source is called under m_Lock here, so it must not call back into this
    // object.
    m_ClockOffsetSeconds = static_cast<std::int64_t>(target) - Clock::to_time_t(m_Now());
    return true;
}

void CSystemPlatform::Beep(std::uint32_t)
{
    std::function<void()> handler;
    {
        std::lock_guard guard(m_Lock);
        // Copied under the lock and called after it, so a handler may itself install another one.
        handler = m_BeepHandler;
    }
    if (handler)
        handler();
}

void CSystemPlatform::RefreshPanel()
{
    std::function<void()> handler;
    {
        std::lock_guard guard(m_Lock);
        handler = m_RefreshHandler;
    }
    if (handler)
        handler();
}

void CSystemPlatform::SetBeepHandler(std::function<void()> a_Handler)
{
    std::lock_guard guard(m_Lock);
    m_BeepHandler = std::move(a_Handler);
}

void CSystemPlatform::SetRefreshHandler(std::function<void()> a_Handler)
{
    std::lock_guard guard(m_Lock);
    m_RefreshHandler = std::move(a_Handler);
}

void CSystemPlatform::SetTimeSource(std::function<Clock::time_point()> a_Now)
{
    std::lock_guard guard(m_Lock);
    // An empty source brings the host clock back, so m_Now can always be called; the offset is
    // kept.
    m_Now = a_Now ? std::move(a_Now) : [] { return Clock::now(); };
}
