// A small but complete project written out byte by byte: two languages, two
// serial ports in use, three screens whose lamps and static texts name their
// classes again by reference, global settings, a bit and a word alarm, one
// data transfer and an empty bitmap library. The writer must give exactly
// these bytes, the reader must give back every field, and saving what was
// read must give the bytes again.
#include "model/diag/Diagnostics.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "tests/fixtures/project/ProjectBytes.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Little-endian archive bytes, as the class library writes them.
class CArchiveBytes {
public:
    CArchiveBytes& U8(quint8 a_Value)
    {
        m_Bytes.append(char(a_Value));
        return *this;
    }
    CArchiveBytes& U16(quint16 a_Value) { return U8(a_Value & 0xFF).U8(a_Value >> 8); }
    CArchiveBytes& U32(quint32 a_Value) { return U16(a_Value & 0xFFFF).U16(a_Value >> 16); }
    CArchiveBytes& Dwords(std::initializer_list<quint32> a_Values)
    {
        for (quint32 value : a_Values)
            U32(value);
        return *this;
    }
    // FF FE FF, the length (all texts here are below 255), UTF-16 characters.
    CArchiveBytes& Str(const QString& a_Text)
    {
        U8(0xFF).U16(0xFFFE).U8(quint8(a_Text.size()));
        for (QChar c : a_Text)
            U16(c.unicode());
        return *this;
    }
    // First object of a class: FFFF, schema, name length, 8-bit name.
    CArchiveBytes& NewClass(const char* a_Name, quint16 a_Schema = 0)
    {
        U16(0xFFFF).U16(a_Schema).U16(quint16(qstrlen(a_Name)));
        m_Bytes.append(a_Name);
        return *this;
    }
    CArchiveBytes& ClassRef(quint16 a_Index) { return U16(0x8000 | a_Index); }
    // Address record, version 2: width, port, station, register name, the
    // empty second text, address, has sub-address, sub-address, BCD, length,
    // has index, index.
    CArchiveBytes& Addr(quint32 a_Width, qint32 a_Port, quint32 a_Station, const QString& a_Reg, quint32 a_Address,
                        quint32 a_HasSub, quint32 a_Sub, quint32 a_Bcd, quint32 a_Length, quint32 a_HasIndex = 0,
                        quint32 a_Index = 0)
    {
        Dwords({2, a_Width, quint32(a_Port), a_Station}).Str(a_Reg).Str(QString());
        return Dwords({a_Address, a_HasSub, a_Sub, a_Bcd, a_Length, a_HasIndex, a_Index});
    }
    // Element base: version 1, name, WORD number, option B, option A, double,
    // reverse, height, width, type, left, top, input order.
    CArchiveBytes& Base(const QString& a_Name, quint16 a_ID, quint32 a_OptionB, quint32 a_OptionA, quint32 a_Double,
                        quint32 a_Reverse, quint32 a_Height, quint32 a_Width, quint32 a_Type, quint32 a_Left,
                        quint32 a_Top, quint32 a_InputOrder = 0xFFFF)
    {
        U32(1).Str(a_Name).U16(a_ID);
        return Dwords(
            {a_OptionB, a_OptionA, a_Double, a_Reverse, a_Height, a_Width, a_Type, a_Left, a_Top, a_InputOrder});
    }
    const QByteArray& Bytes() const { return m_Bytes; }

private:
    QByteArray m_Bytes;
};

const QString kSongTi = QStringLiteral("宋体");
const QString kSansSerif = QStringLiteral("Microsoft Sans Serif");

// Class and object indexes share one counter from 1: CRH450Project 1, the
// project 2, CLangDefineItem 3, items 4 and 5, CHMIFrame 6, screen 1 is 7,
// CLedGE 8, its lamp 9, CStaticText 10, its text 11, screen 2 is 12 with
// lamps 13 and 14, screen 3 is 15 with lamp 16 and text 17.
// The alarm font may be given; it is written and read back as it stands.
QByteArray GoldenFile(quint32 a_AlarmFontSize = 1, quint32 a_AlarmLanguage = 0, const QString& a_AlarmFace = kSongTi)
{
    CArchiveBytes b;
    b.NewClass("CRH450Project", 1);
    b.Dwords({5, 5, 2, 0});  // version, reader version, model 2, labels off

    // Port 0: Modbus RTU master (1), RS485, 9600, 8 data bits, even, 1 stop,
    // station flag, station 1, then the eleven driver values.
    b.Dwords({1, 1, 0, 1, 1, 3, 1, 2, 0, 1, 1});
    b.Dwords({300, 3, 5, 32, 256, 4, 16, 5, 3, 10, 1});
    // Port 1: Modbus RTU slave (2), RS232, 38400, 7 data bits, odd, 2 stop,
    // no station flag, station 7, cut off after 3 retries.
    b.Dwords({1, 1, 1, 2, 0, 5, 0, 1, 1, 0, 7});
    b.Dwords({500, 2, 4, 16, 128, 2, 8, 10, 5, 3, 0});
    b.Dwords({1, 0});  // port 2 off
    b.Dwords({1, 0});  // CAN off

    b.U32(1).U16(2);  // languages: version, two items
    b.NewClass("CLangDefineItem").U32(1).U16(0x0804).Str(kSongTi);
    b.ClassRef(3).U32(1).U16(0x0409).Str(kSansSerif);

    b.U16(3);  // screens
    // Screen 1: version, name, description, number, down screen, up screen.
    b.NewClass("CHMIFrame").U32(1).Str("HMI1").Str(QStringLiteral("主画面")).U16(1).U16(2).U16(3);
    b.U16(2);
    // A square 16-pixel lamp on port 0's coil 0X 17: negative logic,
    // flashing while on, period 5.
    b.NewClass("CLedGE").Base("LED0", 0, 0, 0, 0, 0, 16, 16, 0, 10, 20);
    b.Dwords({1, 1, 2, 1, 1, 1, 5}).Addr(0, 0, 1, "0X", 17, 0, 0, 0, 1);
    // "RUN" in the 12-pixel dot-matrix font, reversed: 3 x 6 = 18 wide.
    b.NewClass("CStaticText").Base("ST0", 0, 0, 0, 0, 1, 12, 18, 2, 40, 2);
    b.U32(2).Str("RUN").U32(1).U32(0).Str(kSongTi).U32(1);

    b.ClassRef(6).U32(1).Str("HMI2").Str(QString()).U16(2).U16(3).U16(1);
    b.U16(2);
    // Double, with both option words (B is written before A), internal LW.B 10.5.
    b.ClassRef(8).Base("LED0", 0, 0x55667788, 0x11223344, 1, 0, 32, 32, 0, 0, 0);
    b.Dwords({1, 1, 2, 0, 0, 0, 1}).Addr(0, -1, 0, "LW.B", 10, 1, 5, 0, 1);
    // 32-pixel circle, flashing while off, period 100.
    b.ClassRef(8).Base("LED1", 1, 0, 0, 0, 1, 32, 32, 0, 100, 16);
    b.Dwords({1, 0, 4, 0, 1, 0, 100}).Addr(0, 1, 7, "4X.B", 100, 1, 3, 0, 1);

    b.ClassRef(6).U32(1).Str("HMI3").Str(QStringLiteral("报警")).U16(3).U16(1).U16(2);
    b.U16(2);
    b.ClassRef(8).Base("LED0", 0, 0, 0, 0, 0, 8, 8, 0, 180, 50);
    b.Dwords({1, 1, 0, 0, 0, 0, 1}).Addr(0, -1, 0, "LW.B", 0, 1, 0, 0, 1);
    // A 24-pixel face text of the second language; its dot-matrix flag is kept
    // although 24 pixels have no dot-matrix font.
    b.ClassRef(10).Base("ST0", 0, 0, 0, 0, 0, 24, 40, 2, 100, 30);
    b.U32(2).Str("Stop").U32(3).U32(1).Str(kSansSerif).U32(1);

    // Global settings: version 3, flags 0x9E, initial screen 2, saver after 10
    // minutes, saver screen 3, level byte 4, mask 0xF0, eight passwords,
    // control flags 0x83, password screen 3, common screen 2, then the
    // control address 4X 200 of port 0, BCD, index 2.
    b.U32(3).U32(0x9E).U16(2).U16(10).U16(3).U8(4).U16(0x00F0);
    b.Dwords({11111111, 2222, 3, 44, 555, 6666, 77777, 999999999});
    b.U32(0x83).U16(3).U16(2);
    b.Addr(1, 0, 1, "4X", 200, 0, 0, 1, 1, 1, 2);

    // Alarms: version 3, two items.
    b.U32(3).U32(2);
    // A bit alarm on 1 with the buzzer for 5 s on LW.B 20.1.
    b.Dwords({1, 0x30, 0, 0, 0, 0, 5}).Str(QStringLiteral("电机过热"));
    b.Addr(0, -1, 0, "LW.B", 20, 1, 1, 0, 1);
    // A word alarm "<>" (mode 3) on the range [10, 90], value -50 kept.
    b.Dwords({1, 0x07, quint32(-50), 1, 90, 10, 0}).Str("Pressure out of range");
    b.Addr(1, 0, 1, "4X", 300, 0, 0, 0, 1);
    // Font size, language, face, alarm screen 3, no popup, history.
    b.U32(a_AlarmFontSize).U32(a_AlarmLanguage).Str(a_AlarmFace).U32(3).U32(0).U32(1);

    b.U32(1).U16(0);  // bitmap library: version, no items

    // Data transfers: version 2, one item: triggered on either edge of
    // LW.B 30.2, period 10, on screen 2, 4 times, 5 double words from
    // port 0's 4X 400 to LW 500.
    b.U32(2).U32(1);
    b.Dwords({1, 0, 3, 10}).U16(2).U16(4).U16(5);
    b.Addr(0, -1, 0, "LW.B", 30, 1, 2, 0, 1);
    b.Addr(2, 0, 1, "4X", 400, 0, 0, 0, 2);
    b.Addr(2, -1, 0, "LW", 500, 0, 0, 0, 2);
    return b.Bytes();
}

void SetAddr(CAddr& a_Addr, int a_Width, int a_Port, int a_Station, const QString& a_Reg, int a_Address, bool a_HasSub,
             int a_Sub, bool a_Bcd, int a_Length, bool a_HasIndex = false, int a_Index = 0)
{
    a_Addr.SetWidth(a_Width);
    a_Addr.SetPort(a_Port);
    a_Addr.SetStation(a_Station);
    a_Addr.SetRegName(a_Reg);
    a_Addr.SetAddress(a_Address);
    a_Addr.SetHasSubAddress(a_HasSub);
    a_Addr.SetSubAddress(a_Sub);
    a_Addr.SetBCD(a_Bcd);
    a_Addr.SetLength(a_Length);
    a_Addr.SetHasIndex(a_HasIndex);
    a_Addr.SetIndex(a_Index);
}

void SetPort(CPortCom& a_Port, int a_Protocol, int a_Type, int a_Baud, int a_DataBits, int a_Parity, int a_Stop,
             int a_StationFlag, int a_Station, const std::array<int, CommAdvancedParams::kCount>& a_Advanced)
{
    a_Port.m_Enabled = 1;
    a_Port.m_ProtocolId = a_Protocol;
    a_Port.m_SerialType = a_Type;
    a_Port.m_Baud = a_Baud;
    a_Port.m_DataBits = a_DataBits;
    a_Port.m_Parity = a_Parity;
    a_Port.m_StopBits = a_Stop;
    a_Port.m_StationFlag = a_StationFlag;
    a_Port.m_Station = a_Station;
    a_Port.m_Advanced = CommAdvancedParams::FromArray(a_Advanced);
}

std::unique_ptr<CLedGE> Lamp(int a_Shape, int a_SizeIndex, bool a_Negative, bool a_Flash, int a_FlashMode, int a_Period,
                             int a_Left, int a_Top)
{
    auto pLamp = std::make_unique<CLedGE>();
    pLamp->m_Shape = a_Shape;
    pLamp->SetSizeIndex(a_SizeIndex);
    pLamp->m_bNegativeLogic = a_Negative;
    pLamp->m_bFlash = a_Flash;
    pLamp->m_FlashMode = a_FlashMode;
    pLamp->m_Period = a_Period;
    pLamp->MoveTo(QPoint(a_Left, a_Top));
    return pLamp;
}

std::unique_ptr<CStaticText> Text(const QString& a_Text, int a_SizeIndex, int a_Language, const QString& a_Face,
                                  bool a_Builtin, const CRect& a_Rect)
{
    auto pText = std::make_unique<CStaticText>();
    pText->m_Language = a_Language;
    pText->SetFontFace(a_Face);
    pText->SetSizeIndex(a_SizeIndex);
    pText->SetUseBuiltinFont(a_Builtin);
    pText->SetText(a_Text);
    // The stored rectangle, whatever the fonts of this computer measure.
    pText->SetRect(a_Rect);
    return pText;
}

std::unique_ptr<CHMIFrame> Screen(quint16 a_Number, quint16 a_Prev, quint16 a_Next, const QString& a_Desc)
{
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(a_Number);
    pScreen->SetPrev(a_Prev);
    pScreen->SetNext(a_Next);
    pScreen->SetDesc(a_Desc);
    return pScreen;
}

std::unique_ptr<CRH450Project> GoldenProject()
{
    auto pProject = std::make_unique<CRH450Project>();
    pProject->SetModelId(2);
    pProject->SetShowLabels(false);
    SetPort(*pProject->GetPort(0), 1, 1, 3, 1, 2, 0, 1, 1, {300, 3, 5, 32, 256, 4, 16, 5, 3, 10, 1});
    SetPort(*pProject->GetPort(1), 2, 0, 5, 0, 1, 1, 0, 7, {500, 2, 4, 16, 128, 2, 8, 10, 5, 3, 0});
    pProject->GetLanguages().RemoveAll();
    pProject->GetLanguages().Append(0x0804, kSongTi);
    pProject->GetLanguages().Append(0x0409, kSansSerif);

    // Added out of order: the writer sorts the screens.
    auto pScreen3 = Screen(3, 2, 1, QStringLiteral("报警"));
    auto pLamp = Lamp(1, 0, false, false, 0, 1, 180, 50);
    SetAddr(pLamp->m_CoilAddr, 0, -1, 0, "LW.B", 0, true, 0, false, 1);
    pScreen3->AddPart(std::move(pLamp));
    pScreen3->AddPart(Text("Stop", 3, 1, kSansSerif, true, CRect(100, 30, 140, 54)));
    pProject->AddScreen(std::move(pScreen3));

    auto pScreen1 = Screen(1, 3, 2, QStringLiteral("主画面"));
    pLamp = Lamp(1, 2, true, true, 1, 5, 10, 20);
    SetAddr(pLamp->m_CoilAddr, 0, 0, 1, "0X", 17, false, 0, false, 1);
    pScreen1->AddPart(std::move(pLamp));
    auto pText = Text("RUN", 1, 0, kSongTi, true, CRect(40, 2, 58, 14));
    pText->SetReverse(true);
    pScreen1->AddPart(std::move(pText));
    pProject->AddScreen(std::move(pScreen1));

    auto pScreen2 = Screen(2, 1, 3, QString());
    pLamp = Lamp(1, 2, false, false, 0, 1, 0, 0);
    pLamp->SetOptionA(0x11223344);
    pLamp->SetOptionB(0x55667788);
    CEditorSession::Get().SetDisplaySize(QSize(192, 64));
    pLamp->SetDouble(true);  // 16 x 16 doubled, in place on a 192 x 64 display
    SetAddr(pLamp->m_CoilAddr, 0, -1, 0, "LW.B", 10, true, 5, false, 1);
    pScreen2->AddPart(std::move(pLamp));
    pLamp = Lamp(0, 4, false, true, 0, 100, 100, 16);
    pLamp->SetReverse(true);
    SetAddr(pLamp->m_CoilAddr, 0, 1, 7, "4X.B", 100, true, 3, false, 1);
    pScreen2->AddPart(std::move(pLamp));
    pProject->AddScreen(std::move(pScreen2));

    CGlobalSetting& settings = pProject->GetGlobalSetting();
    settings.SetFlags(0x9E);
    settings.SetInitialScreen(2);
    settings.SetSaverMinutes(10);
    settings.SetSaverScreen(3);
    settings.SetPasswordLevel(4);
    settings.SetPasswordMask(0xF0);
    const quint32 passwords[] = {11111111, 2222, 3, 44, 555, 6666, 77777, 999999999};
    for (int level = 0; level < 8; ++level)
        settings.SetLevelPassword(level, passwords[level]);
    settings.SetControlFlags(0x83);
    settings.SetPasswordScreen(3);
    settings.SetCommonScreen(2);
    SetAddr(settings.GetControlAddr(), 1, 0, 1, "4X", 200, false, 0, true, 1, true, 2);

    CAlarmTable& alarms = pProject->GetAlarmTable();
    CAlarmItem bitAlarm;
    bitAlarm.m_Flags = CAlarmItem::FlagTriggerOnOne | CAlarmItem::FlagBuzzer;
    bitAlarm.m_Buzzer = 5;
    bitAlarm.m_Message = QStringLiteral("电机过热");
    SetAddr(bitAlarm.m_Addr, 0, -1, 0, "LW.B", 20, true, 1, false, 1);
    EXPECT_TRUE(alarms.AddItem(bitAlarm));
    CAlarmItem wordAlarm;
    wordAlarm.m_Flags = CAlarmItem::FlagWordAlarm | (CAlarmItem::CompareNotEqual << CAlarmItem::FlagCompareModeShift);
    wordAlarm.m_Value = -50;
    wordAlarm.m_Range = true;
    wordAlarm.m_Upper = 90;
    wordAlarm.m_Lower = 10;
    wordAlarm.m_Message = "Pressure out of range";
    SetAddr(wordAlarm.m_Addr, 1, 0, 1, "4X", 300, false, 0, false, 1);
    EXPECT_TRUE(alarms.AddItem(wordAlarm));
    alarms.m_FontSize = 1;
    alarms.m_Language = 0;
    alarms.m_FontFace = kSongTi;
    alarms.m_AlarmScreen = 3;
    alarms.m_Popup = false;
    alarms.m_History = true;

    CDataTransferItem transfer;
    transfer.m_Timed = false;
    transfer.m_TriggerType = CDataTransferItem::TriggerEither;
    transfer.m_Period = 10;
    transfer.m_Screen = 2;
    transfer.m_Count = 4;
    transfer.m_Length = 5;
    SetAddr(transfer.m_Trigger, 0, -1, 0, "LW.B", 30, true, 2, false, 1);
    SetAddr(transfer.m_Source, 2, 0, 1, "4X", 400, false, 0, false, 2);
    SetAddr(transfer.m_Destination, 2, -1, 0, "LW", 500, false, 0, false, 2);
    EXPECT_TRUE(pProject->GetDataTransferTable().AddItem(transfer));
    return pProject;
}

// The first differing offset, so that a failure names the field.
void ExpectSameBytes(const QByteArray& a_Actual, const QByteArray& a_Expected)
{
    const qsizetype common = std::min(a_Actual.size(), a_Expected.size());
    qsizetype i = 0;
    while (i < common && a_Actual[i] == a_Expected[i])
        ++i;
    EXPECT_EQ(a_Actual.size(), a_Expected.size());
    EXPECT_EQ(i, a_Actual == a_Expected ? a_Actual.size() : common)
        << "first difference at offset " << i << ": got " << a_Actual.mid(i, 16).toHex(' ').toStdString()
        << ", expected " << a_Expected.mid(i, 16).toHex(' ').toStdString();
}

void ExpectAddr(const CAddr& a_Addr, int a_Width, int a_Port, int a_Station, const QString& a_Reg, int a_Address,
                bool a_HasSub, int a_Sub, bool a_Bcd, int a_Length, bool a_HasIndex = false, int a_Index = 0)
{
    EXPECT_EQ(a_Addr.GetWidth(), a_Width);
    EXPECT_EQ(a_Addr.GetPort(), a_Port);
    EXPECT_EQ(a_Addr.GetStation(), a_Station);
    EXPECT_EQ(a_Addr.GetRegName(), a_Reg);
    EXPECT_TRUE(a_Addr.GetSecondText().isEmpty());
    EXPECT_EQ(a_Addr.GetAddress(), a_Address);
    EXPECT_EQ(a_Addr.HasSubAddress(), a_HasSub);
    EXPECT_EQ(a_Addr.GetSubAddress(), a_Sub);
    EXPECT_EQ(a_Addr.IsBCD(), a_Bcd);
    EXPECT_EQ(a_Addr.GetLength(), a_Length);
    EXPECT_EQ(a_Addr.HasIndex(), a_HasIndex);
    EXPECT_EQ(a_Addr.GetIndex(), a_Index);
}

struct SBase {
    const char* m_Name;
    quint16 m_ID;
    quint32 m_OptionB, m_OptionA;
    bool m_bDouble, m_bReverse;
    int m_Left, m_Top, m_Width, m_Height;
};

void ExpectBase(const CGraphElement& a_Element, const SBase& a_Base, int a_Type)
{
    EXPECT_EQ(a_Element.GetName(), QString(a_Base.m_Name));
    EXPECT_EQ(a_Element.GetID(), a_Base.m_ID);
    EXPECT_EQ(a_Element.GetOptionB(), a_Base.m_OptionB);
    EXPECT_EQ(a_Element.GetOptionA(), a_Base.m_OptionA);
    EXPECT_EQ(a_Element.IsDouble(), a_Base.m_bDouble);
    EXPECT_EQ(a_Element.IsReverse(), a_Base.m_bReverse);
    EXPECT_EQ(a_Element.GetLeft(), a_Base.m_Left);
    EXPECT_EQ(a_Element.GetTop(), a_Base.m_Top);
    EXPECT_EQ(a_Element.GetWidth(), a_Base.m_Width);
    EXPECT_EQ(a_Element.GetHeight(), a_Base.m_Height);
    EXPECT_EQ(a_Element.GetType(), a_Type);
    EXPECT_EQ(a_Element.GetInputOrder(), 0xFFFF);
}

const CLedGE& LampAt(const CRH450Project& a_Project, int a_Screen, int a_Part)
{
    const auto* pLamp = dynamic_cast<const CLedGE*>(a_Project.GetScreens()[a_Screen]->GetPartList()[a_Part].get());
    if (!pLamp)
        throw std::runtime_error("not a lamp");
    return *pLamp;
}

const CStaticText& TextAt(const CRH450Project& a_Project, int a_Screen, int a_Part)
{
    const auto* pText = dynamic_cast<const CStaticText*>(a_Project.GetScreens()[a_Screen]->GetPartList()[a_Part].get());
    if (!pText)
        throw std::runtime_error("not a static text");
    return *pText;
}

void ExpectLamp(const CLedGE& a_Lamp, const SBase& a_Base, int a_Shape, int a_SizeIndex, bool a_Negative, bool a_Flash,
                int a_FlashMode, int a_Period)
{
    ExpectBase(a_Lamp, a_Base, 0);
    EXPECT_EQ(a_Lamp.m_Shape, a_Shape);
    EXPECT_EQ(a_Lamp.GetSizeIndex(), a_SizeIndex);
    EXPECT_EQ(a_Lamp.m_bNegativeLogic, a_Negative);
    EXPECT_EQ(a_Lamp.m_bFlash, a_Flash);
    EXPECT_EQ(a_Lamp.m_FlashMode, a_FlashMode);
    EXPECT_EQ(a_Lamp.m_Period, a_Period);
}

void ExpectText(const CStaticText& a_Text, const SBase& a_Base, const QString& a_String, int a_SizeIndex,
                int a_Language, const QString& a_Face, bool a_Builtin)
{
    ExpectBase(a_Text, a_Base, 2);
    EXPECT_EQ(a_Text.GetText(), a_String);
    EXPECT_EQ(a_Text.GetSizeIndex(), a_SizeIndex);
    EXPECT_EQ(a_Text.m_Language, a_Language);
    EXPECT_EQ(a_Text.GetFontFace(), a_Face);
    EXPECT_EQ(a_Text.GetUseBuiltinFontFlag(), a_Builtin);
}

void ExpectPort(const CPortCom& a_Port, int a_Index, const std::array<int, 8>& a_Line,
                const std::array<int, CommAdvancedParams::kCount>& a_Advanced)
{
    EXPECT_EQ(a_Port.m_Enabled, 1);
    EXPECT_EQ(a_Port.m_PortIndex, a_Index);
    const std::array<int, 8> line = {a_Port.m_ProtocolId, a_Port.m_SerialType, a_Port.m_Baud,        a_Port.m_DataBits,
                                     a_Port.m_Parity,     a_Port.m_StopBits,   a_Port.m_StationFlag, a_Port.m_Station};
    EXPECT_EQ(line, a_Line);
    EXPECT_EQ(a_Port.m_Advanced.ToArray(), a_Advanced);
}

TEST(GoldenProjectFile, WriterGivesTheHandBuiltBytes)
{
    auto pProject = GoldenProject();
    ExpectSameBytes(SaveProjectBytes(*pProject), GoldenFile());

    // The same through a file on disk, and back.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("plant.QVP");
    ASSERT_TRUE(WriteProjectFile(*pProject, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ExpectSameBytes(file.readAll(), GoldenFile());
    auto pLoaded = ReadProjectFile(path);
    ASSERT_TRUE(pLoaded);
    ExpectSameBytes(SaveProjectBytes(*pLoaded), GoldenFile());
}

TEST(GoldenProjectFile, ReaderGivesBackEveryField)
{
    auto pProject = OpenProjectBytes(GoldenFile());
    ASSERT_TRUE(pProject);
    const CRH450Project& project = *pProject;
    EXPECT_EQ(project.GetModelId(), 2);
    EXPECT_FALSE(project.GetShowLabels());

    ExpectPort(*project.GetPort(0), 0, {1, 1, 3, 1, 2, 0, 1, 1}, {300, 3, 5, 32, 256, 4, 16, 5, 3, 10, 1});
    ExpectPort(*project.GetPort(1), 1, {2, 0, 5, 0, 1, 1, 0, 7}, {500, 2, 4, 16, 128, 2, 8, 10, 5, 3, 0});
    EXPECT_EQ(project.GetPort(2)->m_Enabled, 0);
    EXPECT_EQ(project.GetPort(2)->m_PortIndex, 2);
    EXPECT_EQ(project.GetCanPort().m_Enabled, 0);
    EXPECT_EQ(project.GetCanPort().m_PortIndex, 3);

    const CLangDefine& languages = project.GetLanguages();
    ASSERT_EQ(languages.GetCount(), 2);
    EXPECT_EQ(languages.GetLangId(0), 0x0804);
    EXPECT_EQ(languages.GetFontFace(0), kSongTi);
    EXPECT_EQ(languages.GetLangId(1), 0x0409);
    EXPECT_EQ(languages.GetFontFace(1), kSansSerif);

    const auto& screens = project.GetScreens();
    ASSERT_EQ(screens.size(), 3u);
    const struct {
        quint16 m_ID, m_Prev, m_Next;
        const char* m_Name;
        QString m_Desc;
        size_t m_Parts;
    } screenTable[] = {
        {1, 3, 2, "HMI1", QStringLiteral("主画面"), 2},
        {2, 1, 3, "HMI2", QString(), 2},
        {3, 2, 1, "HMI3", QStringLiteral("报警"), 2},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(screens[i]->GetID(), screenTable[i].m_ID);
        EXPECT_EQ(screens[i]->GetPrev(), screenTable[i].m_Prev);
        EXPECT_EQ(screens[i]->GetNext(), screenTable[i].m_Next);
        EXPECT_EQ(screens[i]->GetName(), QString(screenTable[i].m_Name));
        EXPECT_EQ(screens[i]->GetDesc(), screenTable[i].m_Desc);
        ASSERT_EQ(screens[i]->GetPartList().size(), screenTable[i].m_Parts);
    }

    const CLedGE& lamp10 = LampAt(project, 0, 0);
    ExpectLamp(lamp10, {"LED0", 0, 0, 0, false, false, 10, 20, 16, 16}, 1, 2, true, true, 1, 5);
    ExpectAddr(lamp10.m_CoilAddr, 0, 0, 1, "0X", 17, false, 0, false, 1);
    ExpectText(TextAt(project, 0, 1), {"ST0", 0, 0, 0, false, true, 40, 2, 18, 12}, "RUN", 1, 0, kSongTi, true);

    const CLedGE& lamp20 = LampAt(project, 1, 0);
    ExpectLamp(lamp20, {"LED0", 0, 0x55667788, 0x11223344, true, false, 0, 0, 32, 32}, 1, 2, false, false, 0, 1);
    ExpectAddr(lamp20.m_CoilAddr, 0, -1, 0, "LW.B", 10, true, 5, false, 1);
    const CLedGE& lamp21 = LampAt(project, 1, 1);
    ExpectLamp(lamp21, {"LED1", 1, 0, 0, false, true, 100, 16, 32, 32}, 0, 4, false, true, 0, 100);
    ExpectAddr(lamp21.m_CoilAddr, 0, 1, 7, "4X.B", 100, true, 3, false, 1);

    const CLedGE& lamp30 = LampAt(project, 2, 0);
    ExpectLamp(lamp30, {"LED0", 0, 0, 0, false, false, 180, 50, 8, 8}, 1, 0, false, false, 0, 1);
    ExpectAddr(lamp30.m_CoilAddr, 0, -1, 0, "LW.B", 0, true, 0, false, 1);
    ExpectText(TextAt(project, 2, 1), {"ST0", 0, 0, 0, false, false, 100, 30, 40, 24}, "Stop", 3, 1, kSansSerif, true);

    const CGlobalSetting& settings = project.GetGlobalSetting();
    EXPECT_EQ(settings.GetFlags(), 0x9Eu);
    EXPECT_EQ(settings.GetInitialScreen(), 2);
    EXPECT_EQ(settings.GetSaverMinutes(), 10);
    EXPECT_EQ(settings.GetSaverScreen(), 3);
    EXPECT_EQ(settings.GetPasswordLevel(), 4);
    EXPECT_EQ(settings.GetPasswordMask(), 0xF0);
    const std::array<quint32, 8> passwords = {11111111, 2222, 3, 44, 555, 6666, 77777, 999999999};
    EXPECT_EQ(settings.GetLevelPasswords(), passwords);
    EXPECT_EQ(settings.GetControlFlags(), 0x83u);
    EXPECT_EQ(settings.GetPasswordScreen(), 3);
    EXPECT_EQ(settings.GetCommonScreen(), 2);
    ExpectAddr(settings.GetControlAddr(), 1, 0, 1, "4X", 200, false, 0, true, 1, true, 2);

    const CAlarmTable& alarms = project.GetAlarmTable();
    ASSERT_EQ(alarms.m_Items.size(), 2u);
    const CAlarmItem& bitAlarm = alarms.m_Items[0];
    EXPECT_EQ(bitAlarm.m_Flags, 0x30u);
    EXPECT_EQ(bitAlarm.m_Value, 0);
    EXPECT_FALSE(bitAlarm.m_Range);
    EXPECT_EQ(bitAlarm.m_Buzzer, 5);
    EXPECT_EQ(bitAlarm.m_Message, QStringLiteral("电机过热"));
    ExpectAddr(bitAlarm.m_Addr, 0, -1, 0, "LW.B", 20, true, 1, false, 1);
    const CAlarmItem& wordAlarm = alarms.m_Items[1];
    EXPECT_EQ(wordAlarm.m_Flags, 0x07u);
    EXPECT_EQ(wordAlarm.m_Value, -50);
    EXPECT_TRUE(wordAlarm.m_Range);
    EXPECT_EQ(wordAlarm.m_Upper, 90);
    EXPECT_EQ(wordAlarm.m_Lower, 10);
    EXPECT_EQ(wordAlarm.m_Buzzer, 0);
    EXPECT_EQ(wordAlarm.m_Message, QStringLiteral("Pressure out of range"));
    ExpectAddr(wordAlarm.m_Addr, 1, 0, 1, "4X", 300, false, 0, false, 1);
    EXPECT_EQ(alarms.m_FontSize, 1);
    EXPECT_EQ(alarms.m_Language, 0);
    EXPECT_EQ(alarms.m_FontFace, kSongTi);
    EXPECT_EQ(alarms.m_AlarmScreen, 3);
    EXPECT_FALSE(alarms.m_Popup);
    EXPECT_TRUE(alarms.m_History);

    EXPECT_TRUE(project.GetBitmapLib().GetItems().empty());

    const auto& transfers = project.GetDataTransferTable().m_Items;
    ASSERT_EQ(transfers.size(), 1u);
    const CDataTransferItem& transfer = transfers[0];
    EXPECT_FALSE(transfer.m_Timed);
    EXPECT_EQ(transfer.m_TriggerType, CDataTransferItem::TriggerEither);
    EXPECT_EQ(transfer.m_Period, 10);
    EXPECT_EQ(transfer.m_Screen, 2);
    EXPECT_EQ(transfer.m_Count, 4);
    EXPECT_EQ(transfer.m_Length, 5);
    ExpectAddr(transfer.m_Trigger, 0, -1, 0, "LW.B", 30, true, 2, false, 1);
    ExpectAddr(transfer.m_Source, 2, 0, 1, "4X", 400, false, 0, false, 2);
    ExpectAddr(transfer.m_Destination, 2, -1, 0, "LW", 500, false, 0, false, 2);
}

TEST(GoldenProjectFile, SavingWhatWasReadGivesTheBytesAgain)
{
    auto pProject = OpenProjectBytes(GoldenFile());
    ASSERT_TRUE(pProject);
    ExpectSameBytes(SaveProjectBytes(*pProject), GoldenFile());
}

// A reopened project keeps the user's alarm font (it is not reset to the
// defaults of a new table).
TEST(GoldenProjectFile, AlarmFontSurvivesSaveAndReopen)
{
    auto pProject = GoldenProject();
    CAlarmTable& alarms = pProject->GetAlarmTable();
    alarms.m_FontSize = 2;
    alarms.m_Language = 1;
    alarms.m_FontFace = kSansSerif;
    const QByteArray file = GoldenFile(2, 1, kSansSerif);
    ExpectSameBytes(SaveProjectBytes(*pProject), file);

    auto pLoaded = OpenProjectBytes(file);
    ASSERT_TRUE(pLoaded);
    EXPECT_EQ(pLoaded->GetAlarmTable().m_FontSize, 2);
    EXPECT_EQ(pLoaded->GetAlarmTable().m_Language, 1);
    EXPECT_EQ(pLoaded->GetAlarmTable().m_FontFace, kSansSerif);
    ExpectSameBytes(SaveProjectBytes(*pLoaded), file);
}

// Model 1 with labels, all ports off, one language: the project up to its
// screens (classes 1 and 3, objects 2 and 4).
void MinimalHead(CArchiveBytes& b)
{
    b.NewClass("CRH450Project", 1).Dwords({5, 5, 1, 1});
    b.Dwords({1, 0, 1, 0, 1, 0, 1, 0});
    b.U32(1).U16(1).NewClass("CLangDefineItem").U32(1).U16(0x0409).Str(kSansSerif);
}

// New-project global settings with the passwords 1234, and no alarms.
void MinimalSettingsAndAlarms(CArchiveBytes& b)
{
    b.U32(3).U32(1).U16(1).U16(3).U16(0).U8(0).U16(0xFF);
    b.Dwords({1234, 1234, 1234, 1234, 1234, 1234, 1234, 1234});
    b.U32(0).U16(1).U16(1).Addr(1, -1, 0, "LW", 0, 0, 0, 0, 1);
    b.U32(3).U32(0).U32(1).U32(0).Str(kSansSerif).U32(1).U32(1).U32(1);
}

// A text of 255 characters and more takes the longer length form (FF, then a
// WORD); a bitmap-library item carries its bits as a counted byte array.
QByteArray LongTextAndBitmapFile(const QString& a_Desc, bool a_WithBitmap)
{
    CArchiveBytes b;
    MinimalHead(b);
    b.U16(1).NewClass("CHMIFrame").U32(1).Str("HMI1");
    b.U8(0xFF).U16(0xFFFE).U8(0xFF).U16(quint16(a_Desc.size()));
    for (QChar c : a_Desc)
        b.U16(c.unicode());
    b.U16(1).U16(1).U16(1).U16(0);
    MinimalSettingsAndAlarms(b);
    b.U32(1);
    if (a_WithBitmap) {
        // Item 1, referenced 3 times, 10 x 2 pixels: two rows of two bytes.
        b.U16(1).NewClass("CSingleColorBitmapLibItem").Dwords({1, 1, 3, 10, 2});
        b.U16(4).U8(0x01).U8(0x02).U8(0xFE).U8(0x03);
    } else {
        b.U16(0);
    }
    b.U32(2).U32(0);
    return b.Bytes();
}

TEST(GoldenProjectFile, LongTextAndBitmapItem)
{
    const QString desc = QString(300, QChar(u'画'));
    auto pProject = OpenProjectBytes(LongTextAndBitmapFile(desc, true));
    ASSERT_TRUE(pProject);
    ASSERT_EQ(pProject->GetScreens().size(), 1u);
    EXPECT_EQ(pProject->GetScreens()[0]->GetDesc(), desc);
    const auto& items = pProject->GetBitmapLib().GetItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->m_Id, 1);
    EXPECT_EQ(items[0]->m_RefCount, 3);
    EXPECT_EQ(items[0]->m_Width, 10);
    EXPECT_EQ(items[0]->m_Height, 2);
    EXPECT_EQ(items[0]->m_Bits, QByteArray::fromHex("0102fe03"));

    // No picture refers to the item, so the save leaves it out.
    ExpectSameBytes(SaveProjectBytes(*pProject), LongTextAndBitmapFile(desc, false));
}

// One screen whose element list holds a lamp (class 7, object 8) and then
// the given tag in place of a second element.
QByteArray SecondElementFile(quint16 a_Tag, quint16 a_LampSchema = 0)
{
    CArchiveBytes b;
    MinimalHead(b);
    b.U16(1).NewClass("CHMIFrame").U32(1).Str("HMI1").Str(QString()).U16(1).U16(1).U16(1);
    b.U16(2).NewClass("CLedGE", a_LampSchema).Base("LED0", 0, 0, 0, 0, 0, 16, 16, 0, 0, 0);
    b.Dwords({1, 0, 2, 0, 0, 0, 1}).Addr(0, -1, 0, "LW.B", 0, 1, 0, 0, 1);
    b.U16(a_Tag);
    b.Base("LED1", 1, 0, 0, 0, 0, 16, 16, 0, 0, 0);  // what a lamp record would hold
    b.Dwords({1, 0, 2, 0, 0, 0, 1}).Addr(0, -1, 0, "LW.B", 0, 1, 0, 0, 1);
    MinimalSettingsAndAlarms(b);
    b.U32(1).U16(0).U32(2).U32(0);
    return b.Bytes();
}

// A screen owns its elements: an element list that names no element, the
// lamp already read, an object of another kind or a class as an object is a
// damaged file, not a shared or missing element.
TEST(GoldenProjectFile, ElementListOfOwnedElementsOnly)
{
    ASSERT_TRUE(OpenProjectBytes(SecondElementFile(0x8007)));  // the lamp class again: a lamp
    const struct {
        quint16 m_Tag;
        const char* m_What;
    } cases[] = {
        {0x0000, "null"},
        {0x0008, "the lamp already read"},
        {0x0002, "the project"},
        {0x0006, "the screen being read"},
        {0x0007, "the lamp class as an object"},
        {0x8005, "a screen as an element"},
        {0x8009, "a class index not yet given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_What);
        CScopedDiagnostics diag;
        EXPECT_FALSE(OpenProjectBytes(SecondElementFile(c.m_Tag)));
        EXPECT_EQ(diag.m_Messages, QStringList{QStringLiteral("打开工程失败")});
    }
    // A class record of another schema is a class of another program.
    CScopedDiagnostics diag;
    EXPECT_FALSE(OpenProjectBytes(SecondElementFile(0x8007, 1)));
    EXPECT_EQ(diag.m_Messages, QStringList{QStringLiteral("打开工程失败")});
}

}  // namespace
