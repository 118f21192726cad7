#pragma once

#include <atomic>
#include <cstdint>

// The waits of the download flow go through a clock, so that tests run them
// in virtual time.
class CClock {
public:
    virtual ~CClock() = default;
    virtual void Sleep(std::uint32_t a_Ms) = 0;
    // Milliseconds since an arbitrary start.
    virtual std::uint64_t NowMs() const = 0;
};

class CSystemClock : public CClock {
public:
    void Sleep(std::uint32_t a_Ms) override;
    std::uint64_t NowMs() const override;
};

// The wall clock; one for the whole program.
CClock& SystemClock();

// Time that passes only when someone waits on it. A download on its own
// thread and a test panel on another may share one.
class CVirtualClock : public CClock {
public:
    void Sleep(std::uint32_t a_Ms) override { m_NowMs.fetch_add(a_Ms); }
    std::uint64_t NowMs() const override { return m_NowMs.load(); }
    void AdvanceTo(std::uint64_t a_Ms)
    {
        std::uint64_t now = m_NowMs.load();
        while (a_Ms > now && !m_NowMs.compare_exchange_weak(now, a_Ms)) {}
    }

private:
    std::atomic<std::uint64_t> m_NowMs{0};
};
