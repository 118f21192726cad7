#pragma once
// The project's CAN port 3: whether it is used and the protocol it speaks.
#include "model/archive/RuntimeClass.h"

#include <QByteArray>

class CPortCan : public CObject {
    DECLARE_SERIAL(CPortCan)
public:
    static constexpr int kPortIndex = 3;

    void Serialize(CArchive& a_Archive) override;
    // The CAN port has no block in the image: nothing is appended.
    int Compile(QByteArray& a_Image) const;

    int m_Enabled = 0;
    int m_PortIndex = kPortIndex;
    int m_ProtocolId = 0;
};
