#include "model/lang/FontFaces.h"

#include "model/font/FontSubstitution.h"
#include "model/font/PointFont.h"
#include "model/lang/LangId.h"

#include <QRawFont>
#include <QtEndian>

namespace {

constexpr quint16 kFullNameId = 4;
constexpr quint16 kWindowsPlatform = 3;
constexpr quint16 kUnicodeBmpEncoding = 1;
// Even, so the cut never splits a 2-byte unit.
constexpr int kMaxNameBytes = 254;

// Reads a big-endian word, as font tables store them, without a bounds check; callers must make
// sure that both bytes exist.
quint16 Word(const QByteArray& a_Data, qsizetype a_Offset)
{
    return qFromBigEndian<quint16>(a_Data.constData() + a_Offset);
}

// The entry may be longer than the text, and the first match wins: "Arial" finds "Arial Black" if
// that comes first.
int FindPrefix(const QStringList& a_Entries, const QString& a_Text)
{
    for (int i = 0; i < a_Entries.size(); ++i)
        if (a_Entries[i].startsWith(a_Text, Qt::CaseInsensitive))
            return i;
    return -1;
}

}  // namespace

QFontDatabase::WritingSystem WritingSystemOfCharset(quint8 a_Charset)
{
    switch (a_Charset) {
    case kGb2312Charset:
        return QFontDatabase::SimplifiedChinese;
    case kChineseBig5Charset:
        return QFontDatabase::TraditionalChinese;
    case kShiftJisCharset:
        return QFontDatabase::Japanese;
    case kHangulCharset:
        return QFontDatabase::Korean;
    case kArabicCharset:
        return QFontDatabase::Arabic;
    case kGreekCharset:
        return QFontDatabase::Greek;
    case kHebrewCharset:
        return QFontDatabase::Hebrew;
    case kRussianCharset:
        return QFontDatabase::Cyrillic;
    case kThaiCharset:
        return QFontDatabase::Thai;
    case kVietnameseCharset:
        return QFontDatabase::Vietnamese;
    case kAnsiCharset:
    case kTurkishCharset:
    case kEastEuropeCharset:
    case kBalticCharset:
        return QFontDatabase::Latin;
    // An unlisted charset does not restrict the list to one writing system.
    default:
        return QFontDatabase::Any;
    }
}

void EnumFontFaces(quint8 a_Charset, QStringList& a_Out, bool a_bTrueTypeOnly)
{
    // Without a font database there is nothing to list.
    if (!FontSubstitution::HasFontDatabase())
        return;
    FontSubstitution::UsePinnedFonts();
    const QStringList families = QFontDatabase::families(WritingSystemOfCharset(a_Charset));
    const bool chineseNames = SystemLocale().language() == QLocale::Chinese;
    for (const QString& face : FontSubstitution::WindowsFacesServedBy(families, chineseNames))
        if (!a_Out.contains(face))
            a_Out.append(face);
    for (const QString& family : families) {
        if (QFontDatabase::isPrivateFamily(family) || a_Out.contains(family))
            continue;
        if (a_bTrueTypeOnly && !QFontDatabase::isSmoothlyScalable(family))
            continue;
        a_Out.append(family);
    }
}

// Walks the name table: a 6-byte header, then 12-byte records, with the strings in a storage area
// whose offset is in the header. The language of a record is not looked at, so names in several
// languages can be returned.
QStringList ParseFontFullNames(const QByteArray& a_NameTable, bool a_bVertical)
{
    QStringList names;
    if (a_NameTable.size() < 6)
        return names;
    const int count = Word(a_NameTable, 2);
    const qsizetype storage = Word(a_NameTable, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        // Later records lie even further on, so the loop ends here; record 2 covers bytes 30 to
        // 41.
        if (record + 12 > a_NameTable.size())
            break;
        if (Word(a_NameTable, record + 6) != kFullNameId)
            continue;
        const quint16 platform = Word(a_NameTable, record);
        const quint16 encoding = Word(a_NameTable, record + 2);
        const qsizetype length = qMin<qsizetype>(Word(a_NameTable, record + 8), kMaxNameBytes);
        const qsizetype start = storage + Word(a_NameTable, record + 10);
        // Only this record's string is out of range, so the remaining records are still read.
        if (start + length > a_NameTable.size())
            continue;
        const QByteArray bytes = a_NameTable.mid(start, length);
        if (bytes.isEmpty() || bytes[0] == '\0')
            continue;
        QString name;
        if (platform == kWindowsPlatform && encoding == kUnicodeBmpEncoding) {
            // The condition k + 1 drops an odd last byte, which would otherwise be read past the
            // end.
            for (qsizetype k = 0; k + 1 < bytes.size(); k += 2) {
                const char16_t unit = qFromBigEndian<quint16>(bytes.constData() + k);
                if (unit == 0)
                    break;
                name.append(QChar(unit));
            }
        } else {
            // 8-bit names are Latin text in practice; read them the same on every host.
            name = QString::fromLatin1(bytes.constData(), qstrnlen(bytes.constData(), size_t(bytes.size())));
        }
        // The '@' marks the vertical form, so these names match list entries that carry it too.
        names.append(a_bVertical ? u'@' + name : name);
    }
    return names;
}

void GetFontFaceNames(const QString& a_Face, QStringList& a_Out)
{
    // Cleared before anything can fail, so the caller never sees names from an earlier call.
    a_Out.clear();
    CPointFont font;
    if (!FontSubstitution::HasFontDatabase() || !font.Create(120, a_Face))
        return;
    const QRawFont raw = QRawFont::fromFont(font.GetFont());
    if (!raw.isValid())
        return;
    const bool vertical = a_Face.startsWith(u'@');
    // A Windows face's font lists its names in both languages; the pinned
    // font that draws it has names of its own, which follow.
    for (const QString& name : FontSubstitution::WindowsNamesOf(a_Face))
        a_Out.append(vertical ? u'@' + name : name);
    a_Out += ParseFontFullNames(raw.fontTable("name"), vertical);
}

int FindFontIndex(const QStringList& a_Entries, const QString& a_Face)
{
    // Tried first because it needs no font to be opened.
    const int index = FindPrefix(a_Entries, a_Face);
    if (index >= 0)
        return index;
    QStringList names;
    GetFontFaceNames(a_Face, names);
    for (const QString& name : names)
        if (const int found = FindPrefix(a_Entries, name); found >= 0)
            return found;
    return -1;
}

// Also returns 0 for an empty list, so the result is an index only if there are entries.
int SelectFontIndex(const QStringList& a_Entries, const QString& a_Face)
{
    return qMax(FindFontIndex(a_Entries, a_Face), 0);
}

int SelectFontIndexWithFallback(const QStringList& a_Entries, const QString& a_Face, const QString& a_SecondFace)
{
    int index = FindFontIndex(a_Entries, a_Face);
    // The second face counts only when the first is found under none of its names.
    if (index < 0)
        index = FindFontIndex(a_Entries, a_SecondFace);
    return qMax(index, 0);
}
