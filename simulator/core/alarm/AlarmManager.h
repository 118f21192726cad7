#pragma once

#include "simulator/core/comm/DataItem.h"
#include "simulator/core/containers/NodeList.h"
#include "simulator/core/platform/Platform.h"

#include <cstdint>
#include <memory>
#include <vector>

class CHmiImage;
class CPanelDisplay;
class CPortChannels;
class CTextRes;
class CTickCounter;

// One row of an alarm list: an alarm as it is now, or as it was at a change
// (history). The record stays in the image.
struct CAlarmEvent {
    static constexpr std::uint8_t kStateActive = 0x01;

    bool IsActive() const { return (m_State & kStateActive) != 0; }

    std::uint32_t m_Record = 0;  // image offset of the alarm record
    std::uint8_t m_State = 0;
    CRtcBytes m_Stamp{};  // when it came, or for a history entry of one that went, when it went
    CListNode m_Node{this};
};

// One watched alarm: its state and stamp, its value through the permanent
// poll, and its place in the active list.
struct CAlarmCondition : CAlarmEvent {
    explicit CAlarmCondition(const CPlcAddrRec& a_Address) : m_Item(a_Address) {}

    CDataItem m_Item;
};

// Watches the alarm table of the image once per main step: bit alarms and
// word values compared with limits. Keeps the active alarms and the history
// (newest first), pops the alarm screen up and sounds the beeper.
class CAlarmManager {
public:
    // Tables with this many alarms or more are beyond the run-time's limit.
    static constexpr std::uint32_t kMaxAlarms = 256;
    static constexpr std::uint32_t kHistorySize = 1024;
    static constexpr std::uint32_t kBeepTicksPerUnit = 10;

    enum EFlag : std::uint16_t {
        kFlagPopup = 0x0001,          // a new alarm pops the alarm screen up (image)
        kFlagChanged = 0x0002,        // an alarm changed in this scan
        kFlagScreenWaiting = 0x0100,  // the alarm screen waits to be shown
        kFlagScreenShown = 0x0200,    // the alarm screen is shown by the manager
        kFlagHistory = 0x8000,        // keep a history (image)
    };

    enum ELoadResult {
        kLoadNoTable,  // the image has no alarm table: nothing is watched
        kLoaded,
        kLoadTooMany,   // kMaxAlarms or more: refused, nothing is watched
        kLoadBadTable,  // a record outside the image: refused, nothing is watched
    };

    CAlarmManager(CHmiImage& a_Image, CPortChannels& a_Channels, CTickCounter& a_Ticks, CPlatform& a_Platform);
    ~CAlarmManager();
    CAlarmManager(const CAlarmManager&) = delete;
    CAlarmManager& operator=(const CAlarmManager&) = delete;

    // The screens, the popups and the key beep; without them alarms are still
    // watched and listed.
    void AttachPanel(CPanelDisplay* a_Panel) { m_Panel = a_Panel; }

    // Start-up: reads the table and polls every PLC address of it permanently.
    ELoadResult Load();
    ELoadResult GetLoadResult() const { return m_LoadResult; }
    // Main step: every alarm once, then the beeper and the alarm screen.
    void Scan();

    // Pops the alarm screen up unless another popup (other than the screen
    // saver) is shown; closing it returns to the screen it covered.
    void ShowAlarmScreen();
    void CloseAlarmScreen();
    bool CanPopupAlarmScreen() const;
    bool IsAlarmScreenShown() const;
    // Scroll request 2 (down the list) or 3 (back) to every element of the screen shown.
    void ScrollAlarmScreen(int a_Request);

    std::uint32_t GetAlarmCount() const { return static_cast<std::uint32_t>(m_Conditions.size()); }
    const CAlarmCondition& GetCondition(std::uint32_t a_Index) const { return *m_Conditions[a_Index]; }
    std::uint16_t GetFlags() const { return m_Flags; }
    bool IsChanged() const { return (m_Flags & kFlagChanged) != 0; }
    int GetAlarmScreen() const { return m_AlarmScreen; }
    int GetReturnScreen() const { return m_ReturnScreen; }
    std::uint16_t GetBeepTimeLeft() const { return m_BeepLeft; }
    // The glyphs of "0123456789:.-/ " in the table's font; none without them.
    const CTextRes* GetDigitText() const { return m_DigitText.get(); }

    // The active alarms or the history, newest first.
    std::uint32_t GetEntryCount(bool a_History) const;
    const CAlarmEvent* GetEntry(bool a_History, std::uint32_t a_Index) const;

    // Whether a word alarm of comparison mode a_Mode is active at a_Value.
    static bool IsWordAlarmActive(std::uint32_t a_Mode, std::int32_t a_Value, std::int32_t a_A, std::int32_t a_B);

private:
    ELoadResult ReadTable();
    // The alarm's value; false when it cannot be read now.
    bool ReadValue(CAlarmCondition& a_Alarm, std::int32_t& a_Value);
    bool IsActiveAt(const CAlarmCondition& a_Alarm, std::int32_t a_Value) const;
    // Returns whether the alarm came.
    bool Change(CAlarmCondition& a_Alarm);
    void AddHistory(const CAlarmEvent& a_Event);
    void BeepStep();
    void UpdateAlarmScreen();

    CHmiImage& m_Image;
    CPortChannels& m_Channels;
    CTickCounter& m_Ticks;
    CPlatform& m_Platform;
    CPanelDisplay* m_Panel = nullptr;

    ELoadResult m_LoadResult = kLoadNoTable;
    std::vector<std::unique_ptr<CAlarmCondition>> m_Conditions;
    std::unique_ptr<CTextRes> m_DigitText;
    std::uint16_t m_Flags = 0;
    std::uint16_t m_AlarmScreen = 0;
    std::uint16_t m_ReturnScreen = 0;
    std::uint16_t m_BeepLeft = 0;  // units of kBeepTicksPerUnit ticks
    CNodeList m_Active;
    CNodeList m_History;
    // History entries, made as needed up to kHistorySize, then the oldest is reused.
    std::vector<std::unique_ptr<CAlarmEvent>> m_HistoryPool;
};
