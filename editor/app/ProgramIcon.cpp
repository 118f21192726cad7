/*
 * Draws a text panel icon in four sizes. ProgramIcon builds it on its first call and returns the
 * same icon afterwards; a QGuiApplication must exist by then, because QPixmap needs one.
 */
#include "editor/app/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap Draw(int a_Size)
{
    QPixmap pixmap(a_Size, a_Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is laid out on a 32 x 32 grid: at size 64 the factor is 2, and the 1.5 pen
    // becomes 3 pixels wide.
    painter.scale(a_Size / 32.0, a_Size / 32.0);
    // The panel's case
    painter.setPen(QPen(QColor(0x30, 0x38, 0x40), 1.5));
    painter.setBrush(QColor(0xd8, 0xdd, 0xe2));
    painter.drawRoundedRect(QRectF(2, 3, 28, 26), 3, 3);
    // The LCD with two lines of text
    painter.setBrush(QColor(0x9c, 0xc4, 0x5a));
    painter.drawRect(QRectF(5, 6, 22, 10));
    painter.setPen(QPen(QColor(0x25, 0x3a, 0x10), 1.5));
    painter.drawLine(QPointF(8, 9.5), QPointF(20, 9.5));
    painter.drawLine(QPointF(8, 12.8), QPointF(16, 12.8));
    // The keypad
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x6f, 0xb5));
    // The keys start at x = 6, 11.5, 17 and 22.5; the last ends at 26.5, inside the case.
    for (int i = 0; i < 4; ++i)
        painter.drawRoundedRect(QRectF(6 + i * 5.5, 20, 4, 5), 1, 1);
    return pixmap;
}

}  // namespace

QIcon ProgramIcon()
{
    static const QIcon s_Icon = [] {
        QIcon icon;
        for (int size : {16, 32, 48, 64})
            icon.addPixmap(Draw(size));
        return icon;
    }();
    return s_Icon;
}
