#include "editor/panels/EventListPropDlg.h"

#include "editor/controls/ControlHelpers.h"
#include "editor/controls/NumEdit.h"
#include "editor/panels/PositionDlg.h"
#include "editor/panels/SizeDlg.h"
#include "model/element/EventListGE.h"
#include "model/util/DataMode.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// A number field with its label before and its unit after.
CNumEdit* AddUnitField(QGridLayout* a_pGrid, int a_Row, const QString& a_Label, const QString& a_Unit)
{
    // The grid must already be installed on a widget, because that widget becomes the parent of
    // the label, the field and the unit.
    QWidget* pParent = a_pGrid->parentWidget();
    a_pGrid->addWidget(new QLabel(a_Label, pParent), a_Row, 1);
    auto* pEdit = new CNumEdit(pParent);
    pEdit->setMaximumWidth(60);
    a_pGrid->addWidget(pEdit, a_Row, 2);
    a_pGrid->addWidget(new QLabel(a_Unit, pParent), a_Row, 3);
    return pEdit;
}
}  // namespace

CEventListPropDlg::CEventListPropDlg(QWidget* a_pParent) : CElementPanel(a_pParent)
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);

    auto* pShowGroup = new QGroupBox(QStringLiteral("显示设置"), this);
    auto* pShowGrid = new QGridLayout(pShowGroup);
    m_pNumber = new QCheckBox(QStringLiteral("显示序号"), pShowGroup);
    pShowGrid->addWidget(m_pNumber, 0, 0);
    m_pDate = new QCheckBox(QStringLiteral("显示日期"), pShowGroup);
    pShowGrid->addWidget(m_pDate, 1, 0);
    // Left empty here, since its entries depend on the attached part; FillDateFormats supplies
    // them.
    m_pDateOrder = new QComboBox(pShowGroup);
    pShowGrid->addWidget(m_pDateOrder, 1, 1, 1, 2);
    auto* pSeparatorGroup = new QGroupBox(QStringLiteral("日期分隔符"), pShowGroup);
    auto* pSeparatorRow = new QHBoxLayout(pSeparatorGroup);
    m_pSeparatorGroup = new QButtonGroup(this);
    const QString separatorTexts[] = {QStringLiteral("."), QStringLiteral("/"), QStringLiteral("-")};
    // The button id is the stored separator value, so the texts above must stay in this order: a
    // click on "/" delivers 1 and puts 1 into m_DateSeparator.
    for (int separator = 0; separator < int(m_Separators.size()); ++separator) {
        m_Separators[separator] = new QRadioButton(separatorTexts[separator], pSeparatorGroup);
        m_pSeparatorGroup->addButton(m_Separators[separator], separator);
        pSeparatorRow->addWidget(m_Separators[separator]);
    }
    pShowGrid->addWidget(pSeparatorGroup, 2, 0, 1, 3);
    m_pFourDigitYear = new QCheckBox(QStringLiteral("显示4位年份"), pShowGroup);
    pShowGrid->addWidget(m_pFourDigitYear, 3, 0);
    m_pNoLeadingZeros = new QCheckBox(QStringLiteral("日月消零"), pShowGroup);
    pShowGrid->addWidget(m_pNoLeadingZeros, 3, 1, 1, 2);
    m_pTime = new QCheckBox(QStringLiteral("显示时间"), pShowGroup);
    pShowGrid->addWidget(m_pTime, 4, 0);
    m_pTimeFormat = new QComboBox(pShowGroup);
    // The entry's index is the stored time format: 0 for HH:MM:SS, 1 for HH:MM.
    m_pTimeFormat->addItems({QStringLiteral("HH:MM:SS"), QStringLiteral("HH:MM")});
    pShowGrid->addWidget(m_pTimeFormat, 4, 1, 1, 2);
    pLayout->addWidget(pShowGroup, 0, Qt::AlignTop);

    auto* pTableGroup = new QGroupBox(QStringLiteral("表格显示"), this);
    auto* pTableGrid = new QGridLayout(pTableGroup);
    m_pHistory = new QCheckBox(QStringLiteral("显示历史报警"), pTableGroup);
    pTableGrid->addWidget(m_pHistory, 0, 0, 1, 4);
    m_pMarquee = new QCheckBox(QStringLiteral("使用走马灯"), pTableGroup);
    pTableGrid->addWidget(m_pMarquee, 1, 0, 1, 4);
    m_pStep = AddUnitField(pTableGrid, 2, QStringLiteral("步长"), QStringLiteral("像素"));
    m_pSpeed = AddUnitField(pTableGrid, 3, QStringLiteral("速度"), QStringLiteral("x100ms"));
    // The empty column 0 indents the two number fields under the marquee check box; column 4 takes
    // the spare width, so the fields stay next to their labels.
    pTableGrid->setColumnMinimumWidth(0, 12);
    pTableGrid->setColumnStretch(4, 1);

    auto* pPages = new QVBoxLayout;
    pPages->addWidget(pTableGroup);
    pPages->addWidget(CreatePositionPage());
    CSizeDlg* pSizePage = CreateSizePage();
    pSizePage->SetMinimumSize(CEventListGE::kMinWidth, CEventListGE::kMinHeight);
    pPages->addWidget(pSizePage);
    pPages->addStretch(1);
    pLayout->addLayout(pPages);

    // The upper limits keep the casts in the edit handlers lossless: 255 fits quint8 and 1000 fits
    // quint16. With a higher step limit, 300 would be stored as 44.
    SetupNumEditSpin(m_pStep, nullptr, 0, 255, DataMode::Dec);
    SetupNumEditSpin(m_pSpeed, nullptr, 0, 1000, DataMode::Dec);

    // The check boxes that only switch one option.
    const std::pair<QCheckBox*, bool CEventListGE::*> plainOptions[] = {
        {m_pNumber, &CEventListGE::m_bShowNumber},
        {m_pDate, &CEventListGE::m_bShowDate},
        {m_pNoLeadingZeros, &CEventListGE::m_bNoLeadingZeros},
        {m_pTime, &CEventListGE::m_bShowTime},
        {m_pHistory, &CEventListGE::m_bHistory},
        {m_pMarquee, &CEventListGE::m_bMarquee},
    };
    for (const auto& [pCheck, pOption] : plainOptions) {
        // The capture copies the member pointer, since the handler outlives this loop; C++17 does
        // not let a lambda capture a structured binding by its plain name.
        connect(pCheck, &QCheckBox::clicked, this, [this, pOption = pOption](bool a_bChecked) {
            ApplyOption([&](CEventListGE& a_List) { a_List.*pOption = a_bChecked; });
        });
    }
    // The year width is part of the combo's texts, so they are rebuilt, and only after the new
    // value is in the part, where FillDateFormats reads it.
    connect(m_pFourDigitYear, &QCheckBox::clicked, this, [this](bool a_bChecked) {
        ApplyOption([&](CEventListGE& a_List) {
            a_List.m_bFourDigitYear = a_bChecked;
            FillDateFormats();
        });
    });
    connect(m_pSeparatorGroup, &QButtonGroup::idClicked, this, [this](int a_Separator) {
        ApplyOption([&](CEventListGE& a_List) {
            a_List.m_DateSeparator = a_Separator;
            FillDateFormats();
        });
    });
    // The entry's index is stored as the order. Choosing month and day only also turns off the
    // year check, through ApplyOption.
    connect(m_pDateOrder, &QComboBox::activated, this,
            [this](int a_Order) { ApplyOption([&](CEventListGE& a_List) { a_List.m_DateOrder = a_Order; }); });
    connect(m_pTimeFormat, &QComboBox::activated, this,
            [this](int a_Format) { ApplyOption([&](CEventListGE& a_List) { a_List.m_TimeFormat = a_Format; }); });
    // The scrolling values are not previewed.
    connect(m_pStep, &CNumEdit::valueEdited, this, [this] {
        ApplyChange(EChangeNotify::None, [&] { EventList()->m_MarqueeStep = quint8(m_pStep->GetValue()); });
    });
    connect(m_pSpeed, &CNumEdit::valueEdited, this, [this] {
        ApplyChange(EChangeNotify::None, [&] { EventList()->m_MarqueeSpeed = quint16(m_pSpeed->GetValue()); });
    });
}

CEventListGE* CEventListPropDlg::EventList() const
{
    // The cast checks no type: only a CEventListGE may be attached to this panel. With nothing
    // attached the result is null.
    return static_cast<CEventListGE*>(m_pElement);
}

void CEventListPropDlg::ApplyOption(const std::function<void(CEventListGE&)>& a_Change)
{
    // The enabling runs inside the change, so it sees the new values and is skipped together with
    // a change that ApplyChange drops.
    ApplyChange(EChangeNotify::CanvasOnly, [&] {
        a_Change(*EventList());
        EnableDependentControls();
    });
}

void CEventListPropDlg::FillDateFormats()
{
    const CEventListGE* pList = EventList();
    if (pList == nullptr)
        return;
    const QString s(QLatin1Char(pList->GetSeparatorChar()));
    const QString year = pList->m_bFourDigitYear ? QStringLiteral("YYYY") : QStringLiteral("YY");
    const QString day = QStringLiteral("DD");
    const QString month = QStringLiteral("MM");
    const QSignalBlocker block(m_pDateOrder);
    m_pDateOrder->clear();
    // Entry positions are the stored date orders, so their sequence is fixed. With "/" and a
    // four-digit year they read DD/MM/YYYY, MM/DD/YYYY, YYYY/MM/DD and MM/DD.
    m_pDateOrder->addItems(
        {day + s + month + s + year, month + s + day + s + year, year + s + month + s + day, month + s + day});
    // Clearing the combo lost the selection, so it is restored from the part.
    m_pDateOrder->setCurrentIndex(pList->m_DateOrder);
}

void CEventListPropDlg::EnableDependentControls()
{
    // The states come from the part and not from the controls, so a part must be attached and
    // already hold the new values.
    const CEventListGE* pList = EventList();
    const bool bDate = pList->m_bShowDate;
    m_pDateOrder->setEnabled(bDate);
    for (QRadioButton* pSeparator : m_Separators)
        pSeparator->setEnabled(bDate);
    // Month and day only: there is no year to widen.
    m_pFourDigitYear->setEnabled(bDate && pList->m_DateOrder != CEventListGE::MonthDay);
    m_pNoLeadingZeros->setEnabled(bDate);
    m_pTimeFormat->setEnabled(pList->m_bShowTime);
    m_pStep->setEnabled(pList->m_bMarquee);
    m_pSpeed->setEnabled(pList->m_bMarquee);
}

void CEventListPropDlg::LoadControls()
{
    const CEventListGE* pList = EventList();
    FillDateFormats();
    // These blockers last until the function returns and so also cover the two number fields
    // filled at the end.
    const QSignalBlocker blockTime(m_pTimeFormat);
    const QSignalBlocker blockStep(m_pStep);
    const QSignalBlocker blockSpeed(m_pSpeed);
    m_pTimeFormat->setCurrentIndex(pList->m_TimeFormat);
    const std::pair<QCheckBox*, bool> checks[] = {
        {m_pNumber, pList->m_bShowNumber},
        {m_pDate, pList->m_bShowDate},
        {m_pFourDigitYear, pList->m_bFourDigitYear},
        {m_pNoLeadingZeros, pList->m_bNoLeadingZeros},
        {m_pTime, pList->m_bShowTime},
        {m_pHistory, pList->m_bHistory},
        {m_pMarquee, pList->m_bMarquee},
    };
    for (const auto& [pCheck, bChecked] : checks) {
        const QSignalBlocker block(pCheck);
        pCheck->setChecked(bChecked);
    }
    // A stored separator that is none of the three shows none.
    CheckGroupButton(m_pSeparatorGroup, pList->m_DateSeparator);
    EnableDependentControls();
    m_pStep->SetValue(pList->m_MarqueeStep);
    m_pSpeed->SetValue(pList->m_MarqueeSpeed);
}
