#include "model/font/FontService.h"

#include "model/diag/Diagnostics.h"
#include "model/font/FontSubstitution.h"
#include "model/strings/StringTable.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Larger than any element; keeps a bad size from allocating without bound.
constexpr int kMaxOffscreenSide = 4096;
// The upward walk gives up when the em height passes this many times the
// wanted height: such a face cannot reach it.
constexpr int kMaxUpwardFactor = 4;
// Far above any element's height; larger ones would make the walk crawl
// through thousands of sizes.
constexpr int kMaxFitHeight = 512;
// 96 dpi in dots per meter.
constexpr int kDotsPerMeter96 = 3780;

enum class EDirection { None, Down, Up };

}  // namespace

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

    int tenths = 10 * a_PixelHeight;
    EDirection direction = EDirection::None;
    bool fitted = false;
    for (;;) {
        if (!a_Font.Create(tenths, a_Face))
            break;
        const int height = service.CellHeight(a_Font);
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
        if (height > a_PixelHeight) {
            --tenths;
            direction = EDirection::Down;
        } else {
            ++tenths;
            direction = EDirection::Up;
            if (a_Font.GetPixelSize() > kMaxUpwardFactor * a_PixelHeight) {
                Diagnostics::Report(FormatResText(LoadResString(kIdsFontCannotFit), {a_Face, a_PixelHeight}));
                break;
            }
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
    a_Painter.save();
    a_Painter.setRenderHint(QPainter::Antialiasing, false);
    a_Painter.setRenderHint(QPainter::TextAntialiasing, false);
    a_Painter.setFont(a_Font.GetFont());
    a_Painter.setPen(a_Colour);
    a_Painter.drawText(QPoint(a_Rect.left, a_Rect.top + QFontMetrics(a_Font.GetFont()).ascent()), a_Text);
    a_Painter.restore();
}
