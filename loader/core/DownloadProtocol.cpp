/*
 * Turns each download command into one request frame and judges the one reply, with Transact()
 * doing the exchange for all of them. A command needs a link made by Open(); without one it fails.
 * m_Reply keeps the latest reply for GetDeviceInfo() to decode, and m_LastStatus keeps its status
 * for the caller. The order of an image's start, blocks and finish is left to the caller.
 */
#include "loader/core/DownloadProtocol.h"

#include "loader/core/Clock.h"
#include "loader/core/Frame.h"
#include "package/ByteOrder.h"

#include <algorithm>

namespace {

// The device information ends at byte 15, before the checksum.
constexpr std::size_t kDeviceInfoReplyLength = 17;

}  // namespace

CDownloadProtocol::CDownloadProtocol(CLinkFactory a_LinkFactory, const CGuardWord& a_GuardWord, CClock& a_Clock)
    : m_LinkFactory(std::move(a_LinkFactory)), m_GuardWord(a_GuardWord), m_Clock(a_Clock), m_Reply(kReplyBufferSize)
{
}

CDownloadProtocol::~CDownloadProtocol()
{
    Close();
}

bool CDownloadProtocol::Open(const CLinkSettings& a_Settings)
{
    // The old link is closed and destroyed before the factory runs, so two links of this object
    // never exist together.
    Close();
    m_Link.reset();
    // Calling an empty std::function would throw; a missing factory is reported as a failed open
    // instead.
    m_Link = m_LinkFactory ? m_LinkFactory(a_Settings) : nullptr;
    if (!m_Link) {
        m_OpenResult = ELinkOpenResult::Failed;
        return false;
    }
    const bool opened = m_Link->Open();
    m_OpenResult = opened ? ELinkOpenResult::Opened : m_Link->LastOpenResult();
    return opened;
}

bool CDownloadProtocol::Close()
{
    // The link object stays after closing, and only the next Open() or the destructor releases it.
    if (m_Link)
        m_Link->Close();
    return true;
}

int CDownloadProtocol::GetMaxFrame() const
{
    return m_Link ? m_Link->GetMaxFrame() : 0;
}

std::uint32_t CDownloadProtocol::BlockCount(std::uint32_t a_Size, int a_BlockSize)
{
    // This also guards the division below against a zero block size.
    if (a_BlockSize <= 0)
        return 0;
    const auto blockSize = static_cast<std::uint32_t>(a_BlockSize);
    // With blocks of 1024, sizes 0, 1024 and 1025 give 0, 1 and 2. Adding the remainder's block
    // separately avoids the 32-bit overflow that rounding the size up first could cause.
    return a_Size / blockSize + (a_Size % blockSize != 0 ? 1 : 0);
}

bool CDownloadProtocol::Transact(std::uint8_t a_Command, const std::vector<std::uint8_t>& a_Payload,
                                 std::size_t a_MinReplyLength)
{
    // Cleared first, so that an early failure cannot leave the previous command's status behind.
    m_LastStatus = kStatusNone;
    if (!m_Link)
        return false;
    const std::vector<std::uint8_t> request = DownloadFrame::Encode(a_Command, a_Payload);
    if (!m_Link->Write(request.data(), static_cast<int>(request.size()), 1))
        return false;
    // Only the device information request pauses between writing and reading.
    if (a_Command == kCmdGetDeviceInfo)
        m_Clock.Sleep(kDeviceInfoSettleMs);
    // Nothing of an earlier reply may be taken for part of this one.
    std::fill(m_Reply.begin(), m_Reply.end(), std::uint8_t{0});
    if (!m_Link->ReadFrame(m_Reply.data(), kReplyBufferSize, 1))
        return false;
    // The link has checked the frame; a valid frame may still be too short to
    // carry what this reply needs.
    if (DownloadFrame::Length(m_Reply.data()) < a_MinReplyLength)
        return false;
    // A reply that echoes another command is refused before its status is stored, so
    // LastReplyStatus() stays kStatusNone.
    if (m_Reply[DownloadFrame::kCommandOffset] != a_Command)
        return false;
    // Stored before it is judged: after a false result the caller can still tell a refusal by the
    // panel, such as status 3, from a missing reply.
    m_LastStatus = m_Reply[DownloadFrame::kStatusOffset];
    return m_LastStatus == kStatusOk || (a_Command == kCmdGetDeviceInfo && m_LastStatus == kStatusDeviceInfoAlt);
}

bool CDownloadProtocol::GetDeviceInfo(DeviceInfo& a_Info)
{
    // On failure a_Info keeps its old contents. The length check covers the reads below, which
    // reach byte 15.
    if (!Transact(kCmdGetDeviceInfo, {}, kDeviceInfoReplyLength))
        return false;
    const std::uint8_t* reply = m_Reply.data();
    a_Info.m_Mode = reply[6];
    a_Info.m_Byte7 = reply[7];
    a_Info.m_Word8 = LittleEndian::Get16(reply + 8);
    a_Info.m_HardwareModel = LittleEndian::Get16(reply + 10);
    a_Info.m_Word12 = LittleEndian::Get16(reply + 12);
    a_Info.m_FirmwareVersion = LittleEndian::Get16(reply + 14);
    return true;
}

bool CDownloadProtocol::GuardedCommand(std::uint8_t a_Command)
{
    // The six guard bytes are the whole payload, which makes a request of 12 bytes.
    return Transact(a_Command, std::vector<std::uint8_t>(m_GuardWord.begin(), m_GuardWord.end()),
                    DownloadFrame::kMinReplyLength);
}

bool CDownloadProtocol::EnterDownloadMode()
{
    return GuardedCommand(kCmdEnterDownloadMode);
}

bool CDownloadProtocol::EnterBootMode()
{
    return GuardedCommand(kCmdEnterBootMode);
}

bool CDownloadProtocol::Restart()
{
    return GuardedCommand(kCmdRestart);
}

bool CDownloadProtocol::StartImage(std::uint8_t a_Kind, std::uint16_t a_BlockCount, std::uint32_t a_Size,
                                   std::uint32_t a_Sum, std::uint16_t a_Version)
{
    // The 13 bytes are kind 1, version 2, size 4, sum 4 and block count 2, in that order, which
    // differs from the order of the parameters.
    std::vector<std::uint8_t> payload(13);
    payload[0] = a_Kind;
    LittleEndian::Put16(&payload[1], a_Version);
    LittleEndian::Put32(&payload[3], a_Size);
    LittleEndian::Put32(&payload[7], a_Sum);
    LittleEndian::Put16(&payload[11], a_BlockCount);
    return Transact(kCmdStartImage, payload, DownloadFrame::kMinReplyLength);
}

bool CDownloadProtocol::SendBlock(const std::uint8_t* a_Data, std::uint16_t a_Index, int a_Count)
{
    // Transact() clears this too, but a refused count returns before reaching it.
    m_LastStatus = kStatusNone;
    // For a largest frame of 1032 bytes the limit is 1024: with the 2-byte index and 6 bytes of
    // overhead the frame is exactly full.
    if (a_Count < 0 || a_Count > BlockSize())
        return false;
    std::vector<std::uint8_t> payload(2 + static_cast<std::size_t>(a_Count));
    LittleEndian::Put16(payload.data(), a_Index);
    std::copy(a_Data, a_Data + a_Count, payload.begin() + 2);
    return Transact(kCmdSendBlock, payload, DownloadFrame::kMinReplyLength);
}

bool CDownloadProtocol::FinishImage()
{
    return Transact(kCmdFinishImage, {}, DownloadFrame::kMinReplyLength);
}
