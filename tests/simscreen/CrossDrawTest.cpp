// The simulator's frame of a compiled screen and the editor's own drawing of
// the same screen agree pixel for pixel for lamps and static texts in the
// built-in font. The editor draws each LCD pixel as 2 x 2 canvas pixels.
#include "tests/simscreen/PanelProject.h"

#include "model/frame/HMIFrame.h"

#include <QImage>
#include <QPainter>

namespace {

// The editor's picture of a screen, one bit per LCD pixel.
std::vector<bool> EditorPicture(CHMIFrame& a_Screen, int a_Width, int a_Height)
{
    QImage canvas(2 * a_Width, 2 * a_Height, QImage::Format_RGB32);
    canvas.fill(QColor(kLcdBackground));
    {
        QPainter painter(&canvas);
        for (const auto& pPart : a_Screen.GetPartList())
            pPart->Draw(painter);
    }
    std::vector<bool> bits(std::size_t(a_Width * a_Height));
    for (int y = 0; y < a_Height; ++y)
        for (int x = 0; x < a_Width; ++x)
            bits[std::size_t(y * a_Width + x)] = canvas.pixel(2 * x, 2 * y) == kLcdForeground;
    return bits;
}

}  // namespace

TEST_F(PanelProjectTest, SimulatorFrameMatchesTheEditorsDrawing)
{
    CEditorSession::Get().SetShowElementLabels(false);
    AddScreen(5, [](CHMIFrame& a_Screen) {
        a_Screen.AddPart(PanelText(QStringLiteral("Pump 1 ok?"), QPoint(3, 1)));
        a_Screen.AddPart(PanelText(QStringLiteral("[x] 0-9 %#"), QPoint(101, 45)));
        for (int size = 0; size < 4; ++size)
            a_Screen.AddPart(
                PanelLamp(QPoint(10 + 40 * size, 14), PanelAddress(CAddr::WidthBit, "LW.B", 5, true), size));
    });
    StartPanel();
    Memory().SetWord(kSwitchWord, 5);
    Run(3);
    ASSERT_EQ(ShownScreen(), 5);

    CHMIFrame* pScreen = m_Project.FindScreen(5);
    ASSERT_NE(pScreen, nullptr);
    const std::vector<bool> editor = EditorPicture(*pScreen, 192, 64);
    const CSurface& frame = m_Sim.m_Runtime.GetFrame();
    int differences = 0;
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 192; ++x) {
            const bool simulated = frame.GetPixel(x, y) != 0;
            lit += simulated;
            if (simulated != editor[std::size_t(y * 192 + x)] && ++differences <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": simulator " << simulated;
        }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(lit, 100);
}
