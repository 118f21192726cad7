#include "editor/dialogs/ItemListDlg.h"

#include "editor/controls/DialogButtons.h"
#include "editor/prompt/PromptService.h"
#include "model/strings/StringTable.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kIdsConfirmCaption = 61260;
constexpr int kIdsConfirmDelete = 61261;
constexpr int kIdsSelectRowFirst = 61262;
constexpr int kIdsItemExists = 61266;

}  // namespace

// The list is left empty here: ItemCount and RowTexts are pure virtual and cannot be reached from
// this constructor, so the derived one calls RefillList itself.
CItemListDlg::CItemListDlg(QWidget* a_pParent, const std::vector<CColumn>& a_Columns)
    : QDialog(a_pParent),
      m_pList(new CGridCtrl),
      m_pListArea(new QWidget(this)),
      m_pAdd(new QPushButton(QStringLiteral("增  加"))),
      m_pDelete(new QPushButton(QStringLiteral("删  除"))),
      m_pModify(new QPushButton(QStringLiteral("修  改"))),
      m_pOk(new QPushButton(QStringLiteral("确  定"))),
      m_RunDialog([](QDialog& a_Dialog) { return a_Dialog.exec() == QDialog::Accepted; })
{
    QStringList titles;
    QList<int> widths;
    for (const CColumn& column : a_Columns) {
        titles.append(LoadResString(column.m_TitleId));
        widths.append(column.m_Width);
    }
    m_pList->SetColumns(titles, widths);
    m_pList->SetEditable(false);
    m_pList->setWordWrap(false);

    // List and buttons were created without a parent; the layout gives them to m_pListArea, which
    // then owns them.
    auto* pLayout = new QHBoxLayout(m_pListArea);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pList, 1);
    auto* pButtons = new QVBoxLayout;
    for (QPushButton* pButton : {m_pAdd, m_pDelete, m_pModify, m_pOk}) {
        // Otherwise Enter in the dialog could press one of these buttons.
        pButton->setAutoDefault(false);
        pButtons->addWidget(pButton);
    }
    pButtons->addStretch(1);
    pLayout->addLayout(pButtons);

    connect(m_pAdd, &QPushButton::clicked, this, &CItemListDlg::OnAddItem);
    connect(m_pDelete, &QPushButton::clicked, this, &CItemListDlg::OnDeleteItem);
    connect(m_pModify, &QPushButton::clicked, this, &CItemListDlg::OnModifyItem);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    // A double-click on empty space reaches no cell and does nothing.
    connect(m_pList, &QTableWidget::cellDoubleClicked, this, [this](int a_Row) {
        // OnModifyItem reads the selection, so the clicked row must be selected first.
        SelectRow(a_Row);
        OnModifyItem();
    });
}

int CItemListDlg::SelectedRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_pList->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.constFirst().topRow();
}

void CItemListDlg::SelectRow(int a_Row)
{
    // Clearing first means that a row out of range, such as -1, leaves nothing selected.
    m_pList->clearSelection();
    if (a_Row >= 0 && a_Row < m_pList->rowCount())
        m_pList->selectRow(a_Row);
}

void CItemListDlg::RefillList()
{
    m_pList->clearContents();
    const int count = ItemCount();
    m_pList->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const QStringList texts = RowTexts(row);
        // Texts beyond the last column are ignored, and missing ones leave their cells empty.
        for (int column = 0; column < texts.size() && column < m_pList->columnCount(); ++column)
            m_pList->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
}

void CItemListDlg::OnAddItem()
{
    switch (AddNewItem()) {
    case EAddResult::Cancelled:
        return;
    case EAddResult::Duplicate:
        // The working copy is taken as unchanged, so neither the flag nor the list is touched.
        MessageBoxRes(kIdsItemExists);
        return;
    case EAddResult::Added:
        RefillList();
        SetChanged(true);
        return;
    }
}

void CItemListDlg::OnDeleteItem()
{
    const int row = SelectedRow();
    if (row < 0) {
        MessageBoxRes(kIdsSelectRowFirst);
        return;
    }
    if (MessageBoxRes(kIdsConfirmDelete, kIdsConfirmCaption, EPromptButtons::YesNoDefaultNo, EPromptIcon::Question) !=
        EPromptAnswer::Yes)
        return;
    // The row is used before RefillList, which renumbers the rows that follow.
    RemoveItem(row);
    SetChanged(true);
    RefillList();
}

void CItemListDlg::OnModifyItem()
{
    const int row = SelectedRow();
    if (row < 0) {
        MessageBoxRes(kIdsSelectRowFirst);
        return;
    }
    if (EditItem(row))
        SetChanged(true);
    // Refilling replaces the cells, so the row is selected again afterwards, also when the edit
    // was cancelled.
    RefillList();
    SelectRow(row);
}

bool CItemListDlg::ConfirmDiscard()
{
    if (!m_bChanged)
        return true;
    if (!ConfirmDiscardChanges())
        return false;
    m_bChanged = false;
    return true;
}
