#pragma once

#include "format/ImageLayout.h"
#include "simulator/core/comm/DataItem.h"
#include "simulator/core/comm/PortDriver.h"
#include "simulator/core/containers/NodeList.h"
#include "simulator/core/containers/RangeTree.h"
#include "simulator/core/memory/InternalMemory.h"
#include "simulator/core/platform/Platform.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>

class CHmiImage;
class CInternalMemory;
class CPortChannels;

// How a read request is kept.
enum ERequestType : int {
    kRequestScreen = 0,     // a value of the shown screen, merged into the screen poll
    kRequestPermanent = 1,  // polled for the whole run
    kRequestOneShot = 2,    // read once, then taken by the caller
};

// What a transfer reports to the communication status.
enum ECommEvent : int {
    kCommEventSuccess = 1,
    kCommEventTimeout = 3,
    kCommEventError = 4,
};

// One serial port's request lists and the service that works through them
// by calling the port's driver. The dialog thread adds and removes requests
// and reads caches; the port thread serves them. Every list both sides touch
// is changed only under the communication lock; the port thread copies an
// item's address and data out under the lock, calls the driver outside it and
// copies the result back under it.
class CPortChannel {
public:
    // State word bits, as the communication status reads them.
    static constexpr std::uint32_t kStatePolling = 0x1;
    static constexpr std::uint32_t kStatePermanentList = 0x100;
    static constexpr std::uint32_t kStateSuspended = 0x1000;

    CPortChannel(CPortChannels& a_Owner, std::uint8_t a_Port);
    ~CPortChannel();
    CPortChannel(const CPortChannel&) = delete;
    CPortChannel& operator=(const CPortChannel&) = delete;

    std::uint8_t GetPort() const { return m_Port; }
    // The port's COM record (kept as a copy); without one the port serves nothing.
    void SetComRecord(std::span<const std::uint8_t> a_Record);
    bool HasComRecord() const { return m_HasCom; }
    std::uint8_t ComByte(std::uint32_t a_Offset) const { return m_Com[a_Offset]; }
    std::uint16_t ComWord(std::uint32_t a_Offset) const;
    std::uint32_t ComDword(std::uint32_t a_Offset) const;

    // Dialog thread.
    void AddRequest(CDataItem& a_Item, ERequestType a_Type);
    // Takes an item that its owner is about to delete out of every list.
    void RemoveRequest(CDataItem& a_Item);
    std::uint32_t Read(CDataItem& a_Item, std::span<std::uint8_t> a_Buffer, ERequestType a_Type);
    // Both are refused with the timeout status once the port is suspended.
    void Write(CDataItem& a_Item, std::span<const std::uint8_t> a_Bytes);
    void QueueOperation(CDataItem& a_Item, const CDataItem::OperationRecord& a_Operation);
    bool IsOneShotPending(const CDataItem& a_Item) const;
    // The port thread clears the mark of a kept item once it is written.
    bool IsWritePending(const CDataItem& a_Item) const;
    void BuildScreenPoll();
    void ClearScreenPoll();
    void ClearScreenItems();
    void EnablePolling() { m_Polling = true; }
    void DisablePolling() { m_Polling = false; }

    // Merge limits of the COM record, in address steps (bits) of a_Address.
    std::uint32_t GetMaxGap(const CPlcAddrRec& a_Address) const;
    std::uint32_t GetMaxSpan(const CPlcAddrRec& a_Address) const;

    std::uint32_t GetState() const;
    bool IsSuspended() const { return m_Suspended; }
    std::uint32_t GetFailureCount() const { return m_Failures; }
    // True once after the port was suspended.
    bool TakeSuspendNotice() { return m_SuspendNotice.exchange(false); }

    // Port thread: the driver's initialise and start calls, then service
    // passes until a stop is asked for.
    void RunService(std::stop_token a_Stop);
    // One pass over the lists; true when it did something.
    bool ServicePass();
    // Serves one item through the driver (operation 0 read, 1 write); the result.
    int Transfer(CDataItem& a_Item, int a_Operation);

    // For tests: the sizes of the lists.
    std::uint32_t GetScreenPollCount() const;
    std::uint32_t GetWriteQueueCount() const;
    std::uint32_t GetOperationCount() const;
    const CDataItem* GetScreenPollRequest(std::uint32_t a_Index) const;

private:
    int CallDriver(std::uint8_t a_Operation, const CDriverAddress* a_Address, CDriverBlock* a_Block);
    int TransferBlocks(const CPlcAddrRec& a_Address, std::vector<std::uint8_t>& a_Data, int a_Operation);
    void CountResult(int a_Result, std::uint8_t a_Station);
    // True (and the timeout status) when the port is suspended.
    bool RefuseWhileSuspended(CDataItem& a_Item);
    // Under the lock.
    void UpdateCachedData(const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Bytes);
    CDataItem* NextPollItem();
    void DeleteRetired();
    bool ServeWrites();
    bool ServeOperations();
    bool ServeOneShots();
    // Serves a list from its first item on: each is marked pending and read
    // from under the lock, transferred outside it and handed to a_Done under it.
    bool ServeEach(CNodeList& a_List, int a_Operation, const std::function<void(CDataItem&)>& a_Done);
    bool ServePoll();

    CPlatformMutex& Mutex() const;

    CPortChannels& m_Owner;
    std::uint8_t m_Port;
    std::array<std::uint8_t, ImageLayout::kComPortRecordLength> m_Com{};
    bool m_HasCom = false;

    std::atomic<bool> m_Polling{false};
    std::atomic<bool> m_Suspended{false};
    std::atomic<bool> m_SuspendNotice{false};
    std::atomic<std::uint32_t> m_Failures{0};
    // Changed under the lock by the port thread; read by the status without it.
    std::atomic<bool> m_ServingPermanent{false};
    // Port thread only.
    std::uint32_t m_PollPosition = 0;

    CRangeTree m_Tree;            // over the screen poll
    CNodeList m_Permanent;        // caller's items
    CNodeList m_ScreenPoll;       // own
    CNodeList m_Retired;          // own
    CNodeList m_ScreenItems;      // elements' items, dialog thread only
    CNodeList m_OneShots;         // caller's items
    CNodeList m_Finished;         // caller's items
    CNodeList m_WritesInService;  // own unless kept
    CNodeList m_WriteQueue;       // own unless kept
    CNodeList m_Operations;       // own
};

// Both port channels with the one communication lock, the driver they share
// and what the driver and the status need. Ports 2 and 3 have no channel.
class CPortChannels {
public:
    static constexpr int kChannels = 2;

    using EventSink = std::function<void(int a_Kind, std::uint8_t a_Port, std::uint8_t a_Station)>;

    CPortChannels(CPlatform& a_Platform, CInternalMemory& a_Memory, CPortDriver& a_Driver);
    ~CPortChannels();
    CPortChannels(const CPortChannels&) = delete;
    CPortChannels& operator=(const CPortChannels&) = delete;

    // The image's kept COM records go to their channels, and each port with a
    // record gets its service thread.
    void Start(const CHmiImage& a_Image);
    // Starts the service thread of port 0 or 1, once; other ports are refused.
    bool StartPortThread(int a_Port);

    // The channel of a PLC port; none for ports without a channel.
    CPortChannel* GetChannel(int a_Port);

    // The run-time's entries: internal addresses are served at once from the
    // internal memory, items on a port without channel get the timeout status.
    void AddRequest(CDataItem& a_Item, ERequestType a_Type);
    void RemoveRequest(CDataItem& a_Item);
    std::uint32_t Read(CDataItem& a_Item, std::span<std::uint8_t> a_Buffer, ERequestType a_Type);
    void Write(CDataItem& a_Item, std::span<const std::uint8_t> a_Bytes);
    void QueueOperation(CDataItem& a_Item, const CDataItem::OperationRecord& a_Operation);
    bool IsOneShotPending(const CDataItem& a_Item);
    bool IsWritePending(const CDataItem& a_Item);

    // Exchanges the halves of 4-byte word values (system settings flag bit 3).
    void SetWordSwap(bool a_On) { m_WordSwap = a_On; }
    bool GetWordSwap() const { return m_WordSwap; }
    // Called on the port threads after every transfer; set before the threads start.
    void SetEventSink(EventSink a_Sink) { m_EventSink = std::move(a_Sink); }
    // Changes a value by a key operation (on the port threads too); set before the threads start.
    void SetOperation(CInternalMemory::Operation a_Operation);
    const CInternalMemory::Operation& GetOperation() const { return m_Operation; }

    CPlatform& GetPlatform() { return m_Platform; }
    CPlatformMutex& GetMutex() const { return *m_Mutex; }
    CInternalMemory& GetMemory() { return m_Memory; }
    CPortDriver& GetDriver() { return m_Driver; }
    void PostEvent(int a_Kind, std::uint8_t a_Port, std::uint8_t a_Station) const;

private:
    CPlatform& m_Platform;
    CInternalMemory& m_Memory;
    CPortDriver& m_Driver;
    std::unique_ptr<CPlatformMutex> m_Mutex;
    bool m_WordSwap = false;
    EventSink m_EventSink;
    CInternalMemory::Operation m_Operation;
    std::array<std::unique_ptr<CPortChannel>, kChannels> m_Channels;
    std::array<bool, kChannels> m_ThreadStarted{};
};
