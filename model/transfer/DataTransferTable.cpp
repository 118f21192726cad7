/*
 * Holds the project's transfers in order and passes archive, port and compile calls on to each of
 * them. Compiling first reserves an offset slot per item, then appends the records and fills each
 * slot as its record's position becomes known.
 */
#include "model/transfer/DataTransferTable.h"

#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"

#include <algorithm>

namespace {
constexpr quint32 kArchiveVersion = 2;
// An item record takes at least its four DWORDs and three WORDs.
constexpr quint32 kMinItemBytes = 22;
}  // namespace

// Compares with every stored item, so the cost grows with the table. Loading does not come through
// here and keeps duplicates found in the archive.
bool CDataTransferTable::AddItem(const CDataTransferItem& a_Item)
{
    const auto equal = [&a_Item](const CDataTransferItem& item) { return DataTransferItemEquals(item, a_Item); };
    if (std::any_of(m_Items.begin(), m_Items.end(), equal))
        return false;
    m_Items.push_back(a_Item);
    return true;
}

void CDataTransferTable::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << quint32(m_Items.size());
        for (CDataTransferItem& item : m_Items)
            item.Serialize(a_Archive);
        return;
    }
    a_Archive.ReadDWord();  // version
    const quint32 count = a_Archive.ReadDWord();
    // Checks the count against the archive before the loop creates items from it. The product is
    // 64-bit because a large 32-bit count times 22 would overflow.
    a_Archive.RequireBytes(quint64(count) * kMinItemBytes);
    for (quint32 i = 0; i < count; ++i) {
        CDataTransferItem item;
        item.Serialize(a_Archive);
        m_Items.push_back(std::move(item));
    }
}

void CDataTransferTable::OnPortReset()
{
    for (CDataTransferItem& item : m_Items)
        item.OnPortReset();
}

void CDataTransferTable::OnPortsSwapped(int a_PortA, int a_PortB)
{
    for (CDataTransferItem& item : m_Items)
        item.OnPortsSwapped(a_PortA, a_PortB);
}

void CDataTransferTable::Compile(CCompileContext& a_Context)
{
    QByteArray& image = a_Context.Image();
    const qsizetype start = image.size();
    AppendDWord(image, quint32(m_Items.size()));
    AppendBytesRepeated(image, kZeroDWord, 4, qsizetype(m_Items.size()));
    for (size_t i = 0; i < m_Items.size(); ++i) {
        // Padding comes before the offset is taken, so the slot points at the record and not at
        // the filler. With two items and a section starting at 100, the slots are at 104 and 108
        // and the first record at 112.
        PadTo4(image);
        WriteDWordAt(image, start + 4 + 4 * qsizetype(i), quint32(image.size()));
        m_Items[i].Compile(a_Context);
    }
}
