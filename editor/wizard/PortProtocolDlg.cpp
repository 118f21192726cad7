#include "editor/wizard/PortProtocolDlg.h"

#include "editor/controls/ComboFillers.h"
#include "editor/controls/ControlHelpers.h"
#include "editor/controls/NumEdit.h"
#include "editor/wizard/CommAdvancedDlg.h"
#include "model/library/HardwareModel.h"
#include "model/library/PLCConfig.h"
#include "model/library/PLCLibrary.h"
#include "model/ports/CommuUtils.h"
#include "model/ports/PortCan.h"
#include "model/ports/PortCom.h"
#include "model/project/RH450Project.h"
#include "model/strings/StringTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// String table id of the text at item 0 of the category combo, the choice that leaves the port
// off.
constexpr int kIdsNotUsed = 251;

QComboBox* MakeCombo(QWidget* a_pParent)
{
    auto* pCombo = new QComboBox(a_pParent);
    pCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return pCombo;
}

}  // namespace

CPortProtocolDlg::CPortProtocolDlg(int a_Port, QWidget* a_pParent)
    : CNoReturnDlg(a_pParent),
      m_nPort(a_Port),
      m_pCategory(MakeCombo(this)),
      m_pModel(MakeCombo(this)),
      m_pCommType(MakeCombo(this)),
      m_pBaud(MakeCombo(this)),
      m_pDataBits(MakeCombo(this)),
      m_pParity(MakeCombo(this)),
      m_pStopBits(MakeCombo(this)),
      m_pStationLabel(new QLabel(QStringLiteral("站号:"), this)),
      m_pStation(new CNumEdit(this)),
      m_pRestore(new QPushButton(QStringLiteral("恢复默认"), this)),
      m_pAdvanced(new QPushButton(QStringLiteral("高级设定"), this))
{
    auto* pGrid = new QGridLayout;
    const struct {
        const char* m_pLabel;
        QWidget* m_pControl;
    } rows[] = {
        {"PLC类别:", m_pCategory}, {"PLC型号:", m_pModel}, {"通讯类型:", m_pCommType}, {"波特率:", m_pBaud},
        {"数据位:", m_pDataBits},  {"校验位:", m_pParity}, {"停止位:", m_pStopBits},
    };
    int row = 0;
    for (const auto& entry : rows) {
        pGrid->addWidget(new QLabel(QString::fromUtf8(entry.m_pLabel), this), row, 0);
        pGrid->addWidget(entry.m_pControl, row++, 1);
    }
    pGrid->addWidget(m_pStationLabel, row, 0);
    pGrid->addWidget(m_pStation, row++, 1);

    auto* pCompatible = new QGroupBox(QStringLiteral("兼容型号"), this);
    auto* pCompatibleLayout = new QVBoxLayout(pCompatible);
    // The loop variable is a reference to the pointer, so each new label lands in m_Compatible for
    // ShowCompatibleModels to fill.
    for (QLabel*& pLine : m_Compatible) {
        pLine = new QLabel(pCompatible);
        pCompatibleLayout->addWidget(pLine);
    }
    pCompatibleLayout->addStretch();
    // row is 8 here, seven combos plus the station line, so the group box spans rows 0 to 7 and
    // the buttons take row 8.
    pGrid->addWidget(pCompatible, 0, 2, row, 1);
    pGrid->addWidget(m_pRestore, row, 1);
    pGrid->addWidget(m_pAdvanced, row, 2);
    pGrid->setColumnStretch(2, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pGrid);
    pLayout->addStretch();

    FillBaudRateCombo(m_pBaud);
    FillDataBitCombo(m_pDataBits);
    FillParityCombo(m_pParity);
    FillStopBitCombo(m_pStopBits);
    QStringList makers;
    GetPLCLibrary().ListManufacturers(makers);
    // Added before the makers, so every maker sits one item after its library index: maker 0 is
    // item 1. Code that calls the library subtracts 1, and LoadPortSettings adds it back.
    m_pCategory->addItem(LoadResString(kIdsNotUsed));
    FillComboFromList(m_pCategory, makers, true);

    // activated fires for user picks only, so the setCurrentIndex calls in this class do not
    // re-enter the handlers. Code that moves the category itself must call OnCategoryChanged, as
    // the lines below do.
    connect(m_pCategory, &QComboBox::activated, this, &CPortProtocolDlg::OnCategoryChanged);
    connect(m_pModel, &QComboBox::activated, this, &CPortProtocolDlg::OnModelChanged);
    connect(m_pRestore, &QPushButton::clicked, this, &CPortProtocolDlg::OnRestoreDefaults);
    connect(m_pAdvanced, &QPushButton::clicked, this, &CPortProtocolDlg::OnAdvanced);

    m_pCategory->setCurrentIndex(0);
    OnCategoryChanged();
}

// Defined here, where CPLCConfig is a complete type, as deleting the held description requires.
CPortProtocolDlg::~CPortProtocolDlg() = default;

void CPortProtocolDlg::EnableControls(bool a_bEnable)
{
    for (QWidget* pControl :
         {static_cast<QWidget*>(m_pModel), static_cast<QWidget*>(m_pCommType), static_cast<QWidget*>(m_pBaud),
          static_cast<QWidget*>(m_pDataBits), static_cast<QWidget*>(m_pParity), static_cast<QWidget*>(m_pStopBits),
          static_cast<QWidget*>(m_pStationLabel), static_cast<QWidget*>(m_pStation), static_cast<QWidget*>(m_pRestore),
          static_cast<QWidget*>(m_pAdvanced)})
        pControl->setEnabled(a_bEnable);
}

// Sets both combos without touching the in-use flag or the description. A negative model becomes
// item 0 when the maker has protocols; with an empty list nothing is selected and the dependent
// controls are disabled.
void CPortProtocolDlg::ShowCategory(int a_Category, int a_Model)
{
    m_pCategory->setCurrentIndex(a_Category);
    QStringList plcs;
    if (a_Category > 0)
        GetPLCLibrary().ListPLCs(a_Category - 1, plcs);
    m_pModel->clear();
    FillComboFromList(m_pModel, plcs, true);
    m_pModel->setCurrentIndex(plcs.isEmpty() ? -1 : std::max(a_Model, 0));
    EnableControls(!plcs.isEmpty());
}

void CPortProtocolDlg::ShowCompatibleModels()
{
    for (int i = 0; i < kCompatibleLines; ++i) {
        const bool bShown = m_bInUse && m_pConfig != nullptr && i < m_pConfig->SupportPLC.size();
        m_Compatible[i]->setText(bShown ? m_pConfig->SupportPLC[i] : QString());
    }
}

// Takes a category item (1 or higher) and a model index. Nothing is replaced until the description
// has loaded, so after a failure the previous description, values and in-use flag still belong
// together.
bool CPortProtocolDlg::ChooseProtocol(int a_Category, int a_Model)
{
    auto pConfig = std::make_unique<CPLCConfig>();
    if (!pConfig->LoadCfg(GetPLCLibrary().GetCfgPath(a_Category - 1, a_Model))) {
        // The reader reported why; the panel shows the last accepted choice again.
        ShowCategory(m_nShownCategory, m_nShownModel);
        return false;
    }
    m_pConfig = std::move(pConfig);
    // m_Values is reset here because OnRestoreDefaults below sets only the combos and the station,
    // not the advanced values.
    m_Defaults = ClampToPortBlock(CommAdvancedParams::FromProtocol(*m_pConfig));
    m_Values = m_Defaults;
    ShowCategory(a_Category, a_Model);
    m_bInUse = true;
    m_nShownCategory = a_Category;
    m_nShownModel = a_Model;
    ShowCompatibleModels();
    // Must follow ShowCategory, which enables the station controls along with the rest; this call
    // disables them again for a protocol without stations.
    OnRestoreDefaults();
    return true;
}

// A new maker starts at its first protocol. If that one does not load, ChooseProtocol puts the
// combos back to the last accepted choice.
void CPortProtocolDlg::OnCategoryChanged()
{
    const int category = std::max(m_pCategory->currentIndex(), 0);
    QStringList plcs;
    if (category > 0)
        GetPLCLibrary().ListPLCs(category - 1, plcs);
    if (!plcs.isEmpty()) {
        ChooseProtocol(category, 0);
        return;
    }
    // "(未使用)" or a maker without protocols; the held description stays.
    ShowCategory(category, -1);
    m_bInUse = false;
    m_nShownCategory = category;
    m_nShownModel = -1;
    ShowCompatibleModels();
}

void CPortProtocolDlg::OnModelChanged()
{
    const int model = m_pModel->currentIndex();
    if (model >= 0)
        ChooseProtocol(m_pCategory->currentIndex(), model);
}

bool CPortProtocolDlg::HasStation() const
{
    return m_pConfig != nullptr && m_pConfig->StationMax > 0;
}

void CPortProtocolDlg::OnRestoreDefaults()
{
    const bool bStation = HasStation();
    if (bStation) {
        m_pStation->SetMin(m_pConfig->StationMin);
        // Keeps the range from inverting: a minimum of 5 with a maximum of 3 gives 5 to 5.
        // SavePortSettings applies the same rule.
        m_pStation->SetMax(std::max(m_pConfig->StationMin, m_pConfig->StationMax));
        m_pStation->SetDefault(1);
    }
    m_pStationLabel->setEnabled(bStation);
    m_pStation->setEnabled(bStation);
    m_pStation->setText(bStation ? QStringLiteral("1") : QString());
    if (m_pConfig == nullptr)
        return;
    SelectComboString(m_pCommType, SerialTypeText(m_pConfig->SerialType));
    SelectComboIndex(m_pBaud, m_pConfig->Baud);
    SelectComboIndex(m_pDataBits, m_pConfig->ByteSize);
    SelectComboIndex(m_pParity, m_pConfig->Parity);
    SelectComboIndex(m_pStopBits, m_pConfig->StopBits);
}

void CPortProtocolDlg::OnAdvanced()
{
    // The dialog works on m_Values directly and its result is not checked, so whatever it writes
    // there is what the next save stores.
    CCommAdvancedDlg dialog(&m_Values, &m_Defaults, this);
    dialog.exec();
}

// Rebuilds the list from the types the port supports. Positions therefore vary: on a port with
// only rs485_2 that type is item 0, not 1. This is why the type is kept, loaded and saved by text,
// while the other combos use their index.
void CPortProtocolDlg::SetModelPort(const HardwarePort& a_Port)
{
    const QString shown = GetComboText(m_pCommType);
    m_pCommType->clear();
    if (a_Port.rs232)
        m_pCommType->addItem(SerialTypeText(0));
    if (a_Port.rs485_2)
        m_pCommType->addItem(SerialTypeText(1));
    if (a_Port.rs485_4)
        m_pCommType->addItem(SerialTypeText(2));
    SelectComboString(m_pCommType, shown);
}

bool CPortProtocolDlg::SavePortSettings(CPortCom& a_Record)
{
    if (m_bInUse && m_pConfig == nullptr)
        return false;
    a_Record.m_Enabled = m_bInUse ? 1 : 0;
    // A port that is off gets only its flag cleared; the record's other fields keep their earlier
    // contents.
    if (!m_bInUse)
        return true;
    a_Record.m_ProtocolId = m_pConfig->ID;
    a_Record.m_SerialType = TransSerialType(GetComboText(m_pCommType));
    // A combo without a selection reports -1, which is stored as 0.
    a_Record.m_Baud = std::max(m_pBaud->currentIndex(), 0);
    a_Record.m_DataBits = std::max(m_pDataBits->currentIndex(), 0);
    a_Record.m_Parity = std::max(m_pParity->currentIndex(), 0);
    a_Record.m_StopBits = std::max(m_pStopBits->currentIndex(), 0);
    a_Record.m_StationFlag = HasStation() ? 1 : 0;
    if (HasStation()) {
        const int minimum = m_pConfig->StationMin;
        const int maximum = std::max(minimum, m_pConfig->StationMax);
        // The typed text may lie outside the range: with 1 to 31, an entry of 40 is stored as 31.
        // std::clamp needs minimum <= maximum, hence the adjusted maximum above.
        a_Record.m_Station = int(std::clamp<qint64>(m_pStation->GetValue(), minimum, maximum));
    }
    a_Record.m_Advanced = ClampToPortBlock(m_Values);
    return true;
}

void CPortProtocolDlg::LoadPortSettings(const CRH450Project& a_Project)
{
    const CPortCom* pRecord = a_Project.GetPort(m_nPort);
    int maker = 0;
    int plc = 0;
    // A missing record, a disabled port and a protocol id the library does not know all show as
    // not used.
    if (pRecord == nullptr || !pRecord->m_Enabled ||
        !GetPLCLibrary().FindPLCIndex(pRecord->m_ProtocolId, &maker, &plc)) {
        m_pCategory->setCurrentIndex(0);
        OnCategoryChanged();
        return;
    }
    // Comes first because it resets every control to the protocol's defaults, which would
    // overwrite the stored values. If the description does not load, the panel stays on its
    // previous choice and nothing of the record is applied.
    if (!ChooseProtocol(maker + 1, plc))
        return;
    SelectComboString(m_pCommType, SerialTypeText(pRecord->m_SerialType));
    SelectComboIndex(m_pBaud, pRecord->m_Baud);
    SelectComboIndex(m_pDataBits, pRecord->m_DataBits);
    SelectComboIndex(m_pParity, pRecord->m_Parity);
    SelectComboIndex(m_pStopBits, pRecord->m_StopBits);
    if (pRecord->m_StationFlag)
        m_pStation->setText(QString::number(pRecord->m_Station));
    // Taken over unclamped; SavePortSettings clamps the values when they are written back.
    m_Values = pRecord->m_Advanced;
}

// Stores the port as off whatever the record held before, and cannot fail.
bool CCanPortDlg::SavePortSettings(CPortCan& a_Record)
{
    a_Record.m_Enabled = 0;
    return true;
}
