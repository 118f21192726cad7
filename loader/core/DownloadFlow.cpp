/*
 * Carries one package to the panel over a link. DownloadMain() opens the link and then the
 * package, and Download() compares versions, updates the firmware if needed and sends the user
 * data and drivers. The firmware update runs over a second protocol object, so the first link is
 * closed before it and reopened after it. m_Package stays open from OpenPackage() to the end of
 * DownloadMain(), because the helpers read headers and image bytes from it. A false result stops
 * the remaining steps.
 */
#include "loader/core/DownloadFlow.h"

#include "loader/core/Clock.h"
#include "loader/core/DownloadUi.h"
#include "loader/core/LoaderMessages.h"

#include <algorithm>
#include <limits>
#include <vector>

EHardwareKind HardwareKindOf(std::uint16_t a_HardwareModel)
{
    // Model 0xFFFF is handled like model 1; apart from 1, 2 and 0xFFFF every model is unknown, and
    // Download() refuses it.
    switch (a_HardwareModel) {
    case 1:
    case 0xFFFF:
        return kHardwareKind1;
    case 2:
        return kHardwareKind2;
    default:
        return kHardwareUnknown;
    }
}

std::string ImageLabel(std::uint8_t a_Kind)
{
    switch (a_Kind) {
    case kImageFirmware:
        return "GUI";
    case kImageUserData:
        return LoaderMessageText(kMsgLabelUserData);
    case kImageDriver0:
        return LoaderMessageText(kMsgLabelDriver0);
    case kImageDriver1:
        return LoaderMessageText(kMsgLabelDriver1);
    default:
        return {};
    }
}

CDownloadFlow::CDownloadFlow(CLinkFactory a_LinkFactory, const CLinkSettings& a_LinkSettings,
                             const CGuardWord& a_GuardWord, CDownloadUi& a_Ui, CClock& a_Clock)
    : m_LinkFactory(std::move(a_LinkFactory)),
      m_LinkSettings(a_LinkSettings),
      m_GuardWord(a_GuardWord),
      m_Ui(a_Ui),
      m_Clock(a_Clock)
{
}

std::string CDownloadFlow::Text(int a_Message) const
{
    return LoaderMessageText(a_Message);
}

void CDownloadFlow::Show(int a_Message, const std::string& a_Argument)
{
    m_Ui.ShowMessage(CDownloadMessage{a_Message, a_Argument, ELinkOpenResult::Opened});
}

bool CDownloadFlow::Fail(CDownloadProtocol& a_Protocol, int a_Message, const std::string& a_Argument)
{
    // The message comes first and waits for the user, so the link stays open until it is
    // dismissed.
    Show(a_Message, a_Argument);
    a_Protocol.Close();
    return false;
}

// The link to the panel did not open: message 1, with the reason for the tool.
static CDownloadMessage LinkFailure(const CDownloadProtocol& a_Protocol)
{
    return CDownloadMessage{kMsgLinkFailed, {}, a_Protocol.LastOpenResult()};
}

bool CDownloadFlow::OpenPackage(const std::string& a_PackagePath)
{
    switch (m_Package.Open(a_PackagePath)) {
    case EPackageOpenResult::Ok:
        return true;
    case EPackageOpenResult::CannotOpen:
        Show(kMsgOpenFileFailed);
        return false;
    case EPackageOpenResult::UnknownFormat:
    case EPackageOpenResult::Damaged:
        Show(kMsgPackageVersion);
        return false;
    }
    return false;
}

bool CDownloadFlow::DownloadMain(const std::string& a_PackagePath, bool a_ForceGui)
{
    // The link comes before the package: with no panel connected the user sees the link message,
    // even if the package is bad too.
    CDownloadProtocol protocol(m_LinkFactory, m_GuardWord, m_Clock);
    if (!protocol.Open(m_LinkSettings)) {
        m_Ui.ShowMessage(LinkFailure(protocol));
        return false;
    }
    // The whole package is checked before the panel is asked anything, so a
    // bad package never leaves the panel switched half-way.
    const bool sent = OpenPackage(a_PackagePath) && Download(protocol, a_ForceGui);
    // Both closes run after success and failure alike. A package that does not open, or a failed
    // SendImage(), leaves the link open until here.
    m_Package.Close();
    protocol.Close();
    return sent;
}

bool CDownloadFlow::Download(CDownloadProtocol& a_Protocol, bool a_ForceGui)
{
    DeviceInfo info;
    if (!a_Protocol.GetDeviceInfo(info))
        return Fail(a_Protocol, kMsgDeviceInfoFailed);
    EHardwareKind kind = HardwareKindOf(info.m_HardwareModel);
    if (kind == kHardwareUnknown)
        return Fail(a_Protocol, kMsgUnknownModel);

    // Only a panel that runs its firmware can say which version it has.
    const bool update = a_ForceGui || !info.IsRunningFirmware() || info.m_FirmwareVersion < GetPackageGuiVersion(kind);
    // With package version 6, a running panel at version 5 is updated and one at 6 is not, unless
    // forced. For kind 2 and a format-1 package the package version is 0, which no panel version
    // is below, so running firmware is left alone.
    if (update) {
        // UpdateGui() opens its own link with the same settings, so this one is given up first and
        // reopened by FindPanelAgain().
        a_Protocol.Close();
        if (!UpdateGui() || !FindPanelAgain(a_Protocol))
            return false;
        // The earlier answer describes the panel before the update. A panel that still reports its
        // boot loader now did not start the new firmware, and the project is not sent.
        if (!a_Protocol.GetDeviceInfo(info))
            return Fail(a_Protocol, kMsgDeviceInfoFailed);
        if (!info.IsRunningFirmware())
            return Fail(a_Protocol, kMsgReconnectFailed);
        kind = HardwareKindOf(info.m_HardwareModel);
    }

    if (!a_Protocol.EnterDownloadMode())
        return Fail(a_Protocol, kMsgDownloadModeFailed);

    const CPackageHeader& header = m_Package.Header();
    // The size for kind 1 also stands for a kind 2 panel with a format-1 package; ProjectFits()
    // does not use the firmware size for kind 2.
    std::uint32_t firmwareSize = header.Slot(kSlotFirmwareKind1).m_Size;
    if (header.m_Format == QvPackage::kFormat2) {
        if (kind == kHardwareUnknown)
            return Fail(a_Protocol, kMsgUnknownModel);
        if (kind == kHardwareKind2)
            firmwareSize = header.Slot(kSlotFirmwareKind2).m_Size;
    }
    const auto& sections = m_Package.Sections();
    // Section 1 is the driver of port 1. The count is tested first because a package may have
    // fewer than two sections.
    const bool hasDriver1 = sections.size() > 1 && sections[1].IsPresent();
    const PackageImageEntry& userData = header.Slot(kSlotUserData);
    // This must precede the first SendImage(), which makes the panel erase: a project that is too
    // large is refused while the old one is still in place.
    if (!CheckCapacity(info.m_HardwareModel, firmwareSize, userData.m_Size, hasDriver1)) {
        a_Protocol.Close();
        return false;
    }

    // User data is sent even when it is empty, as an image of 0 blocks, whereas absent drivers are
    // skipped. On failure the link is left for DownloadMain() to close.
    if (!SendImage(a_Protocol, userData, kImageUserData) || !SendDriverImages(a_Protocol))
        return false;
    // Everything is on the panel; whether it acknowledges the restart changes nothing.
    a_Protocol.Restart();
    a_Protocol.Close();
    return true;
}

bool CDownloadFlow::SendDriverImages(CDownloadProtocol& a_Protocol)
{
    const auto& sections = m_Package.Sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!sections[i].IsPresent())
            continue;
        // Section 0 goes to port 0; any later section is sent as the port 1 driver.
        const std::uint8_t kind = i == 0 ? kImageDriver0 : kImageDriver1;
        if (!SendImage(a_Protocol, sections[i], kind))
            return false;
    }
    return true;
}

bool CDownloadFlow::UpdateGui()
{
    // This object has its own link, which its destructor closes on the paths that return without
    // closing it.
    CDownloadProtocol protocol(m_LinkFactory, m_GuardWord, m_Clock);
    if (!protocol.Open(m_LinkSettings)) {
        m_Ui.ShowMessage(LinkFailure(protocol));
        return false;
    }
    DeviceInfo info;
    if (!protocol.GetDeviceInfo(info))
        return Fail(protocol, kMsgDeviceInfoFailed);
    // The package must hold this panel's firmware before the panel is switched.
    int slot = FirmwareSlot(protocol, info);
    if (slot == 0)
        return false;
    // A panel already in its boot loader skips the switch. Otherwise it has to be found again
    // afterwards, and its model is read anew, so the slot finally used rests on what the boot
    // loader reports.
    if (info.IsRunningFirmware()) {
        if (!protocol.EnterBootMode())
            return Fail(protocol, kMsgBootModeFailed);
        if (!FindPanelAgain(protocol))
            return false;
        if (!protocol.GetDeviceInfo(info))
            return Fail(protocol, kMsgDeviceInfoFailed);
        if ((slot = FirmwareSlot(protocol, info)) == 0)
            return false;
    }
    const PackageImageEntry& firmware = m_Package.Header().Slot(slot);

    if (!protocol.EnterDownloadMode())
        return Fail(protocol, kMsgDownloadModeFailed);
    // No restart follows: the boot loader starts the new firmware itself.
    if (!SendImage(protocol, firmware, kImageFirmware))
        return false;
    protocol.Close();
    return true;
}

int CDownloadFlow::FirmwareSlot(CDownloadProtocol& a_Protocol, const DeviceInfo& a_Info)
{
    // When this returns 0, Fail() has already shown the message and closed the link, so callers
    // only have to return false.
    const CPackageHeader& header = m_Package.Header();
    int slot = kSlotFirmwareKind1;
    switch (HardwareKindOf(a_Info.m_HardwareModel)) {
    case kHardwareKind1:
        break;
    case kHardwareKind2:
        slot = kSlotFirmwareKind2;
        break;
    case kHardwareUnknown:
        Fail(a_Protocol, kMsgUnknownModel);
        return 0;
    }
    // A format-1 package has no slot 4; an empty slot is a firmware the
    // package lacks, and the boot loader never gets an empty image.
    if (!header.HasSlot(slot) || !header.Slot(slot).IsPresent()) {
        Fail(a_Protocol, kMsgPackageVersion);
        return 0;
    }
    return slot;
}

bool CDownloadFlow::FindPanelAgain(CDownloadProtocol& a_Protocol)
{
    m_Ui.SetProgressText(Text(kMsgReconnecting));
    // The panel gets 3000 ms before the first try. With 99 tries and 100 ms after each, the waits
    // alone come to 3000 + 9900 = 12900 ms before the flow gives up.
    m_Clock.Sleep(kRefindSettleMs);
    for (int attempt = 0; attempt < kRefindTries; ++attempt) {
        // Open() releases the previous link each time, including one still open from before the
        // mode switch.
        if (a_Protocol.Open(m_LinkSettings))
            return true;
        m_Ui.SetProgressText(Text(kMsgReconnecting));
        m_Clock.Sleep(kRefindRetryMs);
    }
    return Fail(a_Protocol, kMsgReconnectFailed);
}

std::uint16_t CDownloadFlow::GetPackageGuiVersion(EHardwareKind a_Kind)
{
    const CPackageHeader& header = m_Package.Header();
    switch (a_Kind) {
    case kHardwareKind1:
        return header.Slot(kSlotFirmwareKind1).m_Version;
    case kHardwareKind2:
        // A format-1 package has no firmware for kind 2.
        return header.HasSlot(kSlotFirmwareKind2) ? header.Slot(kSlotFirmwareKind2).m_Version : 0;
    case kHardwareUnknown:
        break;
    }
    Show(kMsgUnknownModel);
    return 0;
}

bool CDownloadFlow::ProjectFits(std::uint16_t a_HardwareModel, std::uint32_t a_FirmwareSize,
                                std::uint32_t a_UserDataSize, bool a_HasDriver1)
{
    // The sum is made in 64 bits: in 32 bits a size of 0xFFFFFFF8 plus 16 would wrap to 8 and seem
    // to fit.
    const std::int64_t needed = std::int64_t{a_UserDataSize} + 16;
    switch (HardwareKindOf(a_HardwareModel)) {
    case kHardwareKind1: {
        // Firmware takes whole kilobytes of the shared flash, with 256 bytes to spare;
        // the room kept for the port-1 driver is free when there is none.
        const std::int64_t firmware = a_FirmwareSize;
        // 51200 bytes give 50 + 0 = 50 kilobytes and 51201 give 50 + 1 = 51. At 51968 the 256
        // extra bytes reach the next kilobyte, giving 51 + 1 = 52.
        const std::int64_t kilobytes = (firmware + 256) / 1024 + (firmware % 1024 != 0 ? 1 : 0);
        // For 50 kilobytes the room is 100352 - 51200 = 49152, or 55296 without a port 1 driver.
        // It is signed because a large firmware takes it below zero: 100 kilobytes give -2048,
        // which nothing fits.
        std::int64_t room = 100352 - 1024 * kilobytes;
        if (!a_HasDriver1)
            room += 6144;
        return needed <= room;
    }
    case kHardwareKind2:
        // Neither firmware nor drivers count here; the largest user data is 131072 - 16 = 131056
        // bytes.
        return needed <= 131072;
    case kHardwareUnknown:
        break;
    }
    return false;
}

bool CDownloadFlow::CheckCapacity(std::uint16_t a_HardwareModel, std::uint32_t a_FirmwareSize,
                                  std::uint32_t a_UserDataSize, bool a_HasDriver1)
{
    // ProjectFits() returns false for an unknown model too, so that case is sorted out first to
    // get its own message.
    if (HardwareKindOf(a_HardwareModel) == kHardwareUnknown) {
        Show(kMsgUnknownModel);
        return false;
    }
    if (!ProjectFits(a_HardwareModel, a_FirmwareSize, a_UserDataSize, a_HasDriver1)) {
        Show(kMsgProjectTooLarge);
        return false;
    }
    return true;
}

bool CDownloadFlow::SendImage(CDownloadProtocol& a_Protocol, const PackageImageEntry& a_Image, std::uint8_t a_Kind)
{
    // The block size follows from the open link's largest frame. Without a link it would be 0 - 8
    // = -8, and the loop below needs a positive step.
    const int blockSize = a_Protocol.BlockSize();
    if (blockSize <= 0)
        return false;
    // With blocks of 1024 bytes, an image of 5000 bytes takes 4 full blocks and one of 904, so 5.
    const std::uint32_t blockCount = CDownloadProtocol::BlockCount(a_Image.m_Size, blockSize);
    // The announcement counts blocks in 16 bits; a larger image cannot be announced.
    const bool announceable = blockCount <= std::numeric_limits<std::uint16_t>::max();

    // The image is read whole before the panel erases anything; its size was
    // checked against the file when the package opened, so a shorter read
    // means the file changed since.
    std::vector<std::uint8_t> image;
    // An image that cannot be announced is not loaded at all, and an empty one has nothing to
    // read.
    if (announceable && a_Image.m_Size > 0) {
        image.resize(a_Image.m_Size);
        if (m_Package.ReadAt(a_Image.m_Offset, image.data(), image.size()) != image.size()) {
            Show(kMsgOpenFileFailed);
            return false;
        }
    }

    m_Ui.SetProgressText(Text(kMsgErasing));
    // The test for announceable comes first, so the narrowing of blockCount loses nothing and the
    // panel hears nothing of an image with too many blocks.
    if (!announceable || !a_Protocol.StartImage(a_Kind, static_cast<std::uint16_t>(blockCount), a_Image.m_Size,
                                                a_Image.m_Sum, a_Image.m_Version)) {
        Show(kMsgEraseFailed);
        return false;
    }
    const std::string label = ImageLabel(a_Kind);
    if (label.empty())
        return false;

    m_Ui.SetProgressText(Text(kMsgDownloading) + label + ":");
    m_Ui.SetProgressPos(0);
    // The range ends at the block count and each accepted block makes one step, so the bar is full
    // after the last block. An empty image makes no steps.
    m_Ui.SetProgressRange(0, static_cast<int>(blockCount));

    const auto size = static_cast<std::size_t>(blockSize);
    // For 5000 bytes in blocks of 1024 the offsets are 0, 1024, 2048, 3072 and 4096, with indexes
    // 0 to 4; min() cuts the last block to 904. The index fits 16 bits because the block count
    // does.
    for (std::size_t offset = 0, index = 0; offset < image.size(); offset += size, ++index) {
        const std::size_t count = std::min(size, image.size() - offset);
        if (!a_Protocol.SendBlock(image.data() + offset, static_cast<std::uint16_t>(index), static_cast<int>(count))) {
            Show(kMsgWriteFailed, label);
            return false;
        }
        m_Ui.StepProgress();
    }

    if (!a_Protocol.FinishImage()) {
        // The status is still that of the finish command, as no other command has run since. A sum
        // mismatch changes the bar text in addition to the write failure message.
        if (a_Protocol.LastReplyStatus() == kStatusSumMismatch)
            m_Ui.SetProgressText(Text(kMsgSumMismatch));
        Show(kMsgWriteFailed, label);
        return false;
    }
    // The bar is emptied so that the next image starts from 0.
    m_Ui.SetProgressPos(0);
    m_Ui.SetProgressText(FormatLoaderMessage(kMsgWriteDone, label));
    return true;
}
