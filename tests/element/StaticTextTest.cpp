#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/StaticText.h"
#include "model/font/FontService.h"
#include "model/font/FontSubstitution.h"
#include "model/glyph/CharGlyph.h"
#include "model/lang/LangDefine.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

constexpr int kBaseRecordSize = 50;
const QString kSong = QStringLiteral("宋体");
const QString kSans = QStringLiteral("Microsoft Sans Serif");

// Compiled offsets count from the start of the image. With eight bytes ahead, an offset counted
// from the element's own record would come out wrong and be noticed.
CCompileContext ContextWithPrefix()
{
    CCompileContext context;
    context.Image() = QByteArray(8, char(0xEE));
    return context;
}

QByteArray DWord(quint32 a_Value)
{
    return Bytes({int(a_Value & 0xFF), int((a_Value >> 8) & 0xFF), int((a_Value >> 16) & 0xFF), int(a_Value >> 24)});
}

// Returns -1 when the font cannot be created, so a caller that first requires a width above 0
// fails there and does not compare a meaningless number.
int MeasuredWidth(const QString& a_Face, int a_PixelHeight, const QString& a_Text)
{
    CPointFont font;
    if (!CreateFontForPixelHeight(font, a_Face, a_PixelHeight))
        return -1;
    return MeasureTextSize(font, a_Text).width();
}

// a_bBuiltin is a request, not the outcome: the size index can overrule it either way, so tests
// read the font in use from UsesBuiltinFont.
CStaticText Text(const QString& a_Text, int a_SizeIndex, bool a_bBuiltin, const QString& a_Face = kSong)
{
    CStaticText text;
    text.SetFontFace(a_Face);
    text.SetSizeIndex(a_SizeIndex);
    text.SetUseBuiltinFont(a_bBuiltin);
    text.SetText(a_Text);
    return text;
}

// Face widths and glyphs depend on the fonts at hand, so the pinned ones must load before the test
// body, which does not run if the ASSERT fails.
class StaticTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FontSubstitution::LoadPinnedFonts()); }
    CScopedEditorSession m_Session;
};

}  // namespace

// Without open languages a new text takes the system's default face. Its rectangle has no width,
// as there is no text yet, but already the 16 pixels of height that go with size index 2.
TEST_F(StaticTextTest, TakesTheFaceOfTheOpenProjectsFirstLanguage)
{
    const CStaticText loose;
    EXPECT_EQ(loose.GetFontFace(), GetSystemDefaultFontFace());
    EXPECT_EQ(loose.GetType(), kTypeStaticText);
    EXPECT_EQ(loose.GetSizeIndex(), 2);
    EXPECT_EQ(loose.GetRect(), CRect(0, 0, 0, 16));

    CLangDefine languages;
    languages.GetItem(0)->m_FontFace = QStringLiteral("黑体");
    CEditorSession::Get().SetOpenLanguages(&languages);
    EXPECT_EQ(CStaticText().GetFontFace(), QStringLiteral("黑体"));
}

TEST_F(StaticTextTest, SizeFollowsTextFontAndHeight)
{
    // The flag matters at indexes 1 and 2. Index 0 uses the built-in font even with the flag off,
    // and 3 and 4 use the face even with it on. Built-in cells are 6, 6 and 8 pixels wide, so two
    // characters take 12, 12 and 16.
    const struct {
        int sizeIndex;
        bool flag;
        bool builtin;
        int height;
        int builtinWidth;  // of "AB"; 0: measured in the face
    } cases[] = {
        {0, false, true, 8, 12},  {0, true, true, 8, 12},   {1, true, true, 12, 12}, {2, true, true, 16, 16},
        {1, false, false, 12, 0}, {2, false, false, 16, 0}, {3, true, false, 24, 0}, {4, true, false, 32, 0},
    };
    for (const auto& c : cases) {
        const CStaticText text = Text(QStringLiteral("AB"), c.sizeIndex, c.flag);
        EXPECT_EQ(text.UsesBuiltinFont(), c.builtin) << c.sizeIndex << c.flag;
        EXPECT_EQ(text.IsBuiltinSize(), c.sizeIndex <= 2);
        EXPECT_EQ(text.GetHeight(), c.height);
        const int width = c.builtin ? c.builtinWidth : MeasuredWidth(kSong, c.height, QStringLiteral("AB"));
        EXPECT_GT(width, 0);
        EXPECT_EQ(text.GetWidth(), width) << c.sizeIndex << c.flag;
    }
    EXPECT_EQ(Text(QString(), 0, false).GetWidth(), 0);
    EXPECT_EQ(Text(QString(), 3, false).GetWidth(), 0);
}

// The first text writes the whole chain, and the second adds just its own 20-byte record, since
// its key finds the table at 28. Position and reversal belong to the record and not to the key.
TEST_F(StaticTextTest, BuiltinTextCompilesRecordTableAndSharedTextResource)
{
    CStaticText first = Text(QStringLiteral("AB"), 0, false);
    first.MoveTo(QPoint(1, 2));
    // The same text and size in another face, reversed: the key's face part
    // is empty with the built-in font, so it shares the table.
    CStaticText second = Text(QStringLiteral("AB"), 0, false, kSans);
    second.SetReverse(true);

    CCompileContext context = ContextWithPrefix();
    first.Compile(context);
    second.Compile(context);

    // From (1, 2), a text of 12 x 8 pixels ends at 1 + 12 - 1 = 12 and 2 + 8 - 1 = 9. Each glyph
    // has three header bytes and eight rows, 11 in all, so the first at 47 is followed by the next
    // at 58 and by the second record at 69. Apart from the rectangle, the reversed record differs
    // in one byte, 0x10 in place of 0.
    const QByteArray expected =
        QByteArray(8, char(0xEE)) +
        // 8: record, (1, 2) - (12, 9), text table at 28
        Bytes({0x01, 0x02, 0x0C, 0x09, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00,
               0x00, 0x00, 0x1C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}) +
        Bytes({0x01, 0x21, 0x00, 0x00, 0x00}) +                          // 28: one text, resource at 33
        Bytes({0x06, 0x26, 0x00, 0x00, 0x00}) +                          // 33: character table at 38
        Bytes({0x02, 0x2F, 0x00, 0x00, 0x00, 0x3A, 0x00, 0x00, 0x00}) +  // 38: 'A' at 47, 'B' at 58
        Bytes({0x07, 0x06, 0x08, 0x00, 0x06, 0x09, 0x09, 0x0F, 0x09, 0x09, 0x00}) +
        Bytes({0x07, 0x06, 0x08, 0x00, 0x07, 0x09, 0x07, 0x09, 0x09, 0x07, 0x00}) +
        // 69: the reversed copy at (0, 0) - (11, 7) on the same table
        Bytes({0x00, 0x00, 0x0B, 0x07, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00,
               0x00, 0x00, 0x1C, 0x00, 0x00, 0x00, 0x01, 0x10, 0x00, 0x00});
    EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_EQ(context.SharedTextMap().Find(QStringLiteral("STATIC_TEXT_AB_0_")), 28u);
}

// The expected glyphs come from CCharGlyph itself, so this test covers the layout, the offsets and
// the choice of face and height, not the shapes. The face is part of the key because the built-in
// font is not in use.
TEST_F(StaticTextTest, FaceTextCompilesGlyphsOfTheFaceAtItsHeight)
{
    CStaticText text = Text(QStringLiteral("A中"), 2, false);
    const int width = MeasuredWidth(kSong, 16, QStringLiteral("A中"));
    ASSERT_GT(width, 0);
    CCharGlyph glyphA;
    CCharGlyph glyphZhong;
    ASSERT_TRUE(glyphA.RenderFont(kSong, u'A', 16));
    ASSERT_TRUE(glyphZhong.RenderFont(kSong, u'中', 16));

    CCompileContext context = ContextWithPrefix();
    text.Compile(context);

    // The first glyph starts at 47, behind the character table. The second follows its three
    // header bytes and its bits, whose number depends on the width the face gives the letter.
    const quint32 second = 47 + 3 + quint32(glyphA.GetTotalBytes());
    const QByteArray expected = QByteArray(8, char(0xEE)) +
                                Bytes({0x00, 0x00, width - 1, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00,
                                       0x00, 0x00, 0x1C,      0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}) +
                                Bytes({0x01, 0x21, 0x00, 0x00, 0x00}) + Bytes({0x06, 0x26, 0x00, 0x00, 0x00}) +
                                Bytes({0x02}) + DWord(47) + DWord(second) + Bytes({0x07, glyphA.GetWidth(), 16}) +
                                glyphA.GetBits() + Bytes({0x07, glyphZhong.GetWidth(), 16}) + glyphZhong.GetBits();
    EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_EQ(context.SharedTextMap().Find(QStringLiteral("STATIC_TEXT_A中_2_宋体")), 28u);
}

// With the flag on, the same two sizes that could use the face must compile the dot-matrix glyphs.
// The expected width is the sum of the two glyph widths, and the stored end is one less.
TEST_F(StaticTextTest, DotMatrixTextAt12And16CompilesTheBuiltinGlyphs)
{
    for (const int sizeIndex : {1, 2}) {
        SCOPED_TRACE(sizeIndex);
        CStaticText text = Text(QStringLiteral("AB"), sizeIndex, true);
        const int height = text.GetPixelHeight();
        CCharGlyph glyphA;
        CCharGlyph glyphB;
        ASSERT_TRUE(glyphA.RenderBuiltIn(u'A', height));
        ASSERT_TRUE(glyphB.RenderBuiltIn(u'B', height));

        CCompileContext context = ContextWithPrefix();
        text.Compile(context);

        const int width = glyphA.GetWidth() + glyphB.GetWidth();
        const quint32 second = 47 + 3 + quint32(glyphA.GetTotalBytes());
        const QByteArray expected =
            QByteArray(8, char(0xEE)) + Bytes({0x00, 0x00, width - 1, height - 1, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00,
                                               0x00, 0x00, 0x1C,      0x00,       0x00, 0x00, 0x01, 0x00, 0x00, 0x00}) +
            Bytes({0x01, 0x21, 0x00, 0x00, 0x00}) + Bytes({0x06, 0x26, 0x00, 0x00, 0x00}) + Bytes({0x02}) + DWord(47) +
            DWord(second) + Bytes({0x07, glyphA.GetWidth(), height}) + glyphA.GetBits() +
            Bytes({0x07, glyphB.GetWidth(), height}) + glyphB.GetBits();
        EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    }
}

TEST_F(StaticTextTest, TablesAreSharedExactlyWhenTextSizeAndFaceInUseAgree)
{
    // The first pair differs in a face that the built-in font ignores, so it shares. At index 3
    // the face does count, while the flag has no effect there and the third pair shares again. At
    // index 1 the flag switches the font, which separates the fifth pair.
    const struct {
        CStaticText a, b;
        bool shared;
    } cases[] = {
        {Text(QStringLiteral("AB"), 1, true, kSong), Text(QStringLiteral("AB"), 1, true, kSans), true},
        {Text(QStringLiteral("AB"), 3, true, kSong), Text(QStringLiteral("AB"), 3, true, kSans), false},
        {Text(QStringLiteral("AB"), 3, true, kSong), Text(QStringLiteral("AB"), 3, false, kSong), true},
        {Text(QStringLiteral("AB"), 1, true, kSong), Text(QStringLiteral("AB"), 2, true, kSong), false},
        {Text(QStringLiteral("AB"), 1, true, kSong), Text(QStringLiteral("AB"), 1, false, kSong), false},
        {Text(QStringLiteral("AB"), 0, true, kSong), Text(QStringLiteral("AC"), 0, true, kSong), false},
    };
    for (auto c : cases) {
        CCompileContext context = ContextWithPrefix();
        // Returns the offset of the text table, whether it was just written or found in the shared
        // map, so equal offsets mean one shared table.
        const quint32 tableA = c.a.CompileTextBitmap(context);
        const quint32 tableB = c.b.CompileTextBitmap(context);
        EXPECT_EQ(tableA == tableB, c.shared) << c.a.GetSizeIndex() << " " << c.b.GetSizeIndex();
    }
}

// An empty text still gets a table, so the element's record has something to point to. The offset
// inside it is 0, and no resource or glyph follows the five bytes.
TEST_F(StaticTextTest, EmptyTextCompilesATableWithoutText)
{
    CStaticText text = Text(QString(), 1, true);
    CCompileContext context = ContextWithPrefix();
    const quint32 table = text.CompileTextBitmap(context);
    EXPECT_EQ(table, 8u);
    EXPECT_EQ(context.Image().mid(8).toHex(' ').toStdString(),
              Bytes({0x01, 0x00, 0x00, 0x00, 0x00}).toHex(' ').toStdString());
}

TEST_F(StaticTextTest, ArchiveRecordAndTheFirstVersionWithoutTheFlag)
{
    CStaticText text = Text(QStringLiteral("AB"), 1, true);
    text.m_Language = 2;
    // Strings are FF FE FF, a length in characters and UTF-16 units with the low byte first, so
    // the two characters of the face take four bytes. The language is stored as a number of its
    // own, apart from the face.
    const QByteArray own = Bytes({
        0x02, 0x00, 0x00, 0x00,                          // version
        0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42, 0x00,  // "AB"
        0x01, 0x00, 0x00, 0x00,                          // size index
        0x02, 0x00, 0x00, 0x00,                          // language
        0xFF, 0xFE, 0xFF, 0x02, 0x8B, 0x5B, 0x53, 0x4F,  // "宋体"
        0x01, 0x00, 0x00, 0x00,                          // dot-matrix flag
    });
    const QByteArray record = StoreRecord(text);
    ASSERT_EQ(record.size(), kBaseRecordSize + own.size());
    EXPECT_EQ(record.mid(kBaseRecordSize).toHex(' ').toStdString(), own.toHex(' ').toStdString());

    // Starts with another size, face and flag and with no text, so each of those checks shows that
    // the value came from the record.
    CStaticText loaded = Text(QString(), 4, false, kSans);
    LoadRecord(loaded, record);
    EXPECT_EQ(loaded.GetText(), QStringLiteral("AB"));
    EXPECT_EQ(loaded.GetSizeIndex(), 1);
    EXPECT_EQ(loaded.m_Language, 2);
    EXPECT_EQ(loaded.GetFontFace(), kSong);
    EXPECT_TRUE(loaded.GetUseBuiltinFontFlag());

    // The flag is the last field, so dropping four bytes and setting the version's low byte to 1
    // yields a valid first-version record. The target has the flag on beforehand; finding it off
    // shows that loading clears it when the record has none.
    QByteArray first = record.left(kBaseRecordSize + own.size() - 4);
    first[kBaseRecordSize] = 0x01;
    CStaticText old = Text(QString(), 1, true);
    LoadRecord(old, first);
    EXPECT_FALSE(old.GetUseBuiltinFontFlag());
    EXPECT_EQ(old.GetFontFace(), kSong);
}

TEST_F(StaticTextTest, TheTextTheArchiveMakesLoadsAndMeasuresAsANewOneDoes)
{
    // Stored widths that the next measure corrects; the empty text in the
    // face and size a new text has.
    CStaticText face = Text(QStringLiteral("中文"), 3, false, kSans);
    CStaticText builtin = Text(QStringLiteral("AB"), 1, true);
    CStaticText empty;
    for (CStaticText* pText : {&face, &builtin, &empty})
        pText->SetWidth(999);
    QByteArray first = StoreRecord(face).chopped(4);
    first[kBaseRecordSize] = 0x01;
    for (const QByteArray& record : {StoreRecord(face), StoreRecord(builtin), StoreRecord(empty), first}) {
        CStaticText made;
        LoadRecord(made, record);
        const auto pLoaded = LoadAsTheArchiveMakes<CStaticText>(record);
        EXPECT_EQ(StoreRecord(*pLoaded).toHex(' '), StoreRecord(made).toHex(' '));
        EXPECT_EQ(pLoaded->GetWidth(), 999);
        made.UpdateSize();
        pLoaded->UpdateSize();
        EXPECT_EQ(pLoaded->GetRect(), made.GetRect());
    }
    const auto pLoaded = LoadAsTheArchiveMakes<CStaticText>(StoreRecord(face));
    pLoaded->UpdateSize();
    EXPECT_EQ(pLoaded->GetWidth(), MeasuredWidth(kSans, 24, QStringLiteral("中文")));
    pLoaded->SetText(QString());
    EXPECT_EQ(pLoaded->GetWidth(), 0);
}

// The id is left out of the copy, which starts with none. The rectangle is expected to match
// although no step here sets it directly, because it follows from the text and the font.
TEST_F(StaticTextTest, CloneCopiesTheTextAndItsFont)
{
    CStaticText text = Text(QStringLiteral("XY"), 1, true, kSans);
    text.m_Language = 3;
    text.SetID(2);
    const std::unique_ptr<CGraphElement> pCopy = text.Clone();
    const auto* pText = dynamic_cast<const CStaticText*>(pCopy.get());
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetID(), CGraphElement::kNoId);
    EXPECT_EQ(pText->GetText(), QStringLiteral("XY"));
    EXPECT_EQ(pText->GetSizeIndex(), 1);
    EXPECT_EQ(pText->m_Language, 3);
    EXPECT_EQ(pText->GetFontFace(), kSans);
    EXPECT_TRUE(pText->GetUseBuiltinFontFlag());
    EXPECT_EQ(pText->GetRect(), text.GetRect());
}

// The string is shortened in place, and the result tells whether anything was removed. At size
// index 0 a character takes 6 pixels, so 12 pixels hold two. A display of 5 pixels holds none and
// leaves an empty string, while a string that was empty from the start does not count as cut.
TEST_F(StaticTextTest, FitTextToScreenCutsFromTheEnd)
{
    CEditorSession::Get().SetDisplaySize(QSize(12, 8));
    const CStaticText builtin = Text(QString(), 0, false);
    const struct {
        int displayWidth;
        const char* text;
        const char* fitted;
        bool cut;
    } cases[] = {
        {12, "ABC", "AB", true},
        {12, "AB", "AB", false},
        {5, "AB", "", true},
        {5, "", "", false},
    };
    for (const auto& c : cases) {
        CEditorSession::Get().SetDisplaySize(QSize(c.displayWidth, 8));
        CStaticText text = builtin;
        QString value = QString::fromUtf8(c.text);
        EXPECT_EQ(text.FitTextToScreen(value), c.cut) << c.text;
        EXPECT_EQ(value, QString::fromUtf8(c.fitted));
    }

    // In a face the measured width decides.
    CStaticText face = Text(QString(), 2, false);
    const int oneChar = MeasuredWidth(kSong, 16, QStringLiteral("中"));
    // The display is exactly as wide as two characters, so this also shows that a text which just
    // fills the width is kept.
    CEditorSession::Get().SetDisplaySize(QSize(2 * oneChar, 16));
    QString value = QStringLiteral("中文字");
    EXPECT_TRUE(face.FitTextToScreen(value));
    EXPECT_EQ(value, QStringLiteral("中文"));
}

// Canvas coordinates are twice the text's own, so (2, 2) and (5, 3) fall on pixels 1 and 2 of row
// 1, and (6, 2) on pixel 3. That row is the byte 0x06 in the built-in glyph, with the lowest bit
// at the left.
TEST_F(StaticTextTest, PreviewDrawsTheTextInLcdColoursAtTwiceItsSize)
{
    CEditorSession::Get().SetShowElementLabels(false);
    const QRgb on = kLcdForeground;
    const QRgb off = kLcdBackground;
    for (bool reverse : {false, true}) {
        CStaticText text = Text(QStringLiteral("A"), 0, false);  // 6 x 8: canvas 12 x 16
        text.SetReverse(reverse);
        QImage canvas = Canvas(20, 20);
        {
            QPainter painter(&canvas);
            text.Draw(painter);
        }
        // Row 1 of 'A' lights pixels 1 and 2.
        EXPECT_EQ(canvas.pixel(2, 2), reverse ? off : on);
        EXPECT_EQ(canvas.pixel(5, 3), reverse ? off : on);
        EXPECT_EQ(canvas.pixel(6, 2), reverse ? on : off);
        EXPECT_EQ(canvas.pixel(0, 0), reverse ? on : off);
        // The text covers 12 x 16 canvas pixels, so x = 12 and y = 16 are the first column and row
        // outside it and keep the white fill.
        EXPECT_EQ(canvas.pixel(12, 2), qRgb(255, 255, 255));
        EXPECT_EQ(canvas.pixel(2, 16), qRgb(255, 255, 255));
    }

    // In a face: the whole canvas rectangle is LCD, with some lit pixels.
    CStaticText face = Text(QStringLiteral("中"), 2, false);
    // The canvas is 4 pixels larger than the doubled text each way, so the drawing is not cut off
    // at its edge.
    QImage canvas = Canvas(2 * face.GetWidth() + 4, 36);
    {
        QPainter painter(&canvas);
        face.Draw(painter);
    }
    const QRect area(0, 0, 2 * face.GetWidth(), 32);
    const int lit = CountPixels(canvas, on, area);
    EXPECT_GT(lit, 20);
    // Each pixel of the area has one of the two LCD colours, so smoothed edges with colours in
    // between would fail here.
    EXPECT_EQ(lit + CountPixels(canvas, off, area), area.width() * area.height());
}

TEST_F(StaticTextTest, PaintingMeasuresOnlyANewTextOrFont)
{
    CStaticText text = Text(QStringLiteral("中文"), 2, false);
    const int width = text.GetWidth();
    QImage canvas = Canvas(200, 40);
    QPainter painter(&canvas);
    text.Draw(painter);
    const qint64 measured = CFontService::Get().GetMeasureCount();
    // A frame pulled wider is put back from the width measured before.
    text.SetWidth(width + 9);
    text.Draw(painter);
    EXPECT_EQ(CFontService::Get().GetMeasureCount(), measured);
    EXPECT_EQ(text.GetWidth(), width);

    text.SetFontFace(kSans);
    EXPECT_GT(CFontService::Get().GetMeasureCount(), measured);
    EXPECT_EQ(text.GetWidth(), MeasuredWidth(kSans, 16, QStringLiteral("中文")));
    text.SetFontFace(kSong);
    EXPECT_EQ(text.GetWidth(), width);
}
