/*
 * Two modal forms that gather a screen number, each holding the value in a member beside its spin
 * box. The setters write both, while typing changes only the spin box. accept() copies the final
 * input back, so the getters give the user's answer only after OK; after Cancel they still give
 * what was proposed.
 */
#include "editor/dialogs/ScreenNumberDlgs.h"

#include "editor/dialogs/DialogButtons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* NumberSpin(QWidget* a_pParent, int a_Minimum, int a_Maximum)
{
    auto* pSpin = new QSpinBox(a_pParent);
    pSpin->setRange(a_Minimum, a_Maximum);
    pSpin->setDisplayIntegerBase(10);
    return pSpin;
}

}  // namespace

// Normal mode allows 1 to 65534, keeping 65535 apart for old-project mode, where minimum and
// maximum coincide and the spin box cannot move.
CNewFrameDlg::CNewFrameDlg(QWidget* a_pParent, bool a_bOldProjectMode)
    : QDialog(a_pParent),
      m_pNumber(NumberSpin(this, a_bOldProjectMode ? 65535 : 1, a_bOldProjectMode ? 65535 : 65534)),
      m_pDescription(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("新建画面"));
    auto* pForm = new QFormLayout;
    pForm->addRow(QStringLiteral("画面号:"), m_pNumber);
    pForm->addRow(QStringLiteral("画面描述:"), m_pDescription);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(OkCancelButtons(this));
    m_pNumber->setValue(m_Number);
}

void CNewFrameDlg::SetScreenNumber(int a_Number)
{
    // 65537 becomes 1 and 65536 becomes 0. The spin box then clamps to its own range, so a 0 shows
    // as 1, and accept() stores the shown value.
    m_Number = a_Number & 0xFFFF;
    m_pNumber->setValue(m_Number);
}

void CNewFrameDlg::accept()
{
    m_Number = m_pNumber->value();
    m_Description = m_pDescription->text();
    QDialog::accept();
}

// Unlike the new-screen form, the target here may also be 65535.
CCopyFrameDlg::CCopyFrameDlg(QWidget* a_pParent)
    : QDialog(a_pParent), m_pNumber(NumberSpin(this, 1, 65535)), m_pSource(new QLabel(this))
{
    setWindowTitle(QStringLiteral("复制画面"));
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(new QLabel(QStringLiteral("复制"), this));
    pRow->addWidget(m_pSource);
    pRow->addWidget(new QLabel(QStringLiteral("号画面到:"), this));
    pRow->addWidget(m_pNumber);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pRow);
    pLayout->addWidget(OkCancelButtons(this));
    m_pNumber->setValue(m_Target);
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
    m_pNumber->setValue(m_Target);
}

void CCopyFrameDlg::accept()
{
    m_Target = m_pNumber->value();
    QDialog::accept();
}
