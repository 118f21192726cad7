#pragma once
// One of the project's serial ports 0-2: whether it is used, the protocol it
// speaks (by protocol id), its line settings, station and driver values.
#include "format/ImageLayout.h"
#include "model/archive/RuntimeClass.h"
#include "model/ports/CommAdvancedParams.h"

#include <QByteArray>

class CPortCom : public CObject {
    DECLARE_SERIAL(CPortCom)
public:
    static constexpr int kBlockSize = ImageLayout::kComPortRecordLength;

    explicit CPortCom(int a_PortIndex = 0) : m_PortIndex(a_PortIndex) {}

    void Serialize(CArchive& a_Archive) override;
    // Appends the 36-byte port block when the port is used; returns the bytes appended.
    int Compile(QByteArray& a_Image) const;
    // Used, and its port's protocol description has register types.
    bool HasRegisters() const;
    // Copies enabled and every setting, port index included.
    void CopyFrom(const CPortCom& a_Other);
    // Exchanges every setting with a_Other; each keeps its own port index.
    void SwapWith(CPortCom& a_Other);

    int m_Enabled = 0;
    int m_PortIndex = 0;
    int m_ProtocolId = 0;
    int m_SerialType = 0;   // index: 0 RS232, 1 RS485, 2 RS422
    int m_Baud = 0;         // index 0-8
    int m_DataBits = 0;     // index: 0 seven, 1 eight
    int m_Parity = 0;       // index: 0 none, 1 odd, 2 even
    int m_StopBits = 0;     // index: 0 one, 1 two
    int m_StationFlag = 0;  // the protocol uses station numbers
    int m_Station = 0;
    CommAdvancedParams m_Advanced;

private:
    // The nine line settings between enabled and the driver values, in record order.
    std::array<int*, 9> LineSettings();
};
