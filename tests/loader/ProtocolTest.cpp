/*
 * Drives CDownloadProtocol over a scripted link and a virtual clock, and checks the bytes it sends
 * and the replies it accepts. Where a reply is wanted, the test queues it in CScript::m_Transfers
 * before calling the command, because the link answers reads from the front of that queue.
 * Afterwards the test looks at m_Written, m_Reads, the clock or the last status. Two parameterised
 * suites cover requests and replies; single tests cover block sizes, failed writes, stale and
 * random replies, and a missing link.
 */
#include "loader/core/Clock.h"
#include "loader/core/DownloadProtocol.h"
#include "tests/loader/ScriptedLink.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Six different bytes, so a swapped or repeated one shows in the three frames that carry them at
// bytes 5 to 10. They add 0x165 to the sum: for EnterDownloadMode 0xFF + 0x0C + 0x02 + 0x165 =
// 0x272, so that frame ends in 0x72.
const CGuardWord kGuard = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};

// A reply frame: echo, status, checksum, as the panel sends it.
Bytes Reply(std::uint8_t a_Echo, std::uint8_t a_Status)
{
    // The sum runs over the bytes before it and keeps the low eight bits; the zero high byte of
    // the length adds nothing. Reply(0x12, 1) gives 0xFF + 0x07 + 0x12 + 0x01 = 0x119, so its last
    // byte is 0x19.
    const std::uint8_t sum = static_cast<std::uint8_t>(0x5A + 0xA5 + 0x07 + a_Echo + a_Status);
    return {0x5A, 0xA5, 0x07, 0x00, a_Echo, a_Status, sum};
}

// Members are built in the order written. The factory keeps a reference to m_Script and the
// protocol is given m_Clock, so both must stay above m_Protocol, which also makes them outlive it.
struct CProtocolFixture {
    CScript m_Script;
    CVirtualClock m_Clock;
    CDownloadProtocol m_Protocol{ScriptedLinkFactory(m_Script), kGuard, m_Clock};
    CProtocolFixture() { m_Protocol.Open(CLinkSettings{CLinkSettings::kUsbLink, {}}); }
};

// Consecutive values make a shifted or lost byte visible. Range(56, 44) gives 56 to 99, which is
// what a 100-byte image holds behind its first block.
Bytes Range(std::uint8_t a_First, std::size_t a_Count)
{
    Bytes bytes(a_Count);
    std::iota(bytes.begin(), bytes.end(), a_First);
    return bytes;
}

// a_Head is a copy that grows, so calls can be nested: header and data first, then the checksum.
Bytes Concat(Bytes a_Head, const Bytes& a_Tail)
{
    a_Head.insert(a_Head.end(), a_Tail.begin(), a_Tail.end());
    return a_Head;
}

// Each request kind, with the frame worked out by hand.
struct CRequest {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* m_Name;
    std::function<bool(CDownloadProtocol&)> m_Send;
    // Only picks the scripted reply; the frame sent depends on m_Send.
    std::uint8_t m_Command;
    Bytes m_Frame;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const CRequest& a_Case, std::ostream* a_Out)
{
    *a_Out << a_Case.m_Name;
}

class RequestFrames : public ::testing::TestWithParam<CRequest> {};

TEST_P(RequestFrames, AreSentAsLaidOut)
{
    CProtocolFixture f;
    const CRequest& c = GetParam();
    // Replies that the command accepts; device information needs its ten bytes.
    f.m_Script.m_Transfers.push_back(c.m_Command == kCmdGetDeviceInfo ? Bytes{0x5A, 0xA5, 0x11, 0x00, 0x01, 0x01, 1, 7,
                                                                              8, 9, 2, 0, 0x0C, 0x0D, 5, 0, 0x4B}
                                                                      : Reply(c.m_Command, 1));
    EXPECT_TRUE(c.m_Send(f.m_Protocol));
    // Stops before the next line indexes an empty list. The count of 1 also rules out a repeated
    // or extra frame.
    ASSERT_EQ(f.m_Script.m_Written.size(), 1u);
    EXPECT_EQ(f.m_Script.m_Written[0], c.m_Frame);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Protocol, RequestFrames,
    ::testing::Values(
        CRequest{"GetDeviceInfo", [](CDownloadProtocol& p) { DeviceInfo info; return p.GetDeviceInfo(info); },
                 kCmdGetDeviceInfo, {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x06}},
        CRequest{"EnterDownloadMode", [](CDownloadProtocol& p) { return p.EnterDownloadMode(); }, kCmdEnterDownloadMode,
                 {0x5A, 0xA5, 0x0C, 0x00, 0x02, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x72}},
        CRequest{"EnterBootMode", [](CDownloadProtocol& p) { return p.EnterBootMode(); }, kCmdEnterBootMode,
                 {0x5A, 0xA5, 0x0C, 0x00, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x74}},
        CRequest{"Restart", [](CDownloadProtocol& p) { return p.Restart(); }, kCmdRestart,
                 {0x5A, 0xA5, 0x0C, 0x00, 0x05, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x75}},
        // Kind 2, version 0x0102, 100 bytes, sum 0x12345678, 2 blocks.
        CRequest{"StartImage", [](CDownloadProtocol& p) { return p.StartImage(2, 2, 100, 0x12345678, 0x0102); },
                 kCmdStartImage,
                 {0x5A, 0xA5, 0x13, 0x00, 0x10, 0x02, 0x02, 0x01, 0x64, 0x00, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12, 0x02,
                  0x00, 0xA1}},
        // A full block: L = 64, index 1 at bytes 5-6, data 0..55 (sum 0x604).
        CRequest{"FullBlock",
                 [](CDownloadProtocol& p) { const Bytes data = Range(0, 56); return p.SendBlock(data.data(), 1, 56); },
                 kCmdSendBlock, Concat(Concat({0x5A, 0xA5, 0x40, 0x00, 0x11, 0x01, 0x00}, Range(0, 56)), {0x55})},
        // The last block of a 100-byte image: 44 bytes in a 52-byte frame.
        CRequest{"LastShortBlock",
                 [](CDownloadProtocol& p) { const Bytes data = Range(56, 44); return p.SendBlock(data.data(), 1, 44); },
                 kCmdSendBlock, Concat(Concat({0x5A, 0xA5, 0x34, 0x00, 0x11, 0x01, 0x00}, Range(56, 44)), {0x97})},
        CRequest{"FinishImage", [](CDownloadProtocol& p) { return p.FinishImage(); }, kCmdFinishImage,
                 {0x5A, 0xA5, 0x06, 0x00, 0x12, 0x17}}),
    [](const auto& a_Info) { return std::string(a_Info.param.m_Name); });
// clang-format on

TEST(DownloadProtocol, BlocksAre56BytesOnA64ByteLink)
{
    CProtocolFixture f;
    EXPECT_EQ(f.m_Protocol.GetMaxFrame(), 64);
    // A block frame needs 8 of the 64 bytes for itself: start bytes, length, command and index
    // take 7 in front of the data, the checksum 1 behind it.
    EXPECT_EQ(f.m_Protocol.BlockSize(), 56);
    EXPECT_EQ(CDownloadProtocol::BlockCount(112, 56), 2u);
    // Rounds up: 112 bytes fill two blocks exactly, and byte 113 needs a third.
    EXPECT_EQ(CDownloadProtocol::BlockCount(113, 56), 3u);
    EXPECT_EQ(CDownloadProtocol::BlockCount(0, 56), 0u);
    // A block size of 0 gives no blocks instead of a division by zero.
    EXPECT_EQ(CDownloadProtocol::BlockCount(56, 0), 0u);

    const Bytes tooLong(57, 0);
    // One byte over the block size is refused before anything is written.
    EXPECT_FALSE(f.m_Protocol.SendBlock(tooLong.data(), 0, 57));
    EXPECT_TRUE(f.m_Script.m_Written.empty());
}

TEST(DownloadProtocol, ReadsTheDeviceInformationFields)
{
    CProtocolFixture f;
    f.m_Script.m_Transfers.push_back(
        Bytes{0x5A, 0xA5, 0x11, 0x00, 0x01, 0x01, 1, 7, 8, 9, 2, 0, 0x0C, 0x0D, 5, 0, 0x4B});
    DeviceInfo info;
    ASSERT_TRUE(f.m_Protocol.GetDeviceInfo(info));
    EXPECT_EQ(info.m_Mode, 1);
    EXPECT_EQ(info.m_Byte7, 7);
    // Words come low byte first: 8 at byte 8 and 9 at byte 9 make 0x0908.
    EXPECT_EQ(info.m_Word8, 0x0908);
    EXPECT_EQ(info.m_HardwareModel, 2);
    EXPECT_EQ(info.m_Word12, 0x0D0C);
    EXPECT_EQ(info.m_FirmwareVersion, 5);
    // The panel is given 100 ms before its answer is read.
    EXPECT_EQ(f.m_Clock.NowMs(), 100u);
}

// Which replies make a command succeed.
struct CReplyCase {
    const char* m_Name;
    std::uint8_t m_Command;
    // std::nullopt scripts a read that times out.
    std::optional<Bytes> m_Reply;
    bool m_Accepted;
    int m_LastStatus;
};

void PrintTo(const CReplyCase& a_Case, std::ostream* a_Out)
{
    *a_Out << a_Case.m_Name;
}

// A new command in the reply table needs its own case here, because the default returns false
// without calling the protocol.
bool Send(CDownloadProtocol& a_Protocol, std::uint8_t a_Command)
{
    DeviceInfo info;
    switch (a_Command) {
    case kCmdGetDeviceInfo:
        return a_Protocol.GetDeviceInfo(info);
    case kCmdEnterDownloadMode:
        return a_Protocol.EnterDownloadMode();
    case kCmdFinishImage:
        return a_Protocol.FinishImage();
    default:
        return false;
    }
}

class ReplyCheck : public ::testing::TestWithParam<CReplyCase> {};

TEST_P(ReplyCheck, DecidesTheCommand)
{
    CProtocolFixture f;
    const CReplyCase& c = GetParam();
    f.m_Script.m_Transfers.push_back(c.m_Reply);
    EXPECT_EQ(Send(f.m_Protocol, c.m_Command), c.m_Accepted);
    // A refusal still leaves its status: FinishImage answered with 3 fails and reports 3. A reply
    // that is missing, damaged, too short or meant for another command reports kStatusNone.
    EXPECT_EQ(f.m_Protocol.LastReplyStatus(), c.m_LastStatus);
}

// Status 2 passes for the device information but fails EnterDownloadMode in the table below. The
// sum is 0xFF + 0x11 + 0x01 + 0x02 + 1 + 1 + 3 = 0x118, hence 0x18.
const Bytes kInfoStatus2 = {0x5A, 0xA5, 0x11, 0x00, 0x01, 0x02, 1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0x18};

// Apart from NoReply and BadSum, the rows carry a correct checksum, so that the check under test
// decides and not the sum. BadSum ends in 0x00 where 0x19 is due.
INSTANTIATE_TEST_SUITE_P(
    Protocol, ReplyCheck,
    ::testing::Values(CReplyCase{"StatusOne", kCmdFinishImage, Reply(0x12, 1), true, 1},
                      CReplyCase{"StatusZero", kCmdFinishImage, Reply(0x12, 0), false, 0},
                      CReplyCase{"SumMismatchIsKept", kCmdFinishImage, Reply(0x12, 3), false, 3},
                      CReplyCase{"DeviceInfoStatusTwo", kCmdGetDeviceInfo, kInfoStatus2, true, 2},
                      CReplyCase{"StatusTwoElsewhere", kCmdEnterDownloadMode, Reply(0x02, 2), false, 2},
                      CReplyCase{"OtherCommandEchoed", kCmdFinishImage, Reply(0x11, 1), false, kStatusNone},
                      CReplyCase{"NoReply", kCmdFinishImage, std::nullopt, false, kStatusNone},
                      CReplyCase{"BadSum", kCmdFinishImage, Bytes{0x5A, 0xA5, 0x07, 0x00, 0x12, 0x01, 0x00}, false,
                                 kStatusNone},
                      // Valid frames too short for what they must carry: the buffer behind them is never read.
                      CReplyCase{"NoStatusByte", kCmdFinishImage, Bytes{0x5A, 0xA5, 0x06, 0x00, 0x12, 0x17, 0x01},
                                 false, kStatusNone},
                      CReplyCase{"DeviceInfoWithoutItsFields", kCmdGetDeviceInfo, Reply(0x01, 1), false, kStatusNone},
                      // One byte short: the firmware version would take the checksum byte.
                      CReplyCase{"DeviceInfoOneByteShort", kCmdGetDeviceInfo,
                                 Bytes{0x5A, 0xA5, 0x10, 0x00, 0x01, 0x01, 0x01, 0x07, 0x08, 0x09, 0x02, 0x00, 0x0C,
                                       0x0D, 0x05, 0x4A},
                                 false, kStatusNone}),
    [](const auto& a_Info) { return std::string(a_Info.param.m_Name); });

TEST(DownloadProtocol, AFailedWriteFailsAtOnceWithoutWaitingForAReply)
{
    CProtocolFixture f;
    f.m_Script.m_WriteFails = true;
    // A good reply is waiting, so the failure can only come from the write.
    f.m_Script.m_Transfers.push_back(Reply(0x02, 1));
    EXPECT_FALSE(f.m_Protocol.EnterDownloadMode());
    EXPECT_EQ(f.m_Script.m_Reads, 0);
}

TEST(DownloadProtocol, AStaleReplyInTheBufferIsNotReadAgain)
{
    CProtocolFixture f;
    f.m_Script.m_Transfers.push_back(Reply(0x12, 1));
    EXPECT_TRUE(f.m_Protocol.FinishImage());
    // The next read times out; the previous good reply must not count.
    f.m_Script.m_Transfers.push_back(std::nullopt);
    EXPECT_FALSE(f.m_Protocol.FinishImage());
}

TEST(DownloadProtocol, RandomRepliesNeverCrashAndPassOnlyWhenWellFormed)
{
    // The fixed seed repeats the replies from run to run with the same standard library, so the
    // round printed on a failure leads back to its bytes.
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 80);
    for (int round = 0; round < 3000; ++round) {
        CProtocolFixture f;
        Bytes reply(static_cast<std::size_t>(length(random)));
        for (auto& b : reply)
            b = static_cast<std::uint8_t>(byte(random));
        // Half of them with a plausible head, so that the later checks are reached.
        if (round % 2 == 0 && reply.size() >= 7) {
            // The length must not exceed what the link keeps: an 80-byte reply claims 64 and has
            // its checksum at index 63. With the minimum of 7 bytes the checksum lands at index 6,
            // clear of the command and the status.
            reply[2] = static_cast<std::uint8_t>(std::min<std::size_t>(reply.size(), 64));
            reply[3] = 0;
            reply[4] = kCmdGetDeviceInfo;
            // Has to come last, because the sum covers the bytes set just above.
            reply[reply[2] - 1] = Checksum8(reply.data(), static_cast<std::uint16_t>(reply[2] - 1));
        }
        f.m_Script.m_Transfers.push_back(reply);
        DeviceInfo info;
        const bool accepted = f.m_Protocol.GetDeviceInfo(info);
        const std::size_t kept = std::min<std::size_t>(reply.size(), 64);
        // IsValid stands first, so when it rejects a reply, the length and bytes 4 and 5 are not
        // read. The minimum of 17 is 6 bytes up to the status, 10 of information and the checksum.
        const bool wellFormed = DownloadFrame::IsValid(reply.data(), kept) &&
                                DownloadFrame::Length(reply.data()) >= 17 && reply[4] == kCmdGetDeviceInfo &&
                                (reply[5] == 1 || reply[5] == 2);
        EXPECT_EQ(accepted, wellFormed) << round;
    }
}

TEST(DownloadProtocol, WithoutALinkEveryCommandFails)
{
    CVirtualClock clock;
    // The factory hands back a null link. Commands must then fail and the frame size be 0, while
    // Close still reports success.
    CDownloadProtocol protocol([](const CLinkSettings&) { return std::unique_ptr<CLink>(); }, kGuard, clock);
    EXPECT_FALSE(protocol.Open(CLinkSettings{}));
    EXPECT_FALSE(protocol.FinishImage());
    EXPECT_EQ(protocol.GetMaxFrame(), 0);
    EXPECT_TRUE(protocol.Close());
}

}  // namespace
