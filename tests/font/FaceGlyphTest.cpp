#include "model/compiler/CompileContext.h"
#include "model/font/FontService.h"
#include "model/font/FontSubstitution.h"
#include "model/glyph/CharGlyph.h"
#include "model/glyph/SharedRecords.h"

#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QPainter>
#include <QtEndian>

#include <set>
#include <utility>

namespace {

// Lit pixels as (x, y) with y counted from the glyph's own baseline.
using CInk = std::set<std::pair<int, int>>;

// The character as the face draws it with nothing above or below it: alone,
// its baseline far from every edge. Only the columns of its advance count:
// ink beyond them is not what this test is about.
CInk UnclippedInk(const CPointFont& a_Font, QChar a_Char)
{
    const int advance = QFontMetrics(a_Font.GetFont()).horizontalAdvance(QString(a_Char));
    constexpr int kRoom = 100;
    QImage image(2 * kRoom, 2 * kRoom, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(a_Font.GetFont());
        painter.setPen(Qt::black);
        painter.drawText(QPoint(kRoom, kRoom), QString(a_Char));
    }
    CInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255) && x >= kRoom && x < kRoom + advance)
                ink.insert({x - kRoom, y - kRoom});
    return ink;
}

// The glyph record's lit pixels, as if its baseline were at row a_Baseline.
CInk RecordInk(const CMonoBitmap& a_Bitmap, int a_Baseline, int a_Left = 0)
{
    CInk ink;
    for (int y = 0; y < a_Bitmap.GetHeight(); ++y)
        for (int x = 0; x < a_Bitmap.GetWidth(); ++x)
            if (a_Bitmap.GetPixel(a_Left + x, y))
                ink.insert({x, y - a_Baseline});
    return ink;
}

// The row of the record at which its ink matches the unclipped drawing, or
// -1000 when no row does (rows were lost, or the glyph changed shape); a
// character without ink matches anywhere.
int BaselineOfWholeGlyph(const CMonoBitmap& a_Bitmap, const CInk& a_Unclipped, int a_Left = 0)
{
    if (a_Unclipped.empty())
        return RecordInk(a_Bitmap, 0, a_Left).empty() ? 0 : -1000;
    for (int baseline = -a_Bitmap.GetHeight(); baseline <= 2 * a_Bitmap.GetHeight(); ++baseline)
        if (RecordInk(a_Bitmap, baseline, a_Left) == a_Unclipped)
            return baseline;
    return -1000;
}

// A text drawn on the canvas's path into a cell of the pixel height.
CMonoBitmap CanvasText(const CPointFont& a_Font, const QString& a_Text, int a_Height)
{
    const int width = MeasureTextSize(a_Font, a_Text).width();
    QImage image = CreateOffscreenImage(width, a_Height);
    {
        QPainter painter(&image);
        DrawTextInColor(painter, a_Text, CRect(0, 0, width, a_Height), a_Font, Qt::black);
    }
    return CMonoBitmap::FromImage(image, qRgb(255, 255, 255));
}

// Ink rows of a character drawn alone with drawText, in a window of its
// advance and the margin on either side, as the placement must find them.
CFontService::CInkRows DrawnInkRows(const QFont& a_Font, char16_t a_Char)
{
    const QFontMetrics metrics(a_Font);
    const int margin = metrics.height() + 2;
    const int width = std::max(0, metrics.horizontalAdvance(QChar(a_Char))) + 2 * margin;
    QImage image = CreateOffscreenImage(width, 2 * margin);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(a_Font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(margin, margin), QString(QChar(a_Char)));
    }
    CFontService::CInkRows ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                if (ink.m_Bottom < ink.m_Top)
                    ink.m_Top = y - margin;
                ink.m_Bottom = y - margin;
                break;
            }
    return ink;
}

// Adds up the pixel values of the whole glyph, so a blank one gives 0.
int LitPixels(const CCharGlyph& a_Glyph)
{
    int lit = 0;
    for (int y = 0; y < a_Glyph.GetHeight(); ++y)
        for (int x = 0; x < a_Glyph.GetWidth(); ++x)
            lit += a_Glyph.GetBitmap().GetPixel(x, y);
    return lit;
}

}  // namespace

TEST(FaceGlyph, IsTheAskedHeightAndTheAdvanceWide)
{
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    for (const char16_t* pFace : {u"宋体", u"Microsoft Sans Serif"}) {
        const QString face = QString::fromUtf16(pFace);
        for (char16_t c : {u'中', u'W', u'i', u'8'}) {
            CCharGlyph glyph;
            ASSERT_TRUE(glyph.RenderFont(face, c, 16));
            CPointFont font;
            // Fits the face separately from the glyph, to have a measured advance to compare its
            // width with.
            ASSERT_TRUE(CreateFontForPixelHeight(font, face, 16));
            EXPECT_EQ(glyph.GetHeight(), 16);
            EXPECT_EQ(glyph.GetWidth(), MeasureTextSize(font, QString(QChar(c))).width());
            EXPECT_EQ(glyph.GetTotalBytes(), glyph.GetBytesPerRow() * 16);
            EXPECT_GT(LitPixels(glyph), 3) << face.toStdString() << " " << int(c);

            CCharGlyph again;
            ASSERT_TRUE(again.RenderFont(face, c, 16));
            EXPECT_EQ(again.GetBits(), glyph.GetBits());
        }
    }
    // A blank glyph is still a success and keeps its height; an empty face name is a failure.
    CCharGlyph space;
    ASSERT_TRUE(space.RenderFont(QStringLiteral("宋体"), u' ', 12));
    EXPECT_EQ(LitPixels(space), 0);
    EXPECT_EQ(space.GetHeight(), 12);
    EXPECT_FALSE(space.RenderFont(QString(), u'A', 12));
}

TEST(FaceGlyph, TextResourceInAFace)
{
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    CCompileContext context;
    // With four bytes in front the text record starts at 4. Its first byte and an offset take five
    // bytes, so the list starts at 9: a count byte, three offsets from 10 to 21, then the first
    // glyph at 22.
    context.Image() = QByteArray(4, '\0');
    const QString face = QStringLiteral("宋体");
    // Glyph kind 1 takes the face at 12 pixels.
    const quint32 text = SharedRecords::AddText(context, QStringLiteral("中a中"), face, 12, EGlyphKind::BuiltinAt8);
    ASSERT_EQ(text, 4u);
    const QByteArray& image = context.Image();
    EXPECT_EQ(quint8(image[4]), 6);
    EXPECT_EQ(qFromLittleEndian<quint32>(image.constData() + 5), 9u);
    EXPECT_EQ(quint8(image[9]), 3);
    const quint32 first = qFromLittleEndian<quint32>(image.constData() + 10);
    const quint32 second = qFromLittleEndian<quint32>(image.constData() + 14);
    EXPECT_EQ(first, 22u);
    EXPECT_EQ(qFromLittleEndian<quint32>(image.constData() + 18), first);

    CCharGlyph zhong;
    ASSERT_TRUE(zhong.RenderFont(face, u'中', 12));
    EXPECT_EQ(quint8(image[22]), 7);
    EXPECT_EQ(quint8(image[23]), zhong.GetWidth());
    EXPECT_EQ(quint8(image[24]), 12);
    EXPECT_EQ(image.mid(25, zhong.GetTotalBytes()), zhong.GetBits());
    EXPECT_EQ(second, 25u + quint32(zhong.GetTotalBytes()));
    EXPECT_EQ(context.SharedObjectMap().Find(QStringLiteral("FONT_CHAR_中_宋体_12")), first);
    // The map holds the position of the character list, not the 4 that AddText returned.
    EXPECT_EQ(context.SharedTextMap().Find(QStringLiteral("FONT_TEXT_中a中_宋体_12")), 9u);

    // Another face is another glyph.
    const qsizetype size = image.size();
    EXPECT_NE(SharedRecords::AddChar(context, u'中', QStringLiteral("黑体"), 12, EGlyphKind::BuiltinAt8), first);
    EXPECT_GT(context.Image().size(), size);
}

TEST(FaceGlyph, PinnedFaceGivesTheSamePixelsOnEveryMachine)
{
    // The bitmap strikes of the CJK stand-in for 宋体 at 16 and 12 pixels
    // (rows top down, bit 0 leftmost): 中 and A as drawn by the face, 中
    // filling all 16 rows, A on the 12-pixel baseline at row 10.
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    struct Case {
        char16_t m_Char;
        int m_Size;
        int m_Width;
        const char* m_pBits;
    };
    const Case cases[] = {
        {u'中', 16, 16, "8000800080008000fc1f84108410841084108410fc1f84108000800080008000"},
        {u'A', 12, 8, "000008081414223e41410000"},
    };
    for (const Case& c : cases) {
        CCharGlyph glyph;
        ASSERT_TRUE(glyph.RenderFont(QStringLiteral("宋体"), c.m_Char, c.m_Size));
        EXPECT_EQ(glyph.GetWidth(), c.m_Width);
        EXPECT_EQ(glyph.GetBits().toHex(), QByteArray(c.m_pBits));
    }
}

TEST(FaceGlyph, ChineseGlyphsOfTheCjkStandInKeepEveryRow)
{
    // The stand-in for 宋体 reports an ascent below its ink (at 16 pixels 12,
    // while its ideographs reach 14 rows above the baseline).
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    const QString song = QStringLiteral("宋体");
    for (const int size : {12, 16, 24}) {
        CPointFont font;
        ASSERT_TRUE(CreateFontForPixelHeight(font, song, size));
        for (const char16_t c : {u'国', u'泵'}) {
            CCharGlyph glyph;
            ASSERT_TRUE(glyph.RenderFont(song, c, size));
            const CInk unclipped = UnclippedInk(font, QChar(c));
            const QRect box = QFontMetrics(font.GetFont()).boundingRect(QChar(c));
            // The face's own box holds the ink; the record holds every row of it.
            ASSERT_FALSE(unclipped.empty());
            EXPECT_GE(unclipped.begin()->second, box.top()) << size;
            EXPECT_LE(unclipped.rbegin()->second, box.bottom()) << size;
            int rows = 0;
            for (int y = 0; y < glyph.GetHeight(); ++y)
                for (int x = 0; x < glyph.GetWidth(); ++x)
                    if (glyph.GetBitmap().GetPixel(x, y)) {
                        ++rows;
                        break;
                    }
            std::set<int> inkRows;
            for (const auto& pixel : unclipped)
                inkRows.insert(pixel.second);
            EXPECT_EQ(rows, int(inkRows.size())) << size << " " << int(c);
            EXPECT_NE(BaselineOfWholeGlyph(glyph.GetBitmap(), unclipped), -1000) << size << " " << int(c);
        }
    }
}

TEST(FaceGlyph, EverySubstitutedFaceKeepsItsGlyphsWholeAtEveryElementSize)
{
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    const QString text = QStringLiteral("国泵站行状态中Ag_|(0189");
    for (const char16_t* pFace : {u"宋体", u"黑体", u"MS Sans Serif", u"Times New Roman", u"Courier New"}) {
        const QString face = QString::fromUtf16(pFace);
        for (const int size : {8, 12, 16, 24, 32}) {
            CPointFont font;
            ASSERT_TRUE(CreateFontForPixelHeight(font, face, size));
            for (const QChar c : text) {
                CCharGlyph glyph;
                ASSERT_TRUE(glyph.RenderFont(face, c.unicode(), size));
                EXPECT_NE(BaselineOfWholeGlyph(glyph.GetBitmap(), UnclippedInk(font, c)), -1000)
                    << face.toStdString() << " " << size << " " << QString(c).toStdString();
            }
        }
    }
}

TEST(FaceGlyph, DescendersMoveUpWhereTheCellCannotHoldTheWholeFace)
{
    // At 16 pixels the ideographs fill the cell from row 0 to row 15, and a
    // "g" reaches one row lower than they do: it is raised by that row, so
    // it stays whole, a row above the line of "A" and "国". At 12 and 24
    // pixels the cell holds the whole face and all three share one baseline.
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    const QString song = QStringLiteral("宋体");
    const QString text = QStringLiteral("Ag国");
    const struct {
        int m_Size;
        int m_Baseline;  // of "A" and "国"
        int m_Raised;    // rows "g" sits above it
    } cases[] = {{12, 10, 0}, {16, 14, 1}, {24, 18, 0}};
    for (const auto& c : cases) {
        CPointFont font;
        ASSERT_TRUE(CreateFontForPixelHeight(font, song, c.m_Size));
        const CMonoBitmap canvas = CanvasText(font, text, c.m_Size);
        int left = 0;
        int baselines[3] = {};
        for (int i = 0; i < 3; ++i) {
            // The canvas shows the glyph records side by side.
            CCharGlyph glyph;
            ASSERT_TRUE(glyph.RenderFont(song, text[i].unicode(), c.m_Size));
            for (int y = 0; y < c.m_Size; ++y)
                for (int x = 0; x < glyph.GetWidth(); ++x)
                    ASSERT_EQ(canvas.GetPixel(left + x, y), glyph.GetBitmap().GetPixel(x, y))
                        << c.m_Size << " " << i << " at " << x << "," << y;
            baselines[i] = BaselineOfWholeGlyph(glyph.GetBitmap(), UnclippedInk(font, text[i]));
            left += glyph.GetWidth();
        }
        EXPECT_EQ(canvas.GetWidth(), left);
        EXPECT_EQ(baselines[0], c.m_Baseline) << c.m_Size;
        EXPECT_EQ(baselines[2], c.m_Baseline) << c.m_Size;
        EXPECT_EQ(baselines[1], c.m_Baseline - c.m_Raised) << c.m_Size;
    }
}

TEST(FaceGlyph, AFaceIsMeasuredOncePerSize)
{
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    CPointFont font;
    ASSERT_TRUE(CreateFontForPixelHeight(font, QStringLiteral("Courier New"), 20));
    const qsizetype before = CFontService::Get().GetPlacementCount();
    CanvasText(font, QStringLiteral("Ag"), 20);
    EXPECT_EQ(CFontService::Get().GetPlacementCount(), before + 1);
    CCharGlyph glyph;
    ASSERT_TRUE(glyph.RenderFont(QStringLiteral("Courier New"), u'g', 20));
    CanvasText(font, QStringLiteral("gA"), 20);
    EXPECT_EQ(CFontService::Get().GetPlacementCount(), before + 1);
}

TEST(FaceGlyph, InkIsMeasuredAsEachCharacterDrawnAloneAsText)
{
    // The placement reads the ink of its sample from glyphs drawn straight
    // from the faces; it must find what each character drawn alone as text
    // shows: the pinned faces, the CJK fallback of the Latin ones, a system
    // face that is not pinned, and characters outside the sample.
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    std::vector<char16_t> chars;
    for (char16_t c = 0x21; c <= 0x7E; ++c)
        chars.push_back(c);
    for (char16_t c = 0x4E00; c <= 0x9FA5; c += 32)
        chars.push_back(c);
    for (const char16_t c : {u' ', u'é', u'\u0301', u'。', u'丁', u'！'})
        chars.push_back(c);
    for (const char16_t* pFace : {u"宋体", u"MS Sans Serif", u"Times New Roman", u"Courier New", u"Nimbus Sans"}) {
        const QString face = QString::fromUtf16(pFace);
        for (const int size : {8, 12, 16, 18, 24, 32}) {
            CPointFont font;
            ASSERT_TRUE(CreateFontForPixelHeight(font, face, size));
            int differing = 0;
            for (const char16_t c : chars) {
                const CFontService::CInkRows drawn = DrawnInkRows(font.GetFont(), c);
                const CFontService::CInkRows measured = CFontService::Get().GetInkRows(font, c);
                const bool same = drawn.m_Top == measured.m_Top && drawn.m_Bottom == measured.m_Bottom;
                EXPECT_TRUE(same) << face.toStdString() << " " << size << " U+" << std::hex << int(c) << std::dec
                                  << ": drawn " << drawn.m_Top << ".." << drawn.m_Bottom << ", measured "
                                  << measured.m_Top << ".." << measured.m_Bottom;
                // A few cases tell the fault.
                if (!same && ++differing == 5)
                    break;
            }
        }
    }
}
