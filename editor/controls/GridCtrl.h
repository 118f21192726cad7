#pragma once
// A table of text cells under one fixed header row: either edited in place,
// each finished edit checked before it stands, or a read-only list chosen by
// whole rows. Only the user's edits are reported; SetCellText writes quietly.
//
//     m_pGrid->SetColumns({LoadResString(61225), LoadResString(61226)}, {40, 172});
//     m_pGrid->setRowCount(256);
//     m_pGrid->SetColumnNumeric(0, true);
//     m_pGrid->SetEditCheck([this](int a_Row, int a_Column, QString& a_Text) { return a_Text.size() < 8; });
//     connect(m_pGrid, &CGridCtrl::cellEdited, this, &CMyDlg::OnCellEdited);
#include <QTableWidget>

#include <functional>
#include <set>

class CGridCtrl : public QTableWidget {
    Q_OBJECT
public:
    // Decides on the text a user has just typed into a cell, before it
    // stands. It may change the text; false refuses the edit and the cell
    // keeps its old text.
    using CEditCheck = std::function<bool(int a_Row, int a_Column, QString& a_Text)>;

    explicit CGridCtrl(QWidget* a_pParent = nullptr);

    // The header row: one title and width per column; the column count follows the titles.
    void SetColumns(const QStringList& a_Titles, const QList<int>& a_Widths);
    void SetHeaderHeight(int a_Height);
    // Cells edited in place (the default), or a read-only list whose rows are
    // selected whole, one at a time.
    void SetEditable(bool a_bEditable);
    // Cells of the column take only the digits 0-9 while they are edited.
    void SetColumnNumeric(int a_Column, bool a_bNumeric);
    bool IsColumnNumeric(int a_Column) const;
    void SetEditCheck(CEditCheck a_Check);

    void SetCellText(int a_Row, int a_Column, const QString& a_Text);
    // Empty for a cell never written.
    QString CellText(int a_Row, int a_Column) const;
    // The current row; -1 when none.
    int SelectedRow() const;
    // Ends an edit still open in a cell: a_bKeep hands its text to the check
    // as Enter does, else the cell keeps its old text.
    void CloseOpenEdit(bool a_bKeep);

signals:
    // A user's edit stood, with the text the check left.
    void cellEdited(int a_Row, int a_Column);

private:
    friend class CGridCellDelegate;
    // The delegate's end of an edit: the check, then the cell and the signal.
    void FinishEdit(int a_Row, int a_Column, QString a_Text);

    CEditCheck m_EditCheck;
    std::set<int> m_NumericColumns;
    bool m_bFinishingEdit = false;
};
