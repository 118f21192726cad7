#pragma once
// A register address: which value (or run of values) in a PLC on a port, or in
// the panel's own memory, an element, alarm, transfer or setting works on.
#include "format/ImageLayout.h"
#include "model/archive/RuntimeClass.h"

#include <QByteArray>
#include <QString>

#include <array>

struct RegAddrDef;

// The ports of the open project as new addresses see them. The project
// installs itself while it is the open one.
class IProjectPorts {
public:
    virtual ~IProjectPorts() = default;
    // Port 0-2 serial, 3 CAN.
    virtual bool IsPortEnabled(int a_Port) const = 0;
};
// Null: no project is open.
void SetOpenProjectPorts(const IProjectPorts* a_Ports);
const IProjectPorts* OpenProjectPorts();

// One flag per port (COM0, COM1, COM2, CAN), set by the communication settings
// for a port that was switched on or off or got another protocol; addresses on
// a flagged port fall back to the panel's own registers.
void SetPortResetFlag(int a_Port, bool a_Reset);
bool GetPortResetFlag(int a_Port);
void ClearPortResetFlags();

class CAddr : public CObject {
    DECLARE_SERIAL(CAddr)
public:
    enum EWidth { WidthBit = 0, WidthWord = 1, WidthDWord = 2 };
    static constexpr int kInternalPort = -1;
    static constexpr int kRecordSize = ImageLayout::kAddressRecordLength;
    using Record = std::array<quint8, kRecordSize>;

    // An internal bit address "LW.B" 0.
    CAddr();
    // The fields as declared, for a record to overwrite every one of them.
    explicit CAddr(CLoadTag) {}

    // Width as given; the first enabled port of the open project unless
    // a_InternalOnly, else the panel's own registers; everything else default.
    void Reset(int a_Width, bool a_InternalOnly);
    // A PLC address takes its protocol's default station; returns the station.
    int RefreshStation();
    void CopyFrom(const CAddr& a_Other);

    // The register type in the port's protocol; null for the internal port
    // and for a name the protocol does not have.
    const RegAddrDef* FindRegAddrDef() const;
    // Bytes 4 and 5 of the record; an internal name the panel does not know
    // is reported and gives 0 (a value size of 0).
    int GetRegIdForRegPrm() const;
    int GetRegTypeForRegPrm() const;
    int GetCompiledCount() const;
    int GetBitShift() const;
    bool IsBigEndian() const;
    // 0 bit, 1 byte, 2 word, 3 double word.
    int GetAddressUnit() const;
    // How many address units one value of this width spans.
    int GetAddressStep() const;
    // The address with its sub-address and index folded in, as compiled.
    quint32 GetComposedAddress() const;

    Record BuildRecord() const;
    // Both compile to the same record. Nothing is reported: comparing is no compile.
    bool HasSameRecord(const CAddr& a_Other) const;
    // Resets an address whose register type left its protocol, then appends the record.
    void Compile(QByteArray& a_Image);

    void OnPortReset();
    void OnPortsSwapped(int a_PortA, int a_PortB);

    void Serialize(CArchive& a_Archive) override;

    int GetWidth() const { return m_Width; }
    void SetWidth(int a_Width) { m_Width = a_Width; }
    int GetPort() const { return m_Port; }
    void SetPort(int a_Port) { m_Port = a_Port; }
    bool IsInternal() const { return m_Port == kInternalPort; }
    int GetStation() const { return m_Station; }
    void SetStation(int a_Station) { m_Station = a_Station; }
    const QString& GetRegName() const { return m_RegName; }
    void SetRegName(const QString& a_Name) { m_RegName = a_Name; }
    const QString& GetSecondText() const { return m_SecondText; }
    int GetAddress() const { return m_Address; }
    void SetAddress(int a_Address) { m_Address = a_Address; }
    bool HasSubAddress() const { return m_HasSubAddress; }
    void SetHasSubAddress(bool a_Has) { m_HasSubAddress = a_Has; }
    int GetSubAddress() const { return m_SubAddress; }
    void SetSubAddress(int a_SubAddress) { m_SubAddress = a_SubAddress; }
    bool HasIndex() const { return m_HasIndex; }
    void SetHasIndex(bool a_Has) { m_HasIndex = a_Has; }
    int GetIndex() const { return m_Index; }
    void SetIndex(int a_Index) { m_Index = a_Index; }
    bool IsBCD() const { return m_BCD; }
    void SetBCD(bool a_BCD) { m_BCD = a_BCD; }
    int GetLength() const { return m_Length; }
    void SetLength(int a_Length) { m_Length = a_Length; }

private:
    // The register type, looked up once for all the fields of a record:
    // every address of a project is compiled.
    struct CRegisterType;
    CRegisterType LookUpRegisterType() const;
    int RegIdForRegPrm(const CRegisterType& a_Type, bool a_bReport) const;
    int RegTypeForRegPrm(const CRegisterType& a_Type, bool a_bReport) const;
    int AddressUnit(const RegAddrDef* a_pReg) const;
    int BitShift(const RegAddrDef* a_pReg) const;
    quint32 ComposedAddress(const RegAddrDef* a_pReg) const;
    Record BuildRecord(const CRegisterType& a_Type, bool a_bReport) const;

    int m_Width = WidthBit;
    int m_Port = kInternalPort;
    int m_Station = 0;
    QString m_RegName;
    QString m_SecondText;
    int m_Address = 0;
    bool m_HasSubAddress = false;
    int m_SubAddress = 0;
    bool m_HasIndex = false;
    int m_Index = 0;
    bool m_BCD = false;
    int m_Length = 1;
};
