/*
 * Checks the alarm table from two sides: the bytes that compiling appends to a panel image, and
 * the archive record that Serialize writes and reads. The compile tests fill a table, run it
 * through the Compile helper and then follow offsets from the section head to the item slots, the
 * records and their texts. The archive tests compare with bytes put together by hand in
 * TableArchive and ItemArchive, so that a mistake made alike in storing and loading still shows.
 * The other tests cover equal items, port changes, the repair of the alarm screen and the defaults
 * of a new table.
 */
#include "model/alarm/AlarmTable.h"

#include "../fixtures/tables/TablesTestSupport.h"

#include "model/compiler/CompileContext.h"
#include "model/diag/Diagnostics.h"
#include "model/glyph/SharedRecords.h"
#include "model/lang/LangDefine.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {
// The mode is shifted into the flags beside the word alarm bit and is not range checked, which
// lets ComparisonValues pass the bare numbers 6 and 7. The address LW 100 shows up in compiled
// records as 64000000.
CAlarmItem WordAlarm(int a_Mode, qint32 a_Value)
{
    CAlarmItem item;
    item.m_Flags = CAlarmItem::FlagWordAlarm | quint32(a_Mode << CAlarmItem::FlagCompareModeShift);
    item.m_Value = a_Value;
    item.m_Addr = InternalWord(100);
    return item;
}

// The offset counts from the start of the whole image. The read goes through a raw pointer without
// a bounds check, so the caller must know that four bytes follow.
quint32 DWordAt(const QByteArray& a_Image, qsizetype a_Offset)
{
    return qFromLittleEndian<quint32>(a_Image.constData() + a_Offset);
}

// The section starts after 8 bytes of something else, so that offsets are not 0.
constexpr int kSectionStart = 8;

// Owns the context, so the image and the shared object map stay available to the checks after
// compiling has finished.
struct CCompiled {
    CCompileContext context;
    const QByteArray& Image() const { return context.Image(); }
    QByteArray Head(int a_Length) const { return Image().mid(kSectionStart, a_Length); }
    // The record of item i, found through its slot.
    QByteArray Item(int a_Index) const
    {
        // The head takes 12 bytes and each slot after it one DWord, so the slot of item 1 is at 8
        // + 12 + 4 = 24. The slot holds an offset into the whole image, not into the section, and
        // can be used as it is.
        const quint32 offset = DWordAt(Image(), kSectionStart + 12 + 4 * a_Index);
        // Records have to start on a multiple of 4.
        EXPECT_EQ(offset % 4, 0u);
        return Image().mid(offset, CAlarmItem::kRecordSize);
    }
};

// The table is passed by reference because compiling changes it: m_AlarmScreen may be repaired and
// m_History is turned on. The default list {1} contains the alarm screen of a new table, so no
// repair is reported unless a test asks for one.
std::unique_ptr<CCompiled> Compile(CAlarmTable& a_Table, const QList<quint16>& a_Screens = {1})
{
    auto compiled = std::make_unique<CCompiled>();
    compiled->context.Image() = QByteArray(kSectionStart, '\0');
    a_Table.Compile(compiled->context, a_Screens);
    return compiled;
}

// Alarm texts at 8 pixels take the built-in font, whatever the face.
CAlarmTable BuiltinTable()
{
    CAlarmTable table;
    // A new table starts at size index 1, so the index has to be lowered to 0 to get the built-in
    // glyphs and their fixed size.
    table.m_FontSize = 0;
    return table;
}
}  // namespace

TEST(AlarmTableTest, EmptyTableIsHeadAndTimeGlyphs)
{
    for (bool popup : {true, false}) {
        CAlarmTable table = BuiltinTable();
        table.m_Popup = popup;
        // History is switched off first, so that the check after compiling proves that Compile
        // turned it on. Pop-up is bit 0 of the flags word: 0x8001 with it and 0x8000 without.
        table.m_History = false;
        const auto compiled = Compile(table);
        // n 0, flags, screen 1, the time glyphs right after the 12 bytes: at 8 + 12 = 20.
        EXPECT_EQ(compiled->Head(12).toHex(' '),
                  Hex(popup ? "00000000 0180 0100 14000000" : "00000000 0080 0100 14000000").toHex(' '));
        EXPECT_TRUE(table.m_History);

        // A text resource over a table of the fifteen glyphs, each six by eight.
        const QByteArray& image = compiled->Image();
        // The tag at byte 20 is followed by the DWord offset of the glyph table, so that table
        // starts at 21 + 4 = 25 with a count byte, and its offsets start at 26. These values are
        // asserted because the reads after them rely on this layout.
        ASSERT_EQ(quint8(image[20]), 6);
        const quint32 charTable = DWordAt(image, 21);
        ASSERT_EQ(charTable, 25u);
        ASSERT_EQ(quint8(image[25]), 15);
        for (int i = 0; i < 15; ++i) {
            const quint32 glyph = DWordAt(image, 26 + 4 * i);
            ASSERT_GT(glyph, 0u) << i;
            EXPECT_EQ(image.mid(glyph, 3).toHex(' '), Hex("07 06 08").toHex(' ')) << i;
        }
        // The last character is a blank.
        EXPECT_EQ(image.mid(DWordAt(image, 26 + 4 * 14) + 3, 8), QByteArray(8, '\0'));
        // 26 + 60 + 165 = 251 bytes: one DWord offset and 3 + 8 glyph bytes for each character.
        // The exact size leaves no room for padding or for anything behind the glyphs.
        EXPECT_EQ(image.size(), 26 + 15 * 4 + 15 * 11);
    }
}

TEST(AlarmTableTest, TextsTakeTheTableFontAsGlyphKindOne)
{
    // Kind 1 takes the built-in font at 8 pixels only: 12 and 16 come from the face.
    for (int sizeIndex : {0, 1, 2}) {
        CAlarmTable table;
        table.m_FontSize = sizeIndex;
        table.m_FontFace = QStringLiteral("宋体");
        CAlarmItem item = WordAlarm(CAlarmItem::CompareLess, 1);
        item.m_Message = QStringLiteral("Pump 1");
        table.AddItem(item);
        const auto compiled = Compile(table);
        const int pixels = CAlarmTable::FontSizeToPixels(sizeIndex);
        // The lookup succeeds only if the text was shared under the same text, face, pixel size
        // and glyph kind. Comparing the offset found with the head field then ties the shared
        // object to this table.
        const auto timeGlyphs = compiled->context.SharedObjectMap().Find(SharedRecords::TextKey(
            QString::fromUtf16(CAlarmTable::kTimeGlyphText), table.m_FontFace, pixels, EGlyphKind::BuiltinAt8));
        ASSERT_TRUE(timeGlyphs.has_value()) << sizeIndex;
        EXPECT_EQ(DWordAt(compiled->Image(), kSectionStart + 8), *timeGlyphs) << sizeIndex;
        const auto message = compiled->context.SharedObjectMap().Find(
            SharedRecords::TextKey(item.m_Message, table.m_FontFace, pixels, EGlyphKind::BuiltinAt8));
        ASSERT_TRUE(message.has_value()) << sizeIndex;
        // The text offset is the last DWord of the 32 byte record, at 28.
        EXPECT_EQ(DWordAt(compiled->Item(0), 28), *message) << sizeIndex;
    }
    EXPECT_EQ(CAlarmTable::FontSizeToPixels(3), 24);
    EXPECT_EQ(CAlarmTable::FontSizeToPixels(4), 32);
    // Index 5 is past the five sizes and gives 0 instead of a pixel count.
    EXPECT_EQ(CAlarmTable::FontSizeToPixels(5), 0);
}

TEST(AlarmTableTest, ComparisonValues)
{
    // valuesAB is bytes 4 to 11 of the record: A takes the upper limit and B the lower. A range
    // [2, 9] gives A = 9 and B = 2, while a plain equality puts its value in both. The less-than
    // modes fill A alone and the greater-than modes B alone. Negative values are stored in two's
    // complement, so -3 becomes FDFFFFFF.
    const struct {
        const char* what;
        int mode;
        qint32 value;
        bool range;
        const char* valuesAB;
    } cases[] = {
        {"== 5", CAlarmItem::CompareEqual, 5, false, "05000000 05000000"},
        {"== in [2, 9]", CAlarmItem::CompareEqual, 5, true, "09000000 02000000"},
        {"<> in [2, 9]", CAlarmItem::CompareNotEqual, 5, true, "09000000 02000000"},
        {"<> 5", CAlarmItem::CompareNotEqual, 5, false, "05000000 05000000"},
        {"< -3", CAlarmItem::CompareLess, -3, false, "FDFFFFFF 00000000"},
        {"<= 4, range ignored", CAlarmItem::CompareLessEqual, 4, true, "04000000 00000000"},
        {"> 7", CAlarmItem::CompareGreater, 7, false, "00000000 07000000"},
        {">= -1, range ignored", CAlarmItem::CompareGreaterEqual, -1, true, "00000000 FFFFFFFF"},
        {"mode 6", 6, 5, false, "00000000 00000000"},
        {"mode 7", 7, 5, true, "00000000 00000000"},
    };
    for (const auto& c : cases) {
        CAlarmTable table = BuiltinTable();
        CAlarmItem item = WordAlarm(c.mode, c.value);
        item.m_Range = c.range;
        // The limits are set in each case, also where the range is off or ignored, so that a 2 or
        // 9 leaking into such a record would be noticed.
        item.m_Lower = 2;
        item.m_Upper = 9;
        table.AddItem(item);
        EXPECT_EQ(Compile(table)->Item(0).mid(4, 8).toHex(' '), Hex(c.valuesAB).toHex(' ')) << c.what;
    }
}

TEST(AlarmTableTest, ItemRecords)
{
    CAlarmTable table = BuiltinTable();
    // Word alarm "==" 5 with a buzzer of 3 s; a bit alarm on LW.B 2.3 that triggers on 1 and has a text.
    CAlarmItem word = WordAlarm(CAlarmItem::CompareEqual, 5);
    // The buzzer flag adds 0x20 to the 0x05 of an equality word alarm, which gives the 0x25 at the
    // start of the record. The 3 seconds go into their own word at byte 12.
    word.m_Flags |= CAlarmItem::FlagBuzzer;
    word.m_Buzzer = 3;
    CAlarmItem bit;
    bit.m_Flags = CAlarmItem::FlagTriggerOnOne;
    bit.m_Addr.Reset(CAddr::WidthBit, true);
    bit.m_Addr.SetAddress(2);
    bit.m_Addr.SetSubAddress(3);
    bit.m_Message = QStringLiteral("AB");
    ASSERT_TRUE(table.AddItem(word));
    ASSERT_TRUE(table.AddItem(bit));
    const auto compiled = Compile(table);
    EXPECT_EQ(compiled->Head(4), CBytes().D(2).Bytes());
    // The last DWord is 0 because this item has no message, so there is no text to point at.
    EXPECT_EQ(compiled->Item(0).toHex(' '), Hex("25000000 05000000 05000000 0300 0000"
                                                "03 00 FF 00 FF 22 0100 64000000 00000000")
                                                .toHex(' '));
    // The first 28 bytes are fixed by the item, but the text offset behind them depends on what
    // was laid out before. It is therefore followed below instead of being compared with a
    // constant.
    const QByteArray second = compiled->Item(1);
    // LW.B 2.3 = 2 * 16 + 3 = 35.
    EXPECT_EQ(second.left(28).toHex(' '),
              Hex("10000000 00000000 00000000 0000 0000 03 00 FF 00 F9 00 0100 23000000").toHex(' '));
    // The text resource of "AB": tag 6 over a table of two glyphs.
    const QByteArray& image = compiled->Image();
    const quint32 text = DWordAt(second, 28);
    ASSERT_GT(text, 0u);
    EXPECT_EQ(quint8(image[text]), 6);
    EXPECT_EQ(quint8(image[DWordAt(image, text + 1)]), 2);
}

TEST(AlarmTableTest, EqualMessagesShareOneText)
{
    CAlarmTable table = BuiltinTable();
    CAlarmItem first = WordAlarm(CAlarmItem::CompareLess, 1);
    first.m_Message = QStringLiteral("Overheat");
    CAlarmItem second = first;
    // The address has to differ, since AddItem would refuse a plain copy and the table would hold
    // one item.
    second.m_Addr = InternalWord(101);
    ASSERT_TRUE(table.AddItem(first));
    ASSERT_TRUE(table.AddItem(second));
    const auto compiled = Compile(table);
    EXPECT_EQ(DWordAt(compiled->Item(0), 28), DWordAt(compiled->Item(1), 28));
    // The second record takes no new text bytes: the image ends with it.
    EXPECT_EQ(compiled->Image().size(), qsizetype(DWordAt(compiled->Image(), kSectionStart + 16)) + 32);
}

TEST(AlarmTableTest, AddItemRefusesEqualItems)
{
    CAlarmTable table;
    CAlarmItem item = WordAlarm(CAlarmItem::CompareEqual, 5);
    item.m_Message = QStringLiteral("Low oil");
    EXPECT_TRUE(table.AddItem(item));
    EXPECT_FALSE(table.AddItem(item));
    CAlarmItem otherAddress = item;
    otherAddress.m_Addr = InternalWord(200);
    EXPECT_TRUE(table.AddItem(otherAddress));
    CAlarmItem otherCase = item;
    // Only the case of one letter differs, which is enough to make the item a new one.
    otherCase.m_Message = QStringLiteral("low oil");
    EXPECT_TRUE(table.AddItem(otherCase));
    EXPECT_EQ(table.m_Items.size(), 3u);

    // A register the panel does not know is reported when compiled, not when compared.
    CScopedDiagnostics diag;
    CAlarmItem unknown = item;
    unknown.m_Addr.SetRegName(QStringLiteral("XX"));
    EXPECT_TRUE(table.AddItem(unknown));
    // Two items with the same unknown register must still compare equal, or duplicates of them
    // would pile up in the table.
    EXPECT_FALSE(table.AddItem(unknown));
    EXPECT_TRUE(diag.m_Messages.isEmpty()) << diag.m_Messages.join(u'\n').toStdString();
}

TEST(AlarmTableTest, AlarmScreenRepair)
{
    // A screen that is not in the list is replaced by the first entry, not the smallest: 7 among
    // {4, 2} becomes 4. With an empty list the result is 0, and a table already at 0 has nothing
    // to repair and reports nothing.
    const struct {
        const char* what;
        int alarmScreen;
        QList<quint16> screens;
        int repaired;
        bool reported;
    } cases[] = {
        {"7 among 1, 2, 5", 7, {1, 2, 5}, 1, true},
        {"first in list order", 7, {4, 2}, 4, true},
        {"existing screen kept", 2, {1, 2, 5}, 2, false},
        {"no screens", 7, {}, 0, true},
        {"0 and no screens", 0, {}, 0, false},
    };
    for (const auto& c : cases) {
        CScopedDiagnostics diag;
        CAlarmTable table = BuiltinTable();
        table.m_AlarmScreen = c.alarmScreen;
        const auto compiled = Compile(table, c.screens);
        // The alarm screen is the word at bytes 6 and 7 of the section head.
        EXPECT_EQ(compiled->Head(8).mid(6), CBytes().W(quint16(c.repaired)).Bytes()) << c.what;
        // The repaired number is also written back to the table, so compiling leaves the model in
        // agreement with the image.
        EXPECT_EQ(table.m_AlarmScreen, c.repaired) << c.what;
        // One repair is reported once in the compile context and once through the diagnostics.
        EXPECT_EQ(compiled->context.GetMessages().size(), c.reported ? 1 : 0) << c.what;
        EXPECT_EQ(diag.m_Messages.size(), c.reported ? 1 : 0) << c.what;
    }
}

TEST(AlarmTableTest, PortChangesReachEveryItem)
{
    CAlarmTable table;
    CAlarmItem onPort1 = WordAlarm(CAlarmItem::CompareLess, 1);
    onPort1.m_Addr.SetPort(1);
    CAlarmItem onPort2 = WordAlarm(CAlarmItem::CompareLess, 2);
    onPort2.m_Addr.SetPort(2);
    table.AddItem(onPort1);
    table.AddItem(onPort2);
    // The swap moves the first item from port 1 to port 0 and must leave the item on port 2 alone.
    table.OnPortsSwapped(0, 1);
    EXPECT_EQ(table.m_Items[0].m_Addr.GetPort(), 0);
    EXPECT_EQ(table.m_Items[1].m_Addr.GetPort(), 2);
    // The reset flags live outside the table and would reach later tests, so they are cleared
    // right after OnPortReset has used them.
    SetPortResetFlag(2, true);
    table.OnPortReset();
    ClearPortResetFlags();
    EXPECT_EQ(table.m_Items[0].m_Addr.GetPort(), 0);
    EXPECT_TRUE(table.m_Items[1].m_Addr.IsInternal());
    // The item falls back to an internal address but stays a word, which a word alarm needs for
    // its comparison.
    EXPECT_EQ(table.m_Items[1].m_Addr.GetWidth(), CAddr::WidthWord);
}

namespace {
// The item WordAlarm(CompareEqual, 5) with range [2, 9], buzzer 3 and the text "Hi".
QByteArray ItemArchive()
{
    // The upper limit 9 is stored before the lower limit 2, and the range switch takes a whole
    // DWord. The address comes last, after the message.
    return CBytes()
        .D(1)
        .D(0x05)
        .D(5)
        .D(1)
        .D(9)
        .D(2)
        .D(3)
        .Str(QStringLiteral("Hi"))
        .Raw(AddrArchive(CAddr::WidthWord, -1, 0, QStringLiteral("LW"), 100, false, 1))
        .Bytes();
}

// A table record of a version with one item and the font 16 px (index 2), language 1, "黑体",
// alarm screen 4, no pop-up, no history.
QByteArray TableArchive(quint32 a_Version)
{
    // Later versions add fields behind the older ones. Version 1 stops after the items, version 2
    // goes on with font size, language, face and the values behind them, and version 3 appends one
    // more DWord.
    CBytes bytes;
    bytes.D(a_Version).D(1).Raw(ItemArchive());
    if (a_Version >= 2)
        bytes.D(2).D(1).Str(QStringLiteral("黑体")).D(4).D(0);
    if (a_Version >= 3)
        bytes.D(0);
    return bytes.Bytes();
}

// Must hold the same values as ItemArchive: the store test writes this item and expects those
// bytes, and the load test does the reverse.
CAlarmItem ArchivedItem()
{
    CAlarmItem item = WordAlarm(CAlarmItem::CompareEqual, 5);
    item.m_Range = true;
    item.m_Upper = 9;
    item.m_Lower = 2;
    item.m_Buzzer = 3;
    item.m_Message = QStringLiteral("Hi");
    return item;
}
}  // namespace

TEST(AlarmTableTest, ArchiveRecord)
{
    CAlarmTable table;
    table.AddItem(ArchivedItem());
    // Size, language, screen and both switches are moved off their defaults, so a field that
    // Serialize left out or wrote from a constant would change the bytes. The result is a version
    // 3 record.
    table.m_FontSize = 2;
    table.m_Language = 1;
    table.m_FontFace = QStringLiteral("黑体");
    table.m_AlarmScreen = 4;
    table.m_Popup = false;
    table.m_History = false;
    EXPECT_EQ(StoreRecord(table).toHex(' '), TableArchive(3).toHex(' '));
}

TEST(AlarmTableTest, ArchiveVersions)
{
    // The list is emptied first, so the one face appended here is the only one it can supply. A
    // version 1 record has no face of its own and takes this one on loading.
    CLangDefine languages;
    languages.RemoveAll();
    languages.Append(0x0409, QStringLiteral("Face of language 1"));
    const struct {
        quint32 version;
        int fontSize;
        int language;
        const char* face;
        int alarmScreen;
        bool popup;
    } cases[] = {
        {1, 1, 0, "Face of language 1", 1, true},
        {2, 2, 1, "黑体", 4, false},
        // The font of a current record is kept too.
        {3, 2, 1, "黑体", 4, false},
    };
    for (const auto& c : cases) {
        CAlarmTable table;
        // A new table has history on, so it is switched off here to tell a value set by loading
        // from one that was merely left alone.
        table.m_History = false;
        QBuffer buffer;
        buffer.setData(TableArchive(c.version));
        buffer.open(QIODevice::ReadOnly);
        CArchive archive(&buffer, CArchive::EMode::Load);
        // LoadRecord cannot be used here, because it calls Serialize without the language list.
        table.Serialize(archive, &languages);
        ASSERT_EQ(table.m_Items.size(), 1u) << c.version;
        EXPECT_TRUE(AlarmItemEquals(table.m_Items[0], ArchivedItem())) << c.version;
        EXPECT_EQ(table.m_FontSize, c.fontSize) << c.version;
        EXPECT_EQ(table.m_Language, c.language) << c.version;
        EXPECT_EQ(table.m_FontFace, QString::fromUtf8(c.face)) << c.version;
        EXPECT_EQ(table.m_AlarmScreen, c.alarmScreen) << c.version;
        EXPECT_EQ(table.m_Popup, c.popup) << c.version;
        // Records that store the history flag turn it on again; the first version leaves the table's own.
        EXPECT_EQ(table.m_History, c.version >= 2) << c.version;
    }
}

TEST(AlarmTableTest, DamagedRecordIsRefused)
{
    EXPECT_EQ(CountTruncationsLoaded<CAlarmTable>(TableArchive(3)), 0);
    // The callback compiles the loaded table, so a changed record that still loads has to get
    // through Compile as well.
    LoadMutations<CAlarmTable>(TableArchive(3), 800, [](CAlarmTable& a_Table) { Compile(a_Table); });
    CAlarmTable table;
    // Version 3 with an item count of 0xFFFFFFFF and just four more bytes: the count must end in
    // an archive exception, and the table must stay empty.
    EXPECT_THROW(LoadRecord(table, Hex("03000000 FFFFFFFF 01000000")), CArchiveException);
    EXPECT_TRUE(table.m_Items.empty());
}

TEST(AlarmTableTest, NewTableDefaults)
{
    CLangDefine languages;
    languages.RemoveAll();
    languages.Append(0x0804, QStringLiteral("宋体"));
    // With a language list the face comes from that list; without one, as checked below, it is the
    // system default.
    const CAlarmTable table(&languages);
    EXPECT_TRUE(table.m_Items.empty());
    EXPECT_EQ(table.m_FontSize, 1);
    EXPECT_EQ(table.m_Language, 0);
    EXPECT_EQ(table.m_FontFace, QStringLiteral("宋体"));
    EXPECT_EQ(table.m_AlarmScreen, 1);
    EXPECT_TRUE(table.m_Popup);
    EXPECT_TRUE(table.m_History);
    EXPECT_EQ(CAlarmTable().m_FontFace, GetSystemDefaultFontFace());

    const CAlarmItem item;
    EXPECT_EQ(item.m_Flags, 0u);
    EXPECT_EQ(item.m_Addr.GetWidth(), CAddr::WidthBit);
    EXPECT_TRUE(item.m_Message.isEmpty());
}
