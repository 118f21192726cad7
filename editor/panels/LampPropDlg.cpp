#include "editor/panels/LampPropDlg.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/NumEdit.h"
#include "editor/panels/PositionDlg.h"
#include "model/element/LedGE.h"
#include "model/util/DataMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

CLampPropDlg::CLampPropDlg(QWidget* a_pParent) : CElementPanel(a_pParent)
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);

    auto* pLampGroup = new QGroupBox(QStringLiteral("指示灯属性"), this);
    auto* pGrid = new QGridLayout(pLampGroup);
    pGrid->addWidget(new QLabel(QStringLiteral("形状:"), pLampGroup), 0, 0);
    m_pShape = new QComboBox(pLampGroup);
    m_pShape->addItems({QStringLiteral("圆形"), QStringLiteral("方形")});
    pGrid->addWidget(m_pShape, 0, 1);
    pGrid->addWidget(new QLabel(QStringLiteral("大小:"), pLampGroup), 1, 0);
    m_pSize = new QComboBox(pLampGroup);
    m_pSize->addItems(
        {QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("32")});
    pGrid->addWidget(m_pSize, 1, 1);
    m_pNegative = new QCheckBox(QStringLiteral("负逻辑"), pLampGroup);
    pGrid->addWidget(m_pNegative, 2, 0, 1, 2);

    auto* pShowGroup = new QGroupBox(QStringLiteral("显示"), pLampGroup);
    auto* pShowGrid = new QGridLayout(pShowGroup);
    m_pFlash = new QCheckBox(QStringLiteral("闪烁"), pShowGroup);
    pShowGrid->addWidget(m_pFlash, 0, 0);
    m_pFlashMode = new QComboBox(pShowGroup);
    m_pFlashMode->addItems({QStringLiteral("状态为0时闪烁"), QStringLiteral("状态为1时闪烁")});
    pShowGrid->addWidget(m_pFlashMode, 0, 1, 1, 3);
    m_pPeriodLabel = new QLabel(QStringLiteral("周期:"), pShowGroup);
    pShowGrid->addWidget(m_pPeriodLabel, 1, 0);
    m_pPeriod = new CNumEdit(pShowGroup);
    m_pPeriod->setMaximumWidth(60);
    pShowGrid->addWidget(m_pPeriod, 1, 1);
    m_pPeriodUnit = new QLabel(QStringLiteral("x100mS"), pShowGroup);
    pShowGrid->addWidget(m_pPeriodUnit, 1, 2);
    pShowGrid->setColumnStretch(3, 1);
    pGrid->addWidget(pShowGroup, 3, 0, 1, 2);
    pGrid->setRowStretch(4, 1);
    pLayout->addWidget(pLampGroup);

    auto* pPages = new QVBoxLayout;
    pPages->addWidget(CreateAddressPage());
    pPages->addWidget(CreatePositionPage());
    pPages->addStretch(1);
    pLayout->addLayout(pPages);

    m_pPeriod->SetRadix(DataMode::Dec);
    m_pPeriod->SetMin(CLedGE::kMinPeriod);
    m_pPeriod->SetMax(CLedGE::kMaxPeriod);
    m_pPeriod->SetDefault(1);

    connect(m_pFlash, &QCheckBox::clicked, this, [this](bool a_bChecked) {
        ApplyChange(EChangeNotify::None, [&] {
            Lamp()->m_bFlash = a_bChecked;
            ShowFlashControls(a_bChecked);
        });
    });
    connect(m_pShape, &QComboBox::activated, this,
            [this](int a_Index) { ApplyChange(EChangeNotify::After, [&] { Lamp()->m_Shape = a_Index; }); });
    connect(m_pSize, &QComboBox::activated, this,
            [this](int a_Index) { ApplyChange(EChangeNotify::Around, [&] { Lamp()->SetSizeIndex(a_Index); }); });
    connect(m_pNegative, &QCheckBox::clicked, this, [this](bool a_bChecked) {
        ApplyChange(EChangeNotify::After, [&] { Lamp()->m_bNegativeLogic = a_bChecked; });
    });
    connect(m_pFlashMode, &QComboBox::activated, this,
            [this](int a_Index) { ApplyChange(EChangeNotify::None, [&] { Lamp()->m_FlashMode = a_Index; }); });
    connect(m_pPeriod, &CNumEdit::valueEdited, this,
            [this] { ApplyChange(EChangeNotify::None, [&] { Lamp()->m_Period = int(m_pPeriod->GetValue()); }); });
}

// The cast is unchecked: the attached element must be a CLedGE, which CPanelArea ensures by
// choosing this panel for kTypeLamp. With nothing attached the result is null.
CLedGE* CLampPropDlg::Lamp() const
{
    return static_cast<CLedGE*>(m_pElement);
}

// Points into the element passed in, which must not be null, so the address is valid only as long
// as that element lives.
CAddr* CLampPropDlg::AddressOf(CGraphElement* a_pElement) const
{
    return &static_cast<CLedGE*>(a_pElement)->m_CoilAddr;
}

// The flash check box is left out of the list, since it must stay visible for flashing to be
// switched on again. The casts give the list one common pointer type.
void CLampPropDlg::ShowFlashControls(bool a_bShow)
{
    for (QWidget* pControl : {static_cast<QWidget*>(m_pFlashMode), static_cast<QWidget*>(m_pPeriodLabel),
                              static_cast<QWidget*>(m_pPeriod), static_cast<QWidget*>(m_pPeriodUnit)})
        pControl->setVisible(a_bShow);
}

// Needs an attached lamp. The blockers last until the end of the method, so setting a control here
// does not count as an edit.
void CLampPropDlg::LoadControls()
{
    CLedGE* pLamp = Lamp();
    const QSignalBlocker blockShape(m_pShape);
    const QSignalBlocker blockSize(m_pSize);
    const QSignalBlocker blockNegative(m_pNegative);
    const QSignalBlocker blockFlash(m_pFlash);
    const QSignalBlocker blockMode(m_pFlashMode);
    const QSignalBlocker blockPeriod(m_pPeriod);
    m_pShape->setCurrentIndex(pLamp->m_Shape);
    m_pSize->setCurrentIndex(pLamp->GetSizeIndex());
    m_pNegative->setChecked(pLamp->m_bNegativeLogic);
    m_pFlash->setChecked(pLamp->m_bFlash);
    // Called directly because the flash handler reacts to clicks only and would leave the controls
    // as the previous lamp had them.
    ShowFlashControls(pLamp->m_bFlash);
    m_pFlashMode->setCurrentIndex(pLamp->m_FlashMode);
    m_pPeriod->SetValue(pLamp->m_Period);
}
