#pragma once
// What the alarm list and the data-transfer list share: a list with grid
// lines, one selected row at a time, the add, delete and modify buttons with
// their questions, the flag that says the working copy differs from the
// project, and the question before that copy is dropped. The item dialogs
// are run through a runner that tests replace.
//
//     class CDataTransferListDlg : public CItemListDlg { ... RowTexts, AddNewItem ... };
//     list.SetDialogRunner([](QDialog &a_Dialog) { ...; a_Dialog.accept(); return true; });
#include "editor/controls/GridCtrl.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QPushButton;

class CItemListDlg : public QDialog {
    Q_OBJECT
public:
    // Runs an item dialog; true when it closed with OK.
    using DialogRunner = std::function<bool(QDialog&)>;
    void SetDialogRunner(DialogRunner a_Runner) { m_RunDialog = std::move(a_Runner); }

    void OnAddItem();
    // Each shows "请先选择一行" without a selected row.
    void OnDeleteItem();
    void OnModifyItem();

    bool IsChanged() const { return m_bChanged; }
    // The selected row, -1 when none.
    int SelectedRow() const;
    void SelectRow(int a_Row);

    CGridCtrl* List() const { return m_pList; }
    QPushButton* AddButton() const { return m_pAdd; }
    QPushButton* DeleteButton() const { return m_pDelete; }
    QPushButton* ModifyButton() const { return m_pModify; }
    QPushButton* OkButton() const { return m_pOk; }

protected:
    struct CColumn {
        int m_TitleId;  // string table
        int m_Width;
    };
    enum class EAddResult { Cancelled, Added, Duplicate };

    CItemListDlg(QWidget* a_pParent, const std::vector<CColumn>& a_Columns);

    // The list and the buttons, for the derived dialog's layout.
    QWidget* ListArea() const { return m_pListArea; }

    virtual int ItemCount() const = 0;
    virtual QStringList RowTexts(int a_Row) const = 0;
    // Runs the item dialog for a new item and adds it to the working copy.
    virtual EAddResult AddNewItem() = 0;
    // Runs the item dialog on the item; true when it was stored back.
    virtual bool EditItem(int a_Row) = 0;
    virtual void RemoveItem(int a_Row) = 0;

    bool RunDialog(QDialog& a_Dialog) { return m_RunDialog(a_Dialog); }
    void RefillList();
    void SetChanged(bool a_bChanged) { m_bChanged = a_bChanged; }
    // True when nothing changed, or the user agreed to drop the changes
    // (the flag is then cleared).
    bool ConfirmDiscard();

private:
    CGridCtrl* m_pList;
    QWidget* m_pListArea;
    QPushButton* m_pAdd;
    QPushButton* m_pDelete;
    QPushButton* m_pModify;
    QPushButton* m_pOk;
    bool m_bChanged = false;
    DialogRunner m_RunDialog;
};
