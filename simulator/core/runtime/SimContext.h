#pragma once

#include "simulator/core/alarm/AlarmManager.h"
#include "simulator/core/comm/PortChannel.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/memory/InternalMemory.h"
#include "simulator/core/memory/RetentiveFile.h"
#include "simulator/core/platform/Platform.h"
#include "simulator/core/platform/TickCounter.h"
#include "simulator/core/plc/SimPlc.h"
#include "simulator/core/transfer/DataTransfer.h"
#include "simulator/core/trend/TrendBuffer.h"

#include <string>

// The home of the run-time's feature objects, which the firmware kept in
// singletons: created in start-up order, destroyed in reverse, and reaching
// each other through the context. It needs no window and no LCD, so a test
// builds it (or any single feature over its few references) on its own.
class CSimContext {
public:
    explicit CSimContext(CPlatform& a_Platform);
    ~CSimContext();
    CSimContext(const CSimContext&) = delete;
    CSimContext& operator=(const CSimContext&) = delete;

    CPlatform& GetPlatform() { return m_Platform; }
    CTickCounter& GetTickCounter() { return m_Ticks; }
    const CTickCounter& GetTickCounter() const { return m_Ticks; }
    CHmiImage& GetImage() { return m_Image; }
    const CHmiImage& GetImage() const { return m_Image; }

    // The image's path; the retentive file lies beside it.
    void SetImagePath(const std::string& a_Path);
    const std::string& GetImagePath() const { return m_ImagePath; }

    CRetentiveFile& GetRetentiveFile() { return m_Retentive; }
    CInternalMemory& GetInternalMemory() { return m_Memory; }
    CSimPlc& GetSimPlc() { return m_Plc; }
    CPortChannels& GetChannels() { return m_Channels; }
    CAlarmManager& GetAlarms() { return m_Alarms; }
    CTrendBufferSet& GetTrends() { return m_Trends; }
    CDataTransferSet& GetTransfers() { return m_Transfers; }

private:
    CPlatform& m_Platform;
    CTickCounter m_Ticks;
    std::string m_ImagePath;
    CHmiImage m_Image;
    CRetentiveFile m_Retentive;
    CInternalMemory m_Memory;
    CSimPlc m_Plc;
    CPortChannels m_Channels;
    CAlarmManager m_Alarms;
    CTrendBufferSet m_Trends;
    CDataTransferSet m_Transfers;
};
