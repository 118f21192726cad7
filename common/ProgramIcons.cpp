/*
 * Paints the program icons at run time instead of loading picture files. Each public function
 * picks a badge, Icon collects one pixmap per size, and DrawIcon paints the shared panel picture
 * with the badge on top. QPixmap needs a QGuiApplication, so one must exist before an icon is
 * asked for.
 */
#include "common/ProgramIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

enum class EBadge { None, DownloadArrow, RunMark };

QPixmap DrawIcon(int a_Size, EBadge a_Badge)
{
    QPixmap pixmap(a_Size, a_Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is laid out on a 32 x 32 grid: at size 16 the factor is 0.5, at 48 it is
    // 1.5, pen widths included.
    painter.scale(a_Size / 32.0, a_Size / 32.0);

    // Panel housing with its LCD window.
    painter.setPen(QPen(QColor(40, 48, 60), 1.2));
    painter.setBrush(QColor(92, 104, 120));
    painter.drawRoundedRect(QRectF(2.5, 9.5, 27, 20), 3, 3);
    painter.setBrush(QColor(170, 205, 120));
    painter.drawRect(QRectF(6, 13, 20, 9));
    painter.setPen(QPen(QColor(40, 60, 30), 1.4));
    painter.drawLine(QPointF(8, 16), QPointF(20, 16));
    painter.drawLine(QPointF(8, 19), QPointF(16, 19));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 224, 230));
    for (int key = 0; key < 4; ++key)
        painter.drawRect(QRectF(7 + key * 5, 24.5, 3, 2.5));

    if (a_Badge == EBadge::None)
        return pixmap;
    // Both badges reach below the housing's top edge at y = 9.5 (the arrow to 13, the run mark to
    // 11), so they are painted after it.
    QPainterPath badge;
    if (a_Badge == EBadge::DownloadArrow) {
        badge.moveTo(13, 1);
        badge.lineTo(19, 1);
        badge.lineTo(19, 6);
        badge.lineTo(23, 6);
        badge.lineTo(16, 13);
        badge.lineTo(9, 6);
        badge.lineTo(13, 6);
    } else {
        badge.moveTo(11, 1);
        badge.lineTo(21, 6);
        badge.lineTo(11, 11);
    }
    badge.closeSubpath();
    painter.setPen(QPen(QColor(20, 80, 30), 1));
    painter.setBrush(QColor(60, 170, 70));
    painter.drawPath(badge);
    return pixmap;
}

QIcon Icon(EBadge a_Badge)
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(DrawIcon(size, a_Badge));
    return icon;
}

}  // namespace

QIcon EditorIcon()
{
    return Icon(EBadge::None);
}

QIcon LoaderIcon()
{
    return Icon(EBadge::DownloadArrow);
}

QIcon SimulatorIcon()
{
    return Icon(EBadge::RunMark);
}
