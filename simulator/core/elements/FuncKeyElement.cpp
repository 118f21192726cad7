/*
 * Turns a press of a panel key or touch area into the one action its image record holds. Load
 * fills the action and the access record; OnPress checks the level, then RunAction changes the
 * screen, writes item 1 or queues a word operation. A repeating key also goes through StartRepeat,
 * which leaves a copy in the element cache for Update to repeat until OnRelease. Keys with open or
 * close actions do nothing on a press and act in OnScreenEvent.
 */
#include "simulator/core/elements/FuncKeyElement.h"

#include "format/ImageLayout.h"
#include "format/LittleEndian.h"
#include "simulator/core/alarm/AlarmManager.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/image/TextRes.h"
#include "simulator/core/lcd/Surface.h"
#include "simulator/core/memory/InternalMemory.h"
#include "simulator/core/screen/CommStatus.h"
#include "simulator/core/screen/DisplayManager.h"
#include "simulator/core/screen/PanelDisplay.h"
#include "simulator/core/value/ValueCodec.h"

#include <array>
#include <memory>

namespace {

constexpr int kWrittenItem = 1;
constexpr std::uint32_t kActionRecordSize = CDataItem::kOperationSize;

// What keys do when their screen opens or closes, and the popup change
// after which the switch in LW 246 skips it.
struct CScreenActions {
    int m_Event;
    int m_SkippedOnPopup;
    std::uint8_t m_SetBit;
    std::uint8_t m_ResetBit;
    std::uint8_t m_WriteValue;
};
// The pairing is crossed: the open action is skipped when the change was a popup closing, the
// close action when it was a popup opening.
constexpr CScreenActions kScreenActions[] = {
    {CWidget::kScreenOpened, CDisplayManager::kChangePopupClose, CKeyActionRec::kSetBitOnOpen,
     CKeyActionRec::kResetBitOnOpen, CKeyActionRec::kWriteValueOnOpen},
    {CWidget::kScreenClosing, CDisplayManager::kChangePopupOpen, CKeyActionRec::kSetBitOnClose,
     CKeyActionRec::kResetBitOnClose, CKeyActionRec::kWriteValueOnClose},
};

}  // namespace

CKeyActionRec CKeyActionRec::Read(CHmiImage& a_Image)
{
    // Laid out as a key operation, but with the first DWORD in place of the code.
    std::array<std::uint8_t, kActionRecordSize> bytes{};
    a_Image.ReadRecord(bytes.data(), kActionRecordSize);
    const CKeyOperation fields = CKeyOperation::FromRecord(bytes);
    CKeyActionRec record;
    // Here m_Code carries the whole first DWORD, with length, key and options; GetCode later picks
    // the action out of bits 8 to 15.
    record.m_Word = fields.m_Code;
    record.m_Param = fields.m_Step;
    record.m_Limit = fields.m_Limit;
    record.m_Delay = fields.m_Delay;
    record.m_Interval = fields.m_Interval;
    return record;
}

bool CKeyActionRec::IsRepeating() const
{
    const std::uint8_t code = GetCode();
    return code == kAddRepeating || code == kSubtractRepeating || code == kAddWrappingRepeating;
}

CKeyOperation CKeyActionRec::ToOperation() const
{
    CKeyOperation operation;
    // Only the action byte goes into the operation; the key and option bits of m_Word stay behind.
    operation.m_Code = GetCode();
    operation.m_Step = m_Param;
    operation.m_Limit = m_Limit;
    operation.m_Delay = m_Delay;
    operation.m_Interval = m_Interval;
    return operation;
}

bool CFuncKeyElement::Load(std::uint32_t a_Id)
{
    // One object is loaded for key after key, so the fields are cleared before anything can fail;
    // otherwise a failed load would leave the previous key's action in place.
    m_Action = CKeyActionRec();
    m_AccessRecord = 0;
    m_RepeatDelay = 0;
    if (!CElement::Load(a_Id))
        return false;
    CHmiImage& image = m_Panel.GetImage();
    image.Seek(static_cast<std::int32_t>(m_TypeData));
    m_Action = CKeyActionRec::Read(image);
    // The access record follows the action record, so it can be mapped only once Read has moved
    // the image's cursor past the action.
    const CImageView access = image.MapRecord();
    m_AccessRecord = access.IsEmpty() ? 0 : access.Origin();
    SetFlag(kFlagTextInverse, m_Action.Has(CKeyActionRec::kInverse));
    // Touch areas and editor keys show only what they draw over.
    SetFlag(kFlagTransparent, m_Action.GetCode() == CKeyActionRec::kEditorKey || m_Action.GetKey() == 0);
    SetFlag(kFlagVisible, image.GetTableEntry(GetResourceTable(ImageLayout::kTextTable), 0) != 0);
    return true;
}

bool CFuncKeyElement::CheckAccess() const
{
    return m_Panel.GetPopups().CheckAccessLevel(m_AccessRecord);
}

CWidget* CFuncKeyElement::MatchEvent(const CUiEvent& a_Event)
{
    const bool key = a_Event.m_Type >= CUiEvent::kKeyDown && a_Event.m_Type <= CUiEvent::kLastKeyEvent;
    // Key 0 means no bound key and is ruled out first, so that a key event with parameter 0 cannot
    // match every touch area. Events that do not match go on to the base class.
    if (key && m_Action.GetKey() != 0 && a_Event.m_Param == m_Action.GetKey())
        return this;
    return CElement::MatchEvent(a_Event);
}

CWidget* CFuncKeyElement::HitTest(CLcdPoint a_Point)
{
    // An editor key takes no touch; it is reached through its bound hardware key in MatchEvent.
    if (m_Action.GetCode() == CKeyActionRec::kEditorKey)
        return nullptr;
    return CElement::HitTest(a_Point);
}

bool CFuncKeyElement::OnPress()
{
    if (CheckAccess()) {
        RunAction();
        return true;
    }
    // The action is not run or remembered here; the press only asks for a login at the level of
    // the access record.
    RequestLogin(m_AccessRecord, m_Action.Has(CKeyActionRec::kTemporaryLogin));
    return true;
}

void CFuncKeyElement::RunAction()
{
    CDisplayManager& display = m_Panel.GetDisplay();
    switch (m_Action.GetCode()) {
    case CKeyActionRec::kGotoScreen: {
        // The alarm screen is only ever shown as a popup over the screen it covers.
        CAlarmManager& alarms = m_Panel.GetAlarms();
        // Screen 0 stands for no alarm screen; without this test a key with parameter 0 would
        // count as going to it.
        if (alarms.GetAlarmScreen() != 0 && m_Action.m_Param == alarms.GetAlarmScreen())
            alarms.ShowAlarmScreen();
        else
            display.PostMessage(CUiEvent::kGotoScreen, static_cast<std::uint32_t>(m_Action.m_Param));
        break;
    }
    case CKeyActionRec::kGoBack:
        display.GoBack();
        break;
    case CKeyActionRec::kSystemScreen:
        display.PostMessage(CUiEvent::kOpenPopup, static_cast<std::uint32_t>(m_Panel.GetSettings().GetSystemScreen()));
        break;
    case CKeyActionRec::kAlarmScreen:
        m_Panel.GetAlarms().ShowAlarmScreen();
        break;
    case CKeyActionRec::kSetBit:
        WriteBit(true);
        break;
    case CKeyActionRec::kResetBit:
        WriteBit(false);
        break;
    case CKeyActionRec::kMomentaryBit:
        // The bit stays on while the key is down: OnRelease writes 0 and clears the held mark set
        // here.
        WriteBit(true);
        display.GetScreen().SetKeyHeld(true);
        break;
    case CKeyActionRec::kWriteValue:
        WriteValue(m_Action.m_Param);
        break;
    case CKeyActionRec::kToggleBit:
    case CKeyActionRec::kAdd:
    case CKeyActionRec::kSubtract:
    case CKeyActionRec::kAddWrapping:
        QueueOperation();
        break;
    case CKeyActionRec::kAddRepeating:
    case CKeyActionRec::kSubtractRepeating:
    case CKeyActionRec::kAddWrappingRepeating:
        // With the option the first operation comes at the press, without it only after the delay.
        // For delay 5 and interval 2 that is 0, 5, 7, 9 ticks against 5, 7, 9.
        if (m_Action.Has(CKeyActionRec::kActAtPress))
            QueueOperation();
        StartRepeat();
        break;
    case CKeyActionRec::kEditorKey:
        m_Panel.GetEditor().BeginKeyMode(m_Id);
        break;
    default:
        break;
    }
}

bool CFuncKeyElement::OnRelease()
{
    if (m_Action.GetCode() == CKeyActionRec::kMomentaryBit) {
        WriteBit(false);
        m_Panel.GetDisplay().GetScreen().SetKeyHeld(false);
    }
    // A delay of 0 keeps Update from queuing further operations.
    m_RepeatDelay = 0;
    return true;
}

void CFuncKeyElement::OnScreenEvent(int a_Event)
{
    for (const CScreenActions& actions : kScreenActions) {
        if (actions.m_Event != a_Event)
            continue;
        const bool popupSwitch =
            (m_Panel.GetMemory().GetWord(CInternalMemory::kSwitchesWord) & kPopupActionSwitch) != 0;
        // Each event has one row in the table, so returning here skips no other action.
        if (popupSwitch && m_Panel.GetDisplay().GetChangeKind() == actions.m_SkippedOnPopup)
            return;
        const std::uint8_t code = m_Action.GetCode();
        if (code == actions.m_SetBit)
            WriteBit(true);
        else if (code == actions.m_ResetBit)
            WriteBit(false);
        else if (code == actions.m_WriteValue)
            WriteValue(m_Action.m_Param);
    }
}

bool CFuncKeyElement::Update()
{
    if (m_RepeatDelay != 0 && IsIntervalElapsed(m_RepeatDelay)) {
        if (m_Action.IsRepeating())
            QueueOperation();
        // The first wait is the delay, later ones the interval. An interval of 0 ends the repeat
        // after one operation, as 0 means not repeating.
        m_RepeatDelay = m_Action.m_Interval;
    }
    // A key shows only its text: the register it writes is never read back.
    UpdateEditState();
    return false;
}

void CFuncKeyElement::Draw(CSurface& a_Surface)
{
    if (const CTextRes* text = GetText(0))
        text->Draw(a_Surface, a_Surface.GetRect(), HasFlag(kFlagTextInverse));
}

void CFuncKeyElement::Paint(CDisplayManager& a_Display)
{
    // The key-mode cursor is the key's whole rectangle, also for an editor
    // key that draws nothing itself; inverted only when the key is redrawn whole.
    const CValueEditor& editor = m_Panel.GetEditor();
    if (editor.IsKeyMode() && editor.IsEditing(m_Id) && editor.IsBlinkOff()) {
        const CLcdRect clip = GetClipRect();
        for (int i = 0; const CLcdRect* dirty = a_Display.GetDirtyRect(i); ++i) {
            // The intersection equals the clip only if this dirty rectangle covers the whole key.
            // For a key at columns 10 to 29, a dirty area of 0 to 19 leaves 10 to 19, and no
            // cursor is set.
            if (clip.Intersect(*dirty) == clip) {
                a_Display.SetCursorRect(clip);
                break;
            }
        }
    }
    CElement::Paint(a_Display);
}

void CFuncKeyElement::WriteBit(bool a_On)
{
    CDataItem* item = m_Items ? m_Items->GetItem(kWrittenItem) : nullptr;
    if (!item)
        return;
    const std::uint8_t value = a_On ? 1 : 0;
    m_Panel.GetChannels().Write(*item, std::span(&value, 1));
}

void CFuncKeyElement::WriteValue(std::int32_t a_Value)
{
    CDataItem* item = m_Items ? m_Items->GetItem(kWrittenItem) : nullptr;
    if (!item)
        return;
    // Both the signed and the unsigned reading are accepted, so a 2-byte register takes -32768 to
    // 65535: -1 and 65535 are written as the same bytes, while 70000 is refused.
    const std::uint32_t size = item->GetAddress().IsDword() ? 4 : 2;
    // A value the register cannot hold is refused, not cut to its low bits.
    if (!CValueCodec::FitsSigned(a_Value, size) && !CValueCodec::FitsUnsigned(a_Value, size)) {
        m_Panel.GetCommStatus().SetBit(CCommStatus::kBitEntryRefused);
        return;
    }
    std::array<std::uint8_t, 4> bytes{};
    LittleEndian::Put32(bytes.data(), static_cast<std::uint32_t>(a_Value));
    // The low byte comes first, so the first 2 bytes are the complete value for a word register.
    m_Panel.GetChannels().Write(*item, std::span(bytes).first(size));
}

void CFuncKeyElement::QueueOperation()
{
    if (CDataItem* item = m_Items ? m_Items->GetItem(kWrittenItem) : nullptr)
        m_Panel.GetChannels().QueueOperation(*item, m_Action.ToOperation().ToRecord());
}

void CFuncKeyElement::StartRepeat()
{
    m_RepeatDelay = m_Action.m_Delay;
    // The result is dropped; the call is made for the tick stamp, from which the delay is counted
    // and which the copy takes over below.
    IsIntervalElapsed(0);
    // The shared object is loaded again for every key: the repeat lives in a
    // copy that serves this key until its screen closes.
    CElementCache& cache = m_Panel.GetCache();
    // One copy per key id is enough: a later press finds it here and adds no second.
    if (cache.Find(m_Id))
        return;
    auto copy = std::make_unique<CFuncKeyElement>(m_Panel);
    if (!copy->Create(CLcdRect(), &m_Panel.GetDisplay().GetScreen(), m_Id, 0))
        return;
    // Set only after Create, because Load puts m_RepeatDelay back to 0.
    copy->m_RepeatDelay = m_RepeatDelay;
    copy->m_TickStamp = m_TickStamp;
    cache.Add(std::move(copy));
}
