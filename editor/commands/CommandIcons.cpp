#include "editor/commands/CommandIcons.h"

#include "editor/commands/CommandTable.h"
#include "editor/controls/PaintedIcon.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

// Every picture is drawn on a 16 x 16 grid in the same few colours with a
// dark outline, painted at the sizes it is shown at (PaintedIcon).

const QColor kInk(0x30, 0x38, 0x40);
const QColor kPaper(0xfa, 0xfb, 0xfc);
const QColor kBlue(0x2f, 0x6f, 0xb5);
const QColor kYellow(0xe8, 0xb8, 0x2a);
const QColor kRed(0xc8, 0x40, 0x2a);
const QColor kGreen(0x3a, 0x9a, 0x4a);
const QColor kGrey(0x9a, 0xa4, 0xac);
const QColor kLcd(0x9c, 0xc4, 0x5a);

using CPainterStep = std::function<void(QPainter&)>;

void Outline(QPainter& a_Painter, const QColor& a_Fill, qreal a_Width = 1.0)
{
    a_Painter.setPen(QPen(kInk, a_Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    a_Painter.setBrush(a_Fill);
}

void Stroke(QPainter& a_Painter, const QColor& a_Colour, qreal a_Width = 1.5)
{
    a_Painter.setPen(QPen(a_Colour, a_Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    a_Painter.setBrush(Qt::NoBrush);
}

void Fill(QPainter& a_Painter, const QColor& a_Colour)
{
    a_Painter.setPen(Qt::NoPen);
    a_Painter.setBrush(a_Colour);
}

void Polygon(QPainter& a_Painter, std::initializer_list<QPointF> a_Points)
{
    a_Painter.drawPolygon(a_Points.begin(), int(a_Points.size()));
}

void Sheet(QPainter& a_Painter, qreal a_X, qreal a_Y, qreal a_W, qreal a_H)
{
    Outline(a_Painter, kPaper);
    const qreal fold = 3;
    Polygon(a_Painter,
            {{a_X, a_Y}, {a_X + a_W - fold, a_Y}, {a_X + a_W, a_Y + fold}, {a_X + a_W, a_Y + a_H}, {a_X, a_Y + a_H}});
    a_Painter.drawLine(QPointF(a_X + a_W - fold, a_Y), QPointF(a_X + a_W - fold, a_Y + fold));
    a_Painter.drawLine(QPointF(a_X + a_W - fold, a_Y + fold), QPointF(a_X + a_W, a_Y + fold));
}

void TextLines(QPainter& a_Painter, qreal a_X, qreal a_Y, qreal a_W, int a_Count)
{
    Stroke(a_Painter, kGrey, 1);
    for (int i = 0; i < a_Count; ++i)
        a_Painter.drawLine(QPointF(a_X, a_Y + i * 2.5), QPointF(a_X + a_W - (i % 2) * 2, a_Y + i * 2.5));
}

void Monitor(QPainter& a_Painter, qreal a_X, qreal a_Y, qreal a_W, qreal a_H)
{
    Outline(a_Painter, kLcd);
    a_Painter.drawRect(QRectF(a_X, a_Y, a_W, a_H));
    Stroke(a_Painter, kInk, 1);
    a_Painter.drawLine(QPointF(a_X + a_W / 2, a_Y + a_H), QPointF(a_X + a_W / 2, a_Y + a_H + 2));
    a_Painter.drawLine(QPointF(a_X + a_W / 2 - 3, a_Y + a_H + 2), QPointF(a_X + a_W / 2 + 3, a_Y + a_H + 2));
}

void Panel(QPainter& a_Painter)
{
    Outline(a_Painter, QColor(0xd8, 0xdd, 0xe2));
    a_Painter.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 1.5, 1.5);
    Outline(a_Painter, kLcd);
    a_Painter.drawRect(QRectF(3.5, 4.5, 9, 4));
    Fill(a_Painter, kBlue);
    for (int i = 0; i < 3; ++i)
        a_Painter.drawRect(QRectF(4 + i * 3, 10, 2, 2));
}

void Plus(QPainter& a_Painter, qreal a_X, qreal a_Y, const QColor& a_Colour)
{
    Stroke(a_Painter, a_Colour, 2);
    a_Painter.drawLine(QPointF(a_X - 2.5, a_Y), QPointF(a_X + 2.5, a_Y));
    a_Painter.drawLine(QPointF(a_X, a_Y - 2.5), QPointF(a_X, a_Y + 2.5));
}

void Cross(QPainter& a_Painter, qreal a_X, qreal a_Y, qreal a_R)
{
    Stroke(a_Painter, kRed, 2);
    a_Painter.drawLine(QPointF(a_X - a_R, a_Y - a_R), QPointF(a_X + a_R, a_Y + a_R));
    a_Painter.drawLine(QPointF(a_X - a_R, a_Y + a_R), QPointF(a_X + a_R, a_Y - a_R));
}

// A filled arrow head pointing in direction (a_Dx, a_Dy) with its tip at the point.
void ArrowHead(QPainter& a_Painter, QPointF a_Tip, int a_Dx, int a_Dy, const QColor& a_Colour, qreal a_Size = 3)
{
    Fill(a_Painter, a_Colour);
    const QPointF back(a_Tip.x() - a_Dx * a_Size, a_Tip.y() - a_Dy * a_Size);
    const QPointF side(a_Dy * a_Size, a_Dx * a_Size);
    Polygon(a_Painter, {a_Tip, back + side, back - side});
}

void Arrow(QPainter& a_Painter, QPointF a_From, QPointF a_To, int a_Dx, int a_Dy, const QColor& a_Colour)
{
    Stroke(a_Painter, a_Colour, 1.5);
    a_Painter.drawLine(a_From, a_To - QPointF(a_Dx * 2, a_Dy * 2));
    ArrowHead(a_Painter, a_To, a_Dx, a_Dy, a_Colour);
}

void Letters(QPainter& a_Painter, const QRectF& a_Box, const QString& a_Text, const QColor& a_Colour, int a_Pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(a_Pixels);
    font.setBold(true);
    a_Painter.setFont(font);
    a_Painter.setPen(a_Colour);
    a_Painter.drawText(a_Box, Qt::AlignCenter, a_Text);
}

// Two or three bars lined up on one edge or centre: a_Side -1, 0, 1 for
// left/top, centre, right/bottom; vertical bars when a_bVertical.
void AlignedBars(QPainter& a_Painter, int a_Side, bool a_bVertical)
{
    const qreal lengths[] = {10, 6};
    const qreal edge = a_Side < 0 ? 3 : (a_Side > 0 ? 13 : 8);
    Stroke(a_Painter, kInk, 1);
    a_Painter.setPen(QPen(kInk, 1, Qt::DashLine));
    if (a_bVertical)
        a_Painter.drawLine(QPointF(1, edge), QPointF(15, edge));
    else
        a_Painter.drawLine(QPointF(edge, 1), QPointF(edge, 15));
    for (int i = 0; i < 2; ++i) {
        const qreal length = lengths[i];
        const qreal start = a_Side < 0 ? edge : (a_Side > 0 ? edge - length : edge - length / 2);
        const qreal across = 3.5 + i * 5.5;
        Outline(a_Painter, i == 0 ? kBlue : kPaper);
        if (a_bVertical)
            a_Painter.drawRect(QRectF(across, start, 3.5, length));
        else
            a_Painter.drawRect(QRectF(start, across, length, 3.5));
    }
}

void EvenSpacing(QPainter& a_Painter, bool a_bVertical)
{
    for (int i = 0; i < 3; ++i) {
        Outline(a_Painter, i == 1 ? kBlue : kPaper);
        const QRectF bar(2 + i * 5, 3, 2.5, 10);
        a_Painter.drawRect(a_bVertical ? QRectF(bar.y(), bar.x(), bar.height(), bar.width()) : bar);
    }
}

void Centring(QPainter& a_Painter, bool a_bHorizontal, bool a_bVertical)
{
    Outline(a_Painter, kPaper);
    a_Painter.drawRect(QRectF(1.5, 2.5, 13, 11));
    a_Painter.setPen(QPen(kGrey, 1, Qt::DotLine));
    if (a_bHorizontal)
        a_Painter.drawLine(QPointF(8, 3), QPointF(8, 13));
    if (a_bVertical)
        a_Painter.drawLine(QPointF(2, 8), QPointF(14, 8));
    Outline(a_Painter, kBlue);
    a_Painter.drawRect(QRectF(a_bHorizontal ? 5.5 : 3, a_bVertical ? 6 : 4, 5, 4));
}

void Nudge(QPainter& a_Painter, int a_Dx, int a_Dy)
{
    Outline(a_Painter, kPaper);
    a_Painter.drawRect(QRectF(5.5 - a_Dx * 2.5, 5.5 - a_Dy * 2.5, 5, 5));
    const QPointF centre(8 + a_Dx * 3, 8 + a_Dy * 3);
    ArrowHead(a_Painter, centre + QPointF(a_Dx * 4, a_Dy * 4), a_Dx, a_Dy, kBlue, 4);
}

void Order(QPainter& a_Painter, bool a_bFront)
{
    Outline(a_Painter, a_bFront ? kPaper : kBlue);
    a_Painter.drawRect(QRectF(2.5, 2.5, 8, 8));
    Outline(a_Painter, a_bFront ? kBlue : kPaper);
    a_Painter.drawRect(QRectF(5.5, 5.5, 8, 8));
    if (!a_bFront) {
        // The back square shows through where the front one lies on it.
        Fill(a_Painter, kBlue);
        a_Painter.drawRect(QRectF(6, 6, 4.5, 4.5));
        Stroke(a_Painter, kInk, 1);
        a_Painter.drawRect(QRectF(5.5, 5.5, 8, 8));
    }
}

const QHash<QString, CPainterStep>& Pictures()
{
    static const QHash<QString, CPainterStep> s_Pictures = {
        {QStringLiteral("new"),
         [](QPainter& p) {
             Sheet(p, 2.5, 1.5, 10, 13);
             Plus(p, 11.5, 11.5, kGreen);
         }},
        {QStringLiteral("open"),
         [](QPainter& p) {
             Outline(p, kYellow.darker(115));
             p.drawRect(QRectF(1.5, 3.5, 12, 10));
             Outline(p, kYellow);
             Polygon(p, {{1.5, 13.5}, {4, 7.5}, {15, 7.5}, {12.5, 13.5}});
         }},
        {QStringLiteral("save"),
         [](QPainter& p) {
             Outline(p, kBlue);
             p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
             Outline(p, kPaper);
             p.drawRect(QRectF(4, 1.5, 8, 5));
             Fill(p, kInk);
             p.drawRect(QRectF(9, 2.5, 2, 3));
             Outline(p, kGrey);
             p.drawRect(QRectF(4, 9.5, 8, 5));
         }},
        {QStringLiteral("cut"),
         [](QPainter& p) {
             Stroke(p, kInk, 1.2);
             p.drawLine(QPointF(4, 1.5), QPointF(10.5, 11));
             p.drawLine(QPointF(12, 1.5), QPointF(5.5, 11));
             Outline(p, kPaper, 1.5);
             p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
             p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
         }},
        {QStringLiteral("copy"),
         [](QPainter& p) {
             Sheet(p, 1.5, 1.5, 8, 10);
             Sheet(p, 6.5, 4.5, 8, 10);
             TextLines(p, 8.5, 9, 4, 2);
         }},
        {QStringLiteral("paste"),
         [](QPainter& p) {
             Outline(p, QColor(0xb0, 0x80, 0x50));
             p.drawRoundedRect(QRectF(2.5, 2.5, 10, 12), 1, 1);
             Outline(p, kGrey);
             p.drawRect(QRectF(5, 1.5, 5, 2.5));
             Sheet(p, 6.5, 6.5, 8, 8);
         }},
        {QStringLiteral("delete"), [](QPainter& p) { Cross(p, 8, 8, 5); }},
        {QStringLiteral("lamp"),
         [](QPainter& p) {
             Stroke(p, kYellow.darker(120), 1.2);
             for (int i = 0; i < 8; ++i) {
                 p.save();
                 p.translate(8, 8);
                 p.rotate(i * 45);
                 p.drawLine(QPointF(0, -5.5), QPointF(0, -7.5));
                 p.restore();
             }
             Outline(p, kYellow);
             p.drawEllipse(QPointF(8, 8), 4, 4);
         }},
        {QStringLiteral("function-key"),
         [](QPainter& p) {
             Outline(p, QColor(0xd8, 0xdd, 0xe2));
             p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2.5, 2.5);
             Letters(p, QRectF(1.5, 2.5, 13, 11), QStringLiteral("F"), kBlue, 9);
         }},
        {QStringLiteral("static-text"),
         [](QPainter& p) { Letters(p, QRectF(0, 0, 16, 16), QStringLiteral("T"), kInk, 14); }},
        {QStringLiteral("dynamic-text"),
         [](QPainter& p) {
             Letters(p, QRectF(-2, -1, 14, 16), QStringLiteral("T"), kInk, 13);
             Arrow(p, QPointF(10, 13), QPointF(15, 13), 1, 0, kGreen);
             Arrow(p, QPointF(15, 9), QPointF(10, 9), -1, 0, kGreen);
         }},
        {QStringLiteral("register"),
         [](QPainter& p) {
             Outline(p, kPaper);
             p.drawRect(QRectF(0.5, 3.5, 15, 9));
             Letters(p, QRectF(0.5, 3.5, 15, 9), QStringLiteral("12"), kBlue, 8);
         }},
        {QStringLiteral("bar"),
         [](QPainter& p) {
             const qreal heights[] = {6, 11, 8};
             for (int i = 0; i < 3; ++i) {
                 Outline(p, kBlue);
                 p.drawRect(QRectF(2.5 + i * 4, 14.5 - heights[i], 3, heights[i]));
             }
         }},
        {QStringLiteral("trend"),
         [](QPainter& p) {
             Stroke(p, kInk, 1);
             p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
             p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
             Stroke(p, kGreen, 1.5);
             const QPointF line[] = {{3, 11}, {6, 7}, {9, 9}, {14, 3}};
             p.drawPolyline(line, 4);
         }},
        {QStringLiteral("picture"),
         [](QPainter& p) {
             Outline(p, kPaper);
             p.drawRect(QRectF(1.5, 2.5, 13, 11));
             Fill(p, kYellow);
             p.drawEllipse(QPointF(10.5, 5.5), 1.5, 1.5);
             Outline(p, kGreen);
             Polygon(p, {{2, 13}, {6, 7}, {9, 11}, {11, 9}, {14, 13}});
         }},
        {QStringLiteral("ascii"),
         [](QPainter& p) {
             Outline(p, kPaper);
             p.drawRect(QRectF(0.5, 3.5, 15, 9));
             Letters(p, QRectF(0.5, 3.5, 15, 9), QStringLiteral("Ab"), kInk, 8);
         }},
        {QStringLiteral("event-list"),
         [](QPainter& p) {
             Sheet(p, 1.5, 1.5, 11, 13);
             TextLines(p, 3.5, 4, 6, 4);
             Outline(p, kRed);
             Polygon(p, {{12, 8}, {15.5, 14.5}, {8.5, 14.5}});
             Stroke(p, kPaper, 1);
             p.drawLine(QPointF(12, 10), QPointF(12, 12.5));
         }},
        {QStringLiteral("screen-new"),
         [](QPainter& p) {
             Monitor(p, 1.5, 2.5, 11, 8);
             Plus(p, 12.5, 11.5, kGreen);
         }},
        {QStringLiteral("screen-copy"),
         [](QPainter& p) {
             Outline(p, kPaper);
             p.drawRect(QRectF(4.5, 1.5, 10, 7));
             Monitor(p, 1.5, 4.5, 10, 7);
         }},
        {QStringLiteral("screen-delete"),
         [](QPainter& p) {
             Monitor(p, 1.5, 2.5, 11, 8);
             Cross(p, 12, 11.5, 2.5);
         }},
        {QStringLiteral("labels"),
         [](QPainter& p) {
             Outline(p, kYellow);
             Polygon(p, {{1.5, 5.5}, {5.5, 1.5}, {14.5, 1.5}, {14.5, 9.5}, {5.5, 9.5}});
             Outline(p, kPaper);
             p.drawEllipse(QPointF(5.5, 5.5), 1.2, 1.2);
             Outline(p, kPaper);
             p.drawRect(QRectF(4.5, 11.5, 8, 3));
         }},
        {QStringLiteral("global-settings"),
         [](QPainter& p) {
             Outline(p, kGrey);
             for (int i = 0; i < 8; ++i) {
                 p.save();
                 p.translate(8, 8);
                 p.rotate(i * 45);
                 p.drawRect(QRectF(-1.5, -7, 3, 3));
                 p.restore();
             }
             p.drawEllipse(QPointF(8, 8), 5, 5);
             Outline(p, kPaper);
             p.drawEllipse(QPointF(8, 8), 2, 2);
         }},
        {QStringLiteral("alarms"),
         [](QPainter& p) {
             Outline(p, kYellow);
             QPainterPath bell;
             bell.moveTo(3, 12);
             bell.cubicTo(5, 10, 3, 3, 8, 2.5);
             bell.cubicTo(13, 3, 11, 10, 13, 12);
             bell.closeSubpath();
             p.drawPath(bell);
             Fill(p, kInk);
             p.drawEllipse(QPointF(8, 13.5), 1.5, 1.5);
         }},
        {QStringLiteral("languages"),
         [](QPainter& p) {
             Outline(p, QColor(0xbf, 0xdb, 0xf5));
             p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
             Stroke(p, kBlue, 1);
             p.drawEllipse(QPointF(8, 8), 2.8, 6.5);
             p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
             p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
         }},
        {QStringLiteral("transfers"),
         [](QPainter& p) {
             Arrow(p, QPointF(2, 5), QPointF(14, 5), 1, 0, kBlue);
             Arrow(p, QPointF(14, 11), QPointF(2, 11), -1, 0, kGreen);
         }},
        {QStringLiteral("comm-settings"),
         [](QPainter& p) {
             Outline(p, QColor(0xd8, 0xdd, 0xe2));
             p.drawRect(QRectF(1.5, 6.5, 6, 8));
             Fill(p, kGreen);
             p.drawRect(QRectF(3, 8, 1.5, 1.5));
             p.drawRect(QRectF(3, 11, 1.5, 1.5));
             Stroke(p, kInk, 1.2);
             QPainterPath cable;
             cable.moveTo(7.5, 10.5);
             cable.cubicTo(11, 10.5, 9, 4, 12.5, 4);
             p.drawPath(cable);
             Outline(p, kBlue);
             p.drawRect(QRectF(12, 1.5, 3, 5));
         }},
        {QStringLiteral("swap-ports"),
         [](QPainter& p) {
             Arrow(p, QPointF(5, 14), QPointF(5, 2), 0, -1, kBlue);
             Arrow(p, QPointF(11, 2), QPointF(11, 14), 0, 1, kGreen);
         }},
        {QStringLiteral("simulate"),
         [](QPainter& p) {
             Panel(p);
             Outline(p, kGreen);
             Polygon(p, {{9.5, 8.5}, {15.5, 12}, {9.5, 15.5}});
         }},
        {QStringLiteral("download"),
         [](QPainter& p) {
             Panel(p);
             Arrow(p, QPointF(12.5, 0.5), QPointF(12.5, 7.5), 0, 1, kBlue);
         }},
        {QStringLiteral("front"), [](QPainter& p) { Order(p, true); }},
        {QStringLiteral("back"), [](QPainter& p) { Order(p, false); }},
        {QStringLiteral("align-left"), [](QPainter& p) { AlignedBars(p, -1, false); }},
        {QStringLiteral("align-centre-h"), [](QPainter& p) { AlignedBars(p, 0, false); }},
        {QStringLiteral("align-right"), [](QPainter& p) { AlignedBars(p, 1, false); }},
        {QStringLiteral("align-top"), [](QPainter& p) { AlignedBars(p, -1, true); }},
        {QStringLiteral("align-centre-v"), [](QPainter& p) { AlignedBars(p, 0, true); }},
        {QStringLiteral("align-bottom"), [](QPainter& p) { AlignedBars(p, 1, true); }},
        {QStringLiteral("space-h"), [](QPainter& p) { EvenSpacing(p, false); }},
        {QStringLiteral("space-v"), [](QPainter& p) { EvenSpacing(p, true); }},
        {QStringLiteral("centre-h"), [](QPainter& p) { Centring(p, true, false); }},
        {QStringLiteral("centre-v"), [](QPainter& p) { Centring(p, false, true); }},
        {QStringLiteral("centre-both"), [](QPainter& p) { Centring(p, true, true); }},
        {QStringLiteral("nudge-left"), [](QPainter& p) { Nudge(p, -1, 0); }},
        {QStringLiteral("nudge-right"), [](QPainter& p) { Nudge(p, 1, 0); }},
        {QStringLiteral("nudge-up"), [](QPainter& p) { Nudge(p, 0, -1); }},
        {QStringLiteral("nudge-down"), [](QPainter& p) { Nudge(p, 0, 1); }},
    };
    return s_Pictures;
}

}  // namespace

bool HasCommandPicture(const QString& a_Name)
{
    return Pictures().contains(a_Name);
}

QIcon CommandIcon(int a_CommandId)
{
    static QHash<int, QIcon> s_Icons;
    const auto it = s_Icons.constFind(a_CommandId);
    if (it != s_Icons.constEnd())
        return *it;
    const CCommand* pCommand = Commands::Find(a_CommandId);
    QIcon icon;
    if (pCommand != nullptr && pCommand->m_pIcon != nullptr) {
        const auto picture = Pictures().constFind(QString::fromLatin1(pCommand->m_pIcon));
        if (picture != Pictures().constEnd())
            icon = PaintedIcon([draw = *picture](QPainter& a_Painter) {
                a_Painter.setRenderHint(QPainter::Antialiasing);
                a_Painter.setRenderHint(QPainter::TextAntialiasing);
                draw(a_Painter);
            });
    }
    s_Icons.insert(a_CommandId, icon);
    return icon;
}
