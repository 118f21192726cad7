#pragma once
// One data transfer: copies a run of registers to another, periodically or
// when a trigger bit changes, optionally only on one screen and a limited
// number of times. Compiled as a 48-byte record (4-byte aligned):
//
//     0  DWORD flags                   28  trigger address record
//     4  source address record         40  DWORD period (100 ms)
//    16  destination address record    44  WORD screen, WORD count
//
// The count fields of the source and destination records carry the transfer
// length (half of it, rounded up, for double words).
#include "model/address/Addr.h"

#include <QtGlobal>

class CArchive;
class CCompileContext;

class CDataTransferItem {
public:
    static constexpr int kRecordSize = 48;

    // Trigger types of a triggered transfer (0 for a timed one).
    enum ETriggerType {
        TriggerNone = 0,
        TriggerRising = 1,   // "OFF->ON"
        TriggerFalling = 2,  // "ON->OFF"
        TriggerEither = 3,   // "ON<->OFF"
    };
    // Bits of the compiled flags.
    enum : quint32 {
        FlagTimed = 0x01,
        FlagTriggerRising = 0x02,
        FlagTriggerFalling = 0x04,
        FlagOnScreen = 0x10,
        FlagLimitedCount = 0x20,
    };

    // The three addresses at their defaults, every number 0.
    CDataTransferItem() = default;
    virtual ~CDataTransferItem() = default;
    CDataTransferItem(const CDataTransferItem&) = default;
    CDataTransferItem& operator=(const CDataTransferItem&) = default;

    void Serialize(CArchive& a_Archive);
    // Appends the record (the caller has aligned the image). A source or
    // destination whose register type left its protocol becomes an address of
    // the panel's own registers, here and in the project.
    void Compile(CCompileContext& a_Context);

    quint32 GetCompiledFlags() const;

    void OnPortReset();
    void OnPortsSwapped(int a_PortA, int a_PortB);

    bool m_Timed = false;
    int m_TriggerType = TriggerNone;
    CAddr m_Trigger;
    CAddr m_Source;
    CAddr m_Destination;
    qint32 m_Period = 0;   // 100 ms units
    quint16 m_Screen = 0;  // 0: every screen
    quint16 m_Count = 0;   // 0: no limit
    quint16 m_Length = 0;  // bits or words
};

// Same three address records and numbers.
bool DataTransferItemEquals(const CDataTransferItem& a_Left, const CDataTransferItem& a_Right);
