#pragma once

#include "loader/core/Link.h"

#include <cstdint>
#include <vector>

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

// The panel on USB: the bulk IN and bulk OUT endpoints of its interface 0,
// 64-byte frames, synchronous transfers bounded by the waits below. The device
// list is taken afresh at every Open, because the panel re-enumerates when it
// switches between its firmware and its boot loader. Only a device whose
// VID:PID is in the settings is ever opened.
class CUsbLink : public CLink {
public:
    static constexpr int kMaxFrame = 64;
    static constexpr unsigned kWaitUnitMs = 2000;

    CUsbLink() = default;
    ~CUsbLink() override;
    CUsbLink(const CUsbLink&) = delete;
    CUsbLink& operator=(const CUsbLink&) = delete;

    int GetMaxFrame() override { return kMaxFrame; }
    bool ReadFrame(std::uint8_t* a_Buffer, int a_Size, int a_Units) override;
    bool Close() override;
    bool SetParams(const CLinkSettings& a_Settings) override;
    bool Open() override;
    // Waits one unit whatever a_Units says.
    bool Write(const std::uint8_t* a_Data, int a_Count, int a_Units) override;
    ELinkOpenResult LastOpenResult() const override { return m_OpenResult; }

private:
    bool IsConfiguredPanel(libusb_device* a_Device) const;
    ELinkOpenResult TryOpen(libusb_device* a_Device);

    libusb_context* m_Context = nullptr;
    libusb_device_handle* m_Handle = nullptr;
    std::uint8_t m_InEndpoint = 0;
    std::uint8_t m_OutEndpoint = 0;
    std::vector<CUsbId> m_UsbIds;
    ELinkOpenResult m_OpenResult = ELinkOpenResult::NoDevice;
};
