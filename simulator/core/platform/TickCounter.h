#pragma once

#include <cstdint>

// Named slots of the shared tick counter.
enum ETickSlot : unsigned {
    kTickSlotCursorBlink = 0,   // value editor cursor, every 4 ticks
    kTickSlotStatusBlink = 1,   // communication status line, every 4 ticks
    kTickSlotSaverIdle = 2,     // screen-saver idle time, minutes x 600 ticks
    kTickSlotAlarmBeep = 3,     // alarm beep time, beep time x 10 ticks
    kTickSlotClockRefresh = 4,  // clock words, every 10 ticks
    kTickSlotCount = 5,
};

// The firmware tick: +1 per 95 ms window timer. All comparisons are unsigned
// differences, so they keep working when the count wraps at 2^32.
class CTickCounter {
public:
    explicit CTickCounter(std::uint32_t a_Start = 0) : m_Count(a_Start) {}

    void Tick() { ++m_Count; }
    std::uint32_t GetCount() const { return m_Count; }

    // True when a_Ticks have passed since the slot's stamp; the stamp then
    // becomes the count (a_Ticks = 0 restarts the slot). An unknown slot is never elapsed.
    bool IsSlotElapsed(unsigned a_Slot, std::uint32_t a_Ticks);
    std::uint32_t GetSlotStamp(unsigned a_Slot) const;

    // The same on a stamp that the caller keeps.
    bool IsElapsed(std::uint32_t& a_Stamp, std::uint32_t a_Ticks) const;

private:
    std::uint32_t m_Count;
    std::uint32_t m_SlotStamps[kTickSlotCount] = {};
};
