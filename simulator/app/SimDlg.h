#pragma once

#include "simulator/app/PanelPicture.h"
#include "simulator/core/runtime/PanelModel.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

class CSimRuntime;
class QMenu;

// The simulator's window: the panel picture with the LCD at twice its size,
// cut to the panel's outline. Mouse presses on the key rectangles hold keys,
// presses beside them drag the window; the timers drive the run-time.
class CSimDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTickMs = 95;  // the firmware tick
    static constexpr int kStepMs = 25;  // the pause between two main steps

    CSimDlg(CSimRuntime& a_Runtime, const CPanelModel& a_Model);

    // Takes the loaded picture: sizes the window to it, applies the outline
    // when the model asks for it, places and centres the window.
    void SetPicture(const CPanelPicture& a_Picture);
    // Starts the tick and main-step timers.
    void StartTimers();

    const CPanelPicture& GetPicture() const { return m_Picture; }
    // The right-button menu: "&Close", and the about box.
    QMenu* GetContextMenu() const { return m_Menu; }
    bool IsDragging() const { return m_DragAnchor != QPoint(-1, -1); }

    // Repaint from any thread.
    void RequestRepaint();

protected:
    void paintEvent(QPaintEvent* a_Event) override;
    void mousePressEvent(QMouseEvent* a_Event) override;
    void mouseDoubleClickEvent(QMouseEvent* a_Event) override;
    void mouseMoveEvent(QMouseEvent* a_Event) override;
    void mouseReleaseEvent(QMouseEvent* a_Event) override;
    void wheelEvent(QWheelEvent* a_Event) override;
    void keyPressEvent(QKeyEvent* a_Event) override;
    void focusOutEvent(QFocusEvent* a_Event) override;
    void closeEvent(QCloseEvent* a_Event) override;

private:
    void OnAbout();
    // Holds the key under the point; false when there is none.
    bool PressKeyAt(const QPoint& a_Point);
    // What the left button's release does: the drag ends and no key is held.
    void ReleaseMouse();

    CSimRuntime& m_Runtime;
    CPanelModel m_Model;
    CPanelPicture m_Picture;
    QTimer m_TickTimer;
    QTimer m_StepTimer;
    QMenu* m_Menu = nullptr;
    QPoint m_DragAnchor{-1, -1};
    QPoint m_DragWindowPos;
};
