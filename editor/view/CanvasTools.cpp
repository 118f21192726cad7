/*
 * Turns left-button events, which arrive in display pixels, into placing a new element or into
 * selecting, dragging and resizing existing ones. The tools work on the canvas and its
 * CPlacingState, whose m_CurrentTool decides which tool gets the next event. Placing runs from
 * StartPlaceElement through the moves to a press, which adds the element, and a release, which
 * hands over to the pick tool. A press in the pick tool may start a drag or a rubber band; its
 * moves and its release serve both.
 */
#include "editor/view/CanvasTools.h"

#include "editor/view/CanvasGeometry.h"
#include "editor/view/CanvasHost.h"
#include "editor/view/DrawWnd.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/GraphElement.h"
#include "model/element/PictureGE.h"
#include "model/frame/HMIFrame.h"
#include "model/notify/Notify.h"
#include "model/strings/StringTable.h"

#include <QCursor>

namespace {

constexpr int kMaxTrendsPerScreen = 4;

}  // namespace

void CCanvasTool::ResetToPickTool(CDrawWnd& a_Canvas)
{
    CPlacingState& placing = a_Canvas.GetPlacingState();
    placing.m_CurrentTool = kPickTool;
    placing.m_bPlacing = false;
    a_Canvas.SetInserting(false);
    a_Canvas.SetInsertRect(CRect());
    a_Canvas.Redraw();
}

// --- Placing -----------------------------------------------------------------

void CElementCreateTool::StartPlaceElement(CDrawWnd& a_Canvas, int a_Type)
{
    a_Canvas.setFocus();
    CPlacingState& placing = a_Canvas.GetPlacingState();
    placing.m_CurrentTool = kPlacingTool;
    placing.m_Type = a_Type;
    placing.m_bPlacing = true;
    // The outline starts at the canvas's corner, under the mouse.
    QCursor::setPos(a_Canvas.mapToGlobal(QPoint(0, 0)));
    a_Canvas.update();
}

void CElementCreateTool::OnMouseMove(CDrawWnd& a_Canvas, Qt::KeyboardModifiers, QPoint a_Point)
{
    if (!a_Canvas.IsInserting())
        return;
    CRect rect = a_Canvas.GetInsertRect();
    // A 40 wide outline snapped to x 140 on a 160 wide screen would end at 180, so the shift that
    // follows puts it at x 120.
    rect.MoveTo(CanvasGeometry::SnapToGrid(a_Point).x(), CanvasGeometry::SnapToGrid(a_Point).y());
    CanvasGeometry::ShiftIntoScreen(rect, a_Canvas.GetScreenRect());
    a_Canvas.SetInsertRect(rect);
}

void CElementCreateTool::OnLButtonDown(CDrawWnd& a_Canvas, Qt::KeyboardModifiers, QPoint)
{
    CPlacingState& placing = a_Canvas.GetPlacingState();
    // Recorded before the refusals below, so that OnLButtonUp still ends placing when the trend
    // limit stops the drop.
    placing.m_bPressed = true;
    // The rectangle is empty after CancelPlacing: this press places nothing and brings the pick
    // tool back.
    if (a_Canvas.GetInsertRect().IsEmpty()) {
        placing.m_bPlacing = false;
        placing.m_CurrentTool = kPickTool;
        return;
    }
    a_Canvas.update();
    CHMIFrame* pScreen = a_Canvas.GetCurrentScreen();
    // With 3 trends on the screen a fourth is accepted; with 4 the drop is refused.
    if (placing.m_Type == kTypeTrend && pScreen->CountTrendParts() >= kMaxTrendsPerScreen) {
        a_Canvas.GetHost()->ShowMessage(kIdsTooManyTrends);
        return;
    }
    std::unique_ptr<CGraphElement> pElement = ElementTypes::CreateForPlacing(placing.m_Type, a_Canvas.GetInsertRect());
    if (pElement == nullptr)
        return;
    if (auto* pPicture = dynamic_cast<CPictureGE*>(pElement.get()))
        pPicture->SetBitmapId(placing.m_PictureId);
    a_Canvas.ClearSelection(true);
    a_Canvas.SetInserting(false);
    a_Canvas.setFocus();
    // Taken before the move below empties pElement, and used only once AddElement has accepted the
    // element.
    CGraphElement* pPlaced = pElement.get();
    if (!a_Canvas.GetHost()->AddElement(std::move(pElement)))
        return;
    a_Canvas.SelectElement(pPlaced);
    a_Canvas.InvalidateElement(pPlaced);
    NotifyActiveView(ENotifyMessage::AttachElementToPanel, reinterpret_cast<quintptr>(pPlaced));
    NotifyActiveView(ENotifyMessage::RebuildTree);
}

void CElementCreateTool::OnLButtonUp(CDrawWnd& a_Canvas, Qt::KeyboardModifiers, QPoint)
{
    CPlacingState& placing = a_Canvas.GetPlacingState();
    // A release without a press while placing is ignored, and placing goes on.
    if (!placing.m_bPressed)
        return;
    a_Canvas.SetInserting(false);
    a_Canvas.SetInsertRect(CRect());
    a_Canvas.Redraw();
    placing.m_Type = 0;
    placing.m_bPressed = false;
    placing.m_PicturePath.clear();
    ResetToPickTool(a_Canvas);
}

// --- Pick --------------------------------------------------------------------

void CElementPickTool::OnLButtonDown(CDrawWnd& a_Canvas, Qt::KeyboardModifiers a_Keys, QPoint a_Point)
{
    CGraphElement* pHit = a_Canvas.ElementFromPoint(a_Point);
    if (a_Keys & Qt::ControlModifier) {
        if (pHit == nullptr) {
            a_Canvas.SetInserting(false);
            // The band runs in raw canvas pixels, hence GetLastPoint and not a_Point, which is in
            // display pixels.
            a_Canvas.BeginRubberBand(GetLastPoint());
        } else if (a_Canvas.IsSelected(pHit)) {
            a_Canvas.RemoveFromSelection(pHit, true);
            a_Canvas.SetInserting(false);
        } else {
            a_Canvas.AddToSelection(pHit, true);
            a_Canvas.SetInserting(true);
        }
    } else if (pHit == nullptr) {
        a_Canvas.ClearSelection(true);
        a_Canvas.SetInserting(false);
        a_Canvas.BeginRubberBand(GetLastPoint());
    } else {
        if (!a_Canvas.IsSelected(pHit))
            a_Canvas.ClearSelection(false);
        // An element already selected becomes the reference; the group stays.
        a_Canvas.AddToSelection(pHit, true);
        a_Canvas.SetInserting(true);
    }
    // Comes after the selection is settled, because BeginDrag measures the bounds of the selected
    // elements.
    a_Canvas.BeginDrag(a_Point);
    a_Canvas.setFocus();
    if (pHit != nullptr && pHit->HitTestHandle(a_Point) != kHandleNone)
        a_Canvas.SetResizing(true, a_Point);
}

void CElementPickTool::OnMouseMove(CDrawWnd& a_Canvas, Qt::KeyboardModifiers, QPoint a_Point)
{
    // Neither call needs a check here: each returns at once unless its own gesture is under way.
    a_Canvas.DragTo(a_Point);
    a_Canvas.TrackRubberBand(GetLastPoint());
}

void CElementPickTool::OnLButtonUp(CDrawWnd& a_Canvas, Qt::KeyboardModifiers, QPoint)
{
    a_Canvas.EndDrag();
    a_Canvas.EndRubberBand();
    ResetToPickTool(a_Canvas);
    a_Canvas.setFocus();
}
