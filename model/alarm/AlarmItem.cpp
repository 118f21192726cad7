/*
 * Stores one alarm condition with its message and compiles it to the panel's record. The compare
 * mode packed in the flags decides how the stored constant or range becomes the two operands A and
 * B. Compiling writes the numbers and the address first, then adds the message text and patches
 * its offset into the record.
 */
#include "model/alarm/AlarmItem.h"

#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/glyph/SharedRecords.h"

namespace {
constexpr quint32 kArchiveVersion = 1;
}

CAlarmItem::CAlarmItem()
{
    m_Addr.Reset(CAddr::WidthBit, false);
}

std::pair<qint32, qint32> CAlarmItem::GetComparisonValues() const
{
    // The firmware tests v < A, v > B, B <= v <= A, v < B or v > A, v >= B, v <= A.
    switch (GetCompareMode()) {
    case CompareLess:
    case CompareLessEqual:
        // The operand a mode does not use is 0.
        return {m_Value, 0};
    case CompareGreater:
    case CompareGreaterEqual:
        return {0, m_Value};
    case CompareEqual:
    case CompareNotEqual:
        // The upper bound goes first: a range of 10 to 20 gives (20, 10). A single value 15 gives
        // (15, 15), which reduces the range test to equality.
        return m_Range ? std::pair{m_Upper, m_Lower} : std::pair{m_Value, m_Value};
    // The three mode bits can also hold 6 and 7, which end up here.
    default:
        return {0, 0};
    }
}

void CAlarmItem::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << m_Flags << m_Value;
        a_Archive.WriteBool(m_Range);
        a_Archive << m_Upper << m_Lower << m_Buzzer << m_Message;
    } else {
        // Read only to move past it; the layout does not depend on it.
        a_Archive.ReadDWord();  // version
        a_Archive >> m_Flags >> m_Value;
        m_Range = a_Archive.ReadBool();
        a_Archive >> m_Upper >> m_Lower >> m_Buzzer >> m_Message;
    }
    m_Addr.Serialize(a_Archive);
}

void CAlarmItem::Compile(CCompileContext& a_Context, const QString& a_Face, int a_PixelSize)
{
    QByteArray& image = a_Context.Image();
    const auto [valueA, valueB] = GetComparisonValues();
    AppendDWord(image, m_Flags);
    AppendDWord(image, quint32(valueA));
    AppendDWord(image, quint32(valueB));
    AppendWord(image, quint16(m_Buzzer));
    AppendWord(image, 0);
    m_Addr.Compile(image);
    // The slot is kept as an offset, since adding the text can grow the image and move its buffer.
    const qsizetype textSlot = image.size();
    AppendDWord(image, 0);
    const quint32 text = SharedRecords::AddText(a_Context, m_Message, a_Face, a_PixelSize, EGlyphKind::BuiltinAt8);
    WriteDWordAt(image, textSlot, text);
}

bool AlarmItemEquals(const CAlarmItem& a_Left, const CAlarmItem& a_Right)
{
    return a_Left.m_Addr.HasSameRecord(a_Right.m_Addr) && a_Left.m_Flags == a_Right.m_Flags &&
           a_Left.m_Value == a_Right.m_Value && a_Left.m_Range == a_Right.m_Range &&
           a_Left.m_Upper == a_Right.m_Upper && a_Left.m_Lower == a_Right.m_Lower &&
           a_Left.m_Buzzer == a_Right.m_Buzzer && a_Left.m_Message == a_Right.m_Message;
}
