#include "editor/frame/CommandIcons.h"

#include "editor/frame/CommandTable.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

// Every picture is drawn on a 16 x 16 grid and rendered at 1x and 2x.
constexpr int kGrid = 16;

void DrawPicture(QPainter& a_Painter, const QString& a_Name)
{
    a_Painter.setPen(QPen(QColor(0x30, 0x38, 0x40), 1));
    a_Painter.setBrush(QColor(0xf4, 0xf6, 0xf8));
    a_Painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    a_Painter.setPen(QColor(0x2f, 0x6f, 0xb5));
    QFont font = a_Painter.font();
    font.setPixelSize(9);
    a_Painter.setFont(font);
    a_Painter.drawText(QRectF(0, 0, kGrid, kGrid), Qt::AlignCenter, a_Name.left(2).toUpper());
}

QPixmap Render(const QString& a_Name, int a_Scale)
{
    QPixmap pixmap(kGrid * a_Scale, kGrid * a_Scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(a_Scale, a_Scale);
    DrawPicture(painter, a_Name);
    return pixmap;
}

}  // namespace

QIcon CommandIcon(int a_CommandId)
{
    static QHash<int, QIcon> s_Icons;
    const auto it = s_Icons.constFind(a_CommandId);
    if (it != s_Icons.constEnd())
        return *it;
    const CCommand* pCommand = Commands::Find(a_CommandId);
    QIcon icon;
    if (pCommand != nullptr && pCommand->m_pIcon != nullptr) {
        const QString name = QString::fromLatin1(pCommand->m_pIcon);
        icon.addPixmap(Render(name, 1));
        icon.addPixmap(Render(name, 2));
    }
    s_Icons.insert(a_CommandId, icon);
    return icon;
}
