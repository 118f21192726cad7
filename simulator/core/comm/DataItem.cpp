#include "simulator/core/comm/DataItem.h"

#include "simulator/core/comm/PortChannel.h"
#include "simulator/core/lcd/BitRoutines.h"

#include <algorithm>
#include <cstring>

namespace {

// Byte (or, for bits, bit) offset of a_Inner inside a_Outer, when a_Inner
// lies inside; the caller's data must hold a_Outer's bytes.
bool OffsetInside(const CPlcAddrRec& a_Outer, const CPlcAddrRec& a_Inner, std::uint32_t& a_Offset)
{
    if (!a_Outer.GetKey().Covers(a_Inner.GetKey()) || a_Outer.IsBit() != a_Inner.IsBit())
        return false;
    const std::uint32_t steps = a_Inner.GetStart() - a_Outer.GetStart();
    // For words with a 2-byte step, outer start 100 and inner start 103 give 3 steps, so byte
    // offset 6; for bits the 3 would stay a bit offset.
    a_Offset = a_Outer.IsBit() ? steps : steps * a_Outer.GetAddressStep();
    return true;
}

}  // namespace

CDataItem::CDataItem(const CPlcAddrRec& a_Address) : m_Address(a_Address) {}

CDataItem::CDataItem(const CDataItem& a_Other)
    : CRangeNode(),
      m_Address(a_Other.m_Address),
      m_State(a_Other.m_State.load()),
      m_Data(a_Other.m_Data),
      m_Operation(a_Other.m_Operation)
{
}

void CDataItem::SetStatus(std::uint32_t a_Status)
{
    // One step, so that a flag set by the other thread meanwhile is kept.
    std::uint32_t state = m_State;
    while (!m_State.compare_exchange_weak(state, (state & ~kStatusMask) | (a_Status & kStatusMask))) {}
}

void CDataItem::SetData(std::span<const std::uint8_t> a_Bytes)
{
    const std::size_t size = std::min<std::size_t>(a_Bytes.size(), m_Address.GetByteSize());
    // The size test comes first so that std::equal never runs over an empty or shorter buffer. It
    // also makes the first value stored count as changed.
    const bool differs = m_Data.size() != m_Address.GetByteSize() ||
                         !std::equal(a_Bytes.begin(), a_Bytes.begin() + size, m_Data.begin());
    if (m_Data.size() != m_Address.GetByteSize())
        m_Data.assign(m_Address.GetByteSize(), 0);
    // Input shorter than the range replaces only the leading bytes; the rest keep their earlier
    // content, or 0 in a fresh buffer.
    std::copy_n(a_Bytes.begin(), size, m_Data.begin());
    SetFlag(kChanged, differs);
}

bool CDataItem::GetData(std::span<std::uint8_t> a_Buffer) const
{
    if (m_Data.empty())
        return false;
    std::copy_n(m_Data.begin(), std::min(a_Buffer.size(), m_Data.size()), a_Buffer.begin());
    return true;
}

void CDataItem::AllocData(const std::uint8_t* a_Source)
{
    m_Data.assign(m_Address.GetByteSize(), 0);
    // a_Source must hold the full byte size of the address, as no length is passed with it.
    if (a_Source)
        std::memcpy(m_Data.data(), a_Source, m_Data.size());
}

bool CDataItem::FindRange(const CPlcAddrRec& a_Address, std::size_t a_Available, std::uint32_t& a_Offset) const
{
    if (m_Data.empty() || a_Available < a_Address.GetByteSize() || !OffsetInside(m_Address, a_Address, a_Offset))
        return false;
    // Offsets in bits for a bit address, else in bytes.
    const std::uint64_t end =
        std::uint64_t(a_Offset) + (a_Address.IsBit() ? a_Address.GetCount() : a_Address.GetByteSize());
    // Checked against the real buffer, since TryMerge can widen the address while the data keeps
    // its old size. Ten bits are stored in 2 bytes, so the limit there is 16 bits.
    return end <= (a_Address.IsBit() ? 8 * m_Data.size() : m_Data.size());
}

bool CDataItem::ReadRange(const CPlcAddrRec& a_Address, std::span<std::uint8_t> a_Buffer) const
{
    std::uint32_t offset = 0;
    if (!FindRange(a_Address, a_Buffer.size(), offset))
        return false;
    if (a_Address.IsBit()) {
        // Cleared first so that unused bits of the last byte don't keep what the caller had there.
        std::fill_n(a_Buffer.begin(), a_Address.GetByteSize(), 0);
        CopyBits(m_Data, offset, a_Buffer, 0, a_Address.GetCount());
    } else {
        std::memcpy(a_Buffer.data(), m_Data.data() + offset, a_Address.GetByteSize());
    }
    return true;
}

bool CDataItem::WriteRange(const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Bytes)
{
    std::uint32_t offset = 0;
    if (!FindRange(a_Address, a_Bytes.size(), offset))
        return false;
    // Patches the cache only: neither the changed bit nor the status is touched.
    if (a_Address.IsBit())
        CopyBits(a_Bytes, 0, m_Data, offset, a_Address.GetCount());
    else
        std::memcpy(m_Data.data() + offset, a_Bytes.data(), a_Address.GetByteSize());
    return true;
}

bool CDataItem::TryMerge(const CDataItem& a_Other, std::uint32_t a_MaxGap, std::uint32_t a_MaxSpan)
{
    const CRangeKey mine = GetKey();
    const CRangeKey other = a_Other.GetKey();
    // The device key includes the bit flag, so bit and word ranges never join. An empty range has
    // no last address, and the ends below would come out wrong.
    if (mine.m_Device != other.m_Device || mine.m_Length == 0 || other.m_Length == 0)
        return false;
    const std::uint64_t myEnd = std::uint64_t(mine.m_Start) + mine.m_Length - 1;
    const std::uint64_t otherEnd = std::uint64_t(other.m_Start) + other.m_Length - 1;
    const std::uint64_t start = std::min<std::uint64_t>(mine.m_Start, other.m_Start);
    const std::uint64_t end = std::max(myEnd, otherEnd);
    // Measured from last address to first address: 100..103 and 104 have gap 1, so a limit of 0
    // joins only overlapping ranges.
    std::uint64_t gap = 0;
    if (other.m_Start > myEnd)
        gap = other.m_Start - myEnd;
    else if (mine.m_Start > otherEnd)
        gap = mine.m_Start - otherEnd;
    if (gap > a_MaxGap || end - start > a_MaxSpan)
        return false;
    // The count in elements, rounded up.
    std::uint64_t count = end - start + 1;
    // With 4-byte elements and a 2-byte step, addresses 100..104 are 5 steps or 10 bytes, which
    // rounds up to 3 elements.
    if (!m_Address.IsBit()) {
        const std::uint64_t size = m_Address.GetElementSize();
        count = (count * m_Address.GetAddressStep() + size - 1) / size;
    }
    // The record's count has 16 bits. Refusing before the setters run leaves the address as it
    // was.
    if (count > UINT16_MAX)
        return false;
    m_Address.SetStart(static_cast<std::uint32_t>(start));
    m_Address.SetCount(static_cast<std::uint16_t>(count));
    return true;
}

CElementItems::CElementItems(CPortChannels& a_Channels, std::uint16_t a_Mask, std::span<const CPlcAddrRec> a_Records)
    : m_Channels(a_Channels), m_Mask(a_Mask)
{
    std::size_t next = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!(a_Mask >> slot & 1) || next >= a_Records.size())
            continue;
        // Records are packed, not indexed by slot: with mask 2 the first record goes to slot 1.
        m_Items[slot] = std::make_unique<CDataItem>(a_Records[next++]);
    }
    m_Registered = (a_Mask & kMaskShown) != 0;
    if (m_Registered)
        for (auto& item : m_Items)
            if (item)
                m_Channels.AddRequest(*item, kRequestScreen);
}

// m_Registered stays false here, so the copy's destructor won't remove requests it never added.
CElementItems::CElementItems(const CElementItems& a_Other) : m_Channels(a_Other.m_Channels), m_Mask(a_Other.m_Mask)
{
    for (int slot = 0; slot < kSlots; ++slot)
        if (a_Other.m_Items[slot])
            m_Items[slot] = std::make_unique<CDataItem>(*a_Other.m_Items[slot]);
}

CElementItems::~CElementItems()
{
    // Runs before m_Items releases the items, so the channels still get live objects.
    if (m_Registered)
        for (auto& item : m_Items)
            if (item)
                m_Channels.RemoveRequest(*item);
}

CDataItem* CElementItems::GetItem(int a_Slot) const
{
    return a_Slot >= 0 && a_Slot < kSlots ? m_Items[a_Slot].get() : nullptr;
}

bool CElementItems::GetValue(int a_Slot, std::span<std::uint8_t> a_Buffer) const
{
    const CDataItem* item = GetItem(a_Slot);
    return item && item->GetData(a_Buffer);
}

bool CElementItems::Refresh()
{
    bool any = false;
    for (auto& item : m_Items) {
        if (!item)
            continue;
        // Cleared before the read, so an item whose read fails reports no change and keeps its old
        // cached value.
        item->ClearChanged();
        std::vector<std::uint8_t> value(item->GetAddress().GetByteSize(), 0);
        if (m_Channels.Read(*item, value, kRequestScreen) == 0)
            continue;
        item->SetData(value);
        any = true;
    }
    return any;
}

// Looks at slot 0 alone; a change in the value that keys write doesn't count.
bool CElementItems::IsChanged() const
{
    return m_Items[0] && m_Items[0]->IsChanged();
}

bool CElementItems::IsValid() const
{
    return !m_Items[0] || m_Items[0]->IsValid();
}
