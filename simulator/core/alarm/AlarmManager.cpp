/*
 * Watches the image's alarm conditions and keeps the active list, the history, the beep and the
 * alarm screen in step with them. Load reads the table and requests the addresses; each Scan then
 * reads the values and passes every change of state to Change, which updates the lists. Screens
 * are not switched directly: messages are posted to the display manager, and flags remember what
 * is wanted until the display has caught up. Both lists take new entries at the head, so index 0
 * is the newest.
 */
#include "simulator/core/alarm/AlarmManager.h"

#include "format/ImageLayout.h"
#include "simulator/core/comm/PortChannel.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/image/TextRes.h"
#include "simulator/core/platform/TickCounter.h"
#include "simulator/core/screen/DisplayManager.h"
#include "simulator/core/screen/PanelDisplay.h"
#include "simulator/core/screen/SystemSettings.h"

#include <array>

namespace IL = ImageLayout;

namespace {

// How a word value is compared with the record's limits A and B. In the two range modes B is the
// lower limit and A the upper one.
enum EWordMode : std::uint32_t {
    kModeBelowA = 0,
    kModeAboveB = 1,
    kModeInside = 2,
    kModeOutside = 3,
    kModeAtLeastB = 4,
    kModeAtMostA = 5,
};

}  // namespace

CAlarmManager::CAlarmManager(CHmiImage& a_Image, CPortChannels& a_Channels, CTickCounter& a_Ticks,
                             CPlatform& a_Platform)
    : m_Image(a_Image), m_Channels(a_Channels), m_Ticks(a_Ticks), m_Platform(a_Platform)
{
}

// The lists only link nodes that lie inside the conditions and the history pool, so they are
// detached while those objects still exist. The requests are withdrawn for the same reason before
// the items go.
CAlarmManager::~CAlarmManager()
{
    m_Active.DetachAll();
    m_History.DetachAll();
    for (const auto& alarm : m_Conditions)
        m_Channels.RemoveRequest(alarm->m_Item);
}

CAlarmManager::ELoadResult CAlarmManager::Load()
{
    // Requests are added only after the whole table has been read. A table that fails halfway can
    // therefore be dropped by clearing the conditions, with no request left on them.
    m_LoadResult = ReadTable();
    if (m_LoadResult != kLoaded) {
        m_Conditions.clear();
        m_DigitText.reset();
        m_Flags = 0;
        m_AlarmScreen = 0;
        return m_LoadResult;
    }
    // Internal addresses get no permanent request; ReadValue still reads them through the
    // channels.
    for (const auto& alarm : m_Conditions)
        if (!alarm->m_Item.GetAddress().IsInternal())
            m_Channels.AddRequest(alarm->m_Item, kRequestPermanent);
    return m_LoadResult;
}

// Checks each part of the table before reading it: first the fixed head, then the count, the list
// of record offsets and each record. One bad record refuses the whole table.
CAlarmManager::ELoadResult CAlarmManager::ReadTable()
{
    const std::uint32_t table = m_Image.GetAlarmTableOffset();
    const CImageView& view = m_Image.GetView();
    if (table == 0 || !view.Contains(table, IL::kAlarmRecordTableOffset))
        return kLoadNoTable;
    // The count is limited before 4 * count is used as a length. kMaxAlarms itself is already
    // refused.
    const std::uint32_t count = view.Dword(table + IL::kAlarmCountOffset);
    if (count >= kMaxAlarms)
        return kLoadTooMany;
    if (!view.Contains(table + IL::kAlarmRecordTableOffset, 4 * count))
        return kLoadBadTable;
    // Only the two configuration bits are taken from the image; the changed, waiting and shown
    // bits belong to the running program and start clear.
    m_Flags = view.Word(table + IL::kAlarmFlagsOffset) & (kFlagPopup | kFlagHistory);
    m_AlarmScreen = view.Word(table + IL::kAlarmScreenOffset);
    m_DigitText = CTextRes::Create(m_Image, view.Dword(table + IL::kAlarmDigitTextOffset));
    m_Conditions.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t record = view.Dword(table + IL::kAlarmRecordTableOffset + 4 * i);
        if (record == 0 || !view.Contains(record, IL::kAlarmRecordLength))
            return kLoadBadTable;
        const std::uint8_t* address = view.Bytes(record + IL::kAlarmRecordAddressOffset, IL::kAddressRecordLength);
        auto alarm = std::make_unique<CAlarmCondition>(
            CPlcAddrRec(std::span<const std::uint8_t>(address, IL::kAddressRecordLength)));
        alarm->m_Record = record;
        m_Conditions.push_back(std::move(alarm));
    }
    return kLoaded;
}

// With A = 100 and B = 10, the inside mode is active from 10 to 100 with both ends included, and
// the outside mode below 10 or above 100. An unknown mode is never active.
bool CAlarmManager::IsWordAlarmActive(std::uint32_t a_Mode, std::int32_t a_Value, std::int32_t a_A, std::int32_t a_B)
{
    switch (a_Mode) {
    case kModeBelowA:
        return a_Value < a_A;
    case kModeAboveB:
        return a_Value > a_B;
    case kModeInside:
        return a_B <= a_Value && a_Value <= a_A;
    case kModeOutside:
        return a_Value < a_B || a_Value > a_A;
    case kModeAtLeastB:
        return a_Value >= a_B;
    case kModeAtMostA:
        return a_Value <= a_A;
    default:
        return false;
    }
}

// Reads at most four bytes, lowest first. False means that no valid value is there, and Scan then
// leaves the alarm in its present state instead of treating it as gone.
bool CAlarmManager::ReadValue(CAlarmCondition& a_Alarm, std::int32_t& a_Value)
{
    CDataItem& item = a_Alarm.m_Item;
    const CPlcAddrRec& address = item.GetAddress();
    std::array<std::uint8_t, 4> bytes{};
    const std::uint32_t size = address.GetByteSize();
    const std::uint32_t delivered =
        m_Channels.Read(item, std::span(bytes).first(size < 4 ? size : 4), kRequestPermanent);
    if (delivered == 0 || !item.IsValid())
        return false;
    // The bytes FE FF give 0xFFFE, which a word address turns into -2.
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < delivered && i < 4; ++i)
        value |= std::uint32_t(bytes[i]) << (8 * i);
    // A word register holds a signed 16-bit number: 0xFFFF is -1.
    a_Value = address.IsWord() ? std::int16_t(value) : std::int32_t(value);
    return true;
}

bool CAlarmManager::IsActiveAt(const CAlarmCondition& a_Alarm, std::int32_t a_Value) const
{
    const CImageView& view = m_Image.GetView();
    const std::uint32_t flags = view.Dword(a_Alarm.m_Record + IL::kAlarmRecordFlagsOffset);
    // A bit alarm is active when the bit matches the wanted level: with kAlarmBitOnOne clear, a
    // value of 0 is the active one.
    if (!(flags & IL::kAlarmWord))
        return (a_Value != 0) == ((flags & IL::kAlarmBitOnOne) != 0);
    const auto a = static_cast<std::int32_t>(view.Dword(a_Alarm.m_Record + IL::kAlarmRecordAOffset));
    const auto b = static_cast<std::int32_t>(view.Dword(a_Alarm.m_Record + IL::kAlarmRecordBOffset));
    return IsWordAlarmActive((flags & IL::kAlarmModeMask) >> IL::kAlarmModeShift, a_Value, a, b);
}

// One pass over all conditions, then the screen and the beep. The changed flag is cleared first,
// so after the pass it tells whether this pass changed anything.
void CAlarmManager::Scan()
{
    m_Flags &= ~kFlagChanged;
    bool came = false;
    for (const auto& alarm : m_Conditions) {
        std::int32_t value = 0;
        if (!ReadValue(*alarm, value))
            continue;
        // Change runs for each alarm that differs, even after came is already true, because |=
        // always evaluates its right side.
        if (IsActiveAt(*alarm, value) != alarm->IsActive())
            came |= Change(*alarm);
    }
    if (came && (m_Flags & kFlagPopup)) {
        if (CanPopupAlarmScreen())
            ShowAlarmScreen();
        else
            m_Flags |= kFlagScreenWaiting;
    }
    BeepStep();
    // Messages still in the queue mean that the screen shown is not yet the one asked for, so the
    // comparison with the flags waits until the queue is empty.
    if (m_Panel && m_Panel->GetDisplay().GetQueuedCount() == 0)
        UpdateAlarmScreen();
}

// Flips the alarm's state, so it may be called only when the state really differs. Returns true
// when the alarm came and false when it went.
bool CAlarmManager::Change(CAlarmCondition& a_Alarm)
{
    a_Alarm.m_State ^= CAlarmEvent::kStateActive;
    const bool came = a_Alarm.IsActive();
    const CRtcBytes now = m_Platform.ReadRtc();
    if (came) {
        a_Alarm.m_Stamp = now;
        m_Active.AddHead(a_Alarm.m_Node);
        const CImageView& view = m_Image.GetView();
        const std::uint16_t beep = view.Word(a_Alarm.m_Record + IL::kAlarmRecordBeepOffset);
        // A longer beep replaces a running one, a shorter or equal one does not: 5 takes over from
        // 3, but 3 leaves a running 5 alone. The result of the slot call is dropped; it is made
        // for its effect on the slot that BeepStep measures with.
        if ((view.Dword(a_Alarm.m_Record + IL::kAlarmRecordFlagsOffset) & IL::kAlarmBeep) && beep > m_BeepLeft) {
            m_Ticks.IsSlotElapsed(kTickSlotAlarmBeep, 0);
            m_BeepLeft = beep;
        }
    } else {
        m_Active.Remove(a_Alarm.m_Node);
        // The alarm screen closes only when the last active alarm has gone.
        if (m_Active.IsEmpty())
            CloseAlarmScreen();
    }
    // Coming and going are separate history entries, each with its own time. The state is copied
    // after the flip, so an entry for a gone alarm is inactive and its row is inverted.
    if (m_Flags & kFlagHistory) {
        CAlarmEvent event;
        event.m_Record = a_Alarm.m_Record;
        event.m_State = a_Alarm.m_State;
        event.m_Stamp = came ? a_Alarm.m_Stamp : now;
        AddHistory(event);
    }
    m_Flags |= kFlagChanged;
    return came;
}

// The pool owns the entries and the list only orders them. Once kHistorySize entries exist, the
// oldest, at the list's end, is unlinked, overwritten and put back at the head.
void CAlarmManager::AddHistory(const CAlarmEvent& a_Event)
{
    CAlarmEvent* entry = nullptr;
    if (m_HistoryPool.size() < kHistorySize) {
        m_HistoryPool.push_back(std::make_unique<CAlarmEvent>());
        entry = m_HistoryPool.back().get();
    } else {
        entry = m_History.GetLast()->GetOwner<CAlarmEvent>();
        m_History.Remove(entry->m_Node);
    }
    // The fields are copied one by one so that the entry's own list node is left alone.
    entry->m_Record = a_Event.m_Record;
    entry->m_State = a_Event.m_State;
    entry->m_Stamp = a_Event.m_Stamp;
    m_History.AddHead(entry->m_Node);
}

std::uint32_t CAlarmManager::GetEntryCount(bool a_History) const
{
    return a_History ? m_History.GetCount() : m_Active.GetCount();
}

const CAlarmEvent* CAlarmManager::GetEntry(bool a_History, std::uint32_t a_Index) const
{
    const CListNode* node = (a_History ? m_History : m_Active).GetAt(a_Index);
    return node ? node->GetOwner<CAlarmEvent>() : nullptr;
}

void CAlarmManager::BeepStep()
{
    // m_BeepLeft holds the full length until the time is up; it is not counted down.
    if (m_BeepLeft == 0)
        return;
    // One short beep per main step; the platform's beep never waits for its tone.
    if (m_Panel)
        m_Panel->GetSettings().KeyBeep();
    if (m_Ticks.IsSlotElapsed(kTickSlotAlarmBeep, std::uint32_t(m_BeepLeft) * kBeepTicksPerUnit))
        m_BeepLeft = 0;
}

// An open popup blocks the alarm screen unless it is the screen saver. Without a panel or an alarm
// screen number nothing can open.
bool CAlarmManager::CanPopupAlarmScreen() const
{
    if (!m_Panel || m_AlarmScreen == 0)
        return false;
    const CScreen& screen = m_Panel->GetDisplay().GetScreen();
    return !screen.IsPopupShown() || screen.IsSaverScreenShown();
}

bool CAlarmManager::IsAlarmScreenShown() const
{
    return m_Panel && m_Panel->GetDisplay().GetScreen().IsAlarmScreenShown();
}

void CAlarmManager::ShowAlarmScreen()
{
    if (!CanPopupAlarmScreen())
        return;
    CDisplayManager& display = m_Panel->GetDisplay();
    const CScreen& screen = display.GetScreen();
    // Remembers where to go back to: the saver's own number if it was showing, otherwise the base
    // screen. It must be read before the popup message is posted.
    m_ReturnScreen =
        static_cast<std::uint16_t>(screen.IsSaverScreenShown() ? screen.GetNumber() : display.GetBaseScreen());
    display.PostMessage(CUiEvent::kOpenPopup, m_AlarmScreen);
    m_Flags = static_cast<std::uint16_t>((m_Flags | kFlagScreenShown) & ~kFlagScreenWaiting);
}

// If the alarm screen is not showing yet, only the flags are cleared and the return screen is
// kept. An opening message may still be queued; UpdateAlarmScreen closes the screen once it
// appears.
void CAlarmManager::CloseAlarmScreen()
{
    if (IsAlarmScreenShown()) {
        CDisplayManager& display = m_Panel->GetDisplay();
        const int back = m_ReturnScreen != 0 ? m_ReturnScreen : display.GetBaseScreen();
        display.PostMessage(CUiEvent::kClosePopup, static_cast<std::uint32_t>(back));
        m_ReturnScreen = 0;
    }
    m_Flags = static_cast<std::uint16_t>(m_Flags & ~(kFlagScreenWaiting | kFlagScreenShown));
}

// Settles what could not be done at once. A waiting alarm screen is tried again and keeps waiting
// while another popup blocks it. An alarm screen that is showing without its shown flag is closed,
// as when the last alarm went before the popup had opened.
void CAlarmManager::UpdateAlarmScreen()
{
    if (m_Flags & kFlagScreenWaiting)
        ShowAlarmScreen();
    if (IsAlarmScreenShown() && !(m_Flags & kFlagScreenShown))
        CloseAlarmScreen();
}

// Passes the request to the elements of the current screen, whichever screen that is. Elements not
// found in the cache are skipped.
void CAlarmManager::ScrollAlarmScreen(int a_Request)
{
    if (!m_Panel)
        return;
    CScreen& screen = m_Panel->GetDisplay().GetScreen();
    for (int i = 0; i < screen.GetElementCount(); ++i)
        if (CElement* element = m_Panel->GetCache().Find(screen.GetElementRef(i).GetId()))
            element->OnScroll(a_Request);
}
