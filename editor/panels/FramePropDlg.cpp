#include "editor/panels/FramePropDlg.h"

#include "editor/controls/NumEdit.h"
#include "editor/controls/PanelLayout.h"
#include "model/frame/HMIFrame.h"
#include "model/notify/Notify.h"
#include "model/util/DataMode.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
// The description field gives up its text to the tree when it loses the focus.
class CDescriptionEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* a_pEvent) override
    {
        // QLineEdit must still handle the event to end its own editing state; the rebuild is then
        // requested even if the text did not change.
        QLineEdit::focusOutEvent(a_pEvent);
        NotifyActiveView(ENotifyMessage::RebuildTree);
    }
};
}  // namespace

CFramePropDlg::CFramePropDlg(QWidget* a_pParent) : CNoReturnDlg(a_pParent)
{
    setWindowFlags(Qt::Widget);
    QGridLayout* pGrid = MakeGroupGrid(this, QStringLiteral("画面属性"));
    QWidget* pGroup = pGrid->parentWidget();
    auto* pNumberRow = new QHBoxLayout;
    m_pNumber = new QLabel(pGroup);
    pNumberRow->addWidget(m_pNumber);
    pNumberRow->addWidget(new QLabel(QStringLiteral("号画面"), pGroup));
    pNumberRow->addStretch(1);
    pGrid->addLayout(pNumberRow, 0, 0, 1, 3);

    pGrid->addWidget(new QLabel(QStringLiteral("画面描述:"), pGroup), 1, 0);
    m_pDescription = new CDescriptionEdit(pGroup);
    pGrid->addWidget(m_pDescription, 1, 1, 1, 2);

    m_pUp = AddNumField(pGrid, 2, 0, QStringLiteral("按向上键至画面:"), &m_pUpSpin);
    pGrid->addWidget(new QLabel(QStringLiteral("(0表示禁用上键)"), pGroup), 2, 2);
    m_pDown = AddNumField(pGrid, 3, 0, QStringLiteral("按向下键至画面:"), &m_pDownSpin);
    pGrid->addWidget(new QLabel(QStringLiteral("(0表示禁用下键)"), pGroup), 3, 2);
    pGrid->setColumnStretch(3, 1);
    pGrid->setRowStretch(4, 1);

    SetupNumEditSpin(m_pUp, m_pUpSpin, 0, 65535, DataMode::Dec);
    SetupNumEditSpin(m_pDown, m_pDownSpin, 0, 65535, DataMode::Dec);

    connect(m_pDescription, &QLineEdit::textEdited, this, &CFramePropDlg::OnDescriptionEdited);
    connect(m_pUp, &CNumEdit::valueEdited, this, &CFramePropDlg::OnScreensEdited);
    connect(m_pDown, &CNumEdit::valueEdited, this, &CFramePropDlg::OnScreensEdited);
}

void CFramePropDlg::ClearFrame()
{
    m_pFrame = nullptr;
}

void CFramePropDlg::RefreshControls()
{
    if (m_pFrame == nullptr)
        return;
    // Loading must not count as editing: the handlers would mark the document modified.
    const QSignalBlocker blockDescription(m_pDescription);
    const QSignalBlocker blockUp(m_pUp);
    const QSignalBlocker blockDown(m_pDown);
    m_pDescription->setText(m_pFrame->GetDesc());
    m_pNumber->setText(QString::number(m_pFrame->GetID()));
    m_pUp->SetValue(m_pFrame->GetPrev());
    m_pDown->SetValue(m_pFrame->GetNext());
}

void CFramePropDlg::showEvent(QShowEvent* a_pEvent)
{
    CNoReturnDlg::showEvent(a_pEvent);
    RefreshControls();
}

// a_Text travels to the view as a bare address that is good only until this handler returns, so a
// receiver must not keep it.
void CFramePropDlg::OnDescriptionEdited(const QString& a_Text)
{
    if (m_pFrame == nullptr)
        return;
    m_pFrame->SetDesc(a_Text);
    SetActiveDocModified(true);
    // The view leaves the tree as it is until the field loses the focus.
    NotifyActiveView(ENotifyMessage::ScreenDescriptionEdited, m_pFrame->GetID(), reinterpret_cast<qintptr>(&a_Text));
}

void CFramePropDlg::OnScreensEdited()
{
    if (m_pFrame == nullptr)
        return;
    // An edit of either field stores both; the untouched one writes back the value it shows. The
    // limits of 0 to 65535 fit quint16.
    m_pFrame->SetPrev(quint16(m_pUp->GetValue()));
    m_pFrame->SetNext(quint16(m_pDown->GetValue()));
    SetActiveDocModified(true);
}
