// The panel on the real platform: its port thread polls the permanent items
// (the PLC's screen-switch register, an alarm word, a transfer trigger) while
// the main steps read them. This is what the ThreadSanitizer build watches.
#include "tests/simalarm/AlarmProject.h"

#include "model/transfer/DataTransferItem.h"
#include "simulator/core/platform/SystemPlatform.h"
#include "simulator/core/transfer/DataTransfer.h"

namespace {

constexpr int kPlcSwitchWord = 10;  // 4X 10, the current screen in 4X 11
constexpr int kPlcAlarmWord = 5;    // 4X 5
constexpr int kTriggerBit = 5;      // 0X 5
constexpr int kSourceWord = 30;
constexpr int kDestinationWord = 31;

class ThreadedPanelTest : public AlarmProjectTest {
protected:
    void SetUp() override
    {
        AlarmProjectTest::SetUp();
        m_Project.GetGlobalSetting().SetControlAddr(PanelAddress(CAddr::WidthWord, "4X", kPlcSwitchWord, false));
        CAlarmItem alarm = FlagAlarm(0, "PLC alarm");
        alarm.m_Addr = PanelAddress(CAddr::WidthWord, "4X", kPlcAlarmWord, false);
        AddAlarm(alarm);
        CDataTransferItem transfer;
        transfer.m_TriggerType = CDataTransferItem::TriggerRising;
        transfer.m_Trigger = PanelAddress(CAddr::WidthBit, "0X", kTriggerBit, false);
        transfer.m_Source = PanelAddress(CAddr::WidthWord, "LW", kSourceWord, true);
        transfer.m_Destination = PanelAddress(CAddr::WidthWord, "LW", kDestinationWord, true);
        transfer.m_Period = 1;
        transfer.m_Length = 1;
        ASSERT_TRUE(m_Project.GetDataTransferTable().AddItem(transfer));
    }
};

TEST_F(ThreadedPanelTest, PermanentItemsAreReadWhileThePortThreadPollsThem)
{
    const std::vector<std::uint8_t> image = Compile();
    CSystemPlatform platform;
    CSimRuntime runtime(platform);
    runtime.Start(GetLcdGeometry(0), image);
    ASSERT_TRUE(runtime.GetImage().IsValid());
    CSimContext& context = runtime.GetContext();
    const auto shown = [&runtime] { return runtime.GetPanel().GetDisplay().GetScreen().GetNumber(); };
    ASSERT_TRUE(StepUntil(runtime, [&] { return shown() == 1; }));

    const CDataItem* switchItem = runtime.GetPanel().GetSettings().GetRegister(CSystemSettings::kScreenSwitchRegister);
    ASSERT_NE(switchItem, nullptr);
    WritePlcWord(context, switchItem->GetAddress(), 2);
    EXPECT_TRUE(StepUntil(runtime, [&] { return shown() == 2; }));

    context.GetInternalMemory().SetWord(kSourceWord, 4321);
    const CDataTransfer& transfer = *context.GetTransfers().GetTransfer(0);
    WritePlcWord(context, transfer.GetTrigger().GetAddress(), 1);
    EXPECT_TRUE(StepUntil(runtime, [&] { return context.GetInternalMemory().GetWord(kDestinationWord) == 4321; }));

    WritePlcWord(context, context.GetAlarms().GetCondition(0).m_Item.GetAddress(), 1);
    EXPECT_TRUE(StepUntil(runtime, [&] { return shown() == kAlarmScreen; }));
}

}  // namespace
