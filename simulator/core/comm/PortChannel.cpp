#include "simulator/core/comm/PortChannel.h"

#include "format/LittleEndian.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/value/KeyOperation.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kWriteTries = 3;
constexpr std::uint32_t kIdleSleepMs = 10;
constexpr std::uint32_t kPassSleepMs = 1;
constexpr std::uint8_t kSettingsWordSwap = 0x08;  // system settings flag bit 3

// Passes null through, so that a loop over GetFirst ends by itself on an empty list.
CDataItem* ItemOf(CListNode* a_Node)
{
    return a_Node ? a_Node->GetOwner<CDataItem>() : nullptr;
}

// Compares object identity, not address range: two items for the same range are different here.
// The caller holds the lock.
bool ListHolds(const CNodeList& a_List, const CDataItem& a_Item)
{
    for (CNodeListIter it(a_List); !it.IsDone(); it.Next())
        if (it.Get<CDataItem>() == &a_Item)
            return true;
    return false;
}

// Searches first, so that an item in another list, or in none, is left alone and the caller learns
// whether this list held it.
bool RemoveFrom(CNodeList& a_List, CDataItem& a_Item)
{
    if (!ListHolds(a_List, a_Item))
        return false;
    a_List.Remove(a_Item.m_Node);
    return true;
}

// Deletes the channel's own members of a list; the callers' are only let go.
void DeleteOwned(CNodeList& a_List, bool a_KeepKept)
{
    while (CDataItem* item = ItemOf(a_List.GetFirst())) {
        a_List.Remove(item->m_Node);
        if (!(a_KeepKept && item->IsKept()))
            delete item;
    }
}

}  // namespace

CPortChannel::CPortChannel(CPortChannels& a_Owner, std::uint8_t a_Port) : m_Owner(a_Owner), m_Port(a_Port) {}

// Takes no lock, so the port's thread must have ended before. The tree goes first because it
// refers to the screen poll's requests, which are deleted next. Callers' items are only detached,
// and so are kept items waiting to be written.
CPortChannel::~CPortChannel()
{
    m_Tree.Clear();
    DeleteOwned(m_ScreenPoll, false);
    DeleteOwned(m_Retired, false);
    DeleteOwned(m_WritesInService, true);
    DeleteOwned(m_WriteQueue, true);
    DeleteOwned(m_Operations, false);
    m_Permanent.DetachAll();
    m_ScreenItems.DetachAll();
    m_OneShots.DetachAll();
    m_Finished.DetachAll();
}

CPlatformMutex& CPortChannel::Mutex() const
{
    return m_Owner.GetMutex();
}

void CPortChannel::SetComRecord(std::span<const std::uint8_t> a_Record)
{
    // Zeroes the rest of a short record, so that its absent settings read as 0; bytes beyond the
    // array are cut off. The port thread reads the record without the lock, so it has to be set
    // before that thread starts.
    m_Com.fill(0);
    std::copy_n(a_Record.begin(), std::min<std::size_t>(a_Record.size(), m_Com.size()), m_Com.begin());
    m_HasCom = !a_Record.empty();
}

// Gives 0 for a word that would reach past the record; the last valid offset is the record size
// less 2. ComByte has no such check.
std::uint16_t CPortChannel::ComWord(std::uint32_t a_Offset) const
{
    return a_Offset + 2 <= m_Com.size() ? LittleEndian::Get16(m_Com.data() + a_Offset) : 0;
}

std::uint32_t CPortChannel::ComDword(std::uint32_t a_Offset) const
{
    return a_Offset + 4 <= m_Com.size() ? LittleEndian::Get32(m_Com.data() + a_Offset) : 0;
}

// The record holds the word gap in words of 2 bytes, while merging counts in address steps. A gap
// of 10 words is 20 bytes: 10 steps where an address covers 2 bytes, 20 steps where it covers one.
std::uint32_t CPortChannel::GetMaxGap(const CPlcAddrRec& a_Address) const
{
    const std::uint32_t step = std::max<std::uint32_t>(1, a_Address.GetAddressStep());
    const std::uint32_t gap = a_Address.IsBit() ? ComByte(ImageLayout::kPortBitGapOffset)
                                                : ComByte(ImageLayout::kPortWordGapOffset) * 2u / step;
    // A gap of 0 would keep even neighbours apart; neighbours always join.
    return std::max<std::uint32_t>(1, gap);
}

// Converts like GetMaxGap, but a limit of 0 stays 0 here.
std::uint32_t CPortChannel::GetMaxSpan(const CPlcAddrRec& a_Address) const
{
    const std::uint32_t step = std::max<std::uint32_t>(1, a_Address.GetAddressStep());
    return a_Address.IsBit() ? ComWord(ImageLayout::kPortBitsPerPacketOffset)
                             : ComWord(ImageLayout::kPortWordsPerPacketOffset) * 2u / step;
}

// Bits 16 to 23 carry the failure count, capped at 255 so that it can't run into higher bits. A
// polling port on its screen list with 3 failures gives 0x00030001.
std::uint32_t CPortChannel::GetState() const
{
    return (m_Polling ? kStatePolling : 0) | (m_ServingPermanent ? kStatePermanentList : 0) |
           (m_Suspended ? kStateSuspended : 0) | (std::min<std::uint32_t>(m_Failures, 255) << 16);
}

void CPortChannel::AddRequest(CDataItem& a_Item, ERequestType a_Type)
{
    CMutexLock lock(Mutex());
    if (!lock.IsLocked())
        return;
    switch (a_Type) {
    case kRequestPermanent:
        // A permanent item is its own cache, which Read copies from, so it needs its data buffer
        // before the first poll.
        if (!a_Item.HasData())
            a_Item.AllocData();
        m_Permanent.AddTail(a_Item.m_Node);
        break;
    case kRequestOneShot:
        m_OneShots.AddTail(a_Item.m_Node);
        break;
    case kRequestScreen: {
        // Behind every item whose range orders before this one.
        const CRangeKey key = a_Item.GetKey();
        CNodeListIter it(m_ScreenItems);
        while (!it.IsDone() && it.Get<CDataItem>()->GetKey().IsBefore(key))
            it.Next();
        m_ScreenItems.AddBefore(a_Item.m_Node, it.IsDone() ? m_ScreenItems.GetHead() : *it.GetNode());
        break;
    }
    }
}

void CPortChannel::RemoveRequest(CDataItem& a_Item)
{
    // The port thread may be serving the item: it is let go once it is done.
    for (std::uint32_t waited = 0;; ++waited) {
        {
            CMutexLock lock(Mutex());
            if (!lock.IsLocked())
                return;
            if (!a_Item.IsReadPending() || waited >= CMutexLock::kWaitMs) {
                for (CNodeList* list :
                     {&m_ScreenItems, &m_Permanent, &m_OneShots, &m_Finished, &m_WriteQueue, &m_WritesInService})
                    if (RemoveFrom(*list, a_Item))
                        break;
                return;
            }
        }
        m_Owner.GetPlatform().Sleep(1);
    }
}

// Copies cached bytes in the port's own order and returns their number, or 0 if there is nothing
// to deliver. It never starts a transfer.
std::uint32_t CPortChannel::Read(CDataItem& a_Item, std::span<std::uint8_t> a_Buffer, ERequestType a_Type)
{
    const CPlcAddrRec& address = a_Item.GetAddress();
    const std::uint32_t size = address.GetByteSize();
    if (size == 0 || a_Buffer.size() < size)
        return 0;
    CMutexLock lock(Mutex());
    if (!lock.IsLocked())
        return 0;
    switch (a_Type) {
    case kRequestPermanent:
        for (CNodeListIter it(m_Permanent); !it.IsDone(); it.Next()) {
            const CDataItem* permanent = it.Get<CDataItem>();
            // The item asking needn't be the one that is polled: any permanent item whose range
            // covers it will do. Its status is passed on, so the caller sees how the last poll
            // went.
            if (permanent->GetKey().Covers(a_Item.GetKey()) && permanent->ReadRange(address, a_Buffer)) {
                a_Item.SetStatus(permanent->GetStatus());
                return size;
            }
        }
        return 0;
    case kRequestOneShot:
        // Takes the item off the finished list, so a result can be fetched once; for another value
        // the item has to be added again.
        if (!RemoveFrom(m_Finished, a_Item) || !a_Item.GetData(a_Buffer))
            return 0;
        return size;
    case kRequestScreen: {
        // The tree finds the merged request that contains the item's range, and ReadRange picks
        // the item's part out of it.
        const auto* request = static_cast<const CDataItem*>(m_Tree.Find(a_Item.GetKey()));
        if (!request || !request->ReadRange(address, a_Buffer))
            return 0;
        a_Item.SetStatus(request->GetStatus());
        return size;
    }
    }
    return 0;
}

bool CPortChannel::RefuseWhileSuspended(CDataItem& a_Item)
{
    // Nothing leaves the queues of a suspended port: every key press would add a copy for good.
    if (!m_Suspended)
        return false;
    a_Item.SetStatus(CDataItem::kStatusTimeout);
    return true;
}

void CPortChannel::Write(CDataItem& a_Item, std::span<const std::uint8_t> a_Bytes)
{
    // Without a COM record no thread serves the port: nothing would ever leave the queue.
    if (!m_HasCom || RefuseWhileSuspended(a_Item))
        return;
    std::unique_ptr<CDataItem> copy;
    if (!a_Item.IsKept())
        copy = std::make_unique<CDataItem>(a_Item);
    CMutexLock lock(Mutex());
    if (!lock.IsLocked())
        return;
    CDataItem& queued = copy ? *copy : a_Item;
    queued.SetData(a_Bytes);
    queued.SetFlag(CDataItem::kWritePending, true);
    // A kept item that is still queued goes out once, with its newest data.
    if (queued.m_Node.IsAlone())
        m_WriteQueue.AddTail(queued.m_Node);
    copy.release();
}

void CPortChannel::QueueOperation(CDataItem& a_Item, const CDataItem::OperationRecord& a_Operation)
{
    if (!m_HasCom || RefuseWhileSuspended(a_Item))
        return;
    auto copy = std::make_unique<CDataItem>(a_Item.GetAddress());
    copy->SetOperation(a_Operation);
    CMutexLock lock(Mutex());
    if (!lock.IsLocked())
        return;
    m_Operations.AddTail(copy.release()->m_Node);
}

// Stays true after the transfer until Read has fetched the result, since the finished list counts
// as well.
bool CPortChannel::IsOneShotPending(const CDataItem& a_Item) const
{
    CMutexLock lock(Mutex());
    return lock.IsLocked() && (ListHolds(m_OneShots, a_Item) || ListHolds(m_Finished, a_Item));
}

bool CPortChannel::IsWritePending(const CDataItem& a_Item) const
{
    CMutexLock lock(Mutex());
    return lock.IsLocked() && a_Item.IsWritePending();
}

// Walks the sorted screen items once and merges each into the open request while gap and span
// allow, otherwise closes that request and opens a new one. It adds to the poll that is there, so
// ClearScreenPoll comes first when a screen changes.
void CPortChannel::BuildScreenPoll()
{
    CMutexLock lock(Mutex());
    if (!lock.IsLocked())
        return;
    std::unique_ptr<CDataItem> request;
    const auto close = [this](std::unique_ptr<CDataItem>& a_Request) {
        if (!a_Request)
            return;
        // Buffer and tree entry wait until the request is complete, because each merge can still
        // change its range.
        a_Request->AllocData();
        m_ScreenPoll.AddTail(a_Request->m_Node);
        m_Tree.Insert(*a_Request);
        a_Request.release();
    };
    for (CNodeListIter it(m_ScreenItems); !it.IsDone(); it.Next()) {
        const CDataItem& item = *it.Get<CDataItem>();
        if (request && request->TryMerge(item, GetMaxGap(request->GetAddress()), GetMaxSpan(request->GetAddress())))
            continue;
        close(request);
        request = std::make_unique<CDataItem>(item.GetAddress());
    }
    close(request);
}

// Requests are retired rather than deleted at once: the port thread may be in the driver with one
// of them and will write to it afterwards. The tree is emptied first, so that Read can't find a
// retired request.
void CPortChannel::ClearScreenPoll()
{
    CMutexLock lock(Mutex());
    if (!lock.IsLocked())
        return;
    m_Tree.Clear();
    while (CDataItem* request = ItemOf(m_ScreenPoll.GetFirst())) {
        m_ScreenPoll.Remove(request->m_Node);
        m_Retired.AddTail(request->m_Node);
    }
    DeleteRetired();
}

void CPortChannel::ClearScreenItems()
{
    CMutexLock lock(Mutex());
    if (lock.IsLocked())
        m_ScreenItems.DetachAll();
}

// Needs the lock. Requests still marked pending stay on the list and are tried again at the end of
// each service pass.
void CPortChannel::DeleteRetired()
{
    for (CNodeListIter it(m_Retired); !it.IsDone();) {
        CDataItem* request = it.Get<CDataItem>();
        // Steps on before the node is removed and its item deleted, as the iterator couldn't
        // continue from it.
        it.Next();
        if (!request->IsReadPending()) {
            m_Retired.Remove(request->m_Node);
            delete request;
        }
    }
}

// A stop is looked for only between passes, so a running pass is finished first. An idle pass is
// followed by 11 ms of sleep in all, a busy one by 1 ms.
void CPortChannel::RunService(std::stop_token a_Stop)
{
    if (ComByte(ImageLayout::kPortStationFlagOffset) == 1)
        CallDriver(kDriverInitialise, nullptr, nullptr);
    CallDriver(kDriverStart, nullptr, nullptr);
    while (!a_Stop.stop_requested()) {
        if (!ServicePass())
            m_Owner.GetPlatform().Sleep(kIdleSleepMs);
        m_Owner.GetPlatform().Sleep(kPassSleepMs);
    }
}

// Writes come first, so that a poll in the same pass already reads the new value. A suspended port
// does nothing and reports idle.
bool CPortChannel::ServicePass()
{
    if (m_Suspended)
        return false;
    bool did = ServeWrites();
    // The call stands left of the || on purpose: the other way round, an earlier success would
    // skip it.
    did = ServeOperations() || did;
    did = ServeOneShots() || did;
    did = ServePoll() || did;
    CMutexLock lock(Mutex());
    if (lock.IsLocked())
        DeleteRetired();
    return did;
}

// Moves the writes queued at the start to the in-service list and sends them from there. Writes
// that arrive during the transfers wait for the next pass, so a steady stream of them can't hold
// up reads and polls.
bool CPortChannel::ServeWrites()
{
    std::uint32_t queued = 0;
    {
        CMutexLock lock(Mutex());
        if (!lock.IsLocked())
            return false;
        queued = m_WriteQueue.GetCount();
    }
    // One at a time, so that the dialog thread never waits long.
    for (std::uint32_t i = 0; i < queued; ++i) {
        CMutexLock lock(Mutex());
        CDataItem* item = lock.IsLocked() ? ItemOf(m_WriteQueue.GetFirst()) : nullptr;
        if (!item)
            break;
        m_WriteQueue.Remove(item->m_Node);
        m_WritesInService.AddTail(item->m_Node);
    }
    // A write leaves the list whether or not it succeeded; the tries in TransferBlocks are all it
    // gets. Deleting the item here works because ServeEach doesn't touch it after this call.
    const bool served = ServeEach(m_WritesInService, kDriverWrite, [this](CDataItem& a_Item) {
        m_WritesInService.Remove(a_Item.m_Node);
        a_Item.SetFlag(CDataItem::kWritePending, false);
        if (!a_Item.IsKept())
            delete &a_Item;
    });
    return served || queued > 0;
}

// Reads the value, lets the owner's operation change it and writes it back. If the read fails or
// the operation returns false, nothing is written and the request is dropped.
bool CPortChannel::ServeOperations()
{
    bool did = false;
    for (;;) {
        std::unique_ptr<CDataItem> item;
        {
            CMutexLock lock(Mutex());
            CDataItem* first = lock.IsLocked() ? ItemOf(m_Operations.GetFirst()) : nullptr;
            if (!first)
                break;
            m_Operations.Remove(first->m_Node);
            item.reset(first);
        }
        did = true;
        // The item is the thread's alone now.
        item->AllocData();
        if (Transfer(*item, kDriverRead) != kDriverDone || !m_Owner.GetOperation())
            continue;
        std::vector<std::uint8_t> value(item->GetBytes().begin(), item->GetBytes().end());
        if (m_Owner.GetOperation()(item->GetAddress(), item->GetOperation(), value)) {
            item->SetData(value);
            Transfer(*item, kDriverWrite);
        }
    }
    return did;
}

// A failed read moves to the finished list too, with the failure in its status; otherwise the
// caller would wait for it forever.
bool CPortChannel::ServeOneShots()
{
    return ServeEach(m_OneShots, kDriverRead, [this](CDataItem& a_Item) {
        m_OneShots.Remove(a_Item.m_Node);
        m_Finished.AddTail(a_Item.m_Node);
    });
}

// Always takes the first item, so a_Done has to remove it from a_List, or the same item would be
// served again without end. The pending mark, set for writes as well, makes RemoveRequest wait
// while the driver works without the lock.
bool CPortChannel::ServeEach(CNodeList& a_List, int a_Operation, const std::function<void(CDataItem&)>& a_Done)
{
    bool did = false;
    for (;;) {
        CDataItem* item = nullptr;
        {
            CMutexLock lock(Mutex());
            item = lock.IsLocked() ? ItemOf(a_List.GetFirst()) : nullptr;
            if (!item)
                return did;
            item->SetFlag(CDataItem::kReadPending, true);
        }
        did = true;
        Transfer(*item, a_Operation);
        CMutexLock lock(Mutex());
        if (!lock.IsLocked())
            return did;
        item->SetFlag(CDataItem::kReadPending, false);
        a_Done(*item);
    }
}

// Serves a single item per pass, so that writes and one-shots get their turn between any two
// polls.
bool CPortChannel::ServePoll()
{
    if (!m_Polling)
        return false;
    CDataItem* item = nullptr;
    {
        CMutexLock lock(Mutex());
        item = lock.IsLocked() ? NextPollItem() : nullptr;
    }
    if (!item)
        return false;
    Transfer(*item, kDriverRead);
    CMutexLock lock(Mutex());
    if (lock.IsLocked())
        item->SetFlag(CDataItem::kReadPending, false);
    return true;
}

// Goes through the screen poll and the permanent list in turn, from first to last item, and marks
// the item it returns. The caller holds the lock and clears the mark after the transfer.
CDataItem* CPortChannel::NextPollItem()
{
    // Three attempts are needed when only one list has items. At the end of the screen poll with
    // no permanent items, the first finds the end, the second the empty list, and the third starts
    // the screen poll again at 0. Null means both are empty.
    for (int attempt = 0; attempt < 3; ++attempt) {
        CNodeList& list = m_ServingPermanent ? m_Permanent : m_ScreenPoll;
        if (CDataItem* item = ItemOf(list.GetAt(m_PollPosition))) {
            ++m_PollPosition;
            item->SetFlag(CDataItem::kReadPending, true);
            return item;
        }
        m_PollPosition = 0;
        m_ServingPermanent = !m_ServingPermanent;
    }
    return nullptr;
}

// Builds the request anew from the COM record for each call; initialise and start pass neither
// address nor block. The record's pause follows every call, failed ones included, and so also
// separates blocks and repeated tries.
int CPortChannel::CallDriver(std::uint8_t a_Operation, const CDriverAddress* a_Address, CDriverBlock* a_Block)
{
    CDriverRequest request;
    request.m_Port = m_Port;
    request.m_Operation = a_Operation;
    request.m_SerialType = ComByte(ImageLayout::kPortSerialTypeOffset);
    request.m_Baud = ComDword(ImageLayout::kPortBaudOffset);
    request.m_CommTimeout = ComDword(ImageLayout::kPortCommTimeoutOffset);
    request.m_ProtocolTimeout1 = ComDword(ImageLayout::kPortProtocolTimeout1Offset);
    request.m_ProtocolTimeout2 = ComDword(ImageLayout::kPortProtocolTimeout2Offset);
    request.m_Station = ComWord(ImageLayout::kPortStationOffset);
    request.m_Memory = &m_Owner.GetMemory();
    const int result = m_Owner.GetDriver().Call(a_Address, a_Block, request);
    if (const std::uint8_t pause = ComByte(ImageLayout::kPortIntervalOffset))
        m_Owner.GetPlatform().Sleep(pause);
    return result;
}

// Splits a range into blocks the port's packet limit allows and calls the driver for each. Writes
// get three tries per block, reads one. The first block that fails for good ends the transfer;
// blocks written before it stay written. An empty range counts as done without a call.
int CPortChannel::TransferBlocks(const CPlcAddrRec& a_Address, std::vector<std::uint8_t>& a_Data, int a_Operation)
{
    const std::uint32_t tries = a_Operation == kDriverWrite ? kWriteTries : 1;
    const bool bits = a_Address.IsBit();
    // Units of the range (bits or bytes) and of one block; a block of bits
    // starts on a byte of the data.
    const std::uint32_t total = bits ? a_Address.GetCount() : a_Address.GetByteSize();
    std::uint32_t block = 0;
    std::uint32_t unit = 1;
    if (bits) {
        block = ComWord(ImageLayout::kPortBitsPerPacketOffset);
        // Whole bytes are needed only when there is more than one block. With 100 bits and a limit
        // of 30, blocks are 24 bits: they start at bits 0, 24, 48, 72 and 96, at data bytes 0, 3,
        // 6, 9 and 12, and the last has 4 bits.
        if (block < total)
            block = std::max<std::uint32_t>(8, block & ~7u);
    } else {
        // A block must split neither an element nor an address. With 4-byte elements, 2 bytes per
        // address and a limit of 5 words, 10 bytes round down to 8. A range of 20 bytes then goes
        // out as 2, 2 and 1 elements at start addresses +0, +4 and +8.
        unit = std::max(a_Address.GetElementSize(), a_Address.GetAddressStep());
        block =
            std::max<std::uint32_t>(a_Address.GetElementSize(), ComWord(ImageLayout::kPortWordsPerPacketOffset) * 2u);
        block = std::max(unit, block / unit * unit);
    }
    // Keeps the loop below advancing whatever the record holds.
    block = std::max<std::uint32_t>(block, 1);
    int result = kDriverDone;
    for (std::uint32_t done = 0; done < total; done += block) {
        const std::uint32_t length = std::min(block, total - done);
        CDriverAddress address = a_Address.GetDriverAddress();
        CDriverBlock driverBlock;
        if (bits) {
            address.m_Start += done;
            driverBlock.m_Count = static_cast<std::uint16_t>(length);
            driverBlock.m_Data = a_Data.data() + done / 8;
        } else {
            address.m_Start += done / std::max<std::uint32_t>(1, a_Address.GetAddressStep());
            driverBlock.m_Count =
                static_cast<std::uint16_t>(length / std::max<std::uint32_t>(1, a_Address.GetElementSize()));
            driverBlock.m_Data = a_Data.data() + done;
        }
        for (std::uint32_t attempt = 0; attempt < tries; ++attempt) {
            result = CallDriver(static_cast<std::uint8_t>(a_Operation), &address, &driverBlock);
            if (result == kDriverDone)
                break;
        }
        if (result != kDriverDone)
            break;
    }
    return result;
}

// Posts one event per transfer, however many blocks and tries it took, and counts failures in a
// row if the record turns the cut-off on.
void CPortChannel::CountResult(int a_Result, std::uint8_t a_Station)
{
    const bool counting = ComByte(ImageLayout::kPortCutOffOffset) == 1;
    if (a_Result == kDriverDone) {
        m_Owner.PostEvent(kCommEventSuccess, m_Port, a_Station);
        if (counting)
            m_Failures = 0;
        return;
    }
    m_Owner.PostEvent(a_Result == kDriverTimeout ? kCommEventTimeout : kCommEventError, m_Port, a_Station);
    if (!counting)
        return;
    // With 3 retries, the first three failures raise the count to 3 and the fourth suspends the
    // port; with 0 the first one does. The exchange raises the notice only on the change to
    // suspended, not for failures later in the same pass.
    if (m_Failures >= ComByte(ImageLayout::kPortRetriesOffset)) {
        if (!m_Suspended.exchange(true))
            m_SuspendNotice = true;
    } else {
        ++m_Failures;
    }
}

// Works on copies of address and data, so the lock is free during the slow driver call. The caller
// makes sure the item lives until the end, by the pending mark or by owning it alone.
int CPortChannel::Transfer(CDataItem& a_Item, int a_Operation)
{
    CPlcAddrRec address;
    std::vector<std::uint8_t> data;
    {
        CMutexLock lock(Mutex());
        if (!lock.IsLocked())
            return kDriverTimeout;
        address = a_Item.GetAddress();
        data.assign(a_Item.GetBytes().begin(), a_Item.GetBytes().end());
    }
    if (!m_HasCom)
        return kDriverTimeout;
    // Gives the driver a buffer of the full range even if the item has less data; the added bytes
    // are 0.
    data.resize(address.GetByteSize(), 0);
    const int result = TransferBlocks(address, data, a_Operation);
    CountResult(result, address.GetStation());
    CMutexLock lock(Mutex());
    if (!lock.IsLocked())
        return result;
    // On failure only the status changes, and the cache keeps its last good value.
    a_Item.SetStatus(static_cast<std::uint32_t>(result));
    if (result != kDriverDone)
        return result;
    if (a_Operation == kDriverRead) {
        // Clears the unused high bits of the last byte. For 13 bits, 13 % 8 is 5, so the mask is
        // 0x1F and the second byte keeps its low 5 bits.
        if (address.IsBit() && address.GetCount() % 8 && !data.empty())
            data.back() &= static_cast<std::uint8_t>((1u << (address.GetCount() % 8)) - 1);
        a_Item.SetData(data);
    } else {
        UpdateCachedData(address, data);
    }
    return result;
}

// Puts written bytes into the caches at once; otherwise a screen would show the old value until
// the next poll. Several permanent items may hold the range, so all are offered it.
void CPortChannel::UpdateCachedData(const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Bytes)
{
    for (CNodeListIter it(m_Permanent); !it.IsDone(); it.Next())
        it.Get<CDataItem>()->WriteRange(a_Address, a_Bytes);
    if (auto* request = static_cast<CDataItem*>(m_Tree.Find(a_Address.GetKey())))
        request->WriteRange(a_Address, a_Bytes);
}

std::uint32_t CPortChannel::GetScreenPollCount() const
{
    CMutexLock lock(Mutex());
    return lock.IsLocked() ? m_ScreenPoll.GetCount() : 0;
}

std::uint32_t CPortChannel::GetWriteQueueCount() const
{
    CMutexLock lock(Mutex());
    return lock.IsLocked() ? m_WriteQueue.GetCount() : 0;
}

std::uint32_t CPortChannel::GetOperationCount() const
{
    CMutexLock lock(Mutex());
    return lock.IsLocked() ? m_Operations.GetCount() : 0;
}

// The pointer is used after the lock is gone, so it is good only while the screen poll isn't
// cleared.
const CDataItem* CPortChannel::GetScreenPollRequest(std::uint32_t a_Index) const
{
    CMutexLock lock(Mutex());
    return lock.IsLocked() ? ItemOf(m_ScreenPoll.GetAt(a_Index)) : nullptr;
}

CPortChannels::CPortChannels(CPlatform& a_Platform, CInternalMemory& a_Memory, CPortDriver& a_Driver)
    : m_Platform(a_Platform), m_Memory(a_Memory), m_Driver(a_Driver), m_Mutex(a_Platform.CreateMutex())
{
    for (int port = 0; port < kChannels; ++port)
        m_Channels[port] = std::make_unique<CPortChannel>(*this, static_cast<std::uint8_t>(port));
    // Function keys' word and bit operations, in the byte order of the settings.
    m_Operation = [this](const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Record,
                         std::span<std::uint8_t> a_Value) {
        return ApplyKeyOperation(a_Value, CKeyOperation::FromRecord(a_Record), a_Address, m_WordSwap);
    };
}

CPortChannels::~CPortChannels()
{
    // The service threads use the channels: they end before the channels do.
    m_Platform.StopThreads();
}

// All records are handed out before the first thread starts, since the threads read them without
// the lock. Records for ports without a channel are passed over.
void CPortChannels::Start(const CHmiImage& a_Image)
{
    m_WordSwap = (a_Image.GetSystemSettings().Byte(ImageLayout::kSettingsFlagsOffset) & kSettingsWordSwap) != 0;
    for (int slot = 0; slot < a_Image.GetComPortCount(); ++slot) {
        const CImageView& record = a_Image.GetComPort(slot);
        CPortChannel* channel = GetChannel(record.Byte(ImageLayout::kPortIndexOffset));
        // The first record of a port counts, as the port lookup finds it.
        if (channel && !channel->HasComRecord())
            channel->SetComRecord(std::span(record.Bytes(0, record.Size()), record.Size()));
    }
    for (int port = 0; port < kChannels; ++port)
        if (m_Channels[port]->HasComRecord())
            StartPortThread(port);
}

bool CPortChannels::StartPortThread(int a_Port)
{
    CPortChannel* channel = GetChannel(a_Port);
    // One thread per port: a second would share the thread's own poll position.
    if (!channel || !channel->HasComRecord() || m_ThreadStarted[a_Port])
        return false;
    m_ThreadStarted[a_Port] =
        m_Platform.StartThread([channel](std::stop_token a_Stop) { channel->RunService(a_Stop); });
    return m_ThreadStarted[a_Port];
}

CPortChannel* CPortChannels::GetChannel(int a_Port)
{
    return a_Port >= 0 && a_Port < kChannels ? m_Channels[a_Port].get() : nullptr;
}

void CPortChannels::AddRequest(CDataItem& a_Item, ERequestType a_Type)
{
    // Internal values need no request, as Read fetches them directly from memory.
    if (a_Item.GetAddress().IsInternal())
        return;
    if (CPortChannel* channel = GetChannel(a_Item.GetAddress().GetPort()))
        channel->AddRequest(a_Item, a_Type);
    else
        a_Item.SetStatus(CDataItem::kStatusTimeout);
}

void CPortChannels::RemoveRequest(CDataItem& a_Item)
{
    if (CPortChannel* channel = GetChannel(a_Item.GetAddress().GetPort()))
        channel->RemoveRequest(a_Item);
}

// Caches keep the port's byte order, and the value is decoded in the caller's buffer only. A
// change of the word swap thus shows at the next read, without a new transfer.
std::uint32_t CPortChannels::Read(CDataItem& a_Item, std::span<std::uint8_t> a_Buffer, ERequestType a_Type)
{
    const CPlcAddrRec& address = a_Item.GetAddress();
    std::uint32_t delivered = 0;
    if (address.IsInternal()) {
        if (m_Memory.ReadItem(address, a_Buffer) == 0) {
            a_Item.SetStatus(CDataItem::kStatusError);
            return 0;
        }
        a_Item.SetStatus(CDataItem::kStatusOk);
        delivered = address.GetByteSize();
    } else if (CPortChannel* channel = GetChannel(address.GetPort())) {
        delivered = channel->Read(a_Item, a_Buffer, a_Type);
    } else {
        a_Item.SetStatus(CDataItem::kStatusTimeout);
        return 0;
    }
    if (delivered)
        address.DecodeValue(a_Buffer.first(delivered), m_WordSwap);
    return delivered;
}

void CPortChannels::Write(CDataItem& a_Item, std::span<const std::uint8_t> a_Bytes)
{
    const CPlcAddrRec& address = a_Item.GetAddress();
    std::vector<std::uint8_t> bytes(address.GetByteSize(), 0);
    // Fits the data to the size of the address: 2 bytes given for a 4-byte value are followed by
    // two zeros, and surplus bytes are dropped.
    std::copy_n(a_Bytes.begin(), std::min(a_Bytes.size(), bytes.size()), bytes.begin());
    if (!address.EncodeValue(bytes, m_WordSwap)) {
        // Cut short it would be a different value: nothing is written.
        a_Item.SetStatus(CDataItem::kStatusError);
        return;
    }
    if (address.IsInternal()) {
        a_Item.SetStatus(m_Memory.WriteItem(address, bytes) ? CDataItem::kStatusOk : CDataItem::kStatusError);
    } else if (CPortChannel* channel = GetChannel(address.GetPort())) {
        // Only queues the write, so no result is known on return, unlike the internal case above.
        channel->Write(a_Item, bytes);
    } else {
        a_Item.SetStatus(CDataItem::kStatusTimeout);
    }
}

// An internal address is changed before this returns, on the caller's thread; a port address is
// only queued, and the same m_Operation runs later on the port thread.
void CPortChannels::QueueOperation(CDataItem& a_Item, const CDataItem::OperationRecord& a_Operation)
{
    const CPlcAddrRec& address = a_Item.GetAddress();
    if (address.IsInternal())
        m_Memory.ApplyOperation(address, a_Operation, m_Operation);
    else if (CPortChannel* channel = GetChannel(address.GetPort()))
        channel->QueueOperation(a_Item, a_Operation);
    else
        a_Item.SetStatus(CDataItem::kStatusTimeout);
}

bool CPortChannels::IsOneShotPending(const CDataItem& a_Item)
{
    CPortChannel* channel = a_Item.GetAddress().IsInternal() ? nullptr : GetChannel(a_Item.GetAddress().GetPort());
    return channel && channel->IsOneShotPending(a_Item);
}

bool CPortChannels::IsWritePending(const CDataItem& a_Item)
{
    CPortChannel* channel = a_Item.GetAddress().IsInternal() ? nullptr : GetChannel(a_Item.GetAddress().GetPort());
    return channel && channel->IsWritePending(a_Item);
}

void CPortChannels::SetOperation(CInternalMemory::Operation a_Operation)
{
    m_Operation = std::move(a_Operation);
}

// Runs on the thread that made the transfer, without the communication lock held by CountResult.
// With no sink set the event is dropped.
void CPortChannels::PostEvent(int a_Kind, std::uint8_t a_Port, std::uint8_t a_Station) const
{
    if (m_EventSink)
        m_EventSink(a_Kind, a_Port, a_Station);
}
