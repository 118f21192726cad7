#include "model/alarm/AlarmTable.h"

#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/GraphElement.h"
#include "model/glyph/SharedRecords.h"
#include "model/lang/LangDefine.h"
#include "model/strings/StringTable.h"

#include <algorithm>

namespace {
constexpr quint32 kArchiveVersion = 3;
// An item record takes at least its seven DWORDs.
constexpr quint32 kMinItemBytes = 28;
constexpr quint16 kHistoryFlag = 0x8000;
constexpr quint16 kPopupFlag = 0x0001;
}  // namespace

CAlarmTable::CAlarmTable(const CLangDefine* a_pLanguages) : m_FontFace(GetLanguageFontFace(a_pLanguages, 0)) {}

bool CAlarmTable::AddItem(const CAlarmItem& a_Item)
{
    // Equality goes by the compiled address and the other alarm fields, so a second identical
    // alarm is refused and the table stays unchanged.
    const auto equal = [&a_Item](const CAlarmItem& item) { return AlarmItemEquals(item, a_Item); };
    if (std::any_of(m_Items.begin(), m_Items.end(), equal))
        return false;
    m_Items.push_back(a_Item);
    return true;
}

void CAlarmTable::Serialize(CArchive& a_Archive, const CLangDefine* a_pLanguages)
{
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << quint32(m_Items.size());
        for (CAlarmItem& item : m_Items)
            item.Serialize(a_Archive);
        a_Archive << qint32(m_FontSize) << qint32(m_Language) << m_FontFace << qint32(m_AlarmScreen);
        a_Archive.WriteBool(m_Popup);
        a_Archive.WriteBool(m_History);
        return;
    }
    const quint32 version = a_Archive.ReadDWord();
    const quint32 count = a_Archive.ReadDWord();
    // Checks the count against the archive before any item is built. The product needs 64 bits:
    // 200 million items would take 5.6 billion bytes, more than 32 bits hold.
    a_Archive.RequireBytes(quint64(count) * kMinItemBytes);
    for (quint32 i = 0; i < count; ++i) {
        CAlarmItem item;
        item.Serialize(a_Archive);
        // Loaded items are appended without a duplicate check or a clear, so the table should be
        // empty beforehand.
        m_Items.push_back(std::move(item));
    }
    // Version 1 archives stop after the items, so nothing more may be read.
    if (version < 2) {
        m_FontSize = 1;
        m_Language = 0;
        m_FontFace = GetLanguageFontFace(a_pLanguages, 0);
        m_AlarmScreen = 1;
        m_Popup = true;
        return;
    }
    // The font is kept from every version that stores it, so that a reopened
    // project keeps the user's alarm font.
    m_FontSize = a_Archive.ReadInt();
    m_Language = a_Archive.ReadInt();
    m_FontFace = a_Archive.ReadString();
    m_AlarmScreen = a_Archive.ReadInt();
    m_Popup = a_Archive.ReadBool();
    // The stored value is dropped, but it must still be read to keep the archive position right
    // for whatever follows.
    if (version >= 3)
        a_Archive.ReadBool();  // history: the panel always keeps one
    m_History = true;
}

void CAlarmTable::OnPortReset()
{
    for (CAlarmItem& item : m_Items)
        item.m_Addr.OnPortReset();
}

void CAlarmTable::OnPortsSwapped(int a_PortA, int a_PortB)
{
    for (CAlarmItem& item : m_Items)
        item.m_Addr.OnPortsSwapped(a_PortA, a_PortB);
}

int CAlarmTable::FontSizeToPixels(int a_SizeIndex)
{
    // The alarm list shares the elements' five sizes.
    return ElementPixelSize(a_SizeIndex);
}

bool CAlarmTable::RepairAlarmScreen(const QList<quint16>& a_ScreenNumbers)
{
    const bool exists = std::any_of(a_ScreenNumbers.begin(), a_ScreenNumbers.end(),
                                    [this](quint16 number) { return int(number) == m_AlarmScreen; });
    if (exists)
        return false;
    // The first screen in the list takes over, or 0 if there are none. If the number is already 0
    // then, nothing changes and Compile reports nothing.
    const int replacement = a_ScreenNumbers.isEmpty() ? 0 : a_ScreenNumbers.first();
    if (replacement == m_AlarmScreen)
        return false;
    m_AlarmScreen = replacement;
    return true;
}

quint32 CAlarmTable::CompileTimeGlyphs(CCompileContext& a_Context) const
{
    return SharedRecords::AddText(a_Context, QString::fromUtf16(kTimeGlyphText), m_FontFace, GetPixelSize(),
                                  EGlyphKind::BuiltinAt8);
}

void CAlarmTable::Compile(CCompileContext& a_Context, const QList<quint16>& a_ScreenNumbers)
{
    QByteArray& image = a_Context.Image();
    const qsizetype start = image.size();
    AppendDWord(image, quint32(m_Items.size()));
    m_History = true;
    AppendWord(image, quint16(kHistoryFlag | (m_Popup ? kPopupFlag : 0)));
    const int alarmScreen = m_AlarmScreen;
    if (RepairAlarmScreen(a_ScreenNumbers))
        a_Context.Report(FormatResStringWithArgs(kIdsAlarmScreenMissing, alarmScreen, m_AlarmScreen));
    AppendWord(image, quint16(m_AlarmScreen));
    AppendBytesRepeated(image, kZeroDWord, 4, qsizetype(1 + m_Items.size()));
    WriteDWordAt(image, start + 8, CompileTimeGlyphs(a_Context));
    const QString face = m_FontFace;
    const int pixelSize = GetPixelSize();
    for (size_t i = 0; i < m_Items.size(); ++i) {
        PadTo4(image);
        WriteDWordAt(image, start + 12 + 4 * qsizetype(i), quint32(image.size()));
        m_Items[i].Compile(a_Context, face, pixelSize);
    }
}
