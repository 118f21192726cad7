#include "editor/view/TreeIcons.h"

#include "editor/controls/PaintedIcon.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kGrid = 16;

// The letters are UTF-8, which the drawing code has to decode explicitly.
struct CTreePicture {
    int m_Id;
    const char* m_pLetters;
    QRgb m_Colour;
};

// Roots and settings in blue-grey, screens in blue, elements each in their own colour.
const CTreePicture kPictures[] = {
    {191, "S", qRgb(0x2f, 0x6f, 0xb5)},  {192, "G", qRgb(0x50, 0x60, 0x70)}, {193, "!", qRgb(0xc0, 0x40, 0x30)},
    {194, "L", qRgb(0xd0, 0x90, 0x00)},  {195, "K", qRgb(0x40, 0x80, 0x40)}, {196, "T", qRgb(0x30, 0x30, 0x30)},
    {197, "D", qRgb(0x80, 0x40, 0x90)},  {198, "N", qRgb(0x20, 0x70, 0x80)}, {199, "B", qRgb(0x90, 0x60, 0x20)},
    {200, "~", qRgb(0x20, 0x60, 0xa0)},  {201, "P", qRgb(0x60, 0x60, 0x60)}, {202, "A", qRgb(0x70, 0x50, 0x30)},
    {203, "C", qRgb(0x50, 0x60, 0x70)},  {204, "P", qRgb(0x50, 0x60, 0x70)}, {205, "", qRgb(0x50, 0x60, 0x70)},
    {206, "文", qRgb(0x50, 0x60, 0x70)}, {207, "S", qRgb(0x50, 0x60, 0x70)}, {208, "+", qRgb(0x30, 0x90, 0x30)},
    {209, "E", qRgb(0xb0, 0x30, 0x60)},
};

void Paint(QPainter& a_Painter, const CTreePicture& a_Picture)
{
    a_Painter.setRenderHint(QPainter::Antialiasing);
    a_Painter.setPen(QPen(QColor(a_Picture.m_Colour), 1));
    a_Painter.setBrush(QColor(0xf8, 0xf8, 0xf4));
    a_Painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    QFont font = a_Painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    a_Painter.setFont(font);
    a_Painter.drawText(QRectF(0, 0, kGrid, kGrid), Qt::AlignCenter, QString::fromUtf8(a_Picture.m_pLetters));
}

}  // namespace

QIcon TreeIcon(int a_ResourceId)
{
    static QHash<int, QIcon> s_Icons;
    const auto found = s_Icons.constFind(a_ResourceId);
    if (found != s_Icons.constEnd())
        return *found;
    QIcon icon;
    for (const CTreePicture& picture : kPictures)
        if (picture.m_Id == a_ResourceId)
            icon = PaintedIcon([&picture](QPainter& a_Painter) { Paint(a_Painter, picture); }, kGrid);
    s_Icons.insert(a_ResourceId, icon);
    return icon;
}
