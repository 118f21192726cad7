#include "editor/dialogs/ComPortSelectDlg.h"

#include "editor/controls/DialogButtons.h"
#include "model/ports/ComPort.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CComPortSelectDlg::CComPortSelectDlg(QWidget* a_pParent) : QDialog(a_pParent), m_pPort(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("通讯串口选择"));
    for (int port = 1; port <= kPortCount; ++port)
        m_pPort->addItem(QStringLiteral("com%1").arg(port));
    // A port the list does not offer shows the first one.
    m_pPort->setCurrentIndex(ComPort >= 1 && ComPort <= kPortCount ? ComPort - 1 : ComPort == 0 ? -1 : 0);

    auto* pRow = new QHBoxLayout;
    pRow->addWidget(new QLabel(QStringLiteral("通讯串口:"), this));
    pRow->addWidget(m_pPort, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pRow);
    pLayout->addWidget(OkCancelButtons(this));
}

// Row 2 (com3) is stored as 3. The value must be written before QDialog::accept, so that whoever
// is told of the acceptance already finds the new port.
void CComPortSelectDlg::accept()
{
    // 0 when nothing is selected.
    ComPort = quint8(m_pPort->currentIndex() + 1);
    QDialog::accept();
}
