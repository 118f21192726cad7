// Screen records written by hand from the image format: how the element list
// and the focus order are taken, also from records longer than a screen holds.
#include "simulator/core/runtime/SimHarness.h"
#include "simulator/core/screen/PanelDisplay.h"
#include "tests/simimage/ImageFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Screen 1 with a_Count references of type 8 (no element) and the focus list
// a_Focus (ended by 0xFFFF unless it fills all a_Count entries).
std::vector<std::uint8_t> ScreenImage(std::uint32_t a_Count, const std::vector<std::uint16_t>& a_Focus)
{
    CImageFixture f;
    f.Pad4();
    const std::uint32_t table = f.Here();
    f.U32(1).U32(0);
    const std::uint32_t screen = f.Here();
    f.Patch32(table + 4, screen);
    const std::uint32_t length = 20 + 6 * a_Count + 2 * std::uint32_t(a_Focus.size());
    f.U8((length + 3) / 4).Bytes({0, 0, 0}).Bytes({0, 0, 191, 63}).U16(1).U16(0).U16(0).U16(0).U16(0).U16(a_Count);
    for (std::uint32_t i = 0; i < a_Count; ++i)
        f.U32(0x100 + i);
    for (std::uint32_t i = 0; i < a_Count; ++i)
        f.U16(8);
    for (std::uint16_t index : a_Focus)
        f.U16(index);
    f.Pad4();
    f.SetSection(3, table);
    return f.Finish();
}

struct FocusCase {
    const char* m_Name;
    std::uint32_t m_Count;
    std::vector<std::uint16_t> m_Focus;
    int m_Kept;
    std::vector<int> m_Order;
};

// The image has no system settings, so no start screen: screen 1 is asked for.
void OpenScreenOne(CSimHarness& a_Sim)
{
    a_Sim.m_Runtime.GetPanel().GetDisplay().PostMessage(CUiEvent::kGotoScreen, 1);
    a_Sim.Run(1);
}

}  // namespace

TEST(ScreenRecordTest, ElementListAndFocusOrder)
{
    const FocusCase cases[] = {
        {"plain", 3, {2, 0, 0xFFFF}, 3, {2, 0}},
        {"no focus order", 3, {0xFFFF}, 3, {}},
        {"an index past the list ends it", 4, {1, 9, 2, 0xFFFF}, 4, {1}},
        {"full list without end mark", 2, {1, 0}, 2, {1, 0}},
        // 70 elements: the first 64 are kept, focus entries past them are
        // dropped and the list goes on.
        {"longer than a screen holds", 70, {66, 3, 64, 63, 69, 5, 0xFFFF}, 64, {3, 63, 5}},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.m_Name);
        CSimHarness sim;
        sim.Start(ScreenImage(c.m_Count, c.m_Focus));
        ASSERT_TRUE(sim.m_Runtime.GetImage().IsValid());
        OpenScreenOne(sim);
        const CScreen& screen = sim.m_Runtime.GetPanel().GetDisplay().GetScreen();
        ASSERT_EQ(screen.GetNumber(), 1);
        ASSERT_EQ(screen.GetElementCount(), c.m_Kept);
        EXPECT_EQ(screen.GetElementRef(c.m_Kept - 1).GetId(), 0x100u + std::uint32_t(c.m_Kept - 1));
        std::vector<int> order;
        for (int i = 0; i < screen.GetFocusCount(); ++i)
            order.push_back(screen.GetFocusEntry(i));
        EXPECT_EQ(order, c.m_Order);
    }
}

TEST(ScreenRecordTest, MovingTheFocusStopsAtBothEnds)
{
    CSimHarness sim;
    sim.Start(ScreenImage(3, {2, 0, 0xFFFF}));
    OpenScreenOne(sim);
    CScreen& screen = sim.m_Runtime.GetPanel().GetDisplay().GetScreen();
    ASSERT_EQ(screen.GetElementCount(), 3);
    EXPECT_TRUE(screen.MoveFocus(1));
    EXPECT_EQ(screen.GetFocusRef(), &screen.GetElementRef(2));
    EXPECT_TRUE(screen.MoveFocus(1));
    EXPECT_EQ(screen.GetFocusRef(), &screen.GetElementRef(0));
    EXPECT_FALSE(screen.MoveFocus(1));
    EXPECT_TRUE(screen.MoveFocus(-1));
    EXPECT_EQ(screen.GetFocusRef(), &screen.GetElementRef(0));
    EXPECT_FALSE(screen.MoveFocus(0));
}

TEST(ScreenRecordTest, RecordCutShortIsRefused)
{
    // The count promises more offsets than the image holds.
    CSimHarness sim;
    CImageFixture f;
    f.Pad4();
    const std::uint32_t table = f.Here();
    f.U32(1).U32(0);
    f.Patch32(table + 4, f.Here());
    f.U8(5).Bytes({0, 0, 0}).Bytes({0, 0, 191, 63}).U16(1).U16(0).U16(0).U16(0).U16(0).U16(500);
    f.U32(0x100);
    f.Pad4();
    f.SetSection(3, table);
    sim.Start(f.Finish());
    ASSERT_TRUE(sim.m_Runtime.GetImage().IsValid());
    OpenScreenOne(sim);
    EXPECT_EQ(sim.m_Runtime.GetPanel().GetDisplay().GetScreen().GetNumber(), 0);
    EXPECT_EQ(sim.m_Runtime.GetPanel().GetDisplay().GetScreen().GetElementCount(), 0);
}
