#pragma once
// One alarm: a bit register that raises it on 1 (or 0), or a word register
// compared with a constant or a range; its text and buzzer time. Compiled as
// a 32-byte record (4-byte aligned):
//
//     0  DWORD flags        12  WORD buzzer seconds, WORD 0
//     4  DWORD value A      16  12-byte address record
//     8  DWORD value B      28  DWORD offset of the text resource (0: no text)
#include "model/address/Addr.h"

#include <QString>
#include <QtGlobal>

#include <utility>

class CArchive;
class CCompileContext;

class CAlarmItem {
public:
    static constexpr int kRecordSize = 32;

    // Bits of the flags.
    enum : quint32 {
        FlagWordAlarm = 0x01,  // else a bit alarm
        FlagCompareModeMask = 0x0E,
        FlagCompareModeShift = 1,
        FlagTriggerOnOne = 0x10,  // a bit alarm triggers on 1, else on 0
        FlagBuzzer = 0x20,
    };
    // Compare modes of a word alarm (flags bits 1-3).
    enum ECompareMode {
        CompareLess = 0,
        CompareGreater = 1,
        CompareEqual = 2,
        CompareNotEqual = 3,
        CompareGreaterEqual = 4,
        CompareLessEqual = 5,
    };

    // All numbers 0, no text, an address reset to a bit address.
    CAlarmItem();
    virtual ~CAlarmItem() = default;
    CAlarmItem(const CAlarmItem&) = default;
    CAlarmItem& operator=(const CAlarmItem&) = default;

    void Serialize(CArchive& a_Archive);
    // Appends the record (the caller has aligned the image) and the message
    // text in the alarm table's face and pixel size.
    void Compile(CCompileContext& a_Context, const QString& a_Face, int a_PixelSize);

    int GetCompareMode() const { return int((m_Flags & FlagCompareModeMask) >> FlagCompareModeShift); }
    // The pair (A, B) the firmware compares with, by compare mode and range.
    std::pair<qint32, qint32> GetComparisonValues() const;

    quint32 m_Flags = 0;
    qint32 m_Value = 0;
    bool m_Range = false;  // modes "==" and "<>" compare with [m_Lower, m_Upper]
    qint32 m_Upper = 0;
    qint32 m_Lower = 0;
    qint32 m_Buzzer = 0;  // seconds
    CAddr m_Addr;
    QString m_Message;
};

// Same address record, numbers and text (case-sensitive).
bool AlarmItemEquals(const CAlarmItem& a_Left, const CAlarmItem& a_Right);
