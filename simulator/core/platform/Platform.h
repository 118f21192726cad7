#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

// The run-time reaches the operating system only through CPlatform, so that
// tests can replace time, threads, the clock and the beeper (see FakePlatform.h).
// The runtime owns one platform object and hands it out by reference.

// A mutex whose wait is bounded.
class CPlatformMutex {
public:
    virtual ~CPlatformMutex() = default;
    // False when the wait ran out; the mutex is then not held and must not be unlocked.
    virtual bool Lock(std::uint32_t a_TimeoutMs) = 0;
    virtual void Unlock() = 0;
};

// Holds a CPlatformMutex for a scope. A caller whose wait ran out skips its work
// on the shared data (IsLocked() false) rather than touching it unguarded.
class CMutexLock {
public:
    static constexpr std::uint32_t kWaitMs = 3000;

    explicit CMutexLock(CPlatformMutex& a_Mutex, std::uint32_t a_TimeoutMs = kWaitMs)
        : m_Mutex(a_Mutex), m_Locked(a_Mutex.Lock(a_TimeoutMs))
    {
    }
    ~CMutexLock()
    {
        if (m_Locked)
            m_Mutex.Unlock();
    }
    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;

    bool IsLocked() const { return m_Locked; }

private:
    CPlatformMutex& m_Mutex;
    bool m_Locked;
};

// The panel's clock form: second, minute, hour, day, month, year - 1900.
using CRtcBytes = std::array<std::uint8_t, 6>;
enum ERtcField : unsigned {
    kRtcSecond = 0,
    kRtcMinute = 1,
    kRtcHour = 2,
    kRtcDay = 3,
    kRtcMonth = 4,
    kRtcYear = 5,  // years since 1900
};

class CPlatform {
public:
    // A worker's body; it returns when the token asks it to stop.
    using ThreadBody = std::function<void(std::stop_token)>;

    virtual ~CPlatform() = default;

    // An unnamed mutex, created unowned.
    virtual std::unique_ptr<CPlatformMutex> CreateMutex() = 0;
    virtual void Sleep(std::uint32_t a_Milliseconds) = 0;
    // Starts a worker thread; true when it started. Workers run until
    // StopThreads() (or the platform's destruction) asks them to stop.
    virtual bool StartThread(ThreadBody a_Body) = 0;
    // Asks every worker to stop and waits for them. Owners call this before
    // destroying what the workers use.
    virtual void StopThreads() = 0;

    // Local time in clock form.
    virtual CRtcBytes ReadRtc() = 0;
    // Sets the local time from clock form; false when the date is refused.
    virtual bool WriteRtc(const CRtcBytes& a_Time) = 0;

    // A 1,000 Hz tone of 100 ms, whatever duration is asked. Never blocks.
    virtual void Beep(std::uint32_t a_DurationMs) = 0;
    // Asks the window to repaint the whole panel.
    virtual void RefreshPanel() = 0;

    // LCD size of the selected panel model.
    void SetLcdSize(int a_Width, int a_Height)
    {
        m_LcdWidth = a_Width;
        m_LcdHeight = a_Height;
    }
    int GetLcdWidth() const { return m_LcdWidth; }
    int GetLcdHeight() const { return m_LcdHeight; }

private:
    int m_LcdWidth = 0;
    int m_LcdHeight = 0;
};
