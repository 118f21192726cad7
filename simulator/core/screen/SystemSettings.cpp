/*
 * Drives the per-step housekeeping of the panel (screen switch from a PLC register, saver timing,
 * password and level words) and the login popup that guards elements. Screen changes are mostly
 * posted as messages to the display manager, so the saver's return screen and the active login are
 * kept as state until the wanted screen has come up. LoadItems has to run before InitScreenSwitch,
 * which polls nothing without a register item. A password typed into internal memory goes through
 * FindLevel, then to the popup manager, and last to the display's level.
 */
#include "simulator/core/screen/SystemSettings.h"

#include "format/ImageLayout.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/memory/InternalMemory.h"
#include "simulator/core/platform/TickCounter.h"
#include "simulator/core/screen/DisplayManager.h"
#include "simulator/core/screen/PanelDisplay.h"

#include <array>

namespace {

// Access record word of an element.
constexpr std::uint32_t kAccessLocked = 1u << 8;
constexpr int kAccessLevelShift = 10;
constexpr std::uint32_t kAccessLevelMask = 0x3F;

// Low byte first, at most four bytes: 0x34 0x12 gives 0x1234, and an empty span gives 0.
std::uint32_t ValueOf(std::span<const std::uint8_t> a_Bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < a_Bytes.size() && i < 4; ++i)
        value |= std::uint32_t(a_Bytes[i]) << (8 * i);
    return value;
}

}  // namespace

CSystemSettings::CSystemSettings(CPanelDisplay& a_Panel) : m_Panel(a_Panel) {}

// Withdraws the permanent poll while the item still exists; the members are destroyed only after
// this body. The current-screen register is never polled here, so it needs no such step.
CSystemSettings::~CSystemSettings()
{
    if (m_Registers[kScreenSwitchRegister])
        m_Panel.GetChannels().RemoveRequest(*m_Registers[kScreenSwitchRegister]);
}

const CImageView& CSystemSettings::Record() const
{
    return m_Panel.GetImage().GetSystemSettings();
}

std::uint32_t CSystemSettings::GetPassword(int a_Level) const
{
    // Levels count from 1 while the table counts from 0: level 3 is read 8 bytes into the password
    // table.
    if (a_Level < 1 || a_Level > int(ImageLayout::kSettingsPasswordCount))
        return 0;
    return Record().Dword(ImageLayout::kSettingsPasswordsOffset + 4 * std::uint32_t(a_Level - 1));
}

const CDataItem* CSystemSettings::GetRegister(int a_Index) const
{
    return a_Index >= 0 && a_Index < kRegisterCount ? m_Registers[a_Index].get() : nullptr;
}

void CSystemSettings::LoadItems()
{
    CHmiImage& image = m_Panel.GetImage();
    const std::uint32_t table = Record().Dword(ImageLayout::kSettingsControlTableOffset);
    if (table == 0)
        return;
    const CImageView& view = image.GetView();
    const std::uint32_t count = view.Byte(table);
    const std::uint16_t mask = view.Word(table + 2);
    // Any other count leaves both items null, and the methods that use them then do nothing.
    if (count != 1 && count != 2)
        return;
    // One record per set mask bit, in bit order, up to the count: a table
    // with only the current-screen register holds that one record.
    image.Seek(static_cast<std::int32_t>(table + ImageLayout::kControlTableHeadLength));
    std::uint32_t read = 0;
    for (int position = 0; position < kRegisterCount && read < count; ++position) {
        if (!(mask >> position & 1))
            continue;
        const CImageView record = image.MapRecord();
        // Ends the loading but keeps an item built before this one.
        if (record.IsEmpty())
            return;
        ++read;
        m_Registers[position] = std::make_unique<CDataItem>(
            CPlcAddrRec(std::span<const std::uint8_t>(record.Bytes(0, record.Size()), record.Size())));
    }
}

void CSystemSettings::InitScreenSwitch()
{
    if (m_Registers[kScreenSwitchRegister])
        m_Panel.GetChannels().AddRequest(*m_Registers[kScreenSwitchRegister], kRequestPermanent);
}

void CSystemSettings::Step()
{
    StepScreenSwitch();
    StepSaver();
    StepPassword();
    StepLevelWord();
}

// Acts on a change of the register, not on its value, so a PLC that holds the number does not
// force its screen back in every step.
void CSystemSettings::StepScreenSwitch()
{
    CDataItem* item = m_Registers[kScreenSwitchRegister].get();
    if (!item)
        return;
    std::array<std::uint8_t, 4> value{};
    const std::uint32_t size = item->GetAddress().GetByteSize();
    const std::uint32_t delivered =
        m_Panel.GetChannels().Read(*item, std::span(value).first(size < 4 ? size : 4), kRequestPermanent);
    // A missing or failed read leaves the last value alone, so the same number coming back after a
    // dropout causes no second switch.
    if (delivered == 0 || !item->IsValid())
        return;
    const std::uint32_t number = ValueOf(std::span(value).first(delivered < 4 ? delivered : 4));
    if (number != m_LastSwitchValue && number != 0)
        m_Panel.GetDisplay().PostMessage(CUiEvent::kGotoScreen, number);
    // Zero is remembered too, although it switches nothing: 5, 5 opens screen 5 once, while 5, 0,
    // 5 posts it twice.
    m_LastSwitchValue = number;
}

void CSystemSettings::StepSaver()
{
    const std::uint32_t minutes = static_cast<std::uint32_t>(GetSaverMinutes());
    if (IsSaverActive() || minutes == 0)
        return;
    // With 600 ticks to the minute, a setting of 5 waits for 3000 idle ticks.
    if (!m_Panel.GetTicks().IsSlotElapsed(kTickSlotSaverIdle, minutes * kSaverTicksPerMinute))
        return;
    CDisplayManager& display = m_Panel.GetDisplay();
    const CScreen& screen = display.GetScreen();
    int back = screen.GetNumber();
    // The saver must not return to the system screen itself. If screen 4 asked for the login shown
    // there, the way back is 4; without a login it is the base screen.
    if (back != 0 && back == GetSystemScreen()) {
        const CPopupManager& popups = m_Panel.GetPopups();
        back = popups.IsActive() ? popups.GetReturnScreen() : display.GetBaseScreen();
    }
    if (back == 0)
        back = display.GetBaseScreen();
    // A return screen other than 0 is also the mark that the saver is active, which stops this
    // method from starting it again.
    m_SaverReturn = static_cast<std::uint16_t>(back);
    if (!(GetFlags() & kFlagSaverBacklightOnly))
        display.PostMessage(CUiEvent::kOpenPopup, static_cast<std::uint32_t>(GetSaverScreen()));
    m_Panel.SetBacklight(false);
}

// Searches from the highest level down, so if levels 2 and 5 share a password, 5 wins. Level 1 is
// bit 0 of the mask, and a level whose bit is clear is skipped even when its password matches.
int CSystemSettings::FindLevel(std::uint32_t a_Value) const
{
    const std::uint16_t mask = GetPasswordMask();
    for (int level = int(ImageLayout::kSettingsPasswordCount); level >= 1; --level)
        if ((mask >> (level - 1) & 1) && GetPassword(level) == a_Value)
            return level;
    return 0;
}

void CSystemSettings::StepPassword()
{
    CInternalMemory& memory = m_Panel.GetMemory();
    if (!memory.IsPasswordWritten())
        return;
    const int level = FindLevel(memory.GetDword(CInternalMemory::kPasswordWord));
    if (level > 0) {
        // Must come before SetLevel: the popup manager saves the display's present level here, and
        // after the change it would save the new one, leaving RestoreLevel nothing to go back to.
        m_Panel.GetPopups().OnLevelEntered(level);
        m_Panel.GetDisplay().SetLevel(static_cast<std::uint8_t>(level));
    }
    // The entry is never left readable in the registers.
    memory.SetDword(CInternalMemory::kPasswordWord, 0);
    // Unknown passwords get here as well, so each entry is tried once.
    memory.ClearPasswordWritten();
}

// The word can lower the level but not raise it. At level 5, writing 2 drops the level to 2, while
// writing 7 is undone by putting 5 back into the word.
void CSystemSettings::StepLevelWord()
{
    CInternalMemory& memory = m_Panel.GetMemory();
    CDisplayManager& display = m_Panel.GetDisplay();
    const std::uint16_t word = memory.GetWord(CInternalMemory::kLevelWord);
    if (word < display.GetLevel())
        display.SetLevel(static_cast<std::uint8_t>(word));
    else if (word > display.GetLevel())
        memory.SetWord(CInternalMemory::kLevelWord, display.GetLevel());
}

void CSystemSettings::WriteCurrentScreen(int a_Number)
{
    CDataItem* item = m_Registers[kCurrentScreenRegister].get();
    if (!item)
        return;
    // Low byte first: screen 300 is sent as 0x2C, 0x01, 0, 0.
    const std::array<std::uint8_t, 4> bytes{static_cast<std::uint8_t>(a_Number),
                                            static_cast<std::uint8_t>(a_Number >> 8), 0, 0};
    m_Panel.GetChannels().Write(*item, bytes);
}

bool CSystemSettings::OnUserInput()
{
    m_Panel.SetBacklight(true);
    // The result is dropped; the call is made for its effect on the idle slot that StepSaver waits
    // on.
    m_Panel.GetTicks().IsSlotElapsed(kTickSlotSaverIdle, 0);
    if (!IsSaverActive())
        return false;
    CloseScreenSaver();
    return true;
}

void CSystemSettings::CloseScreenSaver()
{
    const int back = m_SaverReturn;
    m_Panel.GetDisplay().PostMessage(CUiEvent::kClosePopup, static_cast<std::uint32_t>(back));
    // Asked for after the close is posted, so that the login follows the return to the old screen.
    // No element waits for it (id 0), so the level entered is kept.
    if (GetFlags() & kFlagSaverNeedsLogin)
        m_Panel.GetPopups().RequestLogin(back, 0, GetSaverLoginLevel(), 0, false);
    m_SaverReturn = 0;
}

// Without this, waking would undo a switch made while the panel was dark: if the saver began on
// screen 3 and the base screen then became 8, it returns to 8.
void CSystemSettings::OnGotoDone(int a_BaseScreen)
{
    if (!m_Panel.IsBacklightOn() && m_SaverReturn != 0)
        m_SaverReturn = static_cast<std::uint16_t>(a_BaseScreen);
}

void CSystemSettings::KeyBeep()
{
    if (!(GetFlags() & kFlagNoKeyBeep))
        m_Panel.Beep(kKeyBeepMs);
}

// Replaces whatever login was stored before. A request made from the system screen itself returns
// to the base screen, since returning to the popup would never end the login.
void CPopupManager::RequestLogin(int a_ReturnScreen, int a_CloseScreen, int a_Level, std::uint32_t a_ElementId,
                                 bool a_Temporary)
{
    CDisplayManager& display = m_Panel.GetDisplay();
    const int system = m_Panel.GetSettings().GetSystemScreen();
    m_ReturnScreen = static_cast<std::uint16_t>(a_ReturnScreen == system ? display.GetBaseScreen() : a_ReturnScreen);
    m_CloseScreen = static_cast<std::uint16_t>(a_CloseScreen);
    m_RequiredLevel = static_cast<std::uint8_t>(a_Level);
    m_Element = a_ElementId;
    m_Temporary = a_Temporary;
    // Forgets the level of an earlier login; RestoreLevel does nothing until OnLevelEntered has
    // saved a new one.
    m_SavedLevel = kNoSavedLevel;
    m_Active = true;
    display.PostMessage(CUiEvent::kOpenPopup, static_cast<std::uint32_t>(system));
}

bool CPopupManager::CheckAccessLevel(std::uint32_t a_Record) const
{
    const CImageView& view = m_Panel.GetImage().GetView();
    // An offset outside the image counts as no record, which allows access.
    if (a_Record == 0 || !view.Contains(a_Record, 4))
        return true;
    // The lock is tested first, so no level, however high, opens a locked element.
    if (view.Dword(a_Record) & kAccessLocked)
        return false;
    return m_Panel.GetDisplay().GetLevel() >= GetAccessLevel(view, a_Record);
}

int CPopupManager::GetAccessLevel(const CImageView& a_View, std::uint32_t a_Record)
{
    if (a_Record == 0 || !a_View.Contains(a_Record, 4))
        return 0;
    // The shift is done before the mask: 0x0C00 shifted by 10 gives level 3.
    return static_cast<int>(a_View.Dword(a_Record) >> kAccessLevelShift & kAccessLevelMask);
}

// A level that is too low leaves the popup waiting. A sufficient one only posts the close; the
// login stays active until ActivatePendingElement sees the return screen loaded.
void CPopupManager::OnLevelEntered(int a_Level)
{
    if (!m_Active || a_Level < m_RequiredLevel)
        return;
    CDisplayManager& display = m_Panel.GetDisplay();
    m_SavedLevel = display.GetLevel();
    display.PostMessage(CUiEvent::kClosePopup, m_ReturnScreen);
}

void CPopupManager::Cancel()
{
    CDisplayManager& display = m_Panel.GetDisplay();
    if (m_Active) {
        // A close screen of 0 means that there is nothing to post.
        if (m_CloseScreen > 0)
            display.PostMessage(CUiEvent::kClosePopup, m_CloseScreen);
        m_Active = false;
        return;
    }
    display.ClosePopup();
}

void CPopupManager::RestoreLevel()
{
    if (m_SavedLevel != kNoSavedLevel)
        m_Panel.GetDisplay().SetLevel(m_SavedLevel);
}

void CPopupManager::ActivatePendingElement(CScreen& a_Screen)
{
    // Other screens loaded in between, the system screen among them, leave the login waiting.
    if (!m_Active || a_Screen.GetNumber() != m_ReturnScreen)
        return;
    if (m_Element != 0) {
        for (int i = 0; i < a_Screen.GetElementCount(); ++i) {
            const CElementRef& ref = a_Screen.GetElementRef(i);
            if (ref.GetId() != m_Element)
                continue;
            // The element may have to be made at this point, which changes the reference, hence
            // the cast.
            if (CElement* element = const_cast<CElementRef&>(ref).GetElement(m_Panel, a_Screen))
                element->OnPress();
            break;
        }
        // Only after the press, so that the element acts under the level just entered.
        if (m_Temporary)
            RestoreLevel();
    }
    m_Active = false;
    m_Element = 0;
}
