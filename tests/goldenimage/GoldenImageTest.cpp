// One small but complete project, its download image written out byte by byte
// from the image format's tables, compared with what the compiler makes; then
// the simulator's image database reads back what the project put in.
//
// The project: panel model 2 (192 x 64), serial port 0 on Modbus RTU master at
// RS485 9600 8 E 1, the other ports off; screens 2 and 1 (added in that order);
// screen 1 a 12-pixel lamp on 4X.B 10.3 (flashing) and the static text "AB" in
// the built-in 8-pixel font; screen 2 the same text and a lamp of the same
// shape and size on 0X 17; control flags 3 on LW 100; one bit alarm with the
// text "AB"; one data transfer.
#include "model/compiler/ProjectCompiler.h"
#include "model/diag/Diagnostics.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/glyph/BuiltinFontData.h"
#include "model/library/HardwareModel.h"
#include "model/library/PLCConfig.h"
#include "model/library/PLCLibrary.h"
#include "model/project/ProjectFile.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/image/TextRes.h"
#include "tests/simimage/ImageFixture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

const char kLibrary[] = QV_BINARY_DIR "/bin/lib";

std::uint8_t Mirror(std::uint8_t a_Byte)
{
    std::uint8_t result = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (a_Byte & (1u << bit))
            result |= std::uint8_t(0x80u >> bit);
    return result;
}

// A glyph record of the built-in 8-pixel font: tag 7, 6 x 8, the table's rows
// mirrored (the table keeps the leftmost pixel in bit 7, the image in bit 0).
std::vector<std::uint8_t> BuiltinGlyph8(char a_Char)
{
    std::vector<std::uint8_t> record{7, 6, 8};
    for (int row = 0; row < 8; ++row)
        record.push_back(Mirror(kBuiltinFont8[a_Char - kBuiltinFirstChar][row]));
    return record;
}

std::uint32_t LittleDword(const QByteArray& a_Bytes, int a_At)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | std::uint8_t(a_Bytes.at(a_At + i));
    return value;
}

// A bitmap record (tag 1) of a 1-bit BMP file: rows top to bottom from the
// file's bottom-up rows, each cut to (width + 7) / 8 bytes, mirrored and
// inverted so that the palette's first colour is a set bit.
std::vector<std::uint8_t> BitmapRecord(const QString& a_Path)
{
    QFile file(a_Path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bmp = file.readAll();
    if (bmp.size() < 54 || bmp.left(2) != "BM" || bmp.at(28) != 1)
        return {};
    const std::uint32_t bitsOffset = LittleDword(bmp, 10);
    const std::uint16_t width = std::uint16_t(LittleDword(bmp, 18));
    const std::uint16_t height = std::uint16_t(LittleDword(bmp, 22));
    const std::uint32_t imageSize = LittleDword(bmp, 34);
    const std::uint32_t sourceRow = imageSize / height;
    const std::uint32_t rowBytes = (width + 7u) / 8u;
    std::vector<std::uint8_t> record{1, std::uint8_t(width), std::uint8_t(width >> 8), std::uint8_t(height),
                                     std::uint8_t(height >> 8)};
    for (int row = height - 1; row >= 0; --row)
        for (std::uint32_t i = 0; i < rowBytes; ++i)
            record.push_back(std::uint8_t(~Mirror(std::uint8_t(bmp.at(int(bitsOffset + row * sourceRow + i))))));
    return record;
}

QString LampPicture(int a_State)
{
    return QStringLiteral("%1/component/led/LED0_%2_12.dat").arg(QLatin1String(kLibrary)).arg(a_State);
}

CAddr PlcAddress(int a_Width, const char* a_Name, int a_Address, int a_Bit = -1)
{
    CAddr address;
    address.SetWidth(a_Width);
    address.SetPort(0);
    address.SetStation(1);
    address.SetRegName(QString::fromLatin1(a_Name));
    address.SetAddress(a_Address);
    address.SetHasSubAddress(a_Bit >= 0);
    address.SetSubAddress(a_Bit < 0 ? 0 : a_Bit);
    address.SetLength(a_Width == CAddr::WidthDWord ? 2 : 1);
    return address;
}

CAddr InternalAddress(int a_Width, const char* a_Name, int a_Address)
{
    CAddr address = PlcAddress(a_Width, a_Name, a_Address);
    address.SetPort(CAddr::kInternalPort);
    address.SetStation(0);
    return address;
}

std::unique_ptr<CLedGE> Lamp(QPoint a_At, const CAddr& a_Coil)
{
    auto pLamp = std::make_unique<CLedGE>();
    pLamp->SetSizeIndex(1);
    pLamp->MoveTo(a_At);
    pLamp->m_CoilAddr.CopyFrom(a_Coil);
    return pLamp;
}

std::unique_ptr<CStaticText> TextAB(QPoint a_At)
{
    auto pText = std::make_unique<CStaticText>();
    pText->SetSizeIndex(0);
    pText->SetText(QStringLiteral("AB"));
    pText->MoveTo(a_At);
    return pText;
}

class GoldenImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QV_LIBRARY_DIR", kLibrary);
        ResetPLCLibrary();
        ResetPortConfigs();
        ResetHardwareModels();
        // What the document takes from model 2's description.
        m_Project.SetModelId(2);
        CEditorSession::Get().SetDisplaySize(QSize(192, 64));

        CPortCom& port = *m_Project.GetPort(0);
        port.m_Enabled = 1;
        port.m_ProtocolId = 1;
        port.m_SerialType = 1;  // RS485
        port.m_Baud = 3;        // 9600
        port.m_DataBits = 1;    // 8
        port.m_Parity = 2;      // even
        port.m_StopBits = 0;    // 1
        port.m_StationFlag = 1;
        port.m_Station = 1;
        port.m_Advanced = {300, 3, 5, 32, 256, 4, 16, 5, 3, 10, 1};
        m_Project.LoadPortConfigs();

        CGlobalSetting& settings = m_Project.GetGlobalSetting();
        settings.SetFlags(0x11);
        settings.SetInitialScreen(2);
        settings.SetSaverScreen(1);
        settings.SetSaverMinutes(5);
        settings.SetPasswordLevel(2);
        settings.SetPasswordMask(0x0F);
        const quint32 passwords[] = {1234, 0, 999999999, 42, 5, 6, 7, 8};
        for (int level = 0; level < 8; ++level)
            settings.SetLevelPassword(level, passwords[level]);
        settings.SetPasswordScreen(2);
        settings.SetCommonScreen(1);
        settings.SetControlFlags(3);
        CAddr control = InternalAddress(CAddr::WidthWord, "LW", 100);
        settings.SetControlAddr(control);

        auto pSecond = std::make_unique<CHMIFrame>();
        pSecond->SetID(2);
        pSecond->SetPrev(1);
        pSecond->SetNext(1);
        pSecond->AddPart(TextAB(QPoint(50, 8)));
        auto pPlainLamp = Lamp(QPoint(100, 30), PlcAddress(CAddr::WidthBit, "0X", 17));
        pPlainLamp->m_bNegativeLogic = true;
        pPlainLamp->m_FlashMode = CLedGE::FlashWhileOn;
        pSecond->AddPart(std::move(pPlainLamp));
        ASSERT_TRUE(m_Project.AddScreen(std::move(pSecond)));

        auto pFirst = std::make_unique<CHMIFrame>();
        pFirst->SetID(1);
        pFirst->SetPrev(2);
        pFirst->SetNext(2);
        auto pFlashingLamp = Lamp(QPoint(10, 20), PlcAddress(CAddr::WidthBit, "4X.B", 10, 3));
        pFlashingLamp->m_bFlash = true;
        pFlashingLamp->m_Period = 5;
        pFirst->AddPart(std::move(pFlashingLamp));
        pFirst->AddPart(TextAB(QPoint(30, 40)));
        ASSERT_TRUE(m_Project.AddScreen(std::move(pFirst)));

        CAlarmTable& alarms = m_Project.GetAlarmTable();
        alarms.m_FontSize = 0;  // 8 pixels: the built-in font
        alarms.m_AlarmScreen = 2;
        alarms.m_Popup = true;
        CAlarmItem alarm;
        alarm.m_Flags = CAlarmItem::FlagTriggerOnOne | CAlarmItem::FlagBuzzer;
        alarm.m_Value = 7;
        alarm.m_Buzzer = 3;
        alarm.m_Addr = PlcAddress(CAddr::WidthBit, "1X", 7);
        alarm.m_Message = QStringLiteral("AB");
        ASSERT_TRUE(alarms.AddItem(alarm));

        CDataTransferItem transfer;
        transfer.m_Timed = false;
        transfer.m_TriggerType = CDataTransferItem::TriggerEither;
        transfer.m_Trigger = PlcAddress(CAddr::WidthBit, "0X", 9);
        transfer.m_Source = InternalAddress(CAddr::WidthDWord, "LW", 200);
        transfer.m_Destination = PlcAddress(CAddr::WidthDWord, "4X", 300);
        transfer.m_Period = 10;
        transfer.m_Screen = 2;
        transfer.m_Count = 4;
        transfer.m_Length = 5;
        ASSERT_TRUE(m_Project.GetDataTransferTable().AddItem(transfer));
    }
    void TearDown() override
    {
        ResetProjectPointers();
        ResetPortConfigs();
        ResetPLCLibrary();
        ResetHardwareModels();
        qunsetenv("QV_LIBRARY_DIR");
    }

    static QByteArray Compile(CRH450Project& a_Project)
    {
        // The LCD size comes from model 2's installed description.
        CProjectCompiler compiler;
        QByteArray image;
        EXPECT_TRUE(compiler.Compile(a_Project, image));
        return image;
    }
    QByteArray Compile() { return Compile(m_Project); }

    // The image of the project above, field by field. The offsets in the
    // comments are checked as the bytes are laid down.
    std::vector<std::uint8_t> ExpectedImage()
    {
        CImageFixture f;
        const std::vector<std::uint8_t> lampOff = BitmapRecord(LampPicture(0));
        const std::vector<std::uint8_t> lampOn = BitmapRecord(LampPicture(1));
        EXPECT_EQ(lampOff.size(), 5u + 12u * 2u);
        EXPECT_EQ(lampOn.size(), 5u + 12u * 2u);
        auto at = [&f](std::uint32_t a_Offset) { EXPECT_EQ(f.Here(), a_Offset); };
        auto append = [&f](const std::vector<std::uint8_t>& a_Bytes) {
            f.Raw().insert(f.Raw().end(), a_Bytes.begin(), a_Bytes.end());
        };

        // Section 0: global settings, then the control table.
        at(52);
        f.SetSection(0, 52);
        f.U32(0x11).U16(2).U16(1).U16(5).U8(3).U8(0).U16(0x0F).U16(0);
        for (std::uint32_t password : {1234u, 0u, 999999999u, 42u, 5u, 6u, 7u, 8u})
            f.U32(password);
        f.U32(108).U16(2).U16(1);
        at(108);
        f.Bytes({2, 0, 3, 0});
        f.Bytes({3, 0x00, 0xFF, 0, 0xFF, 0x22, 1, 0, 100, 0, 0, 0});  // LW 100
        f.Bytes({3, 0x00, 0xFF, 0, 0xFF, 0x22, 1, 0, 101, 0, 0, 0});  // LW 101

        // Section 1: one port, its 36-byte block.
        at(136);
        f.SetSection(1, 136);
        f.U32(1).U32(144);
        f.Bytes({0, 2, 8, 'E'}).U32(9600).Bytes({1, 1}).U16(1);
        f.U32(300).U32(3).U32(5);
        f.U16(1).U16(32).U16(256);
        f.Bytes({4, 16, 5, 3, 10, 0});

        // Section 3: the screens in ascending number.
        at(180);
        f.SetSection(3, 180);
        f.U32(2).U32(192).U32(389);

        // Screen 1: lamp, static text; no element takes input.
        at(192);
        f.U32(4).Bytes({0, 0, 191, 63}).U16(1).U16(0).U16(2).U16(2);
        f.U16(0).U16(2).U32(228).U32(328).U16(0).U16(2).U16(0xFFFF);
        f.Pad4();
        at(228);  // the flashing lamp, then the picture table of every round 12-pixel lamp
        f.Bytes({10, 20, 21, 31, 1, 0}).U16(1);
        f.Bytes({3, 0x00, 0, 1, 5, 0x20, 1, 0, 0xA3, 0, 0, 0});  // 4X.B 10.3 = (10 << 4) + 3
        f.U32(1).U32(260).U16(0x0101).U16(5);
        at(260);
        f.U8(2).U32(269).U32(298);
        at(269);
        append(lampOff);
        at(298);
        append(lampOn);
        f.Pad4();
        at(328);  // the static text, its table, the text resource, the character table, the glyphs
        f.Bytes({30, 40, 41, 47, 0, 0}).U16(0).U32(4).U32(348).U16(1).U16(0);
        at(348);
        f.U8(1).U32(353);
        at(353);
        f.U8(6).U32(358);
        at(358);
        f.U8(2).U32(367).U32(378);
        append(BuiltinGlyph8('A'));
        at(378);
        append(BuiltinGlyph8('B'));

        // Screen 2: static text, lamp; both share what screen 1 wrote.
        at(389);
        f.U32(4).Bytes({0, 0, 191, 63}).U16(2).U16(0).U16(1).U16(1);
        f.U16(0).U16(2).U32(424).U32(444).U16(2).U16(0).U16(0xFFFF);
        f.Pad4();
        at(424);
        f.Bytes({50, 8, 61, 15, 0, 0}).U16(0).U32(4).U32(348).U16(1).U16(0);
        at(444);
        f.Bytes({100, 30, 111, 41, 1, 0}).U16(1);
        f.Bytes({3, 0x00, 0, 1, 1, 0x00, 1, 0, 17, 0, 0, 0});  // 0X 17
        f.U32(1).U32(260).U16(0x0601).U16(1);

        // Section 4: no trend buffers.
        at(476);
        f.SetSection(4, 476);
        f.U32(0);

        // Section 5: the alarm, its time glyphs; its text is the static texts' resource.
        at(480);
        f.SetSection(5, 480);
        f.U32(1).U16(0x8001).U16(2).U32(496).U32(728);
        at(496);
        const std::string timeGlyphs = "0123456789:.-/ ";
        f.U8(6).U32(501);
        f.U8(std::uint32_t(timeGlyphs.size()));
        for (std::size_t i = 0; i < timeGlyphs.size(); ++i)
            f.U32(std::uint32_t(562 + 11 * i));
        at(562);
        for (char c : timeGlyphs)
            append(BuiltinGlyph8(c));
        at(727);
        f.Pad4();
        at(728);
        f.U32(0x30).U32(7).U32(0).U16(3).U16(0);
        f.Bytes({3, 0x00, 0, 1, 2, 0x00, 1, 0, 7, 0, 0, 0});  // 1X 7
        f.U32(353);

        // Section 6: the transfer, triggered on either edge, on screen 2, 4 times.
        at(760);
        f.SetSection(6, 760);
        f.U32(1).U32(768);
        f.U32(0x36);
        f.Bytes({3, 0x00, 0xFF, 0, 0xFF, 0x42, 3, 0, 200, 0, 0, 0});  // LW 200, (5 + 1) / 2 double words
        f.Bytes({3, 0x00, 0, 1, 4, 0x24, 3, 0, 0x2C, 0x01, 0, 0});    // 4X 300
        f.Bytes({3, 0x00, 0, 1, 1, 0x00, 1, 0, 9, 0, 0, 0});          // 0X 9
        f.U32(10).U16(2).U16(4);
        at(816);
        return f.Finish();
    }

    CScopedEditorSession m_Session;
    CScopedDiagnostics m_Diagnostics;
    CRH450Project m_Project;
};

std::vector<std::uint8_t> Bytes(const QByteArray& a_Image)
{
    return std::vector<std::uint8_t>(a_Image.begin(), a_Image.end());
}

}  // namespace

TEST_F(GoldenImageTest, CompilesToTheHandWrittenImage)
{
    ASSERT_NE(GetPortConfig(0)->FindRegByName(true, QStringLiteral("4X.B")), nullptr);
    const std::vector<std::uint8_t> expected = ExpectedImage();
    const std::vector<std::uint8_t> compiled = Bytes(Compile());
    ASSERT_EQ(compiled.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(int(compiled[i]), int(expected[i])) << "offset " << i;
    EXPECT_TRUE(m_Diagnostics.m_Messages.isEmpty()) << m_Diagnostics.m_Messages.join('\n').toStdString();
    // Nothing of the project was changed by the compile.
    EXPECT_EQ(m_Project.GetAlarmTable().m_AlarmScreen, 2);
    EXPECT_EQ(m_Project.GetDataTransferTable().m_Items.at(0).m_Destination.GetPort(), 0);
    // A second compile in the same run shares nothing with the first.
    EXPECT_EQ(Bytes(Compile()), compiled);
}

TEST_F(GoldenImageTest, ReopenedProjectCompilesToTheSameImage)
{
    QBuffer file;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(WriteProject(m_Project, file));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::unique_ptr<CRH450Project> pReopened = ReadProject(file);
    ASSERT_NE(pReopened, nullptr);
    EXPECT_EQ(pReopened->GetModelId(), 2);
    EXPECT_EQ(Bytes(Compile(*pReopened)), ExpectedImage());
    EXPECT_TRUE(m_Diagnostics.m_Messages.isEmpty()) << m_Diagnostics.m_Messages.join('\n').toStdString();
}

TEST_F(GoldenImageTest, SimulatorReadsBackWhatTheProjectHolds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("golden.bin~"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Compile());
    }
    CHmiImage image;
    ASSERT_TRUE(image.Load(path.toStdString())) << image.GetStatus();
    const CImageView& view = image.GetView();

    const CImageView& settings = image.GetSystemSettings();
    EXPECT_EQ(settings.Size(), 56u);
    EXPECT_EQ(settings.Dword(0), 0x11u);
    EXPECT_EQ(settings.Word(4), 2);   // initial screen
    EXPECT_EQ(settings.Byte(10), 3);  // password level 2, counted from 1
    EXPECT_EQ(settings.Dword(16 + 4 * 2), 999999999u);
    const std::uint32_t control = settings.Dword(48);
    ASSERT_NE(control, 0u);
    EXPECT_EQ(view.Byte(control), 2);
    EXPECT_EQ(view.Dword(control + 4 + 8), 100u);
    EXPECT_EQ(view.Dword(control + 16 + 8), 101u);

    ASSERT_EQ(image.GetComPortCount(), 1);
    const CImageView port = image.FindComPort(0);
    ASSERT_EQ(port.Size(), 36u);
    EXPECT_EQ(port.Byte(1), 2);  // RS485
    EXPECT_EQ(port.Byte(3), 'E');
    EXPECT_EQ(port.Dword(4), 9600u);
    EXPECT_EQ(port.Word(10), 1);  // Modbus RTU master
    EXPECT_TRUE(image.FindComPort(1).IsEmpty());

    // Both screens, each with its elements; the lamps share one picture table
    // and the texts one text, whose glyphs are the built-in font's.
    std::uint32_t lampTables[2] = {};
    std::uint32_t textTables[2] = {};
    for (int number : {1, 2}) {
        SCOPED_TRACE(number);
        const std::uint32_t screen = image.FindScreen(number);
        ASSERT_NE(screen, 0u);
        EXPECT_EQ(view.Byte(screen), 4);
        EXPECT_EQ(view.Word(screen + 8), number);
        EXPECT_EQ(view.Word(screen + 12), 3 - number);  // previous
        ASSERT_EQ(view.Word(screen + 18), 2);
        const int lampSlot = number == 1 ? 0 : 1;
        EXPECT_EQ(view.Word(screen + 28 + 2 * lampSlot), 0);
        EXPECT_EQ(view.Word(screen + 28 + 2 * (1 - lampSlot)), 2);
        const std::uint32_t lamp = view.Dword(screen + 20 + 4 * lampSlot);
        const std::uint32_t text = view.Dword(screen + 20 + 4 * (1 - lampSlot));
        EXPECT_EQ(lamp % 4, 0u);
        EXPECT_EQ(text % 4, 0u);
        EXPECT_EQ(view.Byte(lamp + 2) - view.Byte(lamp), 11);  // 12 pixels wide
        EXPECT_EQ(view.Byte(lamp + 8), 3);                     // an address record
        lampTables[number - 1] = view.Dword(lamp + 24);
        textTables[number - 1] = view.Dword(text + 12);
    }
    const std::uint32_t flashingLamp = view.Dword(image.FindScreen(1) + 20);
    EXPECT_EQ(view.Dword(flashingLamp + 8 + 8), 163u);  // 4X.B 10.3
    EXPECT_EQ(view.Word(flashingLamp + 28), 0x0101);    // flashing
    EXPECT_EQ(lampTables[0], lampTables[1]);
    EXPECT_EQ(textTables[0], textTables[1]);
    EXPECT_EQ(image.FindScreen(3), 0u);

    const std::vector<std::uint8_t> lampOn = BitmapRecord(LampPicture(1));
    const CBitmapRes* pOn = image.LoadBitmapRes(image.GetTableEntry(lampTables[0], 1));
    ASSERT_NE(pOn, nullptr);
    EXPECT_EQ(pOn->GetWidth(), 12);
    EXPECT_EQ(pOn->GetHeight(), 12);
    EXPECT_EQ(std::vector<std::uint8_t>(pOn->GetRows(), pOn->GetRows() + pOn->GetDataSize()),
              std::vector<std::uint8_t>(lampOn.begin() + 5, lampOn.end()));

    auto pText = CTextRes::Create(image, image.GetTableEntry(textTables[0], 0));
    ASSERT_NE(pText, nullptr);
    ASSERT_EQ(pText->GetGlyphCount(), 2);
    EXPECT_EQ(pText->GetTextSize().x, 12);
    EXPECT_EQ(pText->GetTextSize().y, 8);
    const std::vector<std::uint8_t> glyphB = BuiltinGlyph8('B');
    const CBitmapRes* pB = pText->GetGlyph(1);
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(pB->GetRows(), pB->GetRows() + pB->GetDataSize()),
              std::vector<std::uint8_t>(glyphB.begin() + 3, glyphB.end()));

    // The alarm: its table, its record, and its text is the static texts' own.
    const std::uint32_t alarms = image.GetAlarmTableOffset();
    ASSERT_NE(alarms, 0u);
    EXPECT_EQ(view.Dword(alarms), 1u);
    EXPECT_EQ(view.Word(alarms + 4), 0x8001);
    EXPECT_EQ(view.Word(alarms + 6), 2);
    auto pTime = CTextRes::Create(image, view.Dword(alarms + 8));
    ASSERT_NE(pTime, nullptr);
    EXPECT_EQ(pTime->GetGlyphCount(), 15);
    const std::uint32_t alarm = view.Dword(alarms + 12);
    EXPECT_EQ(view.Dword(alarm), 0x30u);
    EXPECT_EQ(view.Dword(alarm + 4), 7u);
    EXPECT_EQ(view.Word(alarm + 12), 3);
    EXPECT_EQ(view.Byte(alarm + 16 + 4), 2);  // register 1X
    EXPECT_EQ(view.Dword(alarm + 28), image.GetTableEntry(textTables[0], 0));

    // The transfer: lengths in the source and destination counts, the trigger its own.
    const std::uint32_t transfers = image.GetTransferTableOffset();
    const std::uint32_t transfer = image.GetDwordTableEntry(transfers, 0);
    ASSERT_NE(transfer, 0u);
    EXPECT_EQ(image.GetDwordTableEntry(transfers, 1), 0u);
    EXPECT_EQ(view.Dword(transfer), 0x36u);
    EXPECT_EQ(view.Word(transfer + 4 + 6), 3);
    EXPECT_EQ(view.Word(transfer + 16 + 6), 3);
    EXPECT_EQ(view.Dword(transfer + 16 + 8), 300u);
    EXPECT_EQ(view.Word(transfer + 28 + 6), 1);
    EXPECT_EQ(view.Dword(transfer + 40), 10u);
    EXPECT_EQ(view.Word(transfer + 44), 2);
    EXPECT_EQ(view.Word(transfer + 46), 4);

    EXPECT_EQ(image.GetTrendTableOffset(), 476u);
    EXPECT_EQ(view.Dword(image.GetTrendTableOffset()), 0u);
    EXPECT_EQ(image.GetDirectoryEntry(2), 0u);
}
