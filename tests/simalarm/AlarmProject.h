#pragma once
// The panel fixture with an alarm table: screen 5 is the alarm screen and
// holds one alarm list over the whole display. Alarms watch LW words of the
// panel's own memory, so a test sets a value and the next step scans it.
#include "model/alarm/AlarmTable.h"
#include "model/element/EventListGE.h"
#include "simulator/core/alarm/AlarmListElement.h"
#include "simulator/core/alarm/AlarmManager.h"
#include "tests/simscreen/PanelProject.h"

inline constexpr int kAlarmScreen = 5;

inline CAlarmItem WordAlarm(int a_Word, int a_Mode, int a_Value, const char* a_Text = "")
{
    CAlarmItem alarm;
    alarm.m_Flags = CAlarmItem::FlagWordAlarm | quint32(a_Mode) << CAlarmItem::FlagCompareModeShift;
    alarm.m_Value = a_Value;
    alarm.m_Addr = PanelAddress(CAddr::WidthWord, "LW", a_Word, true);
    alarm.m_Message = QString::fromLatin1(a_Text);
    return alarm;
}

// Active while LW a_Word is not 0 (a word alarm "<>" 0).
inline CAlarmItem FlagAlarm(int a_Word, const char* a_Text, int a_BuzzerSeconds = 0)
{
    CAlarmItem alarm = WordAlarm(a_Word, CAlarmItem::CompareNotEqual, 0, a_Text);
    if (a_BuzzerSeconds > 0) {
        alarm.m_Flags |= CAlarmItem::FlagBuzzer;
        alarm.m_Buzzer = a_BuzzerSeconds;
    }
    return alarm;
}

class AlarmProjectTest : public PanelProjectTest {
protected:
    void SetUp() override
    {
        PanelProjectTest::SetUp();
        CAlarmTable& table = m_Project.GetAlarmTable();
        table.m_FontSize = 0;  // 8 pixels: the built-in font
        table.m_AlarmScreen = kAlarmScreen;
        table.m_Popup = true;
        AddScreen(kAlarmScreen, [this](CHMIFrame& a_Screen) {
            auto pList = std::make_unique<CEventListGE>();
            ListOptions(*pList);
            a_Screen.AddPart(std::move(pList));
        });
    }

    // The alarm list of the alarm screen, before it is compiled.
    virtual void ListOptions(CEventListGE&) {}

    void AddAlarm(const CAlarmItem& a_Alarm) { ASSERT_TRUE(m_Project.GetAlarmTable().AddItem(a_Alarm)); }

    // Clock of the simulator: 2026-05-07 at the given time.
    void SetClock(int a_Hour, int a_Minute, int a_Second = 0)
    {
        m_Sim.m_Platform.m_Rtc = {std::uint8_t(a_Second), std::uint8_t(a_Minute), std::uint8_t(a_Hour), 7, 5, 126};
    }

    CAlarmManager& Alarms() { return Context().GetAlarms(); }
    CSimContext& Context() { return m_Sim.Context(); }

    // The alarm list of the screen shown, or none.
    CAlarmListElement* ShownList()
    {
        const CScreen& screen = Panel().GetDisplay().GetScreen();
        for (int i = 0; i < screen.GetElementCount(); ++i)
            if (auto* list = dynamic_cast<CAlarmListElement*>(Panel().GetCache().Find(screen.GetElementRef(i).GetId())))
                return list;
        return nullptr;
    }
};
