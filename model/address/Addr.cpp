#include "model/address/Addr.h"

#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/diag/Diagnostics.h"
#include "model/library/PLCConfig.h"
#include "model/strings/StringTable.h"

#include <QtEndian>

IMPLEMENT_SERIAL(CAddr, CObject, 0)

namespace {
// Serial ports 0-2 and the CAN port 3.
constexpr int kPortCount = 4;

// Not owned. While it is null, Reset finds no enabled port and gives an internal address.
const IProjectPorts* g_pOpenProjectPorts = nullptr;
std::array<bool, kPortCount> g_PortResetFlags = {};

// Version 2 appended the index flag and the index; version 1 archives end after the length.
constexpr int kArchiveVersion = 2;

// Register ids of the panel's own memory.
struct InternalRegister {
    QStringView name;
    int id;
    int valueSize;  // low nibble of the type byte
};
// Names match exactly and case-sensitively. The bit registers have value size 0, so the low nibble
// of their type byte stays 0.
constexpr InternalRegister kInternalRegisters[] = {
    {u"LW.B", 0xF9, 0},
    {u"LW", 0xFF, 2},
    {u"RW.B", 0xF8, 0},
    {u"RW", 0xFE, 2},
};

const InternalRegister* FindInternalRegister(const QString& a_Name)
{
    for (const InternalRegister& reg : kInternalRegisters) {
        if (a_Name == reg.name)
            return &reg;
    }
    return nullptr;
}

bool IsValidPort(int a_Port)
{
    return a_Port >= 0 && a_Port < kPortCount;
}

// Bytes one value of a width takes, and bytes one step of an address unit spans.
int ValueBytes(int a_Width)
{
    // A bit has no whole-byte size and gives 0.
    return a_Width == CAddr::WidthWord ? 2 : a_Width == CAddr::WidthDWord ? 4 : 0;
}

int UnitBytes(int a_Unit)
{
    // Unit 0 (bit) and units out of range both give 0, which GetAddressStep must test before it
    // divides.
    static constexpr int bytes[] = {0, 1, 2, 4};
    return a_Unit >= 0 && a_Unit < 4 ? bytes[a_Unit] : 0;
}
}  // namespace

void SetOpenProjectPorts(const IProjectPorts* a_Ports)
{
    g_pOpenProjectPorts = a_Ports;
}

const IProjectPorts* OpenProjectPorts()
{
    return g_pOpenProjectPorts;
}

void SetPortResetFlag(int a_Port, bool a_Reset)
{
    // The internal port, -1, fails this check too, so it can never carry a flag.
    if (IsValidPort(a_Port))
        g_PortResetFlags[a_Port] = a_Reset;
}

bool GetPortResetFlag(int a_Port)
{
    return IsValidPort(a_Port) && g_PortResetFlags[a_Port];
}

void ClearPortResetFlags()
{
    g_PortResetFlags.fill(false);
}

CAddr::CAddr()
{
    Reset(WidthBit, false);
}

void CAddr::Reset(int a_Width, bool a_InternalOnly)
{
    m_Width = a_Width;
    m_Port = kInternalPort;
    if (!a_InternalOnly && g_pOpenProjectPorts) {
        for (int port = 0; port < kPortCount; ++port) {
            // The lowest enabled port wins: with ports 1 and 3 enabled, a new address goes to port
            // 1.
            if (g_pOpenProjectPorts->IsPortEnabled(port)) {
                m_Port = port;
                break;
            }
        }
    }
    // Cleared first because RefreshStation leaves the station alone when the port has no
    // configuration.
    m_Station = 0;
    RefreshStation();
    // The panel's own name is set even when a PLC port was chosen. If that port's protocol lacks
    // the name, Compile moves the address to the internal port.
    m_RegName = a_Width == WidthBit ? QStringLiteral("LW.B") : QStringLiteral("LW");
    m_SecondText.clear();
    m_Address = 0;
    m_HasSubAddress = a_Width == WidthBit;
    m_SubAddress = 0;
    m_HasIndex = false;
    m_Index = 0;
    m_BCD = false;
    // The length counts words, so a single double word has length 2 and GetCompiledCount turns it
    // back into 1.
    m_Length = a_Width == WidthDWord ? 2 : 1;
}

int CAddr::RefreshStation()
{
    if (const CPLCConfig* config = GetPortConfig(m_Port))
        m_Station = config->StationDefault;
    return m_Station;
}

void CAddr::CopyFrom(const CAddr& a_Other)
{
    *this = a_Other;
}

const RegAddrDef* CAddr::FindRegAddrDef() const
{
    const CPLCConfig* config = GetPortConfig(m_Port);
    // Bit and word registers are looked up separately, so the same name can give another result
    // after a change of width.
    return config ? config->FindRegByName(m_Width == WidthBit, m_RegName) : nullptr;
}

// A PLC register's definition (null for the panel's own registers and for a
// name the protocol does not have), or the panel register's entry.
struct CAddr::CRegisterType {
    const RegAddrDef* pPlc = nullptr;
    const InternalRegister* pInternal = nullptr;
};

CAddr::CRegisterType CAddr::LookUpRegisterType() const
{
    // At most one of the two pointers is set, and both are null for an unknown name.
    if (IsInternal())
        return {nullptr, FindInternalRegister(m_RegName)};
    return {FindRegAddrDef(), nullptr};
}

int CAddr::GetRegIdForRegPrm() const
{
    return RegIdForRegPrm(LookUpRegisterType(), true);
}

int CAddr::GetRegTypeForRegPrm() const
{
    return RegTypeForRegPrm(LookUpRegisterType(), true);
}

int CAddr::RegIdForRegPrm(const CRegisterType& a_Type, bool a_bReport) const
{
    if (!IsInternal())
        return a_Type.pPlc ? a_Type.pPlc->ID : 0;
    if (a_Type.pInternal)
        return a_Type.pInternal->id;
    // Silent when called for a comparison, so that only compiling and the public getters report
    // the name.
    if (a_bReport)
        Diagnostics::Report(
            QStringLiteral("[CAddr::GetRegIdForRegPrm]Not support this register type: %1").arg(m_RegName));
    return 0;
}

int CAddr::RegTypeForRegPrm(const CRegisterType& a_Type, bool a_bReport) const
{
    int valueSize = 0;
    if (!IsInternal()) {
        valueSize = ValueBytes(m_Width);
    } else if (a_Type.pInternal) {
        valueSize = a_Type.pInternal->valueSize;
    } else if (a_bReport) {
        Diagnostics::Report(
            QStringLiteral("[CAddr::GetRegTypeForRegPrm]Not support this register type: %1").arg(m_RegName));
    }
    // The high nibble holds the bytes per address unit, the low one the value size. Internal "LW"
    // as a word gives 2 | (2 << 4) = 0x22; as a double word it gives 0x42, because the table's
    // value size stays 2.
    return valueSize | (UnitBytes(AddressUnit(a_Type.pPlc)) << 4);
}

int CAddr::GetCompiledCount() const
{
    switch (m_Width) {
    case WidthWord:
        return m_Length;
    case WidthDWord:
        return m_Length / 2;
    default:
        return 1;
    }
}

int CAddr::GetBitShift() const
{
    return BitShift(FindRegAddrDef());
}

int CAddr::BitShift(const RegAddrDef* a_pReg) const
{
    if (!m_HasSubAddress)
        return 0;
    if (IsInternal())
        return 4;  // 16 bits per word
    return a_pReg ? a_pReg->SubLength : 0;
}

bool CAddr::IsBigEndian() const
{
    const RegAddrDef* reg = FindRegAddrDef();
    return reg && reg->BigEndian;
}

int CAddr::GetAddressUnit() const
{
    return AddressUnit(FindRegAddrDef());
}

int CAddr::AddressUnit(const RegAddrDef* a_pReg) const
{
    if (!IsInternal())
        return a_pReg ? a_pReg->MasterUnit : 0;
    return m_Width == WidthWord ? 2 : m_Width == WidthDWord ? 3 : 0;
}

int CAddr::GetAddressStep() const
{
    // A double word on a word-addressed register steps by 4 / 2 = 2 units.
    const int unitBytes = UnitBytes(GetAddressUnit());
    // Bit-addressed registers step by the value's bit count.
    if (unitBytes == 0)
        return m_Width == WidthWord ? 16 : m_Width == WidthDWord ? 32 : 1;
    return ValueBytes(m_Width) / unitBytes;
}

quint32 CAddr::GetComposedAddress() const
{
    return ComposedAddress(FindRegAddrDef());
}

quint32 CAddr::ComposedAddress(const RegAddrDef* a_pReg) const
{
    // In 64 bits, so that no shift or product overflows; the record keeps the low 32 bits.
    qint64 composed = m_Address;
    // The sub-address fills the low bits: "LW.B" address 10 with sub-address 3 gives 10 * 16 + 3 =
    // 163.
    if (m_HasSubAddress)
        composed = composed * (qint64(1) << BitShift(a_pReg)) + m_SubAddress;
    // The index is added after the scaling, so the bit shift does not multiply it. Index 2 on the
    // address above gives 163 + 1600000 = 1600163.
    if (m_HasIndex)
        composed += qint64(m_Index) * (m_HasSubAddress ? 800000 : 100000);
    return quint32(composed);
}

CAddr::Record CAddr::BuildRecord() const
{
    return BuildRecord(LookUpRegisterType(), true);
}

bool CAddr::HasSameRecord(const CAddr& a_Other) const
{
    // Compares what would be compiled, so fields outside the record, such as the second text, make
    // no difference.
    return BuildRecord(LookUpRegisterType(), false) == a_Other.BuildRecord(a_Other.LookUpRegisterType(), false);
}

CAddr::Record CAddr::BuildRecord(const CRegisterType& a_Type, bool a_bReport) const
{
    Record record = {};
    using namespace ImageLayout;
    const bool bBigEndian = a_Type.pPlc && a_Type.pPlc->BigEndian;
    record[0] = kRecordSize / kSizedRecordUnit;
    record[kAddressFlagsOffset] = (m_BCD ? kAddressFlagBcd : 0) | (bBigEndian ? kAddressFlagBigEndian : 0);
    // Stored in one byte, the internal port -1 becomes 0xFF.
    record[kAddressPortOffset] = IsInternal() ? kInternalPort : quint8(m_Port);
    record[kAddressStationOffset] = IsInternal() ? 0 : quint8(m_Station);
    record[kAddressRegIdOffset] = quint8(RegIdForRegPrm(a_Type, a_bReport));
    record[kAddressRegTypeOffset] = quint8(RegTypeForRegPrm(a_Type, a_bReport));
    // Count and address are written little-endian whatever the register's byte order; a big-endian
    // register only sets a flag bit above.
    qToLittleEndian(quint16(GetCompiledCount()), record.data() + kAddressCountOffset);
    qToLittleEndian(ComposedAddress(a_Type.pPlc), record.data() + kAddressValueOffset);
    return record;
}

void CAddr::Compile(QByteArray& a_Image)
{
    CRegisterType type = LookUpRegisterType();
    if (!IsInternal() && type.pPlc == nullptr) {
        const QString lost = m_RegName;
        const int port = m_Port;
        Reset(m_Width, true);
        Diagnostics::Report(FormatResText(LoadResString(kIdsRegisterTypeReset), {lost, port, m_RegName}));
        type = LookUpRegisterType();
    }
    const Record record = BuildRecord(type, true);
    AppendBytes(a_Image, record.data(), kRecordSize);
}

void CAddr::OnPortReset()
{
    // Passing true forces the internal port, even if the project has other enabled ports.
    if (GetPortResetFlag(m_Port))
        Reset(m_Width, true);
}

void CAddr::OnPortsSwapped(int a_PortA, int a_PortB)
{
    if (a_PortA == a_PortB)
        return;
    // The second test must be an else: as a separate check it would move an address that had just
    // gone from A to B straight back to A.
    if (m_Port == a_PortA)
        m_Port = a_PortB;
    else if (m_Port == a_PortB)
        m_Port = a_PortA;
}

void CAddr::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        // The reading half below must take the fields in exactly this order, with the index pair
        // last because older archives lack it.
        a_Archive << quint32(kArchiveVersion) << qint32(m_Width) << qint32(m_Port) << qint32(m_Station) << m_RegName
                  << m_SecondText << qint32(m_Address);
        a_Archive.WriteBool(m_HasSubAddress);
        a_Archive << qint32(m_SubAddress);
        a_Archive.WriteBool(m_BCD);
        a_Archive << qint32(m_Length);
        a_Archive.WriteBool(m_HasIndex);
        a_Archive << qint32(m_Index);
        return;
    }
    const quint32 version = a_Archive.ReadDWord();
    m_Width = a_Archive.ReadInt();
    m_Port = a_Archive.ReadInt();
    m_Station = a_Archive.ReadInt();
    m_RegName = a_Archive.ReadString();
    m_SecondText = a_Archive.ReadString();
    m_Address = a_Archive.ReadInt();
    m_HasSubAddress = a_Archive.ReadBool();
    m_SubAddress = a_Archive.ReadInt();
    m_BCD = a_Archive.ReadBool();
    m_Length = a_Archive.ReadInt();
    // Set before the version check so that a version 1 archive leaves no index from the object's
    // earlier state.
    m_HasIndex = false;
    m_Index = 0;
    if (version >= 2) {
        m_HasIndex = a_Archive.ReadBool();
        m_Index = a_Archive.ReadInt();
    }
}
