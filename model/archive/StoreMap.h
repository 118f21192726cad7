#pragma once
// The indexes that a storing archive gave the classes and objects it wrote,
// by address. Saving a large project looks every object up once and enters
// it once, so this is an open-addressing table: no allocation per entry.
#include <QtGlobal>

#include <cstddef>
#include <vector>

class CStoreMap {
public:
    // The index of a_pItem, or 0 when it has none yet.
    quint32 Find(const void* a_pItem) const;
    // a_pItem (not null, not entered yet) gets a_Index (not 0).
    void Insert(const void* a_pItem, quint32 a_Index);

private:
    struct CSlot {
        const void* m_pItem = nullptr;
        quint32 m_Index = 0;
    };

    // The slot that holds a_pItem, or the empty one where it belongs.
    std::size_t SlotOf(const void* a_pItem) const;
    void Grow();

    std::vector<CSlot> m_Slots;  // a power of two long, at most half full
    std::size_t m_Count = 0;
};
