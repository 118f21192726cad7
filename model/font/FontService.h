#pragma once
// Text in a font face for the canvas and the compiler: font fitting to a
// pixel height (cached for the whole run), measuring, and drawing into
// off-screen images at 96 dpi without antialiasing.
//
//     CPointFont font;
//     if (CreateFontForPixelHeight(font, u"宋体"_s, 16)) {
//         QSize extent = MeasureTextSize(font, text);
//         QImage image = CreateOffscreenImage(extent.width(), 16);
//         QPainter painter(&image);
//         DrawTextInColor(painter, text, CRect(0, 0, extent.width(), 16), font, Qt::black);
//     }
#include "model/font/PointFont.h"
#include "model/util/Rect.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QRawFont;

// Creates in a_Font the largest size whose cell height (ascent + descent)
// reaches a_PixelHeight without passing it, as found by the fitting walk.
// False (and no font) for an empty face, a height of 0 or less or above 512
// pixels, a face that cannot reach the height, or without a
// QGuiApplication; the answer is cached per face and height.
bool FitFontHeight(CPointFont& a_Font, const QString& a_Face, int a_PixelHeight);
// The same; there is one display here, so no device to choose.
bool CreateFontForPixelHeight(CPointFont& a_Font, const QString& a_Face, int a_PixelHeight);

// The text's advance width and the font's cell height.
QSize MeasureTextSize(const CPointFont& a_Font, const QString& a_Text);

// A white RGB32 image at 96 dpi; null for a size of 0 or less or beyond what
// an element can be.
QImage CreateOffscreenImage(int a_Width, int a_Height);
// Draws the text with the cell's top at a_Rect's top-left, no prefix
// processing, no clipping: character by character, each placed as its glyph
// record is, so the canvas shows what the panel shows.
//
// The font's own ascent puts the ink of some substituted faces above the
// cell (the CJK stand-in's ascent is smaller than its glyphs), so the
// baseline is the row that keeps the most of the face's characters whole,
// measured from their ink once per font. A character whose ink would still
// leave the cell moves up or down just enough to stay inside it; one taller
// than the cell keeps its top.
void DrawTextInColor(QPainter& a_Painter, const QString& a_Text, const CRect& a_Rect, const CPointFont& a_Font,
                     QColor a_Colour);

// The process-wide state behind the functions above.
class CFontService {
public:
    static CFontService& Get();

    // Tenths of a point per "face_height", -1 when nothing fits; never emptied.
    const QHash<QString, int>& GetFitCache() const { return m_FitCache; }
    // Measurements made so far (fitting steps and MeasureTextSize).
    qint64 GetMeasureCount() const { return m_MeasureCount; }

    // Tests replace the font's cell height to walk the fitting through faces
    // that no installed font has; null restores the real measure. Like the
    // real measure, a probe answers by the font's em in pixels.
    using CellHeightProbe = std::function<int(const CPointFont&)>;
    void SetCellHeightProbe(CellHeightProbe a_Probe) { m_Probe = std::move(a_Probe); }

    // Fonts whose ink has been measured for drawing, never emptied.
    qsizetype GetPlacementCount() const { return m_Placements.size(); }

    // Ink rows of one glyph relative to its baseline (negative above it).
    struct CInkRows {
        int m_Top = 0;
        int m_Bottom = -1;  // below m_Top: no ink
    };
    // The ink of a character as the font's placement measures it; none for
    // a font that is not made or without a QGuiApplication.
    CInkRows GetInkRows(const CPointFont& a_Font, char16_t a_Char);

private:
    friend bool FitFontHeight(CPointFont&, const QString&, int);
    friend QSize MeasureTextSize(const CPointFont&, const QString&);
    friend void DrawTextInColor(QPainter&, const QString&, const CRect&, const CPointFont&, QColor);

    // The faces that draw a sample's characters without a text layout.
    class CSampleFaces;
    struct CPlacement {
        int m_Cell = 0;
        int m_Baseline = 0;
        QHash<char16_t, CInkRows> m_Ink;
    };

    int CellHeight(const CPointFont& a_Font);
    // The same for the fitting walk, a_Scaled carried from step to step.
    int FitCellHeight(const CPointFont& a_Font, QRawFont& a_Scaled);
    CPlacement& PlacementOf(const CPointFont& a_Font);
    static CInkRows InkOf(CPlacement& a_Placement, const QFont& a_Font, char16_t a_Char);
    // With a_pFaces, the characters those faces have are drawn from them.
    static void MeasureInk(CPlacement& a_Placement, const QFont& a_Font, const std::vector<char16_t>& a_Chars,
                           CSampleFaces* a_pFaces);
    static int BaselineOf(CPlacement& a_Placement, const QFont& a_Font, char16_t a_Char);

    CellHeightProbe m_Probe;
    QHash<QString, int> m_FitCache;
    // By QFont::key(): faces that stand for one family share it.
    QHash<QString, CPlacement> m_Placements;
    qint64 m_MeasureCount = 0;
};
