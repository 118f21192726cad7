/*
 * Steps a tick counter by hand and checks that intervals are judged by the unsigned difference
 * between the count and a stamp. IsElapsed works on a stamp the caller owns, IsSlotElapsed on
 * stamps kept inside the counter; both move the stamp to the current count once the interval has
 * passed. Asking is therefore not free of effect: a positive answer starts the next interval.
 */
#include "simulator/core/platform/TickCounter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TickCounter, StampZeroElapsesWhenTheCountReachesN)
{
    CTickCounter ticks;
    std::uint32_t stamp = 0;
    for (int i = 0; i < 3; ++i) {
        ticks.Tick();
        EXPECT_FALSE(ticks.IsElapsed(stamp, 4)) << "count " << ticks.GetCount();
    }
    ticks.Tick();
    EXPECT_TRUE(ticks.IsElapsed(stamp, 4));
    EXPECT_EQ(stamp, 4u);
}

TEST(TickCounter, ASlotElapsesOncePerInterval)
{
    CTickCounter ticks;
    std::string seen;
    for (int i = 1; i <= 9; ++i) {
        ticks.Tick();
        const bool first = ticks.IsSlotElapsed(kTickSlotStatusBlink, 4);
        // The first call has already moved the stamp to this tick, so asking again in the same
        // tick finds a difference of 0.
        const bool second = ticks.IsSlotElapsed(kTickSlotStatusBlink, 4);
        EXPECT_FALSE(second) << "tick " << i;
        seen += first ? '1' : '0';
    }
    EXPECT_EQ(seen, "000100010");
    // The other slots keep their own stamps.
    EXPECT_EQ(ticks.GetSlotStamp(kTickSlotCursorBlink), 0u);
    EXPECT_EQ(ticks.GetSlotStamp(kTickSlotStatusBlink), 8u);
}

TEST(TickCounter, ZeroTicksRestartsTheSlot)
{
    CTickCounter ticks(50);
    // An interval of 0 has passed at every count, which makes it the way to restart a slot: the
    // stamp jumps from 0 to 50.
    EXPECT_TRUE(ticks.IsSlotElapsed(kTickSlotSaverIdle, 0));
    EXPECT_EQ(ticks.GetSlotStamp(kTickSlotSaverIdle), 50u);
    ticks.Tick();
    EXPECT_FALSE(ticks.IsSlotElapsed(kTickSlotSaverIdle, 600));
    // Even interval 0 gives false here, so the slot number is checked before the difference.
    EXPECT_FALSE(ticks.IsSlotElapsed(kTickSlotCount, 0));  // no such slot
}

TEST(TickCounter, DifferencesSurviveTheWrap)
{
    struct Case {
        std::uint32_t count, stamp, n;
        bool elapsed;
    } cases[] = {
        {0x00000002u, 0xFFFFFFFEu, 4, true},   // 4 ticks across the wrap
        {0x00000001u, 0xFFFFFFFEu, 4, false},  // 3 ticks across the wrap
        {0xFFFFFFFFu, 0xFFFFFFFBu, 4, true},  {0x00000000u, 0xFFFFFFFFu, 1, true}, {0x00000000u, 0x00000000u, 1, false},
        {0x7FFFFFFFu, 0x80000000u, 4, true},  // stamp "ahead": a full lap minus one has passed
    };
    for (const Case& c : cases) {
        CTickCounter ticks(c.count);
        std::uint32_t stamp = c.stamp;
        EXPECT_EQ(ticks.IsElapsed(stamp, c.n), c.elapsed) << std::hex << c.count << " " << c.stamp;
        // A negative answer must leave the stamp alone, or a frequently polled interval would
        // never end.
        EXPECT_EQ(stamp, c.elapsed ? c.count : c.stamp);
    }

    // Three ticks bring the count to 0 and seven more to 7; 7 - 0xFFFFFFFD is 10 in 32 bits.
    CTickCounter ticks(0xFFFFFFFDu);
    EXPECT_TRUE(ticks.IsSlotElapsed(kTickSlotClockRefresh, 0));
    for (int i = 0; i < 9; ++i) {
        ticks.Tick();
        EXPECT_FALSE(ticks.IsSlotElapsed(kTickSlotClockRefresh, 10));
    }
    ticks.Tick();
    EXPECT_EQ(ticks.GetCount(), 7u);
    EXPECT_TRUE(ticks.IsSlotElapsed(kTickSlotClockRefresh, 10));
}

}  // namespace
