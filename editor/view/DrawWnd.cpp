#include "editor/view/DrawWnd.h"

#include "editor/document/ElementClipboard.h"
#include "editor/view/CanvasGeometry.h"
#include "editor/view/CanvasHost.h"
#include "editor/view/ElementClipboardRules.h"
#include "editor/view/ViewStrings.h"
#include "model/bitmaplib/SingleColorBitmapLib.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/GraphElement.h"
#include "model/frame/HMIFrame.h"
#include "model/notify/Notify.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "model/strings/StringTable.h"
#include "model/util/GeometryUtils.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// XORed into the frame by DrawOutlines: over white, 255 ^ 171, 255 ^ 67 and 255 ^ 242 give 84, 188
// and 13, the colour of the insert frame below.
constexpr QRgb kOutlineColour = qRgb(171, 67, 242);
constexpr QRgb kInsertFrameColour = qRgb(84, 188, 13);
constexpr int kGridStep = 16;  // canvas pixels: a dot every 8 display pixels
// The limit for pasting; CanvasTools.cpp has its own constant for placing, so a change has to be
// made in both.
constexpr int kMaxTrendsPerScreen = 4;

// The picture under the grid; large enough for the largest canvas.
const QImage& BackgroundPicture()
{
    static const QImage s_Picture = [] {
        QImage picture(960, 640, QImage::Format_RGB32);
        picture.fill(kLcdBackground);
        return picture;
    }();
    return s_Picture;
}

quintptr ElementParam(const CGraphElement* a_pElement)
{
    return reinterpret_cast<quintptr>(a_pElement);
}

int CountTrends(const std::vector<std::unique_ptr<CGraphElement>>& a_Elements)
{
    return int(std::count_if(a_Elements.begin(), a_Elements.end(),
                             [](const auto& pElement) { return pElement->GetType() == kTypeTrend; }));
}

}  // namespace

CDrawWnd::CDrawWnd(QWidget* a_pParent) : QWidget(a_pParent)
{
    // Without tracking, Qt sends moves only while a button is down; the placing outline, the
    // cursor and the position message need them before any press.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers the whole widget with the frame, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CDrawWnd::~CDrawWnd() = default;

void CDrawWnd::SetHost(CCanvasHost* a_pHost)
{
    m_pHost = a_pHost;
    // The cached scene may still show the former host's screen.
    Redraw();
}

// The host is asked for a screen only when it has a project. Null also stands for a missing host,
// so callers need just one check.
CHMIFrame* CDrawWnd::GetCurrentScreen() const
{
    return m_pHost != nullptr && m_pHost->GetProject() != nullptr ? m_pHost->GetCurrentScreen() : nullptr;
}

bool CDrawWnd::CanEdit() const
{
    return GetCurrentScreen() != nullptr;
}

// --- Selection ---------------------------------------------------------------

bool CDrawWnd::IsSelected(const CGraphElement* a_pElement) const
{
    return std::find(m_Selection.begin(), m_Selection.end(), a_pElement) != m_Selection.end();
}

// Without an element the panel falls back to that of the current screen.
void CDrawWnd::NotifySelection(CGraphElement* a_pElement)
{
    if (a_pElement != nullptr)
        NotifyActiveView(ENotifyMessage::AttachElementToPanel, ElementParam(a_pElement));
    else
        NotifyActiveView(ENotifyMessage::ShowScreenPanel, reinterpret_cast<quintptr>(GetCurrentScreen()));
}

void CDrawWnd::SelectElement(CGraphElement* a_pElement)
{
    if (a_pElement != nullptr && m_Selection.size() == 1 && m_Selection.front() == a_pElement)
        return;
    for (CGraphElement* pSelected : m_Selection)
        pSelected->SetSelected(false);
    m_Selection.clear();
    if (a_pElement != nullptr) {
        m_Selection.push_back(a_pElement);
        a_pElement->SetSelected(true);
        InvalidateElement(a_pElement);
    }
    NotifySelection(a_pElement);
    Redraw();
}

void CDrawWnd::AddToSelection(CGraphElement* a_pElement, bool a_bNotify)
{
    if (a_pElement == nullptr)
        return;
    // An element already in the list is taken out and appended again, which makes it the reference
    // without a duplicate: adding A to A, B, C gives B, C, A.
    auto found = std::find(m_Selection.begin(), m_Selection.end(), a_pElement);
    if (found != m_Selection.end())
        m_Selection.erase(found);
    m_Selection.push_back(a_pElement);
    a_pElement->SetSelected(true);
    InvalidateElement(a_pElement);
    if (a_bNotify)
        NotifySelection(a_pElement);
}

void CDrawWnd::RemoveFromSelection(CGraphElement* a_pElement, bool a_bNotify)
{
    auto found = std::find(m_Selection.begin(), m_Selection.end(), a_pElement);
    if (found == m_Selection.end())
        return;
    m_Selection.erase(found);
    InvalidateElement(a_pElement);
    a_pElement->SetSelected(false);
    if (a_bNotify)
        NotifySelection(GetReference());
}

void CDrawWnd::ClearSelection(bool a_bNotify)
{
    // Has to run before the list is cleared, as it walks the list to find the areas to repaint.
    InvalidateSelection();
    for (CGraphElement* pSelected : m_Selection)
        pSelected->SetSelected(false);
    m_Selection.clear();
    if (a_bNotify)
        NotifySelection(nullptr);
}

void CDrawWnd::SelectAll()
{
    CHMIFrame* pScreen = GetCurrentScreen();
    if (pScreen == nullptr || pScreen->GetPartList().empty())
        return;
    for (CGraphElement* pSelected : m_Selection)
        pSelected->SetSelected(false);
    m_Selection.clear();
    // The order of the part list is kept, so the part drawn last, on top of the others, ends up
    // last in the selection too.
    for (const auto& pElement : pScreen->GetPartList()) {
        m_Selection.push_back(pElement.get());
        pElement->SetSelected(true);
    }
    InvalidateSelection();
    NotifySelection(GetReference());
    setFocus();
}

CGraphElement* CDrawWnd::ElementFromPoint(QPoint a_DisplayPoint) const
{
    // Selected elements are asked first, the latest one before the others, so a selected element
    // lying under another can still be grabbed.
    for (auto it = m_Selection.rbegin(); it != m_Selection.rend(); ++it)
        if ((*it)->HitTest(a_DisplayPoint))
            return *it;
    CHMIFrame* pScreen = GetCurrentScreen();
    if (pScreen == nullptr)
        return nullptr;
    const auto& parts = pScreen->GetPartList();
    // Backwards, because RenderScene draws the list forwards: the part drawn last is on top and
    // wins.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        if ((*it)->HitTest(a_DisplayPoint))
            return it->get();
    return nullptr;
}

// Entry i belongs to m_Selection[i]. ApplyRects depends on this order, and Aligned takes the last
// entry as the reference.
std::vector<CRect> CDrawWnd::SelectedRects() const
{
    std::vector<CRect> rects;
    rects.reserve(m_Selection.size());
    for (const CGraphElement* pElement : m_Selection)
        rects.push_back(pElement->GetRect());
    return rects;
}

// --- Geometry ----------------------------------------------------------------

CRect CDrawWnd::GetScreenRect() const
{
    // A widget of 480 by 320 canvas pixels gives a screen of 240 by 160 display pixels.
    return CRect(0, 0, width() / 2, height() / 2);
}

void CDrawWnd::SetInsertRect(const CRect& a_Rect)
{
    m_InsertRect = a_Rect;
    update();
}

void CDrawWnd::SetResizing(bool a_bOn, QPoint a_LastPoint)
{
    m_bResizing = a_bOn;
    m_ResizeLastPoint = a_LastPoint;
}

// --- Drag and rubber band ----------------------------------------------------

void CDrawWnd::BeginDrag(QPoint a_Point)
{
    if (!m_bTracking)
        return;
    m_DragStart = a_Point;
    m_DragOffset = QPoint();
    // Measured once per drag: the elements stay where they are until EndDrag, and only the offset
    // changes on the way.
    m_DragBounds = CanvasGeometry::BoundsOf(SelectedRects());
}

void CDrawWnd::DragTo(QPoint a_Point)
{
    if (!m_bTracking)
        return;
    // Resizing needs exactly one selected element; with more, pulling at a handle moves the group
    // instead.
    if (m_bResizing && m_Selection.size() == 1) {
        CGraphElement* pElement = m_Selection.front();
        NotifyActiveView(ENotifyMessage::ElementChanged, ElementParam(pElement));
        // Covers the area the element had; the second call, after ResizeByHandle, covers the new
        // one.
        InvalidateElement(pElement);
        pElement->ResizeByHandle(pElement->GetHandle(), a_Point - m_ResizeLastPoint);
        InvalidateElement(pElement);
        NotifyActiveView(ENotifyMessage::ElementChanged, ElementParam(pElement));
        // The next step is measured from here: points 10, 13 and 15 resize by 3 and then by 2.
        m_ResizeLastPoint = a_Point;
        NotifyActiveView(ENotifyMessage::RefreshSize);
        NotifyActiveView(ENotifyMessage::RefreshPosition);
        NotifyActiveView(ENotifyMessage::ElementSizeChanged, quintptr(pElement->GetWidth()), pElement->GetHeight());
        return;
    }
    // From 10 to 17 the way is 7 and the offset 4; from 10 to 3 it is -7 and -4, as long as the
    // bounds stay on the screen.
    const QPoint offset = CanvasGeometry::DragOffset(m_DragStart, a_Point, m_DragBounds, GetScreenRect());
    if (offset != m_DragOffset) {
        // No element has moved yet, so the cached scene stays valid and only the outlines are
        // drawn anew.
        m_DragOffset = offset;
        update();
    }
}

void CDrawWnd::EndDrag()
{
    if (!m_bTracking)
        return;
    const QPoint offset = m_DragOffset;
    m_DragOffset = QPoint();
    // This is where a drag really moves the elements. After a resize the offset is still null, and
    // MoveSelection does nothing.
    MoveSelection(offset.x(), offset.y());
    m_bTracking = false;
    update();
}

void CDrawWnd::BeginRubberBand(QPoint a_CanvasPoint)
{
    m_bRubberBand = true;
    // Both band points are canvas pixels, unlike the drag values, which are display pixels.
    m_BandAnchor = a_CanvasPoint;
    m_BandCorner = a_CanvasPoint;
}

void CDrawWnd::TrackRubberBand(QPoint a_CanvasPoint)
{
    if (!m_bRubberBand)
        return;
    m_BandCorner = a_CanvasPoint;
    update();
}

void CDrawWnd::EndRubberBand()
{
    if (!m_bRubberBand)
        return;
    // The band may be pulled up or to the left: from (50, 40) to (10, 20) it is normalized to
    // start at (10, 20) and end at (50, 40).
    const CRect band = CRect(m_BandAnchor.x(), m_BandAnchor.y(), m_BandCorner.x(), m_BandCorner.y()).Normalized();
    CGraphElement* pLastAdded = nullptr;
    if (CHMIFrame* pScreen = GetCurrentScreen()) {
        for (const auto& pElement : pScreen->GetPartList()) {
            if (IsSelected(pElement.get()) || !AreCornersInRect(pElement->GetCanvasRect(), band))
                continue;
            // Appended directly and not through AddToSelection, so that one notification, for the
            // last element added, is enough below. Elements selected before the band stay
            // selected.
            m_Selection.push_back(pElement.get());
            pElement->SetSelected(true);
            pLastAdded = pElement.get();
        }
    }
    // A band that caught nothing new leaves the selection and the panel as they were.
    if (pLastAdded != nullptr) {
        InvalidateSelection();
        NotifySelection(pLastAdded);
    }
    m_bRubberBand = false;
    update();
}

// --- Arrange -----------------------------------------------------------------

void CDrawWnd::ShiftSelection(QPoint a_Offset)
{
    // Invalidated before and after the move: the first call covers the places left, the second
    // those reached. The screen's edges are not checked here; MoveSelection does that before it
    // calls.
    InvalidateSelection();
    for (CGraphElement* pElement : m_Selection)
        pElement->MoveTo(pElement->GetRect().TopLeft() + a_Offset);
    InvalidateSelection();
    NotifyActiveView(ENotifyMessage::RefreshPosition);
    m_pHost->SetModified();
}

// Needs one rectangle per selected element, in the order of SelectedRects. Only the top-left
// corners are used, so the elements keep their sizes.
void CDrawWnd::ApplyRects(const std::vector<CRect>& a_Rects)
{
    InvalidateSelection();
    for (std::size_t i = 0; i < m_Selection.size(); ++i)
        m_Selection[i]->MoveTo(a_Rects[i].TopLeft());
    InvalidateSelection();
    NotifyActiveView(ENotifyMessage::RefreshPosition);
    m_pHost->SetModified();
}

// All or nothing: when CanMoveAll refuses the offset for one element, none moves, which keeps the
// group's layout. Returns true only after a move. EndDrag and the arrow keys both come through
// here.
bool CDrawWnd::MoveSelection(int a_Dx, int a_Dy)
{
    const QPoint offset(a_Dx, a_Dy);
    if (offset.isNull() || m_Selection.empty() || m_pHost == nullptr)
        return false;
    if (!CanvasGeometry::CanMoveAll(SelectedRects(), offset, GetScreenRect()))
        return false;
    ShiftSelection(offset);
    return true;
}

void CDrawWnd::AlignSelection(int a_Mode)
{
    // A single element would be its own reference, with nothing to align.
    if (m_Selection.size() < 2)
        return;
    ApplyRects(CanvasGeometry::Aligned(SelectedRects(), a_Mode));
}

void CDrawWnd::SpaceSelectionEvenly(bool a_bVertical)
{
    if (m_Selection.size() < 3)
        return;
    const std::vector<CRect> before = SelectedRects();
    const std::vector<CRect> after = CanvasGeometry::SpacedEvenly(before, a_bVertical);
    // Elements already evenly spaced do not mark the document modified.
    if (after != before)
        ApplyRects(after);
}

void CDrawWnd::CenterSelection(int a_Mode)
{
    if (m_Selection.empty())
        return;
    // The common bounds are centred and not each element, so the distances within the group stay
    // the same.
    const CRect bounds = CanvasGeometry::BoundsOf(SelectedRects());
    ShiftSelection(CanvasGeometry::CentringOffset(bounds, GetScreenRect(), a_Mode));
}

// The common part of BringToFront and SendToBack, which differ only in the CHMIFrame method they
// pass in.
void CDrawWnd::Reorder(void (CHMIFrame::*a_Reorder)(std::span<CGraphElement* const>))
{
    CHMIFrame* pScreen = GetCurrentScreen();
    if (pScreen == nullptr || m_Selection.empty())
        return;
    const CHMIFrame::PartList& parts = pScreen->GetPartList();
    // A snapshot of the order, needed because parts refers to the live list and shows the new
    // order after the call. Comparing the two keeps the document unmodified when, say, the element
    // was already in front.
    std::vector<const CGraphElement*> before;
    for (const auto& pElement : parts)
        before.push_back(pElement.get());
    (pScreen->*a_Reorder)(m_Selection);
    const bool bMoved = !std::equal(before.begin(), before.end(), parts.begin(), parts.end(),
                                    [](const CGraphElement* a, const auto& b) { return a == b.get(); });
    if (bMoved) {
        Redraw();
        m_pHost->SetModified();
    }
}

void CDrawWnd::BringToFront()
{
    Reorder(&CHMIFrame::BringToFront);
}

void CDrawWnd::SendToBack()
{
    Reorder(&CHMIFrame::SendToBack);
}

// --- Clipboard and delete ----------------------------------------------------

void CDrawWnd::Copy()
{
    if (m_Selection.empty() || m_pHost == nullptr || m_pHost->GetProject() == nullptr)
        return;
    // Each copy starts the cascade again: the first paste onto the same screen is shifted by (4,
    // 4), the second by (8, 8).
    m_PasteOffset = QPoint();
    CRH450Project* pProject = m_pHost->GetProject();
    const CHMIFrame* pScreen = GetCurrentScreen();
    // Pictures carry their bitmap along: the data may be pasted into another project.
    const QByteArray bytes =
        ElementClipboard::Encode(pProject->GetPath(), pScreen != nullptr ? pScreen->GetID() : 0, m_Selection);
    // The clipboard takes ownership of the mime data, hence release().
    QGuiApplication::clipboard()->setMimeData(ElementClipboard::ToMimeData(bytes).release());
}

void CDrawWnd::Cut()
{
    // Has to come first, since Delete frees the elements that Copy encodes.
    Copy();
    Delete();
}

void CDrawWnd::Delete()
{
    if (m_Selection.empty() || m_pHost == nullptr)
        return;
    // Out of the selection and off the panel first: only then is it freed.
    const std::vector<CGraphElement*> doomed = m_Selection;
    // Empties m_Selection, which is why the loop below runs over a copy of it.
    ClearSelection(false);
    for (CGraphElement* pElement : doomed) {
        m_pHost->RemoveElementItem(pElement);
        m_pHost->RemoveElement(pElement);
    }
    Redraw();
}

bool CDrawWnd::CanPaste() const
{
    // True does not promise a paste: PasteFromData still refuses data that does not decode or that
    // would pass the trend limit.
    return CanEdit() && ElementClipboard::HasElements(QGuiApplication::clipboard()->mimeData());
}

void CDrawWnd::Paste()
{
    if (CanEdit())
        PasteFromData(QGuiApplication::clipboard()->mimeData());
}

bool CDrawWnd::PasteFromData(const QMimeData* a_pData)
{
    CHMIFrame* pScreen = GetCurrentScreen();
    if (pScreen == nullptr || !ElementClipboard::HasElements(a_pData))
        return false;
    CRH450Project* pProject = m_pHost->GetProject();
    // A pasted picture's bitmap enters the open project's library.
    std::optional<CElementClip> clip =
        ElementClipboard::Decode(a_pData->data(QString::fromLatin1(ElementClipboard::kMimeType)));
    if (!clip || clip->m_Elements.empty())
        return false;
    const QSize display = CEditorSession::Get().GetDisplaySize();
    for (const auto& pElement : clip->m_Elements)
        if (!ElementClipboard::FitToRules(*pElement, display)) {
            m_pHost->ShowMessage(kIdsPasteDoesNotFit);
            return false;
        }
    if (pScreen->CountTrendParts() + CountTrends(clip->m_Elements) > kMaxTrendsPerScreen) {
        m_pHost->ShowMessage(kIdsTooManyTrends);
        return false;
    }

    ClearSelection(false);
    if (clip->m_ProjectPath == pProject->GetPath() && clip->m_ScreenNumber == pScreen->GetID())
        m_PasteOffset += QPoint(4, 4);
    std::vector<CRect> rects;
    for (const auto& pElement : clip->m_Elements)
        rects.push_back(pElement->GetRect());
    const CRect bounds = CanvasGeometry::BoundsOf(rects);
    // Past the display's right or bottom edge, or (data from elsewhere) before
    // its left or top edge: the copies land at the top-left corner.
    if (m_PasteOffset.x() + bounds.right > display.width() || m_PasteOffset.y() + bounds.bottom > display.height() ||
        m_PasteOffset.x() + bounds.left < 0 || m_PasteOffset.y() + bounds.top < 0)
        m_PasteOffset = QPoint(-bounds.left, -bounds.top);

    // Parts spread wider than the display are each kept on it.
    const CRect screen(QPoint(0, 0), display);
    for (auto& pElement : clip->m_Elements) {
        CGraphElement* pPasted = pElement.get();
        CRect rect = pPasted->GetRect();
        rect.Offset(m_PasteOffset.x(), m_PasteOffset.y());
        MoveRectInside(screen, rect);
        pPasted->MoveTo(rect.TopLeft());
        pPasted->SetSelected(true);
        if (!m_pHost->AddElement(std::move(pElement)))
            continue;
        m_Selection.push_back(pPasted);
    }
    InvalidateSelection();
    NotifySelection(GetReference());
    NotifyActiveView(ENotifyMessage::RebuildTree);
    return true;
}

// --- Placing -----------------------------------------------------------------

bool CDrawWnd::IsTypeOffered(int a_Type)
{
    // Unknown codes, types without a create function and types without an insert size are not
    // offered.
    const CElementType* pType = ElementTypes::Find(a_Type);
    return pType != nullptr && pType->m_Create != nullptr && pType->m_InsertKind != EInsertSize::None;
}

void CDrawWnd::StartPlacing(int a_Type)
{
    // A picture is placed at its own size, after its import.
    if (!CanEdit() || !IsTypeOffered(a_Type) || a_Type == kTypePicture)
        return;
    // The tracking flag and the rectangle are set before the tool starts: with an empty rectangle,
    // the press would end placing without an element.
    m_bTracking = true;
    m_InsertRect = CRect(QPoint(0, 0), ElementTypes::InsertSize(a_Type, CEditorSession::Get().GetDisplaySize()));
    CElementCreateTool::StartPlaceElement(*this, a_Type);
}

void CDrawWnd::ImportPicture()
{
    if (!CanEdit() || !IsTypeOffered(kTypePicture))
        return;
    const QString path = m_pHost->ChoosePictureFile();
    if (path.isEmpty())
        return;
    // A picture loaded here stays in the library even when it is refused
    // below; saving the project drops unreferenced pictures.
    CSingleColorBitmapLib& library = m_pHost->GetProject()->GetBitmapLib();
    const int id = library.LoadFromFile(path);
    // Negative ids are error codes; 0 and above stand for a loaded picture.
    if (id < 0) {
        m_pHost->ShowMessage(id == CSingleColorBitmapLib::kNotSingleColor ? kIdsNotSingleColorBitmap
                                                                          : kIdsPictureLoadFailed);
        return;
    }
    const QSize size(library.GetWidth(id), library.GetHeight(id));
    const CRect screen = GetScreenRect();
    // A picture exactly as large as the screen is still accepted.
    if (screen.Width() < size.width() || screen.Height() < size.height()) {
        m_pHost->ShowMessage(kIdsPictureTooLarge);
        return;
    }
    m_bTracking = true;
    m_InsertRect = CRect(QPoint(0, 0), size);
    // Read at the drop by CElementCreateTool::OnLButtonDown, which gives the id to the new picture
    // element.
    m_Placing.m_PictureId = id;
    m_Placing.m_PicturePath = path;
    CElementCreateTool::StartPlaceElement(*this, kTypePicture);
}

// The current tool is not changed here. The next left press goes to the placing tool, which finds
// the rectangle empty and switches to the pick tool.
void CDrawWnd::CancelPlacing()
{
    m_bTracking = false;
    m_InsertRect = CRect();
    m_Placing.m_bPlacing = false;
    Redraw();
}

CCanvasTool* CDrawWnd::FindCurrentTool()
{
    switch (m_Placing.m_CurrentTool) {
    case CCanvasTool::kPlacingTool:
        return &m_CreateTool;
    case CCanvasTool::kPickTool:
        return &m_PickTool;
    default:
        return nullptr;
    }
}

// --- Painting ----------------------------------------------------------------

void CDrawWnd::InvalidateElement(CGraphElement* a_pElement)
{
    if (a_pElement == nullptr)
        return;
    m_bSceneValid = false;
    const CRect canvas = a_pElement->GetCanvasRect();
    // The repainted area also takes in a strip above the element and a margin of 6. For a canvas
    // rectangle from (100, 60) to (140, 100) the strip runs from (100, 40) to (180, 70), and the
    // area from (94, 34) to (186, 106). Anything drawn further out would stay stale on the screen.
    const CRect label(canvas.left, canvas.top - 20, canvas.left + 80, canvas.top + 10);
    update(canvas.United(label).ToQRect().adjusted(-6, -6, 6, 6));
}

void CDrawWnd::InvalidateSelection()
{
    for (CGraphElement* pElement : m_Selection)
        InvalidateElement(pElement);
}

// Marks the scene stale as well; update() alone would show the cached scene again.
void CDrawWnd::Redraw()
{
    m_bSceneValid = false;
    update();
}

void CDrawWnd::RenderScene()
{
    // At least 1 by 1, since a QImage without area is null and cannot be painted on.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (m_Scene.size() != size)
        m_Scene = QImage(size, QImage::Format_RGB32);
    m_Scene.fill(Qt::white);
    QPainter painter(&m_Scene);
    const QImage& background = BackgroundPicture();
    painter.drawImage(0, 0, background);
    painter.setPen(Qt::white);
    // Starts one step in, so no dots lie on the edges at 0, and stops at the end of the background
    // or the canvas, whichever comes first.
    for (int y = kGridStep; y < background.height() && y < size.height(); y += kGridStep)
        for (int x = kGridStep; x < background.width() && x < size.width(); x += kGridStep)
            painter.drawPoint(x, y);

    // Drawn before the elements, so they cover it where they overlap.
    if (m_bTracking && !m_InsertRect.IsEmpty()) {
        QPen pen{QColor(kInsertFrameColour)};
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        DrawRectOutline(painter, DisplayToCanvasRect(m_InsertRect));
    }
    if (CHMIFrame* pScreen = GetCurrentScreen()) {
        for (const auto& pElement : pScreen->GetPartList())
            pElement->Draw(painter);
        // A pass of its own after all elements, so that no part higher in the list covers a
        // selection frame.
        for (const CGraphElement* pElement : m_Selection)
            pElement->DrawSelectionFrame(painter);
        if (m_Selection.size() >= 2)
            GetReference()->DrawReferenceFrame(painter);
    }
    m_bSceneValid = true;
}

void CDrawWnd::DrawOutlines(QImage& a_Frame) const
{
    std::vector<QRect> outlines;
    if (m_Placing.m_bPlacing && m_bTracking && !m_InsertRect.IsEmpty())
        outlines.push_back(DisplayToCanvasRect(m_InsertRect).ToQRect());
    // A drag shows one outline per selected element at the offset, as the elements themselves wait
    // for EndDrag. A resize changes the element directly and needs none.
    if (m_bTracking && !m_Placing.m_bPlacing && !m_bResizing && !m_DragOffset.isNull()) {
        for (const CGraphElement* pElement : m_Selection) {
            CRect rect = pElement->GetRect();
            rect.Offset(m_DragOffset.x(), m_DragOffset.y());
            outlines.push_back(DisplayToCanvasRect(rect).ToQRect());
        }
    }
    if (m_bRubberBand && m_BandAnchor != m_BandCorner)
        outlines.push_back(QRect(m_BandAnchor, m_BandCorner).normalized());
    if (outlines.empty())
        return;
    QPainter painter(&a_Frame);
    // XOR changes light and dark pixels alike; where two outlines overlap, the second one restores
    // the pixel beneath.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QColor(kOutlineColour));
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the width: 20 wide from x 0 would
    // reach pixel 20, so one is taken off to end at 19.
    for (const QRect& outline : outlines)
        painter.drawRect(outline.adjusted(0, 0, -1, -1));
}

QImage CDrawWnd::RenderFrame()
{
    if (!m_bSceneValid || m_Scene.size() != size().expandedTo(QSize(1, 1)))
        RenderScene();
    // The outlines go into this copy and never into the cached scene, so moving them needs no new
    // rendering.
    QImage frame = m_Scene;
    DrawOutlines(frame);
    return frame;
}

void CDrawWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, RenderFrame());
}

// --- Mouse and keys ----------------------------------------------------------

void CDrawWnd::UpdateCursor(QPoint a_DisplayPoint)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    int handle = kHandleNone;
    // Handles count only for a single selected element, just as in DragTo.
    if (m_Selection.size() == 1)
        handle = m_Selection.front()->HitTestHandle(a_DisplayPoint);
    if (handle == kHandleTop || handle == kHandleBottom)
        shape = Qt::SizeVerCursor;
    else if (handle == kHandleLeft || handle == kHandleRight)
        shape = Qt::SizeHorCursor;
    else if (m_bTracking || std::any_of(m_Selection.begin(), m_Selection.end(), [&](const CGraphElement* a_pElement) {
                 return a_pElement->HitTest(a_DisplayPoint);
             }))
        shape = Qt::SizeAllCursor;
    setCursor(shape);
}

void CDrawWnd::mousePressEvent(QMouseEvent* a_pEvent)
{
    if (!CanEdit()) {
        QWidget::mousePressEvent(a_pEvent);
        return;
    }
    // Tools are not given the right button; contextMenuEvent cancels placing or opens the menu.
    if (a_pEvent->button() == Qt::RightButton) {
        setFocus();
        QWidget::mousePressEvent(a_pEvent);
        return;
    }
    if (a_pEvent->button() != Qt::LeftButton)
        return;
    setFocus();
    const QPoint raw = a_pEvent->position().toPoint();
    if (CCanvasTool* pTool = FindCurrentTool()) {
        // Stored before the call, because the pick tool reads it there as the start of the rubber
        // band.
        pTool->SetLastPoint(raw);
        pTool->OnLButtonDown(*this, a_pEvent->modifiers(), CanvasToDisplayPoint(raw));
    }
}

void CDrawWnd::mouseMoveEvent(QMouseEvent* a_pEvent)
{
    if (!CanEdit())
        return;
    const QPoint raw = a_pEvent->position().toPoint();
    const QPoint display = CanvasToDisplayPoint(raw);
    if (CCanvasTool* pTool = FindCurrentTool()) {
        pTool->SetLastPoint(raw);
        pTool->OnMouseMove(*this, a_pEvent->modifiers(), display);
    }
    const CRect screen = GetScreenRect();
    // Inside the screen neither difference is negative, so x keeps its value in the unsigned
    // parameter.
    if (screen.Contains(display))
        SendToMainWnd(ENotifyMessage::MousePosition, quintptr(display.x() - screen.left), display.y() - screen.top);
    // Comes after the tool, so the shape fits the selection and sizes the tool has left.
    UpdateCursor(display);
}

void CDrawWnd::mouseReleaseEvent(QMouseEvent* a_pEvent)
{
    if (!CanEdit() || a_pEvent->button() != Qt::LeftButton)
        return;
    m_bResizing = false;
    const QPoint raw = a_pEvent->position().toPoint();
    if (CCanvasTool* pTool = FindCurrentTool()) {
        pTool->SetLastPoint(raw);
        pTool->OnLButtonUp(*this, a_pEvent->modifiers(), CanvasToDisplayPoint(raw));
    }
}

void CDrawWnd::keyPressEvent(QKeyEvent* a_pEvent)
{
    switch (a_pEvent->key()) {
    // An arrow key moves by one display pixel, without the steps of 4 a drag has. The event is
    // accepted below even when the move is refused at the screen's edge.
    case Qt::Key_Left:
        MoveSelection(-1, 0);
        break;
    case Qt::Key_Up:
        MoveSelection(0, -1);
        break;
    case Qt::Key_Right:
        MoveSelection(1, 0);
        break;
    case Qt::Key_Down:
        MoveSelection(0, 1);
        break;
    case Qt::Key_Delete:
        Delete();
        break;
    default:
        QWidget::keyPressEvent(a_pEvent);
        return;
    }
    a_pEvent->accept();
}

void CDrawWnd::contextMenuEvent(QContextMenuEvent* a_pEvent)
{
    // While placing, a request for the menu means cancel, and no menu opens.
    if (m_Placing.m_bPlacing) {
        CancelPlacing();
        return;
    }
    if (m_ContextActions.isEmpty() || m_pHost == nullptr || m_pHost->GetProject() == nullptr)
        return;
    QMenu menu(this);
    menu.addActions(m_ContextActions);
    menu.exec(a_pEvent->globalPos());
}
