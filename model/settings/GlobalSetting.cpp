#include "model/settings/GlobalSetting.h"

#include "format/ImageLayout.h"
#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/settings/DefaultLevelPassword.h"

#include <QtEndian>

namespace {
constexpr quint32 kArchiveVersion = 3;
}

using namespace ImageLayout;

CGlobalSetting::CGlobalSetting()
{
    FillLevelPasswords(DefaultLevelPassword::Get());
    m_ControlAddr.Reset(CAddr::WidthWord, false);
}

quint32 CGlobalSetting::GetLevelPassword(int a_Level) const
{
    return a_Level >= 0 && a_Level < kLevelCount ? m_LevelPasswords[a_Level] : 0;
}

void CGlobalSetting::SetLevelPassword(int a_Level, quint32 a_Password)
{
    if (a_Level >= 0 && a_Level < kLevelCount)
        m_LevelPasswords[a_Level] = a_Password;
}

// Reading must follow the writing order field by field, because the archive holds bare values
// without names. A new field needs a higher version and a matching condition in the read branch.
void CGlobalSetting::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << m_Flags << m_InitialScreen << m_SaverMinutes << m_SaverScreen << m_PasswordLevel
                  << m_PasswordMask;
        for (quint32 password : m_LevelPasswords)
            a_Archive << password;
        a_Archive << m_ControlFlags << m_PasswordScreen << m_CommonScreen;
        m_ControlAddr.Serialize(a_Archive);
        return;
    }
    const quint32 version = a_Archive.ReadDWord();
    a_Archive >> m_Flags >> m_InitialScreen >> m_SaverMinutes >> m_SaverScreen >> m_PasswordLevel >> m_PasswordMask;
    for (quint32& password : m_LevelPasswords)
        a_Archive >> password;
    a_Archive >> m_ControlFlags;
    // Version 1 has neither of these two screens and version 2 lacks the common screen; a missing
    // one becomes screen 1.
    m_PasswordScreen = version >= 2 ? a_Archive.ReadWord() : 1;
    m_CommonScreen = version >= 3 ? a_Archive.ReadWord() : 1;
    m_ControlAddr.Serialize(a_Archive);
}

void CGlobalSetting::Compile(CCompileContext& a_Context) const
{
    QByteArray& image = a_Context.Image();
    const qsizetype start = image.size();
    quint8 record[kRecordSize] = {};
    qToLittleEndian(m_Flags, record + kSettingsFlagsOffset);
    qToLittleEndian(m_InitialScreen, record + kSettingsInitialScreenOffset);
    qToLittleEndian(m_SaverScreen, record + kSettingsSaverScreenOffset);
    qToLittleEndian(m_SaverMinutes, record + kSettingsSaverMinutesOffset);
    // The image counts levels from 1, so stored level 0 is written as 1 and level 7 as 8.
    record[kSettingsPasswordLevelOffset] = quint8(m_PasswordLevel + 1);
    qToLittleEndian(m_PasswordMask, record + kSettingsPasswordMaskOffset);
    for (int level = 0; level < kLevelCount; ++level)
        qToLittleEndian(m_LevelPasswords[level], record + kSettingsPasswordsOffset + 4 * level);
    qToLittleEndian(m_PasswordScreen, record + kSettingsPasswordScreenOffset);
    qToLittleEndian(m_CommonScreen, record + kSettingsCommonScreenOffset);
    AppendBytes(image, record, kRecordSize);

    const bool switchScreen = m_ControlFlags & ControlSwitchScreen;
    const bool reportScreen = m_ControlFlags & ControlReportScreen;
    if (!switchScreen && !reportScreen)
        return;
    // The offset counts from the start of the image, not of the record, and must be taken before
    // the table is appended.
    WriteDWordAt(image, start + kSettingsControlTableOffset, quint32(image.size()));
    AppendSingleByte(image, quint8(int(switchScreen) + int(reportScreen)));
    AppendSingleByte(image, 0);
    AppendWord(image, quint16(m_ControlFlags));

    // The current-screen register follows the screen-switch register when both are used.
    // A copy, so that the revalidation of the compile leaves the project's address alone.
    CAddr addr;
    addr.CopyFrom(m_ControlAddr);
    for (bool used : {switchScreen, reportScreen}) {
        if (!used)
            continue;
        addr.Compile(image);
        // Advances only after a register that is used. With both bits set, address 100 and a step
        // of 1 give 100 and 101; with reporting alone, the current-screen register takes 100
        // itself.
        addr.SetAddress(addr.GetAddress() + addr.GetAddressStep());
    }
}
