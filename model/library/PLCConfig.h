#pragma once
// One PLC protocol description of the installed library: the protocol's id
// and name, its station range, serial defaults, driver timing values and the
// register types that addresses on a port of this protocol use.
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One register type of a protocol.
struct RegAddrDef {
    int ID = 0;
    QString Name;
    int AddressWidth = 0;  // 0 bit, 1 word, 2 double word
    bool BigEndian = false;
    int MinAddress = 0;
    int MaxAddress = 0;
    int MasterBase = 0;  // 0 octal, 1 decimal, 2 hexadecimal
    int MasterUnit = 0;  // 0 bit, 1 byte, 2 word, 3 double word
    bool HasSub = false;
    int SubLength = 0;
    int SubMin = 0;
    int SubMax = 0;
    int SubBase = 0;
    bool HasIndex = false;
    int IndexMin = 0;
    int IndexMax = 0;
    int IndexBase = 0;
};

class CPLCConfig {
public:
    CPLCConfig() = default;
    virtual ~CPLCConfig() = default;
    CPLCConfig(const CPLCConfig&) = delete;
    CPLCConfig& operator=(const CPLCConfig&) = delete;

    // Replaces the content with the description in the file; a file that
    // does not load is reported and leaves the content as it was.
    bool LoadCfg(const QString& a_Path);

    // Appends the bit register names, or the word names followed by the
    // double-word names, each in file order.
    void ListRegNames(bool a_Bit, QStringList& a_Names) const;
    // The register type of this name (last definition wins); null when absent.
    // Valid until the next LoadCfg of this instance.
    const RegAddrDef* FindRegByName(bool a_Bit, const QString& a_Name) const;
    bool HasRegisters() const;

    int ID = 0;
    QString PLCName;
    QStringList SupportPLC;
    int StationMax = 0;
    int StationMin = 0;
    int StationDefault = 0;
    bool Slave = false;
    int SerialType = 0;
    int Baud = 0;
    int ByteSize = 0;
    int Parity = 0;
    int StopBits = 0;
    int PLCResponceTimeout = 0;
    int ProtocolTimeout1 = 0;
    int ProtocolTimeout2 = 0;
    int PackegMaxWord = 0;
    int PackegMaxBit = 0;
    int WordsBrokeInterval = 0;
    int BitsBrokeInterval = 0;
    int CommunicationInterval = 0;

    using RegList = std::vector<std::unique_ptr<RegAddrDef>>;
    const RegList& BitRegisters() const { return m_BitRegs; }
    const RegList& WordRegisters() const { return m_WordRegs; }
    const RegList& DWordRegisters() const { return m_DWordRegs; }

private:
    RegList m_BitRegs;
    RegList m_WordRegs;
    RegList m_DWordRegs;
    QMap<QString, const RegAddrDef*> m_BitNames;
    QMap<QString, const RegAddrDef*> m_WordNames;
};

// The process-wide description of port 0-3; null for any other port
// (the panel's internal port -1 included).
CPLCConfig* GetPortConfig(int a_Port);
// Empties the four process-wide descriptions (tests, closing a project).
void ResetPortConfigs();
