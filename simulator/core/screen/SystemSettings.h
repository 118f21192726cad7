#pragma once

#include "simulator/core/comm/DataItem.h"
#include "simulator/core/image/ImageView.h"

#include <cstdint>
#include <memory>

class CPanelDisplay;
class CScreen;

// The system settings record of the image, read in place, and what it drives
// in every main step: the screen switch from the PLC, the screen saver and
// the password and level words.
class CSystemSettings {
public:
    enum EFlag : std::uint32_t {
        kFlagSaverBacklightOnly = 0x01,
        kFlagSaverNeedsLogin = 0x02,
        kFlagNoKeyBeep = 0x04,
        kFlagDwordWordSwap = 0x08,
        kFlagFocusStyleMask = 0x30,
        kFlagEnglish = 0x40,
        kFlagCommonScreen = 0x80,
    };
    enum EFocusStyle { kFocusInverted = 0, kFocusBlinkingFrame = 1 };
    enum ERegister { kScreenSwitchRegister = 0, kCurrentScreenRegister = 1, kRegisterCount = 2 };

    static constexpr std::uint32_t kSaverTicksPerMinute = 600;
    static constexpr std::uint32_t kKeyBeepMs = 30;

    explicit CSystemSettings(CPanelDisplay& a_Panel);
    ~CSystemSettings();

    // Builds the two register items from the control table.
    void LoadItems();
    // The screen-switch register is polled for the whole run.
    void InitScreenSwitch();
    void Step();
    // Written (queued) through the current-screen register.
    void WriteCurrentScreen(int a_Number);
    // On every change of the keys and every wheel step: wakes the panel;
    // true when the input only ended the screen saver.
    bool OnUserInput();
    void KeyBeep();
    // After a successful goto: a saver that waits with the backlight off
    // returns to the new base screen.
    void OnGotoDone(int a_BaseScreen);

    std::uint32_t GetFlags() const { return Record().Dword(0); }
    int GetStartScreen() const { return Record().Word(4); }
    int GetSaverScreen() const { return Record().Word(6); }
    int GetSaverMinutes() const { return Record().Word(8); }
    int GetSaverLoginLevel() const { return Record().Byte(10); }
    std::uint16_t GetPasswordMask() const { return Record().Word(12); }
    std::uint32_t GetPassword(int a_Level) const;  // levels 1-8
    int GetSystemScreen() const { return Record().Word(52); }
    int GetCommonScreen() const { return Record().Word(54); }
    int GetFocusStyle() const { return (GetFlags() & kFlagFocusStyleMask) >> 4; }
    bool IsDwordWordSwap() const { return GetFlags() & kFlagDwordWordSwap; }
    bool HasCommonScreen() const { return GetFlags() & kFlagCommonScreen; }
    // 0 Chinese, 1 English.
    int GetLanguage() const { return GetFlags() & kFlagEnglish ? 1 : 0; }

    const CDataItem* GetRegister(int a_Index) const;
    bool IsSaverActive() const { return m_SaverReturn != 0; }
    int GetSaverReturnScreen() const { return m_SaverReturn; }
    // Highest enabled level whose password equals a_Value; 0 for none.
    int FindLevel(std::uint32_t a_Value) const;

private:
    const CImageView& Record() const;
    void StepScreenSwitch();
    void StepSaver();
    void StepPassword();
    void StepLevelWord();
    void CloseScreenSaver();

    CPanelDisplay& m_Panel;
    std::unique_ptr<CDataItem> m_Registers[kRegisterCount];
    std::uint16_t m_SaverReturn = 0;
    std::uint32_t m_LastSwitchValue = 0;
};

// A login: the system screen shown as a popup until a high enough level is
// entered, then back to the screen and element that asked for it.
class CPopupManager {
public:
    static constexpr std::uint8_t kNoSavedLevel = 255;

    explicit CPopupManager(CPanelDisplay& a_Panel) : m_Panel(a_Panel) {}

    void RequestLogin(int a_ReturnScreen, int a_CloseScreen, int a_Level, std::uint32_t a_ElementId, bool a_Temporary);
    void OnLevelEntered(int a_Level);
    void Cancel();
    void RestoreLevel();
    // After every screen load: presses the element waiting for the login.
    void ActivatePendingElement(CScreen& a_Screen);

    // An element's access record (offset 0: none): bit 8 locks the element,
    // bits 10-15 give the level it needs. Allowed without a record, else
    // when not locked and the current level reaches the one needed.
    bool CheckAccessLevel(std::uint32_t a_Record) const;
    static int GetAccessLevel(const CImageView& a_View, std::uint32_t a_Record);

    bool IsActive() const { return m_Active; }
    bool IsTemporaryLogin() const { return m_Temporary; }
    void ClearActive() { m_Active = false; }
    int GetReturnScreen() const { return m_ReturnScreen; }
    bool IsReturnScreen(int a_Number) const { return m_ReturnScreen == a_Number; }
    bool HasPendingElement() const { return m_Element != 0; }
    bool IsPendingElement(std::uint32_t a_Id) const { return m_Element != 0 && m_Element == a_Id; }
    int GetRequiredLevel() const { return m_RequiredLevel; }

private:
    CPanelDisplay& m_Panel;
    bool m_Active = false;
    bool m_Temporary = false;
    std::uint8_t m_RequiredLevel = 0;
    std::uint8_t m_SavedLevel = kNoSavedLevel;
    std::uint16_t m_ReturnScreen = 0;
    std::uint16_t m_CloseScreen = 0;
    std::uint32_t m_Element = 0;
};
