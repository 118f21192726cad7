#include "model/compiler/ProjectCompiler.h"

#include "model/diag/Diagnostics.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/glyph/BuiltinFont.h"
#include "model/library/PLCConfig.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "tests/library/ScopedLibrary.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

constexpr quint32 kPassword = 1234;

// Reads little-endian whatever the host's byte order. EXPECT records a failure without leaving the
// function, since ASSERT cannot be used where a value is returned; the second check therefore
// keeps a too large offset from being read and yields 0 instead.
quint32 DWordAt(const QByteArray& a_Image, qsizetype a_Offset)
{
    EXPECT_LE(a_Offset + 4, a_Image.size());
    return a_Offset + 4 <= a_Image.size() ? qFromLittleEndian<quint32>(a_Image.constData() + a_Offset) : 0;
}

quint16 WordAt(const QByteArray& a_Image, qsizetype a_Offset)
{
    EXPECT_LE(a_Offset + 2, a_Image.size());
    return a_Offset + 2 <= a_Image.size() ? qFromLittleEndian<quint16>(a_Image.constData() + a_Offset) : 0;
}

// The directory starts right behind the 24-byte header, one DWORD per section. Slot 3, the screen
// table, is read at 24 + 4 * 3 = 36. As the tests use them, 0 is settings, 1 ports, 3 screens, 4
// trends, 5 alarms and 6 transfers.
quint32 Slot(const QByteArray& a_Image, int a_Slot)
{
    return DWordAt(a_Image, 24 + 4 * a_Slot);
}

// Each call uses a fresh compiler, so nothing but the project and global state can carry over from
// one call to the next. The size is given here, which lets the tests run without an installed
// model.
QByteArray Compile(CRH450Project& a_Project)
{
    CProjectCompiler compiler;
    QByteArray image;
    compiler.Compile(a_Project, image, QSize(192, 64));
    return image;
}

// Mirrors the bit order of a byte: bit 0 goes to bit 7, so 0x06 becomes 0x60. The built-in font's
// rows are mirrored this way against the rows in the image.
quint8 Reversed(quint8 a_Byte)
{
    quint8 result = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (a_Byte & (1 << bit))
            result |= quint8(0x80 >> bit);
    return result;
}

// The project every test starts from: nothing enabled, no screens, no
// alarms, no transfers; level passwords 1234; alarm texts at 8 pixels, which
// the built-in font draws.
class ProjectCompilerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterProjectClasses();
        CEditorSession::Get().SetDisplaySize(QSize(192, 64));
        for (int level = 0; level < 8; ++level)
            m_Project.GetGlobalSetting().SetLevelPassword(level, kPassword);
        m_Project.GetAlarmTable().m_FontSize = 0;
    }
    // Runs while m_Project still exists, before the members are destroyed. The port configurations
    // are reset as well because they live outside the project, and one test loads a file into port
    // 0's.
    void TearDown() override
    {
        ResetProjectPointers();
        ResetPortConfigs();
    }

    // The project takes ownership of the screen, so the raw pointer is taken before the move. The
    // returned reference stays usable while the project keeps the screen, even after a compile has
    // reordered the list.
    CHMIFrame& AddScreen(quint16 a_Number)
    {
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(a_Number);
        CHMIFrame* pRaw = pScreen.get();
        EXPECT_TRUE(m_Project.AddScreen(std::move(pScreen)));
        return *pRaw;
    }

    // Declared before the project, so it is constructed first and destroyed last; SetUp changes
    // the session only once this object exists.
    CScopedEditorSession m_Session;
    CRH450Project m_Project;
};

}  // namespace

TEST_F(ProjectCompilerTest, EmptyProject)
{
    CScopedDiagnostics diag;
    const QByteArray image = Compile(m_Project);

    // Eight bytes of signature, a DWORD 1, then the total length: 0x170 is 368. The sum at 16 and
    // the directory offset at 20 are checked separately.
    const QByteArray head = QByteArray::fromHex(
        "51756f7269780000"
        "01000000"
        "70010000");
    EXPECT_EQ(image.left(16).toHex(), head.toHex());
    EXPECT_EQ(DWordAt(image, 20), 24u);
    EXPECT_EQ(image.size(), 368);
    EXPECT_EQ(DWordAt(image, 12), quint32(image.size()));
    // Adds the bytes up independently of ImageSum, starting behind the header. The sum field
    // itself lies in the header and so does not count towards its own value.
    quint32 sum = 0;
    for (qsizetype i = 24; i < image.size(); ++i)
        sum += quint8(image[i]);
    EXPECT_EQ(DWordAt(image, 16), sum);

    // Settings at 52, then one DWORD 0 each for ports, screens and trends;
    // the alarms; the transfers after the alarm section, aligned.
    EXPECT_EQ(image.mid(24, 28).toHex(), QByteArray("34000000"
                                                    "6c000000"
                                                    "00000000"
                                                    "70000000"
                                                    "74000000"
                                                    "78000000"
                                                    "6c010000"));
    // These 16 bytes, the eight passwords of 4 bytes each and the last 8 bytes make 56, which is
    // why the port table starts at 52 + 56 = 108. Each password is 1234, 0x04D2, stored low byte
    // first.
    QByteArray settings = QByteArray::fromHex(
        "01000000"
        "0100"
        "0000"
        "0300"
        "0100"
        "ff00"
        "0000");
    for (int level = 0; level < 8; ++level)
        settings += QByteArray::fromHex("d2040000");
    settings += QByteArray::fromHex(
        "00000000"
        "0100"
        "0100");
    EXPECT_EQ(image.mid(52, 56).toHex(), settings.toHex());
    EXPECT_EQ(image.mid(108, 12).toHex(), QByteArray("00000000"
                                                     "00000000"
                                                     "00000000"));

    // Alarms: no items, history and pop-up, the alarm screen repaired to 0
    // (there is no screen), the time-glyph text at 132.
    EXPECT_EQ(image.mid(120, 12).toHex(), QByteArray("00000000"
                                                     "0180"
                                                     "0000"
                                                     "84000000"));
    EXPECT_EQ(m_Project.GetAlarmTable().m_AlarmScreen, 0);
    EXPECT_FALSE(diag.m_Messages.isEmpty());
    // A byte and then the offset of the text, 0x89 = 137, directly behind these 5 bytes. Tables
    // and texts like this are packed, so their DWORDs need not be aligned.
    EXPECT_EQ(image.mid(132, 5).toHex(), QByteArray("06"
                                                    "89000000"));
    const QString glyphText = QString::fromUtf16(CAlarmTable::kTimeGlyphText);
    ASSERT_EQ(glyphText.size(), 15);
    EXPECT_EQ(quint8(image[137]), 15);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        // The glyph offsets follow the count byte at 137, so they begin at 138 and end at 138 + 60
        // = 198, where the first glyph starts. A glyph takes 11 bytes: 3 of header and 8 rows.
        const quint32 glyph = DWordAt(image, 138 + 4 * i);
        EXPECT_EQ(glyph, quint32(198 + 11 * i));
        EXPECT_EQ(image.mid(glyph, 3).toHex(), QByteArray("070608"));
        const std::uint8_t* pRows = GetBuiltinGlyphRows(glyphText[i].unicode(), 0);
        ASSERT_NE(pRows, nullptr);
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(quint8(image[glyph + 3 + row]), Reversed(pRows[row]));
    }
    // The last glyph ends at 198 + 15 * 11 = 363. One zero byte pads to 364, the aligned start of
    // the transfer table, whose count of 0 ends the image at 368.
    EXPECT_EQ(image.mid(363, 5).toHex(), QByteArray("00"
                                                    "00000000"));
}

TEST_F(ProjectCompilerTest, SumWrapsPast32Bits)
{
    // 17,000,000 bytes of 0xFF after the header: 4,335,000,000 - 2^32.
    QByteArray image(24, '\0');
    image.append(QByteArray(17'000'000, char(0xFF)));
    // 17,000,000 * 255 is 4,335,000,000, and only the low 32 bits are kept. The next check fills
    // just the header with 0xFF and still expects 0, which shows that the first 24 bytes are
    // skipped.
    EXPECT_EQ(CProjectCompiler::ImageSum(image), 40'032'704u);
    EXPECT_EQ(CProjectCompiler::ImageSum(QByteArray(24, char(0xFF))), 0u);
}

TEST_F(ProjectCompilerTest, ScreenTableInAscendingOrder)
{
    AddScreen(2);
    // The link is a plain number: renumbering screen 2 below does not change it, and the record is
    // expected to hold 2 still.
    AddScreen(7).SetPrev(2);
    m_Project.FindScreen(2)->SetID(9);  // the list now reads 9, 7
    const QByteArray image = Compile(m_Project);

    const quint32 table = Slot(image, 3);
    // With no port enabled, the port table is a single DWORD at 108, so the screens start at 112.
    // The count and two offsets put the first record at 124, the second at 146, and the trends at
    // 168.
    EXPECT_EQ(table, 112u);
    EXPECT_EQ(DWordAt(image, table), 2u);
    const quint32 first = DWordAt(image, table + 4);
    const quint32 second = DWordAt(image, table + 8);
    EXPECT_EQ(first, table + 12);
    // Two empty screens back to back, the second not aligned.
    EXPECT_EQ(second, first + 22);
    EXPECT_EQ(WordAt(image, first + 8), 7);
    EXPECT_EQ(WordAt(image, first + 12), 2);
    EXPECT_EQ(WordAt(image, second + 8), 9);
    EXPECT_EQ(Slot(image, 4), second + 22);  // already aligned
    // The compile sorts the project's own list and not just a copy of it, so 7 now comes before 9
    // here too.
    EXPECT_EQ(m_Project.GetScreens()[0]->GetID(), 7);
    // The alarm screen 1 named no screen: it becomes the first, 7.
    EXPECT_EQ(m_Project.GetAlarmTable().m_AlarmScreen, 7);
}

TEST_F(ProjectCompilerTest, PortTableCountsEveryEnabledPort)
{
    m_Project.GetPort(0)->m_Enabled = 1;
    m_Project.GetPort(2)->m_Enabled = 1;
    m_Project.GetCanPort().m_Enabled = 1;
    CScopedDiagnostics diag;  // index 0 of every setting is valid; nothing to report
    const QByteArray image = Compile(m_Project);

    EXPECT_EQ(Slot(image, 1), 108u);
    // The count includes CAN although its entry is 0, so a reader must accept an empty entry.
    // Count and three entries take 16 bytes, hence the first block at 124; a serial block is 36
    // bytes, giving 160 and then 196 for the screens.
    EXPECT_EQ(DWordAt(image, 108), 3u);
    // Serial 0 and 2 right after the table, back to back; CAN has no block.
    EXPECT_EQ(DWordAt(image, 112), 124u);
    EXPECT_EQ(DWordAt(image, 116), 160u);
    EXPECT_EQ(DWordAt(image, 120), 0u);
    EXPECT_EQ(quint8(image[124]), 0);
    EXPECT_EQ(quint8(image[160]), 2);
    EXPECT_EQ(Slot(image, 3), 196u);
}

TEST_F(ProjectCompilerTest, SameTextSharesOneTable)
{
    CHMIFrame& screen = AddScreen(1);
    // Keys longer than the usual ones, alike up to their last character.
    const QString longText = QString(150, u'x');
    const QString texts[] = {"Run", "Run", "Stop", longText + u'a', longText + u'a', longText + u'b'};
    for (const QString& text : texts) {
        auto pStatic = std::make_unique<CStaticText>();
        pStatic->SetSizeIndex(0);
        pStatic->SetText(text);
        ASSERT_TRUE(screen.AddPart(std::move(pStatic)));
    }
    const QByteArray image = Compile(m_Project);
    const quint32 record = DWordAt(image, Slot(image, 3) + 4);
    quint32 tables[std::size(texts)] = {};
    for (size_t i = 0; i < std::size(texts); ++i) {
        // A screen record has its element offsets from byte 20 on, in the order the parts were
        // added; a static text holds the offset of its text table at byte 12.
        const quint32 element = DWordAt(image, record + 20 + 4 * quint32(i));
        tables[i] = DWordAt(image, element + 12);
    }
    EXPECT_NE(tables[0], 0u);
    EXPECT_EQ(tables[0], tables[1]);
    EXPECT_NE(tables[0], tables[2]);
    EXPECT_NE(tables[3], 0u);
    EXPECT_EQ(tables[3], tables[4]);
    EXPECT_NE(tables[3], tables[5]);
    EXPECT_NE(tables[3], tables[2]);
}

TEST_F(ProjectCompilerTest, CompilingTwiceGivesTheSameBytes)
{
    CHMIFrame& screen = AddScreen(3);
    AddScreen(1);
    for (int i = 0; i < 3; ++i) {
        auto pLamp = std::make_unique<CLedGE>();
        pLamp->MoveTo(QPoint(20 * i, 8));
        ASSERT_TRUE(screen.AddPart(std::move(pLamp)));
        auto pText = std::make_unique<CStaticText>();
        pText->SetSizeIndex(0);
        pText->SetText(QStringLiteral("Line %1").arg(i % 2));
        ASSERT_TRUE(screen.AddPart(std::move(pText)));
    }
    CAlarmItem alarm;
    alarm.m_Message = QStringLiteral("Hot");
    m_Project.GetAlarmTable().AddItem(alarm);
    CDataTransferItem transfer;
    transfer.m_Timed = true;
    transfer.m_Length = 4;
    m_Project.GetDataTransferTable().AddItem(transfer);
    m_Project.GetPort(1)->m_Enabled = 1;

    CScopedDiagnostics diag;  // the lamp pictures are not installed here
    const QByteArray first = Compile(m_Project);
    const QByteArray second = Compile(m_Project);
    EXPECT_EQ(first, second);
    // Slot 2 is 0 and passes the alignment check too; the line after the loop pins that value
    // down.
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_EQ(Slot(first, slot) % 4, 0u) << slot;
    EXPECT_EQ(Slot(first, 2), 0u);
    EXPECT_EQ(DWordAt(first, 12), quint32(first.size()));
    EXPECT_EQ(DWordAt(first, 16), CProjectCompiler::ImageSum(first));
}

TEST_F(ProjectCompilerTest, AddressResetByTheCompileIsReportedAndKept)
{
    ASSERT_TRUE(GetPortConfig(0)->LoadCfg(QStringLiteral(QV_TEST_FIXTURES "/library/main/plc/FX/a_clean.CFG")));
    m_Project.GetPort(0)->m_Enabled = 1;
    m_Project.GetPort(0)->m_ProtocolId = 7;
    CHMIFrame& screen = AddScreen(1);
    auto pLamp = std::make_unique<CLedGE>();
    pLamp->m_CoilAddr.SetPort(0);
    pLamp->m_CoilAddr.SetRegName(QStringLiteral("GONE"));
    // Taken before the part moves into the screen, because the test reads the element itself after
    // the compile, not the image.
    CLedGE* pRaw = pLamp.get();
    ASSERT_TRUE(screen.AddPart(std::move(pLamp)));

    CScopedDiagnostics diag;
    Compile(m_Project);
    // The address falls back to an internal register in the project itself, and the old name
    // survives only in the message, so that message must contain it.
    EXPECT_TRUE(pRaw->m_CoilAddr.IsInternal());
    EXPECT_EQ(pRaw->m_CoilAddr.GetRegName(), QStringLiteral("LW.B"));
    EXPECT_TRUE(diag.m_Messages.join(u'\n').contains(QStringLiteral("GONE")))
        << diag.m_Messages.join(u'\n').toStdString();
}

// The LCD size in every screen record is the project's own model's, whatever
// the editor's session holds; a model that is not installed, or whose LCD a
// screen record cannot hold, gives no image.
TEST_F(ProjectCompilerTest, DisplaySizeComesFromTheProjectsModel)
{
    CScopedLibrary library(FixtureLibrary("compiler"));
    CEditorSession::Get().SetDisplaySize(QSize(12, 8));
    AddScreen(1);
    struct CCase {
        int m_ModelId;
        const char* m_Edges;  // width - 1, height - 1; null: refused
        const char* m_Message;
    };
    const CCase cases[] = {
        {1, "bf3f", nullptr},
        {4, "7f1f", nullptr},
        {5, "ffff", nullptr},
        {3, nullptr, "不支持显示分辨率 320x240，无法编译！"},
        {6, nullptr, "不支持显示分辨率 0x0，无法编译！"},
        {0, nullptr, "文本显示器型号(编号 0)没有安装，无法编译！"},
        {2, nullptr, "文本显示器型号(编号 2)没有安装，无法编译！"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_ModelId);
        CScopedDiagnostics diag;
        m_Project.SetModelId(c.m_ModelId);
        CProjectCompiler compiler;
        QByteArray image("stale image");
        const bool compiled = compiler.Compile(m_Project, image);
        EXPECT_EQ(compiled, c.m_Edges != nullptr);
        if (!compiled) {
            EXPECT_TRUE(image.isEmpty());
            EXPECT_EQ(diag.m_Messages, QStringList{QString::fromUtf8(c.m_Message)});
            continue;
        }
        const quint32 screen = DWordAt(image, Slot(image, 3) + 4);
        EXPECT_EQ(image.mid(screen + 6, 2).toHex(), QByteArray(c.m_Edges));
    }
}
