#pragma once

#include "simulator/core/comm/DataItem.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CHmiImage;
class CPortChannels;
class CTickCounter;

// The recent samples of one address, taken at a fixed tick interval for the
// whole run. A ring of at most the capacity; sample 0 is the newest. The count
// keeps growing so that a graph sees every new sample.
class CTrendBuffer {
public:
    // One buffer never takes more than this, whatever its record asks for.
    static constexpr std::uint32_t kMaxBufferBytes = 256 * 1024;

    CTrendBuffer(CPortChannels& a_Channels, CTickCounter& a_Ticks, const CPlcAddrRec& a_Address,
                 std::uint32_t a_Interval, std::uint32_t a_Capacity);
    ~CTrendBuffer();
    CTrendBuffer(const CTrendBuffer&) = delete;
    CTrendBuffer& operator=(const CTrendBuffer&) = delete;

    // Once per main step: internal addresses are read when the interval has
    // passed; PLC addresses take a finished one-shot read and queue the next.
    void Sample();
    // The new sample becomes sample 0; beyond the capacity the oldest is lost.
    void AddSample(std::span<const std::uint8_t> a_Bytes);
    // False unless a_Index is below both the count and the capacity.
    bool GetSample(std::uint32_t a_Index, std::span<std::uint8_t> a_Dest) const;

    std::uint32_t GetCount() const { return m_Count; }
    std::uint32_t GetCapacity() const { return m_Capacity; }
    std::uint32_t GetSampleSize() const { return m_SampleSize; }
    const CDataItem& GetItem() const { return m_Item; }

private:
    CPortChannels& m_Channels;
    CTickCounter& m_Ticks;
    CDataItem m_Item;
    std::uint32_t m_Interval;
    std::uint32_t m_Capacity;
    std::uint32_t m_SampleSize;
    std::uint32_t m_Stamp = 0;
    std::uint32_t m_Count = 0;
    std::uint32_t m_Newest = 0;  // ring position of sample 0
    std::vector<std::uint8_t> m_Samples;
    std::vector<std::uint8_t> m_Read;
};

// The image's trend buffer table.
class CTrendBufferSet {
public:
    // Tables of this many buffers or more are beyond the run-time.
    static constexpr std::uint32_t kMaxBuffers = 256;

    CTrendBufferSet(CPortChannels& a_Channels, CTickCounter& a_Ticks) : m_Channels(a_Channels), m_Ticks(a_Ticks) {}

    // Start-up: one buffer per record of the table; a table beyond the limit
    // gives none.
    void Load(const CHmiImage& a_Image);
    // Main step: every buffer samples.
    void Step();

    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_Buffers.size()); }
    // None for an index outside the table or a record outside the image.
    const CTrendBuffer* GetBuffer(std::uint32_t a_Index) const;
    CTrendBuffer* GetBuffer(std::uint32_t a_Index);
    bool GetSample(std::uint32_t a_Buffer, std::uint32_t a_Index, std::span<std::uint8_t> a_Dest) const;

private:
    CPortChannels& m_Channels;
    CTickCounter& m_Ticks;
    std::vector<std::unique_ptr<CTrendBuffer>> m_Buffers;
};
