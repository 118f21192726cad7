#pragma once

#include "loader/core/Link.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CClock;

// Six bytes the panel requires in the mode commands as proof that the request
// comes from this tool; a setting, the same for all three commands.
using CGuardWord = std::array<std::uint8_t, 6>;

enum EDownloadCommand : std::uint8_t {
    kCmdGetDeviceInfo = 1,
    kCmdEnterDownloadMode = 2,
    kCmdEnterBootMode = 4,
    kCmdRestart = 5,
    kCmdStartImage = 16,
    kCmdSendBlock = 17,
    kCmdFinishImage = 18,
};

enum EImageKind : std::uint8_t {
    kImageFirmware = 1,  // the panel firmware ("GUI")
    kImageUserData = 2,  // the compiled project
    kImageDriver0 = 3,   // driver of serial port 0
    kImageDriver1 = 4,   // driver of serial port 1
};

// Reply statuses the tool gives a meaning to.
enum EReplyStatus : int {
    kStatusNone = -1,  // no reply to this command was read
    kStatusOk = 1,
    kStatusDeviceInfoAlt = 2,  // also accepted for the device information
    kStatusSumMismatch = 3,    // the finished image's sum does not match
};

// What the panel says about itself (reply bytes 6 to 15).
struct DeviceInfo {
    static constexpr std::uint8_t kModeFirmware = 1;

    std::uint8_t m_Mode = 0;  // 1: running its firmware; anything else: boot loader
    std::uint8_t m_Byte7 = 0;
    std::uint16_t m_Word8 = 0;
    std::uint16_t m_HardwareModel = 0;
    std::uint16_t m_Word12 = 0;
    std::uint16_t m_FirmwareVersion = 0;

    bool IsRunningFirmware() const { return m_Mode == kModeFirmware; }
};

// The panel's request-and-reply download protocol over a link. Every request
// is one frame answered by one frame that echoes the command and carries a
// status; there is no retry here.
class CDownloadProtocol {
public:
    static constexpr int kReplyBufferSize = 5020;
    static constexpr std::uint32_t kDeviceInfoSettleMs = 100;
    // Block data travels behind the frame overhead and the 2-byte index.
    static constexpr int kBlockOverhead = 8;

    CDownloadProtocol(CLinkFactory a_LinkFactory, const CGuardWord& a_GuardWord, CClock& a_Clock);
    ~CDownloadProtocol();
    CDownloadProtocol(const CDownloadProtocol&) = delete;
    CDownloadProtocol& operator=(const CDownloadProtocol&) = delete;

    // Makes a new link (releasing the previous one) and opens it.
    bool Open(const CLinkSettings& a_Settings);
    bool Close();
    ELinkOpenResult LastOpenResult() const { return m_OpenResult; }

    int GetMaxFrame() const;
    int BlockSize() const { return GetMaxFrame() - kBlockOverhead; }
    static std::uint32_t BlockCount(std::uint32_t a_Size, int a_BlockSize);

    bool GetDeviceInfo(DeviceInfo& a_Info);
    bool EnterDownloadMode();
    bool EnterBootMode();
    bool Restart();
    bool StartImage(std::uint8_t a_Kind, std::uint16_t a_BlockCount, std::uint32_t a_Size, std::uint32_t a_Sum,
                    std::uint16_t a_Version);
    // a_Count is at most BlockSize().
    bool SendBlock(const std::uint8_t* a_Data, std::uint16_t a_Index, int a_Count);
    bool FinishImage();

    // The status of the last command's reply, kStatusNone when none was read.
    int LastReplyStatus() const { return m_LastStatus; }

private:
    bool Transact(std::uint8_t a_Command, const std::vector<std::uint8_t>& a_Payload, std::size_t a_MinReplyLength);
    bool GuardedCommand(std::uint8_t a_Command);

    CLinkFactory m_LinkFactory;
    CGuardWord m_GuardWord;
    CClock& m_Clock;
    std::unique_ptr<CLink> m_Link;
    ELinkOpenResult m_OpenResult = ELinkOpenResult::NoDevice;
    std::vector<std::uint8_t> m_Reply;
    int m_LastStatus = kStatusNone;
};
