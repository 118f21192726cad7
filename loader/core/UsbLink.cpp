/*
 * Moves protocol frames over USB bulk transfers through libusb. Opening drops any earlier handle,
 * walks the current device list and claims the first panel with a configured id that has both
 * endpoints; reading and writing then use the handle and addresses stored by that step. The libusb
 * context is created by the first open that has ids to look for and is kept until destruction,
 * while a handle lasts until the next close. The ids must be set before opening.
 */
#include "loader/core/UsbLink.h"

#include "loader/core/Frame.h"

#include <libusb.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int kPanelInterface = 0;

// Zero can stand for "not found" because endpoint 0 is the control endpoint and so never a bulk
// one.
struct CBulkEndpoints {
    std::uint8_t m_In = 0;
    std::uint8_t m_Out = 0;
    bool IsComplete() const { return m_In != 0 && m_Out != 0; }
};

// The first bulk endpoint of each direction on interface 0.
CBulkEndpoints FindBulkEndpoints(libusb_device* a_Device)
{
    CBulkEndpoints endpoints;
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(a_Device, &config) != LIBUSB_SUCCESS || !config)
        return endpoints;
    if (config->bNumInterfaces > kPanelInterface && config->interface[kPanelInterface].num_altsetting > 0) {
        // Only alternate setting 0 is searched, since this link does not select another one after
        // claiming.
        const libusb_interface_descriptor& setting = config->interface[kPanelInterface].altsetting[0];
        for (int i = 0; i < setting.bNumEndpoints; ++i) {
            const libusb_endpoint_descriptor& endpoint = setting.endpoint[i];
            if ((endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                continue;
            std::uint8_t& slot = (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) ? endpoints.m_In : endpoints.m_Out;
            if (slot == 0)
                slot = endpoint.bEndpointAddress;
        }
    }
    // The endpoint addresses have been copied, so nothing returned points into the descriptor.
    libusb_free_config_descriptor(config);
    return endpoints;
}

// A failure for lack of rights outranks one of a device that will not work.
ELinkOpenResult Worse(ELinkOpenResult a_Known, ELinkOpenResult a_New)
{
    // A tie keeps the known result. NoPermission followed by Failed stays NoPermission, and either
    // of them replaces NoDevice.
    auto rank = [](ELinkOpenResult a_Result) {
        switch (a_Result) {
        case ELinkOpenResult::NoPermission:
            return 2;
        case ELinkOpenResult::Failed:
            return 1;
        default:
            return 0;
        }
    };
    return rank(a_New) > rank(a_Known) ? a_New : a_Known;
}

}  // namespace

CUsbLink::~CUsbLink()
{
    // The handle belongs to the context, so it has to be closed before libusb_exit.
    Close();
    if (m_Context)
        libusb_exit(m_Context);
}

bool CUsbLink::SetParams(const CLinkSettings& a_Settings)
{
    // Takes effect at the next Open; a panel already open stays open.
    m_UsbIds = a_Settings.m_UsbIds;
    return true;
}

bool CUsbLink::IsConfiguredPanel(libusb_device* a_Device) const
{
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(a_Device, &descriptor) != LIBUSB_SUCCESS)
        return false;
    const CUsbId id{descriptor.idVendor, descriptor.idProduct};
    return std::find(m_UsbIds.begin(), m_UsbIds.end(), id) != m_UsbIds.end();
}

ELinkOpenResult CUsbLink::TryOpen(libusb_device* a_Device)
{
    // Descriptors can be read without opening the device. A panel lacking an endpoint therefore
    // counts as Failed even if the user has no rights to it.
    const CBulkEndpoints endpoints = FindBulkEndpoints(a_Device);
    if (!endpoints.IsComplete())
        return ELinkOpenResult::Failed;
    libusb_device_handle* handle = nullptr;
    const int opened = libusb_open(a_Device, &handle);
    if (opened == LIBUSB_ERROR_ACCESS)
        return ELinkOpenResult::NoPermission;
    if (opened != LIBUSB_SUCCESS)
        return ELinkOpenResult::Failed;
    // A kernel driver bound to the panel is set aside while we hold it.
    libusb_set_auto_detach_kernel_driver(handle, 1);
    // Claiming is the step that detaches a kernel driver, so the option has to be set before it.
    const int claimed = libusb_claim_interface(handle, kPanelInterface);
    if (claimed != LIBUSB_SUCCESS) {
        libusb_close(handle);
        return claimed == LIBUSB_ERROR_ACCESS ? ELinkOpenResult::NoPermission : ELinkOpenResult::Failed;
    }
    // Set only after the claim succeeded: a non-null m_Handle means a claimed interface and two
    // usable endpoint addresses.
    m_Handle = handle;
    m_InEndpoint = endpoints.m_In;
    m_OutEndpoint = endpoints.m_Out;
    return ELinkOpenResult::Opened;
}

bool CUsbLink::Open()
{
    // Besides freeing the old panel, this makes m_Handle null, which the search loop below relies
    // on.
    Close();
    m_OpenResult = ELinkOpenResult::NoDevice;
    if (m_UsbIds.empty())
        return false;
    if (!m_Context && libusb_init(&m_Context) != LIBUSB_SUCCESS) {
        m_Context = nullptr;
        m_OpenResult = ELinkOpenResult::Failed;
        return false;
    }
    libusb_device** devices = nullptr;
    const ssize_t count = libusb_get_device_list(m_Context, &devices);
    if (count < 0) {
        m_OpenResult = ELinkOpenResult::Failed;
        return false;
    }
    // The first configured panel in the system's order that opens is used.
    ELinkOpenResult failure = ELinkOpenResult::NoDevice;
    // TryOpen sets m_Handle on success, which ends the loop. A panel that fails does not stop the
    // search.
    for (ssize_t i = 0; i < count && !m_Handle; ++i) {
        if (!IsConfiguredPanel(devices[i]))
            continue;
        const ELinkOpenResult result = TryOpen(devices[i]);
        if (result != ELinkOpenResult::Opened)
            failure = Worse(failure, result);
    }
    // Drops the list's reference to each device; an open handle keeps its own.
    libusb_free_device_list(devices, 1);
    m_OpenResult = m_Handle ? ELinkOpenResult::Opened : failure;
    return m_Handle != nullptr;
}

bool CUsbLink::Close()
{
    if (m_Handle) {
        libusb_release_interface(m_Handle, kPanelInterface);
        libusb_close(m_Handle);
        m_Handle = nullptr;
    }
    m_InEndpoint = m_OutEndpoint = 0;
    return true;
}

bool CUsbLink::Write(const std::uint8_t* a_Data, int a_Count, int)
{
    if (!m_Handle || a_Count <= 0 || a_Count > kMaxFrame)
        return false;
    // libusb takes a non-const buffer for both directions, so the frame is copied. The range check
    // above keeps it within the array.
    std::array<unsigned char, kMaxFrame> frame{};
    std::memcpy(frame.data(), a_Data, static_cast<std::size_t>(a_Count));
    int sent = 0;
    const int result = libusb_bulk_transfer(m_Handle, m_OutEndpoint, frame.data(), a_Count, &sent, kWaitUnitMs);
    return result == LIBUSB_SUCCESS && sent == a_Count;
}

bool CUsbLink::ReadFrame(std::uint8_t* a_Buffer, int a_Size, int a_Units)
{
    if (a_Size <= 0)
        return false;
    // Cleared before the handle is checked, so the buffer holds zeros after a failed transfer too.
    std::memset(a_Buffer, 0, static_cast<std::size_t>(a_Size));
    if (!m_Handle)
        return false;
    std::array<unsigned char, kMaxFrame> frame{};
    int received = 0;
    // Zero or negative units count as one; three units wait 6000 ms.
    const unsigned wait = kWaitUnitMs * static_cast<unsigned>(std::max(a_Units, 1));
    // A transfer longer than one frame is an overflow error, never a cut frame.
    const int result = libusb_bulk_transfer(m_Handle, m_InEndpoint, frame.data(), kMaxFrame, &received, wait);
    if (result != LIBUSB_SUCCESS || received <= 0)
        return false;
    // A smaller buffer gets the start of the frame, and the check then sees just those bytes.
    const std::size_t kept =
        std::min<std::size_t>(static_cast<std::size_t>(received), static_cast<std::size_t>(a_Size));
    std::memcpy(a_Buffer, frame.data(), kept);
    return DownloadFrame::IsValid(a_Buffer, kept);
}
