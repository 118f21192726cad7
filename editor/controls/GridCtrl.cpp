/*
 * Shows a table of text cells and routes in-place edits through a check. The delegate makes the
 * line edit and, when the edit ends, passes its text to FinishEdit, which asks m_EditCheck, writes
 * the cell and emits cellEdited. CloseOpenEdit sends an edit that is still open down the same path
 * or drops it.
 */
#include "editor/controls/GridCtrl.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include <utility>

// Edits a cell in a line edit, digits only in a numeric column, and hands the
// finished text to the grid instead of writing it into the cell itself.
class CGridCellDelegate : public QStyledItemDelegate {
public:
    explicit CGridCellDelegate(CGridCtrl* a_pGrid) : QStyledItemDelegate(a_pGrid), m_pGrid(a_pGrid) {}

    QWidget* createEditor(QWidget* a_pParent, const QStyleOptionViewItem&, const QModelIndex& a_Index) const override
    {
        auto* pEditor = new QLineEdit(a_pParent);
        pEditor->setFrame(false);
        // The column is looked up when the editor is made, so a later SetColumnNumeric does not
        // affect an editor already open.
        if (m_pGrid->IsColumnNumeric(a_Index.column())) {
            // The pattern also matches empty text, so a numeric cell can be cleared.
            static const QRegularExpression s_Digits(QStringLiteral("[0-9]*"));
            pEditor->setValidator(new QRegularExpressionValidator(s_Digits, pEditor));
        }
        return pEditor;
    }

    // The model is left alone here; that is how a refused edit keeps the cell's old text.
    void setModelData(QWidget* a_pEditor, QAbstractItemModel*, const QModelIndex& a_Index) const override
    {
        if (auto* pEditor = qobject_cast<QLineEdit*>(a_pEditor))
            m_pGrid->FinishEdit(a_Index.row(), a_Index.column(), pEditor->text());
    }

private:
    CGridCtrl* m_pGrid;
};

CGridCtrl::CGridCtrl(QWidget* a_pParent) : QTableWidget(a_pParent)
{
    // The grid is the delegate's parent and deletes it; setItemDelegate itself takes no ownership.
    setItemDelegate(new CGridCellDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(240, 240, 240); "
                       "border: 0px; border-right: 1px solid rgb(160, 160, 160); "
                       "border-bottom: 1px solid rgb(160, 160, 160); }"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);
    SetEditable(true);
}

void CGridCtrl::SetColumns(const QStringList& a_Titles, const QList<int>& a_Widths)
{
    setColumnCount(int(a_Titles.size()));
    setHorizontalHeaderLabels(a_Titles);
    // The loop ends with the shorter list: three titles with two widths leave the third column's
    // width as it was.
    for (int column = 0; column < a_Titles.size() && column < a_Widths.size(); ++column)
        setColumnWidth(column, a_Widths[column]);
}

void CGridCtrl::SetHeaderHeight(int a_Height)
{
    horizontalHeader()->setFixedHeight(a_Height);
}

void CGridCtrl::SetEditable(bool a_bEditable)
{
    if (a_bEditable) {
        setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
        setSelectionBehavior(SelectItems);
    } else {
        setEditTriggers(NoEditTriggers);
        setSelectionBehavior(SelectRows);
    }
    setSelectionMode(SingleSelection);
}

void CGridCtrl::SetColumnNumeric(int a_Column, bool a_bNumeric)
{
    if (a_bNumeric)
        m_NumericColumns.insert(a_Column);
    else
        m_NumericColumns.erase(a_Column);
}

bool CGridCtrl::IsColumnNumeric(int a_Column) const
{
    return m_NumericColumns.count(a_Column) != 0;
}

void CGridCtrl::SetEditCheck(CEditCheck a_Check)
{
    m_EditCheck = std::move(a_Check);
}

void CGridCtrl::SetCellText(int a_Row, int a_Column, const QString& a_Text)
{
    // A cell never written has no item yet. The table takes ownership of the new item.
    if (QTableWidgetItem* pItem = item(a_Row, a_Column))
        pItem->setText(a_Text);
    else
        setItem(a_Row, a_Column, new QTableWidgetItem(a_Text));
}

QString CGridCtrl::CellText(int a_Row, int a_Column) const
{
    const QTableWidgetItem* pItem = item(a_Row, a_Column);
    return pItem != nullptr ? pItem->text() : QString();
}

int CGridCtrl::SelectedRow() const
{
    return currentRow();
}

void CGridCtrl::CloseOpenEdit(bool a_bKeep)
{
    if (state() != EditingState)
        return;
    // The open editor belongs to the current cell, and indexWidget returns it.
    QWidget* pEditor = indexWidget(currentIndex());
    if (pEditor == nullptr)
        return;
    // commitData runs the delegate's setModelData and so FinishEdit. It has to come before
    // closeEditor, which gives the editor up.
    if (a_bKeep)
        commitData(pEditor);
    // NoHint ends the edit without opening an editor in a neighbouring cell.
    closeEditor(pEditor, QAbstractItemDelegate::NoHint);
}

void CGridCtrl::FinishEdit(int a_Row, int a_Column, QString a_Text)
{
    // A check that asks the user moves the focus away, and the editor's loss
    // of the focus must not finish the same edit a second time.
    if (m_bFinishingEdit)
        return;
    m_bFinishingEdit = true;
    // Without a check the edit stands. The check works on this method's own copy of the text, so
    // if it turns "007" into "7", the cell gets "7".
    if (!m_EditCheck || m_EditCheck(a_Row, a_Column, a_Text)) {
        SetCellText(a_Row, a_Column, a_Text);
        // The cell is written before the signal, so a slot that calls CellText reads the new text.
        // The guard is still set here, so an edit that ends inside the slot is ignored.
        emit cellEdited(a_Row, a_Column);
    }
    m_bFinishingEdit = false;
}
