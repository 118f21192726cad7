#include "loader/app/TextProgressCtrl.h"

#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct ProgressCase {
    const char* m_Name;
    int m_Lower, m_Upper, m_Pos;
    const char* m_Text;
    int m_FilledColumns;  // on a 200-pixel-wide bar
    const char* m_Shown;
};

// Worked out from the drawing rules: filled = (pos - lower) / (upper - lower) x 200, truncated;
// percent truncated and capped at 100, shown only when not 0 (with a text) or above 0 (without).
const ProgressCase kCases[] = {
    {"quarter with text", 0, 4, 1, "下载GUI:", 50, "下载GUI:25%"},
    {"start with text", 0, 4, 0, "下载GUI:", 0, "下载GUI:"},
    {"start without text", 0, 4, 0, "", 0, ""},
    {"third truncated", 0, 3, 1, "", 66, "33%"},
    {"offset range", 10, 20, 15, "擦除FLASH", 100, "擦除FLASH50%"},
    {"full", 0, 7, 7, "", 200, "100%"},
    {"beyond upper bound", 0, 4, 9, "", 200, "100%"},
    {"equal bounds draw nothing", 5, 5, 5, "下载", 0, ""},
    {"upper below lower draws nothing", 5, 1, 3, "下载", 0, ""},
};

constexpr int kBarWidth = 200;

// A bar whose inside (within its sunken border) is kBarWidth wide.
void SizeBar(CTextProgressCtrl& a_Ctrl, int a_Width = kBarWidth)
{
    a_Ctrl.resize(a_Width + 2 * a_Ctrl.frameWidth(), 24);
}

// The bar's inside, without the border.
QImage Render(CTextProgressCtrl& a_Ctrl)
{
    QImage image(a_Ctrl.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    a_Ctrl.render(&image);
    return image.copy(a_Ctrl.contentsRect());
}

int CountBarColumns(const QImage& a_Image, QColor a_Bar)
{
    int columns = 0;
    for (int x = 0; x < a_Image.width(); ++x)
        if (a_Image.pixelColor(x, 0) == a_Bar)
            ++columns;
    return columns;
}

int Distance(QColor a_A, QColor a_B)
{
    return std::abs(a_A.red() - a_B.red()) + std::abs(a_A.green() - a_B.green()) + std::abs(a_A.blue() - a_B.blue());
}

bool NearerTo(QColor a_Pixel, QColor a_Near, QColor a_Far)
{
    return Distance(a_Pixel, a_Near) < Distance(a_Pixel, a_Far);
}

}  // namespace

TEST(TextProgressCtrl, FillsAndLabelsAsTheRangeAndPositionSay)
{
    for (const ProgressCase& c : kCases) {
        SCOPED_TRACE(c.m_Name);
        CTextProgressCtrl ctrl;
        SizeBar(ctrl);
        ctrl.SetRange(c.m_Lower, c.m_Upper);
        ctrl.SetPos(c.m_Pos);
        ctrl.SetWindowText(QString::fromUtf8(c.m_Text));
        EXPECT_EQ(ctrl.DisplayText(), QString::fromUtf8(c.m_Shown));

        const QImage image = Render(ctrl);
        const QColor bar = ctrl.palette().color(QPalette::Highlight);
        const QColor background = ctrl.palette().color(QPalette::Base);
        EXPECT_EQ(CountBarColumns(image, bar), c.m_FilledColumns);
        // Filled columns are the leftmost ones, the rest is background; a
        // bar without a range is background all through, never stale pixels.
        if (c.m_FilledColumns > 0) {
            EXPECT_EQ(image.pixelColor(c.m_FilledColumns - 1, 0), bar);
        }
        if (c.m_FilledColumns < 200) {
            EXPECT_EQ(image.pixelColor(c.m_FilledColumns, 0), background);
        }
        if (c.m_Lower >= c.m_Upper) {
            EXPECT_EQ(CountBarColumns(image, background), kBarWidth);
        }
    }
}

TEST(TextProgressCtrl, TextIsDrawnInTheOtherHalfsColour)
{
    CTextProgressCtrl ctrl;
    SizeBar(ctrl);
    ctrl.SetRange(0, 2);
    ctrl.SetPos(1);
    ctrl.SetWindowText(QStringLiteral("下载用户数据:"));
    const QImage image = Render(ctrl);
    const QColor bar = ctrl.palette().color(QPalette::Highlight);
    const QColor background = ctrl.palette().color(QPalette::Base);

    // The centred text straddles the split at x = 100: over the bar it is
    // drawn in the background colour, over the background in the bar colour
    // (glyph edges are smoothed, so "nearer to" rather than "equal to").
    bool textOverBar = false, textOverBackground = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < 100; ++x)
            textOverBar |= NearerTo(image.pixelColor(x, y), background, bar);
        for (int x = 100; x < 200; ++x)
            textOverBackground |= NearerTo(image.pixelColor(x, y), bar, background);
    }
    EXPECT_TRUE(textOverBar);
    EXPECT_TRUE(textOverBackground);
}

TEST(TextProgressCtrl, StepItAdvancesByOneAndReturnsThePreviousPosition)
{
    CTextProgressCtrl ctrl;
    SizeBar(ctrl);
    ctrl.SetRange(0, 8);
    EXPECT_EQ(ctrl.SetPos(3), 0);
    EXPECT_EQ(ctrl.StepIt(), 3);
    EXPECT_EQ(ctrl.GetPos(), 4);
    EXPECT_EQ(ctrl.DisplayText(), QStringLiteral("50%"));
    EXPECT_EQ(CountBarColumns(Render(ctrl), ctrl.palette().color(QPalette::Highlight)), 100);
}

TEST(TextProgressCtrl, ResizeRecomputesTheBar)
{
    CTextProgressCtrl ctrl;
    SizeBar(ctrl);
    ctrl.SetRange(0, 4);
    ctrl.SetPos(1);
    SizeBar(ctrl, 120);
    EXPECT_EQ(CountBarColumns(Render(ctrl), ctrl.palette().color(QPalette::Highlight)), 30);
}
