/*
 * Writes a version, the enabled flag and, only while that flag is set, the port index and protocol
 * id; loading tests the same flag before it reads further.
 */
#include "model/ports/PortCan.h"

#include "model/archive/Archive.h"

IMPLEMENT_SERIAL(CPortCan, CObject, 1)

void CPortCan::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        a_Archive << quint32(1) << qint32(m_Enabled);
        if (m_Enabled)
            a_Archive << qint32(m_PortIndex) << qint32(m_ProtocolId);
        return;
    }
    a_Archive.ReadDWord();  // version
    m_Enabled = a_Archive.ReadInt();
    if (m_Enabled) {
        m_PortIndex = a_Archive.ReadInt();
        m_ProtocolId = a_Archive.ReadInt();
    }
}

int CPortCan::Compile(QByteArray&) const
{
    return 0;
}
