#pragma once
// Fixture projects for the simulated panel, built with the model and compiled
// by the editor's compiler, then run headless: ticks and main steps driven by
// the test, the frame read back as a 1-bit PBM.
#include "model/compiler/ProjectCompiler.h"
#include "model/diag/Diagnostics.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/library/PLCConfig.h"
#include "model/library/PLCLibrary.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "simulator/core/runtime/SimHarness.h"
#include "simulator/core/screen/PanelDisplay.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

inline const char kPanelLibrary[] = QV_BINARY_DIR "/bin/lib";

inline CAddr PanelAddress(int a_Width, const char* a_Name, int a_Address, bool a_Internal)
{
    CAddr address;
    address.SetWidth(a_Width);
    address.SetPort(a_Internal ? CAddr::kInternalPort : 0);
    address.SetStation(a_Internal ? 0 : 1);
    address.SetRegName(QString::fromLatin1(a_Name));
    address.SetAddress(a_Address);
    address.SetHasSubAddress(false);
    address.SetSubAddress(0);
    address.SetLength(1);
    return address;
}

inline std::unique_ptr<CStaticText> PanelText(const QString& a_Text, QPoint a_At)
{
    auto pText = std::make_unique<CStaticText>();
    pText->SetSizeIndex(0);  // 8 pixels: the built-in font
    pText->SetText(a_Text);
    pText->MoveTo(a_At);
    return pText;
}

inline std::unique_ptr<CLedGE> PanelLamp(QPoint a_At, const CAddr& a_Coil, int a_SizeIndex = 1)
{
    auto pLamp = std::make_unique<CLedGE>();
    pLamp->SetSizeIndex(a_SizeIndex);
    pLamp->MoveTo(a_At);
    pLamp->m_CoilAddr.CopyFrom(a_Coil);
    return pLamp;
}

// Screen-switch register LW 10, current-screen register LW 11.
inline constexpr int kSwitchWord = 10;
inline constexpr int kCurrentWord = 11;
inline constexpr int kSaverScreen = 3;
inline constexpr int kSystemScreen = 4;
inline constexpr quint32 kLevelTwoPassword = 4321;

// A 192 x 64 panel on port 0 (Modbus, station 1); screen 1 holds two texts
// and two lamps (one on LW.B 0, one on the PLC's 0X 1), screen 2 one text,
// screen 3 the saver's text, screen 4 the login's text.
class PanelProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QV_LIBRARY_DIR", kPanelLibrary);
        ResetPLCLibrary();
        ResetPortConfigs();
        m_Project.SetModelId(2);
        CEditorSession::Get().SetDisplaySize(QSize(192, 64));
        CPortCom& port = *m_Project.GetPort(0);
        port.m_Enabled = 1;
        port.m_ProtocolId = 1;
        port.m_SerialType = 1;
        port.m_StationFlag = 1;
        port.m_Station = 1;
        m_Project.LoadPortConfigs();

        CGlobalSetting& settings = m_Project.GetGlobalSetting();
        settings.SetFlags(CGlobalSetting::FlagStatusTextLanguage);
        settings.SetInitialScreen(1);
        settings.SetSaverScreen(kSaverScreen);
        settings.SetSaverMinutes(1);
        settings.SetPasswordScreen(kSystemScreen);
        settings.SetPasswordMask(0x02);
        settings.SetLevelPassword(1, kLevelTwoPassword);
        settings.SetControlFlags(CGlobalSetting::ControlSwitchScreen | CGlobalSetting::ControlReportScreen);
        settings.SetControlAddr(PanelAddress(CAddr::WidthWord, "LW", kSwitchWord, true));

        AddScreen(1, [](CHMIFrame& a_Screen) {
            a_Screen.AddPart(PanelText(QStringLiteral("Screen 1"), QPoint(4, 2)));
            a_Screen.AddPart(PanelText(QStringLiteral("Lamps:"), QPoint(4, 30)));
            a_Screen.AddPart(PanelLamp(QPoint(60, 26), PanelAddress(CAddr::WidthBit, "LW.B", 0, true)));
            a_Screen.AddPart(PanelLamp(QPoint(80, 26), PanelAddress(CAddr::WidthBit, "0X", 1, false)));
        });
        AddScreen(2, [](CHMIFrame& a_Screen) {
            a_Screen.AddPart(PanelText(QStringLiteral("Second screen"), QPoint(40, 20)));
        });
        AddScreen(kSaverScreen,
                  [](CHMIFrame& a_Screen) { a_Screen.AddPart(PanelText(QStringLiteral("Saver"), QPoint(80, 28))); });
        AddScreen(kSystemScreen, [](CHMIFrame& a_Screen) {
            a_Screen.AddPart(PanelText(QStringLiteral("Password?"), QPoint(60, 28)));
        });
    }
    void TearDown() override
    {
        ResetProjectPointers();
        ResetPortConfigs();
        ResetPLCLibrary();
        qunsetenv("QV_LIBRARY_DIR");
    }

    template <class Fill>
    void AddScreen(int a_Number, Fill a_Fill)
    {
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(quint16(a_Number));
        a_Fill(*pScreen);
        ASSERT_TRUE(m_Project.AddScreen(std::move(pScreen)));
    }

    std::vector<std::uint8_t> Compile()
    {
        CProjectCompiler compiler;
        QByteArray image;
        compiler.Compile(m_Project, image);
        return std::vector<std::uint8_t>(image.begin(), image.end());
    }

    // Compiles the project and runs the start-up and the first step.
    void StartPanel()
    {
        m_Sim.Start(Compile());
        ASSERT_TRUE(m_Sim.m_Runtime.GetImage().IsValid());
        Run(1);
    }

    // Ticks with one main step each; the port threads' work is done in between
    // by one service pass of each port.
    void Run(int a_Ticks)
    {
        for (int i = 0; i < a_Ticks; ++i) {
            m_Sim.m_Runtime.Tick();
            if (CPortChannel* channel = m_Sim.Context().GetChannels().GetChannel(0))
                channel->ServicePass();
            m_Sim.m_Runtime.Step();
        }
    }

    CInternalMemory& Memory() { return m_Sim.Context().GetInternalMemory(); }
    CPanelDisplay& Panel() { return m_Sim.m_Runtime.GetPanel(); }
    int ShownScreen() { return Panel().GetDisplay().GetScreen().GetNumber(); }

    CScopedEditorSession m_Session;
    CScopedDiagnostics m_Diagnostics;
    CRH450Project m_Project;
    CSimHarness m_Sim;
};

// The simulated PLC's word at a_Address takes a_Value, low byte first.
inline void WritePlcWord(CSimContext& a_Context, const CPlcAddrRec& a_Address, std::uint16_t a_Value)
{
    const std::uint8_t bytes[2] = {std::uint8_t(a_Value), std::uint8_t(a_Value >> 8)};
    a_Context.GetSimPlc().Write(a_Address.GetDeviceKey(), a_Address.GetDriverAddress(), 1, bytes);
}

// Ticks and main steps on this thread at about the window's pace, while the
// port threads of a real platform serve, until a_Done holds; false after 20 s.
template <class Done>
bool StepUntil(CSimRuntime& a_Runtime, Done a_Done)
{
    using namespace std::chrono_literals;
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!a_Done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        a_Runtime.Tick();
        a_Runtime.Step();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Lengths of the runs of equal characters of a trace, step after step.
inline std::vector<int> Runs(const std::string& a_Trace)
{
    std::vector<int> runs;
    for (std::size_t i = 0; i < a_Trace.size(); ++i) {
        if (i == 0 || a_Trace[i] != a_Trace[i - 1])
            runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

// Golden frames: checked by eye once, then compared byte for byte. With
// QV_UPDATE_GOLDEN set the frame is written instead. a_Folder: below the fixtures.
inline void ExpectGoldenFrame(const std::string& a_Frame, const char* a_Name, const char* a_Folder = "simscreen")
{
    const QString path =
        QStringLiteral(QV_TEST_FIXTURES "/%1/%2.pbm").arg(QLatin1String(a_Folder), QLatin1String(a_Name));
    if (qEnvironmentVariableIsSet("QV_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(a_Frame.data(), qint64(a_Frame.size()));
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray expected = in.readAll();
    EXPECT_EQ(a_Frame, expected.toStdString()) << a_Name;
}
