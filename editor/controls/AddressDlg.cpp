#include "editor/controls/AddressDlg.h"

#include "editor/controls/NumEdit.h"
#include "editor/controls/PanelLayout.h"
#include "model/address/Addr.h"
#include "model/library/HardwareModel.h"
#include "model/library/PLCConfig.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/util/DataMode.h"
#include "model/util/ValueText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const QString kLocalPort = QStringLiteral("LOCAL");

// The first item that begins with the text, ignoring case; else item 0.
void SelectComboPrefixNoCase(QComboBox* a_pCombo, const QString& a_Text)
{
    for (int i = 0; i < a_pCombo->count(); ++i) {
        if (a_pCombo->itemText(i).startsWith(a_Text, Qt::CaseInsensitive)) {
            a_pCombo->setCurrentIndex(i);
            return;
        }
    }
    a_pCombo->setCurrentIndex(a_pCombo->count() > 0 ? 0 : -1);
}

void FillCombo(QComboBox* a_pCombo, const QStringList& a_Items)
{
    a_pCombo->clear();
    a_pCombo->addItems(a_Items);
}

// One number of an address: its range and base, and whether it applies.
struct CFieldRange {
    bool m_bUsed = false;
    int m_Min = 0;
    int m_Max = 0;
    int m_Base = DataMode::Dec;
};

// Enables the field for a number the register type has, with the type's range
// and base; a value outside the range becomes the smallest valid one. Returns
// the value shown.
int SetUpField(CNumEdit* a_pEdit, CNumSpinButton* a_pSpin, const CFieldRange& a_Range, int a_Value)
{
    a_pEdit->setEnabled(a_Range.m_bUsed);
    if (a_pSpin != nullptr)
        a_pSpin->setEnabled(a_Range.m_bUsed);
    if (!a_Range.m_bUsed)
        return a_Value;
    a_pEdit->SetDefault(a_Range.m_Min);
    SetupNumEditSpin(a_pEdit, a_pSpin, a_Range.m_Min, a_Range.m_Max, a_Range.m_Base);
    return int(a_pEdit->SetValue(a_Value));
}

}  // namespace

CAddressDlg::CAddressDlg(QWidget* a_pParent) : CNoReturnDlg(a_pParent)
{
    setWindowFlags(Qt::Widget);
    QGroupBox* pGroup = nullptr;
    QGridLayout* pGrid = MakeGroupGrid(this, QStringLiteral("地址"), &pGroup);
    m_pGroup = pGroup;

    pGrid->addWidget(new QLabel(QStringLiteral("端口:"), pGroup), 0, 0);
    m_pPort = new QComboBox(pGroup);
    pGrid->addWidget(m_pPort, 0, 1);
    m_pStation = AddNumField(pGrid, 0, 2, QStringLiteral("站号:"), &m_pStationSpin);

    pGrid->addWidget(new QLabel(QStringLiteral("连接的设备:"), pGroup), 1, 0);
    m_pDevice = new QLabel(pGroup);
    pGrid->addWidget(m_pDevice, 1, 1, 1, 3);

    pGrid->addWidget(new QLabel(QStringLiteral("地址类型:"), pGroup), 2, 0);
    m_pType = new QComboBox(pGroup);
    pGrid->addWidget(m_pType, 2, 1);
    m_pIndex = AddNumField(pGrid, 2, 2, QString(), &m_pIndexSpin);

    m_pAddress = AddNumField(pGrid, 3, 0, QStringLiteral("地址值:"), nullptr);
    m_pSub = AddNumField(pGrid, 3, 2, QStringLiteral("."), &m_pSubSpin);

    pGrid->addWidget(new QLabel(QStringLiteral("格式(范围):"), pGroup), 4, 0);
    m_pRange = new QLabel(pGroup);
    pGrid->addWidget(m_pRange, 4, 1, 1, 3);

    m_pEncodingLabel = new QLabel(QStringLiteral("编码:"), pGroup);
    pGrid->addWidget(m_pEncodingLabel, 5, 0);
    m_pEncoding = new QComboBox(pGroup);
    m_pEncoding->addItems({QStringLiteral("BIN"), QStringLiteral("BCD")});
    pGrid->addWidget(m_pEncoding, 5, 1);
    m_pLengthLabel = new QLabel(QStringLiteral("字数:"), pGroup);
    pGrid->addWidget(m_pLengthLabel, 5, 2);
    m_pLength = new QComboBox(pGroup);
    m_pLength->addItems({QStringLiteral("1"), QStringLiteral("2")});
    pGrid->addWidget(m_pLength, 5, 3);

    connect(m_pPort, &QComboBox::activated, this, [this] {
        if (IsEditable()) {
            OnPortChanged();
            emit edited();
        }
    });
    connect(m_pType, &QComboBox::activated, this, [this] {
        if (IsEditable()) {
            OnAddressTypeChanged();
            emit edited();
        }
    });
    using CFieldSetter = void (*)(CAddr&, int);
    const auto connectField = [this](CNumEdit* a_pEdit, CFieldSetter a_Set) {
        connect(a_pEdit, &CNumEdit::valueEdited, this, [this, a_pEdit, a_Set] {
            if (IsEditable() && !m_bSettingEdits) {
                a_Set(*m_pAddr, int(a_pEdit->GetValue()));
                emit edited();
            }
        });
    };
    connectField(m_pStation, [](CAddr& a_Addr, int a_Value) { a_Addr.SetStation(a_Value); });
    connectField(m_pAddress, [](CAddr& a_Addr, int a_Value) { a_Addr.SetAddress(a_Value); });
    connectField(m_pSub, [](CAddr& a_Addr, int a_Value) { a_Addr.SetSubAddress(a_Value); });
    connectField(m_pIndex, [](CAddr& a_Addr, int a_Value) { a_Addr.SetIndex(a_Value); });
    connect(m_pAddress, &CNumEdit::focusLeft, this, [this] {
        if (!IsEditable() || m_bSettingEdits)
            return;
        m_pAddr->SetAddress(int(m_pAddress->GetValue()));
        emit addressChanged();
    });
    connect(m_pEncoding, &QComboBox::activated, this, [this](int a_Index) {
        if (IsEditable()) {
            m_pAddr->SetBCD(a_Index == 1);
            emit edited();
        }
    });
    connect(m_pLength, &QComboBox::activated, this, [this](int a_Index) {
        if (IsEditable()) {
            m_pAddr->SetLength(a_Index + 1);
            emit edited();
        }
    });
}

bool CAddressDlg::IsEditable() const
{
    return m_pAddr != nullptr && !m_bRefreshing;
}

void CAddressDlg::SetCaption(const QString& a_Caption)
{
    static_cast<QGroupBox*>(m_pGroup)->setTitle(a_Caption);
}

QString CAddressDlg::RangeText() const
{
    return m_pRange->text();
}

QString CAddressDlg::DeviceText() const
{
    return m_pDevice->text();
}

void CAddressDlg::SetElement(CAddr* a_pAddr)
{
    m_pAddr = a_pAddr;
    RefreshControls();
}

void CAddressDlg::RefreshControls()
{
    if (m_pAddr == nullptr)
        return;
    m_bRefreshing = true;
    FillPortList();
    UpdateControls();
    m_bRefreshing = false;
}

void CAddressDlg::FillPortList()
{
    const QSignalBlocker block(m_pPort);
    m_pPort->clear();
    const CHardwareModel& model = CurrentHardwareModel();
    if (CRH450Project* pProject = GetCurrentProject()) {
        for (int port = 0; port < CRH450Project::kSerialPortCount; ++port) {
            QString name;
            model.GetPortName(name, port);
            // A port the panel model does not name cannot be chosen.
            if (pProject->GetPort(port)->HasRegisters() && !name.isEmpty())
                m_pPort->addItem(name);
        }
    }
    m_pPort->addItem(kLocalPort);
    if (m_pAddr->IsInternal()) {
        m_pPort->setCurrentIndex(m_pPort->count() - 1);
    } else {
        QString name;
        model.GetPortName(name, m_pAddr->GetPort());
        SelectComboPrefixNoCase(m_pPort, name);
    }
    OnPortChanged();
}

void CAddressDlg::OnPortChanged()
{
    const int previousPort = m_pAddr->GetPort();
    const QString portText = m_pPort->currentText();
    const int port = portText == kLocalPort ? CAddr::kInternalPort : CurrentHardwareModel().FindPortId(portText);
    m_pAddr->SetPort(port);
    const bool bBit = m_pAddr->GetWidth() == CAddr::WidthBit;
    const CPLCConfig* pConfig = port == CAddr::kInternalPort ? nullptr : GetPortConfig(port);

    const QSignalBlocker blockType(m_pType);
    if (pConfig == nullptr) {
        m_pAddr->SetPort(CAddr::kInternalPort);
        m_pStation->setEnabled(false);
        m_pStationSpin->setEnabled(false);
        m_pDevice->setText(kLocalPort);
        const QString word = bBit ? QStringLiteral("LW.B") : QStringLiteral("LW");
        const QString retentive = bBit ? QStringLiteral("RW.B") : QStringLiteral("RW");
        FillCombo(m_pType, {word, retentive});
        const QString& current = m_pAddr->GetRegName();
        m_pType->setCurrentIndex(current == QLatin1String("RW") || current == QLatin1String("RW.B") ? 1 : 0);
    } else {
        if (port != previousPort)
            m_pAddr->SetStation(pConfig->StationDefault);
        m_bSettingEdits = true;
        m_pStation->setEnabled(true);
        m_pStationSpin->setEnabled(true);
        m_pStation->SetDefault(pConfig->StationDefault);
        SetupNumEditSpin(m_pStation, m_pStationSpin, pConfig->StationMin, pConfig->StationMax, DataMode::Dec);
        {
            const QSignalBlocker blockStation(m_pStation);
            m_pAddr->SetStation(int(m_pStation->SetValue(m_pAddr->GetStation())));
        }
        m_bSettingEdits = false;
        m_pDevice->setText(pConfig->PLCName);
        QStringList names;
        pConfig->ListRegNames(bBit, names);
        FillCombo(m_pType, names);
        SelectComboPrefixNoCase(m_pType, m_pAddr->GetRegName());
    }
    OnAddressTypeChanged();
}

void CAddressDlg::OnAddressTypeChanged()
{
    if (m_pType->currentIndex() < 0)
        return;
    const QString name = m_pType->currentText();
    m_pAddr->SetRegName(name);
    const bool bBit = m_pAddr->GetWidth() == CAddr::WidthBit;

    CFieldRange main{true, 0, 0, DataMode::Dec};
    CFieldRange sub;
    CFieldRange index;
    if (m_pAddr->IsInternal()) {
        const bool bRetentive = name == QLatin1String("RW") || name == QLatin1String("RW.B");
        main.m_Max = bRetentive ? 511 : 255;
        sub = {bBit, 0, 15, DataMode::Hex};
        if (!bBit)
            m_pAddr->SetWidth(CAddr::WidthWord);
    } else {
        const CPLCConfig* pConfig = GetPortConfig(m_pAddr->GetPort());
        const RegAddrDef* pDef = pConfig != nullptr ? pConfig->FindRegByName(bBit, name) : nullptr;
        if (pDef == nullptr)
            return;
        m_pAddr->SetWidth(pDef->AddressWidth);
        main = {true, pDef->MinAddress, pDef->MaxAddress, pDef->MasterBase};
        sub = {pDef->HasSub, pDef->SubMin, pDef->SubMax, pDef->SubBase};
        index = {pDef->HasIndex, pDef->IndexMin, pDef->IndexMax, pDef->IndexBase};
    }

    const auto mask = [](const CFieldRange& a_Range) { return MakeDigitMask(a_Range.m_Base, a_Range.m_Max); };
    const auto value = [](const CFieldRange& a_Range, int a_Value) { return FormatValue(a_Value, a_Range.m_Base); };
    if (sub.m_bUsed) {
        m_pRange->setText(QStringLiteral("%1.%2(%3.%4~%5.%6)")
                              .arg(mask(main), mask(sub), value(main, main.m_Min), value(sub, sub.m_Min),
                                   value(main, main.m_Max), value(sub, sub.m_Max)));
    } else {
        m_pRange->setText(
            QStringLiteral("%1(%2~%3)").arg(mask(main), value(main, main.m_Min), value(main, main.m_Max)));
    }

    m_bSettingEdits = true;
    {
        const QSignalBlocker blockAddress(m_pAddress);
        const QSignalBlocker blockSub(m_pSub);
        const QSignalBlocker blockIndex(m_pIndex);
        m_pAddr->SetAddress(SetUpField(m_pAddress, nullptr, main, m_pAddr->GetAddress()));
        m_pAddr->SetHasSubAddress(sub.m_bUsed);
        if (sub.m_bUsed)
            m_pAddr->SetSubAddress(SetUpField(m_pSub, m_pSubSpin, sub, m_pAddr->GetSubAddress()));
        else
            SetUpField(m_pSub, m_pSubSpin, sub, 0);
        m_pAddr->SetHasIndex(index.m_bUsed);
        if (index.m_bUsed)
            m_pAddr->SetIndex(SetUpField(m_pIndex, m_pIndexSpin, index, m_pAddr->GetIndex()));
        else
            SetUpField(m_pIndex, m_pIndexSpin, index, 0);
    }
    m_bSettingEdits = false;

    UpdateControls();
    emit addressChanged();
}

void CAddressDlg::UpdateControls()
{
    const int width = m_pAddr->GetWidth();
    const bool bWord = width == CAddr::WidthWord;
    m_pEncodingLabel->setEnabled(width != CAddr::WidthBit);
    m_pEncoding->setEnabled(width != CAddr::WidthBit);
    {
        const QSignalBlocker block(m_pEncoding);
        m_pEncoding->setCurrentIndex(m_pAddr->IsBCD() ? 1 : 0);
    }
    m_pLengthLabel->setEnabled(bWord);
    m_pLength->setEnabled(bWord);

    if (m_bLengthByDataWidth) {
        m_pLength->setEnabled(false);
        static constexpr int kLengthOfDataWidth[] = {1, 2, 4};
        int length = kLengthOfDataWidth[std::clamp(m_nLengthSource, 0, 2)];
        if (m_nLengthSource == 0 && width == CAddr::WidthDWord)
            length = 2;
        m_pAddr->SetLength(length);
        ShowSingleLength(length);
    } else if (m_bLengthByCharCount) {
        m_pLength->setEnabled(false);
        if (bWord)
            m_pAddr->SetLength((m_nLengthSource + 1) / 2);
        else if (width == CAddr::WidthDWord)
            m_pAddr->SetLength((m_pAddr->GetLength() + 1) / 2 * 2);
        ShowSingleLength(m_pAddr->GetLength());
    } else {
        if (width == CAddr::WidthDWord)
            m_pAddr->SetLength(2);
        const QSignalBlocker block(m_pLength);
        if (m_pLength->count() != 2)
            FillCombo(m_pLength, {QStringLiteral("1"), QStringLiteral("2")});
        const int item = m_pAddr->GetLength() - 1;
        m_pLength->setCurrentIndex(item >= 0 && item < m_pLength->count() ? item : 0);
    }
}

void CAddressDlg::ShowSingleLength(int a_Length)
{
    const QSignalBlocker block(m_pLength);
    FillCombo(m_pLength, {QString::number(a_Length)});
    m_pLength->setCurrentIndex(0);
}

void CAddressDlg::OnDataWidthChanged(int a_DataWidth)
{
    if (m_pAddr == nullptr)
        return;
    m_pLength->setEnabled(false);
    m_nLengthSource = a_DataWidth;
    static constexpr int kLengthOfDataWidth[] = {1, 2, 4};
    int length = kLengthOfDataWidth[std::clamp(a_DataWidth, 0, 2)];
    if (!m_pAddr->IsInternal() && m_pAddr->GetWidth() == CAddr::WidthDWord && length == 1)
        length = 2;
    m_pAddr->SetLength(length);
    ShowSingleLength(length);
}

void CAddressDlg::OnCharacterCountChanged(int a_CharCount)
{
    if (m_pAddr == nullptr)
        return;
    m_pLength->setEnabled(false);
    m_nLengthSource = a_CharCount;
    int length = (a_CharCount + 1) / 2;
    if (m_pAddr->GetWidth() != CAddr::WidthWord)
        length = (length + 1) / 2 * 2;
    m_pAddr->SetLength(length);
    ShowSingleLength(length);
}
