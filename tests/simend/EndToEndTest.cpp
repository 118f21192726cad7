// The whole panel on one project that uses every element type, alarms,
// trends and data transfers, compiled by the editor's compiler and run for
// 10,000 main steps against the simulated PLC, which a small script drives
// tick by tick. Frames at fixed ticks are compared with golden frames.
#include "tests/simscreen/PanelProject.h"

#include "model/bitmaplib/SingleColorBitmapLib.h"
#include "model/element/AsciiGE.h"
#include "model/element/BarGE.h"
#include "model/element/DynamicText.h"
#include "model/element/EventListGE.h"
#include "model/element/FunckeyGE.h"
#include "model/element/PictureGE.h"
#include "model/element/RegisterGE.h"
#include "model/element/TrendGE.h"
#include "model/transfer/DataTransferItem.h"
#include "simulator/core/alarm/AlarmManager.h"
#include "simulator/core/trend/TrendBuffer.h"

#include <map>

namespace {

constexpr int kMainScreen = 5;
constexpr int kAlarmScreen = 6;
constexpr int kSteps = 10000;

// The panel's own words and bits.
constexpr int kLampBit = 0;      // LW.B 0
constexpr int kStateWord = 40;   // dynamic text
constexpr int kStringWord = 42;  // ASCII, two words
constexpr int kBarWord = 44;     // written by the triggered transfer
constexpr int kTrendWord = 45;   // written by the timed transfer
constexpr int kAlarmWord = 50;
// The PLC's registers (4X words, 0X bits).
constexpr int kCounterRegister = 100;  // numeric field
constexpr int kWaveRegister = 101;     // copied to the trend's word
constexpr int kLevelRegister = 102;    // copied to the bar's word on each trigger edge
constexpr int kTriggerCoil = 3;

// Frames compared, by tick.
const std::map<int, const char*> kFrames = {
    {1000, "main_1000"},
    {5000, "alarm_5000"},
    {8500, "screen2_8500"},
    {10000, "main_10000"},
};

// The last argument is true for the panel's own LW words here and false for the PLC's 4X registers
// in Register(), so the two helpers keep the two memories apart.
CAddr Word(int a_Word)
{
    return PanelAddress(CAddr::WidthWord, "LW", a_Word, true);
}
CAddr Register(int a_Register)
{
    return PanelAddress(CAddr::WidthWord, "4X", a_Register, false);
}

// With QV_UPDATE_GOLDEN set, the frame is written as the new golden file and nothing is compared,
// so such a run says nothing about the pixels. A failed ASSERT leaves just this helper, and the
// caller's loop goes on to the later frames.
void ExpectEndFrame(const std::string& a_Frame, const char* a_Name)
{
    const QString path = QStringLiteral(QV_TEST_FIXTURES "/simend/%1.pbm").arg(QLatin1String(a_Name));
    if (qEnvironmentVariableIsSet("QV_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(a_Frame.data(), qint64(a_Frame.size()));
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(a_Frame, in.readAll().toStdString()) << a_Name;
}

class EndToEndTest : public PanelProjectTest {
protected:
    // Everything here has to be in the project before the test calls Compile(). A failed
    // ASSERT_TRUE in SetUp keeps the test body from running, so a refused alarm or transfer shows
    // up here and not as a wrong frame later.
    void SetUp() override
    {
        PanelProjectTest::SetUp();
        CGlobalSetting& settings = m_Project.GetGlobalSetting();
        settings.SetInitialScreen(kMainScreen);
        // The script presses no key before tick 8000, while the entry tests reach the saver screen
        // after 600 idle steps with the default setting. Zero keeps the saver out of the compared
        // frames.
        settings.SetSaverMinutes(0);
        AddScreen(kMainScreen, [this](CHMIFrame& a_Screen) { FillMainScreen(a_Screen); });
        AddScreen(kAlarmScreen, [](CHMIFrame& a_Screen) {
            a_Screen.AddPart(PanelText(QStringLiteral("Alarms"), QPoint(0, 0)));
            auto pList = std::make_unique<CEventListGE>();
            pList->SetRect(CRect(0, 10, 192, 64));
            pList->m_bShowNumber = true;
            pList->m_bShowDate = true;
            pList->m_bShowTime = true;
            pList->m_bHistory = true;
            a_Screen.AddPart(std::move(pList));
        });

        CAlarmTable& alarms = m_Project.GetAlarmTable();
        alarms.m_FontSize = 0;
        alarms.m_AlarmScreen = kAlarmScreen;
        alarms.m_Popup = true;
        CAlarmItem alarm;
        // The shift binds tighter than the |, so the compare mode is moved to its place before the
        // flags are joined. The script sets the word to 1 at tick 4000 and back to 0 at tick 6000,
        // which makes the alarm come and go once.
        alarm.m_Flags = CAlarmItem::FlagWordAlarm | CAlarmItem::CompareNotEqual << CAlarmItem::FlagCompareModeShift |
                        CAlarmItem::FlagBuzzer;
        alarm.m_Buzzer = 2;
        alarm.m_Addr = Word(kAlarmWord);
        alarm.m_Message = QStringLiteral("Overheat");
        ASSERT_TRUE(alarms.AddItem(alarm));

        CDataTransferItem wave;
        wave.m_Timed = true;
        wave.m_Source = Register(kWaveRegister);
        wave.m_Destination = Word(kTrendWord);
        wave.m_Trigger = PanelAddress(CAddr::WidthBit, "LW.B", 0, true);
        wave.m_Period = 5;
        wave.m_Length = 1;
        ASSERT_TRUE(m_Project.GetDataTransferTable().AddItem(wave));
        // The copy takes over each field that is not set again below, such as m_Length = 1. A new
        // field set on the timed item therefore reaches the triggered one too, unless it is
        // overwritten here.
        CDataTransferItem level = wave;
        level.m_Timed = false;
        level.m_TriggerType = CDataTransferItem::TriggerRising;
        level.m_Trigger = PanelAddress(CAddr::WidthBit, "0X", kTriggerCoil, false);
        level.m_Source = Register(kLevelRegister);
        level.m_Destination = Word(kBarWord);
        level.m_Period = 1;
        level.m_Count = 1;
        ASSERT_TRUE(m_Project.GetDataTransferTable().AddItem(level));
    }

    void FillMainScreen(CHMIFrame& a_Screen)
    {
        a_Screen.AddPart(PanelText(QStringLiteral("E2E"), QPoint(0, 0)));
        a_Screen.AddPart(PanelLamp(QPoint(24, 0), PanelAddress(CAddr::WidthBit, "LW.B", kLampBit, true)));

        auto pState = std::make_unique<CDynamicText>();
        pState->SetUseDotMatrixFont(true);
        pState->SetFontSize(0);
        pState->m_Addr.CopyFrom(Word(kStateWord));
        // The texts start at state 1, so value 0 belongs to state 1 and value 1 to state 2. The
        // script's word is (tick / 300) % 2: at tick 1000 that is 3 % 2 = 1, so the first golden
        // frame has RUN.
        pState->GetState(1)->SetValueText(QStringLiteral("0"));
        pState->GetState(1)->SetText(QStringLiteral("IDLE"));
        pState->GetState(2)->SetValueText(QStringLiteral("1"));
        pState->GetState(2)->SetText(QStringLiteral("RUN"));
        pState->MoveTo(QPoint(40, 0));
        a_Screen.AddPart(std::move(pState));

        auto pNumber = std::make_unique<CRegisterGE>();
        // The register holds tick / 10, which ends at 1000 and so fits the four digits for the
        // whole run.
        pNumber->m_Addr.CopyFrom(Register(kCounterRegister));
        pNumber->SetDisplayType(CRegisterGE::TypeUnsigned);
        pNumber->SetIntDigits(4);
        pNumber->SetSizeIndex(0);
        pNumber->MoveTo(QPoint(72, 0));
        a_Screen.AddPart(std::move(pNumber));

        auto pString = std::make_unique<CAsciiGE>();
        pString->SetFontSize(0);
        pString->m_CharCount = 4;
        // Four characters at two per word need an address of length 2. The length is set on a
        // local copy before the element takes it over.
        CAddr words = Word(kStringWord);
        words.SetLength(2);
        pString->m_Addr.CopyFrom(words);
        pString->MoveTo(QPoint(104, 0));
        a_Screen.AddPart(std::move(pString));

        auto pItem = std::make_unique<CSingleColorBitmapLibItem>();
        pItem->m_Width = 8;
        pItem->m_Height = 8;
        pItem->m_Bits = QByteArray::fromHex("ff818181818181ff");
        auto pPicture = std::make_unique<CPictureGE>();
        // The library takes over the item and gives back the id by which the picture refers to it.
        // pItem is empty after the move, so its size and bits must be filled in before this line.
        pPicture->SetBitmapId(m_Project.GetBitmapLib().AddItem(std::move(pItem)));
        pPicture->SetRect(CRect(136, 0, 144, 8));
        a_Screen.AddPart(std::move(pPicture));

        auto pKey = std::make_unique<CFunckeyGE>();
        // Key code 10 matches bit 9 of the key mask, which the script sets at tick 8000: a key's
        // bit is its code minus one.
        pKey->m_KeyCode = 10;
        pKey->m_ActionKind = CFunckeyGE::ActionJump;
        pKey->m_JumpFrame.SetMode(CJumpFrame::ToScreen);
        pKey->m_JumpFrame.SetTargetScreen(2);
        pKey->MoveTo(QPoint(152, 0));
        pKey->RecalcSize();
        a_Screen.AddPart(std::move(pKey));

        auto pBar = std::make_unique<CBarGE>();
        pBar->SetRect(CRect(0, 14, 10, 64));
        pBar->m_Addr.CopyFrom(Word(kBarWord));
        pBar->m_LowerValue = 0;
        pBar->m_UpperValue = 100;
        a_Screen.AddPart(std::move(pBar));

        auto pTrend = std::make_unique<CTrendGE>();
        pTrend->SetRect(CRect(16, 14, 192, 64));
        pTrend->m_Addr.CopyFrom(Word(kTrendWord));
        pTrend->m_LowerValue = 0;
        pTrend->m_UpperValue = 100;
        // 60 points at one sample per 10 ticks span 600 ticks, three full waves of 200 ticks each.
        pTrend->m_Points = 60;
        pTrend->m_SamplingPeriod = 10;
        a_Screen.AddPart(std::move(pTrend));
    }

    void WritePlc(const CAddr& a_Address, std::uint16_t a_Value)
    {
        WritePlcWord(m_Sim.Context(), PlcRecord(a_Address), a_Value);
    }
    static CPlcAddrRec PlcRecord(const CAddr& a_Address)
    {
        const CAddr::Record record = a_Address.BuildRecord();
        return CPlcAddrRec(std::span(reinterpret_cast<const std::uint8_t*>(record.data()), record.size()));
    }

    // The PLC program and the operator of tick a_Tick, before its main step.
    void Script(int a_Tick)
    {
        WritePlc(Register(kCounterRegister), std::uint16_t(a_Tick / 10));
        // A triangle wave of 200 ticks: phase 99 gives 99, phase 100 gives 100 and phase 199 gives
        // 1. It stays within the trend's range of 0 to 100.
        const int phase = a_Tick % 200;
        WritePlc(Register(kWaveRegister), std::uint16_t(phase < 100 ? phase : 200 - phase));
        // Steady around each rising edge of the trigger, every 1,000 ticks from 500 on.
        WritePlc(Register(kLevelRegister), std::uint16_t(a_Tick / 1000 * 10 + 5));
        // The coil rises at 500, 1500 and so on up to 9500 and falls at each full thousand. The
        // level changes at the full thousands too, 500 ticks from the nearest rising edge, so a
        // copy that comes some ticks late still gets the same value.
        WritePlc(PanelAddress(CAddr::WidthBit, "0X", kTriggerCoil, false), (a_Tick / 500) % 2);
        const std::uint8_t lamp = (a_Tick / 50) % 2;
        Memory().WriteItem(CPlcAddrRec::Make(CPlcAddrRec::kPortInternal, 0, CPlcAddrRec::kAreaLWBit, 0x00, 1, kLampBit),
                           std::span(&lamp, 1));
        Memory().SetWord(kStateWord, std::uint16_t((a_Tick / 300) % 2));
        if (a_Tick == 4000)
            Memory().SetWord(kAlarmWord, 1);
        if (a_Tick == 6000)
            Memory().SetWord(kAlarmWord, 0);
        // The operator goes to screen 2 with the function key, the PLC
        // brings the main screen back.
        if (a_Tick == 8000)
            m_Sim.m_Runtime.SetKeyMask(1u << 9);
        // The key is down for one main step. The screen change has until tick 8500 to finish, when
        // the frame of screen 2 is compared.
        if (a_Tick == 8001)
            m_Sim.m_Runtime.SetKeyMask(0);
        if (a_Tick == 9000)
            Memory().SetWord(kSwitchWord, kMainScreen);
    }
};

}  // namespace

TEST_F(EndToEndTest, TenThousandStepsMatchTheGoldenFrames)
{
    m_Sim.m_Platform.m_Rtc = {0, 30, 9, 7, 5, 126};
    m_Sim.Start(Compile());
    ASSERT_TRUE(m_Sim.m_Runtime.GetImage().IsValid());
    Memory().SetWord(kStringWord, 'E' | '2' << 8);
    Memory().SetWord(kStringWord + 1, 'E' | '!' << 8);
    for (int tick = 1; tick <= kSteps; ++tick) {
        Script(tick);
        Run(1);
        if (const auto frame = kFrames.find(tick); frame != kFrames.end()) {
            SCOPED_TRACE(tick);
            ExpectEndFrame(m_Sim.FramePbm(), frame->second);
        }
        if (tick == 5000) {
            EXPECT_EQ(ShownScreen(), kAlarmScreen);
        }
    }
    EXPECT_EQ(ShownScreen(), kMainScreen);
    // A sample every 10 ticks, a copy of the wave every 5, the bar's level
    // once per rising edge, the alarm came and went once, and it beeped.
    const CTrendBuffer* trend = m_Sim.Context().GetTrends().GetBuffer(0);
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(trend->GetCount(), std::uint32_t(kSteps / 10));
    EXPECT_EQ(Memory().GetWord(kBarWord), 95);
    EXPECT_GT(m_Sim.m_Platform.m_Beeps, 0);
}
