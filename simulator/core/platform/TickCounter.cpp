/*
 * Measures elapsed ticks against stamps, restarting a stamp only when its time has run out.
 */
#include "simulator/core/platform/TickCounter.h"

bool CTickCounter::IsElapsed(std::uint32_t& a_Stamp, std::uint32_t a_Ticks) const
{
    // Count 3 with stamp 0xFFFFFFFE gives 5 ticks, right across the wrap.
    if (m_Count - a_Stamp < a_Ticks)
        return false;
    a_Stamp = m_Count;
    return true;
}

bool CTickCounter::IsSlotElapsed(unsigned a_Slot, std::uint32_t a_Ticks)
{
    if (a_Slot >= kTickSlotCount)
        return false;
    return IsElapsed(m_SlotStamps[a_Slot], a_Ticks);
}

std::uint32_t CTickCounter::GetSlotStamp(unsigned a_Slot) const
{
    return a_Slot < kTickSlotCount ? m_SlotStamps[a_Slot] : 0;
}
