/*
 * Builds transfers in memory, compiles them to the panel image and compares the bytes with records
 * written out by hand. An item compiled alone gives one 48-byte record, while a table gives a
 * count, a slot with an offset for each item, then the records. Compiling may also rewrite the
 * addresses stored in the table, so some tests look at the items again afterwards. The archive
 * tests go the other way as well, storing a table and loading it from intact, altered and damaged
 * bytes.
 */
#include "model/transfer/DataTransferTable.h"

#include "../fixtures/tables/TablesTestSupport.h"

#include "model/compiler/CompileContext.h"
#include "model/diag/Diagnostics.h"

#include <gtest/gtest.h>

namespace {
// A timed word transfer LW 0 -> LW 100 of ten words, every second.
CDataTransferItem TimedWords()
{
    // The addresses carry a length of 1, but the source and destination records compile with the
    // item's length, here 10 (0A00). The period of 10 stands for one second, so it counts tenths.
    CDataTransferItem item;
    item.m_Timed = true;
    item.m_Trigger = InternalAddr(CAddr::WidthBit, "LW.B", 0, 1);
    item.m_Source = InternalAddr(CAddr::WidthWord, "LW", 0, 1);
    item.m_Destination = InternalAddr(CAddr::WidthWord, "LW", 100, 1);
    item.m_Period = 10;
    item.m_Length = 10;
    return item;
}

// The timed one on screen 3, twice; the same registers on either edge of LW.B 0.
std::pair<CDataTransferItem, CDataTransferItem> TwoTransfers()
{
    // A screen and a count other than 0 each set a flag of their own, so this item compiles to
    // 0x01 + 0x10 + 0x20 = 0x31.
    CDataTransferItem first = TimedWords();
    first.m_Screen = 3;
    first.m_Count = 2;
    CDataTransferItem second = TimedWords();
    second.m_Timed = false;
    second.m_TriggerType = CDataTransferItem::TriggerEither;
    // The period is stored as it stands even for a triggered item, so it has to be cleared here
    // for the record to end in zeros.
    second.m_Period = 0;
    return {first, second};
}

// The section after 8 bytes of something else, so that offsets are not 0.
constexpr int kSectionStart = 8;

QByteArray CompileSection(CDataTransferTable& a_Table)
{
    // The result starts at the section's count, yet the offsets inside it are measured from the
    // start of the image, 8 bytes earlier.
    return CompileSectionAfter(a_Table, kSectionStart);
}

QByteArray CompileItem(CDataTransferItem a_Item)
{
    // A fresh context puts the record at offset 0. The item is taken by value, so whatever Compile
    // does to its addresses stays away from the caller.
    CCompileContext context;
    a_Item.Compile(context);
    return context.Image();
}
}  // namespace

TEST(DataTransferTest, EmptyTableIsOneCount)
{
    // No slots and no records follow the count, so the section is four zero bytes.
    CDataTransferTable table;
    EXPECT_EQ(CompileSection(table).toHex(' '), Hex("00000000").toHex(' '));
}

TEST(DataTransferTest, Section)
{
    CDataTransferTable table;
    const auto [first, second] = TwoTransfers();
    ASSERT_TRUE(table.AddItem(first));
    ASSERT_TRUE(table.AddItem(second));
    // Two slots at 8 + 4 and 8 + 8, the records at 8 + 12 = 20 and 20 + 48 = 68.
    const QByteArray expected =
        Hex("02000000 14000000 44000000"
            "31000000"
            "03 00 FF 00 FF 22 0A00 00000000"
            "03 00 FF 00 FF 22 0A00 64000000"
            "03 00 FF 00 F9 00 0100 00000000"
            "0A000000 0300 0200"
            "06000000"
            "03 00 FF 00 FF 22 0A00 00000000"
            "03 00 FF 00 FF 22 0A00 64000000"
            "03 00 FF 00 F9 00 0100 00000000"
            "00000000 0000 0000");
    // Each record is 4 bytes of flags, 12 each for source, destination and trigger, 4 for the
    // period and 2 each for screen and count: 4 + 36 + 8 = 48. That is why the second offset is 20
    // + 48 = 68.
    EXPECT_EQ(CompileSection(table).toHex(' '), expected.toHex(' '));
}

TEST(DataTransferTest, Flags)
{
    // The flags add up independently: 0x01 for timed, the trigger type shifted left by one, 0x10
    // for a screen and 0x20 for a count. Type 3 on screen 1, once, gives 0x06 + 0x10 + 0x20 =
    // 0x36. Screen 0 and count 0 leave their bits clear.
    const struct {
        const char* what;
        bool timed;
        int triggerType;
        quint16 screen;
        quint16 count;
        quint32 flags;
    } cases[] = {
        {"timed", true, 0, 0, 0, 0x01},
        {"timed on screen 4", true, 0, 4, 0, 0x11},
        {"timed five times", true, 0, 0, 5, 0x21},
        {"OFF->ON", false, 1, 0, 0, 0x02},
        {"ON->OFF", false, 2, 0, 0, 0x04},
        {"ON<->OFF on screen 1, once", false, 3, 1, 1, 0x36},
        {"neither timed nor triggered", false, 0, 0, 0, 0x00},
    };
    for (const auto& c : cases) {
        CDataTransferItem item = TimedWords();
        item.m_Timed = c.timed;
        item.m_TriggerType = c.triggerType;
        item.m_Screen = c.screen;
        item.m_Count = c.count;
        EXPECT_EQ(CompileItem(item).left(4).toHex(), CBytes().D(c.flags).Bytes().toHex()) << c.what;
    }
}

TEST(DataTransferTest, LengthInTheAddressCounts)
{
    // Words and bits compile the item's length unchanged. Double words compile half of it, rounded
    // up: 5 gives 3 and 4 gives 2.
    const struct {
        const char* what;
        int width;
        const char* name;
        quint16 length;
        const char* record;  // source and destination
    } cases[] = {
        {"ten words", CAddr::WidthWord, "LW", 10, "03 00 FF 00 FF 22 0A00 00000000"},
        {"five double words count three", CAddr::WidthDWord, "LW", 5, "03 00 FF 00 FF 42 0300 00000000"},
        {"four double words count two", CAddr::WidthDWord, "LW", 4, "03 00 FF 00 FF 42 0200 00000000"},
        {"seven bits", CAddr::WidthBit, "LW.B", 7, "03 00 FF 00 F9 00 0700 00000000"},
    };
    for (const auto& c : cases) {
        CDataTransferItem item = TimedWords();
        // The address's own length of 2 or 1 must not show up in the record where the item's
        // length belongs.
        item.m_Source = InternalAddr(c.width, c.name, 0, c.width == CAddr::WidthDWord ? 2 : 1);
        item.m_Destination = item.m_Source;
        item.m_Length = c.length;
        const QByteArray record = CompileItem(item);
        // The slices below rely on the full 48 bytes: source at 4, destination at 16, trigger at
        // 28.
        ASSERT_EQ(record.size(), CDataTransferItem::kRecordSize) << c.what;
        EXPECT_EQ(record.mid(4, 12).toHex(' '), Hex(c.record).toHex(' ')) << c.what;
        EXPECT_EQ(record.mid(16, 12).toHex(' '), Hex(c.record).toHex(' ')) << c.what;
        // The trigger keeps its own count, and the table its addresses.
        EXPECT_EQ(record.mid(28, 12).toHex(' '), Hex("03 00 FF 00 F9 00 0100 00000000").toHex(' ')) << c.what;
    }
}

TEST(DataTransferTest, LostRegisterTypeBecomesInternal)
{
    // The protocol has to be in place before compiling, since the registers on ports 0 and 1 are
    // looked up there: D is found, Q is not.
    CScopedTablesProtocol protocol;
    ASSERT_TRUE(protocol.IsLoaded());
    CScopedDiagnostics diag;

    CDataTransferItem item = TimedWords();
    item.m_Source.SetPort(0);
    item.m_Source.SetStation(3);
    item.m_Source.SetRegName(QStringLiteral("Q"));
    item.m_Source.SetAddress(40);
    item.m_Destination.SetPort(1);
    item.m_Destination.SetStation(3);
    item.m_Destination.SetRegName(QStringLiteral("D"));
    CDataTransferTable table;
    table.AddItem(item);
    const QByteArray section = CompileSection(table);
    // This 8 is the count plus the single slot, not kSectionStart; the 4 skips the flags. The 24
    // bytes are source and destination. The lost source falls back to LW 0, dropping its address
    // 40, while the destination keeps port 1, station 3 and address 100.
    EXPECT_EQ(section.mid(8 + 4, 24).toHex(' '),
              Hex("03 00 FF 00 FF 22 0A00 00000000  03 00 01 03 84 22 0A00 64000000").toHex(' '));
    // Compiling changed the stored item itself, so the replacement outlives the compiled section.
    const CDataTransferItem& kept = table.m_Items.front();
    EXPECT_TRUE(kept.m_Source.IsInternal());
    EXPECT_EQ(kept.m_Source.GetRegName(), QStringLiteral("LW"));
    EXPECT_EQ(kept.m_Source.GetWidth(), CAddr::WidthWord);
    EXPECT_EQ(kept.m_Destination.GetPort(), 1);
    EXPECT_FALSE(diag.m_Messages.isEmpty());
}

TEST(DataTransferTest, AddItemRefusesEqualItems)
{
    CDataTransferTable table;
    EXPECT_TRUE(table.AddItem(TimedWords()));
    EXPECT_FALSE(table.AddItem(TimedWords()));
    // One differing field is enough to make a new item.
    CDataTransferItem counted = TimedWords();
    counted.m_Count = 1;
    EXPECT_TRUE(table.AddItem(counted));
    // Addresses compare by their compiled records: the length of a word
    // address is compiled, so it tells two transfers apart.
    CDataTransferItem longer = TimedWords();
    longer.m_Destination.SetLength(2);
    EXPECT_TRUE(table.AddItem(longer));
    EXPECT_EQ(table.m_Items.size(), 3u);

    // A register the panel does not know is reported when compiled, not when compared.
    CScopedDiagnostics diag;
    CDataTransferItem unknown = TimedWords();
    unknown.m_Source.SetRegName(QStringLiteral("XX"));
    EXPECT_TRUE(table.AddItem(unknown));
    // Two unknown registers with the same name still compare as equal, so the duplicate is
    // refused.
    EXPECT_FALSE(table.AddItem(unknown));
    EXPECT_TRUE(diag.m_Messages.isEmpty()) << diag.m_Messages.join(u'\n').toStdString();
}

TEST(DataTransferTest, PortChangesReachEveryAddress)
{
    CDataTransferItem item = TimedWords();
    item.m_Trigger.SetPort(0);
    item.m_Source.SetPort(1);
    item.m_Destination.SetPort(2);
    CDataTransferTable table;
    table.AddItem(item);
    table.OnPortsSwapped(0, 2);
    // A reference, so it also shows what the reset further down does to the stored item.
    const CDataTransferItem& swapped = table.m_Items.front();
    EXPECT_EQ(swapped.m_Trigger.GetPort(), 2);
    EXPECT_EQ(swapped.m_Source.GetPort(), 1);
    EXPECT_EQ(swapped.m_Destination.GetPort(), 0);

    // The trigger sits on port 2 only because of the swap, so it alone is reset. The destination,
    // now on port 0, stays. The flags live outside the table and are cleared before the checks so
    // that they don't reach later tests.
    SetPortResetFlag(2, true);
    table.OnPortReset();
    ClearPortResetFlags();
    EXPECT_TRUE(swapped.m_Trigger.IsInternal());
    EXPECT_EQ(swapped.m_Trigger.GetRegName(), QStringLiteral("LW.B"));
    EXPECT_EQ(swapped.m_Source.GetPort(), 1);
    EXPECT_EQ(swapped.m_Destination.GetPort(), 0);
}

namespace {
// The archive puts the trigger first, then source and destination, whereas the compiled record
// ends with the trigger. The leading 1 is the item's version word.
QByteArray ItemArchive(quint32 a_Timed, quint32 a_TriggerType, quint32 a_Period, quint16 a_Screen, quint16 a_Count,
                       quint16 a_Length)
{
    return CBytes()
        .D(1)
        .D(a_Timed)
        .D(a_TriggerType)
        .D(a_Period)
        .W(a_Screen)
        .W(a_Count)
        .W(a_Length)
        .Raw(AddrArchive(CAddr::WidthBit, -1, 0, QStringLiteral("LW.B"), 0, true, 1))
        .Raw(AddrArchive(CAddr::WidthWord, -1, 0, QStringLiteral("LW"), 0, false, 1))
        .Raw(AddrArchive(CAddr::WidthWord, -1, 0, QStringLiteral("LW"), 100, false, 1))
        .Bytes();
}

QByteArray TableArchive()
{
    // The first 2 is the table's version, the second its item count.
    return CBytes().D(2).D(2).Raw(ItemArchive(1, 0, 10, 3, 2, 10)).Raw(ItemArchive(0, 3, 0, 0, 0, 10)).Bytes();
}
}  // namespace

TEST(DataTransferTest, Archive)
{
    CDataTransferTable table;
    const auto [first, second] = TwoTransfers();
    table.AddItem(first);
    table.AddItem(second);
    EXPECT_EQ(StoreRecord(table).toHex(' '), TableArchive().toHex(' '));

    // Loading appends; the version words are not looked at.
    CDataTransferTable loaded;
    // The archive holds an equal item too. Loading doesn't filter duplicates as AddItem does, so
    // three items result.
    loaded.AddItem(first);
    QByteArray otherVersions = TableArchive();
    otherVersions[0] = 7;
    // Byte 8 follows the table's version and count and is the low byte of the first item's
    // version.
    otherVersions[8] = 9;
    LoadRecord(loaded, otherVersions);
    ASSERT_EQ(loaded.m_Items.size(), 3u);
    EXPECT_TRUE(DataTransferItemEquals(loaded.m_Items[1], first));
    EXPECT_TRUE(DataTransferItemEquals(loaded.m_Items[2], second));
    EXPECT_EQ(loaded.m_Items[2].m_Destination.GetAddress(), 100);
}

TEST(DataTransferTest, DamagedRecordIsRefused)
{
    EXPECT_EQ(CountTruncationsLoaded<CDataTransferTable>(TableArchive()), 0);
    // An altered archive that still loads is compiled as well. The bytes don't matter here, only
    // that compiling copes with odd values.
    LoadMutations<CDataTransferTable>(TableArchive(), 3000,
                                      [](CDataTransferTable& a_Table) { CompileSection(a_Table); });
    // A count far beyond the bytes is refused before anything is read.
    CDataTransferTable table;
    // Version 2, a count of 0xFFFFFFFF, then just the first four bytes of an item.
    EXPECT_THROW(LoadRecord(table, Hex("02000000 FFFFFFFF 01000000")), CArchiveException);
    EXPECT_TRUE(table.m_Items.empty());
}
