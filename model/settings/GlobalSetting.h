#pragma once
// The project-wide behaviour of the panel: start-up screen, screen saver,
// password screen and the eight level passwords, key beep, byte order, focus
// display, common screen, and the control address through which the PLC
// switches screens and learns the current one. Section 0 of the image:
//
//     0  DWORD flags              16  8 DWORD level passwords
//     4  WORD  initial screen     48  DWORD offset of the control table (0: none)
//     6  WORD  saver screen       52  WORD  password screen
//     8  WORD  saver minutes      54  WORD  common screen
//    10  BYTE  password level + 1, BYTE 0
//    12  WORD  password mask, WORD 0
//
// The control table follows when control flags bit 0 or 1 is set: BYTE count
// of those bits, BYTE 0, WORD control flags, then one address record per bit
// (bit 0 the screen-switch register, bit 1 the current-screen register, the
// latter one address step after the former when both are set).
#include "format/ImageLayout.h"
#include "model/address/Addr.h"

#include <QtGlobal>

#include <array>

class CArchive;
class CCompileContext;

class CGlobalSetting {
public:
    static constexpr int kLevelCount = ImageLayout::kSettingsPasswordCount;
    static constexpr int kRecordSize = ImageLayout::kSystemSettingsLength;

    // Bits of the flags.
    enum : quint32 {
        FlagSaverBacklightOnly = 0x01,  // else the saver shows the saver screen
        FlagPasswordOnResume = 0x02,
        FlagKeyBeepOff = 0x04,
        FlagSwapDoubleWords = 0x08,
        FlagFocusDisplayMask = 0x30,  // 0 inverted, 1 blinking
        FlagFocusDisplayShift = 4,
        FlagStatusTextLanguage = 0x40,
        FlagCommonScreen = 0x80,
    };
    // Bits of the control flags.
    enum : quint32 {
        ControlSwitchScreen = 0x01,  // the PLC switches screens
        ControlReportScreen = 0x02,  // the panel reports the current screen
        ControlCommonScreen = 0x80,  // copy of FlagCommonScreen
    };

    // The defaults of a new project; the level passwords from DefaultLevelPassword::Get.
    CGlobalSetting();
    virtual ~CGlobalSetting() = default;
    CGlobalSetting(const CGlobalSetting&) = default;
    CGlobalSetting& operator=(const CGlobalSetting&) = default;

    void Serialize(CArchive& a_Archive);
    // Appends the 56-byte record and the control table; the image is aligned to 4.
    void Compile(CCompileContext& a_Context) const;

    void OnPortReset() { m_ControlAddr.OnPortReset(); }
    void OnPortsSwapped(int a_PortA, int a_PortB) { m_ControlAddr.OnPortsSwapped(a_PortA, a_PortB); }

    quint32 GetFlags() const { return m_Flags; }
    void SetFlags(quint32 a_Flags) { m_Flags = a_Flags; }
    quint16 GetInitialScreen() const { return m_InitialScreen; }
    void SetInitialScreen(quint16 a_Screen) { m_InitialScreen = a_Screen; }
    quint16 GetSaverScreen() const { return m_SaverScreen; }
    void SetSaverScreen(quint16 a_Screen) { m_SaverScreen = a_Screen; }
    quint16 GetSaverMinutes() const { return m_SaverMinutes; }
    void SetSaverMinutes(quint16 a_Minutes) { m_SaverMinutes = a_Minutes; }
    // 0-7 for levels 1-8.
    quint8 GetPasswordLevel() const { return m_PasswordLevel; }
    void SetPasswordLevel(quint8 a_Level) { m_PasswordLevel = a_Level; }
    quint16 GetPasswordMask() const { return m_PasswordMask; }
    void SetPasswordMask(quint16 a_Mask) { m_PasswordMask = a_Mask; }
    // a_Level 0-7 for levels 1-8; another level reads 0 and writes nothing.
    quint32 GetLevelPassword(int a_Level) const;
    void SetLevelPassword(int a_Level, quint32 a_Password);
    // All eight levels take one password.
    void FillLevelPasswords(quint32 a_Password) { m_LevelPasswords.fill(a_Password); }
    const std::array<quint32, kLevelCount>& GetLevelPasswords() const { return m_LevelPasswords; }
    quint16 GetPasswordScreen() const { return m_PasswordScreen; }
    void SetPasswordScreen(quint16 a_Screen) { m_PasswordScreen = a_Screen; }
    quint16 GetCommonScreen() const { return m_CommonScreen; }
    void SetCommonScreen(quint16 a_Screen) { m_CommonScreen = a_Screen; }
    quint32 GetControlFlags() const { return m_ControlFlags; }
    void SetControlFlags(quint32 a_Flags) { m_ControlFlags = a_Flags; }
    CAddr& GetControlAddr() { return m_ControlAddr; }
    const CAddr& GetControlAddr() const { return m_ControlAddr; }
    void SetControlAddr(const CAddr& a_Addr) { m_ControlAddr.CopyFrom(a_Addr); }

private:
    quint32 m_Flags = FlagSaverBacklightOnly;
    quint16 m_InitialScreen = 1;
    quint16 m_SaverScreen = 0;
    quint16 m_SaverMinutes = 3;
    quint8 m_PasswordLevel = 0;
    quint16 m_PasswordMask = 0xFF;
    std::array<quint32, kLevelCount> m_LevelPasswords = {};
    quint16 m_PasswordScreen = 1;
    quint16 m_CommonScreen = 1;
    quint32 m_ControlFlags = 0;
    CAddr m_ControlAddr;
};
