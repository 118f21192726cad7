/*
 * Checks byte for byte what a project's global settings compile to in an image and how they are
 * stored in and loaded from an archive. The compile tests place the section behind a 52-byte
 * header and compare it with bytes written out by hand; the archive tests do the same with whole
 * stored records. The expected bytes of a new setting contain the password 1234, so the fixture
 * installs its own settings before a test creates a CGlobalSetting. Further tests feed in damaged
 * records and changes of the port numbering.
 */
#include "model/settings/GlobalSetting.h"

#include "../fixtures/tables/TablesTestSupport.h"

#include "model/compiler/CompileContext.h"
#include "model/diag/Diagnostics.h"
#include "model/settings/DefaultLevelPassword.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Every new setting here takes the default password 1234 (0x04D2).
class GlobalSettingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_Settings = std::make_unique<QSettings>(m_Dir.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
        // Stored before UseSettings: the password is read once after an install and then kept, so
        // a later write would go unseen.
        m_Settings->setValue(QStringLiteral("DefaultLevelPassword"), 1234);
        DefaultLevelPassword::UseSettings(m_Settings.get());
    }
    // Runs before the members are destroyed, so the installed pointer is withdrawn while
    // m_Settings still owns its object.
    void TearDown() override { DefaultLevelPassword::UseSettings(nullptr); }

    // Declared before m_Settings and so destroyed after it: QSettings writes pending values when
    // it goes and needs the directory then.
    QTemporaryDir m_Dir;
    std::unique_ptr<QSettings> m_Settings;
};

// Section 0 after 52 bytes of header and section table, as in an image.
constexpr int kSectionStart = 52;

// The start counts because the record holds the control table's offset from the start of the
// image, not of the section.
QByteArray CompileSection(const CGlobalSetting& a_Setting)
{
    return CompileSectionAfter(a_Setting, kSectionStart);
}

// The 56 bytes of a new project with the control-table offset given.
QByteArray NewRecord(quint32 a_ControlOffset)
{
    CBytes bytes;
    // 16 bytes up to here, 8 * 4 for the level passwords and 8 for the offset and the last two
    // words make 56.
    bytes.D(1).W(1).W(0).W(3).B(1).B(0).W(0xFF).W(0);
    for (int level = 0; level < 8; ++level)
        bytes.D(1234);
    bytes.D(a_ControlOffset).W(1).W(1);
    return bytes.Bytes();
}
}  // namespace

TEST_F(GlobalSettingTest, NewProjectRecord)
{
    const QByteArray expected =
        Hex("01000000 0100 0000 0300 01 00 FF00 0000"
            "D2040000 D2040000 D2040000 D2040000 D2040000 D2040000 D2040000 D2040000"
            "00000000 0100 0100");
    ASSERT_EQ(expected.size(), CGlobalSetting::kRecordSize);
    EXPECT_EQ(CompileSection(CGlobalSetting()).toHex(' '), expected.toHex(' '));
    // Ties the helper to the bytes written out above, since ControlTable builds its expectations
    // from it.
    EXPECT_EQ(NewRecord(0), expected);
}

TEST_F(GlobalSettingTest, ControlTable)
{
    // The table starts right after the record: 52 + 56 = 108.
    const struct {
        // Bits 0 and 1 each ask for one register, and the table starts with their number and the
        // flags word. With both, the registers are 100 and 101 (64, 65 hex); with one alone it
        // takes 100, whichever bit it is. Bit 7 is copied into the word but adds no entry, so 0x80
        // alone gives no table and offset 0.
        quint32 controlFlags;
        const char* table;
    } cases[] = {
        {0x03, "02 00 0300  03 00 FF 00 FF 22 0100 64000000  03 00 FF 00 FF 22 0100 65000000"},
        {0x02, "01 00 0200  03 00 FF 00 FF 22 0100 64000000"},
        {0x01, "01 00 0100  03 00 FF 00 FF 22 0100 64000000"},
        {0x83, "02 00 8300  03 00 FF 00 FF 22 0100 64000000  03 00 FF 00 FF 22 0100 65000000"},
        {0x80, ""},
        {0x00, ""},
    };
    for (const auto& c : cases) {
        CGlobalSetting setting;
        setting.SetControlFlags(c.controlFlags);
        setting.SetControlAddr(InternalWord(100));
        const QByteArray table = Hex(c.table);
        const QByteArray expected = NewRecord(table.isEmpty() ? 0 : 108) + table;
        EXPECT_EQ(CompileSection(setting).toHex(' '), expected.toHex(' ')) << c.controlFlags;
    }
}

TEST_F(GlobalSettingTest, ControlRegistersOnPlcPort)
{
    CScopedTablesProtocol protocol;
    ASSERT_TRUE(protocol.IsLoaded());
    CScopedDiagnostics diag;

    // "R" counts in bytes: the register after a word at 10 is at 12.
    CGlobalSetting setting;
    setting.SetControlFlags(0x03);
    CAddr control;
    control.Reset(CAddr::WidthWord, true);
    control.SetPort(0);
    control.SetStation(3);
    control.SetRegName(QStringLiteral("R"));
    control.SetAddress(10);
    setting.SetControlAddr(control);
    // Skips the 56-byte record. In each entry the third byte is the port and the fourth the
    // station: 00 03 here, FF 00 for the panel's own memory.
    EXPECT_EQ(CompileSection(setting).mid(56).toHex(' '),
              Hex("02 00 0300  03 00 00 03 96 12 0100 0A000000  03 00 00 03 96 12 0100 0C000000").toHex(' '));

    // A register type the protocol lost compiles as the panel's LW 0; the
    // project's address stays as the user set it.
    CAddr lost;
    lost.Reset(CAddr::WidthWord, true);
    lost.SetPort(0);
    lost.SetRegName(QStringLiteral("Q"));
    lost.SetAddress(7);
    setting.SetControlFlags(0x02);
    setting.SetControlAddr(lost);
    EXPECT_EQ(CompileSection(setting).mid(56).toHex(' '),
              Hex("01 00 0200  03 00 FF 00 FF 22 0100 00000000").toHex(' '));
    EXPECT_EQ(setting.GetControlAddr().GetPort(), 0);
    EXPECT_EQ(setting.GetControlAddr().GetRegName(), QStringLiteral("Q"));
    EXPECT_EQ(setting.GetControlAddr().GetAddress(), 7);
    EXPECT_FALSE(diag.m_Messages.isEmpty());
}

namespace {
// A stored record: version, then the fields of that version, then LW 100 as the control address.
QByteArray ArchiveRecord(quint32 a_Version)
{
    CBytes bytes;
    bytes.D(a_Version).D(0x4B).W(5).W(10).W(9).B(6).W(0x0F);
    for (quint32 level = 1; level <= 8; ++level)
        bytes.D(111 * level);
    bytes.D(0x83);
    // The later fields sit before the control address, so reading one too many or too few for the
    // version would also garble the address.
    if (a_Version >= 2)
        bytes.W(20);
    if (a_Version >= 3)
        bytes.W(30);
    bytes.Raw(AddrArchive(CAddr::WidthWord, -1, 0, QStringLiteral("LW"), 100, false, 1));
    return bytes.Bytes();
}
}  // namespace

TEST_F(GlobalSettingTest, ArchiveVersions)
{
    // A field its version does not store keeps the default 1.
    const struct {
        quint32 version;
        quint16 passwordScreen;
        quint16 commonScreen;
    } cases[] = {{1, 1, 1}, {2, 20, 1}, {3, 20, 30}};
    for (const auto& c : cases) {
        CGlobalSetting setting;
        LoadRecord(setting, ArchiveRecord(c.version));
        EXPECT_EQ(setting.GetFlags(), 0x4Bu) << c.version;
        EXPECT_EQ(setting.GetInitialScreen(), 5) << c.version;
        EXPECT_EQ(setting.GetSaverMinutes(), 10) << c.version;
        EXPECT_EQ(setting.GetSaverScreen(), 9) << c.version;
        EXPECT_EQ(setting.GetPasswordLevel(), 6) << c.version;
        EXPECT_EQ(setting.GetPasswordMask(), 0x0F) << c.version;
        EXPECT_EQ(setting.GetLevelPassword(0), 111u) << c.version;
        EXPECT_EQ(setting.GetLevelPassword(7), 888u) << c.version;
        EXPECT_EQ(setting.GetControlFlags(), 0x83u) << c.version;
        EXPECT_EQ(setting.GetPasswordScreen(), c.passwordScreen) << c.version;
        EXPECT_EQ(setting.GetCommonScreen(), c.commonScreen) << c.version;
        EXPECT_EQ(setting.GetControlAddr().GetRegName(), QStringLiteral("LW")) << c.version;
        EXPECT_EQ(setting.GetControlAddr().GetAddress(), 100) << c.version;
    }
    // Stored again, every record is of the current version.
    CGlobalSetting setting;
    LoadRecord(setting, ArchiveRecord(3));
    EXPECT_EQ(StoreRecord(setting).toHex(' '), ArchiveRecord(3).toHex(' '));
}

TEST_F(GlobalSettingTest, NewProjectArchiveRecord)
{
    CGlobalSetting setting;
    // FFFEFF introduces a string and the next byte counts its UTF-16 characters: 02 for "LW", 00
    // for the empty one.
    const QByteArray expected =
        Hex("03000000 01000000 0100 0300 0000 00 FF00"
            "D2040000 D2040000 D2040000 D2040000 D2040000 D2040000 D2040000 D2040000"
            "00000000 0100 0100"
            // control address: version 2, word, internal, station 0, "LW", "", 0,
            // no sub-address, sub 0, BIN, length 1, no index, index 0
            "02000000 01000000 FFFFFFFF 00000000 FFFEFF02 4C005700 FFFEFF00 00000000"
            "00000000 00000000 00000000 01000000 00000000 00000000");
    EXPECT_EQ(StoreRecord(setting).toHex(' '), expected.toHex(' '));
}

TEST_F(GlobalSettingTest, DamagedRecordIsRefused)
{
    EXPECT_EQ(CountTruncationsLoaded<CGlobalSetting>(ArchiveRecord(3)), 0);
    // The compiled bytes are dropped: what matters is that a setting loaded from altered bytes can
    // be compiled at all.
    LoadMutations<CGlobalSetting>(ArchiveRecord(3), 2000,
                                  [](const CGlobalSetting& a_Setting) { CompileSection(a_Setting); });
}

TEST_F(GlobalSettingTest, PortChangesReachTheControlAddress)
{
    CGlobalSetting setting;
    CAddr control = InternalWord(5);
    control.SetPort(1);
    setting.SetControlAddr(control);
    setting.OnPortsSwapped(0, 1);
    EXPECT_EQ(setting.GetControlAddr().GetPort(), 0);
    // Port 0, because the swap has just moved the address there from port 1.
    SetPortResetFlag(0, true);
    setting.OnPortReset();
    // The flags live outside the setting, so they are cleared here lest a later test find port 0
    // still marked.
    ClearPortResetFlags();
    EXPECT_TRUE(setting.GetControlAddr().IsInternal());
    EXPECT_EQ(setting.GetControlAddr().GetWidth(), CAddr::WidthWord);
}
