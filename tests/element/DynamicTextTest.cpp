#include "model/compiler/CompileContext.h"
#include "model/diag/Diagnostics.h"
#include "model/element/DynamicText.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/font/FontService.h"
#include "model/font/FontSubstitution.h"
#include "model/glyph/CharGlyph.h"
#include "model/lang/LangDefine.h"

#include "ElementFixture.h"
#include "tests/fixtures/project/ProjectFileBuilder.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

// Holds for an unnamed element; a name adds two bytes for each character.
constexpr int kBaseRecordSize = 50;
// Two characters, which the offsets into the golden record rely on.
const QString kSong = QStringLiteral("宋体");

// A hex fixture: bytes as hex pairs, "#" starts a comment to the line's end.
QByteArray ReadHexFixture(const QString& a_Name)
{
    QFile file(QStringLiteral(QV_SOURCE_DIR "/tests/fixtures/element/") + a_Name);
    // An unreadable file gives an empty array, which is why callers assert that the result isn't
    // empty before they compare it or index into it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray hex;
    for (QByteArray line : file.readAll().split('\n')) {
        // Comments are cut before decoding, because fromHex would take their digits and the
        // letters a to f for data. It skips the spaces between pairs by itself.
        const qsizetype comment = line.indexOf('#');
        if (comment >= 0)
            line.truncate(comment);
        hex += line;
    }
    return QByteArray::fromHex(hex);
}

// An image that starts with eight filler bytes, so that a position in the image and a position in
// the record can't be mistaken for each other.
CCompileContext ContextWithPrefix()
{
    CCompileContext context;
    context.Image() = QByteArray(8, char(0xEE));
    return context;
}

// Fills one state. The number must be from 1 to 256, since GetState gives null outside that range
// and the pointer is used unchecked. The mode decides how the value text is read: "11" is 11 in
// Dec and 9 in Oct.
void SetState(CDynamicText& a_Text, int a_State, const QString& a_Value, const QString& a_Display,
              int a_Mode = DataMode::Dec)
{
    CTextItem* pItem = a_Text.GetState(a_State);
    pItem->SetDataMode(a_Mode);
    pItem->SetValueText(a_Value);
    pItem->SetText(a_Display);
}

// The dynamic text of the golden record: every state's value is its number,
// three states have a text.
void FillGoldenText(CDynamicText& a_Text)
{
    a_Text.SetFontSize(0);
    a_Text.m_Language = 1;
    a_Text.SetFontFace(kSong);
    a_Text.SetAlignment(CDynamicText::AlignCentre);
    a_Text.SetUseDotMatrixFont(true);
    a_Text.SetReverse(true);
    // This ID gives the element the name DT1, which the golden record contains.
    a_Text.SetID(1);
    for (int state = 1; state <= CDynamicText::kStateCount; ++state)
        SetState(a_Text, state, QString::number(state), QString());
    SetState(a_Text, 1, QStringLiteral("1"), QStringLiteral("A"));
    SetState(a_Text, 16, QStringLiteral("16"), QStringLiteral("P"));
    // Hex 100 is 256, so this state's value is still its number although the text differs.
    SetState(a_Text, 256, QStringLiteral("100"), QStringLiteral("Z"), DataMode::Hex);
    // Comes after the last text, because the widest one sets the width: one character at size
    // index 0 makes 6 x 8. MoveTo then gives the rectangle (10, 20) - (16, 28).
    a_Text.RecalcSize();
    a_Text.MoveTo(QPoint(10, 20));
}

// An address left at its default, as it stands in bytes 8 to 19 of a compiled record.
const QByteArray kInternalWordRecord = Bytes({0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
// The built-in 8-pixel glyphs of 'A' and 'B'.
const QByteArray kGlyphA = Bytes({0x07, 0x06, 0x08, 0x00, 0x06, 0x09, 0x09, 0x0F, 0x09, 0x09, 0x00});
// Tag, width and height, then eight rows with the leftmost pixel in bit 0: 0x07 lights the first
// three pixels, 0x09 the first and the fourth.
const QByteArray kGlyphB = Bytes({0x07, 0x06, 0x08, 0x00, 0x07, 0x09, 0x07, 0x09, 0x09, 0x07, 0x00});

// Each test gets its own fixture object, so the session is in place before SetUp and the test body
// run.
class DynamicTextTest : public ::testing::Test {
protected:
    // If the fonts can't be loaded, the failed assertion keeps the test body from running with
    // whatever fonts the machine has.
    void SetUp() override { ASSERT_TRUE(FontSubstitution::LoadPinnedFonts()); }
    CScopedEditorSession m_Session;
};

}  // namespace

TEST_F(DynamicTextTest, NewTextIsSixteenPixelsHighOnAWordAddressWithEveryStateEmpty)
{
    const CDynamicText text;
    EXPECT_EQ(text.GetType(), kTypeDynamicText);
    EXPECT_EQ(text.GetFontSize(), 2);
    // No state has a text yet, so the width is 0, while the height comes from the font size alone.
    EXPECT_EQ(text.GetRect(), CRect(0, 0, 0, 16));
    EXPECT_EQ(text.GetAlignment(), CDynamicText::AlignLeft);
    EXPECT_FALSE(text.GetUseDotMatrixFlag());
    EXPECT_EQ(text.GetFontFace(), GetSystemDefaultFontFace());
    EXPECT_EQ(text.m_Addr.GetWidth(), CAddr::WidthWord);
    EXPECT_EQ(text.m_Addr.GetRegName(), QStringLiteral("LW"));
    for (int state = 1; state <= 256; ++state) {
        ASSERT_NE(text.GetState(state), nullptr);
        EXPECT_FALSE(text.GetState(state)->IsUsed());
        EXPECT_EQ(text.GetState(state)->GetDataMode(), DataMode::Dec);
    }
    // States count from 1, and a number outside 1 to 256 gives null, not the nearest state.
    EXPECT_EQ(text.GetState(0), nullptr);
    EXPECT_EQ(text.GetState(257), nullptr);
}

TEST_F(DynamicTextTest, ArchiveRecordHoldsTheStatesInBlocksOfSixteenFromTheTopDown)
{
    const QByteArray golden = ReadHexFixture(QStringLiteral("DynamicTextV3.hex"));
    ASSERT_FALSE(golden.isEmpty());
    CDynamicText text;
    FillGoldenText(text);
    const QByteArray record = StoreRecord(text);
    ASSERT_EQ(record.size(), golden.size());
    // Storing is compared with the file, and loading starts from the file and not from these
    // bytes, so a mistake made the same way in both can't cancel out.
    EXPECT_EQ(record.toHex(' ').toStdString(), golden.toHex(' ').toStdString());

    CDynamicText loaded;
    LoadRecord(loaded, golden);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("DT1"));
    EXPECT_EQ(loaded.GetRect(), CRect(10, 20, 16, 28));
    EXPECT_EQ(loaded.GetFontSize(), 0);
    EXPECT_EQ(loaded.m_Language, 1);
    EXPECT_EQ(loaded.GetFontFace(), kSong);
    EXPECT_EQ(loaded.GetAlignment(), CDynamicText::AlignCentre);
    EXPECT_TRUE(loaded.GetUseDotMatrixFlag());
    // Stops before 256, whose value text is "100" in hex.
    for (int state = 1; state < 256; ++state)
        EXPECT_EQ(loaded.GetState(state)->GetValueText(), QString::number(state)) << state;
    EXPECT_EQ(loaded.GetState(1)->GetText(), QStringLiteral("A"));
    EXPECT_EQ(loaded.GetState(16)->GetText(), QStringLiteral("P"));
    EXPECT_EQ(loaded.GetState(256)->GetText(), QStringLiteral("Z"));
    EXPECT_EQ(loaded.GetState(256)->GetDataMode(), DataMode::Hex);
    EXPECT_EQ(loaded.GetState(256)->GetValue(), 256);
    EXPECT_EQ(StoreRecord(loaded), golden);

    // All states empty still writes all 256 records.
    const QByteArray empty = StoreRecord(*std::make_unique<CDynamicText>());
    // One empty state. As all 256 are alike here, this check can't see their order; the golden
    // record does that.
    const QByteArray emptyState = CFileBytes().D(1).Str(QString()).D(1).Str(QString());
    // The 24 bytes are version, size, language, the length of the face name, alignment and flag,
    // four each; the name itself takes two bytes a character.
    const qsizetype statesStart = kBaseRecordSize + 24 + 2 * GetSystemDefaultFontFace().size();
    EXPECT_EQ(empty.mid(statesStart, 256 * emptyState.size()), emptyState.repeated(256));
}

TEST_F(DynamicTextTest, OlderRecordsLoadLeftAlignedWithoutTheDotMatrixFont)
{
    const QByteArray golden = ReadHexFixture(QStringLiteral("DynamicTextV3.hex"));
    ASSERT_FALSE(golden.isEmpty());
    // The version word, then size, language, face; alignment and flag follow.
    const qsizetype version = kBaseRecordSize + 6;
    // Twelve bytes for version, size and language, then eight for the face: a four-byte length and
    // two characters.
    const qsizetype alignment = version + 12 + 8;
    // Version 2 lacks just the flag, so the golden record's centre alignment survives. Version 1
    // lacks both fields and falls back to left.
    const struct {
        quint8 version;
        qsizetype dropped;  // bytes missing after the face
        int alignment;
    } cases[] = {{2, 4, CDynamicText::AlignCentre}, {1, 8, CDynamicText::AlignLeft}};
    for (const auto& c : cases) {
        QByteArray record = golden;
        record[version] = char(c.version);
        // Bytes go from the end of the two fields: 4 takes the flag at alignment + 4, and 8 starts
        // at the alignment itself.
        record.remove(alignment + 8 - c.dropped, c.dropped);
        CDynamicText loaded;
        // Both are set to something other than the expected result, so loading has to overwrite
        // them even when the record doesn't hold them.
        loaded.SetUseDotMatrixFont(true);
        loaded.SetAlignment(CDynamicText::AlignRight);
        LoadRecord(loaded, record);
        EXPECT_EQ(loaded.GetAlignment(), c.alignment) << int(c.version);
        EXPECT_FALSE(loaded.GetUseDotMatrixFlag()) << int(c.version);
        EXPECT_EQ(loaded.GetFontFace(), kSong);
        // The states and the address come after the missing fields, so they would be read shifted
        // if the loader expected the wrong length.
        EXPECT_EQ(loaded.GetState(15)->GetValueText(), QStringLiteral("15"));
        EXPECT_EQ(loaded.GetState(256)->GetText(), QStringLiteral("Z"));
        EXPECT_EQ(loaded.m_Addr.GetRegName(), QStringLiteral("LW"));
    }
}

TEST_F(DynamicTextTest, TheTextTheArchiveMakesLoadsAsANewOneDoes)
{
    // The golden record and its two older versions, read by a new text and
    // by the one the archive makes.
    const QByteArray golden = ReadHexFixture(QStringLiteral("DynamicTextV3.hex"));
    ASSERT_FALSE(golden.isEmpty());
    const qsizetype version = kBaseRecordSize + 6;
    const qsizetype alignment = version + 12 + 8;
    QByteArray second = golden;
    second[version] = 2;
    second.remove(alignment + 4, 4);
    QByteArray first = golden;
    first[version] = 1;
    first.remove(alignment, 8);
    for (const QByteArray& record : {golden, second, first}) {
        CDynamicText made;
        LoadRecord(made, record);
        const auto pLoaded = LoadAsTheArchiveMakes<CDynamicText>(record);
        EXPECT_EQ(StoreRecord(*pLoaded).toHex(' '), StoreRecord(made).toHex(' '));
        EXPECT_EQ(pLoaded->GetRect(), made.GetRect());
        EXPECT_EQ(pLoaded->m_Addr.GetRegName(), made.m_Addr.GetRegName());
    }
}

TEST_F(DynamicTextTest, CompileMapKeepsTheLowestStateOfEachLowSixteenBitValue)
{
    CDynamicText text;
    SetState(text, 1, QStringLiteral("5"), QStringLiteral("B"));
    SetState(text, 2, QStringLiteral("3"), QStringLiteral("A"));
    SetState(text, 3, QStringLiteral("65539"), QStringLiteral("B"));  // 3 again in its low 16 bits
    SetState(text, 4, QString(), QStringLiteral("X"));                // no value: never compiled
    SetState(text, 5, QStringLiteral("0"), QStringLiteral("A"));
    SetState(text, 6, QStringLiteral("65536"), QStringLiteral("B"));              // 0 again
    SetState(text, 7, QStringLiteral("11"), QStringLiteral("A"), DataMode::Oct);  // 9
    text.BuildCompileMap();
    // Keys are in order of value, not of state. 65539 - 65536 = 3 is already taken by state 2, so
    // its "A" stays and the "B" of state 3 is left out.
    const std::map<quint16, QString> expected = {
        {0, QStringLiteral("A")}, {3, QStringLiteral("A")}, {5, QStringLiteral("B")}, {9, QStringLiteral("A")}};
    EXPECT_EQ(text.GetCompileMap(), expected);

    SetState(text, 1, QString(), QString());
    // The map is made afresh and not added to: state 1 was the only source of key 5, and without a
    // value it supplies none.
    text.BuildCompileMap();
    EXPECT_EQ(text.GetCompileMap().count(5), 0u);
}

TEST_F(DynamicTextTest, CompiledRecordListsTheKeysAndTheirTextTableRightAfterThem)
{
    CDynamicText text;
    text.SetFontSize(0);
    SetState(text, 1, QStringLiteral("5"), QStringLiteral("B"));
    SetState(text, 2, QStringLiteral("3"), QStringLiteral("A"));
    SetState(text, 3, QStringLiteral("65539"), QStringLiteral("B"));
    SetState(text, 5, QStringLiteral("0"), QStringLiteral("A"));
    text.MoveTo(QPoint(2, 3));
    text.SetReverse(true);
    text.SetAlignment(CDynamicText::AlignRight);

    CCompileContext context = ContextWithPrefix();
    // No BuildCompileMap call is needed before this.
    text.Compile(context);
    // The record has 34 fixed bytes and two for each key, so the table starts at 8 + 34 + 3 * 2 =
    // 48 and moves with the number of keys. Keys 0 and 3 have equal texts and share the resource
    // at 61 (0x3D). The "B" at 82 (0x52) belongs to key 5 from state 1, since state 3 lost key 3
    // to state 2.
    const QByteArray expected =
        QByteArray(8, char(0xEE)) +
        // 8: (2, 3) - (7, 10), one address, mask 1
        Bytes({0x02, 0x03, 0x07, 0x0A, 0x01, 0x00, 0x01, 0x00}) + kInternalWordRecord +
        Bytes({0x04, 0x00, 0x00, 0x00, 0x30, 0x00, 0x00, 0x00,     // option 4, text table at 48
               0x01, 0x50, 0x00, 0x00,                             // one data word | Reverse | right
               0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x05, 0x00}) +  // 3 keys: 0, 3, 5
        // 48: the text table: "A" at 61, "A" again, "B" at 82
        Bytes({0x03, 0x3D, 0x00, 0x00, 0x00, 0x3D, 0x00, 0x00, 0x00, 0x52, 0x00, 0x00, 0x00}) +
        Bytes({0x06, 0x42, 0x00, 0x00, 0x00, 0x01, 0x47, 0x00, 0x00, 0x00}) + kGlyphA +  // 61, 66, 71
        Bytes({0x06, 0x57, 0x00, 0x00, 0x00, 0x01, 0x5C, 0x00, 0x00, 0x00}) + kGlyphB;   // 82, 87, 92
    EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_TRUE(context.GetMessages().isEmpty());
}

TEST_F(DynamicTextTest, DotMatrixTextAt12And16CompilesTheBuiltinGlyphs)
{
    for (const int sizeIndex : {1, 2}) {
        for (const bool bDotMatrix : {true, false}) {
            CDynamicText text;
            text.SetFontFace(kSong);
            text.SetFontSize(sizeIndex);
            text.SetUseDotMatrixFont(bDotMatrix);
            SetState(text, 1, QStringLiteral("0"), QStringLiteral("A"));
            const int height = text.GetPixelHeight();
            CCharGlyph glyph;
            ASSERT_TRUE(bDotMatrix ? glyph.RenderBuiltIn(u'A', height) : glyph.RenderFont(kSong, u'A', height));
            CCompileContext context;
            text.Compile(context);
            // The text's one glyph record comes last.
            const QByteArray record = Bytes({0x07, glyph.GetWidth(), height}) + glyph.GetBits();
            EXPECT_EQ(context.Image().right(record.size()).toHex(' ').toStdString(), record.toHex(' ').toStdString())
                << sizeIndex << " " << bDotMatrix;
        }
    }
}

TEST_F(DynamicTextTest, TextWithoutUsedStatesCompilesNoKeysAndAOneByteTable)
{
    CDynamicText text;
    // A text without a value leaves the state unused, so it gets neither a key nor a table entry.
    text.GetState(1)->SetText(QStringLiteral("shown, never compiled"));
    text.SetAlignment(CDynamicText::AlignCentre);
    CCompileContext context = ContextWithPrefix();
    text.Compile(context);
    const QByteArray record = context.Image().mid(8);
    // The 34 fixed bytes and a table that is nothing but its count, 0. Cutting off the filler
    // doesn't change the pointer, which still counts from the start of the image: 42 (0x2A).
    ASSERT_EQ(record.size(), 35);
    EXPECT_EQ(record.mid(20).toHex(' ').toStdString(),
              Bytes({0x04, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x00, 0x00,  // text table at 8 + 34
                     0x01, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00})
                  .toHex(' ')
                  .toStdString());
}

TEST_F(DynamicTextTest, TwoHundredFiftySixValuesCompileTheFirst255AndSaySo)
{
    CScopedDiagnostics diag;
    CDynamicText text;
    for (int state = 1; state <= 256; ++state)
        SetState(text, state, QString::number(256 - state), QString());
    CCompileContext context;
    text.Compile(context);
    const QByteArray& image = context.Image();
    ASSERT_EQ(image.size(), 34 + 2 * 255 + 1 + 4 * 255);
    EXPECT_EQ(image.mid(32, 2), Bytes({0xFF, 0x00}));
    for (int key = 0; key < 255; ++key)
        EXPECT_EQ(image.mid(34 + 2 * key, 2), Bytes({key, 0x00})) << key;
    EXPECT_EQ(quint8(image[34 + 2 * 255]), 255);                   // the table's count equals the word's
    EXPECT_EQ(image.mid(24, 4), Bytes({0x20, 0x02, 0x00, 0x00}));  // table at 544
    ASSERT_EQ(diag.m_Messages.size(), 1);
    EXPECT_EQ(diag.m_Messages[0], QStringLiteral("动态文本的状态值太多(256 个)，只编译前 255 个！"));
}

TEST_F(DynamicTextTest, SizeFollowsTheWidestStateTextAndRemembersTheFirst)
{
    CDynamicText text;
    text.SetFontFace(kSong);
    SetState(text, 1, QStringLiteral("0"), QStringLiteral("AB"));
    SetState(text, 200, QStringLiteral("1"), QStringLiteral("ABCD"));
    // Size index 0 uses the dot matrix font even with the flag off, index 2 only with it on, and 3
    // and 4 don't use it even when it is on.
    const struct {
        int sizeIndex;
        bool flag;
        bool dotMatrix;
        int height;
    } cases[] = {{0, false, true, 8},   {1, true, true, 12},  {2, true, true, 16},
                 {2, false, false, 16}, {3, true, false, 24}, {4, true, false, 32}};
    for (const auto& c : cases) {
        // RecalcSize isn't called here, so these two setters have to bring the size up to date
        // themselves.
        text.SetUseDotMatrixFont(c.flag);
        text.SetFontSize(c.sizeIndex);
        EXPECT_EQ(text.UsesDotMatrixFont(), c.dotMatrix);
        EXPECT_EQ(text.HasDotMatrixFont(), c.sizeIndex <= 2);
        EXPECT_EQ(text.GetHeight(), c.height);
        if (c.dotMatrix) {
            const int cell = c.sizeIndex == 2 ? 8 : 6;
            // The widest text has four characters and sits in state 200, while the first state's
            // two are remembered separately: 24 and 12 pixels in cells of 6.
            EXPECT_EQ(text.GetWidth(), 4 * cell);
            EXPECT_EQ(text.GetFirstStateWidth(), 2 * cell);
        } else {
            CPointFont font;
            // The expected width is measured with the same face and height, so no number depends
            // on the font's details.
            ASSERT_TRUE(CreateFontForPixelHeight(font, text.GetFontFace(), c.height));
            EXPECT_EQ(text.GetWidth(), MeasureTextSize(font, QStringLiteral("ABCD")).width());
            EXPECT_EQ(text.GetFirstStateWidth(), MeasureTextSize(font, QStringLiteral("AB")).width());
        }
    }
}

TEST_F(DynamicTextTest, StateOperationsOfThePanel)
{
    CDynamicText text;
    text.SetFontSize(0);
    EXPECT_EQ(text.GetFirstText(), QString());
    EXPECT_EQ(text.GetMaxStateValue(), 0);
    SetState(text, 3, QStringLiteral("7"), QStringLiteral("Stop 停"));
    SetState(text, 9, QStringLiteral("1"), QStringLiteral("Run"));
    SetState(text, 10, QStringLiteral("-4"), QStringLiteral("Low"), DataMode::DecSign);
    EXPECT_EQ(text.GetFirstText(), QStringLiteral("Stop 停"));
    EXPECT_EQ(text.GetMaxStateValue(), 7);
    EXPECT_TRUE(text.HasNonAsciiText());

    text.ConvertTextsToAscii();
    EXPECT_EQ(text.GetState(3)->GetText(), QStringLiteral("Stop "));
    EXPECT_FALSE(text.HasNonAsciiText());
    EXPECT_EQ(text.GetWidth(), 5 * 6);

    // Emptying a value text empties its display text: the state is unused.
    text.GetState(10)->SetValueText(QString());
    EXPECT_TRUE(text.GetState(10)->GetText().isEmpty());
    EXPECT_FALSE(text.GetState(10)->IsUsed());
    SetState(text, 10, QStringLiteral("-4"), QStringLiteral("Low"), DataMode::DecSign);

    text.ClearStatesAbove(1);
    EXPECT_FALSE(text.GetState(3)->IsUsed());
    EXPECT_TRUE(text.GetState(3)->GetText().isEmpty());
    EXPECT_EQ(text.GetState(9)->GetText(), QStringLiteral("Run"));
    EXPECT_EQ(text.GetState(10)->GetText(), QStringLiteral("Low"));
    EXPECT_EQ(text.GetMaxStateValue(), 1);

    // A face in use keeps every character.
    text.SetFontSize(3);
    text.GetState(9)->SetText(QStringLiteral("运行"));
    text.ConvertTextsToAscii();
    EXPECT_EQ(text.GetState(9)->GetText(), QStringLiteral("运行"));

    CEditorSession::Get().SetDisplaySize(QSize(20, 64));
    text.SetFontSize(0);
    QString longText = QStringLiteral("ABCDEFG");
    EXPECT_TRUE(text.TrimToScreenWidth(longText));
    EXPECT_EQ(longText, QStringLiteral("ABC"));
    EXPECT_FALSE(text.TrimToScreenWidth(longText));
}

TEST_F(DynamicTextTest, CloneCopiesEveryStateAndTheAlignment)
{
    CDynamicText text;
    text.SetID(4);
    text.SetFontSize(1);
    text.SetUseDotMatrixFont(true);
    text.SetAlignment(CDynamicText::AlignRight);
    text.m_Language = 2;
    text.m_Addr.SetAddress(30);
    SetState(text, 256, QStringLiteral("FF"), QStringLiteral("Full"), DataMode::Hex);
    text.RecalcSize();
    const std::unique_ptr<CGraphElement> pCopy = text.Clone();
    const auto* pText = dynamic_cast<const CDynamicText*>(pCopy.get());
    ASSERT_NE(pText, nullptr);
    // The copy gets no ID of its own yet, but it keeps the name made from the original's.
    EXPECT_EQ(pText->GetID(), CGraphElement::kNoId);
    EXPECT_EQ(pText->GetName(), QStringLiteral("DT4"));
    EXPECT_EQ(pText->GetFontSize(), 1);
    EXPECT_TRUE(pText->GetUseDotMatrixFlag());
    EXPECT_EQ(pText->GetAlignment(), CDynamicText::AlignRight);
    EXPECT_EQ(pText->m_Language, 2);
    EXPECT_EQ(pText->m_Addr.GetAddress(), 30);
    // The mode is copied with the value text, or "FF" could not be read as 255.
    EXPECT_EQ(pText->GetState(256)->GetValue(), 255);
    EXPECT_EQ(pText->GetState(256)->GetText(), QStringLiteral("Full"));
    EXPECT_EQ(pText->GetRect(), CRect(0, 0, 24, 12));
}

TEST_F(DynamicTextTest, PlacedTextShowsItsTextForValueZeroAndPortsReachTheAddress)
{
    const std::unique_ptr<CGraphElement> pPlaced =
        ElementTypes::CreateForPlacing(kTypeDynamicText, CRect(QPoint(4, 8), QSize(80, 16)));
    const auto* pText = dynamic_cast<const CDynamicText*>(pPlaced.get());
    ASSERT_NE(pText, nullptr);
    // A placed text starts with one state ready for value 0, unlike a plainly constructed one,
    // where every state is empty.
    EXPECT_EQ(pText->GetState(1)->GetValueText(), QStringLiteral("0"));
    EXPECT_EQ(pText->GetState(1)->GetText(), QStringLiteral("动态文字串"));
    EXPECT_EQ(pText->GetLeft(), 4);
    EXPECT_GT(pText->GetWidth(), 0);

    CDynamicText text;
    text.m_Addr.SetPort(1);
    text.OnPortsSwapped(1, 2);
    EXPECT_EQ(text.m_Addr.GetPort(), 2);
    // The address was moved to port 2 by the swap, so that is the port to flag.
    SetPortResetFlag(2, true);
    text.OnPortReset();
    ClearPortResetFlags();
    EXPECT_TRUE(text.m_Addr.IsInternal());
    EXPECT_EQ(text.m_Addr.GetRegName(), QStringLiteral("LW"));
}

TEST_F(DynamicTextTest, PreviewShowsTheFirstTextMovedByTheAlignment)
{
    // With labels off, the lit pixels counted below come from the text alone.
    CEditorSession::Get().SetShowElementLabels(false);
    CDynamicText text;
    text.SetFontSize(0);
    SetState(text, 1, QStringLiteral("0"), QStringLiteral("A"));
    SetState(text, 2, QStringLiteral("1"), QStringLiteral("AAA"));
    // 18 x 8: canvas 36 x 16; state 1 is 6 wide, so right alignment moves
    // the picture by 36 - 12 = 24 canvas pixels, centre by 12.
    const struct {
        int alignment;
        int shift;
    } cases[] = {{CDynamicText::AlignLeft, 0}, {CDynamicText::AlignRight, 24}, {CDynamicText::AlignCentre, 12}};
    for (const auto& c : cases) {
        text.SetAlignment(c.alignment);
        // Wide enough for the largest shift: 24 + 36 = 60 columns.
        QImage canvas = Canvas(80, 20);
        {
            QPainter painter(&canvas);
            text.Draw(painter);
        }
        const int lit = CountPixels(canvas, kLcdForeground, QRect(c.shift, 0, 12, 16));
        EXPECT_GT(lit, 0) << c.alignment;
        // The count over the whole canvas equals the count in the expected cell, so no text pixel
        // lies anywhere else.
        EXPECT_EQ(CountPixels(canvas, kLcdForeground, canvas.rect()), lit) << c.alignment;
        // The background moves along with the text: it still ends 36 columns after the shift, and
        // the next column is untouched white.
        EXPECT_EQ(canvas.pixel(c.shift + 35, 15), kLcdBackground) << c.alignment;
        EXPECT_EQ(canvas.pixel(c.shift + 36, 15), qRgb(255, 255, 255)) << c.alignment;
    }
}
