#pragma once
// The PLCs that projects of the older XML format name by a one-byte id. Nothing
// fills the set, so importing such a project never finds its PLC.
#include <QMap>

#include <memory>

// An old-format PLC description; the set holds none, so it carries nothing.
class COldFormatPLC {
public:
    virtual ~COldFormatPLC() = default;
};

class CPLCSet {
public:
    // The description of this id, or null (always null: the set is empty).
    const COldFormatPLC* FindPLC(quint8 a_Id) const;

private:
    QMap<quint16, std::shared_ptr<COldFormatPLC>> m_PLCs;
};

// The process-wide set, created empty on the first call.
CPLCSet* GetPLCSet();
// Deletes the set and what it owns; nothing when it was never created.
void ReleasePLCSet();
