// The sample project that the build writes, compiled as the editor compiles
// it and run on the simulated panel. The simulated PLC's coils start at 0, so
// every lamp shows its state-0 picture of the component library, an open
// circle, from the port's first read of its coil on; before that read the
// lamp is not drawn at all.
#include "model/compiler/ProjectCompiler.h"
#include "model/diag/Diagnostics.h"
#include "model/element/LedGE.h"
#include "model/glyph/BmpReader.h"
#include "model/glyph/MonoBitmap.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "simulator/core/comm/PortChannel.h"
#include "simulator/core/input/PanelKey.h"
#include "simulator/core/platform/SystemPlatform.h"
#include "simulator/core/runtime/SimHarness.h"
#include "simulator/core/screen/PanelDisplay.h"
#include "tests/library/ScopedLibrary.h"
#include "tests/simscreen/PanelProject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SLamp {
    CRect m_Rect;
    CMonoBitmap m_Off;  // the state-0 picture
};

// What the frame shows in a_Rect.
CMonoBitmap Cut(const CSurface& a_Frame, const CRect& a_Rect)
{
    CMonoBitmap shown(a_Rect.right - a_Rect.left, a_Rect.bottom - a_Rect.top);
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x)
            shown.SetPixel(x, y, a_Frame.GetPixel(a_Rect.left + x, a_Rect.top + y) != 0);
    return shown;
}

// One text row per pixel row, so that a failure shows the picture.
std::string Rows(const CMonoBitmap& a_Bitmap)
{
    std::string rows;
    for (int y = 0; y < a_Bitmap.GetHeight(); ++y) {
        rows += '\n';
        for (int x = 0; x < a_Bitmap.GetWidth(); ++x)
            rows += a_Bitmap.GetPixel(x, y) ? '#' : '.';
    }
    return rows;
}

std::string Blank(const SLamp& a_Lamp)
{
    return Rows(CMonoBitmap(a_Lamp.m_Off.GetWidth(), a_Lamp.m_Off.GetHeight()));
}

class SampleLampsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pProject = ReadProjectFile(QStringLiteral(QV_BINARY_DIR "/examples/demo/demo.QVP"));
        ASSERT_TRUE(m_pProject);
        // As opening it in the editor does.
        m_pProject->LoadPortConfigs();
        CProjectCompiler compiler;
        QByteArray image;
        ASSERT_TRUE(compiler.Compile(*m_pProject, image));
        ASSERT_TRUE(m_Diagnostics.m_Messages.isEmpty()) << m_Diagnostics.m_Messages.join(u'\n').toStdString();
        m_Image.assign(image.begin(), image.end());
    }

    std::vector<SLamp> Lamps(int a_Screen) const
    {
        std::vector<SLamp> lamps;
        for (const auto& pPart : m_pProject->FindScreen(quint16(a_Screen))->GetPartList()) {
            const auto* pLamp = dynamic_cast<const CLedGE*>(pPart.get());
            if (!pLamp)
                continue;
            SLamp lamp{pLamp->GetRect(), {}};
            EXPECT_EQ(ReadSingleColorBmp(pLamp->GetStateImagePath(0), lamp.m_Off), EBmpError::None);
            lamps.push_back(lamp);
        }
        EXPECT_EQ(lamps.size(), 2u) << a_Screen;
        return lamps;
    }

    // One tick and one main step; the port's thread does its work in between
    // only when a_Served.
    void Run(int a_Ticks, bool a_Served = true)
    {
        for (int i = 0; i < a_Ticks; ++i) {
            m_Sim.m_Runtime.Tick();
            if (a_Served)
                m_Sim.Context().GetChannels().GetChannel(0)->ServicePass();
            m_Sim.m_Runtime.Step();
        }
    }
    std::string Shown(const SLamp& a_Lamp) { return Rows(Cut(m_Sim.m_Runtime.GetFrame(), a_Lamp.m_Rect)); }

    CScopedLibrary m_Library{QStringLiteral(QV_BINARY_DIR "/bin/lib")};
    CScopedEditorSession m_Session;
    CScopedDiagnostics m_Diagnostics;
    std::unique_ptr<CRH450Project> m_pProject;
    std::vector<std::uint8_t> m_Image;
    CSimHarness m_Sim;
};

TEST_F(SampleLampsTest, PumpLampsShowTheirOffPictureOnceThePlcHasAnswered)
{
    const std::vector<SLamp> lamps = Lamps(1);
    m_Sim.Start(m_Image);
    ASSERT_TRUE(m_Sim.m_Runtime.GetImage().IsValid());
    // Nothing has read the coils yet: the texts are there, the lamps are not.
    Run(300, false);
    for (const SLamp& lamp : lamps)
        EXPECT_EQ(Shown(lamp), Blank(lamp));

    Run(1);
    for (const SLamp& lamp : lamps)
        EXPECT_EQ(Shown(lamp), Rows(lamp.m_Off));
    Run(300);
    for (const SLamp& lamp : lamps)
        EXPECT_EQ(Shown(lamp), Rows(lamp.m_Off));
}

TEST_F(SampleLampsTest, FaultLampsFlashTheirOffPicture)
{
    const std::vector<SLamp> lamps = Lamps(2);
    m_Sim.Start(m_Image);
    Run(1);
    m_Sim.m_Runtime.SetKeyMask(1u << (kKeyDown - 1));
    Run(1);
    m_Sim.m_Runtime.SetKeyMask(0);
    Run(2);
    ASSERT_EQ(m_Sim.m_Runtime.GetPanel().GetDisplay().GetScreen().GetNumber(), 2);
    // Flashing while the coil is 0, every 5 ticks (500 ms at the period of 5).
    std::string trace;
    for (int tick = 0; tick < 30; ++tick) {
        Run(1);
        const std::string shown = Shown(lamps[0]);
        EXPECT_EQ(Shown(lamps[1]), shown) << tick;
        EXPECT_TRUE(shown == Rows(lamps[0].m_Off) || shown == Blank(lamps[0])) << tick << shown;
        trace += shown == Blank(lamps[0]) ? '.' : '#';
    }
    EXPECT_NE(trace.find("#####....."), std::string::npos) << trace;
}

// As the simulator program runs it: the port's own thread on the real
// platform, at its real pace.
TEST_F(SampleLampsTest, PumpLampsShowWhileThePortThreadPolls)
{
    const std::vector<SLamp> lamps = Lamps(1);
    CSystemPlatform platform;
    CSimRuntime runtime(platform);
    runtime.Start(GetLcdGeometry(0), m_Image);
    ASSERT_TRUE(runtime.GetImage().IsValid());
    const auto shown = [&] {
        for (const SLamp& lamp : lamps)
            if (Rows(Cut(runtime.GetFrame(), lamp.m_Rect)) != Rows(lamp.m_Off))
                return false;
        return true;
    };
    EXPECT_TRUE(StepUntil(runtime, shown));
    for (const SLamp& lamp : lamps)
        EXPECT_EQ(Rows(Cut(runtime.GetFrame(), lamp.m_Rect)), Rows(lamp.m_Off));
}

}  // namespace
