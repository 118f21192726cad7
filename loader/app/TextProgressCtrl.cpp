/*
 * Draws a progress bar with its own text inside a sunken frame. SetPos stores the position and
 * repaints when the bar's pixel width changes, while SetWindowText schedules a repaint when the
 * text changes. Painting works out bar and text afresh from position, range and text; m_BarWidth
 * merely remembers the last width for SetPos to compare.
 */
#include "loader/app/TextProgressCtrl.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

CTextProgressCtrl::CTextProgressCtrl(QWidget* a_Parent) : QFrame(a_Parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The paint covers every pixel, so the background is never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QPalette pal = palette();
    m_BarColour = pal.color(QPalette::Highlight);
    m_BackgroundColour = pal.color(QPalette::Base);
    // The text colours are the two area colours swapped, which keeps the text in contrast on both
    // sides of the bar edge.
    m_TextOverBackgroundColour = pal.color(QPalette::Highlight);
    m_TextOverBarColour = pal.color(QPalette::Base);
}

void CTextProgressCtrl::SetRange(int a_Lower, int a_Upper)
{
    m_Min = a_Lower;
    m_Max = a_Upper;
}

double CTextProgressCtrl::Fraction() const
{
    // Callers must rule out m_Min >= m_Max first. The result is not clamped: a position beyond the
    // range gives less than 0 or more than 1.
    return double(m_Pos - m_Min) / double(m_Max - m_Min);
}

int CTextProgressCtrl::BarWidth() const
{
    // Equal bounds draw nothing; they must not divide by zero either.
    if (m_Min >= m_Max)
        return 0;
    return int(Fraction() * contentsRect().width());
}

int CTextProgressCtrl::SetPos(int a_Pos)
{
    const int previous = m_Pos;
    m_Pos = a_Pos;
    const int barWidth = BarWidth();
    // Small steps that move no pixel cost no paint: in a range of 0 to 1000 on 200 pixels,
    // position 3 still gives width 0. repaint draws at once, without waiting for the event loop.
    if (barWidth != m_BarWidth) {
        m_BarWidth = barWidth;
        repaint();
    }
    return previous;
}

int CTextProgressCtrl::StepIt()
{
    return SetPos(m_Pos + m_StepSize);
}

void CTextProgressCtrl::SetWindowText(const QString& a_Text)
{
    if (a_Text != m_Text) {
        m_Text = a_Text;
        update();
    }
}

QString CTextProgressCtrl::DisplayText() const
{
    if (!m_ShowText || m_Min >= m_Max)
        return QString();
    const int percent = int(Fraction() * 100.0);
    // Position 150 of 0 to 100 shows 100%. With the text "Load", position 50 gives "Load50%" and
    // position 0 gives "Load" alone.
    const int shown = std::min(percent, 100);
    if (!m_Text.isEmpty())
        return percent != 0 ? QStringLiteral("%1%2%").arg(m_Text).arg(shown) : m_Text;
    return percent > 0 ? QStringLiteral("%1%").arg(shown) : QString();
}

QSize CTextProgressCtrl::sizeHint() const
{
    // A font 13 pixels high gives 17, raised to 20, plus the frame above and below.
    return QSize(200, std::max(fontMetrics().height() + 4, 20) + 2 * frameWidth());
}

void CTextProgressCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect client = contentsRect();
    // Nothing is opaque-painted for us: without a bar the inside is still background.
    if (m_Min >= m_Max) {
        painter.fillRect(client, m_BackgroundColour);
        return;
    }

    // The clamp keeps the edge inside the frame when the position is out of range. The two
    // rectangles meet at split, so together they cover the inside without gap or overlap.
    const int split =
        std::clamp(client.left() + int(client.width() * Fraction()), client.left(), client.left() + client.width());
    const QRect filled(client.left(), client.top(), split - client.left(), client.height());
    const QRect empty(split, client.top(), client.left() + client.width() - split, client.height());

    painter.fillRect(filled, m_BarColour);
    painter.fillRect(empty, m_BackgroundColour);

    const QString text = DisplayText();
    if (text.isEmpty())
        return;
    // The same line twice, each clipped to its half, so it stays readable
    // where the bar edge runs through it.
    painter.setClipRect(filled);
    painter.setPen(m_TextOverBarColour);
    painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.setClipRect(empty);
    painter.setPen(m_TextOverBackgroundColour);
    painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void CTextProgressCtrl::resizeEvent(QResizeEvent* a_Event)
{
    QFrame::resizeEvent(a_Event);
    // No position within the range gives -1, so the next SetPos repaints for the new size.
    m_BarWidth = -1;
}
