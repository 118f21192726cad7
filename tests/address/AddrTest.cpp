#include "model/address/Addr.h"

#include "AddrFixture.h"
#include "ArchiveRoundTrip.h"

#include "model/diag/Diagnostics.h"
#include "model/library/PLCConfig.h"

#include <gtest/gtest.h>

namespace {
// QByteArray::fromHex skips characters that are not hex digits, so the records can be spaced by
// field.
QByteArray Hex(const char* a_Hex)
{
    return QByteArray::fromHex(a_Hex);
}

// Takes a non-const reference because compiling may change the address: an unsupported register
// type is reset to an internal one.
QByteArray Compiled(CAddr& a_Addr)
{
    QByteArray image;
    a_Addr.Compile(image);
    return image;
}

// Builds on an internal address and moves it to the port. The sub-address is switched off because
// a new bit address has one; tests that need it switch it on again.
CAddr OnPort(int a_Port, int a_Width, const char* a_Name, int a_Address)
{
    CAddr addr;
    addr.Reset(a_Width, true);
    addr.SetPort(a_Port);
    addr.SetRegName(QLatin1String(a_Name));
    addr.SetAddress(a_Address);
    addr.SetHasSubAddress(false);
    return addr;
}

// Stands in for an open project with a fixed set of enabled ports. The port indexes the array
// directly, so it must be 0 to 3.
class CFakeProjectPorts : public IProjectPorts {
public:
    explicit CFakeProjectPorts(std::array<bool, 4> a_Enabled) : m_Enabled(a_Enabled) {}
    bool IsPortEnabled(int a_Port) const override { return m_Enabled[a_Port]; }

private:
    std::array<bool, 4> m_Enabled;
};

// The fixture protocol on every port, as if an open project named it on all four.
class AddrTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a port
    // that failed to load.
    void SetUp() override
    {
        for (int port = 0; port < 4; ++port)
            ASSERT_TRUE(
                GetPortConfig(port)->LoadCfg(QStringLiteral(QV_TEST_FIXTURES "/library/main/plc/FX/a_clean.CFG")));
    }
    // Runs after failed tests too. The fake projects are locals of the test body, so the project
    // pointer must be cleared once they are gone.
    void TearDown() override
    {
        ResetPortConfigs();
        ClearPortResetFlags();
        SetOpenProjectPorts(nullptr);
    }
};
}  // namespace

// Covers internal addresses in each width, with BCD, sub-address and index, against complete
// records.
TEST_F(AddrTest, InternalRecords)
{
    // Collects the diagnostics raised during the test, so that the end can check there were none.
    CScopedDiagnostics diag;
    CAddr fresh;
    CAddr bit = InternalAddr(CAddr::WidthBit, "LW.B", 10, 1);
    bit.SetSubAddress(5);
    CAddr words = InternalAddr(CAddr::WidthWord, "LW", 100, 3);
    // The address is stored lowest byte first, so 0x12345 appears as 45 23 01 00. Length 2 is one
    // double word, hence the count of 1.
    CAddr dword = InternalAddr(CAddr::WidthDWord, "LW", 0x12345, 2);
    CAddr bcd = InternalAddr(CAddr::WidthWord, "RW", 7, 1);
    bcd.SetBCD(true);
    CAddr retentiveBit = InternalAddr(CAddr::WidthBit, "RW.B", 0x0FFF, 1);
    retentiveBit.SetSubAddress(15);
    CAddr indexed = InternalAddr(CAddr::WidthWord, "LW", 20, 1);
    // An index adds 100000 per step to a word address: 2 * 100000 + 20 = 200020, or 0x30D54.
    indexed.SetHasIndex(true);
    indexed.SetIndex(2);

    const struct {
        const char* what;
        CAddr* addr;
        const char* record;
    } cases[] = {
        {"new address", &fresh, "03 00 FF 00 F9 00 0100 00000000"},
        {"LW.B 10.5 = 10 * 16 + 5", &bit, "03 00 FF 00 F9 00 0100 A5000000"},
        {"LW 100, three words", &words, "03 00 FF 00 FF 22 0300 64000000"},
        {"LW double word, length 2", &dword, "03 00 FF 00 FF 42 0100 45230100"},
        {"RW in BCD", &bcd, "03 80 FF 00 FE 22 0100 07000000"},
        {"RW.B 0xFFF.15", &retentiveBit, "03 00 FF 00 F8 00 0100 FFFF0000"},
        {"LW 20 index 2 = 200020", &indexed, "03 00 FF 00 FF 22 0100 540D0300"},
    };
    // The rows are checked with EXPECT, so one wrong record does not hide the others, and the
    // message names the row.
    for (const auto& c : cases)
        EXPECT_EQ(Compiled(*c.addr).toHex(' '), Hex(c.record).toHex(' ')) << c.what;
    EXPECT_TRUE(diag.m_Messages.isEmpty());
    EXPECT_TRUE(fresh.HasSubAddress());
    EXPECT_EQ(fresh.GetRegName(), "LW.B");
    EXPECT_EQ(fresh.GetLength(), 1);
}

// Covers addresses on PLC ports, where the register's own unit and sub-address width decide how
// the final number is composed.
TEST_F(AddrTest, PlcRecords)
{
    CScopedDiagnostics diag;
    // R.B: id 151, bit width on byte units, 3-bit sub-address, index.
    CAddr subAndIndex = OnPort(1, CAddr::WidthBit, "R.B", 0x20);
    subAndIndex.SetStation(3);
    subAndIndex.SetHasSubAddress(true);
    subAndIndex.SetSubAddress(5);
    // A bit address takes 800000 per index step, eight times the step for words. Together that is
    // 256 + 5 + 1600000 = 1600261, or 0x186B05.
    subAndIndex.SetHasIndex(true);
    subAndIndex.SetIndex(2);
    // C32: id 144, big-endian double words on double-word units.
    CAddr bigEndian = OnPort(0, CAddr::WidthDWord, "C32", 250);
    // The record holds one byte of the station, so 0x0102 appears as 02.
    bigEndian.SetStation(0x0102);
    bigEndian.SetLength(3);
    bigEndian.SetBCD(true);
    // R: id 150, big-endian words on byte units, indexed.
    CAddr indexed = OnPort(2, CAddr::WidthWord, "R", 20);
    indexed.SetHasIndex(true);
    indexed.SetIndex(2);
    // D.B: id 133, bits of words, 4-bit sub-address.
    CAddr bitOfWord = OnPort(3, CAddr::WidthBit, "D.B", 100);
    bitOfWord.SetHasSubAddress(true);
    // Four bits of sub-address reach 15: 100 * 16 + 15 = 1615, or 0x064F.
    bitOfWord.SetSubAddress(15);
    // M as a word register on bit units, two words.
    CAddr words = OnPort(0, CAddr::WidthWord, "M", 16);
    // The count stays 2 here, unlike the double word above, whose length 3 compiles to 1.
    words.SetLength(2);

    const struct {
        const char* what;
        CAddr* addr;
        const char* record;
    } cases[] = {
        {"(0x20 << 3) + 5 + 2 * 800000", &subAndIndex, "03 00 01 03 97 10 0100 056B1800"},
        {"double word of length 3 counts 1", &bigEndian, "03 81 00 02 90 44 0100 FA000000"},
        {"20 + 2 * 100000", &indexed, "03 01 02 00 96 12 0100 540D0300"},
        {"(100 << 4) + 15", &bitOfWord, "03 00 03 00 85 20 0100 4F060000"},
        {"words on a bit unit", &words, "03 00 00 00 A1 02 0200 10000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Compiled(*c.addr).toHex(' '), Hex(c.record).toHex(' ')) << c.what;
    EXPECT_TRUE(diag.m_Messages.isEmpty()) << diag.m_Messages.join('\n').toStdString();
}

TEST_F(AddrTest, CompileResetsAnAddressWhoseRegisterTypeLeftTheProtocol)
{
    CScopedDiagnostics diag;
    CAddr gone = OnPort(1, CAddr::WidthWord, "Y", 12);
    gone.SetStation(3);
    // A bit name looked up as a word is gone too.
    CAddr wrongWidth = OnPort(0, CAddr::WidthDWord, "X", 4);
    CAddr noSuchPort = OnPort(7, CAddr::WidthBit, "X", 4);
    EXPECT_EQ(Compiled(gone).toHex(' '), Hex("03 00 FF 00 FF 22 0100 00000000").toHex(' '));
    EXPECT_EQ(Compiled(wrongWidth).toHex(' '), Hex("03 00 FF 00 FF 42 0100 00000000").toHex(' '));
    EXPECT_EQ(Compiled(noSuchPort).toHex(' '), Hex("03 00 FF 00 F9 00 0100 00000000").toHex(' '));
    EXPECT_EQ(diag.m_Messages, QStringList({
                                   QStringLiteral("不支持寄存器类型 Y (端口 1)，已复位为 LW 0"),
                                   QStringLiteral("不支持寄存器类型 X (端口 0)，已复位为 LW 0"),
                                   QStringLiteral("不支持寄存器类型 X (端口 7)，已复位为 LW.B 0"),
                               }));
    // The change stays in the address.
    EXPECT_TRUE(gone.IsInternal());
    EXPECT_EQ(gone.GetRegName(), "LW");
    EXPECT_EQ(gone.GetStation(), 0);
    EXPECT_EQ(wrongWidth.GetLength(), 2);
}

// An unknown name on an internal address is not reset. The record keeps address 1 but has register
// id 00, and the id and type lookups each leave a message.
TEST_F(AddrTest, UnknownInternalNameStillWritesItsRecord)
{
    CScopedDiagnostics diag;
    CAddr addr = InternalAddr(CAddr::WidthWord, "DM", 1, 1);
    EXPECT_EQ(Compiled(addr).toHex(' '), Hex("03 00 FF 00 00 20 0100 01000000").toHex(' '));
    EXPECT_EQ(diag.m_Messages, QStringList({"[CAddr::GetRegIdForRegPrm]Not support this register type: DM",
                                            "[CAddr::GetRegTypeForRegPrm]Not support this register type: DM"}));
}

// The unit is 0 for bits, 1 for bytes, 2 for words and 3 for double words. The step is how many
// units one value covers: a double word takes 4 on byte units and 32 on bit units, while a bit
// inside a word gives 0.
TEST_F(AddrTest, AddressStepAndUnit)
{
    const struct {
        const char* what;
        CAddr addr;
        int unit;
        int step;
    } cases[] = {
        {"internal word", InternalAddr(CAddr::WidthWord, "LW", 0, 1), 2, 1},
        {"internal double word", InternalAddr(CAddr::WidthDWord, "LW", 0, 2), 3, 1},
        {"internal bit", InternalAddr(CAddr::WidthBit, "LW.B", 0, 1), 0, 1},
        {"word on word units", OnPort(0, CAddr::WidthWord, "D", 0), 2, 1},
        {"double word on word units", OnPort(0, CAddr::WidthDWord, "D", 0), 2, 2},
        {"double word on double-word units", OnPort(0, CAddr::WidthDWord, "C32", 0), 3, 1},
        {"word on byte units", OnPort(0, CAddr::WidthWord, "R", 0), 1, 2},
        {"double word on byte units", OnPort(0, CAddr::WidthDWord, "R", 0), 1, 4},
        {"word on bit units", OnPort(0, CAddr::WidthWord, "M", 0), 0, 16},
        {"double word on bit units", OnPort(0, CAddr::WidthDWord, "M", 0), 0, 32},
        {"bit on bit units", OnPort(0, CAddr::WidthBit, "X", 0), 0, 1},
        {"bit of a word", OnPort(0, CAddr::WidthBit, "D.B", 0), 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.addr.GetAddressUnit(), c.unit) << c.what;
        EXPECT_EQ(c.addr.GetAddressStep(), c.step) << c.what;
    }
}

// Large parts push the sum far beyond 32 bits, to show that the high bits are dropped.
TEST_F(AddrTest, ComposedAddressWrapsAt32Bits)
{
    CAddr addr = OnPort(0, CAddr::WidthBit, "D.B", 0x7FFFFFFF);
    addr.SetHasSubAddress(true);
    addr.SetSubAddress(3);
    addr.SetHasIndex(true);
    addr.SetIndex(0x7FFFFFFF);
    // (0x7FFFFFFF << 4) + 3 + 0x7FFFFFFF * 800000, low 32 bits.
    const quint64 expected = (quint64(0x7FFFFFFF) << 4) + 3 + quint64(0x7FFFFFFF) * 800000;
    // The sum is built in 64 bits and cut once at the end, so the expected value does not depend
    // on signed overflow.
    EXPECT_EQ(addr.GetComposedAddress(), quint32(expected));
}

// Also shows that a new address picks its port from the open project, before Reset is called.
TEST_F(AddrTest, ResetTakesTheFirstEnabledPortOfTheOpenProject)
{
    CFakeProjectPorts ports({false, true, false, true});
    SetOpenProjectPorts(&ports);
    CAddr addr;
    EXPECT_EQ(addr.GetPort(), 1);
    // With false, Reset uses the first enabled port but still names an internal register; with
    // true, as further down, it gives an internal address even though ports are enabled.
    addr.Reset(CAddr::WidthWord, false);
    EXPECT_EQ(addr.GetPort(), 1);
    EXPECT_EQ(addr.GetStation(), 3);  // the protocol's default station
    EXPECT_EQ(addr.GetRegName(), "LW");
    EXPECT_FALSE(addr.HasSubAddress());
    EXPECT_EQ(addr.GetLength(), 1);
    addr.Reset(CAddr::WidthDWord, false);
    EXPECT_EQ(addr.GetLength(), 2);
    addr.Reset(CAddr::WidthWord, true);
    EXPECT_TRUE(addr.IsInternal());
    EXPECT_EQ(addr.GetStation(), 0);

    CFakeProjectPorts canOnly({false, false, false, true});
    SetOpenProjectPorts(&canOnly);
    addr.Reset(CAddr::WidthBit, false);
    EXPECT_EQ(addr.GetPort(), 3);
    EXPECT_EQ(addr.GetRegName(), "LW.B");

    // With no port enabled, even a Reset that asks for a project port falls back to an internal
    // address.
    CFakeProjectPorts none({false, false, false, false});
    SetOpenProjectPorts(&none);
    addr.Reset(CAddr::WidthBit, false);
    EXPECT_TRUE(addr.IsInternal());
}

// Just the address on the flagged port is reset, and it keeps its width. The one on another port
// and the internal one stay as they were.
TEST_F(AddrTest, PortResetAndSwap)
{
    SetPortResetFlag(1, true);
    CAddr onFlagged = OnPort(1, CAddr::WidthDWord, "C32", 200);
    CAddr onOther = OnPort(2, CAddr::WidthWord, "D", 5);
    CAddr internal = InternalAddr(CAddr::WidthWord, "RW", 9, 1);
    // Loops over pointers so that the addresses themselves change, not copies.
    for (CAddr* addr : {&onFlagged, &onOther, &internal})
        addr->OnPortReset();
    EXPECT_TRUE(onFlagged.IsInternal());
    EXPECT_EQ(onFlagged.GetWidth(), CAddr::WidthDWord);
    EXPECT_EQ(onFlagged.GetRegName(), "LW");
    EXPECT_EQ(onOther.GetPort(), 2);
    EXPECT_EQ(onOther.GetAddress(), 5);
    EXPECT_EQ(internal.GetRegName(), "RW");

    // Each row gives the port before, the two ports swapped and the port after. The rows include
    // swaps in both directions, a port swapped with itself, the internal port -1, and a port
    // outside the swap.
    const struct {
        int port, a, b, after;
    } swaps[] = {
        {2, 0, 2, 0}, {0, 0, 2, 2}, {1, 0, 2, 1}, {1, 1, 1, 1}, {-1, -1, 0, 0}, {3, 1, 2, 3},
    };
    for (const auto& s : swaps) {
        CAddr addr;
        addr.SetPort(s.port);
        addr.OnPortsSwapped(s.a, s.b);
        EXPECT_EQ(addr.GetPort(), s.after) << s.port << " swapped " << s.a << "," << s.b;
    }
}

namespace {
// version, width, port, station, "D", "", address, has sub, sub, BCD, length
const char* const kVersion2Record =
    "02000000 01000000 00000000 03000000 FFFEFF01 4400 FFFEFF00 64000000"
    " 00000000 00000000 01000000 01000000 01000000 02000000";
}  // namespace

TEST_F(AddrTest, ArchiveRecord)
{
    CAddr addr = OnPort(0, CAddr::WidthWord, "D", 100);
    addr.SetStation(3);
    addr.SetBCD(true);
    addr.SetHasIndex(true);
    addr.SetIndex(2);
    EXPECT_EQ(StoreRecord(addr).toHex(' '), Hex(kVersion2Record).toHex(' '));

    CAddr loaded;
    LoadRecord(loaded, Hex(kVersion2Record));
    EXPECT_EQ(StoreRecord(loaded), Hex(kVersion2Record));

    // Version 1 has no index.
    CAddr old;
    old.SetHasIndex(true);
    old.SetIndex(9);
    LoadRecord(old, Hex("01000000 02000000 FFFFFFFF 00000000 FFFEFF02 4C005700 FFFEFF00 0A000000"
                        " 01000000 05000000 00000000 02000000"));
    EXPECT_EQ(old.GetWidth(), CAddr::WidthDWord);
    EXPECT_TRUE(old.IsInternal());
    EXPECT_EQ(old.GetRegName(), "LW");
    EXPECT_EQ(old.GetAddress(), 10);
    EXPECT_TRUE(old.HasSubAddress());
    EXPECT_EQ(old.GetSubAddress(), 5);
    EXPECT_FALSE(old.IsBCD());
    EXPECT_EQ(old.GetLength(), 2);
    EXPECT_FALSE(old.HasIndex());
    EXPECT_EQ(old.GetIndex(), 0);

    CAddr truncated;
    EXPECT_THROW(LoadRecord(truncated, Hex(kVersion2Record).chopped(1)), CArchiveException);

    // The address the archive makes for a record loads as a new one does,
    // from both versions.
    QByteArray first = Hex(kVersion2Record).chopped(8);
    first[0] = 0x01;
    for (const QByteArray& record : {Hex(kVersion2Record), first}) {
        CAddr made;
        LoadRecord(made, record);
        EXPECT_EQ(StoreRecord(*LoadAsTheArchiveMakes<CAddr>(record)).toHex(' '), StoreRecord(made).toHex(' '));
    }
}

// Compares archived bytes instead of single getters. A skipped field shows up only if its value
// differs from that of a new address, as length 5 and BCD do here, so a field added to the record
// needs such a value too.
TEST_F(AddrTest, CopyFromCopiesEveryField)
{
    CAddr source = OnPort(2, CAddr::WidthBit, "R.B", 77);
    source.SetStation(4);
    source.SetHasSubAddress(true);
    source.SetSubAddress(6);
    source.SetHasIndex(true);
    source.SetIndex(3);
    source.SetBCD(true);
    source.SetLength(5);
    CAddr copy;
    copy.CopyFrom(source);
    EXPECT_EQ(StoreRecord(copy), StoreRecord(source));
}
