#include "editor/dialogs/DataTransferDlg.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/ComboFillers.h"
#include "editor/controls/ControlHelpers.h"
#include "editor/controls/DialogButtons.h"
#include "editor/controls/NumEdit.h"
#include "editor/controls/PanelLayout.h"
#include "model/strings/StringTable.h"
#include "model/util/DataMode.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kIdsTriggerAddress = 61295;
constexpr int kIdsSourceAddress = 61296;
constexpr int kIdsDestinationAddress = 61297;

constexpr qint64 kMaxLength = 128;
constexpr qint64 kMaxCount = 32767;
constexpr qint64 kMaxPeriod = 2147483647;

// The value of a field, inside its range even when its text has not been
// corrected yet (the field still has the focus).
qint64 FieldValue(const CNumEdit* a_pEdit)
{
    // With the length range of 1 to 128, a typed 500 counts as 128 and a 0 as 1.
    return qBound(a_pEdit->GetMin(), a_pEdit->GetValue(), a_pEdit->GetMax());
}

}  // namespace

CDataTransferDlg::CDataTransferDlg(QWidget* a_pParent) : QDialog(a_pParent)
{
    setWindowTitle(QStringLiteral("数据传输设定"));
    auto* pLayout = new QGridLayout(this);

    auto* pSettings = new QWidget(this);
    auto* pGrid = new QGridLayout(pSettings);
    pGrid->setContentsMargins(0, 0, 0, 0);
    auto* pTriggerBox = new QGroupBox(QStringLiteral("触发方式"), pSettings);
    auto* pTriggerGrid = new QGridLayout(pTriggerBox);
    m_pTimed = new QRadioButton(QStringLiteral("定时执行"), pTriggerBox);
    m_pTriggered = new QRadioButton(QStringLiteral("寄存器触发"), pTriggerBox);
    m_pTriggerGroup = new QButtonGroup(this);
    m_pTriggerGroup->addButton(m_pTimed);
    m_pTriggerGroup->addButton(m_pTriggered);
    pTriggerGrid->addWidget(m_pTimed, 0, 0);
    pTriggerGrid->addWidget(m_pTriggered, 0, 1);
    pTriggerGrid->addWidget(new QLabel(QStringLiteral("触发类型"), pTriggerBox), 1, 0);
    m_pTriggerType = new QComboBox(pTriggerBox);
    m_pTriggerType->addItems({QStringLiteral("OFF->ON"), QStringLiteral("ON->OFF"), QStringLiteral("ON<->OFF")});
    pTriggerGrid->addWidget(m_pTriggerType, 1, 1);
    pGrid->addWidget(pTriggerBox, 0, 0, 1, 3);

    m_pCount = AddNumField(pGrid, 1, 0, QStringLiteral("执行次数"), &m_pCountSpin);
    pGrid->addWidget(new QLabel(QStringLiteral("0表示一直循环运行"), pSettings), 1, 2);
    m_pPeriod = AddNumField(pGrid, 2, 0, QStringLiteral("执行周期"), &m_pPeriodSpin);
    pGrid->addWidget(new QLabel(QStringLiteral("x100ms"), pSettings), 2, 2);
    pGrid->addWidget(new QLabel(QStringLiteral("有效窗口"), pSettings), 3, 0);
    m_pScreen = new QComboBox(pSettings);
    pGrid->addWidget(m_pScreen, 3, 1);
    pGrid->addWidget(new QLabel(QStringLiteral("0表示所有窗口有效"), pSettings), 3, 2);

    auto* pWidthBox = new QGroupBox(QStringLiteral("数据类型"), pSettings);
    auto* pWidthRow = new QHBoxLayout(pWidthBox);
    m_pWord = new QRadioButton(QStringLiteral("字"), pWidthBox);
    m_pBit = new QRadioButton(QStringLiteral("位"), pWidthBox);
    pWidthRow->addWidget(m_pWord);
    pWidthRow->addWidget(m_pBit);
    pWidthRow->addStretch(1);
    pGrid->addWidget(pWidthBox, 4, 0, 1, 3);
    m_pLength = AddNumField(pGrid, 5, 0, QStringLiteral("传输寄存器位(字)数"), &m_pLengthSpin);
    pGrid->setRowStretch(6, 1);
    pLayout->addWidget(pSettings, 0, 0);

    m_pTriggerPage = new CAddressDlg(this);
    m_pTriggerPage->SetCaption(LoadResString(kIdsTriggerAddress));
    QSizePolicy keepPlace = m_pTriggerPage->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_pTriggerPage->setSizePolicy(keepPlace);
    pLayout->addWidget(m_pTriggerPage, 1, 0);
    m_pSourcePage = new CAddressDlg(this);
    m_pSourcePage->SetCaption(LoadResString(kIdsSourceAddress));
    pLayout->addWidget(m_pSourcePage, 0, 1);
    m_pDestinationPage = new CAddressDlg(this);
    m_pDestinationPage->SetCaption(LoadResString(kIdsDestinationAddress));
    pLayout->addWidget(m_pDestinationPage, 1, 1);

    pLayout->addWidget(OkCancelButtons(this), 2, 0, 1, 2);

    SetupNumEditSpin(m_pLength, m_pLengthSpin, 1, kMaxLength, DataMode::Dec);
    SetupNumEditSpin(m_pCount, m_pCountSpin, 0, kMaxCount, DataMode::Dec);
    SetupNumEditSpin(m_pPeriod, m_pPeriodSpin, 1, kMaxPeriod, DataMode::Dec);

    connect(m_pTimed, &QRadioButton::clicked, this, &CDataTransferDlg::ApplyEnableRules);
    connect(m_pTriggered, &QRadioButton::clicked, this, &CDataTransferDlg::OnTriggeredClicked);
    connect(m_pWord, &QRadioButton::clicked, this, [this] { OnWidthClicked(CAddr::WidthWord); });
    connect(m_pBit, &QRadioButton::clicked, this, [this] { OnWidthClicked(CAddr::WidthBit); });

    m_Item.m_Period = 10;
    m_Item.m_Count = 1;
    m_Item.m_Length = 1;
    ShowItem();
}

void CDataTransferDlg::LoadItem(const CDataTransferItem& a_Item)
{
    m_Item = a_Item;
    ShowItem();
}

void CDataTransferDlg::StoreItem(CDataTransferItem& a_Item) const
{
    a_Item = m_Item;
}

// The pages get the addresses of m_Item's members, not copies. LoadItem assigns into the same
// object, so those pointers stay valid for the life of the dialog.
void CDataTransferDlg::ShowItem()
{
    m_pTriggerPage->SetElement(&m_Item.m_Trigger);
    m_pSourcePage->SetElement(&m_Item.m_Source);
    m_pDestinationPage->SetElement(&m_Item.m_Destination);

    // Filling empties the combo, so the entry 0 for all screens has to be inserted afterwards, and
    // before the selection. Screens 1 and 3 give the rows 0, 1, 3; a number that no screen has
    // selects row 0.
    FillScreenNumberCombo(m_pScreen);
    m_pScreen->insertItem(0, QStringLiteral("0"), 0);
    SelectScreenNumber(m_pScreen, m_Item.m_Screen);
    m_pCount->SetValue(m_Item.m_Count);
    m_pPeriod->SetValue(m_Item.m_Period);
    m_pLength->SetValue(m_Item.m_Length);
    // Trigger types count from 1 and combo rows from 0: type 3 shows row 2 (ON<->OFF), while type
    // 0 shows no row.
    const int triggerType = m_Item.m_TriggerType;
    m_pTriggerType->setCurrentIndex(triggerType >= 1 && triggerType <= m_pTriggerType->count() ? triggerType - 1 : -1);

    // A transfer that is neither timed nor triggered shows neither button.
    m_pTriggerGroup->setExclusive(false);
    m_pTimed->setChecked(m_Item.m_Timed);
    m_pTriggered->setChecked(!m_Item.m_Timed && triggerType > 0);
    m_pTriggerGroup->setExclusive(true);
    (m_Item.m_Source.GetWidth() == CAddr::WidthWord ? m_pWord : m_pBit)->setChecked(true);
    ApplyEnableRules();
}

// The count applies to triggered transfers, so it is locked together with the trigger type. The
// period stays open for both kinds. Both address pages are refreshed because OnWidthClicked
// changes the width in m_Item without going through them.
void CDataTransferDlg::ApplyEnableRules()
{
    const bool bTriggered = m_pTriggered->isChecked();
    m_pTriggerPage->setVisible(bTriggered);
    m_pTriggerType->setEnabled(bTriggered);
    m_pCount->setEnabled(bTriggered);
    m_pCountSpin->setEnabled(bTriggered);
    m_pSourcePage->RefreshControls();
    m_pDestinationPage->RefreshControls();
}

// An item that had no trigger type leaves the combo without a row, which accept would store as
// type 0. Choosing the rising edge here gives a newly triggered transfer a real type; a row
// already selected is kept.
void CDataTransferDlg::OnTriggeredClicked()
{
    if (m_pTriggerType->currentIndex() < 0)
        m_pTriggerType->setCurrentIndex(CDataTransferItem::TriggerRising - 1);
    ApplyEnableRules();
}

// Source and destination get the same width, so ShowItem can take the state of the two width
// buttons from the source alone.
void CDataTransferDlg::OnWidthClicked(int a_Width)
{
    m_Item.m_Source.SetWidth(a_Width);
    m_Item.m_Destination.SetWidth(a_Width);
    ApplyEnableRules();
}

// When neither trigger button is checked, m_Timed and m_TriggerType keep the values they were
// loaded with. The addresses and the width are not gathered here, as they are changed directly in
// m_Item.
void CDataTransferDlg::accept()
{
    if (m_pTimed->isChecked()) {
        m_Item.m_Timed = true;
        m_Item.m_TriggerType = CDataTransferItem::TriggerNone;
    } else if (m_pTriggered->isChecked()) {
        m_Item.m_Timed = false;
        m_Item.m_TriggerType = m_pTriggerType->currentIndex() + 1;
    }
    // A triggered transfer copies once per period after its edge, so the
    // period the field shows is taken whatever the trigger.
    m_Item.m_Period = qint32(FieldValue(m_pPeriod));
    m_Item.m_Screen = quint16(GetComboSelData(m_pScreen, 0).toInt());
    // The count is stored even while its field is disabled. The limits make the narrowing casts
    // exact: 32767 and 128 fit quint16, and the largest period, 2147483647, fits qint32.
    m_Item.m_Count = quint16(FieldValue(m_pCount));
    m_Item.m_Length = quint16(FieldValue(m_pLength));
    QDialog::accept();
}
