#pragma once

#include "simulator/core/comm/PlcAddrRec.h"
#include "simulator/core/containers/NodeList.h"
#include "simulator/core/containers/RangeTree.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CPortChannels;

// One PLC value or request: the address, a cache of the value's bytes and a
// status. Listed in at most one request list of its port channel.
class CDataItem : public CRangeNode {
public:
    static constexpr std::uint32_t kStatusMask = 0x0F;
    static constexpr std::uint32_t kStatusOk = 0;
    static constexpr std::uint32_t kStatusTimeout = 2;
    static constexpr std::uint32_t kStatusError = 3;
    static constexpr std::uint32_t kStatusNeverRead = 15;
    static constexpr std::uint32_t kChanged = 0x10;
    static constexpr std::uint32_t kReadPending = 0x20;  // chosen by the poll, not yet served
    static constexpr std::uint32_t kKept = 0x40;         // kept by its owner: no copy on write
    static constexpr std::uint32_t kWritePending = 0x80;

    static constexpr std::uint32_t kOperationSize = 20;
    using OperationRecord = std::array<std::uint8_t, kOperationSize>;

    // Status 15 (never read), no data, not linked.
    explicit CDataItem(const CPlcAddrRec& a_Address);
    // Copies the state word, the address and the data; not linked.
    CDataItem(const CDataItem& a_Other);
    CDataItem& operator=(const CDataItem&) = delete;

    CRangeKey GetKey() const override { return m_Address.GetKey(); }
    const CPlcAddrRec& GetAddress() const { return m_Address; }

    // Stores at most the byte size; the changed bit tells whether the bytes differed.
    void SetData(std::span<const std::uint8_t> a_Bytes);
    // Copies at most the byte size; false without data.
    bool GetData(std::span<std::uint8_t> a_Buffer) const;
    bool HasData() const { return !m_Data.empty(); }
    std::span<const std::uint8_t> GetBytes() const { return m_Data; }
    // A data buffer of the byte size, from a_Source or zeroed.
    void AllocData(const std::uint8_t* a_Source = nullptr);

    // The part of this item's data that a_Address covers; false when it does
    // not lie inside or there is no data.
    bool ReadRange(const CPlcAddrRec& a_Address, std::span<std::uint8_t> a_Buffer) const;
    bool WriteRange(const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Bytes);

    // Takes a_Other's range into this request when both lie on one device,
    // the gap between them is at most a_MaxGap and the joined range spans at
    // most a_MaxSpan (end minus start), all in address steps (bits).
    bool TryMerge(const CDataItem& a_Other, std::uint32_t a_MaxGap, std::uint32_t a_MaxSpan);

    // A key operation carried to the port thread.
    void SetOperation(const OperationRecord& a_Operation) { m_Operation = a_Operation; }
    const OperationRecord& GetOperation() const { return m_Operation; }

    std::uint32_t GetState() const { return m_State; }
    std::uint32_t GetStatus() const { return m_State & kStatusMask; }
    void SetStatus(std::uint32_t a_Status);
    bool IsValid() const { return GetStatus() == kStatusOk; }
    bool IsChanged() const { return (m_State & kChanged) != 0; }
    void ClearChanged() { m_State &= ~kChanged; }
    bool IsReadPending() const { return (m_State & kReadPending) != 0; }
    bool IsWritePending() const { return (m_State & kWritePending) != 0; }
    bool IsKept() const { return (m_State & kKept) != 0; }
    void SetFlag(std::uint32_t a_Flag, bool a_On)
    {
        if (a_On)
            m_State |= a_Flag;
        else
            m_State &= ~a_Flag;
    }

    CListNode m_Node{this};

private:
    // Where a_Address lies in this item's data, when it lies inside and a
    // buffer of a_Available bytes holds it.
    bool FindRange(const CPlcAddrRec& a_Address, std::size_t a_Available, std::uint32_t& a_Offset) const;

    CPlcAddrRec m_Address;
    // The port thread changes it under the lock, but the owner of a
    // permanent item reads its status without the lock after a read.
    std::atomic<std::uint32_t> m_State{kStatusNeverRead};
    std::vector<std::uint8_t> m_Data;
    OperationRecord m_Operation{};
};

// The up to two data items of an element: slot 0 the value shown, slot 1 the
// value that keys write.
class CElementItems {
public:
    static constexpr int kSlots = 2;
    static constexpr std::uint16_t kMaskShown = 0x1;
    static constexpr std::uint16_t kMaskWritten = 0x2;

    // One item per mask bit 0 and 1, from the next record each; with mask
    // bit 0 every item is a screen item of its port.
    CElementItems(CPortChannels& a_Channels, std::uint16_t a_Mask, std::span<const CPlcAddrRec> a_Records);
    // Copies both items; the copies are not screen items.
    CElementItems(const CElementItems& a_Other);
    CElementItems& operator=(const CElementItems&) = delete;
    ~CElementItems();

    CDataItem* GetItem(int a_Slot) const;
    // The cached value of item n; false when it is absent or has none.
    bool GetValue(int a_Slot, std::span<std::uint8_t> a_Buffer) const;
    // Every item reads its value from its channel's screen poll cache; true
    // when any read succeeded.
    bool Refresh();
    bool IsChanged() const;
    // Item 0 was read without error (true without item 0).
    bool IsValid() const;

private:
    CPortChannels& m_Channels;
    std::uint16_t m_Mask;
    std::array<std::unique_ptr<CDataItem>, kSlots> m_Items;
    bool m_Registered = false;
};
