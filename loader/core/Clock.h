#pragma once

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

// Time that passes only when someone waits on it.
class CVirtualClock : public CClock {
public:
    void Sleep(std::uint32_t a_Ms) override { m_NowMs += a_Ms; }
    std::uint64_t NowMs() const override { return m_NowMs; }
    void AdvanceTo(std::uint64_t a_Ms)
    {
        if (a_Ms > m_NowMs)
            m_NowMs = a_Ms;
    }

private:
    std::uint64_t m_NowMs = 0;
};
