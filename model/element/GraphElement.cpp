#include "model/element/GraphElement.h"

#include "format/ImageLayout.h"
#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/diag/Diagnostics.h"
#include "model/element/ElementBlocks.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/font/FontService.h"
#include "model/glyph/BmpReader.h"
#include "model/glyph/MonoBitmap.h"
#include "model/glyph/SharedRecords.h"
#include "model/session/EditorSession.h"
#include "model/util/GeometryUtils.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <array>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CGraphElement, CObject)

namespace {

constexpr quint32 kArchiveVersion = 1;

constexpr QRgb kSelectionFrameColour = qRgb(192, 192, 192);
constexpr QRgb kReferenceFrameColour = qRgb(128, 0, 128);
constexpr QRgb kLabelColour = qRgb(255, 204, 0);
const QString kLabelFace = QStringLiteral("MS Sans Serif");
constexpr int kLabelHeight = 18;  // canvas pixels; the label sits this far above the element
constexpr QRgb kHandleColour = qRgb(255, 255, 255);
constexpr int kHandleSize = 4;  // canvas pixels

void DrawDottedRect(QPainter& a_Painter, const CRect& a_Rect, QRgb a_Colour)
{
    // Pen, brush and hint are put back at the end, so whatever is painted next keeps the caller's
    // settings.
    a_Painter.save();
    a_Painter.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 makes a cosmetic pen, one pixel wide at any scale of the painter.
    a_Painter.setPen(QPen(QColor(a_Colour), 0, Qt::DotLine));
    a_Painter.setBrush(Qt::NoBrush);
    DrawRectOutline(a_Painter, a_Rect);
    a_Painter.restore();
}

bool CreateLabelFont(CPointFont& a_Font)
{
    return CreateFontForPixelHeight(a_Font, kLabelFace, kLabelHeight);
}

// The name's extent with its top-left at the canvas rectangle's, moved up by
// the label height.
CRect LabelRect(const CPointFont& a_Font, const QString& a_Name, const CRect& a_CanvasRect)
{
    return CRect(QPoint(a_CanvasRect.left, WrapInt32(qint64(a_CanvasRect.top) - kLabelHeight)),
                 MeasureTextSize(a_Font, a_Name));
}

constexpr int kElementPixelSizes[] = {8, 12, 16, 24, 32};

int Doubled(int a_Value)
{
    return WrapInt32(qint64(a_Value) * 2);
}

}  // namespace

int ElementPixelSize(int a_SizeIndex)
{
    return a_SizeIndex >= 0 && a_SizeIndex < int(std::size(kElementPixelSizes)) ? kElementPixelSizes[a_SizeIndex] : 0;
}

bool IsBuiltinFontSize(int a_SizeIndex)
{
    return a_SizeIndex >= 0 && a_SizeIndex <= 2;
}

bool TextUsesBuiltinFont(int a_SizeIndex, bool a_bFlag)
{
    return a_SizeIndex == 0 || (IsBuiltinFontSize(a_SizeIndex) && a_bFlag);
}

bool CutTextToWidth(QString& a_Text, int a_MaxWidth, const std::function<int(const QString&)>& a_Width)
{
    bool bCut = false;
    // The whole text is measured again after each cut. At 8 pixels a character and a limit of 20,
    // abcd (32) and abc (24) are cut and ab (16) stays. An empty text ends the loop even if the
    // limit is negative.
    while (!a_Text.isEmpty() && a_Width(a_Text) > a_MaxWidth) {
        a_Text.chop(1);
        bCut = true;
    }
    return bCut;
}

CGraphElement::CGraphElement(int a_Type) : m_Type(a_Type) {}

CGraphElement::~CGraphElement() = default;

void* CGraphElement::operator new(std::size_t a_Size)
{
    return ElementBlocks::Allocate(a_Size);
}

void CGraphElement::operator delete(void* a_pElement) noexcept
{
    ElementBlocks::Free(a_pElement);
}

void CGraphElement::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        // Option B goes before option A and height before width, and the reading branch must
        // follow the same order. Selection and handle are not stored.
        a_Archive << kArchiveVersion << m_Name << m_ID << m_OptionB << m_OptionA;
        a_Archive.WriteBool(m_bDouble);
        a_Archive.WriteBool(m_bReverse);
        a_Archive << qint32(m_Height) << qint32(m_Width) << qint32(m_Type) << qint32(m_Left) << qint32(m_Top)
                  << qint32(m_InputOrder);
        return;
    }
    quint32 version = 0;
    a_Archive >> version >> m_Name >> m_ID >> m_OptionB >> m_OptionA;
    m_bDouble = a_Archive.ReadBool();
    m_bReverse = a_Archive.ReadBool();
    m_Height = a_Archive.ReadInt();
    m_Width = a_Archive.ReadInt();
    // The class decides the type: a record that claims another one would
    // compile into a screen record the panel reads as the wrong element.
    a_Archive.ReadInt();
    m_Left = a_Archive.ReadInt();
    m_Top = a_Archive.ReadInt();
    m_InputOrder = a_Archive.ReadInt();
}

std::unique_ptr<CGraphElement> CGraphElement::Clone() const
{
    return nullptr;
}

void CGraphElement::CopyFrom(const CGraphElement& a_Other)
{
    // The number is left out, so a clone has kNoId until SetID is called, and that call replaces
    // the name copied here.
    m_Name = a_Other.m_Name;
    m_OptionA = a_Other.m_OptionA;
    m_OptionB = a_Other.m_OptionB;
    m_bDouble = a_Other.m_bDouble;
    m_bReverse = a_Other.m_bReverse;
    m_Width = a_Other.m_Width;
    m_Height = a_Other.m_Height;
    m_Type = a_Other.m_Type;
    m_Left = a_Other.m_Left;
    m_Top = a_Other.m_Top;
}

void CGraphElement::Compile(CCompileContext&) {}

quint32 CGraphElement::AccessWord(int a_PasswordLevel)
{
    constexpr quint32 kLength = 1;
    constexpr int kLevelShift = 10;
    // Level 3 gives (3 << 10) + 1 = 3073.
    return (quint32(a_PasswordLevel) << kLevelShift) + kLength;
}

// Left 10 and width 16 give a right edge of 25; left 250 gives 265, of which the low byte 9 is
// kept. The caller must append the address records counted here directly after the head, before
// the option mask.
void CGraphElement::CompileHead(QByteArray& a_Image, quint8 a_AddressCount, quint16 a_ItemMask) const
{
    // One append for the whole head: every element of a compile writes one.
    // The corners' low bytes, in unsigned (wrapping) arithmetic.
    const quint8 head[ImageLayout::kElementAddressesOffset] = {
        quint8(m_Left),
        quint8(m_Top),
        quint8(quint32(m_Left) + quint32(m_Width) - 1u),
        quint8(quint32(m_Top) + quint32(m_Height) - 1u),
        a_AddressCount,
        0,
        quint8(a_ItemMask),
        quint8(a_ItemMask >> 8),
    };
    AppendBytes(a_Image, head, sizeof head);
}

qsizetype CGraphElement::CompileOptionMask(QByteArray& a_Image, quint32 a_Mask)
{
    using namespace ImageLayout;
    // Tables present among the low bits (no popcount instruction on the baseline target).
    static_assert(kOptionTableCount == 3);
    constexpr quint8 kTablesOfBits[8] = {0, 1, 1, 2, 1, 2, 2, 3};
    // Mask 5 has bits 0 and 2 set, which means two tables: 12 of the 16 bytes are kept and the
    // result is the image size minus 8. Higher mask bits are written but get no placeholder.
    const qsizetype tables = kTablesOfBits[a_Mask & 7u];
    // The mask and every placeholder are written, and only the placeholders
    // of present tables kept: one fixed-size store.
    std::array<quint8, 4 * (1 + kOptionTableCount)> bytes = {};
    qToLittleEndian(a_Mask, bytes.data());
    std::memcpy(RoomAtEnd(a_Image, qsizetype(bytes.size())), bytes.data(), bytes.size());
    CommitRoom(a_Image, 4 * (1 + tables));
    // With no table this is the end of the image, where the next append goes, so there is nothing
    // to patch at that offset.
    return a_Image.size() - 4 * tables;
}

quint32 CGraphElement::AddBitmapFile(CCompileContext& a_Context, const QString& a_Path)
{
    return SharedRecords::AddBitmapFile(a_Context, a_Path);
}

quint32 CGraphElement::AddBitmapFileAsChar(CCompileContext& a_Context, const QString& a_Path)
{
    return SharedRecords::AddBitmapFileAsChar(a_Context, a_Path);
}

quint32 CGraphElement::AddChar(CCompileContext& a_Context, char16_t a_Char, const QString& a_Face, int a_PixelSize,
                               EGlyphKind a_Kind)
{
    return SharedRecords::AddChar(a_Context, a_Char, a_Face, a_PixelSize, a_Kind);
}

quint32 CGraphElement::AddText(CCompileContext& a_Context, const QString& a_Text, const QString& a_Face,
                               int a_PixelSize, EGlyphKind a_Kind)
{
    return SharedRecords::AddText(a_Context, a_Text, a_Face, a_PixelSize, a_Kind);
}

quint32 CGraphElement::AddCharTable(CCompileContext& a_Context, const QString& a_Text, const QString& a_Face,
                                    int a_PixelSize, EGlyphKind a_Kind)
{
    return SharedRecords::AddCharTable(a_Context, a_Text, a_Face, a_PixelSize, a_Kind);
}

bool CGraphElement::LoadSingleColorBitmap(const QString& a_Path, CMonoBitmap& a_Bitmap)
{
    const EBmpError error = ReadSingleColorBmp(a_Path, a_Bitmap);
    if (error == EBmpError::None)
        return true;
    Diagnostics::Report(LoadSingleColorBitmapMessage(error, a_Path));
    return false;
}

void CGraphElement::DrawBitmapInRect(QPainter& a_Painter, const CMonoBitmap& a_Bitmap, const CRect& a_CanvasRect)
{
    if (a_Bitmap.IsEmpty())
        return;
    DrawImageInRect(a_Painter, a_Bitmap.ToImage(QColor(kLcdForeground), QColor(kLcdBackground)), a_CanvasRect);
}

void CGraphElement::DrawBitmap(QPainter& a_Painter, const CMonoBitmap& a_Bitmap) const
{
    DrawBitmapInRect(a_Painter, a_Bitmap, GetCanvasRect());
}

void CGraphElement::DrawResourceBitmapInRect(QPainter& a_Painter, const QString& a_Resource, const CRect& a_CanvasRect)
{
    const QImage picture(a_Resource);
    if (picture.isNull())
        return;
    CMonoBitmap bitmap(picture.width(), picture.height());
    // Gray 127 is lit and 128 is not. qGray takes no account of alpha, so a fully transparent
    // black pixel counts as lit.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            bitmap.SetPixel(x, y, qGray(picture.pixel(x, y)) < 128);
    DrawBitmapInRect(a_Painter, bitmap, a_CanvasRect);
}

void CGraphElement::DrawResourceBitmap(QPainter& a_Painter, const QString& a_Resource) const
{
    DrawResourceBitmapInRect(a_Painter, a_Resource, GetCanvasRect());
}

void CGraphElement::DrawImageInRect(QPainter& a_Painter, const QImage& a_Picture, const CRect& a_CanvasRect)
{
    a_Painter.save();
    // Without smoothing Qt repeats whole pixels, so the LCD dots keep sharp edges when enlarged.
    a_Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    a_Painter.drawImage(a_CanvasRect.ToQRect(), a_Picture);
    a_Painter.restore();
}

void CGraphElement::DrawBitmapFileInRect(QPainter& a_Painter, const QString& a_Path, const CRect& a_CanvasRect)
{
    CMonoBitmap bitmap;
    // A failure is passed over in silence, because a report would come back at each repaint;
    // LoadSingleColorBitmap is the variant that reports.
    if (ReadSingleColorBmp(a_Path, bitmap) == EBmpError::None)
        DrawBitmapInRect(a_Painter, bitmap, a_CanvasRect);
}

void CGraphElement::DrawBitmapFile(QPainter& a_Painter, const QString& a_Path) const
{
    DrawBitmapFileInRect(a_Painter, a_Path, GetCanvasRect());
}

void CGraphElement::Draw(QPainter& a_Painter)
{
    DrawLabel(a_Painter);
}

void CGraphElement::DrawSelectionFrame(QPainter& a_Painter) const
{
    DrawDottedRect(a_Painter, GetCanvasRect(), kSelectionFrameColour);
}

void CGraphElement::DrawReferenceFrame(QPainter& a_Painter) const
{
    DrawDottedRect(a_Painter, GetCanvasRect(), kReferenceFrameColour);
}

void CGraphElement::DrawDottedFrame(QPainter& a_Painter, QRgb a_Colour) const
{
    DrawDottedRect(a_Painter, GetCanvasRect(), a_Colour);
}

QImage CGraphElement::DrawLcdTextPicture(const QString& a_Text, int a_SizeIndex, const CPointFont* a_pFont) const
{
    QImage picture = CreateOffscreenImage(m_Width, m_Height);
    if (picture.isNull())
        return picture;
    picture.fill(QColor(m_bReverse ? kLcdForeground : kLcdBackground));
    const QColor text(m_bReverse ? kLcdBackground : kLcdForeground);
    QPainter painter(&picture);
    // The picture has its own origin, so the clip starts at 0, 0 and not at the element's position
    // on the display.
    const CRect clip(0, 0, m_Width, m_Height);
    if (a_pFont == nullptr)
        DrawBuiltinText(painter, clip, a_Text, text, a_SizeIndex);
    else
        DrawTextInColor(painter, a_Text, clip, *a_pFont, text);
    return picture;
}

void CGraphElement::DrawLabel(QPainter& a_Painter) const
{
    CPointFont font;
    if (!CEditorSession::Get().GetShowElementLabels() || m_Name.isEmpty() || !CreateLabelFont(font))
        return;
    DrawTextInColor(a_Painter, m_Name, LabelRect(font, m_Name, GetCanvasRect()), font, QColor(kLabelColour));
}

CRect CGraphElement::GetLabelRect() const
{
    CPointFont font;
    // The setting for showing labels is not asked here, so a rectangle can come back while
    // DrawLabel paints nothing.
    if (m_Name.isEmpty() || !CreateLabelFont(font))
        return CRect();
    return LabelRect(font, m_Name, GetCanvasRect());
}

void CGraphElement::MoveTo(QPoint a_TopLeft)
{
    // Nothing is held inside the display here or in SetRect; SetDouble and ResizeInsideDisplay see
    // to that themselves.
    m_Left = a_TopLeft.x();
    m_Top = a_TopLeft.y();
}

bool CGraphElement::HitTest(QPoint a_Point) const
{
    // Left 10 and width 16 accept x from 9 to 26. The 64-bit values keep left + width + 1 from
    // overflowing.
    const qint64 x = a_Point.x();
    const qint64 y = a_Point.y();
    return x >= qint64(m_Left) - 1 && x < qint64(m_Left) + m_Width + 1 && y >= qint64(m_Top) - 1 &&
           y < qint64(m_Top) + m_Height + 1;
}

void CGraphElement::OnPortReset() {}

void CGraphElement::OnPortsSwapped(int, int) {}

int CGraphElement::HitTestHandle(QPoint)
{
    return kHandleNone;
}

void CGraphElement::ResizeByHandle(int, QPoint) {}

void CGraphElement::SetRect(const CRect& a_Rect)
{
    m_Left = a_Rect.left;
    m_Top = a_Rect.top;
    m_Width = a_Rect.Width();
    m_Height = a_Rect.Height();
}

CRect CGraphElement::GetRect() const
{
    return CRect(QPoint(m_Left, m_Top), QSize(m_Width, m_Height));
}

CRect CGraphElement::GetCanvasRect() const
{
    return DisplayToCanvasRect(GetRect());
}

void CGraphElement::SetID(quint16 a_ID)
{
    m_ID = a_ID;
    // A name set earlier is lost, so SetName has to come after this call. The short code is taken
    // from the type as it is now; a later SetType does not rename the element.
    m_Name = ElementTypes::ShortCode(m_Type) + QString::number(a_ID);
}

void CGraphElement::SetDouble(bool a_bOn)
{
    // The size follows a real change of the flag, so a repeated call with the same value does not
    // double twice. m_bDouble is written last because these tests need its old value.
    if (!m_bDouble && a_bOn) {
        m_Width = Doubled(m_Width);
        m_Height = Doubled(m_Height);
    } else if (m_bDouble && !a_bOn) {
        m_Width /= 2;
        m_Height /= 2;
    }
    // Doubling keeps the top left corner, which can push the far edges out: at left 220 a width of
    // 16 becomes 32 and ends at 252 on a display 240 wide. The rectangle is then moved back; this
    // step runs even when the size did not change.
    CRect rect = GetRect();
    MoveRectInside(CRect(QPoint(0, 0), CEditorSession::Get().GetDisplaySize()), rect);
    m_Left = rect.left;
    m_Top = rect.top;
    m_bDouble = a_bOn;
}

int CGraphElement::HitTestEdgeHandles(QPoint a_Point)
{
    const qint64 x = a_Point.x();
    const qint64 y = a_Point.y();
    const qint64 left = m_Left;
    const qint64 top = m_Top;
    // With left 10 and width 16 the right edge is 26 and the centre 18, so the top handle answers
    // to x from 17 to 19.
    const qint64 right = left + m_Width;
    const qint64 bottom = top + m_Height;
    const qint64 centreX = (left + right) / 2;
    const qint64 centreY = (top + bottom) / 2;
    const auto near = [](qint64 a_A, qint64 a_B) { return std::llabs(a_A - a_B) <= 1; };
    // On a very small element the zones overlap, and the first match in the order top, right,
    // bottom, left wins. A miss is stored too, which clears the handle of an earlier test.
    if (near(y, top) && near(x, centreX))
        m_Handle = kHandleTop;
    else if (near(x, right) && near(y, centreY))
        m_Handle = kHandleRight;
    else if (near(y, bottom) && near(x, centreX))
        m_Handle = kHandleBottom;
    else if (near(x, left) && near(y, centreY))
        m_Handle = kHandleLeft;
    else
        m_Handle = kHandleNone;
    return m_Handle;
}

void CGraphElement::ResizeInsideDisplay(int a_Handle, QPoint a_Delta, int a_MinWidth, int a_MinHeight)
{
    const QSize display = CEditorSession::Get().GetDisplaySize();
    // In 64 bits a huge delta fails the limits below instead of overflowing.
    const qint64 dx = a_Delta.x();
    const qint64 dy = a_Delta.y();
    switch (a_Handle) {
    case kHandleTop:
        // The top moves and the bottom edge stays: top 10, height 20 and dy -4 give top 6, height
        // 24. With dy 15 and a minimum of 8 the height would be 5, so the drag is refused whole,
        // not cut to the limit.
        if (m_Height - dy >= a_MinHeight && m_Top + dy >= 0) {
            m_Top = int(m_Top + dy);
            m_Height = int(m_Height - dy);
        }
        break;
    case kHandleRight:
        // Here the left edge stays, so it is the far edge that is checked, against the display
        // width.
        if (const qint64 width = m_Width + dx; width >= a_MinWidth && m_Left + width <= display.width())
            m_Width = int(width);
        break;
    case kHandleBottom:
        if (const qint64 height = m_Height + dy; height >= a_MinHeight && m_Top + height <= display.height())
            m_Height = int(height);
        break;
    case kHandleLeft:
        if (m_Width - dx >= a_MinWidth && m_Left + dx >= 0) {
            m_Left = int(m_Left + dx);
            m_Width = int(m_Width - dx);
        }
        break;
    default:
        break;
    }
}

void CGraphElement::DrawEdgeHandles(QPainter& a_Painter) const
{
    if (!m_bSelected)
        return;
    const CRect canvas = GetCanvasRect();
    const int centreX = WrapInt32((qint64(canvas.left) + canvas.right) / 2);
    const int centreY = WrapInt32((qint64(canvas.top) + canvas.bottom) / 2);
    const QPoint centres[] = {
        {centreX, canvas.top}, {canvas.right, centreY}, {centreX, canvas.bottom}, {canvas.left, centreY}};
    a_Painter.save();
    a_Painter.setRenderHint(QPainter::Antialiasing, false);
    a_Painter.setPen(QPen(QColor(kHandleColour), 0));
    a_Painter.setBrush(Qt::NoBrush);
    // Stepping back by half the size centres the square: a centre x of 36 gives a square from 34
    // to 38.
    for (const QPoint& centre : centres)
        DrawRectOutline(a_Painter,
                        CRect(centre - QPoint(kHandleSize / 2, kHandleSize / 2), QSize(kHandleSize, kHandleSize)));
    a_Painter.restore();
}
