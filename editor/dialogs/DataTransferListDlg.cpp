/*
 * Lists the project's data transfers from a private copy of their table, taken when the dialog is
 * constructed. The base class drives the buttons and calls back here to run CDataTransferDlg and
 * change the copy. The project is written in accept() alone, so reject() has nothing to undo.
 */
#include "editor/dialogs/DataTransferListDlg.h"

#include "editor/dialogs/AddressText.h"
#include "editor/dialogs/DataTransferDlg.h"
#include "model/notify/Notify.h"
#include "model/project/RH450Project.h"

#include <QVBoxLayout>

CDataTransferListDlg::CDataTransferListDlg(CRH450Project& a_Project, QWidget* a_pParent)
    : CItemListDlg(a_pParent,
                   {{61288, 50}, {61289, 80}, {61290, 80}, {61291, 80}, {61292, 80}, {61293, 80}, {61294, 80}}),
      m_Project(a_Project),
      m_Working(a_Project.GetDataTransferTable())
{
    setWindowTitle(QStringLiteral("数据传输设置"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(ListArea());
    resize(640, 320);
    RefillList();
}

int CDataTransferListDlg::ItemCount() const
{
    return int(m_Working.m_Items.size());
}

QStringList CDataTransferListDlg::RowTexts(int a_Row) const
{
    const CDataTransferItem& item = m_Working.m_Items[size_t(a_Row)];
    QString trigger;
    // Timed wins over a trigger type; with neither, the column stays empty.
    if (item.m_Timed)
        trigger = QStringLiteral("定时触发");
    else if (item.m_TriggerType > CDataTransferItem::TriggerNone)
        trigger = QStringLiteral("寄存器触发");
    // The order must match the seven columns given to the base constructor.
    return {QString::number(a_Row),
            trigger,
            RegisterColumnText(item.m_Source),
            RegisterColumnText(item.m_Destination),
            QString::number(item.m_Length),
            QString::number(item.m_Count),
            QString::number(item.m_Screen)};
}

CItemListDlg::EAddResult CDataTransferListDlg::AddNewItem()
{
    CDataTransferDlg dialog(this);
    if (!RunDialog(dialog))
        return EAddResult::Cancelled;
    CDataTransferItem item;
    dialog.StoreItem(item);
    // A false from AddItem is passed on as Duplicate, which the base reports without setting the
    // changed flag.
    return m_Working.AddItem(item) ? EAddResult::Added : EAddResult::Duplicate;
}

bool CDataTransferListDlg::EditItem(int a_Row)
{
    CDataTransferDlg dialog(this);
    // The reference points into the container, so m_Items must not grow or shrink while the dialog
    // runs.
    CDataTransferItem& item = m_Working.m_Items[size_t(a_Row)];
    dialog.LoadItem(item);
    if (!RunDialog(dialog))
        return false;
    dialog.StoreItem(item);
    return true;
}

void CDataTransferListDlg::RemoveItem(int a_Row)
{
    m_Working.m_Items.erase(m_Working.m_Items.begin() + a_Row);
}

void CDataTransferListDlg::accept()
{
    CDataTransferTable& table = m_Project.GetDataTransferTable();
    // Emptying the table first lets deletions made in the copy reach the project.
    table.m_Items.clear();
    for (const CDataTransferItem& item : m_Working.m_Items)
        table.AddItem(item);
    SetActiveDocModified(true);
    QDialog::accept();
}

void CDataTransferListDlg::reject()
{
    // Nothing changed: nothing to lose, so the list simply closes.
    if (ConfirmDiscard())
        QDialog::reject();
}
