#pragma once
// The editor of one data transfer ("数据传输设定"): timed or started by a
// trigger bit with its edge, the period, how many times, the screen it runs
// on, bits or words and how many, and the trigger, source and destination
// addresses. It works on its own copy.
//
//     CDataTransferDlg dialog(this);
//     dialog.LoadItem(item);
//     if (dialog.exec() == QDialog::Accepted) dialog.StoreItem(item);
#include "model/transfer/DataTransferItem.h"

#include <QDialog>

class CAddressDlg;
class CNumEdit;
class CNumSpinButton;
class QButtonGroup;
class QComboBox;
class QRadioButton;

class CDataTransferDlg : public QDialog {
    Q_OBJECT
public:
    // Shows a new transfer: neither timed nor triggered, period 10, count 1,
    // every screen, length 1, bit addresses.
    explicit CDataTransferDlg(QWidget* a_pParent = nullptr);

    void LoadItem(const CDataTransferItem& a_Item);
    void StoreItem(CDataTransferItem& a_Item) const;

    void accept() override;

    QRadioButton* TimedRadio() const { return m_pTimed; }
    QRadioButton* TriggeredRadio() const { return m_pTriggered; }
    QComboBox* TriggerTypeCombo() const { return m_pTriggerType; }
    CNumEdit* CountEdit() const { return m_pCount; }
    CNumEdit* PeriodEdit() const { return m_pPeriod; }
    QComboBox* ScreenCombo() const { return m_pScreen; }
    QRadioButton* WordRadio() const { return m_pWord; }
    QRadioButton* BitRadio() const { return m_pBit; }
    CNumEdit* LengthEdit() const { return m_pLength; }
    CAddressDlg* TriggerPage() const { return m_pTriggerPage; }
    CAddressDlg* SourcePage() const { return m_pSourcePage; }
    CAddressDlg* DestinationPage() const { return m_pDestinationPage; }

private:
    void ShowItem();
    void ApplyEnableRules();
    void OnTriggeredClicked();
    void OnWidthClicked(int a_Width);

    CDataTransferItem m_Item;

    QButtonGroup* m_pTriggerGroup;
    QRadioButton* m_pTimed;
    QRadioButton* m_pTriggered;
    QComboBox* m_pTriggerType;
    CNumEdit* m_pCount;
    CNumSpinButton* m_pCountSpin = nullptr;
    CNumEdit* m_pPeriod;
    CNumSpinButton* m_pPeriodSpin = nullptr;
    QComboBox* m_pScreen;
    QRadioButton* m_pWord;
    QRadioButton* m_pBit;
    CNumEdit* m_pLength;
    CNumSpinButton* m_pLengthSpin = nullptr;
    CAddressDlg* m_pTriggerPage;
    CAddressDlg* m_pSourcePage;
    CAddressDlg* m_pDestinationPage;
};
