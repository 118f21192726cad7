#include "model/font/FontService.h"

#include "model/diag/Diagnostics.h"
#include "model/font/FontSubstitution.h"
#include "model/strings/StringTable.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

namespace {

// Larger than any element; keeps a bad size from allocating without bound.
constexpr int kMaxOffscreenSide = 4096;
// The upward walk gives up when the em height passes this many times the
// wanted height: such a face cannot reach it.
constexpr int kMaxUpwardFactor = 4;
// Far above any element's height; larger ones would make the walk crawl
// through thousands of sizes.
constexpr int kMaxFitHeight = 512;
// The pixels of one strip of ink windows (64 KiB of RGB32).
constexpr int kInkStripPixels = 16384;
// 96 dpi in dots per meter.
constexpr int kDotsPerMeter96 = 3780;

enum class EDirection { None, Down, Up };

// What the panels' texts are made of: printable ASCII and the unified
// ideographs. One ideograph in thirty-two is enough to place the baseline; one
// that the sample misses still moves into the cell on its own.
constexpr char16_t kFirstAscii = 0x21;
constexpr char16_t kLastAscii = 0x7E;
constexpr char16_t kFirstIdeograph = 0x4E00;
constexpr char16_t kLastIdeograph = 0x9FA5;
constexpr int kIdeographStep = 32;

// The same rasterising wherever a glyph is drawn or measured.
void PrepareTextPainter(QPainter& a_Painter, const QFont& a_Font, QColor a_Colour)
{
    a_Painter.setRenderHint(QPainter::Antialiasing, false);
    a_Painter.setRenderHint(QPainter::TextAntialiasing, false);
    a_Painter.setFont(a_Font);
    a_Painter.setPen(a_Colour);
}

// A glyph drawn straight from its face, without a text layout.
struct CFaceGlyph {
    const QRawFont* m_pFace = nullptr;
    quint32 m_Index = 0;
};

// A strip of windows and a white row as wide. Anything but white is a
// glyph's 1-bit ink (RGB32 keeps its alpha byte opaque, so a row segment is
// compared whole).
class CInkStrip {
public:
    CInkStrip(int a_Width, int a_Height)
        : m_Image(CreateOffscreenImage(a_Width, a_Height)), m_White(size_t(a_Width), QRgb(0xFFFFFFFF))
    {
    }

    QImage& Image() { return m_Image; }

    // The rows that hold ink in columns [a_First, a_End), relative to the
    // baseline at row a_Baseline: the first and the last found from either
    // end, the rows between them unread.
    CFontService::CInkRows InkRows(int a_First, int a_End, int a_Baseline) const
    {
        int top = 0;
        while (top < m_Image.height() && !HasInk(top, a_First, a_End))
            ++top;
        if (top == m_Image.height())
            return {};
        int bottom = m_Image.height() - 1;
        while (!HasInk(bottom, a_First, a_End))
            --bottom;
        return {top - a_Baseline, bottom - a_Baseline};
    }

    bool HasInk(int a_First, int a_End) const
    {
        const CFontService::CInkRows ink = InkRows(a_First, a_End, 0);
        return ink.m_Bottom >= ink.m_Top;
    }

private:
    bool HasInk(int a_Row, int a_First, int a_End) const
    {
        const auto* pLine = reinterpret_cast<const QRgb*>(m_Image.constScanLine(a_Row)) + a_First;
        return std::memcmp(pLine, m_White.data(), size_t(a_End - a_First) * sizeof(QRgb)) != 0;
    }

    QImage m_Image;
    std::vector<QRgb> m_White;
};

}  // namespace

// The two faces of a pinned font, its own and the fallback after it, each
// character taken from the first that has it as the font's text does. The
// sample's characters, plain ASCII and ideographs, map to one glyph each in
// these faces, so shaping them one by one would only give the same glyphs.
class CFontService::CSampleFaces {
public:
    explicit CSampleFaces(const QFont& a_Font)
    {
        // Other faces draw as text: a symbol font, for one, maps its
        // characters its own way.
        const QStringList families = a_Font.families();
        if (!FontSubstitution::IsPinnedFamily(families.value(0)))
            return;
        m_Faces[0] = QRawFont::fromFont(a_Font);
        if (families.size() > 1) {
            m_Fallback = a_Font;
            m_Fallback->setFamilies({families.at(1)});
            m_Fallback->setStyleStrategy(QFont::StyleStrategy(a_Font.styleStrategy() | QFont::NoFontMerging));
        }
    }

    // No face for a character that neither has: it is drawn as text, by
    // whatever face Qt finds for it.
    CFaceGlyph Find(char16_t a_Char)
    {
        CFaceGlyph glyph;
        const QChar c(a_Char);
        for (size_t i = 0; i < std::size(m_Faces); ++i) {
            // The fallback costs Qt a font match: made when first needed.
            if (i == 1 && m_Fallback) {
                m_Faces[1] = QRawFont::fromFont(*m_Fallback);
                m_Fallback.reset();
            }
            const QRawFont& face = m_Faces[i];
            int count = 1;
            if (face.isValid() && face.supportsCharacter(c) &&
                face.glyphIndexesForChars(&c, 1, &glyph.m_Index, &count) && count == 1) {
                glyph.m_pFace = &face;
                return glyph;
            }
        }
        return glyph;
    }

    // The advance in whole pixels, -1 when the face gives none.
    static int AdvanceOf(const CFaceGlyph& a_Glyph)
    {
        QPointF advance;
        return a_Glyph.m_pFace->advancesForGlyphIndexes(&a_Glyph.m_Index, &advance, 1) ? qRound(advance.x()) : -1;
    }

private:
    QRawFont m_Faces[2];
    std::optional<QFont> m_Fallback;  // until its face is made
};

CFontService& CFontService::Get()
{
    static CFontService s_Service;
    return s_Service;
}

int CFontService::CellHeight(const CPointFont& a_Font)
{
    ++m_MeasureCount;
    if (m_Probe)
        return m_Probe(a_Font);
    const QFontMetrics metrics(a_Font.GetFont());
    return metrics.ascent() + metrics.descent();
}

int CFontService::FitCellHeight(const CPointFont& a_Font, QRawFont& a_Scaled)
{
    // A font made for every em of the walk costs Qt a font match each; the
    // pinned faces are scalable files, so one font of the file is scaled
    // instead, with the same metrics.
    if (m_Probe || !FontSubstitution::IsPinnedFamily(a_Font.GetFont().families().value(0)))
        return CellHeight(a_Font);
    ++m_MeasureCount;
    if (!a_Scaled.isValid())
        a_Scaled = QRawFont::fromFont(a_Font.GetFont());
    a_Scaled.setPixelSize(a_Font.GetPixelSize());
    return qRound(a_Scaled.ascent()) + qRound(a_Scaled.descent());
}

CFontService::CInkRows CFontService::InkOf(CPlacement& a_Placement, const QFont& a_Font, char16_t a_Char)
{
    if (const auto it = a_Placement.m_Ink.constFind(a_Char); it != a_Placement.m_Ink.constEnd())
        return it.value();
    MeasureInk(a_Placement, a_Font, {a_Char}, nullptr);
    return a_Placement.m_Ink.value(a_Char);
}

void CFontService::MeasureInk(CPlacement& a_Placement, const QFont& a_Font, const std::vector<char16_t>& a_Chars,
                              CSampleFaces* a_pFaces)
{
    // Each character is drawn alone in its own window, with room far beyond
    // the cell on every side, then the rows of the window that hold ink are
    // read back. The windows stand side by side in strips, each clipped to
    // itself, so that a whole sample takes a few images and painters rather
    // than one per character.
    //
    // The window of a character spans its advance and the margin on either
    // side. A glyph drawn from its face gets the room of a margin for its
    // advance instead, as no character of the sample advances further than
    // the line's height: asking for the advance would load the glyph a
    // second time, so it is asked for only when the glyph has ink a margin
    // or more right of its origin, and one that needs more room than that is
    // measured alone as text.
    const QFontMetrics metrics(a_Font);
    const int margin = metrics.height() + 2;
    const int height = 2 * margin;
    std::vector<CFaceGlyph> glyphs;
    std::vector<int> widths;
    for (const char16_t c : a_Chars) {
        const CFaceGlyph glyph = a_pFaces != nullptr ? a_pFaces->Find(c) : CFaceGlyph();
        glyphs.push_back(glyph);
        widths.push_back(glyph.m_pFace != nullptr ? 3 * margin
                                                  : std::max(0, metrics.horizontalAdvance(QChar{c})) + 2 * margin);
    }
    QGlyphRun run;
    run.setPositions({QPointF()});
    std::vector<char16_t> alone;
    size_t first = 0;
    while (first < a_Chars.size()) {
        // A window no image can hold shows no ink.
        if (widths[first] > kMaxOffscreenSide || height > kMaxOffscreenSide) {
            a_Placement.m_Ink.insert(a_Chars[first++], CInkRows());
            continue;
        }
        // Strips small enough for the allocator to reuse their memory: a
        // fresh large image costs a page fault per 4 KiB.
        const int widthLimit = std::max(widths[first], kInkStripPixels / height);
        size_t end = first;
        int stripWidth = 0;
        while (end < a_Chars.size() && widths[end] <= widthLimit - stripWidth)
            stripWidth += widths[end++];
        CInkStrip strip(stripWidth, height);
        {
            QPainter painter(&strip.Image());
            PrepareTextPainter(painter, a_Font, Qt::black);
            for (size_t i = first, left = 0; i < end; left += size_t(widths[i++])) {
                painter.setClipRect(QRect(int(left), 0, widths[i], height));
                const QPoint origin(int(left) + margin, margin);
                if (glyphs[i].m_pFace != nullptr) {
                    run.setRawFont(*glyphs[i].m_pFace);
                    run.setGlyphIndexes({glyphs[i].m_Index});
                    painter.drawGlyphRun(origin, run);
                } else {
                    painter.drawText(origin, QString(QChar{a_Chars[i]}));
                }
            }
        }
        for (size_t i = first, left = 0; i < end; left += size_t(widths[i++])) {
            int window = widths[i];
            if (glyphs[i].m_pFace != nullptr) {
                const int right = int(left) + 2 * margin;
                window = 2 * margin;
                if (strip.HasInk(right, int(left) + widths[i])) {
                    // The window ends where the advance says.
                    const int advance = CSampleFaces::AdvanceOf(glyphs[i]);
                    if (advance < 0 || advance > margin) {
                        alone.push_back(a_Chars[i]);
                        continue;
                    }
                    window = advance + 2 * margin;
                }
            }
            a_Placement.m_Ink.insert(a_Chars[i], strip.InkRows(int(left), int(left) + window, margin));
        }
        first = end;
    }
    // A glyph wider than its room is measured as text.
    if (!alone.empty())
        MeasureInk(a_Placement, a_Font, alone, nullptr);
}

CFontService::CPlacement& CFontService::PlacementOf(const CPointFont& a_Font)
{
    const QString key = a_Font.GetFont().key();
    if (const auto it = m_Placements.find(key); it != m_Placements.end())
        return it.value();
    const QFontMetrics metrics(a_Font.GetFont());
    CPlacement placement;
    placement.m_Cell = metrics.ascent() + metrics.descent();
    // For every baseline row, how many of the sampled characters keep all
    // of their ink inside the cell.
    std::vector<int> whole(size_t(std::max(0, placement.m_Cell)) + 1, 0);
    const auto count = [&](char16_t a_Char) {
        const CInkRows ink = InkOf(placement, a_Font.GetFont(), a_Char);
        if (ink.m_Bottom < ink.m_Top)
            return;
        const int last = std::min(placement.m_Cell, placement.m_Cell - 1 - ink.m_Bottom);
        for (int row = std::max(0, -ink.m_Top); row <= last; ++row)
            ++whole[size_t(row)];
    };
    std::vector<char16_t> sample;
    for (char16_t c = kFirstAscii; c <= kLastAscii; ++c)
        sample.push_back(c);
    for (int c = kFirstIdeograph; c <= kLastIdeograph; c += kIdeographStep)
        sample.push_back(char16_t(c));
    // The faces cost Qt a font match each: worth it for the whole sample
    // only, so a character outside it is drawn as text.
    CSampleFaces faces(a_Font.GetFont());
    MeasureInk(placement, a_Font.GetFont(), sample, &faces);
    for (const char16_t c : sample)
        count(c);
    // The most characters whole; among equals the row nearest the font's
    // own ascent, so a face whose ink fits keeps its placement.
    const int ascent = metrics.ascent();
    placement.m_Baseline = ascent;
    int best = -1;
    for (int row = 0; row < int(whole.size()); ++row) {
        if (whole[size_t(row)] > best ||
            (whole[size_t(row)] == best && std::abs(row - ascent) < std::abs(placement.m_Baseline - ascent))) {
            best = whole[size_t(row)];
            placement.m_Baseline = row;
        }
    }
    return m_Placements.insert(key, std::move(placement)).value();
}

CFontService::CInkRows CFontService::GetInkRows(const CPointFont& a_Font, char16_t a_Char)
{
    if (!a_Font.IsValid() || !FontSubstitution::HasFontDatabase())
        return {};
    return InkOf(PlacementOf(a_Font), a_Font.GetFont(), a_Char);
}

int CFontService::BaselineOf(CPlacement& a_Placement, const QFont& a_Font, char16_t a_Char)
{
    const CInkRows ink = InkOf(a_Placement, a_Font, a_Char);
    int baseline = a_Placement.m_Baseline;
    if (ink.m_Bottom < ink.m_Top)
        return baseline;
    if (baseline + ink.m_Bottom >= a_Placement.m_Cell)
        baseline = a_Placement.m_Cell - 1 - ink.m_Bottom;
    if (baseline + ink.m_Top < 0)
        baseline = -ink.m_Top;
    return baseline;
}

bool FitFontHeight(CPointFont& a_Font, const QString& a_Face, int a_PixelHeight)
{
    a_Font.Release();
    // Fonts need the application's font database; a run without one (a
    // command-line tool) renders no faces rather than failing inside Qt.
    if (a_Face.isEmpty() || a_PixelHeight <= 0 || a_PixelHeight > kMaxFitHeight || !FontSubstitution::HasFontDatabase())
        return false;
    CFontService& service = CFontService::Get();
    const QString key = a_Face + u'_' + QString::number(a_PixelHeight);
    if (const auto it = service.m_FitCache.constFind(key); it != service.m_FitCache.constEnd())
        return it.value() > 0 && a_Font.Create(it.value(), a_Face);

    // The walk goes a tenth of a point at a time from the wanted height in
    // points, but the cell height follows the em in whole pixels, so every
    // size of one em answers alike: it measures one size per em, the first
    // the walk meets (the largest going down, the smallest going up).
    int tenths = 10 * a_PixelHeight;
    EDirection direction = EDirection::None;
    bool fitted = false;
    QRawFont scaled;
    for (;;) {
        if (!a_Font.Create(tenths, a_Face))
            break;
        const int height = service.FitCellHeight(a_Font, scaled);
        const bool fit = (direction == EDirection::None && height == a_PixelHeight) ||
                         (direction == EDirection::Down && height <= a_PixelHeight) ||
                         (direction == EDirection::Up && height >= a_PixelHeight);
        if (fit) {
            fitted = true;
            // Crossing the height from below: take the last size under it.
            if (height > a_PixelHeight) {
                --tenths;
                fitted = a_Font.Create(tenths, a_Face);
            }
            break;
        }
        const int em = a_Font.GetPixelSize();
        if (height > a_PixelHeight) {
            tenths = em > 1 ? CPointFont::LastTenthsWithEm(em - 1) : 0;
            direction = EDirection::Down;
        } else {
            direction = EDirection::Up;
            if (em > kMaxUpwardFactor * a_PixelHeight) {
                Diagnostics::Report(FormatResText(LoadResString(kIdsFontCannotFit), {a_Face, a_PixelHeight}));
                break;
            }
            tenths = CPointFont::LastTenthsWithEm(em) + 1;
        }
        if (tenths <= 0)
            break;
    }
    if (!fitted) {
        a_Font.Release();
        tenths = -1;
    }
    service.m_FitCache.insert(key, tenths);
    return fitted;
}

bool CreateFontForPixelHeight(CPointFont& a_Font, const QString& a_Face, int a_PixelHeight)
{
    return FitFontHeight(a_Font, a_Face, a_PixelHeight);
}

QSize MeasureTextSize(const CPointFont& a_Font, const QString& a_Text)
{
    if (!a_Font.IsValid() || !FontSubstitution::HasFontDatabase())
        return {};
    CFontService& service = CFontService::Get();
    const int height = service.CellHeight(a_Font);
    return QSize(QFontMetrics(a_Font.GetFont()).horizontalAdvance(a_Text), height);
}

QImage CreateOffscreenImage(int a_Width, int a_Height)
{
    if (a_Width <= 0 || a_Height <= 0 || a_Width > kMaxOffscreenSide || a_Height > kMaxOffscreenSide)
        return {};
    QImage image(a_Width, a_Height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    image.fill(Qt::white);
    return image;
}

void DrawTextInColor(QPainter& a_Painter, const QString& a_Text, const CRect& a_Rect, const CPointFont& a_Font,
                     QColor a_Colour)
{
    if (!a_Font.IsValid() || !FontSubstitution::HasFontDatabase())
        return;
    const QFont& font = a_Font.GetFont();
    CFontService::CPlacement& placement = CFontService::Get().PlacementOf(a_Font);
    const QFontMetrics metrics(font);
    a_Painter.save();
    PrepareTextPainter(a_Painter, font, a_Colour);
    qint64 x = a_Rect.left;
    for (const QChar c : a_Text) {
        const QString glyph(c);
        a_Painter.drawText(QPoint(WrapInt32(x), WrapInt32(qint64(a_Rect.top) +
                                                          CFontService::BaselineOf(placement, font, c.unicode()))),
                           glyph);
        x += metrics.horizontalAdvance(glyph);
    }
    a_Painter.restore();
}
