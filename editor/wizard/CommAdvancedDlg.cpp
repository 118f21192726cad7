/*
 * Shows a port's communication values in number fields and two radio buttons, and writes them back
 * on OK. The array order of CommAdvancedParams ties everything together: indexes 0 to 9 are the
 * edits and index 10 is the retry flag, in the limits as well as in the values. ShowValues fills
 * the controls at the start and on restore, and accept reads them back. Both parameter objects
 * belong to the caller and have to outlive the dialog.
 */
#include "editor/wizard/CommAdvancedDlg.h"

#include "editor/controls/NumEdit.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// The values are held as int, so INT_MAX is the upper end here and not the full range of an
// unsigned DWORD.
constexpr CPortValueLimit kDword{0, INT_MAX};
constexpr CPortValueLimit kPacket{1, 65535};
constexpr CPortValueLimit kByte{0, 255};

// Fields of the port block: three DWORDs, two WORD packet sizes, five bytes, the flag.
const std::array<CPortValueLimit, CommAdvancedParams::kCount> kLimits = {
    kDword, kDword, kDword, kPacket, kPacket, kByte, kByte, kByte, kByte, kByte, {0, 1}};

// The edits in the order of the dialog, each with the value it shows.
struct CAdvancedField {
    const char* m_pLabel;
    int m_Value;
};
const CAdvancedField kFields[CCommAdvancedDlg::kEditCount] = {
    {"通讯超时时间(mS)", 0},     {"协议超时参数1", 1},      {"协议超时参数2", 2},    {"字组包最大寄存器个数", 3},
    {"位组包最大寄存器个数", 4}, {"组包字寄存器间隔", 5},   {"组包位寄存器间隔", 6}, {"通讯时间间隔(mS)", 7},
    {"提示信息显示时间(S)", 8},  {"出现错误后重试次数", 9},
};

}  // namespace

const std::array<CPortValueLimit, CommAdvancedParams::kCount>& PortValueLimits()
{
    return kLimits;
}

// Works on a copy in array form, so that each value meets the limit of the same index. A packet
// size of 0 becomes 1, and 300 in a byte field becomes 255.
CommAdvancedParams ClampToPortBlock(const CommAdvancedParams& a_Values)
{
    std::array<int, CommAdvancedParams::kCount> values = a_Values.ToArray();
    for (int i = 0; i < CommAdvancedParams::kCount; ++i)
        values[i] = std::clamp(values[i], kLimits[i].m_Minimum, kLimits[i].m_Maximum);
    return CommAdvancedParams::FromArray(values);
}

CCommAdvancedDlg::CCommAdvancedDlg(CommAdvancedParams* a_pValues, const CommAdvancedParams* a_pDefaults,
                                   QWidget* a_pParent)
    : QDialog(a_pParent), m_pValues(a_pValues), m_pDefaults(a_pDefaults)
{
    setWindowTitle(QStringLiteral("通讯高级设置"));
    auto* pForm = new QFormLayout;
    for (const CAdvancedField& field : kFields) {
        auto* pEdit = new CNumEdit(this);
        const CPortValueLimit& limit = kLimits[field.m_Value];
        pEdit->SetMin(limit.m_Minimum);
        pEdit->SetMax(limit.m_Maximum);
        pEdit->SetDefault(limit.m_Minimum);
        // Edits are stored by value index and not by row, so rows can be reordered in kFields
        // alone. Each index from 0 to 9 has to appear there once, or its slot stays null and
        // ShowValues fails on it.
        m_Edits[field.m_Value] = pEdit;
        pForm->addRow(QString::fromUtf8(field.m_pLabel), pEdit);
    }

    auto* pRetryGroup = new QGroupBox(QStringLiteral("超过重试次数后"), this);
    m_pRetry = new QRadioButton(QStringLiteral("重试"), pRetryGroup);
    m_pCutOff = new QRadioButton(QStringLiteral("切断"), pRetryGroup);
    auto* pRadios = new QButtonGroup(this);
    pRadios->addButton(m_pRetry);
    pRadios->addButton(m_pCutOff);
    auto* pRetryLayout = new QHBoxLayout(pRetryGroup);
    pRetryLayout->addWidget(m_pRetry);
    pRetryLayout->addWidget(m_pCutOff);

    auto* pButtons = new QDialogButtonBox(this);
    // A button with the reset role triggers neither accepted nor rejected, so it needs its own
    // connection and leaves the dialog open.
    QPushButton* pRestore = pButtons->addButton(QStringLiteral("恢复默认设置"), QDialogButtonBox::ResetRole);
    pButtons->addButton(QStringLiteral("确认"), QDialogButtonBox::AcceptRole);
    pButtons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(pRestore, &QPushButton::clicked, this, &CCommAdvancedDlg::OnRestoreDefaults);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CCommAdvancedDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CCommAdvancedDlg::reject);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(pRetryGroup);
    pLayout->addWidget(pButtons);
    ShowValues(*m_pValues);
}

// Flag 1 selects retry and other values select cut-off. Checking one button clears its partner
// through the button group.
void CCommAdvancedDlg::ShowValues(const CommAdvancedParams& a_Values)
{
    const std::array<int, CommAdvancedParams::kCount> values = a_Values.ToArray();
    for (int i = 0; i < kEditCount; ++i)
        m_Edits[i]->SetValue(values[i]);
    (values[kEditCount] == 1 ? m_pRetry : m_pCutOff)->setChecked(true);
}

void CCommAdvancedDlg::OnRestoreDefaults()
{
    ShowValues(*m_pDefaults);
}

void CCommAdvancedDlg::accept()
{
    std::array<int, CommAdvancedParams::kCount> values{};
    // The clamp runs in 64 bits before the value is narrowed to int, so what is stored fits its
    // field whatever the edit returns.
    for (int i = 0; i < kEditCount; ++i)
        values[i] = int(std::clamp<qint64>(m_Edits[i]->GetValue(), kLimits[i].m_Minimum, kLimits[i].m_Maximum));
    values[kEditCount] = m_pRetry->isChecked() ? 1 : 0;
    *m_pValues = CommAdvancedParams::FromArray(values);
    // The base class closes the dialog last, so the caller finds the new values as soon as exec
    // returns.
    QDialog::accept();
}
