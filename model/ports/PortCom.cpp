/*
 * Keeps one serial port's settings, moves them to and from the project archive and packs them into
 * a fixed-size block of the compiled image. Both directions of Serialize walk the list from
 * LineSettings, then the driver values, so reading and writing share one field order. Compile
 * turns setting indexes into panel values through CommuUtils and leaves the image alone for a port
 * not in use.
 */
#include "model/ports/PortCom.h"

#include "format/ImageLayout.h"
#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/library/PLCConfig.h"
#include "model/ports/CommuUtils.h"

#include <QtEndian>

#include <utility>

IMPLEMENT_SERIAL(CPortCom, CObject, 1)

std::array<int*, 9> CPortCom::LineSettings()
{
    // Pointers let one list serve both writing and reading. Their order is the order in the file,
    // so moving an entry makes existing projects load into the wrong fields.
    return {&m_PortIndex, &m_ProtocolId, &m_SerialType,  &m_Baud,   &m_DataBits,
            &m_Parity,    &m_StopBits,   &m_StationFlag, &m_Station};
}

void CPortCom::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        a_Archive << quint32(1) << qint32(m_Enabled);
        if (m_Enabled) {
            for (int* setting : LineSettings())
                a_Archive << qint32(*setting);
            for (int value : m_Advanced.ToArray())
                a_Archive << qint32(value);
        }
        return;
    }
    a_Archive.ReadDWord();  // version
    m_Enabled = a_Archive.ReadInt();
    // A port not in use keeps the settings it had.
    if (m_Enabled) {
        for (int* setting : LineSettings())
            *setting = a_Archive.ReadInt();
        // The count is fixed by CommAdvancedParams, not stored, so a change of kCount changes the
        // record's length.
        std::array<int, CommAdvancedParams::kCount> values;
        for (int& value : values)
            value = a_Archive.ReadInt();
        m_Advanced = CommAdvancedParams::FromArray(values);
    }
}

int CPortCom::Compile(QByteArray& a_Image) const
{
    if (!m_Enabled)
        return 0;
    const CommAdvancedParams& a = m_Advanced;
    // Zero-filled first, so bytes that no line below sets go out as 0.
    quint8 block[kBlockSize] = {};
    using namespace ImageLayout;
    block[kPortIndexOffset] = quint8(m_PortIndex);
    block[kPortSerialTypeOffset] = quint8(CommuUtils::SerialTypeCompileValue(m_SerialType));
    block[kPortDataBitsOffset] = quint8(CommuUtils::DataBitCompileValue(m_DataBits));
    block[kPortParityOffset] = quint8(CommuUtils::VerifyBitCompileValue(m_Parity));
    qToLittleEndian(quint32(CommuUtils::BaudRateCompileValue(m_Baud)), block + kPortBaudOffset);
    block[kPortStopBitsOffset] = quint8(CommuUtils::StopBitCompileValue(m_StopBits));
    block[kPortStationFlagOffset] = m_StationFlag ? 1 : 0;
    qToLittleEndian(quint16(m_ProtocolId), block + kPortProtocolOffset);
    qToLittleEndian(quint32(a.m_CommTimeout), block + kPortCommTimeoutOffset);
    qToLittleEndian(quint32(a.m_ProtocolTimeout1), block + kPortProtocolTimeout1Offset);
    qToLittleEndian(quint32(a.m_ProtocolTimeout2), block + kPortProtocolTimeout2Offset);
    qToLittleEndian(quint16(m_Station), block + kPortStationOffset);
    qToLittleEndian(quint16(a.m_WordsPerPacket), block + kPortWordsPerPacketOffset);
    qToLittleEndian(quint16(a.m_BitsPerPacket), block + kPortBitsPerPacketOffset);
    block[kPortWordGapOffset] = quint8(a.m_WordGap);
    block[kPortBitGapOffset] = quint8(a.m_BitGap);
    block[kPortIntervalOffset] = quint8(a.m_CommInterval);
    block[kPortMessageTimeOffset] = quint8(a.m_MessageTime);
    block[kPortRetriesOffset] = quint8(a.m_Retries);
    // The image holds the inverse of the setting: m_RetryFlag 0 gives 1, any other value gives 0.
    block[kPortCutOffOffset] = a.m_RetryFlag == 0 ? 1 : 0;
    AppendBytes(a_Image, block, kBlockSize);
    return kBlockSize;
}

bool CPortCom::HasRegisters() const
{
    // The answer follows the protocol last loaded into this port's shared description, not
    // m_ProtocolId itself.
    const CPLCConfig* config = GetPortConfig(m_PortIndex);
    return m_Enabled && config && config->HasRegisters();
}

void CPortCom::CopyFrom(const CPortCom& a_Other)
{
    *this = a_Other;
}

void CPortCom::SwapWith(CPortCom& a_Other)
{
    std::swap(*this, a_Other);
    // The full swap also moved the indexes, and this second swap puts them back: ports 0 and 2
    // briefly hold 2 and 0, then 0 and 2 again.
    std::swap(m_PortIndex, a_Other.m_PortIndex);
}
