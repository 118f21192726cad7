#pragma once
// The index of the installed PLC protocol library: the makers of lib/plc/index.CFG,
// each with the protocol descriptions of its folder, and the protocol ids.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CPLCConfig;

struct PLCEntry {
    int ID = 0;
    QString PLCName;
    QString path;
};

struct ManufacturerEntry {
    QString description;
    QString dir;
    QList<PLCEntry> plcs;  // sorted by ID
};

class CPLCLibrary {
public:
    // Loads the index and scans the makers' folders under LibraryDir().
    CPLCLibrary();

    // Maker descriptions, in index order.
    void ListManufacturers(QStringList& a_Out) const;
    // Protocol names of maker a_Maker, in id order (nothing for a position outside the list).
    void ListPLCs(int a_Maker, QStringList& a_Out) const;
    // Full path of a protocol's description; empty for a position outside the lists.
    QString GetCfgPath(int a_Maker, int a_Plc) const;
    // The description's path less its ".CFG", then "_<port>.bin"; an existing
    // file of another case is preferred. Empty for a position outside the lists.
    QString GetProtocolBinPath(int a_Maker, int a_Plc, int a_Port) const;
    // Loads the protocol of this id; false, target untouched, when no description has it.
    bool LoadPLCConfig(CPLCConfig* a_Config, int a_Id) const;
    // Positions of the first protocol with this id, makers in index order.
    bool FindPLCIndex(int a_Id, int* a_Maker, int* a_Plc) const;

    const QList<ManufacturerEntry>& Manufacturers() const { return m_Manufacturers; }

private:
    void LoadIndex();
    void ScanManufacturer(ManufacturerEntry& a_Maker);
    const PLCEntry* Entry(int a_Maker, int a_Plc) const;

    QList<ManufacturerEntry> m_Manufacturers;
    QMap<int, QString> m_PathById;
};

// The process-wide library, built on the first call.
CPLCLibrary& GetPLCLibrary();
// Drops the process-wide library so the next call reads the library again (tests).
void ResetPLCLibrary();
