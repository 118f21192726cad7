/*
 * Keeps the recent values of PLC or internal addresses in rings and hands them out by age. On each
 * Step of the set, Sample fetches a value through the shared port channels and passes it to
 * AddSample, which moves the newest position on by one. GetSample counts back from that position.
 * Load must come first and replaces all earlier buffers; table entries without a record stay as
 * null pointers, so both Step and the lookups test for them.
 */
#include "simulator/core/trend/TrendBuffer.h"

#include "format/ImageLayout.h"
#include "simulator/core/comm/PortChannel.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/platform/TickCounter.h"

#include <algorithm>

CTrendBuffer::CTrendBuffer(CPortChannels& a_Channels, CTickCounter& a_Ticks, const CPlcAddrRec& a_Address,
                           std::uint32_t a_Interval, std::uint32_t a_Capacity)
    : m_Channels(a_Channels),
      m_Ticks(a_Ticks),
      m_Item(a_Address),
      m_Interval(a_Interval),
      m_SampleSize(a_Address.GetByteSize())
{
    // A record asking for more than the cap keeps only the newest that fit.
    m_Capacity = m_SampleSize == 0 ? 0 : std::min(a_Capacity, kMaxBufferBytes / m_SampleSize);
    m_Item.AllocData();
    m_Read.assign(m_SampleSize, 0);
}

CTrendBuffer::~CTrendBuffer()
{
    // A one-shot read of the item may still be queued.
    m_Channels.RemoveRequest(m_Item);
}

void CTrendBuffer::Sample()
{
    if (m_SampleSize == 0)
        return;
    if (m_Item.GetAddress().IsInternal()) {
        // The interval is tested first, so between two intervals the item is not read at all.
        if (m_Ticks.IsElapsed(m_Stamp, m_Interval) && m_Channels.Read(m_Item, m_Read, kRequestOneShot) != 0)
            AddSample(m_Read);
        return;
    }
    // A read that failed (timeout, error) gives no sample.
    if (m_Channels.Read(m_Item, m_Read, kRequestOneShot) != 0 && m_Item.IsValid())
        AddSample(m_Read);
    // The finished read is taken before the next is queued, and nothing is queued while one is
    // pending. A slow connection therefore stretches the interval instead of piling up requests.
    if (!m_Channels.IsOneShotPending(m_Item) && m_Ticks.IsElapsed(m_Stamp, m_Interval))
        m_Channels.AddRequest(m_Item, kRequestOneShot);
}

void CTrendBuffer::AddSample(std::span<const std::uint8_t> a_Bytes)
{
    // Counted even with a capacity of 0, where no bytes are stored and GetSample refuses every
    // index.
    ++m_Count;
    if (m_Capacity == 0)
        return;
    // The ring is made at the first sample: a buffer never sampled costs nothing.
    if (m_Samples.empty())
        m_Samples.assign(static_cast<std::size_t>(m_Capacity) * m_SampleSize, 0);
    else
        m_Newest = (m_Newest + 1) % m_Capacity;
    // The first sample stays at position 0 and only later ones advance: with a capacity of 3 the
    // fourth sample lands on 0 again and replaces the first.
    std::uint8_t* slot = m_Samples.data() + static_cast<std::size_t>(m_Newest) * m_SampleSize;
    // Without this, a short input would leave the tail of the overwritten sample in the slot.
    std::fill_n(slot, m_SampleSize, 0);
    std::copy_n(a_Bytes.begin(), std::min<std::size_t>(a_Bytes.size(), m_SampleSize), slot);
}

bool CTrendBuffer::GetSample(std::uint32_t a_Index, std::span<std::uint8_t> a_Dest) const
{
    // The count keeps out slots not yet filled. A capacity of 0 also ends here, before it can
    // become a divisor.
    if (a_Index >= m_Count || a_Index >= m_Capacity)
        return false;
    // Adding the capacity first keeps the unsigned difference from going below 0: capacity 3,
    // newest 0 and index 1 give position 2.
    const std::uint32_t position = (m_Newest + m_Capacity - a_Index) % m_Capacity;
    const std::uint8_t* slot = m_Samples.data() + static_cast<std::size_t>(position) * m_SampleSize;
    // A shorter destination gets the first bytes only; a longer one keeps its remaining bytes
    // unchanged.
    std::copy_n(slot, std::min<std::size_t>(a_Dest.size(), m_SampleSize), a_Dest.begin());
    return true;
}

void CTrendBufferSet::Load(const CHmiImage& a_Image)
{
    m_Buffers.clear();
    const std::uint32_t table = a_Image.GetTrendTableOffset();
    const std::uint32_t count = a_Image.GetDwordTableCount(table);
    if (count >= kMaxBuffers)
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        const CImageView record = a_Image.MapDwordTableRecord(table, i, ImageLayout::kTrendBufferRecordLength);
        // An index keeps its place even when its record is missing.
        if (record.IsEmpty()) {
            m_Buffers.emplace_back();
            continue;
        }
        const CPlcAddrRec address(
            std::span(record.Bytes(ImageLayout::kTrendBufferAddressOffset, CPlcAddrRec::kSize), CPlcAddrRec::kSize));
        m_Buffers.push_back(std::make_unique<CTrendBuffer>(m_Channels, m_Ticks, address,
                                                           record.Dword(ImageLayout::kTrendBufferIntervalOffset),
                                                           record.Dword(ImageLayout::kTrendBufferCapacityOffset)));
    }
}

void CTrendBufferSet::Step()
{
    for (const auto& buffer : m_Buffers)
        if (buffer)
            buffer->Sample();
}

const CTrendBuffer* CTrendBufferSet::GetBuffer(std::uint32_t a_Index) const
{
    return a_Index < m_Buffers.size() ? m_Buffers[a_Index].get() : nullptr;
}

CTrendBuffer* CTrendBufferSet::GetBuffer(std::uint32_t a_Index)
{
    return a_Index < m_Buffers.size() ? m_Buffers[a_Index].get() : nullptr;
}

bool CTrendBufferSet::GetSample(std::uint32_t a_Buffer, std::uint32_t a_Index, std::span<std::uint8_t> a_Dest) const
{
    const CTrendBuffer* buffer = GetBuffer(a_Buffer);
    return buffer && buffer->GetSample(a_Index, a_Dest);
}
