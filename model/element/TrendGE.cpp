/*
 * Carries a trend's register address, data format, value range, point count and sampling period
 * through storing, copying and compiling. The compiled record names its sample buffer by an index
 * looked up in the project's sample table from the address, period and point count, so a change to
 * one of these can lead to another buffer. On the canvas a fixed sample curve is scaled to the
 * box; no register data is involved.
 */
#include "model/element/TrendGE.h"

#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/project/RH450Project.h"

#include <QPainter>

IMPLEMENT_SERIAL(CTrendGE, CGraphElement, 0)

namespace {

constexpr quint32 kArchiveVersion = 1;

constexpr quint32 kOptionNoTables = 0;
// The trend data before the channel records: four 32-bit words.
constexpr quint32 kTrendDataWords = 4;
constexpr quint16 kChannelCount = 1;
constexpr int kAxisPenWidth = 2;  // canvas pixels
constexpr int kTickLength = 4;    // canvas pixels

}  // namespace

CTrendGE::CTrendGE() : CGraphElement(kTypeTrend)
{
    SetOptionA(1);
    SetOptionB(1);
    m_Addr.Reset(CAddr::WidthWord, false);
}

void CTrendGE::Serialize(CArchive& a_Archive)
{
    CGraphElement::Serialize(a_Archive);
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << qint32(m_DataType) << qint32(m_DataWidth) << m_UpperValue << m_LowerValue
                  << qint32(m_Points) << qint32(m_SamplingPeriod);
    } else {
        // The version is read only to move past it; the fields follow in the order they were
        // stored.
        a_Archive.ReadDWord();
        m_DataType = a_Archive.ReadInt();
        m_DataWidth = a_Archive.ReadInt();
        m_UpperValue = a_Archive.ReadDouble();
        m_LowerValue = a_Archive.ReadDouble();
        m_Points = a_Archive.ReadInt();
        m_SamplingPeriod = a_Archive.ReadInt();
    }
    // The address comes last in both directions, so one call after the branches serves storing and
    // loading.
    m_Addr.Serialize(a_Archive);
}

std::unique_ptr<CGraphElement> CTrendGE::Clone() const
{
    return CloneOf(*this);
}

void CTrendGE::CopyFrom(const CGraphElement& a_Other)
{
    CGraphElement::CopyFrom(a_Other);
    const auto* pTrend = dynamic_cast<const CTrendGE*>(&a_Other);
    if (pTrend == nullptr)
        return;
    // Reached only for another trend; for other element types just the base part has been copied.
    m_DataType = pTrend->m_DataType;
    m_DataWidth = pTrend->m_DataWidth;
    m_UpperValue = pTrend->m_UpperValue;
    m_LowerValue = pTrend->m_LowerValue;
    m_Points = pTrend->m_Points;
    m_SamplingPeriod = pTrend->m_SamplingPeriod;
    m_Addr.CopyFrom(pTrend->m_Addr);
}

void CTrendGE::Compile(CCompileContext& a_Context)
{
    const CRH450Project* pProject = a_Context.GetProject();
    // Without a project there is no sample table to search, and the record takes buffer 0.
    const int buffer =
        pProject != nullptr ? pProject->GetTrendSampleTable().IndexOf(m_Addr, m_SamplingPeriod, m_Points) : 0;
    QByteArray& image = a_Context.Image();
    CompileHead(image, 0, 0);
    AppendDWord(image, kOptionNoTables);
    AppendDWord(image, kTrendDataWords);
    AppendWord(image, quint16(buffer));
    AppendWord(image, quint16(m_Points));
    AppendWord(image, 0);
    AppendWord(image, kChannelCount);
    // The one channel record follows right after its offset.
    AppendDWord(image, quint32(image.size() + 4));
    // The channel record starts here, at the offset just written. That offset was the image size
    // before its own 4 bytes plus 4: with 100 bytes present it reads 104. Anything appended in
    // between would make it point to the wrong place.
    AppendDWord(image, RangeFormatWord(m_DataType, m_DataWidth));
    AppendRangeValues(image, m_DataType, m_UpperValue, m_LowerValue);
}

void CTrendGE::Draw(QPainter& a_Painter)
{
    const CRect rect = GetCanvasRect();
    // 64-bit arithmetic: a damaged record may carry any size.
    const qint64 w = rect.Width();
    const qint64 h = rect.Height();
    // Coordinates are computed in 64 bits and narrowed only here, when the point is made.
    const auto point = [](qint64 a_X, qint64 a_Y) { return QPoint(WrapInt32(a_X), WrapInt32(a_Y)); };
    // The pen and render hint set below are undone by the restore, so the handles and the label
    // are drawn with the painter's earlier state.
    a_Painter.save();
    a_Painter.setRenderHint(QPainter::Antialiasing, false);
    a_Painter.fillRect(rect.ToQRect(), QColor(kLcdBackground));
    a_Painter.setPen(QPen(QColor(kLcdForeground), kAxisPenWidth));
    // The axes along the left and bottom edges, ticks at the quarter heights.
    a_Painter.drawLine(rect.left, rect.top, rect.left, rect.bottom);
    a_Painter.drawLine(rect.left, rect.bottom, rect.right, rect.bottom);
    for (int quarter = 1; quarter < 4; ++quarter) {
        // Multiplying before dividing keeps the rounding small: a height of 10 puts the ticks at
        // 2, 5 and 7, where 10 / 4 taken first would give 2, 4 and 6.
        const qint64 y = rect.top + h * quarter / 4;
        a_Painter.drawLine(point(rect.left, y), point(qint64(rect.left) + kTickLength, y));
    }
    // In a box of 120 by 120 with its corner at 0, 0 the curve runs through (0, 80), (30, 30),
    // (60, 90), (90, 60) and (120, 90).
    const QPoint curve[] = {point(rect.left, rect.bottom - h / 3), point(rect.left + w / 4, rect.top + h / 4),
                            point(rect.left + w / 2, rect.bottom - h / 4),
                            point(rect.left + 3 * w / 4, rect.bottom - h / 2), point(rect.right, rect.top + 3 * h / 4)};
    a_Painter.drawPolyline(curve, int(std::size(curve)));
    a_Painter.restore();
    DrawEdgeHandles(a_Painter);
    DrawLabel(a_Painter);
}

int CTrendGE::HitTestHandle(QPoint a_Point)
{
    return HitTestEdgeHandles(a_Point);
}

void CTrendGE::ResizeByHandle(int a_Handle, QPoint a_Delta)
{
    ResizeInsideDisplay(a_Handle, a_Delta, kMinSide, kMinSide);
}

void CTrendGE::OnPortReset()
{
    // This is the same address that Compile passes to the sample table lookup.
    m_Addr.OnPortReset();
}

void CTrendGE::OnPortsSwapped(int a_PortA, int a_PortB)
{
    m_Addr.OnPortsSwapped(a_PortA, a_PortB);
}
