/*
 * Drives a simulated panel through the download protocol and its links, with time kept by a
 * virtual clock, so delays and timeouts are checked as plain numbers. Each test builds a fresh
 * CBench, opens its link where the protocol is needed, and then normally enters download mode
 * before it starts, fills and finishes an image. The refusal table holds short step chains that
 * must end in false. The later tests look at stored images, the absence after boot mode, late
 * replies, malformed frames and device ids.
 */
#include "loader/core/Clock.h"
#include "loader/core/DownloadProtocol.h"
#include "loader/core/fake/FakePanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The test panel is only worth something if it refuses what the panel
// refuses; these drive it through the protocol directly.

namespace {

const CGuardWord kGuard = {9, 8, 7, 6, 5, 4};

// Declaration order matters here: members are initialised from top to bottom, the panel takes the
// clock, and the protocol takes both the panel's link factory and the clock.
struct CBench {
    CVirtualClock m_Clock;
    CFakePanel m_Panel{m_Clock};
    CLinkSettings m_Settings{CLinkSettings::kUsbLink, {CFakePanel::kDefaultUsbId}};
    CDownloadProtocol m_Protocol{m_Panel.LinkFactory(), kGuard, m_Clock};

    // The protocol already holds kGuard; the panel must get the same value, or it refuses download
    // mode as in the WrongGuardWord case.
    CBench() { m_Panel.SetGuardWord(kGuard); }
    bool Open() { return m_Protocol.Open(m_Settings); }
    // Cuts a_Size bytes into blocks of 56 numbered from 0, the last one taking the rest: 100 bytes
    // become block 0 with 56 and block 1 with 44. It stops at the first block refused, and a size
    // of 0 sends nothing and returns true. With the default fill of 1 the byte sum equals the
    // size, which is where the sums in the tests come from.
    bool SendBlocks(std::uint32_t a_Size, std::uint8_t a_Fill = 1)
    {
        std::vector<std::uint8_t> data(56, a_Fill);
        for (std::uint32_t sent = 0, index = 0; sent < a_Size; sent += 56, ++index) {
            const int count = static_cast<int>(std::min<std::uint32_t>(56, a_Size - sent));
            if (!m_Protocol.SendBlock(data.data(), static_cast<std::uint16_t>(index), count))
                return false;
        }
        return true;
    }
};

// One row of the table. The name also becomes the test's name, so it must be unique and made of
// characters GoogleTest accepts there.
struct CRefusal {
    const char* m_Name;
    std::function<bool(CBench&)> m_Steps;  // the last step is the one refused
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const CRefusal& a_Case, std::ostream* a_Out)
{
    *a_Out << a_Case.m_Name;
}

class FakePanelRefuses : public ::testing::TestWithParam<CRefusal> {};

TEST_P(FakePanelRefuses, WhatThePanelRefuses)
{
    CBench bench;
    // Opening is asserted on its own, so a link that does not open cannot pass for a refusal.
    ASSERT_TRUE(bench.Open());
    EXPECT_FALSE(GetParam().m_Steps(bench));
}

// Despite its name this is no query: it sends the command that switches the panel over, so it has
// to come before StartImage in a chain.
bool InDownloadMode(CBench& a_Bench)
{
    return a_Bench.m_Protocol.EnterDownloadMode();
}

// The StartImage arguments are kind, block count, byte count, byte sum and version. The steps of a
// case are joined by &&, so a later step runs only if the ones before it succeeded. In
// BlockCountThatDoesNotFit, 2 blocks hold at most 2 x 56 = 112 bytes, one short of 113.
INSTANTIATE_TEST_SUITE_P(
    Panel, FakePanelRefuses,
    ::testing::Values(
        CRefusal{"WrongGuardWord",
                 [](CBench& b) {
                     // A second protocol on the same panel, differing from the bench's own only in
                     // its guard word. Opening does not depend on that word; entering download
                     // mode does.
                     CDownloadProtocol other(b.m_Panel.LinkFactory(), CGuardWord{}, b.m_Clock);
                     return other.Open(b.m_Settings) && other.EnterDownloadMode();
                 }},
        CRefusal{"ImageOutsideDownloadMode", [](CBench& b) { return b.m_Protocol.StartImage(2, 1, 4, 4, 0); }},
        CRefusal{"FirmwareToTheFirmware",
                 [](CBench& b) { return InDownloadMode(b) && b.m_Protocol.StartImage(1, 1, 4, 4, 0); }},
        CRefusal{"UserDataToTheBootLoader",
                 [](CBench& b) {
                     // Kind 2 is accepted while the firmware runs, as the well-formed image test
                     // shows, so the running state has to change first.
                     b.m_Panel.SetRunningFirmware(false);
                     return InDownloadMode(b) && b.m_Protocol.StartImage(2, 1, 4, 4, 0);
                 }},
        CRefusal{"UnknownKind", [](CBench& b) { return InDownloadMode(b) && b.m_Protocol.StartImage(5, 1, 4, 4, 0); }},
        CRefusal{"EmptyImage", [](CBench& b) { return InDownloadMode(b) && b.m_Protocol.StartImage(2, 0, 0, 0, 0); }},
        CRefusal{"BlockCountThatDoesNotFit",
                 [](CBench& b) { return InDownloadMode(b) && b.m_Protocol.StartImage(2, 2, 113, 0, 0); }},
        CRefusal{"BlockWithoutImage",
                 [](CBench& b) {
                     const std::uint8_t data[4] = {};
                     return InDownloadMode(b) && b.m_Protocol.SendBlock(data, 0, 4);
                 }},
        CRefusal{"BlockOutOfOrder",
                 [](CBench& b) {
                     const std::uint8_t data[56] = {};
                     // Two blocks are announced, so index 1 is in range; it is refused because
                     // block 0 has not come yet.
                     return InDownloadMode(b) && b.m_Protocol.StartImage(2, 2, 100, 0, 0) &&
                            b.m_Protocol.SendBlock(data, 1, 56);
                 }},
        CRefusal{"ShortBlockBeforeTheLast",
                 [](CBench& b) {
                     const std::uint8_t data[56] = {};
                     // 44 bytes would be right for block 1 of a 100-byte image, but block 0 must
                     // be a full 56.
                     return InDownloadMode(b) && b.m_Protocol.StartImage(2, 2, 100, 0, 0) &&
                            b.m_Protocol.SendBlock(data, 0, 44);
                 }},
        CRefusal{"BlockBeyondTheLast",
                 [](CBench& b) {
                     const std::uint8_t data[56] = {};
                     // The one announced block has arrived with its 56 bytes, so index 1 lies past
                     // the end.
                     return InDownloadMode(b) && b.m_Protocol.StartImage(2, 1, 56, 56, 0) && b.SendBlocks(56) &&
                            b.m_Protocol.SendBlock(data, 1, 4);
                 }},
        CRefusal{"FinishWithBlocksMissing",
                 [](CBench& b) {
                     const std::uint8_t data[56] = {};
                     // The zero bytes sent so far already match the announced sum of 0, which
                     // leaves the missing 44 bytes as the reason for the refusal.
                     return InDownloadMode(b) && b.m_Protocol.StartImage(2, 2, 100, 0, 0) &&
                            b.m_Protocol.SendBlock(data, 0, 56) && b.m_Protocol.FinishImage();
                 }},
        CRefusal{"FinishWithAWrongSum",
                 [](CBench& b) {
                     // One hundred bytes of 1 add up to 100, not 99.
                     return InDownloadMode(b) && b.m_Protocol.StartImage(2, 2, 100, 99, 0) && b.SendBlocks(100) &&
                            b.m_Protocol.FinishImage();
                 }}),
    [](const auto& a_Info) { return std::string(a_Info.param.m_Name); });

TEST(FakePanel, AcceptsAWellFormedImageAndReportsAWrongSumAsStatus3)
{
    CBench bench;
    ASSERT_TRUE(bench.Open());
    ASSERT_TRUE(bench.m_Protocol.EnterDownloadMode());
    ASSERT_TRUE(bench.m_Protocol.StartImage(2, 2, 100, 100, 3));
    ASSERT_TRUE(bench.SendBlocks(100));
    ASSERT_TRUE(bench.m_Protocol.FinishImage());
    // Asserted rather than expected, because the next lines dereference the pointer.
    ASSERT_NE(bench.m_Panel.StoredImage(2), nullptr);
    EXPECT_EQ(bench.m_Panel.StoredImage(2)->m_Bytes, std::vector<std::uint8_t>(100, 1));
    EXPECT_EQ(bench.m_Panel.StoredImage(2)->m_Version, 3);

    // Download mode outlasts a finished image, so the next one starts without entering it again.
    // The eight bytes of 1 add up to 8 against an announced 0.
    ASSERT_TRUE(bench.m_Protocol.StartImage(3, 1, 8, 0, 0));
    ASSERT_TRUE(bench.SendBlocks(8));
    EXPECT_FALSE(bench.m_Protocol.FinishImage());
    EXPECT_EQ(bench.m_Protocol.LastReplyStatus(), kStatusSumMismatch);
    // An image whose sum is wrong is not kept.
    EXPECT_EQ(bench.m_Panel.StoredImage(3), nullptr);
}

TEST(FakePanel, LeavesTheBusAfterBootModeAndComesBackInItsBootLoader)
{
    CBench bench;
    bench.m_Panel.SetRejoinDelay(500);
    ASSERT_TRUE(bench.Open());
    ASSERT_TRUE(bench.m_Protocol.EnterBootMode());
    // The old link talks to nobody, and the panel is not found until it is back.
    EXPECT_FALSE(bench.m_Protocol.EnterDownloadMode());
    EXPECT_FALSE(bench.Open());
    // Moves the virtual clock on by the whole rejoin delay; a fresh Open is then still needed to
    // get a working link.
    bench.m_Clock.Sleep(500);
    ASSERT_TRUE(bench.Open());
    DeviceInfo info;
    ASSERT_TRUE(bench.m_Protocol.GetDeviceInfo(info));
    EXPECT_FALSE(info.IsRunningFirmware());
    EXPECT_FALSE(bench.m_Panel.InDownloadMode());
}

TEST(FakePanel, ALateReplyIsWhatTheNextReadGets)
{
    CBench bench;
    // The reply is held back for 3000 ms, longer than the protocol waits, so it is still on its
    // way when the call gives up at 2000 ms.
    bench.m_Panel.AddFault({kCmdEnterDownloadMode, 1, EPanelFault::LateReply, 0, 3000});
    ASSERT_TRUE(bench.Open());
    EXPECT_FALSE(bench.m_Protocol.EnterDownloadMode());
    EXPECT_EQ(bench.m_Clock.NowMs(), 2000u);
    // The reply to command 2 arrives while command 18 waits: a wrong echo.
    EXPECT_FALSE(bench.m_Protocol.FinishImage());
    // The second wait began at 2000 and ended when the stale reply came in at 3000, not at a
    // timeout of its own.
    EXPECT_EQ(bench.m_Clock.NowMs(), 3000u);
    // A new link starts clean.
    ASSERT_TRUE(bench.Open());
    EXPECT_TRUE(bench.m_Protocol.EnterDownloadMode());
}

TEST(FakePanel, DropsMalformedRequestsWithoutAReply)
{
    CBench bench;
    // Works on a bare link, below the protocol, so that the test decides each byte of the frame.
    std::unique_ptr<CLink> link = bench.m_Panel.MakeLink(bench.m_Settings);
    ASSERT_TRUE(link->Open());
    // The first five bytes add up to 0x106, so the sum byte should be 0x06.
    const std::uint8_t badSum[] = {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x07};
    // The sum 0x07 is right for these bytes, but the length says 7 and only 6 are sent.
    const std::uint8_t badLength[] = {0x5A, 0xA5, 0x07, 0x00, 0x01, 0x07};
    std::uint8_t reply[64];
    for (const auto* frame : {badSum, badLength}) {
        // Writing succeeds because the bytes do go out; only the missing reply shows that the
        // panel dropped them.
        EXPECT_TRUE(link->Write(frame, 6, 1));
        EXPECT_FALSE(link->ReadFrame(reply, 64, 1));
    }
    // Frames counts whatever arrived, Requests only what passed the frame check.
    EXPECT_TRUE(bench.m_Panel.Requests().empty());
    EXPECT_EQ(bench.m_Panel.Frames().size(), 2u);
}

TEST(FakePanel, OpensOnlyWithItsIdConfigured)
{
    CBench bench;
    // MakeLink hands out a link even when no id matches; it is Open that fails.
    EXPECT_FALSE(bench.m_Panel.MakeLink(CLinkSettings{CLinkSettings::kUsbLink, {}})->Open());
    EXPECT_FALSE(bench.m_Panel.MakeLink(CLinkSettings{CLinkSettings::kUsbLink, {{0x1209, 0x0002}}})->Open());
    EXPECT_TRUE(bench.m_Panel.MakeLink(bench.m_Settings)->Open());
}

}  // namespace
