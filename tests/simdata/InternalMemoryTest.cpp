/*
 * Exercises internal memory through address records: LW words and their bits held in memory, RW
 * words and their bits held in a retentive file, and clock words tied to the platform's clock.
 * Small helpers build the records, and each test passes them to ReadItem or WriteItem and compares
 * the delivered amount and the resulting bytes. Clock tests change words or host time and then
 * call SyncClock, which carries changes in either direction.
 */
#include "simulator/core/memory/InternalMemory.h"
#include "simulator/core/memory/RetentiveFile.h"
#include "simulator/core/platform/FakePlatform.h"
#include "simulator/core/platform/SystemPlatform.h"
#include "simulator/core/platform/TickCounter.h"
#include "tests/simdata/TempDir.h"

#include "tests/support/LocalTime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Area and type together select the memory and the item size; port and station are the same for
// all internal addresses.
CPlcAddrRec Internal(std::uint8_t a_Area, std::uint8_t a_Type, std::uint16_t a_Count, std::uint32_t a_Start)
{
    return CPlcAddrRec::Make(CPlcAddrRec::kPortInternal, 0, a_Area, a_Type, a_Count, a_Start);
}
CPlcAddrRec LW(std::uint32_t a_Start, std::uint16_t a_Count = 1)
{
    return Internal(255, 0x22, a_Count, a_Start);
}
// One double word covers two neighbouring words, so count 1 moves four bytes.
CPlcAddrRec LWDword(std::uint32_t a_Start)
{
    return Internal(255, 0x42, 1, a_Start);
}
// a_Start counts bits from LW 0, sixteen to a word, so 4095 is bit 15 of LW 255, the last one.
CPlcAddrRec LWBits(std::uint32_t a_Start, std::uint16_t a_Count = 1)
{
    return Internal(249, 0x00, a_Count, a_Start);
}
CPlcAddrRec RW(std::uint32_t a_Start, std::uint16_t a_Count = 1)
{
    return Internal(254, 0x22, a_Count, a_Start);
}
// Bits are numbered as in LWBits, but they lie in the retentive file.
CPlcAddrRec RWBits(std::uint32_t a_Start, std::uint16_t a_Count = 1)
{
    return Internal(248, 0x00, a_Count, a_Start);
}

// The members are declared in the order m_Memory needs them. m_Retentive has no path yet, so a
// test that uses RW sets one first.
struct CMemoryFixture {
    CFakePlatform m_Platform;
    CTickCounter m_Ticks;
    CRetentiveFile m_Retentive;
    CInternalMemory m_Memory{m_Platform, m_Ticks, m_Retentive};
};

TEST(InternalMemory, BitAddressesLieInTheirWords)
{
    CMemoryFixture f;
    CTempDir dir;
    f.m_Retentive.SetPath(dir.File("a.rcp"));
    // LW.B 37 is bit 5 of LW 2; RW.B 16 is bit 0 of RW 1.
    const Bytes on{0x01};
    // The result is counted in bits for bit items and in bytes for words and double words, hence 1
    // here and 2 for the single RW word below.
    EXPECT_EQ(f.m_Memory.WriteItem(LWBits(37), on), 1u);
    EXPECT_EQ(f.m_Memory.GetWord(2), 0x0020);
    EXPECT_EQ(f.m_Memory.WriteItem(RWBits(16), on), 1u);
    Bytes word(2);
    EXPECT_EQ(f.m_Memory.ReadItem(RW(1), word), 2u);
    EXPECT_EQ(word, (Bytes{0x01, 0x00}));

    // Ten bits across a word boundary: packed from bit 0 of the first byte,
    // the other bits of the touched words kept.
    f.m_Memory.SetWord(0, 0xFFFF);
    f.m_Memory.SetWord(1, 0x0000);
    // The data holds ones only at positions 8 and 9. Positions 0 to 3 land in bits 12 to 15 of LW
    // 0 and clear them; positions 4 to 9 land in bits 0 to 5 of LW 1, so 8 and 9 become bits 4 and
    // 5, or 0x0030.
    EXPECT_EQ(f.m_Memory.WriteItem(LWBits(12, 10), Bytes{0x00, 0x03}), 10u);
    EXPECT_EQ(f.m_Memory.GetWord(0), 0x0FFF);
    EXPECT_EQ(f.m_Memory.GetWord(1), 0x0030);
    // Filled with 0xAA to show that the read also clears the six unused bits of the second byte.
    Bytes bits(2, 0xAA);
    EXPECT_EQ(f.m_Memory.ReadItem(LWBits(12, 10), bits), 10u);
    EXPECT_EQ(bits, (Bytes{0x00, 0x03}));
}

TEST(InternalMemory, RangesOutsideTheMemoryAreRefused)
{
    // A range is delivered whole or not at all: ten bits from 4090 would end at 4099, so even the
    // six that exist are refused. The start is compared in full width; cut to 16 bits, 0x10000
    // would become LW 0.
    struct Case {
        const char* what;
        CPlcAddrRec address;
        std::uint32_t delivered;
    };
    const Case cases[] = {
        {"LW 255", LW(255), 2},
        {"LW 255 and one past", LW(255, 2), 0},
        {"LW 256", LW(256), 0},
        {"LW 0x10000 wraps nowhere", LW(0x10000), 0},
        {"double word at LW 254", LWDword(254), 4},
        {"double word at LW 255", LWDword(255), 0},
        {"LW.B 4095", LWBits(4095), 1},
        {"LW.B 4096", LWBits(4096), 0},
        {"LW.B 4090 count 10", LWBits(4090, 10), 0},
        {"bytes are no internal size", Internal(255, 0x11, 1, 0), 0},
        {"count 0", LW(0, 0), 0},
    };
    CMemoryFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Eight bytes are more than any of these items needs, so a 0 can't come from a short
        // buffer.
        Bytes buffer(8, 0);
        EXPECT_EQ(f.m_Memory.ReadItem(c.address, buffer), c.delivered);
        EXPECT_EQ(f.m_Memory.WriteItem(c.address, Bytes(8, 0x5A)), c.delivered);
    }
    // Reading past the last word gives 0 instead of a neighbour's content.
    EXPECT_EQ(f.m_Memory.GetWord(256), 0);
}

TEST(InternalMemory, DoubleWordsAreFourBytes)
{
    CMemoryFixture f;
    // Low byte first and low word first: LW 10 receives 0x5678 and LW 11 receives 0x1234.
    EXPECT_EQ(f.m_Memory.WriteItem(LWDword(10), Bytes{0x78, 0x56, 0x34, 0x12}), 4u);
    EXPECT_EQ(f.m_Memory.GetDword(10), 0x12345678u);
    EXPECT_EQ(f.m_Memory.GetWord(11), 0x1234);
    f.m_Memory.SetDword(20, 0xCAFEBABE);
    Bytes value(4);
    EXPECT_EQ(f.m_Memory.ReadItem(LWDword(20), value), 4u);
    EXPECT_EQ(value, (Bytes{0xBE, 0xBA, 0xFE, 0xCA}));
}

TEST(InternalMemory, OnlyAWordWriteAtLw254MarksThePassword)
{
    CMemoryFixture f;
    EXPECT_EQ(f.m_Memory.WriteItem(LWBits(4064), Bytes{0x01}), 1u);  // bit 0 of LW 254
    EXPECT_FALSE(f.m_Memory.IsPasswordWritten());
    // This write covers LW 254 but starts at LW 253, and the mark depends on where the write
    // starts.
    EXPECT_EQ(f.m_Memory.WriteItem(LW(253, 2), Bytes{0, 0, 0, 0}), 4u);
    EXPECT_FALSE(f.m_Memory.IsPasswordWritten());
    // 0x04D2 is 1234. The mark is set by the write and then stays until ClearPasswordWritten.
    EXPECT_EQ(f.m_Memory.WriteItem(LWDword(254), Bytes{0xD2, 0x04, 0, 0}), 4u);  // 1234
    EXPECT_TRUE(f.m_Memory.IsPasswordWritten());
    EXPECT_EQ(f.m_Memory.GetDword(254), 1234u);
    f.m_Memory.ClearPasswordWritten();
    EXPECT_FALSE(f.m_Memory.IsPasswordWritten());
}

TEST(InternalMemory, KeyOperationWritesBackOnlyAChange)
{
    CMemoryFixture f;
    f.m_Memory.SetWord(5, 41);
    int calls = 0;
    // The operation edits the value in place and returns whether it changed; ApplyOperation passes
    // that answer on. Only the low byte is incremented, without carry, which is enough for 41 to
    // 42.
    const CInternalMemory::Operation increment = [&calls](const CPlcAddrRec&, std::span<const std::uint8_t> a_Op,
                                                          std::span<std::uint8_t> a_Value) {
        ++calls;
        if (a_Op[0] == 0)
            return false;
        ++a_Value[0];
        return true;
    };
    std::array<std::uint8_t, 20> op{};
    EXPECT_FALSE(f.m_Memory.ApplyOperation(LW(5), op, increment));
    op[0] = 1;
    EXPECT_TRUE(f.m_Memory.ApplyOperation(LW(5), op, increment));
    EXPECT_EQ(f.m_Memory.GetWord(5), 42);
    // The operation ran both times, so the first false came from its own answer and not from a
    // refused address.
    EXPECT_EQ(calls, 2);
}

TEST(RetentiveFile, PathBesideTheImage)
{
    // Everything from the first "bin" of the file name onward is replaced by "rcp", which is why
    // "cabinet.bin~" shrinks to "ca" plus "rcp". Folders are not searched: "/srv/cabinet/demo.img"
    // gives an empty path although its folder contains "bin".
    struct Case {
        const char* image;
        const char* retentive;
    };
    const Case cases[] = {
        {"/srv/cabinet/p/demo.bin~", "/srv/cabinet/p/demo.rcp"},
        {"/home/u/bin/a.bin~", "/home/u/bin/a.rcp"},  // a folder named bin stays
        {"bin/a.bin~", "bin/a.rcp"},
        {"demo.bin~", "demo.rcp"},
        {"/p/q/cabinet.bin~", "/p/q/carcp"},  // the file name's first "bin" counts
        {"/p/a.binary", "/p/a.rcp"},
        {"/srv/cabinet/demo.img", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRetentiveFile::PathForImage(c.image), c.retentive) << c.image;
}

TEST(RetentiveFile, CreatedReadAndExtended)
{
    CMemoryFixture f;
    CTempDir dir;
    f.m_Retentive.SetImagePath(dir.File("demo.bin~"));
    const std::string path = dir.File("demo.rcp");
    ASSERT_EQ(f.m_Retentive.GetPath(), path);

    // The first access creates 2,048 zero bytes.
    Bytes value(2, 0xFF);
    // The buffer starts as 0xFF, so the zeros must come from the file. Even a read creates it.
    EXPECT_EQ(f.m_Memory.ReadItem(RW(5), value), 2u);
    EXPECT_EQ(value, (Bytes{0, 0}));
    EXPECT_EQ(CTempDir::ReadAll(path), Bytes(2048, 0));

    // RW n at byte 2n, little-endian, on disk when the call returns.
    EXPECT_EQ(f.m_Memory.WriteItem(RW(5, 2), Bytes{0x34, 0x12, 0x78, 0x56}), 4u);
    Bytes expected(2048, 0);
    // RW 5 starts at byte 10, and the second word follows directly at byte 12.
    expected[10] = 0x34, expected[11] = 0x12, expected[12] = 0x78, expected[13] = 0x56;
    EXPECT_EQ(CTempDir::ReadAll(path), expected);

    // RW 2000 lies beyond the fresh file: nothing to read, and a write extends it.
    EXPECT_EQ(f.m_Memory.ReadItem(RW(2000), value), 0u);
    EXPECT_EQ(f.m_Memory.WriteItem(RW(2000), Bytes{0xAB, 0xCD}), 2u);
    // RW 2000 occupies bytes 4000 and 4001, so the file grows to exactly 4002 bytes and the gap
    // after byte 2047 is filled with zeros.
    expected.resize(4002, 0);
    expected[4000] = 0xAB, expected[4001] = 0xCD;
    EXPECT_EQ(CTempDir::ReadAll(path), expected);
    EXPECT_EQ(f.m_Memory.ReadItem(RW(2000), value), 2u);
    EXPECT_EQ(value, (Bytes{0xAB, 0xCD}));

    // A bit beyond the end reads nothing, but its write extends the file too.
    Bytes bit(1);
    EXPECT_EQ(f.m_Memory.ReadItem(RWBits(16 * 2500 + 3), bit), 0u);
    // RW 2500 starts at byte 5000 and bit 3 is 0x08. The file grows by the whole word, to 5002
    // bytes, although a single bit was written.
    EXPECT_EQ(f.m_Memory.WriteItem(RWBits(16 * 2500 + 3), Bytes{1}), 1u);
    EXPECT_EQ(CTempDir::ReadAll(path).size(), 5002u);
    EXPECT_EQ(CTempDir::ReadAll(path)[5000], 0x08);

    // A second run of the same image finds the values again.
    CMemoryFixture again;
    again.m_Retentive.SetImagePath(dir.File("demo.bin~"));
    EXPECT_EQ(again.m_Memory.ReadItem(RW(6), value), 2u);
    EXPECT_EQ(value, (Bytes{0x78, 0x56}));
}

TEST(RetentiveFile, SizeCapAndMissingFile)
{
    CMemoryFixture f;
    CTempDir dir;
    const std::string path = dir.File("demo.rcp");
    f.m_Retentive.SetPath(path);
    Bytes value(2);
    // The last word that fits: it ends exactly at kMaxSize, so the limit itself is still allowed.
    EXPECT_EQ(f.m_Memory.WriteItem(RW(CRetentiveFile::kMaxSize / 2 - 1), Bytes{1, 2}), 2u);
    EXPECT_EQ(CTempDir::ReadAll(path).size(), CRetentiveFile::kMaxSize);
    // Past the cap nothing is written and the file stays as it was.
    EXPECT_EQ(f.m_Memory.WriteItem(RW(CRetentiveFile::kMaxSize / 2), Bytes{1, 2}), 0u);
    EXPECT_EQ(f.m_Memory.WriteItem(RWBits(CRetentiveFile::kMaxSize * 8), Bytes{1}), 0u);
    // Twice 0x80000000 is 2^32, which is 0 in 32 bits; an offset calculated that way would pass
    // the cap and overwrite RW 0.
    EXPECT_EQ(f.m_Memory.WriteItem(RW(0x80000000u), Bytes{1, 2}), 0u);
    EXPECT_EQ(CTempDir::ReadAll(path).size(), CRetentiveFile::kMaxSize);

    // An image name without "bin" has no retentive file: RW delivers nothing.
    CMemoryFixture none;
    // Both directions deliver 0 without a path, and the caller sees it only in the returned
    // amount.
    none.m_Retentive.SetImagePath(dir.File("demo.img"));
    EXPECT_EQ(none.m_Memory.WriteItem(RW(1), Bytes{1, 2}), 0u);
    EXPECT_EQ(none.m_Memory.ReadItem(RW(1), value), 0u);

    // A folder that does not exist cannot take the file.
    CMemoryFixture lost;
    lost.m_Retentive.SetPath(dir.File("missing/demo.rcp"));
    EXPECT_EQ(lost.m_Memory.WriteItem(RW(1), Bytes{1, 2}), 0u);
    EXPECT_EQ(lost.m_Memory.ReadItem(RW(1), value), 0u);
}

// Expects year, month, day, hour, minute, second. Gathering the words first makes a failure print
// all of them together.
void ExpectClockWords(const CInternalMemory& a_Memory, std::vector<int> a_Words)
{
    std::vector<int> words;
    for (std::uint32_t i = 0; i < CInternalMemory::kClockWords; ++i)
        words.push_back(a_Memory.GetWord(CInternalMemory::kClockWord + i));
    EXPECT_EQ(words, a_Words);
}

// The simulator's clock over a host clock that stands still at 2024-03-10 12:00:00.
struct CClockFixture {
    CClockFixture()
    {
        // The source reads m_Host at each call, so a test moves time by changing that member. The
        // captured this ties the fixture to its place in memory.
        m_Platform.SetTimeSource([this] { return m_Host; });
    }
    CSystemPlatform m_Platform;
    CSystemPlatform::Clock::time_point m_Host =
        CSystemPlatform::Clock::from_time_t(LocalSeconds(2024, 3, 10, 12, 0, 0));
    CTickCounter m_Ticks;
    CRetentiveFile m_Retentive;
    CInternalMemory m_Memory{m_Platform, m_Ticks, m_Retentive};

    // Each tick is followed by one sync, so the sync that sees a count of 10 is the one that
    // refreshes the words.
    void Ticks(int a_Count)
    {
        for (int i = 0; i < a_Count; ++i) {
            m_Ticks.Tick();
            m_Memory.SyncClock();
        }
    }
};

TEST(ClockWords, FollowTheClockEveryTenTicks)
{
    CClockFixture f;
    f.Ticks(9);
    // Until the first interval has passed the words keep their initial zeros.
    ExpectClockWords(f.m_Memory, {0, 0, 0, 0, 0, 0});
    f.Ticks(1);
    ExpectClockWords(f.m_Memory, {2024, 3, 10, 12, 0, 0});
    f.m_Host += std::chrono::seconds(75);
    // Ticks 11 to 19 still show the old time although the host is already 75 seconds ahead; tick
    // 20 picks up 12:01:15.
    f.Ticks(9);
    ExpectClockWords(f.m_Memory, {2024, 3, 10, 12, 0, 0});
    f.Ticks(1);
    ExpectClockWords(f.m_Memory, {2024, 3, 10, 12, 1, 15});
}

TEST(ClockWords, WritingTheYearSetsTheSimulatorsClockOnly)
{
    CClockFixture f;
    // Loads the words from the clock first, so that the year written next is the only difference.
    f.Ticks(10);
    const auto host = f.m_Host;
    f.m_Memory.SetWord(CInternalMemory::kClockWord, 2030);
    // No tick is needed: a changed word is noticed at the next sync, not at the next refresh.
    f.m_Memory.SyncClock();
    // The bytes run second, minute, hour, day, month, year since 1900, so 130 is 2030.
    EXPECT_EQ(f.m_Platform.ReadRtc(), (CRtcBytes{0, 0, 12, 10, 3, 130}));
    EXPECT_EQ(f.m_Host, host);  // the host's time is what it was
    // The clock runs on from the new date.
    f.m_Host += std::chrono::seconds(2);
    f.Ticks(10);
    ExpectClockWords(f.m_Memory, {2030, 3, 10, 12, 0, 2});
}

TEST(ClockWords, AnInvalidDateIsRefusedAndTheWordsComeBack)
{
    struct Case {
        const char* what;
        std::uint32_t word;
        std::uint16_t value;
    };
    // 257 has the low byte 1 and would pass as January if it were cut to a byte before the check.
    // The year byte counts from 1900, so it can hold 1900 to 2155; 1899 and 2156 lie just outside.
    const Case cases[] = {
        {"30 February", CInternalMemory::kClockWord + 1, 2},  // day 10 of month 2 is fine...
        {"month 13", CInternalMemory::kClockWord + 1, 13},
        {"day 0", CInternalMemory::kClockWord + 2, 0},
        {"hour 24", CInternalMemory::kClockWord + 3, 24},
        {"month 257 is not January", CInternalMemory::kClockWord + 1, 257},
        {"year 1899", CInternalMemory::kClockWord, 1899},
        {"year 2156", CInternalMemory::kClockWord, 2156},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CClockFixture f;
        f.Ticks(10);
        if (c.word == CInternalMemory::kClockWord + 1 && c.value == 2)
            f.m_Memory.SetWord(CInternalMemory::kClockWord + 2, 30);  // ...day 30 of it is not
        f.m_Memory.SetWord(c.word, c.value);
        // One sync both refuses the date and restores the words, without waiting for the next ten
        // ticks. The clock keeps year byte 124, which is 2024.
        f.m_Memory.SyncClock();
        EXPECT_EQ(f.m_Platform.ReadRtc(), (CRtcBytes{0, 0, 12, 10, 3, 124}));
        ExpectClockWords(f.m_Memory, {2024, 3, 10, 12, 0, 0});
    }
}

TEST(ClockWords, ARefusingClockBringsTheWordsBack)
{
    CMemoryFixture f;
    // This is 2026-01-02 03:04:05, with seconds first.
    f.m_Platform.m_Rtc = CRtcBytes{5, 4, 3, 2, 1, 126};
    f.m_Platform.m_RefuseRtcWrite = true;
    f.m_Memory.SetWord(CInternalMemory::kClockWord, 2026);
    f.m_Memory.SyncClock();
    // The fake counts the attempt although it refuses it, which shows that the write reached the
    // clock and was not stopped earlier.
    EXPECT_EQ(f.m_Platform.m_RtcWrites, 1);
    // After the refusal all six words are read from the clock, including the five that were never
    // loaded before.
    ExpectClockWords(f.m_Memory, {2026, 1, 2, 3, 4, 5});
    // Unchanged words set nothing.
    f.m_Memory.SyncClock();
    EXPECT_EQ(f.m_Platform.m_RtcWrites, 1);
}

}  // namespace
