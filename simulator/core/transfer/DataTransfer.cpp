#include "simulator/core/transfer/DataTransfer.h"

#include "format/ImageLayout.h"
#include "simulator/core/comm/PortChannel.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/platform/TickCounter.h"

#include <algorithm>

namespace {

CPlcAddrRec AddressAt(const CImageView& a_Record, std::uint32_t a_Offset)
{
    return CPlcAddrRec(std::span(a_Record.Bytes(a_Offset, CPlcAddrRec::kSize), CPlcAddrRec::kSize));
}

}  // namespace

CDataTransfer::CDataTransfer(CPortChannels& a_Channels, CTickCounter& a_Ticks, const CImageView& a_Record)
    : m_Channels(a_Channels),
      m_Ticks(a_Ticks),
      m_Flags(a_Record.Dword(ImageLayout::kTransferFlagsOffset)),
      m_Interval(a_Record.Dword(ImageLayout::kTransferIntervalOffset)),
      m_Screen(a_Record.Word(ImageLayout::kTransferScreenOffset)),
      m_Limit(a_Record.Word(ImageLayout::kTransferLimitOffset)),
      m_Source(AddressAt(a_Record, ImageLayout::kTransferSourceOffset)),
      m_Destination(AddressAt(a_Record, ImageLayout::kTransferDestinationOffset)),
      m_Trigger(AddressAt(a_Record, ImageLayout::kTransferTriggerOffset))
{
    m_Source.AllocData();
    // The destination itself is queued for writing: one write at a time.
    m_Destination.AllocData();
    m_Destination.SetFlag(CDataItem::kKept, true);
    if (HasTrigger())
        m_Channels.AddRequest(m_Trigger, kRequestPermanent);
}

// The channels may still hold requests for these items, so they are withdrawn before the members
// are destroyed.
CDataTransfer::~CDataTransfer()
{
    for (CDataItem* item : {&m_Source, &m_Destination, &m_Trigger})
        m_Channels.RemoveRequest(*item);
}

bool CDataTransfer::HasTrigger() const
{
    return (m_Flags & (ImageLayout::kTransferFlagRising | ImageLayout::kTransferFlagFalling)) != 0;
}

void CDataTransfer::Activate()
{
    m_State |= kStateActive;
    // The limit counts copies per activation, not over the whole run.
    m_Counter = 0;
}

void CDataTransfer::Deactivate()
{
    m_State &= ~kStateActive;
    m_Stamp = 0;
}

// False means that no valid value is there, and the caller then keeps the last known level. For a
// bit address only the lowest bit counts; otherwise one non-zero byte is enough, so the word
// 0x0100 is on.
bool CDataTransfer::ReadTrigger(bool& a_Level)
{
    std::vector<std::uint8_t> value(m_Trigger.GetAddress().GetByteSize(), 0);
    if (m_Channels.Read(m_Trigger, value, kRequestPermanent) == 0 || !m_Trigger.IsValid())
        return false;
    a_Level = m_Trigger.GetAddress().IsBit() ? (value[0] & 1) != 0
                                             : std::any_of(value.begin(), value.end(), [](auto b) { return b != 0; });
    return true;
}

bool CDataTransfer::IsDue(std::uint16_t a_BaseScreen)
{
    const bool onScreen = !(m_Flags & ImageLayout::kTransferFlagOnScreen) || a_BaseScreen == m_Screen;
    if (HasTrigger()) {
        bool level = false;
        if (ReadTrigger(level) && level != ((m_State & kStateTriggerLevel) != 0)) {
            // The level is followed even away from the transfer's screen, so an edge that happens
            // there is used up and does not start a copy on return.
            m_State = level ? m_State | kStateTriggerLevel : m_State & ~kStateTriggerLevel;
            const bool edge = level ? (m_Flags & ImageLayout::kTransferFlagRising) != 0
                                    : (m_Flags & ImageLayout::kTransferFlagFalling) != 0;
            // An edge during a running transfer does not restart its count.
            if (edge && onScreen && !IsActive())
                Activate();
        }
    } else if (onScreen && !m_WasOnScreen) {
        // Only when its screen comes: counting from 0 again in every step
        // would let the limit never hold.
        Activate();
    }
    m_WasOnScreen = onScreen;
    if (!onScreen)
        Deactivate();
    return IsActive() && m_Ticks.IsElapsed(m_Stamp, m_Interval);
}

void CDataTransfer::Step(std::uint16_t a_BaseScreen)
{
    const bool due = IsDue(a_BaseScreen);
    if (m_Source.GetAddress().IsInternal()) {
        if (due && !m_Channels.IsWritePending(m_Destination)) {
            m_State |= kStateReading;
            Transfer();
        }
        return;
    }
    if (m_State & kStateReading)
        Transfer();
    // The copy just made may have been the last one the limit allows.
    if (due && IsActive() && !m_Channels.IsWritePending(m_Destination) && !m_Channels.IsOneShotPending(m_Source)) {
        m_Channels.AddRequest(m_Source, kRequestOneShot);
        m_State |= kStateReading;
    }
}

bool CDataTransfer::Transfer()
{
    if (m_Channels.IsWritePending(m_Destination))
        return false;
    const CPlcAddrRec& source = m_Source.GetAddress();
    const CPlcAddrRec& destination = m_Destination.GetAddress();
    // Sized for the longer side and filled with zeros: a 2-byte source leaves the rest of a 4-byte
    // destination zero, while a longer source is cut to the destination's size.
    std::vector<std::uint8_t> value(std::max(source.GetByteSize(), destination.GetByteSize()), 0);
    const std::span<std::uint8_t> read = std::span(value).first(source.GetByteSize());
    // Nothing has been delivered yet; the reading state stays set, so the next step tries again.
    if (m_Channels.Read(m_Source, read, kRequestOneShot) == 0)
        return false;
    // Cleared before the validity test, so a failed read is given up and the next due time starts
    // a fresh one.
    m_State &= ~kStateReading;
    // A read that failed has nothing to copy.
    if (!m_Source.IsValid())
        return false;
    // From the source's order to the elements in order, then to the destination's.
    const bool wordSwap = m_Channels.GetWordSwap();
    const CValueCodec sourceCodec = source.GetCodec(wordSwap);
    sourceCodec.ApplyByteOrder(read);
    sourceCodec.SwapElementBytes(read);
    const std::span<std::uint8_t> written = std::span(value).first(destination.GetByteSize());
    const CValueCodec destinationCodec = destination.GetCodec(wordSwap);
    // The two conversions run in the opposite order to those of the source, because here they lead
    // back to the wire order.
    destinationCodec.SwapElementBytes(written);
    destinationCodec.ApplyByteOrder(written);
    m_Destination.SetData(written);
    m_Channels.Write(m_Destination, written);
    if (m_Flags & ImageLayout::kTransferFlagLimited) {
        ++m_Counter;
        // With a limit of 3 the third queued write ends the activation; a limit of 0 ends it after
        // the first.
        if (m_Counter >= m_Limit)
            Deactivate();
    }
    return true;
}

void CDataTransferSet::Load(const CHmiImage& a_Image)
{
    m_Transfers.clear();
    const std::uint32_t table = a_Image.GetTransferTableOffset();
    const std::uint32_t count = a_Image.GetDwordTableCount(table);
    // A table with too many entries is not cut short: none of it is loaded.
    if (count >= kMaxTransfers)
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        const CImageView record = a_Image.MapDwordTableRecord(table, i, ImageLayout::kTransferRecordLength);
        // Empty records are left out and later ones move up, so GetTransfer counts loaded
        // transfers, not table positions.
        if (!record.IsEmpty())
            m_Transfers.push_back(std::make_unique<CDataTransfer>(m_Channels, m_Ticks, record));
    }
}

void CDataTransferSet::Step(std::uint16_t a_BaseScreen)
{
    for (const auto& transfer : m_Transfers)
        transfer->Step(a_BaseScreen);
}

const CDataTransfer* CDataTransferSet::GetTransfer(std::uint32_t a_Index) const
{
    return a_Index < m_Transfers.size() ? m_Transfers[a_Index].get() : nullptr;
}
