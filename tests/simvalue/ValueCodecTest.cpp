#include "simulator/core/value/KeyOperation.h"
#include "simulator/core/value/ValueCodec.h"

#include "tests/simdata/CommFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The width comes from the number of bytes passed, so the same FF FF reads as -1 signed and 65535
// unsigned.
TEST(ValueCodec, IntegersOfEveryWidthAndWhetherTheyFit)
{
    EXPECT_EQ(CValueCodec::ReadSigned(Bytes{0xFF, 0xFF}), -1);
    EXPECT_EQ(CValueCodec::ReadSigned(Bytes{0xFF, 0x7F}), 32767);
    EXPECT_EQ(CValueCodec::ReadSigned(Bytes{0x00, 0x00, 0x00, 0x80}), -2147483648LL);
    EXPECT_EQ(CValueCodec::ReadUnsigned(Bytes{0xFF, 0xFF}), 65535u);
    // Three bytes take the low three of 0x11223344, lowest first. The top byte 0x11 is dropped
    // without an error, so callers need the Fits checks first.
    Bytes out(3);
    CValueCodec::WriteInteger(out, 0x11223344);
    EXPECT_EQ(out, (Bytes{0x44, 0x33, 0x22}));

    struct Case {
        std::int64_t value;
        std::uint32_t size;
        bool isSigned, isUnsigned;
    };
    // Each width is tried at its edges: 65535 fits two bytes only unsigned, -32768 only signed,
    // 32767 both ways and -32769 neither. With a size of zero not even 0 fits.
    const Case cases[] = {
        {70000, 2, false, false}, {65535, 2, false, true},        {-1, 2, true, false},
        {-32768, 2, true, false}, {32767, 2, true, true},         {-32769, 2, false, false},
        {70000, 4, true, true},   {4294967295LL, 4, false, true}, {-2147483648LL, 4, true, false},
        {255, 1, false, true},    {0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.size);
        EXPECT_EQ(CValueCodec::FitsSigned(c.value, c.size), c.isSigned);
        EXPECT_EQ(CValueCodec::FitsUnsigned(c.value, c.size), c.isUnsigned);
    }
}

TEST(ValueCodec, BcdTooWideForItsRegisterIsRefusedUntouched)
{
    const CPlcAddrRec word = CPlcAddrRec::Make(0, 1, 1, 0x22, 1, 0, CPlcAddrRec::kFlagBcd);
    // The buffer holds the binary number, 0x3039, and EncodeValue replaces it in place with its
    // BCD digits when it succeeds.
    Bytes value{0x39, 0x30};  // 12345: five digits, four nibbles
    EXPECT_FALSE(word.EncodeValue(value, false));
    EXPECT_EQ(value, (Bytes{0x39, 0x30}));
    Bytes negative{0xFF, 0xFF};  // -1 has no BCD form
    EXPECT_FALSE(word.EncodeValue(negative, false));
    // 0x270F is 9999, the largest number four nibbles can show, so it marks the edge of what is
    // accepted.
    Bytes fits{0x0F, 0x27};  // 9999
    EXPECT_TRUE(word.EncodeValue(fits, false));
    EXPECT_EQ(fits, (Bytes{0x99, 0x99}));
}

TEST(ValueCodec, WritingAValueTheRegisterCannotHoldChangesNothing)
{
    CCommFixture f;
    CDataItem item(CPlcAddrRec::Make(255, 0, 255, 0x22, 1, 40, CPlcAddrRec::kFlagBcd));  // BCD LW 40
    // The caller passes binary, 0x04D2, and the digits 1234 appear in memory as 0x1234: the
    // conversion happens on the way through the channels.
    f.m_Channels.Write(item, Bytes{0xD2, 0x04});                                         // 1234
    EXPECT_EQ(f.m_Memory.GetWord(40), 0x1234);
    f.m_Channels.Write(item, Bytes{0x39, 0x30});  // 12345
    // The refusal shows in the item's status, and the word keeps the digits of the earlier write.
    EXPECT_EQ(item.GetStatus(), CDataItem::kStatusError);
    EXPECT_EQ(f.m_Memory.GetWord(40), 0x1234);
}

TEST(KeyOperation, StepsLimitsAndWrapping)
{
    struct Case {
        const char* what;
        std::uint32_t code;
        std::int32_t step, limit;
        std::uint8_t type;   // address type byte
        std::uint8_t flags;  // address flags
        Bytes stored;
        bool written;
        Bytes after;
    };
    const std::uint8_t word = 0x22;
    const std::uint8_t dword = 0x44;
    const std::uint8_t bcdBig = CPlcAddrRec::kFlagBcd | CPlcAddrRec::kFlagSwap;
    const Case cases[] = {
        {"add stays at the limit", 33, 5, 100, word, 0, {95, 0}, true, {100, 0}},
        {"add past the limit writes nothing", 33, 5, 100, word, 0, {98, 0}, false, {98, 0}},
        {"subtract down to the limit", 34, 3, -2, word, 0, {1, 0}, true, {0xFE, 0xFF}},
        {"subtract below the limit", 36, 3, 0, word, 0, {2, 0}, false, {2, 0}},
        {"wrapping add counts", 39, 1, 9, word, 0, {8, 0}, true, {9, 0}},
        {"wrapping add wraps to 0", 40, 1, 9, word, 0, {9, 0}, true, {0, 0}},
        {"a word is signed 16 bits", 33, 1, 0, word, 0, {0xFF, 0xFF}, true, {0, 0}},
        {"a double word is signed 32 bits",
         35,
         1,
         100000,
         dword,
         0,
         {0x9F, 0x86, 0x01, 0x00},
         true,
         {0xA0, 0x86, 0x01, 0x00}},
        {"a double word past 0xFFFF, limit > 65535", 33, 1, 65536, dword, 0, {0xFF, 0xFF, 0, 0}, true, {0, 0, 1, 0}},
        {"a double word counts down across 16 bits", 34, 1, 0, dword, 0, {0, 0, 1, 0}, true, {0xFF, 0xFF, 0, 0}},
        {"toggle flips bit 0", 18, 0, 0, word, 0, {0x03, 0x10}, true, {0x02, 0x10}},
        {"big-endian BCD 99 + 1", 33, 1, 9999, word, bcdBig, {0x00, 0x99}, true, {0x01, 0x00}},
        {"BCD past 9999 is not written", 39, 1, 20000, word, CPlcAddrRec::kFlagBcd, {0x99, 0x99}, false, {0x99, 0x99}},
        {"a result wider than 16 bits is not written", 39, 40000, 100000, word, 0, {0x30, 0x75}, false, {0x30, 0x75}},
        {"other codes write nothing", 32, 1, 10, word, 0, {1, 0}, false, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CPlcAddrRec address = CPlcAddrRec::Make(0, 1, 1, c.type, 1, 0, c.flags);
        CKeyOperation operation;
        operation.m_Code = c.code;
        operation.m_Step = c.step;
        operation.m_Limit = c.limit;
        Bytes value = c.stored;
        EXPECT_EQ(ApplyKeyOperation(value, CKeyOperation::FromRecord(operation.ToRecord()), address, false), c.written);
        EXPECT_EQ(value, c.after);
    }
}

// Goes through the record form and the channels, as opposed to calling ApplyKeyOperation directly.
TEST(KeyOperation, QueuedByAKeyOnTheChannelsInTheirByteOrder)
{
    // A wrapping counter 0-2 on LW 12, pressed four times.
    CCommFixture f;
    CDataItem item(CPlcAddrRec::Make(255, 0, 255, 0x22, 1, 12));
    CKeyOperation operation;
    operation.m_Code = CKeyOperation::kAddWrapping;
    operation.m_Step = 1;
    operation.m_Limit = 2;
    std::vector<std::uint16_t> seen;
    for (int press = 0; press < 4; ++press) {
        f.m_Channels.QueueOperation(item, operation.ToRecord());
        // The word is read straight after queueing, so each operation must have reached memory by
        // then. From 0 the presses give 1 and 2, then 2 + 1 = 3 passes the limit and wraps to 0,
        // then 1.
        seen.push_back(f.m_Memory.GetWord(12));
    }
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{1, 2, 0, 1}));
}

}  // namespace
