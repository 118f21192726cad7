#pragma once

#include "loader/core/DownloadProtocol.h"
#include "loader/core/Link.h"
#include "package/PackageReader.h"

#include <cstdint>
#include <string>

class CClock;
class CDownloadUi;

// Panel models as the device information names them, grouped by hardware kind.
enum EHardwareKind : int { kHardwareUnknown = 0, kHardwareKind1 = 1, kHardwareKind2 = 2 };
EHardwareKind HardwareKindOf(std::uint16_t a_HardwareModel);

// The label of an image kind in the tool's texts; empty for an unknown kind.
std::string ImageLabel(std::uint8_t a_Kind);

// One download of a package to the panel: find it, update its firmware when
// asked or needed, check that the project fits, send the user data and the
// driver images with progress, restart it. Every failure shows its message
// through the UI and ends the download. Runs on one thread from start to end.
class CDownloadFlow {
public:
    static constexpr std::uint32_t kRefindSettleMs = 3000;
    static constexpr std::uint32_t kRefindRetryMs = 100;
    static constexpr int kRefindTries = 99;

    CDownloadFlow(CLinkFactory a_LinkFactory, const CLinkSettings& a_LinkSettings, const CGuardWord& a_GuardWord,
                  CDownloadUi& a_Ui, CClock& a_Clock);

    // True when every image was sent and the panel was told to restart.
    bool DownloadMain(const std::string& a_PackagePath, bool a_ForceGui);

    // Whether user data of a_UserDataSize bytes fits a panel of this model
    // beside a firmware of a_FirmwareSize bytes; false for a model of no kind.
    static bool ProjectFits(std::uint16_t a_HardwareModel, std::uint32_t a_FirmwareSize, std::uint32_t a_UserDataSize,
                            bool a_HasDriver1);

private:
    bool OpenPackage(const std::string& a_PackagePath);
    bool Download(CDownloadProtocol& a_Protocol, bool a_ForceGui);
    bool UpdateGui();
    bool FindPanelAgain(CDownloadProtocol& a_Protocol);
    // The header slot of the panel's firmware; 0 when the package has none for it.
    int FirmwareSlot(CDownloadProtocol& a_Protocol, const DeviceInfo& a_Info);
    bool SendImage(CDownloadProtocol& a_Protocol, const PackageImageEntry& a_Image, std::uint8_t a_Kind);
    std::uint16_t GetPackageGuiVersion(EHardwareKind a_Kind);
    bool CheckCapacity(std::uint16_t a_HardwareModel, std::uint32_t a_FirmwareSize, std::uint32_t a_UserDataSize,
                       bool a_HasDriver1);
    bool SendDriverImages(CDownloadProtocol& a_Protocol);

    void Show(int a_Message, const std::string& a_Argument = {});
    // Shows the message, closes the protocol's link and returns false.
    bool Fail(CDownloadProtocol& a_Protocol, int a_Message, const std::string& a_Argument = {});
    std::string Text(int a_Message) const;

    CLinkFactory m_LinkFactory;
    CLinkSettings m_LinkSettings;
    CGuardWord m_GuardWord;
    CDownloadUi& m_Ui;
    CClock& m_Clock;
    CPackageReader m_Package;
};
