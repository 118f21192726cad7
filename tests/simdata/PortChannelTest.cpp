#include "tests/simdata/CommFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Range = std::pair<std::uint32_t, std::uint16_t>;  // start, count

// Lists the merged requests in the order the channel holds them, so the comparisons also check
// their sorting.
std::vector<Range> PollRanges(const CPortChannel& a_Channel)
{
    std::vector<Range> ranges;
    for (std::uint32_t i = 0; i < a_Channel.GetScreenPollCount(); ++i) {
        const CPlcAddrRec& address = a_Channel.GetScreenPollRequest(i)->GetAddress();
        ranges.emplace_back(address.GetStart(), address.GetCount());
    }
    return ranges;
}

TEST(PortChannel, ScreenItemsMergeWithinTheGapAndTheMaximum)
{
    struct Case {
        const char* what;
        std::vector<CPlcAddrRec> items;
        std::uint8_t wordGap, bitGap;
        std::uint16_t maxWords, maxBits;
        std::vector<Range> requests;
    };
    // The gap is the next start minus the last address so far: after 100-101, an item at 104 is 3
    // away, so limit 3 joins it and limit 2 doesn't. The maximum is held against the distance from
    // first to last address, 104 - 100 = 4, which is why maximum 4 allows a request of 5 words and
    // maximum 3 splits it. The bits case has both word limits at 0 to show that they play no part
    // for bits.
    const Case cases[] = {
        {"gap 3, maximum 4: one request", {PlcWords(100, 2), PlcWords(104, 1)}, 3, 8, 4, 64, {{100, 5}}},
        {"gap limit 2: two requests", {PlcWords(100, 2), PlcWords(104, 1)}, 2, 8, 4, 64, {{100, 2}, {104, 1}}},
        {"maximum 3: two requests", {PlcWords(100, 2), PlcWords(104, 1)}, 3, 8, 3, 64, {{100, 2}, {104, 1}}},
        {"gap 0 joins neighbours as gap 1 does",
         {PlcWords(100, 1), PlcWords(101, 1), PlcWords(103, 1)},
         0,
         8,
         8,
         64,
         {{100, 2}, {103, 1}}},
        {"added out of order, merged in key order",
         {PlcWords(110, 1), PlcWords(100, 1), PlcWords(105, 1)},
         5,
         8,
         32,
         64,
         {{100, 11}}},
        {"an item inside another", {PlcWords(100, 4), PlcWords(101, 1)}, 1, 8, 32, 64, {{100, 4}}},
        {"other stations never merge",
         {PlcWords(100, 1, 0, 1), PlcWords(101, 1, 0, 2)},
         3,
         8,
         32,
         64,
         {{100, 1}, {101, 1}}},
        {"other areas never merge", {PlcWords(100, 1), PlcBits(101, 1)}, 3, 8, 32, 64, {{100, 1}, {101, 1}}},
        {"bits by the bit limits", {PlcBits(0, 4), PlcBits(10, 2), PlcBits(30, 1)}, 0, 7, 0, 16, {{0, 12}, {30, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCommFixture f;
        SComRecord com;
        com.m_WordGap = c.wordGap;
        com.m_BitGap = c.bitGap;
        com.m_MaxWords = c.maxWords;
        com.m_MaxBits = c.maxBits;
        CPortChannel& channel = f.Port(0, com);
        std::vector<std::unique_ptr<CDataItem>> items;
        for (const CPlcAddrRec& address : c.items) {
            items.push_back(std::make_unique<CDataItem>(address));
            f.m_Channels.AddRequest(*items.back(), kRequestScreen);
        }
        channel.BuildScreenPoll();
        EXPECT_EQ(PollRanges(channel), c.requests);
        // The items are declared after the fixture and so are destroyed first; the channel has to
        // let go of them while they still exist.
        channel.ClearScreenItems();
    }
}

TEST(PortChannel, ScreenValuesComeFromThePolledRequests)
{
    // The simulated PLC keeps what is written to it, so the driver can be filled directly, without
    // passing through the channel.
    CCommFixtureOf<CSimPlc> f;
    CPortChannel& channel = f.Port(0);
    // The PLC holds words 100-104 of station 1, area 1.
    Bytes words{0x01, 0x00, 0x34, 0x12, 0x02, 0x00, 0x03, 0x00, 0x78, 0x56};
    f.m_Driver.Write(PlcWords(100, 5).GetDeviceKey(), PlcWords(100, 5).GetDriverAddress(), 5, words.data());

    // The flags differ (swap and BCD against swap only), yet both records fit in one request for
    // 101 to 104. The request therefore carries the bytes as the PLC holds them, and each item
    // converts its own part.
    const CPlcAddrRec records[] = {PlcWords(101, 1, 0, 1, 0x81), PlcWords(104, 1, 0, 1, 0x01)};
    CElementItems first(f.m_Channels, CElementItems::kMaskShown, std::span(records, 1));
    CElementItems second(f.m_Channels, CElementItems::kMaskShown, std::span(records + 1, 1));
    channel.BuildScreenPoll();
    ASSERT_EQ(PollRanges(channel), (std::vector<Range>{{101, 4}}));

    // Nothing read yet: the request's zeros, never read, not valid.
    first.Refresh();
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(first.GetItem(0)->GetStatus(), CDataItem::kStatusNeverRead);

    // Polling off: the pass leaves the request alone.
    EXPECT_FALSE(channel.ServicePass());
    channel.EnablePolling();
    EXPECT_TRUE(channel.ServicePass());
    // The channel pauses after a transfer, so the time slept tells how many there were; two
    // separate requests would have slept longer.
    EXPECT_EQ(f.m_Platform.m_SleptMs, 100u);  // one merged request

    EXPECT_TRUE(first.Refresh());
    EXPECT_TRUE(first.IsValid());
    EXPECT_TRUE(first.IsChanged());
    Bytes value(2);
    ASSERT_TRUE(first.GetValue(0, value));
    // The stored bytes 34 12 are swapped to 12 34, which is the word 0x3412; its BCD digits give
    // 3412, or 0x0D54, stored as 54 0D.
    EXPECT_EQ(value, (Bytes{0x54, 0x0D}));  // big-endian BCD 0x3412 -> 3412
    ASSERT_TRUE(second.Refresh());
    ASSERT_TRUE(second.GetValue(0, value));
    EXPECT_EQ(value, (Bytes{0x56, 0x78}));
    // The same value again is no change.
    EXPECT_TRUE(first.Refresh());
    // Refresh still returns true, since the value is valid; only the change mark goes, so a caller
    // must look at both.
    EXPECT_FALSE(first.IsChanged());
}

// Polling is never enabled here: queued writes go out regardless. The three attempts belong to one
// pass and end in a single event, whatever their number.
TEST(PortChannel, WritesAreTriedThreeTimesAndPostOneEvent)
{
    CCommFixture f;
    CPortChannel& channel = f.Port(0);
    f.m_Driver.m_Result = kDriverTimeout;
    CDataItem item(PlcWords(7, 1));
    f.m_Channels.Write(item, Bytes{1, 0});
    EXPECT_EQ(channel.GetWriteQueueCount(), 1u);
    EXPECT_TRUE(channel.ServicePass());
    ASSERT_EQ(f.m_Driver.m_Calls.size(), 3u);
    for (const auto& call : f.m_Driver.m_Calls) {
        EXPECT_EQ(call.m_Operation, kDriverWrite);
        EXPECT_EQ(call.m_Start, 7u);
    }
    EXPECT_EQ(f.m_Events, (std::vector<SEvent>{{kCommEventTimeout, 0, 1}}));
    EXPECT_EQ(channel.GetWriteQueueCount(), 0u);
    // The caller's item is not the one queued: it is left as it was.
    EXPECT_EQ(item.GetStatus(), CDataItem::kStatusNeverRead);

    // A write that succeeds on its second try stops there.
    f.m_Driver.m_Calls.clear();
    int answers = 0;
    // The scripted answer takes the place of m_Result, which still says timeout: an error first,
    // then success. The event reports the final result, so the failed first try isn't announced.
    f.m_Driver.m_Answer = [&answers](const CDriverAddress*, CDriverBlock*, const CDriverRequest&) {
        return ++answers == 1 ? kDriverError : kDriverDone;
    };
    f.m_Channels.Write(item, Bytes{2, 0});
    channel.ServicePass();
    EXPECT_EQ(f.m_Driver.m_Calls.size(), 2u);
    EXPECT_EQ(f.m_Events.back(), (SEvent{kCommEventSuccess, 0, 1}));
}

// A failed read costs one driver call and marks the caller's own item, unlike a write, which works
// on a queued copy.
TEST(PortChannel, ReadsAreNotRetried)
{
    CCommFixture f;
    CPortChannel& channel = f.Port(0);
    f.m_Driver.m_Result = kDriverError;
    CDataItem item(PlcWords(7, 1));
    f.m_Channels.AddRequest(item, kRequestOneShot);
    channel.ServicePass();
    EXPECT_EQ(f.m_Driver.m_Calls.size(), 1u);
    EXPECT_EQ(item.GetStatus(), CDataItem::kStatusError);
    EXPECT_EQ(f.m_Events, (std::vector<SEvent>{{kCommEventError, 0, 1}}));
}

TEST(PortChannel, FailuresSuspendThePortWhenCounted)
{
    struct Case {
        const char* what;
        std::uint8_t countFailures;
        std::uint8_t limit;
        int suspendedAfter;  // transfers; 0 = never
    };
    const Case cases[] = {
        {"limit 3: the fourth failure in a row", 1, 3, 4},
        {"limit 0: the first failure", 1, 0, 1},
        {"not counted", 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCommFixture f;
        SComRecord com;
        com.m_CountFailures = c.countFailures;
        com.m_FailureLimit = c.limit;
        CPortChannel& channel = f.Port(1, com);
        f.m_Driver.m_Result = kDriverTimeout;
        CDataItem item(PlcWords(0, 1, 1));
        f.m_Channels.AddRequest(item, kRequestPermanent);
        channel.EnablePolling();
        for (int transfer = 1; transfer <= 6; ++transfer) {
            channel.ServicePass();
            const bool suspended = c.suspendedAfter && transfer >= c.suspendedAfter;
            EXPECT_EQ(channel.IsSuspended(), suspended) << transfer;
        }
        const std::size_t served = f.m_Driver.m_Calls.size();
        EXPECT_EQ(served, c.suspendedAfter ? static_cast<std::size_t>(c.suspendedAfter) : 6u);
        EXPECT_EQ(channel.TakeSuspendNotice(), c.suspendedAfter != 0);
        EXPECT_FALSE(channel.TakeSuspendNotice());
        EXPECT_EQ((channel.GetState() & CPortChannel::kStateSuspended) != 0, c.suspendedAfter != 0);
        if (!c.suspendedAfter)
            continue;
        // A suspended port serves nothing more, not even writes; they and
        // key operations are refused rather than piled up.
        CDataItem written(PlcWords(4, 1, 1));
        CDataItem kept(PlcWords(5, 1, 1));
        kept.SetFlag(CDataItem::kKept, true);
        CDataItem operated(PlcWords(6, 1, 1));
        for (int press = 0; press < 3; ++press) {
            f.m_Channels.Write(written, Bytes{1, 0});
            f.m_Channels.Write(kept, Bytes{2, 0});
            f.m_Channels.QueueOperation(operated, CDataItem::OperationRecord{});
        }
        EXPECT_EQ(channel.GetWriteQueueCount(), 0u);
        EXPECT_EQ(channel.GetOperationCount(), 0u);
        EXPECT_FALSE(f.m_Channels.IsWritePending(kept));
        for (const CDataItem* refused : {&written, &kept, &operated})
            EXPECT_EQ(refused->GetStatus(), CDataItem::kStatusTimeout);
        EXPECT_FALSE(channel.ServicePass());
        EXPECT_EQ(f.m_Driver.m_Calls.size(), served);
    }
}

TEST(PortChannel, ASuccessResetsTheFailureCount)
{
    CCommFixture f;
    SComRecord com;
    com.m_CountFailures = 1;
    com.m_FailureLimit = 3;
    CPortChannel& channel = f.Port(0, com);
    CDataItem item(PlcWords(0, 1));
    f.m_Channels.AddRequest(item, kRequestPermanent);
    channel.EnablePolling();
    // Three failures stay within the limit, the success sets the count back to 0, and three more
    // bring it to 3 again. Without the reset the fifth transfer would be the fourth failure and
    // suspend the port.
    const int results[] = {kDriverTimeout, kDriverError,   kDriverTimeout, kDriverDone,
                           kDriverTimeout, kDriverTimeout, kDriverTimeout};
    for (int result : results) {
        f.m_Driver.m_Result = result;
        channel.ServicePass();
    }
    EXPECT_FALSE(channel.IsSuspended());
    EXPECT_EQ(channel.GetFailureCount(), 3u);
    // The state word repeats the failure count in bits 16 to 23.
    EXPECT_EQ((channel.GetState() >> 16) & 0xFF, 3u);
}

// A one-shot item stays pending from AddRequest until a Read takes its result, not just until the
// driver has answered. A Read before that returns 0 and leaves the request queued.
TEST(PortChannel, OneShotReadIsQueuedOnceAndTakenOnce)
{
    CCommFixtureOf<CSimPlc> f;
    CPortChannel& channel = f.Port(0);
    Bytes stored{0x2A, 0x00};
    f.m_Driver.Write(PlcWords(9, 1).GetDeviceKey(), PlcWords(9, 1).GetDriverAddress(), 1, stored.data());
    CDataItem item(PlcWords(9, 1));
    EXPECT_FALSE(f.m_Channels.IsOneShotPending(item));
    f.m_Channels.AddRequest(item, kRequestOneShot);
    EXPECT_TRUE(f.m_Channels.IsOneShotPending(item));
    f.m_Channels.AddRequest(item, kRequestOneShot);  // already queued: not twice
    Bytes value(2);
    EXPECT_EQ(f.m_Channels.Read(item, value, kRequestOneShot), 0u);  // not served yet
    channel.ServicePass();
    // A single pause means a single transfer, so the second AddRequest added nothing.
    EXPECT_EQ(f.m_Platform.m_Sleeps, 1);
    EXPECT_TRUE(f.m_Channels.IsOneShotPending(item));
    EXPECT_EQ(f.m_Channels.Read(item, value, kRequestOneShot), 2u);
    EXPECT_EQ(value, stored);
    EXPECT_FALSE(f.m_Channels.IsOneShotPending(item));
    EXPECT_EQ(f.m_Channels.Read(item, value, kRequestOneShot), 0u);
}

// A pass makes one polled transfer and moves on, so three requests need three passes. The screen
// request comes first, then the permanent ones in the order they were added, and then the round
// starts again.
TEST(PortChannel, PollServesEachListInTurn)
{
    CCommFixture f;
    CPortChannel& channel = f.Port(0);
    CDataItem screen(PlcWords(100, 1));
    CDataItem permanentA(PlcWords(1, 1));
    CDataItem permanentB(PlcWords(2, 1));
    f.m_Channels.AddRequest(screen, kRequestScreen);
    f.m_Channels.AddRequest(permanentA, kRequestPermanent);
    f.m_Channels.AddRequest(permanentB, kRequestPermanent);
    channel.BuildScreenPoll();
    channel.EnablePolling();
    for (int pass = 0; pass < 6; ++pass)
        EXPECT_TRUE(channel.ServicePass());
    std::vector<std::uint32_t> starts;
    for (const auto& call : f.m_Driver.m_Calls)
        starts.push_back(call.m_Start);
    EXPECT_EQ(starts, (std::vector<std::uint32_t>{100, 1, 2, 100, 1, 2}));
    channel.ClearScreenItems();

    // The permanent items hold what was read.
    Bytes value(2, 0xFF);
    // The buffer starts as FF FF, and the returned 2 shows that it was filled from the item's
    // stored value without another transfer.
    EXPECT_EQ(f.m_Channels.Read(permanentB, value, kRequestPermanent), 2u);
    EXPECT_EQ(permanentB.GetStatus(), CDataItem::kStatusOk);
}

// One pass serves both one-shot requests completely, in contrast to polling, which does one
// request per pass. The bit limit 20 is rounded down to 16, a whole number of bytes, so that each
// block's data begins at a byte of the buffer; 40 bits become 16, 16 and 8.
TEST(PortChannel, LongRangesGoOutInBlocks)
{
    CCommFixture f;
    SComRecord com;
    com.m_MaxWords = 4;
    com.m_MaxBits = 20;
    com.m_PauseMs = 7;
    CPortChannel& channel = f.Port(0, com);
    CDataItem words(PlcWords(1000, 10));
    CDataItem bits(PlcBits(5, 40));
    f.m_Channels.AddRequest(words, kRequestOneShot);
    f.m_Channels.AddRequest(bits, kRequestOneShot);
    channel.ServicePass();
    std::vector<std::pair<std::uint32_t, std::uint16_t>> blocks;
    for (const auto& call : f.m_Driver.m_Calls)
        blocks.emplace_back(call.m_Start, call.m_Count);
    // 10 words in blocks of 4; 40 bits in blocks of 16 (a block of bits starts on a byte).
    EXPECT_EQ(blocks, (std::vector<std::pair<std::uint32_t, std::uint16_t>>{
                          {1000, 4}, {1004, 4}, {1008, 2}, {5, 16}, {21, 16}, {37, 8}}));
    // The pause follows each block, not each request: three word blocks and three bit blocks give
    // 6 pauses of 7 ms.
    EXPECT_EQ(f.m_Platform.m_SleptMs, 6u * 7);

    // A failing block ends the transfer.
    f.m_Driver.m_Calls.clear();
    f.m_Driver.m_Answer = [](const CDriverAddress* a_Address, CDriverBlock*, const CDriverRequest&) {
        return a_Address->m_Start == 1004 ? kDriverError : kDriverDone;
    };
    Bytes value(20);
    // The finished result has to be taken before the same item is queued again, because a pending
    // one-shot item isn't added twice.
    EXPECT_EQ(f.m_Channels.Read(words, value, kRequestOneShot), 20u);
    f.m_Channels.AddRequest(words, kRequestOneShot);
    channel.ServicePass();
    // The second block, at 1004, fails, so the third at 1008 is never sent, and the whole item
    // gets the error status even though its first block succeeded.
    EXPECT_EQ(f.m_Driver.m_Calls.size(), 2u);
    EXPECT_EQ(words.GetStatus(), CDataItem::kStatusError);
}

// Two passes fill the screen request and the permanent item with zeros from the PLC. After the
// write the new bytes must show up in both, though neither has been read again.
TEST(PortChannel, AWriteUpdatesTheCaches)
{
    CCommFixtureOf<CSimPlc> f;
    CPortChannel& channel = f.Port(0);
    const CPlcAddrRec shown[] = {PlcWords(100, 4)};
    CElementItems element(f.m_Channels, CElementItems::kMaskShown, shown);
    CDataItem permanent(PlcWords(102, 2));
    f.m_Channels.AddRequest(permanent, kRequestPermanent);
    channel.BuildScreenPoll();
    channel.EnablePolling();
    channel.ServicePass();
    channel.ServicePass();

    CDataItem written(PlcWords(103, 1));
    f.m_Channels.Write(written, Bytes{0x11, 0x22});
    // Polling goes off before the pass, so a fresh read can't be what brings the new value into
    // the caches.
    channel.DisablePolling();
    channel.ServicePass();
    Bytes value(8);
    ASSERT_TRUE(element.Refresh());
    ASSERT_TRUE(element.GetValue(0, value));
    // Word 103 is the fourth word of the screen item, at byte offset (103 - 100) * 2 = 6, and the
    // second of the permanent item, at offset 2.
    EXPECT_EQ(value, (Bytes{0, 0, 0, 0, 0, 0, 0x11, 0x22}));
    Bytes perm(4);
    EXPECT_EQ(f.m_Channels.Read(permanent, perm, kRequestPermanent), 4u);
    EXPECT_EQ(perm, (Bytes{0, 0, 0x11, 0x22}));
}

TEST(PortChannel, KeyOperationsReadChangeAndWriteBack)
{
    CCommFixtureOf<CSimPlc> f;
    CPortChannel& channel = f.Port(0);
    // The handler changes the value in place and returns whether it has to be written back. Here
    // the first operation byte is the amount to add, and 0 reports no change.
    f.m_Channels.SetOperation(
        [](const CPlcAddrRec&, std::span<const std::uint8_t> a_Op, std::span<std::uint8_t> a_Value) {
            if (a_Op[0] == 0)
                return false;
            a_Value[0] = static_cast<std::uint8_t>(a_Value[0] + a_Op[0]);
            return true;
        });
    CDataItem item(PlcWords(3, 1));
    CDataItem::OperationRecord op{};
    op[0] = 5;
    f.m_Channels.QueueOperation(item, op);
    f.m_Channels.QueueOperation(item, op);
    op[0] = 0;  // changes nothing: no write
    f.m_Channels.QueueOperation(item, op);
    EXPECT_TRUE(channel.ServicePass());
    // One pass works through the whole queue. Each operation reads the PLC anew, so the second
    // starts from 5 and ends at 10 instead of repeating the first result.
    EXPECT_EQ(f.m_Platform.m_Sleeps, 5);  // read + write, read + write, read
    Bytes value(2);
    f.m_Driver.Read(PlcWords(3, 1).GetDeviceKey(), PlcWords(3, 1).GetDriverAddress(), 1, value.data());
    EXPECT_EQ(value, (Bytes{10, 0}));

    // Internal addresses change at once.
    CDataItem internal(CPlcAddrRec::Make(255, 0, 255, 0x22, 1, 8));
    op[0] = 3;
    f.m_Channels.QueueOperation(internal, op);
    // No pass comes between queueing and this check: the handler runs within QueueOperation and
    // takes LW 8 from 0 to 3.
    EXPECT_EQ(f.m_Memory.GetWord(8), 3);
}

// Internal addresses are read and written straight in the memory, with the same BCD conversion as
// PLC values: 1234 is stored as 0x1234 and comes back as D2 04. Adding one as a screen item leaves
// no request to poll.
TEST(PortChannel, InternalAddressesNeverReachAChannel)
{
    CCommFixture f;
    CPortChannel& channel = f.Port(0);
    CDataItem item(CPlcAddrRec::Make(255, 0, 255, 0x22, 1, 30, 0x80));  // BCD LW 30
    f.m_Channels.AddRequest(item, kRequestScreen);
    f.m_Channels.Write(item, Bytes{0xD2, 0x04});  // 1234
    EXPECT_EQ(f.m_Memory.GetWord(30), 0x1234);
    EXPECT_EQ(item.GetStatus(), CDataItem::kStatusOk);
    Bytes value(2);
    EXPECT_EQ(f.m_Channels.Read(item, value, kRequestScreen), 2u);
    EXPECT_EQ(value, (Bytes{0xD2, 0x04}));
    channel.BuildScreenPoll();
    EXPECT_EQ(channel.GetScreenPollCount(), 0u);
    EXPECT_EQ(channel.GetWriteQueueCount(), 0u);
    // Out of range: refused, with the error status.
    CDataItem outside(CPlcAddrRec::Make(255, 0, 255, 0x22, 2, 255));
    Bytes four(4);
    EXPECT_EQ(f.m_Channels.Read(outside, four, kRequestScreen), 0u);
    EXPECT_EQ(outside.GetStatus(), CDataItem::kStatusError);
    EXPECT_TRUE(f.m_Driver.m_Calls.empty());
}

// The fixture has channels for ports 0 and 1 only. For other ports the item gets the timeout
// status within the call itself, without waiting for a pass. Each call has a fresh item, so the
// status can't be left over from the one before.
TEST(PortChannel, PortsWithoutChannelGetTheTimeoutStatus)
{
    for (std::uint8_t port : {2, 3, 7}) {
        SCOPED_TRACE(static_cast<int>(port));
        CCommFixture f;
        f.Port(0);
        f.Port(1);
        CDataItem item(PlcWords(4, 1, port));
        f.m_Channels.AddRequest(item, kRequestPermanent);
        EXPECT_EQ(item.GetStatus(), CDataItem::kStatusTimeout);
        CDataItem read(PlcWords(4, 1, port));
        Bytes value(2);
        EXPECT_EQ(f.m_Channels.Read(read, value, kRequestScreen), 0u);
        EXPECT_EQ(read.GetStatus(), CDataItem::kStatusTimeout);
        CDataItem written(PlcWords(4, 1, port));
        f.m_Channels.Write(written, value);
        EXPECT_EQ(written.GetStatus(), CDataItem::kStatusTimeout);
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_EQ(f.m_Channels.GetChannel(channel)->GetWriteQueueCount(), 0u);
            // With polling on, a request put on the wrong channel by mistake would be served here,
            // so the false result shows that none was.
            f.m_Channels.GetChannel(channel)->EnablePolling();
            EXPECT_FALSE(f.m_Channels.GetChannel(channel)->ServicePass());
        }
        EXPECT_TRUE(f.m_Driver.m_Calls.empty());
        EXPECT_EQ(f.m_Channels.GetChannel(port), nullptr);
    }
}

// The channel exists but was given no communication settings. Transfer reports a timeout as its
// return value only and leaves the item's status alone, unlike a port with no channel, where the
// item is marked.
TEST(PortChannel, APortWithoutComRecordServesNothing)
{
    CCommFixture f;
    CPortChannel& channel = *f.m_Channels.GetChannel(1);
    CDataItem item(PlcWords(0, 1, 1));
    EXPECT_EQ(channel.Transfer(item, kDriverRead), kDriverTimeout);
    EXPECT_EQ(item.GetStatus(), CDataItem::kStatusNeverRead);
    f.m_Channels.Write(item, Bytes{1, 0});
    EXPECT_EQ(channel.GetWriteQueueCount(), 0u);  // nothing would ever take it
    EXPECT_FALSE(f.m_Channels.StartPortThread(1));
    EXPECT_TRUE(f.m_Driver.m_Calls.empty());
}

// The callback plays a screen change that arrives in the middle of a transfer. The driver must be
// called without the lock, and the request in use must outlive its removal from the list, since
// the block is still written after both clears.
TEST(PortChannel, ClearedScreenPollLivesWhileTheThreadReadsIt)
{
    CCommFixture f;
    CPortChannel& channel = f.Port(0);
    CDataItem item(PlcWords(100, 1));
    f.m_Channels.AddRequest(item, kRequestScreen);
    channel.BuildScreenPoll();
    channel.EnablePolling();
    // The screen changes while the driver serves the request.
    f.m_Driver.m_Answer = [&](const CDriverAddress*, CDriverBlock* a_Block, const CDriverRequest&) {
        if (f.m_Platform.m_Mutexes[0]->m_Held)
            ADD_FAILURE() << "driver called under the lock";
        channel.ClearScreenPoll();
        channel.ClearScreenItems();
        a_Block->m_Data[0] = 9;
        return kDriverDone;
    };
    EXPECT_TRUE(channel.ServicePass());
    EXPECT_EQ(channel.GetScreenPollCount(), 0u);
    Bytes value(2);
    // The answer came for a screen that is already gone, so there is no value for the item to
    // take.
    EXPECT_EQ(f.m_Channels.Read(item, value, kRequestScreen), 0u);
}

// StartPortThread only registers the thread with the test platform; RunThread then runs its body
// on the calling thread, which makes the order of calls and sleeps repeatable.
TEST(PortChannel, ServiceThreadCallsTheDriverFirst)
{
    CCommFixture f;
    SComRecord com;
    com.m_WantsInit = 1;
    f.Port(0, com);
    f.Port(1);
    ASSERT_TRUE(f.m_Channels.StartPortThread(0));
    ASSERT_TRUE(f.m_Channels.StartPortThread(1));
    EXPECT_FALSE(f.m_Channels.StartPortThread(1));  // one thread per port
    EXPECT_FALSE(f.m_Channels.StartPortThread(2));
    EXPECT_EQ(f.m_Platform.m_Threads.size(), 2u);
    // The thread loops until it is asked to stop, so the sleep hook ends it at the fourth sleep.
    f.m_Platform.m_OnSleep = [&](std::uint32_t) {
        if (f.m_Platform.m_Sleeps >= 4)
            f.m_Platform.m_Stop.request_stop();
    };
    f.m_Platform.RunThread(0);
    ASSERT_GE(f.m_Driver.m_Calls.size(), 2u);
    EXPECT_EQ(f.m_Driver.m_Calls[0].m_Operation, kDriverInitialise);
    // The initialise call carries no address, so a driver mustn't expect one for that operation;
    // the start call follows it.
    EXPECT_FALSE(f.m_Driver.m_Calls[0].m_HasAddress);
    EXPECT_EQ(f.m_Driver.m_Calls[1].m_Operation, kDriverStart);
    // An idle pass sleeps 10 ms, then 1 ms.
    EXPECT_EQ(f.m_Platform.m_SleptMs, 22u);
}

}  // namespace
