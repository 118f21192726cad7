/*
 * Pins down the frame layout byte by byte: two start bytes, a length with its low byte first, the
 * command, the payload and a one-byte sum. The length covers the whole frame, sum included. One
 * table feeds received bytes to the validity check, and the last test compares encoded frames with
 * literal bytes.
 */
#include "loader/core/Frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Checksum8, SumsModulo256AndIsZeroForNoBytes)
{
    // 0x5A + 0xA5 is 0xFF, and adding 0x06 and 0x01 gives 0x106, of which the low byte stays.
    const Bytes bytes = {0x5A, 0xA5, 0x06, 0x00, 0x01};
    EXPECT_EQ(Checksum8(bytes.data(), 5), 0x06);
    EXPECT_EQ(Checksum8(bytes.data(), 0), 0x00);
    const Bytes wraps(300, 0xFF);  // 300 x 255 = 76500 = 0x12AD4
    EXPECT_EQ(Checksum8(wraps.data(), 300), 0xD4);
}

struct CReceived {
    const char* m_Name;
    Bytes m_Bytes;
    bool m_Valid;
};

void PrintTo(const CReceived& a_Case, std::ostream* a_Out)
{
    *a_Out << a_Case.m_Name;
}

class FrameCheck : public ::testing::TestWithParam<CReceived> {};

TEST_P(FrameCheck, AcceptsOnlyWholeFramesWithTheirSum)
{
    const CReceived& c = GetParam();
    // The size passed is that of the transfer, which may be larger than the length inside the
    // frame.
    EXPECT_EQ(DownloadFrame::IsValid(c.m_Bytes.data(), c.m_Bytes.size()), c.m_Valid);
}

// Pads a frame to the size of a full transfer; the filler is not part of the sum.
Bytes WithFiller(Bytes a_Frame, std::size_t a_Total)
{
    a_Frame.resize(a_Total, 0xEE);
    return a_Frame;
}

// With length 1 no byte is summed, so the first byte itself must be 0; length 0 gives the same
// result. In LengthBeyondTheTransfer 0x41 is 65, one more than the 64 bytes received. StatusReply
// adds up to 0x11B, hence 0x1B.
INSTANTIATE_TEST_SUITE_P(
    Transfers, FrameCheck,
    ::testing::Values(CReceived{"Exact", {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x06}, true},
                      CReceived{"FillerBehindTheFrame", WithFiller({0x5A, 0xA5, 0x06, 0x00, 0x01, 0x06}, 64), true},
                      CReceived{"ShorterThanItsLength", {0x5A, 0xA5, 0x06, 0x00, 0x01}, false},
                      CReceived{"FourBytes", {0x5A, 0xA5, 0x04, 0x00}, false},
                      // Length 4 and a matching sum, yet no frame: too short to carry a command.
                      CReceived{"FourBytesWithTheirSum", {0xFC, 0x00, 0x04, 0x00}, false},
                      CReceived{"WrongSum", {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x07}, false},
                      CReceived{"StartBytesNotCompared", {0x00, 0x00, 0x06, 0x00, 0x01, 0x07}, true},
                      CReceived{"LengthZeroWithFirstByteZero", {0x00, 0xA5, 0x00, 0x00, 0x01}, true},
                      CReceived{"LengthZeroOtherwise", {0x5A, 0xA5, 0x00, 0x00, 0x01}, false},
                      CReceived{"LengthOne", {0x00, 0xA5, 0x01, 0x00, 0x01}, true},
                      CReceived{"LengthBeyondTheTransfer", WithFiller({0x5A, 0xA5, 0x41, 0x00}, 64), false},
                      CReceived{"StatusReply", {0x5A, 0xA5, 0x07, 0x00, 0x12, 0x03, 0x1B}, true}),
    [](const auto& a_Info) { return std::string(a_Info.param.m_Name); });

TEST(FrameEncode, BuildsStartBytesLengthCommandPayloadAndSum)
{
    const Bytes payload = {0x11, 0x22};
    // Six bytes of framing and command plus two of payload make length 8; the bytes before the sum
    // add up to 0x141.
    EXPECT_EQ(DownloadFrame::Encode(0x07, payload), (Bytes{0x5A, 0xA5, 0x08, 0x00, 0x07, 0x11, 0x22, 0x41}));
    EXPECT_EQ(DownloadFrame::Encode(0x12, nullptr, 0), (Bytes{0x5A, 0xA5, 0x06, 0x00, 0x12, 0x17}));
}

}  // namespace
