#include "model/glyph/SharedRecords.h"

#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/glyph/BmpReader.h"
#include "model/glyph/CharGlyph.h"
#include "model/strings/StringTable.h"

namespace SharedRecords {
namespace {

constexpr quint8 kBitmapTag = 1;
constexpr quint8 kTextTag = 6;
constexpr quint8 kGlyphTag = 7;

bool LoadBitmap(CCompileContext& a_Context, const QString& a_Path, CMonoBitmap& a_Bitmap)
{
    const EBmpError error = ReadSingleColorBmp(a_Path, a_Bitmap);
    if (error != EBmpError::None) {
        a_Context.Report(LoadSingleColorBitmapMessage(error, a_Path));
        return false;
    }
    return true;
}

// Callers must check FitsGlyphRecord first: a width of 256 would be stored as 0 while its rows
// were still appended.
quint32 AppendGlyph(CCompileContext& a_Context, const CMonoBitmap& a_Bitmap)
{
    QByteArray& image = a_Context.Image();
    const quint32 offset = a_Context.End();
    AppendSingleByte(image, kGlyphTag);
    AppendSingleByte(image, quint8(a_Bitmap.GetWidth()));
    AppendSingleByte(image, quint8(a_Bitmap.GetHeight()));
    image.append(a_Bitmap.GetBits());
    return offset;
}

bool FitsGlyphRecord(const CMonoBitmap& a_Bitmap)
{
    return a_Bitmap.GetWidth() <= 0xFF && a_Bitmap.GetHeight() <= 0xFF;
}

// The frame of every shared record: the stored offset when the key is
// known, else the record a_Write appends (its offset, or 0 when it could not
// be made and nothing was written), remembered under the key.
template <class Write>
quint32 Shared(CSharedRecordMap& a_Map, const QString& a_Key, Write a_Write)
{
    // A hit returns before a_Write runs, so nothing is loaded, rendered or reported again.
    if (const auto offset = a_Map.Find(a_Key))
        return *offset;
    const quint32 offset = a_Write();
    // Failures are not remembered, so the next call with the same key tries again and repeats any
    // message.
    if (offset != 0)
        a_Map.Insert(a_Key, offset);
    return offset;
}

}  // namespace

QString BitmapFileKey(const QString& a_Path)
{
    return QStringLiteral("BITMAP_FILE_") + a_Path;
}

// Shares a map with BitmapFileKey; the different prefix keeps the two records of one file apart.
QString BitmapFileAsCharKey(const QString& a_Path)
{
    return QStringLiteral("BITMAP_FILE_AS_CHAR") + a_Path;
}

QString CharKey(char16_t a_Char, const QString& a_Face, int a_PixelSize, EGlyphKind a_Kind)
{
    // Concatenated, not arg(): a text may itself hold "%1".
    const QString text(QChar{a_Char});
    const QString size = QString::number(a_PixelSize);
    // This test must match the one in AddChar, or a glyph from one source would be found under the
    // key of the other. The face is left out for the built-in font because it does not affect the
    // pixels: 'A' at 16 pixels under BuiltinAt8To16 is VISIBLE_ASCII_CHAR_A_16 for every face.
    if (HasBuiltInAsciiFont(a_PixelSize, a_Kind))
        return QStringLiteral("VISIBLE_ASCII_CHAR_") + text + u'_' + size;
    return QStringLiteral("FONT_CHAR_") + text + u'_' + a_Face + u'_' + size;
}

QString TextKey(const QString& a_Text, const QString& a_Face, int a_PixelSize, EGlyphKind a_Kind)
{
    const QString size = QString::number(a_PixelSize);
    if (HasBuiltInAsciiFont(a_PixelSize, a_Kind))
        return QStringLiteral("VISIBLE_ASCII_TEXT_") + a_Text + u'_' + size;
    return QStringLiteral("FONT_TEXT_") + a_Text + u'_' + a_Face + u'_' + size;
}

quint32 AddBitmapFile(CCompileContext& a_Context, const QString& a_Path)
{
    return Shared(a_Context.SharedObjectMap(), BitmapFileKey(a_Path), [&]() -> quint32 {
        CMonoBitmap bitmap;
        if (!LoadBitmap(a_Context, a_Path, bitmap))
            return 0;
        QByteArray& image = a_Context.Image();
        const quint32 offset = a_Context.End();
        AppendSingleByte(image, kBitmapTag);
        // The casts lose nothing as long as the reader refuses pictures beyond 65535 pixels a
        // side.
        AppendWord(image, quint16(bitmap.GetWidth()));
        AppendWord(image, quint16(bitmap.GetHeight()));
        image.append(bitmap.GetBits());
        return offset;
    });
}

quint32 AddBitmapFileAsChar(CCompileContext& a_Context, const QString& a_Path)
{
    return Shared(a_Context.SharedObjectMap(), BitmapFileAsCharKey(a_Path), [&]() -> quint32 {
        CMonoBitmap bitmap;
        if (!LoadBitmap(a_Context, a_Path, bitmap))
            return 0;
        // Byte-sized width and height: a larger picture would not match its rows.
        if (!FitsGlyphRecord(bitmap)) {
            a_Context.Report(FormatResStringWithText(kIdsBitmapTooLarge, a_Path));
            return 0;
        }
        return AppendGlyph(a_Context, bitmap);
    });
}

quint32 AddChar(CCompileContext& a_Context, char16_t a_Char, const QString& a_Face, int a_PixelSize, EGlyphKind a_Kind)
{
    return Shared(a_Context.SharedObjectMap(), CharKey(a_Char, a_Face, a_PixelSize, a_Kind), [&]() -> quint32 {
        CCharGlyph glyph;
        // The built-in font has no fallback to the face: a character outside 32-126 at a built-in
        // size gets no glyph, and its table entry stays 0.
        const bool rendered = HasBuiltInAsciiFont(a_PixelSize, a_Kind) ? glyph.RenderBuiltIn(a_Char, a_PixelSize)
                                                                       : glyph.RenderFont(a_Face, a_Char, a_PixelSize);
        if (!rendered || !FitsGlyphRecord(glyph.GetBitmap()))
            return 0;
        return AppendGlyph(a_Context, glyph.GetBitmap());
    });
}

quint32 AddText(CCompileContext& a_Context, const QString& a_Text, const QString& a_Face, int a_PixelSize,
                EGlyphKind a_Kind)
{
    if (a_Text.isEmpty())
        return 0;
    return Shared(a_Context.SharedObjectMap(), TextKey(a_Text, a_Face, a_PixelSize, a_Kind), [&]() -> quint32 {
        QByteArray& image = a_Context.Image();
        const quint32 offset = a_Context.End();
        AppendSingleByte(image, kTextTag);
        // Holds the place of the table offset, because the table is appended behind this record
        // and its position is not known yet.
        AppendBytes(image, kZeroDWord, 4);
        // The table is written while the arguments are evaluated, before the offset is patched in
        // just after the tag byte.
        WriteDWordAt(image, offset + 1, AddCharTable(a_Context, a_Text, a_Face, a_PixelSize, a_Kind));
        return offset;
    });
}

quint32 AddCharTable(CCompileContext& a_Context, const QString& a_Text, const QString& a_Face, int a_PixelSize,
                     EGlyphKind a_Kind)
{
    if (a_Text.isEmpty())
        return 0;
    return Shared(a_Context.SharedTextMap(), TextKey(a_Text, a_Face, a_PixelSize, a_Kind), [&]() -> quint32 {
        QString text = a_Text;
        if (text.size() > kMaxTableChars) {
            a_Context.Report(FormatResText(LoadResString(kIdsTextTooLong), {kMaxTableChars, a_Text}));
            text.truncate(kMaxTableChars);
        }
        QByteArray& image = a_Context.Image();
        const quint32 offset = a_Context.End();
        AppendSingleByte(image, quint8(text.size()));
        AppendBytesRepeated(image, kZeroDWord, 4, text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            WriteDWordAt(image, offset + 1 + 4 * i, AddChar(a_Context, text[i].unicode(), a_Face, a_PixelSize, a_Kind));
        return offset;
    });
}

}  // namespace SharedRecords
