/*
 * Implements a bar graph element: its direction and value range, its archive form, its image
 * record and a preview with a fixed fill. The record is self-contained, made of head, address, a
 * mask without tables, one packed format word and the two limits, so Compile needs no shared maps.
 * Handle hits and resizing go to the base class, with this element's minimum size. Direction and
 * size are coupled only in SetDirection; loading and copying assign the direction directly and
 * swap nothing.
 */
#include "model/element/BarGE.h"

#include "format/ImageLayout.h"
#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/util/GeometryUtils.h"

#include <QPainter>

IMPLEMENT_SERIAL(CBarGE, CGraphElement, 0)

namespace {

constexpr quint32 kArchiveVersion = 1;

constexpr quint8 kAddressCount = 1;
constexpr quint32 kOptionNoTables = 0;
constexpr int kDirectionShift = ImageLayout::kBarDirectionShift;
// Four bits are kept, so an odd direction from an archive cannot spill into the bits above the
// field.
constexpr quint32 kDirectionMask = 0xF;

}  // namespace

CBarGE::CBarGE() : CGraphElement(kTypeBar)
{
    SetOptionA(1);
    SetOptionB(1);
    m_Addr.Reset(CAddr::WidthWord, false);
}

bool CBarGE::IsHorizontal(int a_Direction)
{
    return a_Direction == DirectionLeft || a_Direction == DirectionRight;
}

// Only a change of axis swaps the sides: a 20 x 80 bar turned from up to left becomes 80 x 20,
// while up to down keeps its size. The test needs the old m_Direction, so the new one is stored
// last.
void CBarGE::SetDirection(int a_Direction)
{
    if (IsHorizontal(a_Direction) != IsHorizontal(m_Direction)) {
        const int width = GetWidth();
        SetWidth(GetHeight());
        SetHeight(width);
    }
    m_Direction = a_Direction;
}

void CBarGE::Serialize(CArchive& a_Archive)
{
    CGraphElement::Serialize(a_Archive);
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << qint32(m_DataType) << qint32(m_DataWidth) << qint32(m_Direction) << m_UpperValue
                  << m_LowerValue;
    } else {
        // The version is read only to reach the fields behind it, which must be read in the order
        // they are stored.
        a_Archive.ReadDWord();
        m_DataType = a_Archive.ReadInt();
        m_DataWidth = a_Archive.ReadInt();
        m_Direction = a_Archive.ReadInt();
        m_UpperValue = a_Archive.ReadDouble();
        m_LowerValue = a_Archive.ReadDouble();
    }
    m_Addr.Serialize(a_Archive);
}

std::unique_ptr<CGraphElement> CBarGE::Clone() const
{
    return CloneOf(*this);
}

void CBarGE::CopyFrom(const CGraphElement& a_Other)
{
    CGraphElement::CopyFrom(a_Other);
    const auto* pBar = dynamic_cast<const CBarGE*>(&a_Other);
    // Another element type has no bar fields to offer, so only the base part is copied.
    if (pBar == nullptr)
        return;
    m_DataType = pBar->m_DataType;
    m_DataWidth = pBar->m_DataWidth;
    m_Direction = pBar->m_Direction;
    m_UpperValue = pBar->m_UpperValue;
    m_LowerValue = pBar->m_LowerValue;
    m_Addr.CopyFrom(pBar->m_Addr);
}

void CBarGE::Compile(CCompileContext& a_Context)
{
    QByteArray& image = a_Context.Image();
    CompileHead(image, kAddressCount, ImageLayout::kItemMaskFirst);
    m_Addr.Compile(image);
    AppendDWord(image, kOptionNoTables);
    // Type, width and direction share one DWORD. The direction is masked first and then shifted
    // into its field, next to the bits from RangeFormatWord.
    AppendDWord(
        image, RangeFormatWord(m_DataType, m_DataWidth) | ((quint32(m_Direction) & kDirectionMask) << kDirectionShift));
    AppendRangeValues(image, m_DataType, m_UpperValue, m_LowerValue);
}

void CBarGE::Draw(QPainter& a_Painter)
{
    const CRect rect = GetCanvasRect();
    const QColor foreground(kLcdForeground);
    a_Painter.save();
    a_Painter.setRenderHint(QPainter::Antialiasing, false);
    a_Painter.fillRect(rect.ToQRect(), QColor(kLcdBackground));

    // A third of the bar, on the side it grows from.
    CRect filled = rect;
    // With top 10 and bottom 100 a third is 30 pixels: up fills 70 to 100, down fills 10 to 40.
    // The preview shows direction only and does not depend on the limits.
    const int thirdHeight = rect.Height() / 3;
    const int thirdWidth = rect.Width() / 3;
    switch (m_Direction) {
    case DirectionUp:
        filled.top = rect.bottom - thirdHeight;
        break;
    case DirectionDown:
        filled.bottom = rect.top + thirdHeight;
        break;
    case DirectionLeft:
        filled.left = rect.right - thirdWidth;
        break;
    case DirectionRight:
        filled.right = rect.left + thirdWidth;
        break;
    // A direction outside the four, possible from a damaged archive, leaves the bar unfilled; the
    // frame is still drawn.
    default:
        filled = CRect();
        break;
    }
    if (!filled.IsEmpty())
        a_Painter.fillRect(filled.ToQRect(), foreground);

    // A pen of width 0 is cosmetic, one pixel wide at any painter scale. The two outlines below,
    // one inside the other, make the frame two pixels thick.
    a_Painter.setPen(QPen(foreground, 0));
    a_Painter.setBrush(Qt::NoBrush);
    // A frame drawn inside the rectangle: its last column and row are right - 1 and bottom - 1.
    for (int inset = 0; inset < 2; ++inset)
        DrawRectOutline(a_Painter,
                        CRect(rect.left + inset, rect.top + inset, rect.right - 1 - inset, rect.bottom - 1 - inset));
    // The caller's pen, brush and render hints are restored before the handles and the label are
    // drawn.
    a_Painter.restore();
    DrawEdgeHandles(a_Painter);
    DrawLabel(a_Painter);
}

int CBarGE::HitTestHandle(QPoint a_Point)
{
    return HitTestEdgeHandles(a_Point);
}

// The same minimum of 4 x 8 pixels applies whatever the direction.
void CBarGE::ResizeByHandle(int a_Handle, QPoint a_Delta)
{
    ResizeInsideDisplay(a_Handle, a_Delta, kMinWidth, kMinHeight);
}

void CBarGE::OnPortReset()
{
    m_Addr.OnPortReset();
}

void CBarGE::OnPortsSwapped(int a_PortA, int a_PortB)
{
    m_Addr.OnPortsSwapped(a_PortA, a_PortB);
}
