/*
 * Adds the growth direction to the scaled-graph panel and tells the base class where a bar keeps
 * its scale and address. The base supplies the display grid and the pages; a chosen direction goes
 * to the bar through ApplyChange, followed by a size refresh if the bar turned between horizontal
 * and vertical.
 */
#include "editor/panels/BarPropDlg.h"

#include "model/element/BarGE.h"
#include "model/notify/Notify.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

CBarPropDlg::CBarPropDlg(QWidget* a_pParent) : CScaledGraphPanel(QStringLiteral("棒图属性"), a_pParent)
{
    QGridLayout* pGrid = DisplayGrid();
    pGrid->addWidget(new QLabel(QStringLiteral("绘制方向:"), pGrid->parentWidget()), 2, 0);
    m_pDirection = new QComboBox(pGrid->parentWidget());
    m_pDirection->addItems(
        {QStringLiteral("向上"), QStringLiteral("向下"), QStringLiteral("向左"), QStringLiteral("向右")});
    pGrid->addWidget(m_pDirection, 2, 1);
    AddPages(CBarGE::kMinWidth, CBarGE::kMinHeight);

    connect(m_pDirection, &QComboBox::activated, this, &CBarPropDlg::OnDirectionChosen);
}

CBarGE* CBarPropDlg::Bar() const
{
    // The cast is unchecked: the panel must only be given bars.
    return static_cast<CBarGE*>(m_pElement);
}

CGraphScale CBarPropDlg::ScaleOf(CGraphElement* a_pElement) const
{
    return GraphScaleOf(static_cast<CBarGE*>(a_pElement));
}

CAddr* CBarPropDlg::AddressOf(CGraphElement* a_pElement) const
{
    return &static_cast<CBarGE*>(a_pElement)->m_Addr;
}

void CBarPropDlg::LoadGraphControls()
{
    const QSignalBlocker blockDirection(m_pDirection);
    m_pDirection->setCurrentIndex(Bar()->GetDirection());
}

void CBarPropDlg::OnDirectionChosen(int a_Direction)
{
    if (m_pElement == nullptr)
        return;
    // Compared before the change, because SetDirection overwrites the old direction and the two
    // would then always agree.
    const bool bTurned = CBarGE::IsHorizontal(a_Direction) != CBarGE::IsHorizontal(Bar()->GetDirection());
    ApplyChange(EChangeNotify::Around, [&] { Bar()->SetDirection(a_Direction); });
    // Width and height swapped: the size page shows them, and shrinks a part
    // that now reaches past the display.
    if (bTurned)
        NotifyActiveView(ENotifyMessage::RefreshSize);
}
