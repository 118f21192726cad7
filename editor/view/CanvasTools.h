#pragma once
// The drawing tools. The canvas does not interpret the mouse itself: it hands
// every left-button press, move and release, in display pixels, to the
// current tool. The placing tool is current from a Parts command until the
// new element is dropped; the pick tool the rest of the time (it selects,
// drags, resizes and draws the rubber band).
#include <QPoint>
#include <QString>
#include <Qt>

class CDrawWnd;

class CCanvasTool {
public:
    enum EId : int { kPlacingTool = 0, kPickTool = 1 };

    explicit CCanvasTool(int a_Id) : m_Id(a_Id) {}
    virtual ~CCanvasTool() = default;
    CCanvasTool(const CCanvasTool&) = delete;
    CCanvasTool& operator=(const CCanvasTool&) = delete;

    int GetId() const { return m_Id; }
    // The raw canvas point of the latest mouse event, stored by the canvas.
    QPoint GetLastPoint() const { return m_LastPoint; }
    void SetLastPoint(QPoint a_Point) { m_LastPoint = a_Point; }

    virtual void OnLButtonDown(CDrawWnd& a_Canvas, Qt::KeyboardModifiers a_Keys, QPoint a_Point) = 0;
    virtual void OnMouseMove(CDrawWnd& a_Canvas, Qt::KeyboardModifiers a_Keys, QPoint a_Point) = 0;
    virtual void OnLButtonUp(CDrawWnd& a_Canvas, Qt::KeyboardModifiers a_Keys, QPoint a_Point) = 0;

    // The pick tool becomes current, placing ends and the canvas redraws.
    static void ResetToPickTool(CDrawWnd& a_Canvas);

private:
    int m_Id;
    QPoint m_LastPoint;
};

// What the placing tool is doing; one per canvas.
struct CPlacingState {
    int m_CurrentTool = CCanvasTool::kPickTool;
    bool m_bPlacing = false;  // a Parts command started placing
    int m_Type = 0;           // the type code being placed
    bool m_bPressed = false;  // the button went down while placing
    int m_PictureId = 0;      // bitmap-library id of the picture being placed
    QString m_PicturePath;
};

class CElementCreateTool : public CCanvasTool {
public:
    CElementCreateTool() : CCanvasTool(kPlacingTool) {}

    // The canvas has set its tracking flag and its insertion rectangle.
    static void StartPlaceElement(CDrawWnd& a_Canvas, int a_Type);

    void OnLButtonDown(CDrawWnd& a_Canvas, Qt::KeyboardModifiers a_Keys, QPoint a_Point) override;
    void OnMouseMove(CDrawWnd& a_Canvas, Qt::KeyboardModifiers a_Keys, QPoint a_Point) override;
    void OnLButtonUp(CDrawWnd& a_Canvas, Qt::KeyboardModifiers a_Keys, QPoint a_Point) override;
};

class CElementPickTool : public CCanvasTool {
public:
    CElementPickTool() : CCanvasTool(kPickTool) {}

    void OnLButtonDown(CDrawWnd& a_Canvas, Qt::KeyboardModifiers a_Keys, QPoint a_Point) override;
    void OnMouseMove(CDrawWnd& a_Canvas, Qt::KeyboardModifiers a_Keys, QPoint a_Point) override;
    void OnLButtonUp(CDrawWnd& a_Canvas, Qt::KeyboardModifiers a_Keys, QPoint a_Point) override;
};
