#pragma once

#include "loader/core/Clock.h"
#include "loader/core/DownloadProtocol.h"
#include "loader/core/Link.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// Ways a test makes the panel misbehave on one command.
enum class EPanelFault {
    NoReply,         // the request is ignored, no reply comes
    Status,          // the request is refused with status m_Value
    WrongEcho,       // the reply echoes command m_Value instead
    BadChecksum,     // the reply's checksum is wrong
    ShortFrame,      // the reply is a valid frame too short to carry a status
    CutTransfer,     // the transfer ends before the length its frame states
    OverLongFrame,   // the reply is longer than the link's largest frame
    LateReply,       // the reply comes m_DelayMs after the request
    WriteFails,      // the request is not taken off the bus
    NeverComesBack,  // after its reply the panel leaves the bus for good
};

// A fault on the n-th time (1-based) a command arrives; occurrence 0 = every time.
// NoReply, Status and WriteFails leave the panel as it was; the other faults
// spoil only the reply of a request that was carried out.
struct CPanelFault {
    std::uint8_t m_Command = 0;
    int m_Occurrence = 1;
    EPanelFault m_Kind = EPanelFault::NoReply;
    int m_Value = 0;
    std::uint32_t m_DelayMs = 0;
};

// A request as the panel took it: command and payload, at virtual time m_AtMs.
struct CPanelRequest {
    std::uint8_t m_Command = 0;
    std::vector<std::uint8_t> m_Payload;
    std::uint64_t m_AtMs = 0;
};

struct CStoredImage {
    std::vector<std::uint8_t> m_Bytes;
    std::uint16_t m_Version = 0;
};

// A test double of the panel behind a CLink. It keeps the panel's state
// (running its firmware or its boot loader, download mode, the image being
// received, the images it holds) and refuses what the panel refuses: a wrong
// guard word, a command in the wrong mode, a block out of order or of the wrong
// size, a block count that does not fit the size, a finish with blocks missing
// or a wrong sum. After a mode switch, a firmware image and a restart it leaves
// the bus and comes back after the rejoin delay. Time is the virtual clock's:
// a link that waits for a reply advances it.
class CFakePanel {
public:
    static constexpr int kBlockSize = 56;
    static constexpr CUsbId kDefaultUsbId{0x1209, 0x0001};
    static constexpr std::uint32_t kDefaultRejoinMs = 2000;
    static constexpr std::uint32_t kDefaultFlashSize = 256 * 1024;

    explicit CFakePanel(CVirtualClock& a_Clock);

    // Set-up.
    void SetGuardWord(const CGuardWord& a_Guard) { m_GuardWord = a_Guard; }
    void SetHardwareModel(std::uint16_t a_Model) { m_HardwareModel = a_Model; }
    void SetFirmwareVersion(std::uint16_t a_Version) { m_FirmwareVersion = a_Version; }
    void SetRunningFirmware(bool a_RunsFirmware) { m_RunsFirmware = a_RunsFirmware; }
    // The mode byte the boot loader reports; anything but 1 means boot loader.
    void SetBootLoaderModeByte(std::uint8_t a_Mode) { m_BootLoaderModeByte = a_Mode; }
    // A firmware that does not start leaves the panel in its boot loader.
    void SetNewFirmwareStarts(bool a_Starts) { m_NewFirmwareStarts = a_Starts; }
    void SetRejoinDelay(std::uint32_t a_Ms) { m_RejoinDelayMs = a_Ms; }
    void SetReplyLatency(std::uint32_t a_Ms) { m_ReplyLatencyMs = a_Ms; }
    void SetFlashSize(std::uint32_t a_Bytes) { m_FlashSize = a_Bytes; }
    void SetUsbId(const CUsbId& a_Id) { m_UsbId = a_Id; }
    // Makes every Open fail with this result while the panel is on the bus.
    void SetOpenRefusal(std::optional<ELinkOpenResult> a_Result) { m_OpenRefusal = a_Result; }
    void AddFault(const CPanelFault& a_Fault) { m_Faults.push_back(a_Fault); }

    // What happened.
    const std::vector<CPanelRequest>& Requests() const { return m_Requests; }
    std::vector<std::uint8_t> Commands() const;
    // Every frame written to the panel, valid or not, as it arrived.
    const std::vector<std::vector<std::uint8_t>>& Frames() const { return m_Frames; }
    const CStoredImage* StoredImage(std::uint8_t a_Kind) const;
    bool IsOnBus();
    bool IsRunningFirmware() const { return m_RunsFirmware; }
    bool InDownloadMode() const { return m_DownloadMode; }
    std::uint16_t FirmwareVersion() const { return m_FirmwareVersion; }
    int OpenAttempts() const { return m_OpenAttempts; }
    CUsbId UsbId() const { return m_UsbId; }

    // A new link to this panel; it opens only with the panel's id in its settings.
    std::unique_ptr<CLink> MakeLink(const CLinkSettings& a_Settings);
    CLinkFactory LinkFactory();

private:
    friend class CFakePanelLink;

    struct CTransfer {
        std::vector<std::uint8_t> m_Bytes;
        std::uint64_t m_ReadyAtMs = 0;
        // Once this is read the panel leaves the bus, to come back in its
        // firmware or its boot loader, or never.
        bool m_LeaveAfter = false;
        bool m_LeaveForGood = false;
        bool m_RejoinInFirmware = true;
    };
    struct CImageInProgress {
        std::uint8_t m_Kind = 0;
        std::uint32_t m_Size = 0;
        std::uint32_t m_Sum = 0;
        std::uint16_t m_Version = 0;
        std::uint32_t m_BlockCount = 0;
        std::uint32_t m_NextIndex = 0;
        std::vector<std::uint8_t> m_Data;
    };
    // How a carried-out command leaves the bus.
    enum class ELeave { Stay, ToBootLoader, ToFirmware };
    struct CAnswer {
        CAnswer(int a_Status, std::vector<std::uint8_t> a_Extra = {}, ELeave a_Leave = ELeave::Stay)
            : m_Status(a_Status), m_Extra(std::move(a_Extra)), m_Leave(a_Leave)
        {
        }
        int m_Status;
        std::vector<std::uint8_t> m_Extra;  // reply bytes behind the status
        ELeave m_Leave;
    };

    // Link side.
    ELinkOpenResult Attach(const CLinkSettings& a_Settings, int& a_Session);
    bool Take(int a_Session, const std::uint8_t* a_Data, int a_Count);
    std::optional<std::vector<std::uint8_t>> NextTransfer(int a_Session, std::uint32_t a_WaitMs);

    void Refresh();
    void LeaveBus(bool a_ForGood, bool a_ToFirmware);
    const CPanelFault* FaultFor(std::uint8_t a_Command);
    static void Spoil(const CPanelFault& a_Fault, std::vector<std::uint8_t>& a_Reply, CTransfer& a_Transfer);
    CAnswer Execute(std::uint8_t a_Command, const std::vector<std::uint8_t>& a_Payload);
    CAnswer StartImage(const std::vector<std::uint8_t>& a_Payload);
    CAnswer ReceiveBlock(const std::vector<std::uint8_t>& a_Payload);
    CAnswer FinishImage();
    bool GuardMatches(const std::vector<std::uint8_t>& a_Payload) const;
    std::vector<std::uint8_t> DeviceInfoBytes() const;

    CVirtualClock& m_Clock;
    CGuardWord m_GuardWord{};
    std::uint16_t m_HardwareModel = 1;
    std::uint16_t m_FirmwareVersion = 1;
    std::uint8_t m_BootLoaderModeByte = 0;
    bool m_RunsFirmware = true;
    bool m_DownloadMode = false;
    bool m_NewFirmwareStarts = true;
    std::uint32_t m_RejoinDelayMs = kDefaultRejoinMs;
    std::uint32_t m_ReplyLatencyMs = 0;
    std::uint32_t m_FlashSize = kDefaultFlashSize;
    CUsbId m_UsbId = kDefaultUsbId;
    std::optional<ELinkOpenResult> m_OpenRefusal;

    bool m_OnBus = true;
    std::optional<std::uint64_t> m_RejoinAtMs;  // empty while on the bus or gone for good
    bool m_RejoinInFirmware = true;
    int m_Session = 0;  // links of an earlier session talk to nobody
    int m_OpenAttempts = 0;

    std::optional<CImageInProgress> m_Image;
    std::map<std::uint8_t, CStoredImage> m_Stored;
    std::deque<CTransfer> m_Outbox;
    std::vector<CPanelFault> m_Faults;
    std::map<std::uint8_t, int> m_Arrivals;
    std::vector<CPanelRequest> m_Requests;
    std::vector<std::vector<std::uint8_t>> m_Frames;
};
