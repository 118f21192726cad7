/*
 * Stores one register transfer and turns it into its image record. Compiling derives the flags
 * from the timing, trigger, screen and count fields, then appends the three addresses and the
 * remaining numbers in the record's order. The transfer length has no field of its own there: it
 * goes into the count of the source and destination addresses.
 */
#include "model/transfer/DataTransferItem.h"

#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"

namespace {
constexpr quint32 kArchiveVersion = 1;
// Where the count sits in an address record.
constexpr int kRecordCountPos = 6;

// The address record with the transfer length as its count: a double-word
// address counts pairs of words, rounded up.
void CompileRangeAddr(QByteArray& a_Image, CAddr& a_Addr, quint16 a_Length)
{
    // Remembered before appending, because the count is patched inside the record that Compile
    // adds at this position.
    const qsizetype start = a_Image.size();
    // Compile resets an address whose register type left its protocol (and says so).
    a_Addr.Compile(a_Image);
    // The width is read after Compile, which may have reset the address. A length of 5 gives a
    // count of 3 for double words and stays 5 otherwise.
    const quint16 count = a_Addr.GetWidth() == CAddr::WidthDWord ? quint16((a_Length + 1) / 2) : a_Length;
    const quint8 bytes[2] = {quint8(count), quint8(count >> 8)};
    WriteBytesAt(a_Image, start + kRecordCountPos, bytes, 2);
}
}  // namespace

// Zero in the screen or count field means no restriction, so it sets no bit. A transfer triggered
// on either edge, on screen 2 and without a limit gives 0x02 + 0x04 + 0x10 = 0x16.
quint32 CDataTransferItem::GetCompiledFlags() const
{
    quint32 flags = m_Timed ? quint32(FlagTimed) : 0u;
    if (m_TriggerType & TriggerRising)
        flags |= FlagTriggerRising;
    if (m_TriggerType & TriggerFalling)
        flags |= FlagTriggerFalling;
    if (m_Screen != 0)
        flags |= FlagOnScreen;
    if (m_Count != 0)
        flags |= FlagLimitedCount;
    return flags;
}

void CDataTransferItem::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion;
        a_Archive.WriteBool(m_Timed);
        a_Archive << qint32(m_TriggerType) << m_Period << m_Screen << m_Count << m_Length;
    } else {
        // Read only to move past it; the fields that follow are read the same way for every
        // version.
        a_Archive.ReadDWord();  // version
        m_Timed = a_Archive.ReadBool();
        m_TriggerType = a_Archive.ReadInt();
        a_Archive >> m_Period >> m_Screen >> m_Count >> m_Length;
    }
    m_Trigger.Serialize(a_Archive);
    m_Source.Serialize(a_Archive);
    m_Destination.Serialize(a_Archive);
}

void CDataTransferItem::Compile(CCompileContext& a_Context)
{
    QByteArray& image = a_Context.Image();
    AppendDWord(image, GetCompiledFlags());
    CompileRangeAddr(image, m_Source, m_Length);
    CompileRangeAddr(image, m_Destination, m_Length);
    // The trigger keeps the count its own Compile wrote, as the length concerns only the copied
    // range.
    m_Trigger.Compile(image);
    AppendDWord(image, quint32(m_Period));
    AppendWord(image, m_Screen);
    AppendWord(image, m_Count);
}

void CDataTransferItem::OnPortReset()
{
    for (CAddr* addr : {&m_Trigger, &m_Source, &m_Destination})
        addr->OnPortReset();
}

void CDataTransferItem::OnPortsSwapped(int a_PortA, int a_PortB)
{
    for (CAddr* addr : {&m_Trigger, &m_Source, &m_Destination})
        addr->OnPortsSwapped(a_PortA, a_PortB);
}

// Addresses are compared by their records, the numbers by value; AddItem in the transfer table
// uses this to refuse duplicates.
bool DataTransferItemEquals(const CDataTransferItem& a_Left, const CDataTransferItem& a_Right)
{
    return a_Left.m_Trigger.HasSameRecord(a_Right.m_Trigger) && a_Left.m_Source.HasSameRecord(a_Right.m_Source) &&
           a_Left.m_Destination.HasSameRecord(a_Right.m_Destination) && a_Left.m_Timed == a_Right.m_Timed &&
           a_Left.m_TriggerType == a_Right.m_TriggerType && a_Left.m_Period == a_Right.m_Period &&
           a_Left.m_Screen == a_Right.m_Screen && a_Left.m_Count == a_Right.m_Count &&
           a_Left.m_Length == a_Right.m_Length;
}
