#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A USB vendor and product id that names a panel.
struct CUsbId {
    std::uint16_t m_Vendor = 0;
    std::uint16_t m_Product = 0;
    bool operator==(const CUsbId&) const = default;
};

// Which link CreateLink makes, and what it needs to find the panel.
struct CLinkSettings {
    static constexpr int kUsbLink = 2;

    int m_LinkType = 0;
    // Only devices with one of these ids are ever opened; empty = none.
    std::vector<CUsbId> m_UsbIds;
};

// Why the last Open failed, so that the tool can tell a missing panel from
// one that is there but not accessible to this user.
enum class ELinkOpenResult {
    Opened,
    NoDevice,      // no configured panel is present
    NoPermission,  // a configured panel is present but may not be opened
    Failed,        // present and accessible, but its interface could not be used
};

// Carries the frames of the download protocol to and from the panel.
// One thread uses a link at a time.
class CLink {
public:
    virtual ~CLink() = default;

    virtual int GetMaxFrame() = 0;
    // Receives one frame into a_Buffer (a_Size bytes, cleared first) and
    // checks it as DownloadFrame::IsValid does. a_Units scales the wait.
    virtual bool ReadFrame(std::uint8_t* a_Buffer, int a_Size, int a_Units) = 0;
    virtual bool Close() = 0;
    virtual bool SetParams(const CLinkSettings&) { return true; }
    virtual bool Open() = 0;
    // Sends one frame; false when it is not sent completely in time.
    virtual bool Write(const std::uint8_t* a_Data, int a_Count, int a_Units) = 0;

    virtual ELinkOpenResult LastOpenResult() const = 0;
};

// Makes the link the settings ask for: link type 2 is the USB link; any other
// type yields none.
std::unique_ptr<CLink> CreateLink(const CLinkSettings& a_Settings);

// How the protocol gets its link; tests hand in a test panel instead.
using CLinkFactory = std::function<std::unique_ptr<CLink>(const CLinkSettings&)>;
