/*
 * Hashes an address to a slot, then steps onward, wrapping at the end, until it meets the item or
 * an empty slot. Find and Insert share this search, which ends because Insert grows the table
 * before it can pass half full.
 */
#include "model/archive/StoreMap.h"

#include <cstdint>

namespace {
constexpr std::size_t kInitialSlots = 1024;

std::size_t Hash(const void* a_pItem)
{
    // Objects lie at aligned addresses: spread every bit over the high ones.
    const std::uint64_t address = reinterpret_cast<std::uintptr_t>(a_pItem);
    // The low bits of an aligned address stay zero in the product, so the slot is taken from its
    // upper half.
    return std::size_t((address * 0x9E3779B97F4A7C15ull) >> 32);
}
}  // namespace

std::size_t CStoreMap::SlotOf(const void* a_pItem) const
{
    const std::size_t mask = m_Slots.size() - 1;
    std::size_t slot = Hash(a_pItem) & mask;
    while (m_Slots[slot].m_pItem != nullptr && m_Slots[slot].m_pItem != a_pItem)
        slot = (slot + 1) & mask;
    return slot;
}

quint32 CStoreMap::Find(const void* a_pItem) const
{
    return m_Slots.empty() ? 0 : m_Slots[SlotOf(a_pItem)].m_Index;
}

void CStoreMap::Insert(const void* a_pItem, quint32 a_Index)
{
    // With 1024 slots the 513th entry gives 1026, so the table doubles first.
    if (2 * (m_Count + 1) > m_Slots.size())
        Grow();
    m_Slots[SlotOf(a_pItem)] = {a_pItem, a_Index};
    ++m_Count;
}

void CStoreMap::Grow()
{
    std::vector<CSlot> old(m_Slots.empty() ? kInitialSlots : 2 * m_Slots.size());
    old.swap(m_Slots);
    for (const CSlot& entry : old)
        if (entry.m_pItem != nullptr)
            m_Slots[SlotOf(entry.m_pItem)] = entry;
}
