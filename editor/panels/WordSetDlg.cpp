#include "editor/panels/WordSetDlg.h"

#include "editor/controls/ControlHelpers.h"
#include "editor/controls/NumEdit.h"
#include "model/element/FunckeyActions.h"
#include "model/util/DataMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <limits>

namespace {

// The labels' string ids.
constexpr int kIdsSetValue = 265;
constexpr int kIdsAddend = 266;
constexpr int kIdsSubtrahend = 267;
constexpr int kIdsRepeatAddend = 268;
constexpr int kIdsRepeatSubtrahend = 269;
constexpr int kIdsUpperLimit = 270;
constexpr int kIdsLowerLimit = 271;

// What each mode of CWordSet asks for, in mode order.
struct CWordModeRule {
    const char* m_pText;
    int m_ValueLabel;
    int m_LimitLabel;  // 0: no limit
    bool m_bRepeats;   // delay, interval and the act-on-press choice
};
// The position in this table is both the value stored in CWordSet::m_Mode and the item index in
// the mode combo, so inserting or reordering rows would change the meaning of stored modes. Mode
// 3, for example, shows the upper limit and the repeat timing.
constexpr CWordModeRule kModeRules[] = {
    {"设定常数", kIdsSetValue, 0, false},
    {"加", kIdsAddend, kIdsUpperLimit, false},
    {"减", kIdsSubtrahend, kIdsLowerLimit, false},
    {"递加", kIdsRepeatAddend, kIdsUpperLimit, true},
    {"递减", kIdsRepeatSubtrahend, kIdsLowerLimit, true},
    {"进入画面时设置", kIdsSetValue, 0, false},
    {"离开画面时设置", kIdsSetValue, 0, false},
    {"加(到限循环)", kIdsAddend, kIdsUpperLimit, false},
    {"递加(到限循环)", kIdsRepeatAddend, kIdsUpperLimit, true},
};

// Tenths of a second, 1-15, stored as the item's position + 1.
constexpr int kTimingChoices = 15;

QComboBox* MakeTimingCombo(QWidget* a_pParent)
{
    auto* pCombo = new QComboBox(a_pParent);
    // Division and remainder build the text: 12 gives 1 and 2, shown as 1.2 sec.
    for (int tenths = 1; tenths <= kTimingChoices; ++tenths)
        pCombo->addItem(QStringLiteral("%1.%2 sec").arg(tenths / 10).arg(tenths % 10));
    return pCombo;
}

void SetUpValueEdit(CNumEdit* a_pEdit)
{
    a_pEdit->SetRadix(DataMode::DecSign);
    a_pEdit->SetMin(std::numeric_limits<qint32>::min());
    a_pEdit->SetMax(std::numeric_limits<qint32>::max());
}

}  // namespace

CWordSetDlg::CWordSetDlg(QWidget* a_pParent) : CNoReturnDlg(a_pParent)
{
    // A dialog is a window of its own by default; the plain widget flag lets this one sit inside
    // its parent.
    setWindowFlags(Qt::Widget);
    auto* pGrid = new QGridLayout(this);
    pGrid->setContentsMargins(0, 0, 0, 0);
    pGrid->addWidget(new QLabel(QStringLiteral("设定方式:"), this), 0, 0);
    m_pMode = new QComboBox(this);
    for (const CWordModeRule& rule : kModeRules)
        m_pMode->addItem(QString::fromUtf8(rule.m_pText));
    pGrid->addWidget(m_pMode, 0, 1);
    m_pValueLabel = new QLabel(this);
    pGrid->addWidget(m_pValueLabel, 1, 0);
    m_pValue = new CNumEdit(this);
    pGrid->addWidget(m_pValue, 1, 1);
    m_pLimitLabel = new QLabel(this);
    pGrid->addWidget(m_pLimitLabel, 2, 0);
    m_pLimit = new CNumEdit(this);
    pGrid->addWidget(m_pLimit, 2, 1);
    m_pDelayLabel = new QLabel(QStringLiteral("迟滞时间:"), this);
    pGrid->addWidget(m_pDelayLabel, 3, 0);
    m_pDelay = MakeTimingCombo(this);
    pGrid->addWidget(m_pDelay, 3, 1);
    m_pIntervalLabel = new QLabel(QStringLiteral("执行速度:"), this);
    pGrid->addWidget(m_pIntervalLabel, 4, 0);
    m_pInterval = MakeTimingCombo(this);
    pGrid->addWidget(m_pInterval, 4, 1);
    m_pActOnPress = new QCheckBox(QStringLiteral("按下后立即执行递加/递减操作"), this);
    pGrid->addWidget(m_pActOnPress, 5, 0, 1, 3);
    pGrid->setColumnStretch(2, 1);
    pGrid->setRowStretch(6, 1);
    SetUpValueEdit(m_pValue);
    SetUpValueEdit(m_pLimit);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex.
    connect(m_pMode, &QComboBox::activated, this, [this](int a_Mode) {
        if (!IsEditable())
            return;
        ApplyMode(a_Mode);
        emit edited();
    });
    // The pointer to member lets one handler body serve both number fields. The element is reached
    // through m_pWordSet at the time of the edit, so a later SetElement needs no new connections.
    const auto connectValue = [this](CNumEdit* a_pEdit, qint32 CWordSet::*a_pMember) {
        connect(a_pEdit, &CNumEdit::valueEdited, this, [this, a_pEdit, a_pMember] {
            if (!IsEditable())
                return;
            m_pWordSet->*a_pMember = qint32(a_pEdit->GetValue());
            emit edited();
        });
    };
    connectValue(m_pValue, &CWordSet::m_Value);
    connectValue(m_pLimit, &CWordSet::m_Limit);
    const auto connectTiming = [this](QComboBox* a_pCombo, qint32 CWordSet::*a_pMember) {
        connect(a_pCombo, &QComboBox::activated, this, [this, a_pMember](int a_Index) {
            if (!IsEditable())
                return;
            // Choosing 0.5 sec, position 4, stores 5.
            m_pWordSet->*a_pMember = a_Index + 1;
            emit edited();
        });
    };
    connectTiming(m_pDelay, &CWordSet::m_Delay);
    connectTiming(m_pInterval, &CWordSet::m_Interval);
    connect(m_pActOnPress, &QCheckBox::clicked, this, [this](bool a_bChecked) {
        if (!IsEditable())
            return;
        m_pWordSet->m_bActOnPress = a_bChecked;
        emit edited();
    });
}

void CWordSetDlg::SetElement(CWordSet* a_pWordSet)
{
    // Null just detaches the element: RefreshControls then returns at once and the controls keep
    // what they showed.
    m_pWordSet = a_pWordSet;
    RefreshControls();
}

void CWordSetDlg::RefreshControls()
{
    if (m_pWordSet == nullptr)
        return;
    m_bRefreshing = true;
    const QSignalBlocker blockMode(m_pMode);
    const QSignalBlocker blockValue(m_pValue);
    const QSignalBlocker blockLimit(m_pLimit);
    const QSignalBlocker blockDelay(m_pDelay);
    const QSignalBlocker blockInterval(m_pInterval);
    const QSignalBlocker blockActOnPress(m_pActOnPress);
    SelectComboIndex(m_pMode, m_pWordSet->m_Mode);
    // Called directly because the blocked combo runs no handler. It must follow the selection,
    // since it writes the combo's index back to the element as the mode.
    ApplyMode(m_pMode->currentIndex());
    m_pValue->SetValue(m_pWordSet->m_Value);
    m_pLimit->SetValue(m_pWordSet->m_Limit);
    // A stored timing outside the choices shows none and stays as it is.
    m_pDelay->setCurrentIndex(m_pWordSet->m_Delay - 1);
    m_pInterval->setCurrentIndex(m_pWordSet->m_Interval - 1);
    m_pActOnPress->setChecked(m_pWordSet->m_bActOnPress);
    m_bRefreshing = false;
}

// Needs an element and an index within kModeRules. It does not emit edited(), because a refresh
// uses it too; the mode handler does that itself. Hidden fields keep their stored values, so a
// limit survives a switch to a mode without one and back.
void CWordSetDlg::ApplyMode(int a_Mode)
{
    m_pWordSet->m_Mode = a_Mode;
    const CWordModeRule& rule = kModeRules[a_Mode];
    SetWindowTextFromResource(m_pValueLabel, rule.m_ValueLabel);
    const bool bLimit = rule.m_LimitLabel != 0;
    if (bLimit)
        SetWindowTextFromResource(m_pLimitLabel, rule.m_LimitLabel);
    m_pLimitLabel->setVisible(bLimit);
    m_pLimit->setVisible(bLimit);
    for (QWidget* pControl : {static_cast<QWidget*>(m_pDelayLabel), static_cast<QWidget*>(m_pDelay),
                              static_cast<QWidget*>(m_pIntervalLabel), static_cast<QWidget*>(m_pInterval),
                              static_cast<QWidget*>(m_pActOnPress)})
        pControl->setVisible(rule.m_bRepeats);
}
