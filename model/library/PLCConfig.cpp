/*
 * Reads one protocol description from XML into a CPLCConfig and keeps one such object for each of
 * the four ports. LoadCfg takes the single settings first, turning texts into indexes with the
 * CommuUtils parsers, then lets ReadRegister build each register and files it in the list for its
 * width. The lists own the registers, while the two name maps hold plain pointers to them, so
 * lists and maps must be emptied and refilled together. A port's object starts out empty and stays
 * so until LoadCfg is called on it.
 */
#include "model/library/PLCConfig.h"

#include "model/diag/Diagnostics.h"
#include "model/library/ProcessWide.h"
#include "model/ports/CommuUtils.h"
#include "model/xml/XmlRead.h"

#include <algorithm>
#include <array>

namespace {
// The sub-address is a bit number inside one address unit; 31 bits is the
// most that a 32-bit composed address can shift and still be defined.
constexpr int kMaxSubLength = 31;

// Never returns null. A text the parsers don't know is reported and becomes 0, so a register with
// an unknown width comes out as a bit register instead of being dropped.
std::unique_ptr<RegAddrDef> ReadRegister(const CXmlNodeWrapper& a_Node)
{
    auto reg = std::make_unique<RegAddrDef>();
    reg->ID = XmlGetIntAttr(a_Node, QStringLiteral("ID"));
    reg->Name = a_Node.GetValue(QStringLiteral("Name"));
    reg->AddressWidth = TransAddressWidth(a_Node.GetValue(QStringLiteral("AddressWidth")));

    const QString indexType = a_Node.GetValue(QStringLiteral("SubIndexType"));
    // The type is tested before it is parsed, because an empty text would be reported as an error.
    // Without an index the range stays 0 to 0 and HasIndex tells that it means nothing.
    if (!indexType.isEmpty()) {
        reg->HasIndex = true;
        reg->IndexBase = TransDataMode(indexType);
        reg->IndexMin = XmlGetIntAttr(a_Node, QStringLiteral("SubIndexMin"));
        reg->IndexMax = XmlGetIntAttr(a_Node, QStringLiteral("SubIndexMax"));
    }
    reg->BigEndian = XmlGetIntAttr(a_Node, QStringLiteral("BigEndian")) == 1;
    reg->MinAddress = XmlGetChildInt(a_Node, QStringLiteral("MinAddress"));
    reg->MaxAddress = XmlGetChildInt(a_Node, QStringLiteral("MaxAddress"));

    const CXmlNodeWrapper mask = a_Node.FindNode(QStringLiteral("Mask"));
    const CXmlNodeWrapper master = mask.FindNode(QStringLiteral("Master"));
    reg->MasterBase = TransDataMode(master.GetValue(QStringLiteral("Type")));
    reg->MasterUnit = TransAddressMode(master.GetValue(QStringLiteral("Mode")));

    const CXmlNodeWrapper slave = mask.FindNode(QStringLiteral("Slave"));
    const QString slaveType = slave.GetValue(QStringLiteral("Type")).toUpper();
    // The text was upper-cased above, so "None" also means no sub-address; the Sub fields then
    // keep their zeros.
    if (slaveType != QLatin1String("NONE")) {
        reg->HasSub = true;
        // A Length of 4 gives sub-addresses 0 to 15 and a Length of 0 leaves only 0. A Length of
        // 40 is cut to 31, which gives 2147483647, the largest value an int holds. The shift is
        // done in 64 bits because 1 << 31 would not fit a 32-bit int.
        reg->SubLength = std::clamp(XmlGetIntAttr(slave, QStringLiteral("Length")), 0, kMaxSubLength);
        reg->SubMin = 0;
        reg->SubMax = int((qint64(1) << reg->SubLength) - 1);
        reg->SubBase = TransDataMode(slaveType);
    }
    return reg;
}
}  // namespace

bool CPLCConfig::LoadCfg(const QString& a_Path)
{
    CXmlDocumentWrapper document;
    // Nothing in the object may be assigned before this check, or a failed load would leave a mix
    // of old and new settings.
    if (!document.Load(a_Path)) {
        Diagnostics::Report(QStringLiteral("Error Load XML: %1").arg(a_Path));
        return false;
    }
    const CXmlNodeWrapper root = document.AsNode();
    ID = XmlGetIntAttr(root, QStringLiteral("ID"));
    PLCName = root.GetValue(QStringLiteral("PLCName"));

    SupportPLC.clear();
    const CXmlNodeListWrapper models = root.FindNode(QStringLiteral("SupportPLC")).FindNodes(QStringLiteral("PLC"));
    for (int i = 0; i < models.Count(); ++i)
        SupportPLC.append(models.Node(i).GetText());

    const CXmlNodeWrapper station = root.FindNode(QStringLiteral("StationNumber"));
    StationMax = XmlGetChildInt(station, QStringLiteral("Max"));
    StationMin = XmlGetChildInt(station, QStringLiteral("Min"));
    StationDefault = XmlGetChildInt(station, QStringLiteral("Default"));

    Slave = XmlAttrEquals(root.FindNode(QStringLiteral("Droit")), QStringLiteral("Position"), QStringLiteral("Slave"));

    const CXmlNodeWrapper serial = root.FindNode(QStringLiteral("SerialPort"));
    const CXmlNodeWrapper defaults = serial.FindNode(QStringLiteral("DefaultParam"));
    // These defaults are stored as indexes, not as the numbers in the file: a Baud of "9600"
    // becomes 3. Parity is the exception, written in the file as a number and taken over without a
    // range check.
    SerialType = TransSerialType(defaults.FindNode(QStringLiteral("Type")).GetText());
    Baud = TransBaudRate(defaults.FindNode(QStringLiteral("Baud")).GetText());
    ByteSize = TransDataBit(defaults.FindNode(QStringLiteral("ByteSize")).GetText());
    Parity = XmlGetChildInt(defaults, QStringLiteral("Parity"));
    StopBits = TransStopBit(defaults.FindNode(QStringLiteral("StopBits")).GetText());

    // Each string is the name of the element looked up under SerialPort, so its spelling has to
    // follow the files and not the dictionary. A new value needs a line here and a larger array
    // size.
    const std::array<std::pair<int*, const char*>, 8> timing = {{
        {&PLCResponceTimeout, "PLCResponceTimeout"},
        {&ProtocolTimeout1, "ProtocolTimeout1"},
        {&ProtocolTimeout2, "ProtocolTimeout2"},
        {&PackegMaxWord, "PackegMaxWord"},
        {&PackegMaxBit, "PackegMaxBit"},
        {&WordsBrokeInterval, "WordsBrokeInterval"},
        {&BitsBrokeInterval, "BitsBrokeInterval"},
        {&CommunicationInterval, "CommunicationInterval"},
    }};
    for (const auto& [value, name] : timing)
        *value = XmlGetChildInt(serial, QLatin1String(name));

    // Emptying the lists destroys the registers the maps point to, so the maps are cleared as
    // well. Pointers obtained earlier from FindRegByName are invalid from here on.
    m_BitNames.clear();
    m_WordNames.clear();
    m_BitRegs.clear();
    m_WordRegs.clear();
    m_DWordRegs.clear();
    const CXmlNodeListWrapper registers =
        root.FindNode(QStringLiteral("REG_ADDRs")).FindNodes(QStringLiteral("REG_ADDR"));
    for (int i = 0; i < registers.Count(); ++i) {
        std::unique_ptr<RegAddrDef> reg = ReadRegister(registers.Node(i));
        // Taken before the move below empties reg. The register itself stays at its address when
        // the vector grows, so the pointer can go into a name map.
        const RegAddrDef* entry = reg.get();
        switch (reg->AddressWidth) {
        case 1:
            m_WordRegs.push_back(std::move(reg));
            break;
        case 2:
            m_DWordRegs.push_back(std::move(reg));
            break;
        default:
            m_BitRegs.push_back(std::move(reg));
            break;
        }
        (entry->AddressWidth == 0 ? m_BitNames : m_WordNames).insert(entry->Name, entry);
    }
    return true;
}

// Walks the lists and not the maps, which keeps the file order and shows a name twice when it is
// defined twice.
void CPLCConfig::ListRegNames(bool a_Bit, QStringList& a_Names) const
{
    const auto append = [&a_Names](const RegList& a_List) {
        for (const auto& reg : a_List)
            a_Names.append(reg->Name);
    };
    if (a_Bit) {
        append(m_BitRegs);
    } else {
        append(m_WordRegs);
        append(m_DWordRegs);
    }
}

// Word and double-word registers share one map, so a name used for both finds the one later in the
// file; AddressWidth of the result tells which it is. The name must match exactly, case included.
const RegAddrDef* CPLCConfig::FindRegByName(bool a_Bit, const QString& a_Name) const
{
    return (a_Bit ? m_BitNames : m_WordNames).value(a_Name, nullptr);
}

bool CPLCConfig::HasRegisters() const
{
    return !m_BitRegs.empty() || !m_WordRegs.empty() || !m_DWordRegs.empty();
}

namespace {
std::array<CProcessWide<CPLCConfig>, 4> g_PortConfigs;
}

CPLCConfig* GetPortConfig(int a_Port)
{
    // Tested before the array is indexed, since the internal port -1 can arrive here.
    if (a_Port < 0 || a_Port >= int(g_PortConfigs.size()))
        return nullptr;
    return &g_PortConfigs[a_Port].Get();
}

void ResetPortConfigs()
{
    // Destroys the objects, so pointers from GetPortConfig must not be kept across this call. The
    // next GetPortConfig makes a new, empty description.
    for (CProcessWide<CPLCConfig>& config : g_PortConfigs)
        config.Reset();
}
