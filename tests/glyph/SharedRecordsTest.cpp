#include "model/compiler/CompileContext.h"
#include "model/diag/Diagnostics.h"
#include "model/glyph/BuiltinFontData.h"
#include "model/glyph/SharedRecords.h"

#include "BmpFixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Five bytes in front, so that no record sits at a round offset.
CCompileContext ContextWithPrefix()
{
    CCompileContext context;
    context.Image() = QByteArray(5, char(0xEE));
    return context;
}

quint8 Mirror(quint8 a_Byte)
{
    quint8 result = 0;
    for (int i = 0; i < 8; ++i)
        if (a_Byte & (0x80 >> i))
            result |= quint8(1 << i);
    return result;
}

}  // namespace

TEST(SharedRecords, TextInBuiltinFontWritesResourceTableAndGlyphs)
{
    CCompileContext context = ContextWithPrefix();
    const quint32 text =
        SharedRecords::AddText(context, QStringLiteral("AB"), QStringLiteral("宋体"), 8, EGlyphKind::BuiltinAt8To16);
    // 5: text resource -> 10; 10: table of two -> 19, 30; 19: 'A'; 30: 'B'.
    const QByteArray expected =
        QByteArray(5, char(0xEE)) +
        Bytes({0x06, 10,   0,    0,    0,    0x02, 19,   0,    0, 0, 30,   0,    0,    0,    0x07, 6,    8,    0x00,
               0x06, 0x09, 0x09, 0x0F, 0x09, 0x09, 0x00, 0x07, 6, 8, 0x00, 0x07, 0x09, 0x07, 0x09, 0x09, 0x07, 0x00});
    EXPECT_EQ(text, 5u);
    EXPECT_EQ(context.Image().toHex(' '), expected.toHex(' '));

    // The glyph rows are the committed table's rows, mirrored.
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(quint8(context.Image()[22 + row]), Mirror(kBuiltinFont8['A' - 32][row]));
        EXPECT_EQ(quint8(context.Image()[33 + row]), Mirror(kBuiltinFont8['B' - 32][row]));
    }

    // The same text again (another element) writes nothing.
    EXPECT_EQ(
        SharedRecords::AddText(context, QStringLiteral("AB"), QStringLiteral("黑体"), 8, EGlyphKind::BuiltinAt8To16),
        5u);
    EXPECT_EQ(SharedRecords::AddChar(context, u'B', QString(), 8, EGlyphKind::BuiltinAt8), 30u);
    EXPECT_EQ(context.Image(), expected);
    EXPECT_EQ(context.SharedObjectMap().Find(QStringLiteral("VISIBLE_ASCII_TEXT_AB_8")), 5u);
    EXPECT_EQ(context.SharedTextMap().Find(QStringLiteral("VISIBLE_ASCII_TEXT_AB_8")), 10u);
    EXPECT_EQ(context.SharedObjectMap().Find(QStringLiteral("VISIBLE_ASCII_CHAR_A_8")), 19u);
}

TEST(SharedRecords, ExistingTableAndGlyphsAreReused)
{
    CCompileContext context = ContextWithPrefix();
    const quint32 table =
        SharedRecords::AddCharTable(context, QStringLiteral("BA"), QString(), 8, EGlyphKind::BuiltinAt8);
    const qsizetype afterTable = context.Image().size();
    // A text resource of the same key finds the table; its glyphs exist already.
    const quint32 text = SharedRecords::AddText(context, QStringLiteral("BA"), QString(), 8, EGlyphKind::BuiltinAt8);
    EXPECT_EQ(text, quint32(afterTable));
    EXPECT_EQ(context.Image().mid(text), Bytes({0x06, int(table), 0, 0, 0}));
    // "AB" needs a new table but no new glyphs: B at 14, A at 25.
    const quint32 ab = SharedRecords::AddCharTable(context, QStringLiteral("AB"), QString(), 8, EGlyphKind::BuiltinAt8);
    EXPECT_EQ(context.Image().mid(ab), Bytes({0x02, 25, 0, 0, 0, 14, 0, 0, 0}));
}

TEST(SharedRecords, EmptyTextAndCharactersWithoutGlyph)
{
    CCompileContext context = ContextWithPrefix();
    EXPECT_EQ(SharedRecords::AddText(context, QString(), QString(), 8, EGlyphKind::BuiltinAt8), 0u);
    EXPECT_EQ(SharedRecords::AddCharTable(context, QString(), QString(), 8, EGlyphKind::BuiltinAt8), 0u);
    EXPECT_EQ(context.Image().size(), 5);
    EXPECT_EQ(context.SharedObjectMap().Count() + context.SharedTextMap().Count(), 0);

    // A control character and one past the table have no built-in glyph: 0 in the table.
    const quint32 table = SharedRecords::AddCharTable(context, QString::fromUtf16(u"\x01~\x7f"), QString(), 12,
                                                      EGlyphKind::BuiltinAt8To16);
    EXPECT_EQ(table, 5u);
    EXPECT_EQ(context.Image().mid(5, 13), Bytes({0x03, 0, 0, 0, 0, 18, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(context.Image().mid(18, 3), Bytes({0x07, 6, 12}));
    EXPECT_EQ(context.Image().size(), 18 + 3 + 12);
}

TEST(SharedRecords, FaceGlyphsNeedAnApplication)
{
    // This program has no QGuiApplication: faces give no glyph, nothing is
    // written, and the built-in font still works.
    CCompileContext context = ContextWithPrefix();
    EXPECT_EQ(SharedRecords::AddChar(context, u'A', QStringLiteral("宋体"), 24, EGlyphKind::BuiltinAt8To16), 0u);
    EXPECT_EQ(context.Image().size(), 5);
    EXPECT_EQ(SharedRecords::AddChar(context, u'A', QStringLiteral("宋体"), 8, EGlyphKind::BuiltinAt8), 5u);
}

TEST(SharedRecords, LongTextIsCutAt255Characters)
{
    CScopedDiagnostics diag;
    CCompileContext context = ContextWithPrefix();
    const QString text(300, u'x');
    const quint32 table = SharedRecords::AddCharTable(context, text, QString(), 8, EGlyphKind::BuiltinAt8);
    ASSERT_EQ(table, 5u);
    EXPECT_EQ(quint8(context.Image()[5]), 255);
    // 255 slots, all pointing at the one 'x' glyph right after them.
    const quint32 glyph = 5 + 1 + 255 * 4;
    for (int i = 0; i < 255; ++i)
        EXPECT_EQ(qFromLittleEndian<quint32>(context.Image().constData() + 6 + 4 * i), glyph);
    EXPECT_EQ(context.Image().size(), qsizetype(glyph) + 3 + 8);
    ASSERT_EQ(context.GetMessages().size(), 1);
    EXPECT_EQ(context.GetMessages()[0], QStringLiteral("文本太长，只保留前 255 个字符: ") + text);
    EXPECT_EQ(diag.m_Messages, context.GetMessages());
}

TEST(SharedRecords, KeysHoldTextsAsTheyAre)
{
    // A text with a placeholder of its own must not take the size.
    EXPECT_EQ(SharedRecords::TextKey(QStringLiteral("%1%"), QStringLiteral("宋体"), 24, EGlyphKind::BuiltinAt8To16),
              QStringLiteral("FONT_TEXT_%1%_宋体_24"));
    EXPECT_EQ(SharedRecords::CharKey(u'%', QStringLiteral("Arial"), 12, EGlyphKind::BuiltinAt8),
              QStringLiteral("FONT_CHAR_%_Arial_12"));
    EXPECT_EQ(SharedRecords::CharKey(u'%', QStringLiteral("Arial"), 12, EGlyphKind::BuiltinAt8To16),
              QStringLiteral("VISIBLE_ASCII_CHAR_%_12"));
    EXPECT_EQ(SharedRecords::BitmapFileKey(QStringLiteral("/lib/Led/LED0_0_8.dat")),
              QStringLiteral("BITMAP_FILE_/lib/Led/LED0_0_8.dat"));
    EXPECT_EQ(SharedRecords::BitmapFileAsCharKey(QStringLiteral("/a/b.dat")),
              QStringLiteral("BITMAP_FILE_AS_CHAR/a/b.dat"));
}

class SharedBitmapRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        // 3 x 2, palette index 0 lit: top row unlit-lit-unlit, bottom lit-unlit-lit.
        CBmpFixture bmp;
        bmp.m_Width = 3;
        bmp.m_Height = 2;
        bmp.m_ImageSize = 8;
        bmp.m_Rows = Bytes({0x40, 0, 0, 0, 0xA0, 0, 0, 0});
        Write(QStringLiteral("pic.dat"), bmp.Build());
        // The same name in another case is another file here.
        bmp.m_Rows = Bytes({0xFF, 0, 0, 0, 0xFF, 0, 0, 0});
        Write(QStringLiteral("PIC.dat"), bmp.Build());
    }
    void Write(const QString& a_Name, const QByteArray& a_Bytes)
    {
        QFile file(m_Dir.filePath(a_Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(a_Bytes);
    }
    QTemporaryDir m_Dir;
};

TEST_F(SharedBitmapRecords, BitmapAndGlyphRecordsOfOneFile)
{
    CCompileContext context = ContextWithPrefix();
    const QString path = m_Dir.filePath(QStringLiteral("pic.dat"));
    // Row bytes: top 0xA0 -> mirrored 0x05 -> inverted 0xFA; bottom 0x40 -> 0x02 -> 0xFD.
    EXPECT_EQ(SharedRecords::AddBitmapFile(context, path), 5u);
    EXPECT_EQ(SharedRecords::AddBitmapFileAsChar(context, path), 12u);
    EXPECT_EQ(SharedRecords::AddBitmapFile(context, path), 5u);
    EXPECT_EQ(SharedRecords::AddBitmapFileAsChar(context, path), 12u);
    EXPECT_EQ(context.Image().mid(5), Bytes({0x01, 3, 0, 2, 0, 0xFA, 0xFD, 0x07, 3, 2, 0xFA, 0xFD}));

    // Different case, different file, different record.
    const quint32 other = SharedRecords::AddBitmapFile(context, m_Dir.filePath(QStringLiteral("PIC.dat")));
    EXPECT_EQ(other, 17u);
    EXPECT_EQ(context.Image().mid(17), Bytes({0x01, 3, 0, 2, 0, 0x00, 0x00}));
}

TEST_F(SharedBitmapRecords, UnreadableFileWritesNothing)
{
    CScopedDiagnostics diag;
    CCompileContext context;
    const QString missing = m_Dir.filePath(QStringLiteral("none.dat"));
    EXPECT_EQ(SharedRecords::AddBitmapFile(context, missing), 0u);
    EXPECT_EQ(SharedRecords::AddBitmapFileAsChar(context, missing), 0u);
    EXPECT_TRUE(context.Image().isEmpty());
    EXPECT_EQ(context.SharedObjectMap().Count(), 0);
    EXPECT_EQ(diag.m_Messages,
              QStringList(2, QStringLiteral("[CGraphElement::LoadSingleColorBitmap]Can not open file: ") + missing));
}

TEST_F(SharedBitmapRecords, GlyphRecordRefusesPicturesWiderThanAByte)
{
    CBmpFixture bmp;
    bmp.m_Width = 256;
    bmp.m_Height = 1;
    bmp.m_ImageSize = 32;
    bmp.m_Rows = QByteArray(32, '\0');
    Write(QStringLiteral("wide.dat"), bmp.Build());
    const QString path = m_Dir.filePath(QStringLiteral("wide.dat"));

    CScopedDiagnostics diag;
    CCompileContext context;
    EXPECT_EQ(SharedRecords::AddBitmapFileAsChar(context, path), 0u);
    EXPECT_TRUE(context.Image().isEmpty());
    EXPECT_EQ(diag.m_Messages.size(), 1);
    // As a bitmap (16-bit sizes) it is fine, at offset 0 of an empty image: 0 is "missing",
    // so records always follow the image header in a real compile.
    context.Image() = QByteArray(4, '\0');
    EXPECT_EQ(SharedRecords::AddBitmapFile(context, path), 4u);
    EXPECT_EQ(context.Image().mid(4, 5), Bytes({0x01, 0x00, 0x01, 0x01, 0x00}));
}

TEST(CompileContext, DictionariesAreExactAndClearedTogether)
{
    CScopedDiagnostics diag;
    CCompileContext context;
    context.Image() = QByteArray("abc");
    context.SharedObjectMap().Insert(QStringLiteral("BITMAP_FILE_/a/Led.dat"), 7);
    context.SharedTextMap().Insert(QStringLiteral("BITMAP_FILE_/a/Led.dat"), 9);
    EXPECT_EQ(context.SharedObjectMap().Find(QStringLiteral("BITMAP_FILE_/a/Led.dat")), 7u);
    EXPECT_EQ(context.SharedTextMap().Find(QStringLiteral("BITMAP_FILE_/a/Led.dat")), 9u);
    EXPECT_FALSE(context.SharedObjectMap().Find(QStringLiteral("BITMAP_FILE_/A/LED.DAT")).has_value());
    context.Report(QStringLiteral("one"));
    EXPECT_EQ(context.GetMessages(), QStringList{QStringLiteral("one")});
    EXPECT_EQ(diag.m_Messages, QStringList{QStringLiteral("one")});
    EXPECT_EQ(context.End(), 3u);

    context.Clear();
    EXPECT_TRUE(context.Image().isEmpty());
    EXPECT_EQ(context.SharedObjectMap().Count() + context.SharedTextMap().Count(), 0);
    EXPECT_TRUE(context.GetMessages().isEmpty());
}

// Thousands of keys through several growths: keys that differ only in their
// last character or their length, the empty key, and a key given a new offset.
TEST(CompileContext, DictionaryKeepsEveryKeyThroughGrowth)
{
    CSharedRecordMap map;
    EXPECT_FALSE(map.Find(u"").has_value());
    constexpr int kKeys = 5000;
    auto keyOf = [](int a_Number) { return QStringLiteral("STATIC_TEXT_Tank level_%1_").arg(a_Number); };
    for (int i = 0; i < kKeys; ++i)
        map.Insert(keyOf(i), quint32(i));
    map.Insert(u"", 77777);
    map.Insert(keyOf(12), 4242);
    EXPECT_EQ(map.Count(), kKeys + 1);
    for (int i = 0; i < kKeys; ++i)
        ASSERT_EQ(map.Find(keyOf(i)), i == 12 ? 4242u : quint32(i)) << i;
    EXPECT_EQ(map.Find(u""), 77777u);
    EXPECT_FALSE(map.Find(keyOf(kKeys)).has_value());
    EXPECT_FALSE(map.Find(QStringLiteral("STATIC_TEXT_Tank level_1")).has_value());
    EXPECT_FALSE(map.Find(QStringLiteral("STATIC_TEXT_Tank level_1__")).has_value());
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_FALSE(map.Find(keyOf(1)).has_value());
    map.Insert(keyOf(1), 5);
    EXPECT_EQ(map.Find(keyOf(1)), 5u);
}

// A key longer than the stack buffer moves to the heap and keeps every piece.
TEST(CompileContext, LongRecordKeyKeepsItsPieces)
{
    const QString text(150, u'x');
    CRecordKey key(u"STATIC_TEXT_");
    key << u'a' << text << u'_' << -12 << u'_' << text;
    EXPECT_EQ(key.View(), QStringLiteral("STATIC_TEXT_a") + text + QStringLiteral("_-12_") + text);
    CRecordKey shortKey(u"LED_");
    shortKey << 3 << u'_' << 0;
    EXPECT_EQ(shortKey.View(), QStringLiteral("LED_3_0"));
}
