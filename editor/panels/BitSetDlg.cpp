#include "editor/panels/BitSetDlg.h"

#include "editor/controls/ControlHelpers.h"
#include "model/element/FunckeyActions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

CBitSetDlg::CBitSetDlg(QWidget* a_pParent) : CNoReturnDlg(a_pParent)
{
    setWindowFlags(Qt::Widget);
    auto* pGrid = new QGridLayout(this);
    pGrid->setContentsMargins(0, 0, 0, 0);
    pGrid->addWidget(new QLabel(QStringLiteral("设定方式:"), this), 0, 0);
    m_pMode = new QComboBox(this);
    // In the order of CBitSet's modes.
    m_pMode->addItems({QStringLiteral("设定为ON"), QStringLiteral("设定为OFF"), QStringLiteral("取反"),
                       QStringLiteral("复位开关"), QStringLiteral("进入画面设为ON"), QStringLiteral("离开画面设为ON"),
                       QStringLiteral("进入画面设为OFF"), QStringLiteral("离开画面设为OFF")});
    pGrid->addWidget(m_pMode, 0, 1);
    pGrid->setColumnStretch(2, 1);
    pGrid->setRowStretch(1, 1);
    connect(m_pMode, &QComboBox::activated, this, [this](int a_Mode) {
        if (m_pBitSet == nullptr)
            return;
        m_pBitSet->m_Mode = a_Mode;
        emit edited();
    });
}

void CBitSetDlg::SetElement(CBitSet* a_pBitSet)
{
    m_pBitSet = a_pBitSet;
    RefreshControls();
}

void CBitSetDlg::RefreshControls()
{
    if (m_pBitSet == nullptr)
        return;
    const QSignalBlocker blockMode(m_pMode);
    SelectComboIndex(m_pMode, m_pBitSet->m_Mode);
    // Loading can therefore change the data: with eight entries, a stored mode of 9 becomes 0. No
    // edited signal is sent for this correction.
    m_pBitSet->m_Mode = m_pMode->currentIndex();
}
