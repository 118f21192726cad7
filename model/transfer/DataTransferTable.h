#pragma once
// The project's data transfers. Section 6 of the image: DWORD n, n DWORD
// offsets of the item records, then the records, each aligned to 4.
#include "model/transfer/DataTransferItem.h"

#include <vector>

class CArchive;
class CCompileContext;

class CDataTransferTable {
public:
    CDataTransferTable() = default;
    virtual ~CDataTransferTable() = default;
    CDataTransferTable(const CDataTransferTable&) = default;
    CDataTransferTable& operator=(const CDataTransferTable&) = default;

    // False (nothing added) when an equal item is in the table already.
    bool AddItem(const CDataTransferItem& a_Item);

    // Loading appends the items read.
    void Serialize(CArchive& a_Archive);

    void OnPortReset();
    void OnPortsSwapped(int a_PortA, int a_PortB);

    // Appends the section.
    void Compile(CCompileContext& a_Context);

    std::vector<CDataTransferItem> m_Items;
};
