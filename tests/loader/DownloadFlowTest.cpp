/*
 * Sends package files through CDownloadFlow::DownloadMain to a simulated panel and checks what the
 * user is shown, what the panel received and how much virtual time passed. In CRig the flow and
 * the panel share one virtual clock, so timeouts cost no real waiting. The DownloadScenario cases
 * change the panel, the package specification or the built bytes, then compare the result and
 * messages and, where given, the commands and texts. Separate tests cover stored bytes, progress,
 * reconnect timing, lost or shortened packages and capacity, and a final sweep combines faults
 * with commands and arrivals.
 */
#include "loader/core/Clock.h"
#include "loader/core/DownloadFlow.h"
#include "loader/core/fake/FakePanel.h"
#include "tests/loader/RecordingUi.h"
#include "tests/package/PackageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

using namespace PackageFixture;

namespace {

// CRig gives this word to both the panel and the flow. Download mode (command 2) is accepted only
// when they agree; the WrongGuardWord case changes the panel's side and gets message 6.
const CGuardWord kGuard = {0x51, 0x56, 0x35, 0x32, 0x30, 0x30};

// The texts as the tool shows them.
const std::string kReconnecting = "设备连接，请稍候...";
// Shown before the outcome of the erase is known: when the erase is refused this is the only text,
// and the text that names the image follows only after a successful erase.
const std::string kErasing = "擦除FLASH";
// This goes out as a text, so it is found in m_Texts while the message list holds only message 12.
// It also separates a wrong sum from a refused finish command, which ends with the same commands
// and the same message but without this text.
const std::string kSumMismatch = "文件校验错误！";

// The package most scenarios send: user data of 100 bytes (two blocks, the
// second 44 bytes), a driver for port 0 of 10 bytes (stored as 12), none for
// port 1, firmware version 5 for kind 1 (60 bytes) and 7 for kind 2 (40 bytes).
CPackageSpec DefaultSpec()
{
    CPackageSpec spec;
    spec.m_UserData = {Pattern(100, 1), 0};
    // A block carries up to 56 bytes, so the 12 stored bytes need one block and this driver adds
    // the commands 16, 17, 18.
    spec.m_Driver0 = {Pattern(10, 200), 0};
    // 60 bytes make blocks of 56 and 4. Version 5 is also what CRig puts on the panel, so by
    // default no firmware update happens; a panel at 4 would start one.
    spec.m_Firmware1 = {Pattern(60, 9), 5};
    // 40 bytes fit one block, which is how the command list of Kind2FirmwareFromSlot4 shows that
    // this image was sent and not the two-block firmware of kind 1.
    spec.m_Firmware2 = {Pattern(40, 3), 7};
    return spec;
}

// One panel, one user interface and one clock for a single download. Tests change the public
// members before they call Run and inspect them afterwards.
struct CRig {
    CVirtualClock m_Clock;
    // Must stay below m_Clock, because members are initialised in the order of their declaration
    // and the panel takes the clock in its constructor.
    CFakePanel m_Panel{m_Clock};
    CRecordingUi m_Ui;
    // The flow looks for exactly the USB id that the panel has by default; the NoPanel case gives
    // the panel another id, so nothing is found.
    CLinkSettings m_Settings{CLinkSettings::kUsbLink, {CFakePanel::kDefaultUsbId}};

    CRig()
    {
        m_Panel.SetGuardWord(kGuard);
        // Equal to the kind-1 firmware in DefaultSpec, so a test gets an update only by forcing
        // it, by lowering this version, or by starting the panel in its boot loader.
        m_Panel.SetFirmwareVersion(5);
    }

    // Builds a fresh flow for the call, connected to the panel through its link factory. The
    // panel, the recorded texts and the clock live in the rig, so they can still be read after the
    // flow is gone.
    bool Run(const std::string& a_Path, bool a_Force)
    {
        CDownloadFlow flow(m_Panel.LinkFactory(), m_Settings, kGuard, m_Ui, m_Clock);
        return flow.DownloadMain(a_Path, a_Force);
    }
};

using Commands = std::vector<std::uint8_t>;

// The commands of a download without firmware update of the default package.
const Commands kPlainDownload = {1, 2, 16, 17, 17, 18, 16, 17, 18, 5};
// Firmware update from a panel that runs its firmware: boot loader, find
// again, firmware of kind 1 (two blocks), find again, then the download.
const Commands kUpdateThenDownload = {1, 1, 4, 1, 2, 16, 17, 17, 18, 1, 2, 16, 17, 17, 18, 16, 17, 18, 5};
// The same from a panel that is in its boot loader already.
const Commands kUpdateFromBootLoader = {1, 1, 2, 16, 17, 17, 18, 1, 2, 16, 17, 17, 18, 16, 17, 18, 5};

// Three texts for each image: the erase, the start of the transfer and its success. The restart at
// the end adds none.
const std::vector<std::string> kPlainTexts = {kErasing, "下载用户数据:", "烧写用户数据成功！",
                                              kErasing, "下载驱动(0):",  "烧写驱动(0)成功！"};

// One row of the scenario table. An empty function leaves that stage at its default, and an
// optional without a value means that the aspect is not compared, which is different from
// expecting it to be empty.
struct CScenario {
    const char* m_Name;
    std::function<void(CRig&)> m_SetUp;
    // Changes the specification before the package is built, so Build still produces a consistent
    // file.
    std::function<void(CPackageSpec&)> m_Spec;
    // Changes the finished bytes after Build, so the file can contradict itself, for example with
    // a sum that no longer fits its data.
    std::function<void(Bytes&)> m_Damage;
    // True asks for the firmware update even when the panel's version is current.
    bool m_Force;
    // Each entry is the message number, followed by the image label where the message has one, as
    // in "12 GUI". An empty list means that no message may appear, and this list is compared in
    // every scenario.
    std::vector<std::string> m_Messages;
    bool m_Sent;
    // Commands the panel received, in order. A request whose write fails never arrives and is
    // therefore absent, as in DeviceInfoNotWritten.
    std::optional<Commands> m_Commands;
    std::optional<std::vector<std::string>> m_Texts;
};

// GoogleTest finds this function through the namespace of CScenario. Without it a failing case
// would be printed as the raw bytes of the struct.
void PrintTo(const CScenario& a_Case, std::ostream* a_Out)
{
    *a_Out << a_Case.m_Name;
}

class DownloadScenario : public ::testing::TestWithParam<CScenario> {};

// The stages run in a fixed order: panel setup, specification, build, damage, file, download.
// Damage has to follow Build, because it works on byte offsets in the finished package.
TEST_P(DownloadScenario, Runs)
{
    const CScenario& c = GetParam();
    CRig rig;
    if (c.m_SetUp)
        c.m_SetUp(rig);
    CPackageSpec spec = DefaultSpec();
    if (c.m_Spec)
        c.m_Spec(spec);
    Bytes bytes = Build(spec).m_Bytes;
    if (c.m_Damage)
        c.m_Damage(bytes);
    CTempFile file(bytes);

    EXPECT_EQ(rig.Run(file.Path(), c.m_Force), c.m_Sent);
    EXPECT_EQ(rig.m_Ui.MessageList(), c.m_Messages);
    // Skipped when the scenario gives no list, as in the capacity cases that fit, where a download
    // of about 70000 bytes would mean more than a thousand block commands.
    if (c.m_Commands) {
        EXPECT_EQ(rig.m_Panel.Commands(), *c.m_Commands);
    }
    if (c.m_Texts) {
        EXPECT_EQ(rig.m_Ui.m_Texts, *c.m_Texts);
    }
}

// Arrivals are counted for each command separately, starting at 1. Fault(18, 2, ...) therefore
// hits the finish of driver 0 in a plain download, since the user data comes first; in a forced
// download the first 18 belongs to the firmware.
auto Fault(std::uint8_t a_Command, int a_Occurrence, EPanelFault a_Kind, int a_Value = 0, std::uint32_t a_DelayMs = 0)
{
    // Captures by value, because the returned function is stored in the scenario table and runs
    // long after the parameters are gone.
    return [=](CRig& a_Rig) { a_Rig.m_Panel.AddFault({a_Command, a_Occurrence, a_Kind, a_Value, a_DelayMs}); };
}

// Changes only the model and leaves version 5 on the panel. With the default package a kind-2
// panel would then be older than version 7 and be updated, so cases that want no update also
// change the version or the package format.
auto Model(std::uint16_t a_Model)
{
    return [=](CRig& a_Rig) { a_Rig.m_Panel.SetHardwareModel(a_Model); };
}

// A kind-2 panel whose firmware is the package's version 7.
void Kind2Current(CRig& a_Rig)
{
    a_Rig.m_Panel.SetHardwareModel(2);
    // With the rig's version 5 the panel would be updated first, and the capacity cases could not
    // expect the bare commands 1 and 2 before message 20.
    a_Rig.m_Panel.SetFirmwareVersion(7);
}

// Overwrites one 32-bit word at a byte offset of the built package. Nothing is recalculated
// afterwards: changing the word at 32 makes the sum of the user data wrong, while the file still
// opens and its blocks are sent.
auto Put(std::size_t a_At, std::uint32_t a_Value)
{
    return [=](Bytes& a_Bytes) { Put32(a_Bytes, a_At, a_Value); };
}

// Capacity: a kind-1 firmware of 30000 bytes leaves 69632 bytes, 75776
// without a driver for port 1; the user data needs its size + 16.
auto Capacity(std::size_t a_UserData, bool a_Driver1)
{
    return [=](CPackageSpec& a_Spec) {
        // The scenarios step from 69616 to 69620 because images are stored in multiples of four
        // bytes; the single-byte boundary is left to the CapacityRule test.
        a_Spec.m_UserData = {Pattern(a_UserData, 1), 0};
        // This firmware takes part in the capacity sum although it is not sent, since its version
        // 5 matches the panel. It counts as 30 units of 1024 bytes: 104 - 30 = 74 units are 75776
        // bytes, and with a driver for port 1 98 - 30 = 68 units are 69632.
        a_Spec.m_Firmware1 = {Pattern(30000, 3), 5};
        // For the capacity only the presence of this driver matters, not its 8 bytes.
        if (a_Driver1)
            a_Spec.m_Driver1 = {Pattern(8, 1), 0};
    };
}

// Stands in the command column as a real expectation that no command arrived. std::nullopt in the
// same place would skip the comparison.
const Commands kNothing = {};

// The columns follow the fields of CScenario: name, panel setup, specification change, byte
// damage, force, messages, result, commands, texts. The function at the end turns the name into
// the test name, so names must be unique and consist of letters, digits or underscores. The
// command lists also show where a failure stops the flow: a package that is too large ends after 1
// and 2, before the first erase (16), so the project on the panel is untouched.
INSTANTIATE_TEST_SUITE_P(
    Flow, DownloadScenario,
    ::testing::
        Values(
            // Good runs.
            CScenario{"GoodDownload", nullptr, nullptr, nullptr, false, {}, true, kPlainDownload, kPlainTexts},
            CScenario{"NewerFirmwareOnThePanel",
                      [](CRig& r) { r.m_Panel.SetFirmwareVersion(6); },
                      nullptr,
                      nullptr,
                      false,
                      {},
                      true,
                      kPlainDownload,
                      std::nullopt},
            CScenario{"VersionsCompareUnsigned",
                      [](CRig& r) { r.m_Panel.SetFirmwareVersion(0xFFFF); },
                      nullptr,
                      nullptr,
                      false,
                      {},
                      true,
                      kPlainDownload,
                      std::nullopt},
            CScenario{
                "Model0xFFFFIsKind1", Model(0xFFFF), nullptr, nullptr, false, {}, true, kPlainDownload, std::nullopt},
            CScenario{"DeviceInfoStatus2",
                      Fault(1, 1, EPanelFault::Status, 2),
                      nullptr,
                      nullptr,
                      false,
                      {},
                      true,
                      kPlainDownload,
                      std::nullopt},
            CScenario{"ReplyLateButInTime",
                      Fault(16, 1, EPanelFault::LateReply, 0, 1500),
                      nullptr,
                      nullptr,
                      false,
                      {},
                      true,
                      kPlainDownload,
                      std::nullopt},
            CScenario{"RestartUnanswered",
                      Fault(5, 1, EPanelFault::NoReply),
                      nullptr,
                      nullptr,
                      false,
                      {},
                      true,
                      kPlainDownload,
                      std::nullopt},
            CScenario{"NoDriverImages",
                      nullptr,
                      [](CPackageSpec& s) { s.m_Driver0 = {}; },
                      nullptr,
                      false,
                      {},
                      true,
                      Commands{1, 2, 16, 17, 17, 18, 5},
                      std::nullopt},
            CScenario{"NoSectionTable",
                      nullptr,
                      [](CPackageSpec& s) { s.m_Driver0 = {}; },
                      Put(100, 0),
                      false,
                      {},
                      true,
                      Commands{1, 2, 16, 17, 17, 18, 5},
                      std::nullopt},
            CScenario{"BothDrivers",
                      nullptr,
                      [](CPackageSpec& s) {
                          // 57 bytes are stored as 60, which makes blocks of 56 and 4: the third
                          // image in the list has two commands 17, while driver 0 has one.
                          s.m_Driver1 = {Pattern(57, 1), 0};
                      },
                      nullptr,
                      false,
                      {},
                      true,
                      Commands{1, 2, 16, 17, 17, 18, 16, 17, 18, 16, 17, 17, 18, 5},
                      std::nullopt},
            CScenario{"Format1Package",
                      nullptr,
                      [](CPackageSpec& s) { s.m_Format = 1; },
                      nullptr,
                      false,
                      {},
                      true,
                      kPlainDownload,
                      std::nullopt},
            // A format-1 package names no kind-2 firmware: its version counts as 0.
            CScenario{"Format1OnKind2",
                      Model(2),
                      [](CPackageSpec& s) { s.m_Format = 1; },
                      nullptr,
                      false,
                      {},
                      true,
                      kPlainDownload,
                      std::nullopt},

            // Firmware updates.
            CScenario{"ForcedUpdate",
                      nullptr,
                      nullptr,
                      nullptr,
                      true,
                      {},
                      true,
                      kUpdateThenDownload,
                      std::vector<std::string>{kReconnecting, kErasing, "下载GUI:", "烧写GUI成功！", kReconnecting,
                                               kErasing, "下载用户数据:", "烧写用户数据成功！", kErasing,
                                               "下载驱动(0):", "烧写驱动(0)成功！"}},
            CScenario{"OlderFirmwareOnThePanel",
                      [](CRig& r) { r.m_Panel.SetFirmwareVersion(4); },
                      nullptr,
                      nullptr,
                      false,
                      {},
                      true,
                      kUpdateThenDownload,
                      std::nullopt},
            CScenario{"PanelInItsBootLoader",
                      [](CRig& r) { r.m_Panel.SetRunningFirmware(false); },
                      nullptr,
                      nullptr,
                      false,
                      {},
                      true,
                      kUpdateFromBootLoader,
                      std::nullopt},
            // Only mode 1 means firmware: a boot loader that reports 2 is updated too.
            CScenario{"BootLoaderReportingMode2",
                      [](CRig& r) {
                          // The panel starts in its boot loader, so the expected commands contain
                          // no 4, the request to switch there.
                          r.m_Panel.SetRunningFirmware(false);
                          r.m_Panel.SetBootLoaderModeByte(2);
                      },
                      nullptr,
                      nullptr,
                      false,
                      {},
                      true,
                      kUpdateFromBootLoader,
                      std::nullopt},
            CScenario{"Kind2FirmwareFromSlot4",
                      Model(2),
                      nullptr,
                      nullptr,
                      true,
                      {},
                      true,
                      Commands{1, 1, 4, 1, 2, 16, 17, 18, 1, 2, 16, 17, 17, 18, 16, 17, 18, 5},
                      std::nullopt},

            // Capacity at the exact boundary.
            CScenario{"FitsExactlyWithDriver1",
                      nullptr,
                      Capacity(69616, true),
                      nullptr,
                      false,
                      {},
                      true,
                      std::nullopt,
                      std::nullopt},
            CScenario{"OneWordTooLargeWithDriver1",
                      nullptr,
                      Capacity(69620, true),
                      nullptr,
                      false,
                      {"20"},
                      false,
                      Commands{1, 2},
                      std::nullopt},
            CScenario{"FitsExactlyWithoutDriver1",
                      nullptr,
                      Capacity(75760, false),
                      nullptr,
                      false,
                      {},
                      true,
                      std::nullopt,
                      std::nullopt},
            CScenario{"OneWordTooLargeWithoutDriver1",
                      nullptr,
                      Capacity(75764, false),
                      nullptr,
                      false,
                      {"20"},
                      false,
                      Commands{1, 2},
                      std::nullopt},
            CScenario{"Kind2FitsExactly",
                      Kind2Current,
                      [](CPackageSpec& s) { s.m_UserData = {Pattern(131056, 1), 0}; },
                      nullptr,
                      false,
                      {},
                      true,
                      std::nullopt,
                      std::nullopt},
            CScenario{"Kind2OneWordTooLarge",
                      Kind2Current,
                      [](CPackageSpec& s) { s.m_UserData = {Pattern(131060, 1), 0}; },
                      nullptr,
                      false,
                      {"20"},
                      false,
                      Commands{1, 2},
                      std::nullopt},

            // Message 1: no configured panel on the bus.
            CScenario{"NoPanel",
                      [](CRig& r) { r.m_Panel.SetUsbId({0x1209, 0x0002}); },
                      nullptr,
                      nullptr,
                      false,
                      {"1"},
                      false,
                      kNothing,
                      std::nullopt},
            // Message 2, also for every kind of hostile reply.
            CScenario{"DeviceInfoUnanswered",
                      Fault(1, 1, EPanelFault::NoReply),
                      nullptr,
                      nullptr,
                      false,
                      {"2"},
                      false,
                      Commands{1},
                      std::nullopt},
            CScenario{"DeviceInfoRefused",
                      Fault(1, 1, EPanelFault::Status, 0),
                      nullptr,
                      nullptr,
                      false,
                      {"2"},
                      false,
                      Commands{1},
                      std::nullopt},
            CScenario{"DeviceInfoWrongEcho",
                      Fault(1, 1, EPanelFault::WrongEcho, 2),
                      nullptr,
                      nullptr,
                      false,
                      {"2"},
                      false,
                      Commands{1},
                      std::nullopt},
            CScenario{"DeviceInfoBadChecksum",
                      Fault(1, 1, EPanelFault::BadChecksum),
                      nullptr,
                      nullptr,
                      false,
                      {"2"},
                      false,
                      Commands{1},
                      std::nullopt},
            CScenario{"DeviceInfoShortFrame",
                      Fault(1, 1, EPanelFault::ShortFrame),
                      nullptr,
                      nullptr,
                      false,
                      {"2"},
                      false,
                      Commands{1},
                      std::nullopt},
            CScenario{"DeviceInfoCutTransfer",
                      Fault(1, 1, EPanelFault::CutTransfer),
                      nullptr,
                      nullptr,
                      false,
                      {"2"},
                      false,
                      Commands{1},
                      std::nullopt},
            CScenario{"DeviceInfoOverLong",
                      Fault(1, 1, EPanelFault::OverLongFrame),
                      nullptr,
                      nullptr,
                      false,
                      {"2"},
                      false,
                      Commands{1},
                      std::nullopt},
            CScenario{"DeviceInfoTooLate",
                      Fault(1, 1, EPanelFault::LateReply, 0, 2500),
                      nullptr,
                      nullptr,
                      false,
                      {"2"},
                      false,
                      Commands{1},
                      std::nullopt},
            CScenario{"DeviceInfoNotWritten",
                      Fault(1, 1, EPanelFault::WriteFails),
                      nullptr,
                      nullptr,
                      false,
                      {"2"},
                      false,
                      kNothing,
                      std::nullopt},
            CScenario{"DeviceInfoInBootLoaderFails",
                      Fault(1, 3, EPanelFault::NoReply),
                      nullptr,
                      nullptr,
                      true,
                      {"2"},
                      false,
                      Commands{1, 1, 4, 1},
                      std::nullopt},
            CScenario{"DeviceInfoAfterUpdateFails",
                      Fault(1, 4, EPanelFault::NoReply),
                      nullptr,
                      nullptr,
                      true,
                      {"2"},
                      false,
                      Commands{1, 1, 4, 1, 2, 16, 17, 17, 18, 1},
                      std::nullopt},
            // Message 3.
            CScenario{"BootModeRefused",
                      Fault(4, 1, EPanelFault::Status, 0),
                      nullptr,
                      nullptr,
                      true,
                      {"3"},
                      false,
                      Commands{1, 1, 4},
                      std::nullopt},
            // Message 5, after the texts of message 4.
            CScenario{"NeverBackFromBootMode",
                      Fault(4, 1, EPanelFault::NeverComesBack),
                      nullptr,
                      nullptr,
                      true,
                      {"5"},
                      false,
                      Commands{1, 1, 4},
                      std::vector<std::string>(100, kReconnecting)},
            CScenario{"NeverBackAfterTheFirmware",
                      Fault(18, 1, EPanelFault::NeverComesBack),
                      nullptr,
                      nullptr,
                      true,
                      {"5"},
                      false,
                      Commands{1, 1, 4, 1, 2, 16, 17, 17, 18},
                      std::nullopt},
            CScenario{"BackInTheBootLoaderAfterTheFirmware",
                      [](CRig& r) { r.m_Panel.SetNewFirmwareStarts(false); },
                      nullptr,
                      nullptr,
                      true,
                      {"5"},
                      false,
                      Commands{1, 1, 4, 1, 2, 16, 17, 17, 18, 1},
                      std::nullopt},
            // Message 6.
            CScenario{"WrongGuardWord",
                      [](CRig& r) { r.m_Panel.SetGuardWord({1, 2, 3, 4, 5, 6}); },
                      nullptr,
                      nullptr,
                      false,
                      {"6"},
                      false,
                      Commands{1, 2},
                      std::nullopt},
            CScenario{"DownloadModeRefusedInTheBootLoader",
                      Fault(2, 1, EPanelFault::Status, 0),
                      nullptr,
                      nullptr,
                      true,
                      {"6"},
                      false,
                      Commands{1, 1, 4, 1, 2},
                      std::nullopt},
            // Message 9.
            CScenario{"EraseRefused",
                      Fault(16, 1, EPanelFault::Status, 0),
                      nullptr,
                      nullptr,
                      false,
                      {"9"},
                      false,
                      Commands{1, 2, 16},
                      std::vector<std::string>{kErasing}},
            CScenario{"EraseTooLate",
                      Fault(16, 1, EPanelFault::LateReply, 0, 2500),
                      nullptr,
                      nullptr,
                      false,
                      {"9"},
                      false,
                      Commands{1, 2, 16},
                      std::nullopt},
            CScenario{"EraseWrongEcho",
                      Fault(16, 1, EPanelFault::WrongEcho, 17),
                      nullptr,
                      nullptr,
                      false,
                      {"9"},
                      false,
                      Commands{1, 2, 16},
                      std::nullopt},
            CScenario{"UserDataLargerThanTheFlash",
                      [](CRig& r) { r.m_Panel.SetFlashSize(64); },
                      nullptr,
                      nullptr,
                      false,
                      {"9"},
                      false,
                      Commands{1, 2, 16},
                      std::nullopt},
            // Message 12, with each label; 11 before it when the sum is wrong.
            CScenario{"BlockUnacknowledged",
                      Fault(17, 2, EPanelFault::NoReply),
                      nullptr,
                      nullptr,
                      false,
                      {"12 用户数据"},
                      false,
                      Commands{1, 2, 16, 17, 17},
                      std::vector<std::string>{kErasing, "下载用户数据:"}},
            CScenario{"BlockNotWritten",
                      Fault(17, 1, EPanelFault::WriteFails),
                      nullptr,
                      nullptr,
                      false,
                      {"12 用户数据"},
                      false,
                      Commands{1, 2, 16},
                      std::nullopt},
            CScenario{"BlockReplyOverLong",
                      Fault(17, 1, EPanelFault::OverLongFrame),
                      nullptr,
                      nullptr,
                      false,
                      {"12 用户数据"},
                      false,
                      Commands{1, 2, 16, 17},
                      std::nullopt},
            CScenario{"SumMismatch",
                      nullptr,
                      nullptr,
                      Put(32, 12345),
                      false,
                      {"12 用户数据"},
                      false,
                      Commands{1, 2, 16, 17, 17, 18},
                      std::vector<std::string>{kErasing, "下载用户数据:", kSumMismatch}},
            CScenario{"UserDataFinishRefused",
                      Fault(18, 1, EPanelFault::Status, 0),
                      nullptr,
                      nullptr,
                      false,
                      {"12 用户数据"},
                      false,
                      Commands{1, 2, 16, 17, 17, 18},
                      std::vector<std::string>{kErasing, "下载用户数据:"}},
            CScenario{"Driver0FinishRefused",
                      Fault(18, 2, EPanelFault::Status, 0),
                      nullptr,
                      nullptr,
                      false,
                      {"12 驱动(0)"},
                      false,
                      Commands{1, 2, 16, 17, 17, 18, 16, 17, 18},
                      std::nullopt},
            CScenario{"Driver1FinishRefused",
                      Fault(18, 3, EPanelFault::Status, 0),
                      [](CPackageSpec& s) { s.m_Driver1 = {Pattern(4, 1), 0}; },
                      nullptr,
                      false,
                      {"12 驱动(1)"},
                      false,
                      std::nullopt,
                      std::nullopt},
            CScenario{"FirmwareFinishRefused",
                      Fault(18, 1, EPanelFault::Status, 0),
                      nullptr,
                      nullptr,
                      true,
                      {"12 GUI"},
                      false,
                      Commands{1, 1, 4, 1, 2, 16, 17, 17, 18},
                      std::nullopt},
            // Message 18: packages that are no package of a known format, refused
            // before anything reaches the panel.
            CScenario{"Format3", nullptr, nullptr, Put(16, 3), false, {"18"}, false, kNothing, std::nullopt},
            CScenario{
                "WrongMagicAndFormat",
                nullptr,
                nullptr,
                [](Bytes& b) {
                    // The first byte and the format word are both wrong, yet exactly one message
                    // 18 is expected. The case writes its own function because Put changes a
                    // single word only.
                    b[0] = 'Z';
                    Put32(b, 16, 0x20202020);
                },
                false,
                {"18"},
                false,
                kNothing,
                std::nullopt},
            CScenario{"Truncated",
                      nullptr,
                      nullptr,
                      [](Bytes& b) { b.resize(60); },
                      false,
                      {"18"},
                      false,
                      kNothing,
                      std::nullopt},
            CScenario{
                "UserDataPastTheEnd", nullptr, nullptr, Put(24, 0x10000), false, {"18"}, false, kNothing, std::nullopt},
            CScenario{"AbsurdSectionCount",
                      nullptr,
                      nullptr,
                      Put(100, 0xFFFFFFFF),
                      false,
                      {"18"},
                      false,
                      kNothing,
                      std::nullopt},
            CScenario{"Format1HasNoKind2Firmware",
                      Model(2),
                      [](CPackageSpec& s) { s.m_Format = 1; },
                      nullptr,
                      true,
                      {"18"},
                      false,
                      Commands{1, 1},
                      std::nullopt},
            CScenario{"Kind2FirmwareMissing",
                      Model(2),
                      [](CPackageSpec& s) { s.m_Firmware2 = {}; },
                      nullptr,
                      true,
                      {"18"},
                      false,
                      Commands{1, 1},
                      std::nullopt},
            // Message 19.
            CScenario{"UnknownModel", Model(7), nullptr, nullptr, false, {"19"}, false, Commands{1}, std::nullopt}),
    [](const auto& a_Info) { return std::string(a_Info.param.m_Name); });

// Compares the panel's memory with the package file itself, not with the specification, so padding
// added by Build has to arrive too: driver 0 was given as 10 bytes and is stored as 12.
TEST(DownloadFlow, StoresEachImageAsItsSliceOfThePackageAndRestartsLast)
{
    CRig rig;
    CPackageSpec spec = DefaultSpec();
    spec.m_Driver1 = {Pattern(57, 90), 0};
    const CBuilt built = Build(spec);
    CTempFile file(built.m_Bytes);
    ASSERT_TRUE(rig.Run(file.Path(), false));

    // m_Offset and m_Size describe where Build placed the image, and the slice is taken from the
    // same bytes that went into the file.
    auto slice = [&built](const CPlaced& a_Placed) {
        return Bytes(built.m_Bytes.begin() + a_Placed.m_Offset,
                     built.m_Bytes.begin() + a_Placed.m_Offset + a_Placed.m_Size);
    };
    const std::vector<std::pair<std::uint8_t, CPlaced>> images = {
        {kImageUserData, built.m_UserData}, {kImageDriver0, built.m_Driver0}, {kImageDriver1, built.m_Driver1}};
    for (const auto& [kind, placed] : images) {
        const CStoredImage* stored = rig.m_Panel.StoredImage(kind);
        // Stops the test when an image is absent, because the next line dereferences the pointer.
        ASSERT_NE(stored, nullptr) << int(kind);
        EXPECT_EQ(stored->m_Bytes, slice(placed)) << int(kind);
    }
    // The panel already has version 5 and the run is not forced, so the firmware image must not
    // have been sent.
    EXPECT_EQ(rig.m_Panel.StoredImage(kImageFirmware), nullptr);
    ASSERT_FALSE(rig.m_Panel.Requests().empty());
    EXPECT_EQ(rig.m_Panel.Requests().back().m_Command, kCmdRestart);

    // User data of 100 bytes: a full 64-byte frame, then 44 bytes in 52; the
    // drivers of 12 and 60 stored bytes: 20, then 64 and 12.
    std::vector<std::size_t> blockFrames;
    // The byte at index 4 of a request frame is its command. A block frame is 8 bytes longer than
    // its data: 56 + 8 = 64, 44 + 8 = 52, 12 + 8 = 20 and 4 + 8 = 12.
    for (const auto& frame : rig.m_Panel.Frames()) {
        if (frame[4] == kCmdSendBlock)
            blockFrames.push_back(frame.size());
    }
    EXPECT_EQ(blockFrames, (std::vector<std::size_t>{64, 52, 20, 64, 12}));
}

// Driver 0 is removed, so the recorded events belong to the user data alone and can be compared as
// one complete list.
TEST(DownloadFlow, ProgressFollowsTheBlocks)
{
    CRig rig;
    CPackageSpec spec = DefaultSpec();
    spec.m_Driver0 = {};
    CTempFile file(Build(spec).m_Bytes);
    ASSERT_TRUE(rig.Run(file.Path(), false));
    // 100 bytes are two blocks, hence the range 0 to 2 and two steps. The position returns to 0
    // before the success text, so the next image starts from an empty bar.
    EXPECT_EQ(rig.m_Ui.m_Events, (std::vector<std::string>{"text 擦除FLASH", "text 下载用户数据:", "pos 0", "range 0 2",
                                                           "step", "step", "pos 0", "text 烧写用户数据成功！"}));
}

// The run is not forced: version 2 on the panel is older than 5 in the package, and that alone has
// to start the update.
TEST(DownloadFlow, UpdatedFirmwareIsStoredWithItsVersion)
{
    CRig rig;
    rig.m_Panel.SetFirmwareVersion(2);
    const CBuilt built = Build(DefaultSpec());
    CTempFile file(built.m_Bytes);
    ASSERT_TRUE(rig.Run(file.Path(), false));
    const CStoredImage* firmware = rig.m_Panel.StoredImage(kImageFirmware);
    ASSERT_NE(firmware, nullptr);
    EXPECT_EQ(firmware->m_Version, 5);
    // The length is written as 60 because this firmware is already a multiple of four bytes and is
    // stored without padding.
    EXPECT_EQ(firmware->m_Bytes, Bytes(built.m_Bytes.begin() + built.m_Firmware1.m_Offset,
                                       built.m_Bytes.begin() + built.m_Firmware1.m_Offset + 60));
    // After the update the panel itself must report the new version, not only hold the image with
    // that number.
    EXPECT_EQ(rig.m_Panel.FirmwareVersion(), 5);
}

TEST(DownloadFlow, FindingThePanelAgainWaitsThreeSecondsThenTriesEvery100Ms)
{
    CRig rig;
    // Back 3250 ms after it left: tries at +3000, +3100 and +3200 fail.
    rig.m_Panel.SetRejoinDelay(3250);
    CTempFile file(Build(DefaultSpec()).m_Bytes);
    ASSERT_TRUE(rig.Run(file.Path(), true));
    const auto& texts = rig.m_Ui.m_Texts;
    // One text appears before the 3000 ms wait and one after each failed try: 1 + 3 = 4. The try
    // at +3300 ms finds the panel and adds none.
    EXPECT_EQ(std::count(texts.begin(), texts.begin() + 4, kReconnecting), 4);
    // The fifth text already belongs to the next step, so there was no further try.
    EXPECT_NE(texts[4], kReconnecting);
}

// The fault lets the panel accept the switch to its boot loader and then stay away, so the search
// for it has to end by its own limit.
TEST(DownloadFlow, GivesUpAfter99TriesWithoutRealWaiting)
{
    CRig rig;
    rig.m_Panel.AddFault({kCmdEnterBootMode, 1, EPanelFault::NeverComesBack});
    CTempFile file(Build(DefaultSpec()).m_Bytes);
    // The start time is subtracted, so the sum below covers the download alone: 200 + 3000 + 9900
    // = 13100 ms.
    const std::uint64_t before = rig.m_Clock.NowMs();
    EXPECT_FALSE(rig.Run(file.Path(), true));
    // Two opens before the switch, then 99 tries.
    EXPECT_EQ(rig.m_Panel.OpenAttempts(), 2 + 99);
    // Two device-information settles of 100 ms, the 3000 ms wait and 99 tries 100 ms apart.
    EXPECT_EQ(rig.m_Clock.NowMs() - before, 2 * 100 + 3000 + 99 * 100u);
}

// The user gets message 1, the same number as for a panel that is not there. Only the link result
// stored with the message tells the two causes apart, so it has to be passed on.
TEST(DownloadFlow, APanelThatMayNotBeOpenedIsToldApart)
{
    CRig rig;
    rig.m_Panel.SetOpenRefusal(ELinkOpenResult::NoPermission);
    CTempFile file(Build(DefaultSpec()).m_Bytes);
    EXPECT_FALSE(rig.Run(file.Path(), false));
    ASSERT_EQ(rig.m_Ui.m_Messages.size(), 1u);
    EXPECT_EQ(rig.m_Ui.m_Messages[0].m_Number, 1);
    EXPECT_EQ(rig.m_Ui.m_Messages[0].m_LinkResult, ELinkOpenResult::NoPermission);
}

// Runs both ways because a forced run takes the firmware path. In either case the package is
// opened first: message 7 appears and the panel has not received a single frame.
TEST(DownloadFlow, AMissingPackageStopsBeforeThePanelIsAsked)
{
    for (bool force : {false, true}) {
        CRig rig;
        EXPECT_FALSE(rig.Run("/nonexistent/project.qv", force));
        EXPECT_EQ(rig.m_Ui.MessageList(), std::vector<std::string>{"7"});
        EXPECT_TRUE(rig.m_Panel.Frames().empty());
    }
}

// The package was sound when it opened but shrinks while the user data goes
// out (100 bytes at 148: blocks of 56 and 44). A read that comes back short
// ends the download instead of sending a block again and again.
TEST(DownloadFlow, APackageCutShortWhileSendingEndsWithTheOpenFailure)
{
    // Each image is read whole before it is announced: the user data being
    // sent is already in memory and goes complete; the driver image behind it
    // then reads short and is never announced, so the panel erases nothing more.
    struct CCase {
        std::uintmax_t m_CutTo;
        Commands m_Commands;
    };
    // The user data occupies bytes 148 to 247. Cutting at 208 leaves part of it, cutting at 148
    // removes it completely, and the result must be the same. Both lists end after the first 18:
    // no erase for the driver and no restart.
    const CCase cases[] = {
        {148 + 60, Commands{1, 2, 16, 17, 17, 18}},  // inside the user data
        {148, Commands{1, 2, 16, 17, 17, 18}},       // before the user data
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_CutTo);
        CRig rig;
        CTempFile file(Build(DefaultSpec()).m_Bytes);
        // The hook runs inside the download, which makes it possible to shorten the file at a
        // known point. Its captures refer to locals of this loop pass that stay alive until Run
        // returns.
        rig.m_Ui.m_OnText = [&](const std::string& a_Text) {
            // This text follows the erase of the user data and comes before its first block, so
            // both blocks are sent after the file has been cut.
            if (a_Text == "下载用户数据:")
                std::filesystem::resize_file(file.Path(), c.m_CutTo);
        };
        EXPECT_FALSE(rig.Run(file.Path(), false));
        // A short read is reported like a package that cannot be opened, not as the transfer
        // failure 12.
        EXPECT_EQ(rig.m_Ui.MessageList(), std::vector<std::string>{"7"});
        EXPECT_EQ(rig.m_Panel.Commands(), c.m_Commands);
    }
}

// The first request is never written, so waiting for its reply would be pointless and would only
// delay the message.
TEST(DownloadFlow, AFailedWriteCostsOneWriteWaitAndNoReadWait)
{
    CRig rig;
    rig.m_Panel.AddFault({kCmdGetDeviceInfo, 1, EPanelFault::WriteFails});
    CTempFile file(Build(DefaultSpec()).m_Bytes);
    EXPECT_FALSE(rig.Run(file.Path(), false));
    // Exactly the write wait of 2000 ms: a read wait, or the 100 ms settle of a device-information
    // exchange that works, would make the total larger.
    EXPECT_EQ(rig.m_Clock.NowMs(), 2000u);
}

// Calls the rule directly, without building packages, and so reaches single-byte limits and sizes
// that no test file should have.
TEST(DownloadFlow, CapacityRule)
{
    struct CCase {
        std::uint16_t m_Model;
        std::uint32_t m_Firmware;
        std::uint32_t m_UserData;
        bool m_HasDriver1;
        bool m_Fits;
    };
    // For a firmware of 30000 bytes: floor(30256 / 1024) is 29, plus 1 for the remainder gives 30.
    // With a driver for port 1 the user data may have (98 - 30) * 1024 - 16 = 69616 bytes. 200000
    // gives K = 196, more than the 104 units there are, so even empty user data is refused and the
    // subtraction must not wrap. Kind 2 ignores the firmware: 131072 - 16 = 131056. Adding 16 to
    // 0xFFFFFFFF in 32 bits would wrap to 15 and seem to fit.
    const CCase cases[] = {
        // K = floor((F + 256) / 1024) + (F mod 1024 != 0): 30000 -> 30, 1024 -> 1, 768 -> 2, 0 -> 0.
        {1, 30000, 69616, true, true},   {1, 30000, 69617, true, false},     {1, 30000, 75760, false, true},
        {1, 30000, 75761, false, false}, {0xFFFF, 30000, 69616, true, true}, {0xFFFF, 30000, 69617, true, false},
        {1, 1024, 99312, true, true},    {1, 1024, 99313, true, false},      {1, 768, 98288, true, true},
        {1, 768, 98289, true, false},    {1, 0, 100336, true, true},         {1, 0, 100337, true, false},
        {1, 200000, 0, false, false},    {2, 999999, 131056, true, true},    {2, 0, 131057, false, false},
        {3, 0, 0, false, false},         {1, 0, 0xFFFFFFFF, false, false},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(CDownloadFlow::ProjectFits(c.m_Model, c.m_Firmware, c.m_UserData, c.m_HasDriver1), c.m_Fits)
            << c.m_Model << " " << c.m_Firmware << " " << c.m_UserData << " " << c.m_HasDriver1;
}

}  // namespace

namespace {

// Every fault on every command, on its first three arrivals, with and without
// a firmware update: the download always ends, in bounded virtual time, and
// reports success only with every image stored and no message shown.
TEST(DownloadFlow, NoFaultHangsItOrPassesForSuccess)
{
    // Ten kinds of fault, seven commands, three arrivals and two modes make 420 downloads, which
    // is practical only because the waiting is virtual.
    const EPanelFault kinds[] = {EPanelFault::NoReply,       EPanelFault::Status,     EPanelFault::WrongEcho,
                                 EPanelFault::BadChecksum,   EPanelFault::ShortFrame, EPanelFault::CutTransfer,
                                 EPanelFault::OverLongFrame, EPanelFault::LateReply,  EPanelFault::WriteFails,
                                 EPanelFault::NeverComesBack};
    const std::uint8_t commands[] = {1, 2, 4, 5, 16, 17, 18};
    const CBuilt built = Build(DefaultSpec());
    // One file serves all the runs, since the package is the same throughout and only the panel's
    // behaviour changes.
    CTempFile file(built.m_Bytes);
    for (bool force : {false, true}) {
        for (EPanelFault kind : kinds) {
            for (std::uint8_t command : commands) {
                for (int occurrence = 1; occurrence <= 3; ++occurrence) {
                    // A new rig for each run: stored images, messages and clock time from an
                    // earlier run would otherwise falsify the checks below.
                    CRig rig;
                    // The value 0 makes the Status fault a refusal. The delay of 5000 ms is well
                    // beyond what the flow waits for, as a reply after 2500 ms is already too late
                    // in the scenarios above.
                    rig.m_Panel.AddFault({command, occurrence, kind, 0, 5000});
                    // Success is a legitimate result here. Some faults never occur, such as one on
                    // the third restart of a download that restarts once, and a restart without an
                    // answer is no failure.
                    const bool sent = rig.Run(file.Path(), force);
                    // Names the combination in each failure output as kind, command and arrival;
                    // the kind is the number of the enumerator.
                    const std::string where = std::to_string(static_cast<int>(kind)) + "/" + std::to_string(command) +
                                              "/" + std::to_string(occurrence) + (force ? " forced" : "");
                    // A generous limit that catches endless retries. The long search for a lost
                    // panel, about 13 seconds, stays far below it.
                    EXPECT_LT(rig.m_Clock.NowMs(), 60000u) << where;
                    if (sent) {
                        EXPECT_TRUE(rig.m_Ui.m_Messages.empty()) << where;
                        // Checked for presence only; the exact bytes are compared in the test of
                        // the stored slices. Driver 1 is not asked for because the default package
                        // has none.
                        ASSERT_NE(rig.m_Panel.StoredImage(kImageUserData), nullptr) << where;
                        ASSERT_NE(rig.m_Panel.StoredImage(kImageDriver0), nullptr) << where;
                    } else {
                        // Exactly one message: a failure must neither pass in silence nor be
                        // reported again by an outer step.
                        EXPECT_EQ(rig.m_Ui.m_Messages.size(), 1u) << where;
                    }
                }
            }
        }
    }
}

}  // namespace
