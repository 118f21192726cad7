#include "editor/dialogs/ScreenNumberDlgs.h"

#include "editor/controls/DialogButtons.h"
#include "editor/controls/NumEdit.h"
#include "model/util/DataMode.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A decimal number field with its spin, as the panels have them: a key that
// would leave the range is refused with the range message.
QHBoxLayout* NumberRow(CNumEdit* a_pEdit, CNumSpinButton* a_pSpin, int a_Minimum, int a_Maximum)
{
    SetupNumEditSpin(a_pEdit, a_pSpin, a_Minimum, a_Maximum, DataMode::Dec);
    a_pEdit->SetDefault(a_Minimum);
    auto* pRow = new QHBoxLayout;
    pRow->setSpacing(0);
    pRow->addWidget(a_pEdit);
    pRow->addWidget(a_pSpin);
    return pRow;
}

// The dialog offers a number; it stands selected, so that the first key types
// a new number over it instead of after it.
void OfferNumber(CNumEdit* a_pEdit, int a_Number)
{
    a_pEdit->SetValue(a_Number);
    a_pEdit->selectAll();
}

// A number below the range may still stand in the field when Enter accepts
// the dialog; it is raised as the field raises it on leaving.
int FieldNumber(const CNumEdit* a_pEdit)
{
    return int(std::clamp(a_pEdit->GetValue(), a_pEdit->GetMin(), a_pEdit->GetMax()));
}

}  // namespace

CNewFrameDlg::CNewFrameDlg(QWidget* a_pParent, bool a_bOldProjectMode)
    : QDialog(a_pParent),
      m_pNumber(new CNumEdit(this)),
      m_pSpin(new CNumSpinButton(this)),
      m_pDescription(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("新建画面"));
    // In old-project mode the only number is 65535.
    const int minimum = a_bOldProjectMode ? 65535 : 1;
    const int maximum = a_bOldProjectMode ? 65535 : 65534;
    auto* pForm = new QFormLayout;
    pForm->addRow(QStringLiteral("画面号:"), NumberRow(m_pNumber, m_pSpin, minimum, maximum));
    pForm->addRow(QStringLiteral("画面描述:"), m_pDescription);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(OkCancelButtons(this));
    OfferNumber(m_pNumber, m_Number);
}

void CNewFrameDlg::SetScreenNumber(int a_Number)
{
    m_Number = a_Number & 0xFFFF;
    OfferNumber(m_pNumber, m_Number);
}

void CNewFrameDlg::accept()
{
    m_Number = FieldNumber(m_pNumber);
    m_Description = m_pDescription->text();
    QDialog::accept();
}

CCopyFrameDlg::CCopyFrameDlg(QWidget* a_pParent)
    : QDialog(a_pParent), m_pNumber(new CNumEdit(this)), m_pSpin(new CNumSpinButton(this)), m_pSource(new QLabel(this))
{
    setWindowTitle(QStringLiteral("复制画面"));
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(new QLabel(QStringLiteral("复制"), this));
    pRow->addWidget(m_pSource);
    pRow->addWidget(new QLabel(QStringLiteral("号画面到:"), this));
    pRow->addLayout(NumberRow(m_pNumber, m_pSpin, 1, 65535));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pRow);
    pLayout->addWidget(OkCancelButtons(this));
    OfferNumber(m_pNumber, m_Target);
    m_pSource->setText(QString::number(m_Source));
}

void CCopyFrameDlg::SetSourceNumber(quint16 a_Number)
{
    m_Source = a_Number;
    m_pSource->setText(QString::number(m_Source));
}

void CCopyFrameDlg::SetTargetNumber(int a_Number)
{
    m_Target = a_Number & 0xFFFF;
    OfferNumber(m_pNumber, m_Target);
}

void CCopyFrameDlg::accept()
{
    m_Target = FieldNumber(m_pNumber);
    QDialog::accept();
}
