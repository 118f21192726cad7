#include "editor/controls/PaintedIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

class CPaintedIconEngine : public QIconEngine {
public:
    CPaintedIconEngine(std::function<void(QPainter&)> a_Paint, int a_Grid) : m_Paint(std::move(a_Paint)), m_Grid(a_Grid)
    {
    }

    void paint(QPainter* a_pPainter, const QRect& a_Rect, QIcon::Mode a_Mode, QIcon::State a_State) override
    {
        const QPaintDevice* pDevice = a_pPainter->device();
        const qreal ratio = pDevice != nullptr ? pDevice->devicePixelRatio() : qApp->devicePixelRatio();
        a_pPainter->drawPixmap(a_Rect, pixmap(a_Rect.size() * ratio, a_Mode, a_State));
    }
    QSize actualSize(const QSize& a_Size, QIcon::Mode a_Mode, QIcon::State a_State) override
    {
        return Rendered(a_Size).actualSize(a_Size, a_Mode, a_State);
    }
    QPixmap pixmap(const QSize& a_Size, QIcon::Mode a_Mode, QIcon::State a_State) override
    {
        return Rendered(a_Size).pixmap(a_Size, 1.0, a_Mode, a_State);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(m_Grid, m_Grid)}; }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new CPaintedIconEngine(*this); }

private:
    const QIcon& Rendered(const QSize& a_Size)
    {
        const int scale = std::max(1, (std::max(a_Size.width(), a_Size.height()) + m_Grid - 1) / m_Grid);
        if (!m_Scales.contains(scale)) {
            m_Scales.append(scale);
            QPixmap pixmap(m_Grid * scale, m_Grid * scale);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.scale(scale, scale);
            m_Paint(painter);
            painter.end();
            m_Rendered.addPixmap(pixmap);
        }
        return m_Rendered;
    }

    std::function<void(QPainter&)> m_Paint;
    int m_Grid;
    QList<int> m_Scales;
    QIcon m_Rendered;
};

}  // namespace

QIcon PaintedIcon(std::function<void(QPainter&)> a_Paint, int a_Grid)
{
    return QIcon(new CPaintedIconEngine(std::move(a_Paint), a_Grid));
}
