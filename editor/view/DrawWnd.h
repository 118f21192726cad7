#pragma once
// The screen-editing canvas: the current screen at twice the panel's
// resolution over the background and its dot grid, the selection, the
// drawing tools, and the Edit and Parts operations. After each change it
// tells the view through the notifications (NotifyActiveView).
//
// Painting goes into a picture of the whole canvas that is kept until
// something on the screen changes; the outlines of placing, dragging and the
// rubber band are XOR-ed over a copy of it, so moving them repaints no element.
//
//     CDrawWnd canvas;
//     canvas.SetHost(&host);                  // project, screen, view, prompts
//     canvas.resize(host.CanvasSize());
//     canvas.StartPlacing(kTypeLamp);         // the lamp command
#include "editor/view/CanvasTools.h"
#include "model/util/Rect.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <span>
#include <vector>

class CCanvasHost;
class CGraphElement;
class CHMIFrame;
class QAction;
class QMimeData;

class CDrawWnd : public QWidget {
    Q_OBJECT
public:
    explicit CDrawWnd(QWidget* a_pParent = nullptr);
    ~CDrawWnd() override;

    void SetHost(CCanvasHost* a_pHost);
    CCanvasHost* GetHost() const { return m_pHost; }
    // Null without a host, a project or a current screen.
    CHMIFrame* GetCurrentScreen() const;

    // The selection: the elements of the current screen in the order they
    // were selected; the last is the reference of the arrange commands.
    const std::vector<CGraphElement*>& GetSelection() const { return m_Selection; }
    CGraphElement* GetReference() const { return m_Selection.empty() ? nullptr : m_Selection.back(); }
    bool IsSelected(const CGraphElement* a_pElement) const;
    // Exactly this element (null: none) is selected; nothing happens when it already is.
    void SelectElement(CGraphElement* a_pElement);
    void AddToSelection(CGraphElement* a_pElement, bool a_bNotify);
    void RemoveFromSelection(CGraphElement* a_pElement, bool a_bNotify);
    void ClearSelection(bool a_bNotify);
    void SelectAll();
    // The selected elements from the reference back, then the screen's front-most.
    CGraphElement* ElementFromPoint(QPoint a_DisplayPoint) const;

    // Display pixels: half the canvas, so a display that is not a multiple
    // of 4 is shown without its last columns or rows.
    CRect GetScreenRect() const;
    CRect GetInsertRect() const { return m_InsertRect; }
    void SetInsertRect(const CRect& a_Rect);
    bool IsInserting() const { return m_bTracking; }
    void SetInserting(bool a_bOn) { m_bTracking = a_bOn; }
    bool IsResizing() const { return m_bResizing; }
    void SetResizing(bool a_bOn, QPoint a_LastPoint = QPoint());

    // The drag of the selection and the rubber band (display and canvas pixels).
    void BeginDrag(QPoint a_Point);
    void DragTo(QPoint a_Point);
    void EndDrag();
    QPoint GetDragOffset() const { return m_DragOffset; }
    void BeginRubberBand(QPoint a_CanvasPoint);
    void TrackRubberBand(QPoint a_CanvasPoint);
    void EndRubberBand();
    bool HasRubberBand() const { return m_bRubberBand; }

    // Edit and arrange operations on the selection.
    bool MoveSelection(int a_Dx, int a_Dy);
    void AlignSelection(int a_Mode);
    void SpaceSelectionEvenly(bool a_bVertical);
    void CenterSelection(int a_Mode);
    void BringToFront();
    void SendToBack();
    void Copy();
    void Cut();
    void Delete();
    void Paste();
    // False, and nothing pasted, for data that is not whole element data of
    // this program, or that would break the trend-graph limit.
    bool PasteFromData(const QMimeData* a_pData);
    bool CanPaste() const;

    // Placing: the Parts commands. A type is offered when its class is built.
    static bool IsTypeOffered(int a_Type);
    void StartPlacing(int a_Type);
    // The picture command: the file dialog, the library import, then placing.
    void ImportPicture();
    bool IsPlacing() const { return m_Placing.m_bPlacing; }
    void CancelPlacing();
    CPlacingState& GetPlacingState() { return m_Placing; }
    CCanvasTool* FindCurrentTool();

    // The element's rectangle and label need painting again.
    void InvalidateElement(CGraphElement* a_pElement);
    void InvalidateSelection();
    void Redraw();
    // What the canvas shows now.
    QImage RenderFrame();

    // The context menu's entries (cut, copy, paste, delete): the frame's own actions.
    void SetContextMenuActions(const QList<QAction*>& a_Actions) { m_ContextActions = a_Actions; }

protected:
    void paintEvent(QPaintEvent* a_pEvent) override;
    void mousePressEvent(QMouseEvent* a_pEvent) override;
    void mouseMoveEvent(QMouseEvent* a_pEvent) override;
    void mouseReleaseEvent(QMouseEvent* a_pEvent) override;
    void keyPressEvent(QKeyEvent* a_pEvent) override;
    void contextMenuEvent(QContextMenuEvent* a_pEvent) override;

private:
    bool CanEdit() const;
    void RenderScene();
    void DrawOutlines(QImage& a_Frame) const;
    void UpdateCursor(QPoint a_DisplayPoint);
    // Moves every selected element by the offset; notifies and marks modified.
    void ShiftSelection(QPoint a_Offset);
    void ApplyRects(const std::vector<CRect>& a_Rects);
    void Reorder(void (CHMIFrame::*a_Reorder)(std::span<CGraphElement* const>));
    std::vector<CRect> SelectedRects() const;
    void NotifySelection(CGraphElement* a_pElement);

    CCanvasHost* m_pHost = nullptr;
    std::vector<CGraphElement*> m_Selection;
    bool m_bTracking = false;
    CRect m_InsertRect;
    bool m_bRubberBand = false;
    QPoint m_BandAnchor;
    QPoint m_BandCorner;
    QPoint m_DragStart;
    QPoint m_DragOffset;
    CRect m_DragBounds;
    bool m_bResizing = false;
    QPoint m_ResizeLastPoint;
    QPoint m_PasteOffset;

    CPlacingState m_Placing;
    CElementCreateTool m_CreateTool;
    CElementPickTool m_PickTool;

    QImage m_Scene;
    bool m_bSceneValid = false;
    QList<QAction*> m_ContextActions;
};
