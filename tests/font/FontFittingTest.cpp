#include "model/diag/Diagnostics.h"
#include "model/font/FontService.h"
#include "model/font/FontSubstitution.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetrics>

#include <functional>

namespace {

// Replaces the cell height for one test; faces are unique per test because
// the fitting cache lives for the whole run.
class CProbe {
public:
    explicit CProbe(CFontService::CellHeightProbe a_Probe)
    {
        CFontService::Get().SetCellHeightProbe(std::move(a_Probe));
    }
    ~CProbe() { CFontService::Get().SetCellHeightProbe(nullptr); }
};

// The fitting walk as it was first written, a tenth of a point per step: the
// fitter must come to the same size whatever the cell heights are.
int SteppedFit(const QString& a_Face, int a_PixelHeight, const std::function<int(const CPointFont&)>& a_CellHeight)
{
    CPointFont font;
    int tenths = 10 * a_PixelHeight;
    int direction = 0;
    while (font.Create(tenths, a_Face)) {
        const int height = a_CellHeight(font);
        if ((direction == 0 && height == a_PixelHeight) || (direction < 0 && height <= a_PixelHeight) ||
            (direction > 0 && height >= a_PixelHeight))
            return height > a_PixelHeight ? tenths - 1 : tenths;
        if (height > a_PixelHeight) {
            --tenths;
            direction = -1;
        } else {
            if (font.GetPixelSize() > 4 * a_PixelHeight)
                return -1;
            ++tenths;
            direction = 1;
        }
        if (tenths <= 0)
            return -1;
    }
    return -1;
}

int FittedTenths(const QString& a_Face, int a_PixelHeight)
{
    CPointFont font;
    return FitFontHeight(font, a_Face, a_PixelHeight) ? font.GetTenthsOfPoint() : -1;
}

}  // namespace

TEST(FontFitting, WalksDownToTheLargestSizeThatFits)
{
    // Cell = em + em / 4. At 16 px: em 13 gives 16; em 13 is 94..101 tenths
    // ((d * 96 + 360) / 720 = 13), and the walk from 160 down meets 101 first.
    CProbe probe([](const CPointFont& a_Font) { return a_Font.GetPixelSize() + a_Font.GetPixelSize() / 4; });
    CPointFont font;
    ASSERT_TRUE(FitFontHeight(font, QStringLiteral("Probe Down"), 16));
    EXPECT_EQ(font.GetTenthsOfPoint(), 101);
    EXPECT_EQ(font.GetPixelSize(), 13);
    EXPECT_EQ(font.GetFace(), QStringLiteral("Probe Down"));
    EXPECT_EQ(CFontService::Get().GetFitCache().value(QStringLiteral("Probe Down_16")), 101);
}

TEST(FontFitting, WalksUpAndStaysBelowWhenItCrossesTheHeight)
{
    // Cell = (em / 4) * 2 jumps from 14 to 16 at em 32. At 15 px: from 150
    // (em 20, cell 10) up to 237 (em 32, cell 16 > 15), so 236 is taken.
    CProbe probe([](const CPointFont& a_Font) { return (a_Font.GetPixelSize() / 4) * 2; });
    CPointFont font;
    ASSERT_TRUE(FitFontHeight(font, QStringLiteral("Probe Up"), 15));
    EXPECT_EQ(font.GetTenthsOfPoint(), 236);
    // Exactly reaching it: at 16 px the walk stops at 237 itself.
    ASSERT_TRUE(FitFontHeight(font, QStringLiteral("Probe Up"), 16));
    EXPECT_EQ(font.GetTenthsOfPoint(), 237);
}

TEST(FontFitting, MeasuresOneSizePerEmAndFitsAsTheSteppedWalk)
{
    CScopedDiagnostics diag;
    // Cell heights of every shape: straight, with steps and plateaus, going
    // down and back up (a bitmap strike), never or always fitting.
    const std::function<int(int)> cells[] = {
        [](int a_Em) { return a_Em + a_Em / 4; },
        [](int a_Em) { return a_Em; },
        [](int a_Em) { return (a_Em / 4) * 2; },
        [](int a_Em) { return a_Em + 3; },
        [](int a_Em) { return a_Em == 12 || a_Em == 16 ? a_Em : a_Em + a_Em / 5 + 1; },
        [](int a_Em) { return (a_Em * 7) % 23 + a_Em / 2; },
        [](int a_Em) { return a_Em < 9 ? 40 - a_Em : a_Em; },
        [](int) { return 5; },
        [](int) { return 100; },
    };
    int probe = 0;
    for (const auto& cell : cells) {
        const auto height = [&cell](const CPointFont& a_Font) { return cell(a_Font.GetPixelSize()); };
        const QString face = QStringLiteral("Probe Table %1").arg(probe++);
        CProbe use(height);
        for (int pixels : {1, 2, 3, 5, 8, 12, 15, 16, 18, 24, 32}) {
            const qint64 before = CFontService::Get().GetMeasureCount();
            EXPECT_EQ(FittedTenths(face, pixels), SteppedFit(face, pixels, height)) << probe << " " << pixels;
            // The walk from 10 x the height in points passes each em once.
            EXPECT_LE(CFontService::Get().GetMeasureCount() - before, 4 * pixels + 1) << probe << " " << pixels;
        }
    }
    // The real faces, through the real cell heights, at the heights of the
    // elements and the labels and a few below.
    ASSERT_TRUE(FontSubstitution::UsePinnedFonts());
    const auto real = [](const CPointFont& a_Font) {
        const QFontMetrics metrics(a_Font.GetFont());
        return metrics.ascent() + metrics.descent();
    };
    for (const char16_t* pFace : {u"宋体", u"MS Sans Serif", u"Times New Roman", u"Courier New", u"没有的字体"}) {
        const QString face = QString::fromUtf16(pFace);
        for (int pixels : {1, 2, 5, 8, 12, 16, 18, 24, 32})
            EXPECT_EQ(FittedTenths(face, pixels), SteppedFit(face, pixels, real))
                << face.toStdString() << " " << pixels;
    }
}

TEST(FontFitting, SecondFitDoesNoMeasuring)
{
    CProbe probe([](const CPointFont& a_Font) { return a_Font.GetPixelSize(); });
    CPointFont font;
    const qint64 before = CFontService::Get().GetMeasureCount();
    ASSERT_TRUE(FitFontHeight(font, QStringLiteral("Probe Once"), 12));
    const qint64 afterFirst = CFontService::Get().GetMeasureCount();
    EXPECT_GT(afterFirst, before);
    CPointFont again;
    ASSERT_TRUE(CreateFontForPixelHeight(again, QStringLiteral("Probe Once"), 12));
    EXPECT_EQ(CFontService::Get().GetMeasureCount(), afterFirst);
    EXPECT_EQ(again.GetTenthsOfPoint(), font.GetTenthsOfPoint());
}

TEST(FontFitting, FacesThatCannotReachTheHeight)
{
    CScopedDiagnostics diag;
    CPointFont font;
    {
        // Never tall enough: the upward walk gives up with a message.
        CProbe probe([](const CPointFont&) { return 5; });
        EXPECT_FALSE(FitFontHeight(font, QStringLiteral("Probe Short"), 16));
        EXPECT_FALSE(font.IsValid());
        ASSERT_EQ(diag.m_Messages.size(), 1);
        EXPECT_EQ(diag.m_Messages[0], QStringLiteral("字体 Probe Short 无法调整到 16 像素高！"));
        // Always too tall: the downward walk ends at 0.
        CProbe tall([](const CPointFont&) { return 100; });
        EXPECT_FALSE(FitFontHeight(font, QStringLiteral("Probe Tall"), 16));
    }
    EXPECT_EQ(CFontService::Get().GetFitCache().value(QStringLiteral("Probe Short_16")), -1);
    EXPECT_EQ(CFontService::Get().GetFitCache().value(QStringLiteral("Probe Tall_16")), -1);
    // The answer is remembered: no walk, no second message.
    const qint64 measured = CFontService::Get().GetMeasureCount();
    EXPECT_FALSE(FitFontHeight(font, QStringLiteral("Probe Short"), 16));
    EXPECT_EQ(CFontService::Get().GetMeasureCount(), measured);
    EXPECT_EQ(diag.m_Messages.size(), 1);

    EXPECT_FALSE(FitFontHeight(font, QString(), 16));
    EXPECT_FALSE(FitFontHeight(font, QStringLiteral("宋体"), 0));
    EXPECT_FALSE(FitFontHeight(font, QStringLiteral("宋体"), 100000));
}

TEST(FontFitting, RealFacesNeverComeOutTaller)
{
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    for (const char16_t* pFace : {u"宋体", u"Microsoft Sans Serif", u"Arial", u"Courier New"}) {
        const QString face = QString::fromUtf16(pFace);
        for (int height : {8, 12, 16, 24, 32}) {
            CPointFont font;
            ASSERT_TRUE(FitFontHeight(font, face, height)) << face.toStdString() << " " << height;
            const QSize extent = MeasureTextSize(font, face);
            EXPECT_LE(extent.height(), height) << face.toStdString();
            EXPECT_GE(extent.height(), height - 2) << face.toStdString() << " " << height;
        }
    }
    // The bitmap strikes of the CJK face have cells as high as their size.
    for (int height : {12, 16}) {
        CPointFont font;
        ASSERT_TRUE(FitFontHeight(font, QStringLiteral("宋体"), height));
        EXPECT_EQ(font.GetPixelSize(), height);
        EXPECT_EQ(MeasureTextSize(font, QStringLiteral("中")).height(), height);
    }
}

TEST(FontSubstitution, WindowsFacesRenderWithThePinnedFaces)
{
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    struct Case {
        const char16_t* m_pFace;
        const QString& m_Family;
    };
    const Case cases[] = {
        {u"宋体", FontSubstitution::kCjkFamily},
        {u"@宋体", FontSubstitution::kCjkFamily},
        {u"simsun", FontSubstitution::kCjkFamily},
        {u"黑体", FontSubstitution::kCjkFamily},
        {u"Microsoft Sans Serif", FontSubstitution::kSansFamily},
        {u"MS Sans Serif", FontSubstitution::kSansFamily},
        {u"Times New Roman", FontSubstitution::kSerifFamily},
        {u"Courier New", FontSubstitution::kMonoFamily},
        {u"DejaVu Sans", FontSubstitution::kSansFamily},
        {u"No Such Face", FontSubstitution::kSansFamily},
        {u"没有的字体", FontSubstitution::kCjkFamily},
    };
    for (const Case& c : cases) {
        const QString face = QString::fromUtf16(c.m_pFace);
        CPointFont font;
        ASSERT_TRUE(font.Create(120, face));
        EXPECT_EQ(font.GetFace(), face);
        EXPECT_EQ(FontSubstitution::FamiliesFor(face).first(), c.m_Family) << face.toStdString();
        EXPECT_EQ(QFontInfo(font.GetFont()).family(), c.m_Family) << face.toStdString();
        EXPECT_TRUE(font.GetFont().styleStrategy() & QFont::NoAntialias);
    }
    CPointFont font;
    EXPECT_FALSE(font.Create(0, QStringLiteral("宋体")));
    EXPECT_FALSE(font.Create(120, QString()));
    ASSERT_TRUE(font.Create(120, QString(40, u'x')));
    EXPECT_EQ(font.GetFace().size(), CPointFont::kMaxFaceLength);
    // 12 points at 96 dpi are 16 pixels; 7.5 points are 10.
    EXPECT_EQ(font.GetPixelSize(), 16);
    ASSERT_TRUE(font.Create(75, QStringLiteral("Arial")));
    EXPECT_EQ(font.GetPixelSize(), 10);
}

TEST(PointFont, AFontNotCreatedIsTheDefaultOneAndCreatingReplacesIt)
{
    // The QFont is made only when asked for; what is asked for is as before.
    CPointFont font;
    EXPECT_FALSE(font.IsValid());
    EXPECT_EQ(font.GetFont(), QFont());
    EXPECT_EQ(font.GetPixelSize(), QFont().pixelSize());

    ASSERT_TRUE(font.Create(120, QStringLiteral("宋体")));
    const CPointFont copy = font;
    font.Release();
    EXPECT_EQ(font.GetFont(), QFont());
    EXPECT_EQ(copy.GetPixelSize(), 16);
    EXPECT_EQ(copy.GetFont().families(), FontSubstitution::FamiliesFor(QStringLiteral("宋体")));

    // A copy of a font never created asks for its own default one.
    const CPointFont unused;
    const CPointFont unusedCopy = unused;
    EXPECT_EQ(unusedCopy.GetFont(), QFont());
    ASSERT_TRUE(font.Create(90, QStringLiteral("宋体")));
    EXPECT_EQ(font.GetPixelSize(), 12);
    EXPECT_FALSE(font.GetFont().kerning());
}
