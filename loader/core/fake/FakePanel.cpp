/*
 * Simulates a panel and its place on the bus against a virtual clock, so the download protocol can
 * run without hardware or real waiting. A link attaches to get a session number; its write carries
 * out the request at once and queues a reply with a ready time, and its read fetches that reply
 * and moves the clock. Leaving the bus changes the session number, which cuts off links opened
 * earlier. The return is not an event: link calls and the bus query first work out from the clock
 * whether it has happened.
 */
#include "loader/core/fake/FakePanel.h"

#include "loader/core/Frame.h"
#include "package/ByteOrder.h"

#include <algorithm>
#include <cstring>

// The link a test hands to the protocol: it reaches the panel only while the
// bus session it opened in lasts, and checks replies as the USB link does.
class CFakePanelLink : public CLink {
public:
    // The same frame size and wait unit as CUsbLink, so bounds and timeouts behave alike.
    static constexpr int kMaxFrame = 64;
    static constexpr std::uint32_t kWaitUnitMs = 2000;

    CFakePanelLink(CFakePanel& a_Panel, const CLinkSettings& a_Settings) : m_Panel(a_Panel), m_Settings(a_Settings) {}

    int GetMaxFrame() override { return kMaxFrame; }

    bool Open() override
    {
        m_OpenResult = m_Panel.Attach(m_Settings, m_Session);
        return m_OpenResult == ELinkOpenResult::Opened;
    }

    bool Close() override
    {
        // The panel is not told: its mode, unfinished image and queued replies stay. The next
        // successful attach clears the replies.
        m_Session = -1;
        return true;
    }

    bool Write(const std::uint8_t* a_Data, int a_Count, int) override
    {
        if (m_Session < 0 || a_Count <= 0 || a_Count > kMaxFrame)
            return false;
        return m_Panel.Take(m_Session, a_Data, a_Count);
    }

    bool ReadFrame(std::uint8_t* a_Buffer, int a_Size, int a_Units) override
    {
        if (a_Size <= 0)
            return false;
        std::memset(a_Buffer, 0, static_cast<std::size_t>(a_Size));
        if (m_Session < 0)
            return false;
        const auto transfer =
            m_Panel.NextTransfer(m_Session, kWaitUnitMs * static_cast<std::uint32_t>(std::max(a_Units, 1)));
        if (!transfer)
            return false;
        const std::size_t kept = std::min(transfer->size(), static_cast<std::size_t>(a_Size));
        std::copy_n(transfer->begin(), kept, a_Buffer);
        return DownloadFrame::IsValid(a_Buffer, kept);
    }

    ELinkOpenResult LastOpenResult() const override { return m_OpenResult; }

private:
    CFakePanel& m_Panel;
    CLinkSettings m_Settings;
    // Negative while closed, otherwise the panel's session number at the time of opening.
    int m_Session = -1;
    ELinkOpenResult m_OpenResult = ELinkOpenResult::NoDevice;
};

CFakePanel::CFakePanel(CVirtualClock& a_Clock) : m_Clock(a_Clock) {}

std::unique_ptr<CLink> CFakePanel::MakeLink(const CLinkSettings& a_Settings)
{
    return std::make_unique<CFakePanelLink>(*this, a_Settings);
}

// The factory captures this panel and each link keeps a reference to it, so the panel must outlive
// both.
CLinkFactory CFakePanel::LinkFactory()
{
    return [this](const CLinkSettings& a_Settings) { return MakeLink(a_Settings); };
}

std::vector<std::uint8_t> CFakePanel::Commands() const
{
    std::vector<std::uint8_t> commands;
    for (const CPanelRequest& request : m_Requests)
        commands.push_back(request.m_Command);
    return commands;
}

// Null until an image of that kind has been finished with a matching sum; a later one of the same
// kind replaces it.
const CStoredImage* CFakePanel::StoredImage(std::uint8_t a_Kind) const
{
    const auto found = m_Stored.find(a_Kind);
    return found == m_Stored.end() ? nullptr : &found->second;
}

bool CFakePanel::IsOnBus()
{
    Refresh();
    return m_OnBus;
}

void CFakePanel::Refresh()
{
    // Without a rejoin time the panel is gone for good. At exactly the rejoin time it counts as
    // back.
    if (m_OnBus || !m_RejoinAtMs || m_Clock.NowMs() < *m_RejoinAtMs)
        return;
    m_OnBus = true;
    m_RejoinAtMs.reset();
    // Coming back is a restart: the program chosen on leaving runs, and download mode and a
    // half-received image are lost, so the protocol has to enter download mode again.
    m_RunsFirmware = m_RejoinInFirmware;
    m_DownloadMode = false;
    m_Image.reset();
}

void CFakePanel::LeaveBus(bool a_ForGood, bool a_ToFirmware)
{
    m_OnBus = false;
    // Links opened before hold the old number, so their reads and writes fail even after the panel
    // is back, until they open again.
    ++m_Session;
    m_Outbox.clear();
    m_RejoinInFirmware = a_ToFirmware;
    if (a_ForGood)
        m_RejoinAtMs.reset();
    else
        m_RejoinAtMs = m_Clock.NowMs() + m_RejoinDelayMs;
}

ELinkOpenResult CFakePanel::Attach(const CLinkSettings& a_Settings, int& a_Session)
{
    ++m_OpenAttempts;
    Refresh();
    const bool configured =
        std::find(a_Settings.m_UsbIds.begin(), a_Settings.m_UsbIds.end(), m_UsbId) != a_Settings.m_UsbIds.end();
    if (!m_OnBus || !configured)
        return ELinkOpenResult::NoDevice;
    // Checked after presence and id, so an absent or unconfigured panel gives NoDevice even when a
    // refusal is set.
    if (m_OpenRefusal)
        return *m_OpenRefusal;
    // A new session starts clean: nothing left over from an earlier link.
    m_Outbox.clear();
    a_Session = m_Session;
    return ELinkOpenResult::Opened;
}

const CPanelFault* CFakePanel::FaultFor(std::uint8_t a_Command)
{
    // Arrivals are counted per command, whether or not a fault applies. Occurrence 2 hits the
    // second request with that command, 0 hits each of them, and the first match in the list wins.
    const int arrival = ++m_Arrivals[a_Command];
    for (const CPanelFault& fault : m_Faults) {
        if (fault.m_Command == a_Command && (fault.m_Occurrence == 0 || fault.m_Occurrence == arrival))
            return &fault;
    }
    return nullptr;
}

bool CFakePanel::Take(int a_Session, const std::uint8_t* a_Data, int a_Count)
{
    Refresh();
    // Presence alone is not enough: a panel that has rejoined is on the bus again, but in a new
    // session.
    if (a_Session != m_Session || !m_OnBus)
        return false;  // the device is gone: the write fails at once
    std::vector<std::uint8_t> frame(a_Data, a_Data + a_Count);
    m_Frames.push_back(frame);

    // The panel drops what is not a well-formed request.
    const std::size_t count = frame.size();
    // The size is tested first because the later tests index into the frame. A dropped frame still
    // returns true, since the transfer itself worked; the sender learns of it only by getting no
    // reply.
    if (count < DownloadFrame::kOverhead || frame[0] != DownloadFrame::kStart0 || frame[1] != DownloadFrame::kStart1 ||
        LittleEndian::Get16(&frame[DownloadFrame::kLengthOffset]) != count ||
        frame.back() != Checksum8(frame.data(), static_cast<std::uint16_t>(count - 1)))
        return true;

    const std::uint8_t command = frame[DownloadFrame::kCommandOffset];
    const CPanelFault* fault = FaultFor(command);
    if (fault && fault->m_Kind == EPanelFault::WriteFails) {
        // Time passes as in a write that runs into its timeout. The request is neither recorded
        // nor carried out.
        m_Clock.Sleep(CFakePanelLink::kWaitUnitMs);
        return false;
    }
    std::vector<std::uint8_t> payload(frame.begin() + DownloadFrame::kPayloadOffset, frame.end() - 1);
    m_Requests.push_back({command, payload, m_Clock.NowMs()});
    // The request is recorded but not carried out, and nothing is queued, so the reader waits in
    // vain.
    if (fault && fault->m_Kind == EPanelFault::NoReply)
        return true;

    // A status fault carries nothing out; only the device information, which
    // changes nothing, still comes with its fields.
    CAnswer answer = !fault || fault->m_Kind != EPanelFault::Status ? Execute(command, payload)
                     : command == kCmdGetDeviceInfo                 ? CAnswer(fault->m_Value, DeviceInfoBytes())
                                                                    : CAnswer(fault->m_Value);
    // Unless a status fault replaced it, the request has been carried out by now, even if its
    // reply is spoiled below. A block sent again after a bad reply is therefore refused, because
    // the panel already expects the next index.
    std::uint8_t echo = command;
    if (fault && fault->m_Kind == EPanelFault::WrongEcho)
        echo = static_cast<std::uint8_t>(fault->m_Value);
    // The status is the first byte of the body, ahead of any fields.
    std::vector<std::uint8_t> body{static_cast<std::uint8_t>(answer.m_Status)};
    body.insert(body.end(), answer.m_Extra.begin(), answer.m_Extra.end());
    std::vector<std::uint8_t> reply = DownloadFrame::Encode(echo, body);

    CTransfer transfer;
    transfer.m_ReadyAtMs = m_Clock.NowMs() + m_ReplyLatencyMs;
    if (fault)
        Spoil(*fault, reply, transfer);
    transfer.m_Bytes = std::move(reply);
    const bool forGood = fault && fault->m_Kind == EPanelFault::NeverComesBack;
    // Leaving is tied to the reply instead of happening here. Going now would clear the outbox and
    // the answer to a restart would be lost.
    transfer.m_LeaveAfter = answer.m_Leave != ELeave::Stay || forGood;
    transfer.m_LeaveForGood = forGood;
    transfer.m_RejoinInFirmware =
        answer.m_Leave == ELeave::Stay ? m_RunsFirmware : answer.m_Leave == ELeave::ToFirmware;
    m_Outbox.push_back(std::move(transfer));
    return true;
}

// Status, NoReply and WriteFails never get here; the other faults spoil the reply.
void CFakePanel::Spoil(const CPanelFault& a_Fault, std::vector<std::uint8_t>& a_Reply, CTransfer& a_Transfer)
{
    switch (a_Fault.m_Kind) {
    case EPanelFault::BadChecksum:
        // Inverting the byte gives a different checksum whatever its value was.
        a_Reply.back() = static_cast<std::uint8_t>(a_Reply.back() ^ 0xFF);
        break;
    case EPanelFault::ShortFrame:
        // A well-formed frame with the right echo but without even a status byte.
        a_Reply = DownloadFrame::Encode(a_Reply[DownloadFrame::kCommandOffset], nullptr, 0);
        break;
    case EPanelFault::CutTransfer:
        // The length field keeps the full size, so it no longer agrees with the bytes that arrive.
        a_Reply.resize(a_Reply.size() - 2);
        break;
    case EPanelFault::OverLongFrame:
        // 64 + 6 = 70 bytes. Length and checksum are rewritten to match, so that size is the only
        // thing wrong; reading splits it into 64 and 6.
        a_Reply.resize(CFakePanelLink::kMaxFrame + 6, 0);
        LittleEndian::Put16(&a_Reply[DownloadFrame::kLengthOffset], static_cast<std::uint16_t>(a_Reply.size()));
        a_Reply.back() = Checksum8(a_Reply.data(), static_cast<std::uint16_t>(a_Reply.size() - 1));
        break;
    case EPanelFault::LateReply:
        a_Transfer.m_ReadyAtMs += a_Fault.m_DelayMs;
        break;
    default:
        break;
    }
}

std::optional<std::vector<std::uint8_t>> CFakePanel::NextTransfer(int a_Session, std::uint32_t a_WaitMs)
{
    Refresh();
    const std::uint64_t deadline = m_Clock.NowMs() + a_WaitMs;
    // A failed read uses up its whole wait. With a reply ready at 2500 and a wait of 2000 from
    // time 0, this read fails at 2000 and the next gets the reply at 2500.
    if (a_Session != m_Session || m_Outbox.empty() || m_Outbox.front().m_ReadyAtMs > deadline) {
        // A late reply stays queued and is what the next read gets.
        m_Clock.AdvanceTo(deadline);
        return std::nullopt;
    }
    CTransfer transfer = std::move(m_Outbox.front());
    m_Outbox.pop_front();
    m_Clock.AdvanceTo(transfer.m_ReadyAtMs);
    // A reply longer than one frame arrives as one full frame and the rest.
    if (transfer.m_Bytes.size() > static_cast<std::size_t>(CFakePanelLink::kMaxFrame)) {
        CTransfer rest;
        rest.m_Bytes.assign(transfer.m_Bytes.begin() + CFakePanelLink::kMaxFrame, transfer.m_Bytes.end());
        rest.m_ReadyAtMs = transfer.m_ReadyAtMs;
        rest.m_LeaveAfter = transfer.m_LeaveAfter;
        rest.m_LeaveForGood = transfer.m_LeaveForGood;
        rest.m_RejoinInFirmware = transfer.m_RejoinInFirmware;
        transfer.m_Bytes.resize(CFakePanelLink::kMaxFrame);
        // The leave flags have moved to the rest, so the panel stays until the last piece is read.
        // Leaving with the first piece would clear the outbox and lose the second.
        transfer.m_LeaveAfter = false;
        m_Outbox.push_front(std::move(rest));
    }
    if (transfer.m_LeaveAfter)
        LeaveBus(transfer.m_LeaveForGood, transfer.m_RejoinInFirmware);
    return std::move(transfer.m_Bytes);
}

bool CFakePanel::GuardMatches(const std::vector<std::uint8_t>& a_Payload) const
{
    // The size comes first because std::equal takes its length from the guard word alone and would
    // read past a shorter payload.
    return a_Payload.size() == m_GuardWord.size() &&
           std::equal(m_GuardWord.begin(), m_GuardWord.end(), a_Payload.begin());
}

std::vector<std::uint8_t> CFakePanel::DeviceInfoBytes() const
{
    // Mode at byte 0, hardware model at 4 and firmware version at 8, the last two low byte first:
    // version 0x0102 puts 02 at 8 and 01 at 9. The other bytes stay zero.
    std::vector<std::uint8_t> info(10, 0);
    info[0] = m_RunsFirmware ? DeviceInfo::kModeFirmware : m_BootLoaderModeByte;
    LittleEndian::Put16(&info[4], m_HardwareModel);
    LittleEndian::Put16(&info[8], m_FirmwareVersion);
    return info;
}

// A refusal is status 0 and leaves the panel as it was. Commands that switch programs only return
// where to go; the mode changes when the panel rejoins.
CFakePanel::CAnswer CFakePanel::Execute(std::uint8_t a_Command, const std::vector<std::uint8_t>& a_Payload)
{
    constexpr int kRefused = 0;
    switch (a_Command) {
    case kCmdGetDeviceInfo:
        if (!a_Payload.empty())
            return kRefused;
        return CAnswer(kStatusOk, DeviceInfoBytes());
    case kCmdEnterDownloadMode:
        if (!GuardMatches(a_Payload))
            return kRefused;
        m_DownloadMode = true;
        // Entering download mode again drops an image that was under way.
        m_Image.reset();
        return kStatusOk;
    case kCmdEnterBootMode:
        if (!GuardMatches(a_Payload))
            return kRefused;
        return CAnswer(kStatusOk, {}, ELeave::ToBootLoader);
    case kCmdRestart:
        if (!GuardMatches(a_Payload))
            return kRefused;
        return CAnswer(kStatusOk, {}, ELeave::ToFirmware);
    case kCmdStartImage:
        return StartImage(a_Payload);
    case kCmdSendBlock:
        return ReceiveBlock(a_Payload);
    case kCmdFinishImage:
        if (!a_Payload.empty())
            return kRefused;
        return FinishImage();
    default:
        return kRefused;
    }
}

CFakePanel::CAnswer CFakePanel::StartImage(const std::vector<std::uint8_t>& a_Payload)
{
    constexpr int kRefused = 0;
    // 13 bytes: kind 1, version 2, size 4, sum 4 and block count 2, which gives the offsets 0, 1,
    // 3, 7 and 11 below.
    if (!m_DownloadMode || a_Payload.size() != 13)
        return kRefused;
    CImageInProgress image;
    image.m_Kind = a_Payload[0];
    image.m_Version = LittleEndian::Get16(&a_Payload[1]);
    image.m_Size = LittleEndian::Get32(&a_Payload[3]);
    image.m_Sum = LittleEndian::Get32(&a_Payload[7]);
    image.m_BlockCount = LittleEndian::Get16(&a_Payload[11]);
    // The boot loader takes only the firmware; the firmware takes everything else.
    const bool kindFits = image.m_Kind == kImageFirmware
                              ? !m_RunsFirmware
                              : m_RunsFirmware && image.m_Kind >= kImageUserData && image.m_Kind <= kImageDriver1;
    // Rounded up: one byte more than a full block needs two blocks. The count sent has 16 bits, so
    // an image needing more than 65535 blocks cannot match and is refused.
    const std::uint32_t blocks = image.m_Size / kBlockSize + (image.m_Size % kBlockSize != 0 ? 1 : 0);
    if (!kindFits || image.m_Size == 0 || image.m_Size > m_FlashSize || image.m_BlockCount != blocks)
        return kRefused;
    image.m_Data.reserve(image.m_Size);
    // Replaces any image under way. A refused start does not get here and leaves the earlier one
    // intact.
    m_Image = std::move(image);
    return kStatusOk;
}

CFakePanel::CAnswer CFakePanel::ReceiveBlock(const std::vector<std::uint8_t>& a_Payload)
{
    constexpr int kRefused = 0;
    if (!m_Image || a_Payload.size() < 2)
        return kRefused;
    CImageInProgress& image = *m_Image;
    const std::uint32_t index = LittleEndian::Get16(a_Payload.data());
    const std::size_t count = a_Payload.size() - 2;
    // Each block must be full except the last, which holds exactly what is left: with kBlockSize +
    // 5 bytes to go, a full block is due, then 5 bytes.
    const std::size_t expected = std::min<std::size_t>(kBlockSize, image.m_Size - image.m_Data.size());
    // Blocks come strictly in order. A repeated, skipped or surplus one is refused without
    // changing the image, so the expected block can still follow.
    if (index != image.m_NextIndex || image.m_NextIndex >= image.m_BlockCount || count != expected)
        return kRefused;
    image.m_Data.insert(image.m_Data.end(), a_Payload.begin() + 2, a_Payload.end());
    ++image.m_NextIndex;
    return kStatusOk;
}

CFakePanel::CAnswer CFakePanel::FinishImage()
{
    constexpr int kRefused = 0;
    if (!m_Image || m_Image->m_NextIndex != m_Image->m_BlockCount)
        return kRefused;
    // Taken out before the sum is checked, so a mismatch ends the image too and the sender has to
    // start it again.
    CImageInProgress image = std::move(*m_Image);
    m_Image.reset();
    // The plain sum of the bytes modulo 2^32: 0xFF and 0x02 give 0x101.
    std::uint32_t sum = 0;
    for (std::uint8_t byte : image.m_Data)
        sum += byte;
    if (sum != image.m_Sum)
        return kStatusSumMismatch;
    m_Stored[image.m_Kind] = CStoredImage{std::move(image.m_Data), image.m_Version};
    if (image.m_Kind != kImageFirmware)
        return kStatusOk;
    // The boot loader starts the new firmware, which comes up on the bus anew.
    m_FirmwareVersion = image.m_Version;
    // The panel leaves the bus after this reply in both cases; if the new firmware does not start,
    // it comes back in the boot loader.
    return CAnswer(kStatusOk, {}, m_NewFirmwareStarts ? ELeave::ToFirmware : ELeave::ToBootLoader);
}
