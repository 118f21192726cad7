#include "simulator/app/SimDlg.h"

#include "common/ProgramIcons.h"
#include "simulator/app/SimAboutDlg.h"
#include "simulator/core/runtime/SimRuntime.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QThread>

CSimDlg::CSimDlg(CSimRuntime& a_Runtime, const CPanelModel& a_Model)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_Runtime(a_Runtime), m_Model(a_Model)
{
    setWindowTitle(QStringLiteral("QVGui"));
    setWindowIcon(SimulatorIcon());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);

    m_Menu = new QMenu(this);
    connect(m_Menu->addAction(QStringLiteral("&Close")), &QAction::triggered, this, &QWidget::close);
    // The window has no system menu of its own: its about item joins this one.
    m_Menu->addSeparator();
    connect(m_Menu->addAction(QStringLiteral("关于 Pansim(&A)...")), &QAction::triggered, this, &CSimDlg::OnAbout);

    m_TickTimer.setTimerType(Qt::PreciseTimer);
    m_TickTimer.setInterval(kTickMs);
    connect(&m_TickTimer, &QTimer::timeout, this, [this] { m_Runtime.Tick(); });
    // The firmware slept 25 ms after every main step; a timer gives the same
    // rate without blocking the window.
    m_StepTimer.setInterval(kStepMs);
    connect(&m_StepTimer, &QTimer::timeout, this, [this] { m_Runtime.Step(); });
}

void CSimDlg::SetPicture(const CPanelPicture& a_Picture)
{
    m_Picture = a_Picture;
    if (m_Model.IsShaped())
        setMask(QRegion(m_Picture.BuildOutline(), Qt::WindingFill));
    setGeometry(200, 200, m_Picture.GetWidth(), m_Picture.GetHeight());
    setFixedSize(m_Picture.GetWidth(), m_Picture.GetHeight());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void CSimDlg::OnAbout()
{
    auto* about = new CSimAboutDlg(this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

void CSimDlg::StartTimers()
{
    m_TickTimer.start();
    m_StepTimer.start();
}

void CSimDlg::RequestRepaint()
{
    if (QThread::currentThread() == thread())
        update();
    else
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

void CSimDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_Picture.GetImage());
    const QRect lcd = m_Picture.GetLcdRect();
    if (!lcd.isEmpty())
        painter.drawImage(lcd.topLeft(), m_Picture.RenderLcd(m_Runtime.GetFrame(), m_Runtime.IsBacklightOn()));
}

bool CSimDlg::PressKeyAt(const QPoint& a_Point)
{
    const int key = m_Model.HitTestKey(a_Point.x(), a_Point.y());
    if (key == 0)
        return false;
    // Only one key is held at a time.
    m_Runtime.SetKeyMask(KeyMaskOf(key));
    return true;
}

void CSimDlg::mousePressEvent(QMouseEvent* a_Event)
{
    if (a_Event->button() == Qt::RightButton) {
        m_Menu->popup(a_Event->globalPosition().toPoint());
        return;
    }
    if (a_Event->button() != Qt::LeftButton)
        return;
    // A press beside the keys drags the window (the mouse stays grabbed while the button is down).
    if (!PressKeyAt(a_Event->position().toPoint())) {
        m_DragAnchor = a_Event->globalPosition().toPoint();
        m_DragWindowPos = pos();
    }
}

void CSimDlg::mouseDoubleClickEvent(QMouseEvent* a_Event)
{
    if (a_Event->button() == Qt::LeftButton)
        PressKeyAt(a_Event->position().toPoint());
}

void CSimDlg::mouseMoveEvent(QMouseEvent* a_Event)
{
    if (!IsDragging())
        return;
    // The window follows the cursor's movement since the last point; the
    // position is tracked here because the platform may report moves later.
    const QPoint now = a_Event->globalPosition().toPoint();
    m_DragWindowPos += now - m_DragAnchor;
    m_DragAnchor = now;
    move(m_DragWindowPos);
}

void CSimDlg::mouseReleaseEvent(QMouseEvent* a_Event)
{
    if (a_Event->button() == Qt::LeftButton)
        ReleaseMouse();
}

void CSimDlg::ReleaseMouse()
{
    m_DragAnchor = QPoint(-1, -1);
    m_Runtime.SetKeyMask(0);
}

void CSimDlg::wheelEvent(QWheelEvent* a_Event)
{
    const QPoint delta = a_Event->angleDelta();
    // Only turns of the vertical wheel count, and only on panels with an encoder.
    if (m_Model.HasWheel() && (delta.y() != 0 || delta.x() == 0))
        m_Runtime.OnWheel(delta.y());
    a_Event->accept();
}

void CSimDlg::keyPressEvent(QKeyEvent* a_Event)
{
    // The PC keyboard drives no panel key; Enter, Escape and Space close.
    switch (a_Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        close();
        break;
    default:
        QWidget::keyPressEvent(a_Event);
    }
}

// A window that loses the focus (to a popup, or with its activation to
// another window) never sees the button's release: a key left held would
// keep repeating and block every screen change.
void CSimDlg::focusOutEvent(QFocusEvent* a_Event)
{
    ReleaseMouse();
    QWidget::focusOutEvent(a_Event);
}

void CSimDlg::closeEvent(QCloseEvent* a_Event)
{
    m_Runtime.SetClosing();
    m_TickTimer.stop();
    m_StepTimer.stop();
    a_Event->accept();
}
