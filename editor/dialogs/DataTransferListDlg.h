#pragma once
// The list of the project's data transfers ("数据传输设置"), modal: adds,
// deletes and edits transfers in a working copy that OK writes back. Escape
// and the close box drop the copy, after asking when something changed.
//
//     CDataTransferListDlg dialog(*pProject, pFrame);
//     dialog.exec();
#include "editor/dialogs/ItemListDlg.h"
#include "model/transfer/DataTransferTable.h"

class CRH450Project;

class CDataTransferListDlg : public CItemListDlg {
    Q_OBJECT
public:
    explicit CDataTransferListDlg(CRH450Project& a_Project, QWidget* a_pParent = nullptr);

    void accept() override;
    void reject() override;

    const CDataTransferTable& WorkingCopy() const { return m_Working; }

protected:
    int ItemCount() const override;
    QStringList RowTexts(int a_Row) const override;
    EAddResult AddNewItem() override;
    bool EditItem(int a_Row) override;
    void RemoveItem(int a_Row) override;

private:
    CRH450Project& m_Project;
    CDataTransferTable m_Working;
};
