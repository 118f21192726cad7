#pragma once
// The editor of one alarm ("事件与报警设置"): a bit alarm raised on an ON or
// OFF edge, or a word alarm that compares the register with a value or a
// range; the buzzer time, the message and the register address. It works on
// its own copy; OK checks the numbers and the message and keeps the dialog
// open with a message when one is wrong.
//
//     CAlarmItemDlg dialog(this);
//     dialog.LoadItem(item);
//     if (dialog.exec() == QDialog::Accepted) dialog.StoreItem(item);
#include "model/alarm/AlarmItem.h"

#include <QDialog>

class CAddressDlg;
class CRegisterEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class CAlarmItemDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxMessageLength = 1024;
    static constexpr int kMaxBuzzerSeconds = 10;

    // Shows a new alarm: a bit address, triggered on ON, "<" 0, range 0 to 1
    // off, no buzzer, no message.
    explicit CAlarmItemDlg(QWidget* a_pParent = nullptr);

    void LoadItem(const CAlarmItem& a_Item);
    // What OK took; the flags carry only the bits the dialog sets.
    void StoreItem(CAlarmItem& a_Item) const;

    // The alarm texts use the 8-pixel font, which has Latin letters only:
    // characters beyond ASCII do not go into the message.
    void SetEnglishOnly(bool a_bEnglishOnly) { m_bEnglishOnly = a_bEnglishOnly; }

    void accept() override;

    QComboBox* AddressTypeCombo() const { return m_pAddressType; }
    QRadioButton* OnTriggerRadio() const { return m_pOnTrigger; }
    QRadioButton* OffTriggerRadio() const { return m_pOffTrigger; }
    QComboBox* CompareCombo() const { return m_pCompare; }
    CRegisterEdit* ValueEdit() const { return m_pValue; }
    QCheckBox* RangeCheck() const { return m_pRange; }
    CRegisterEdit* LowerEdit() const { return m_pLower; }
    CRegisterEdit* UpperEdit() const { return m_pUpper; }
    QCheckBox* BuzzerCheck() const { return m_pBuzzer; }
    QLineEdit* SecondsEdit() const { return m_pSeconds; }
    QPlainTextEdit* MessageEdit() const { return m_pMessage; }
    CAddressDlg* AddressPage() const { return m_pAddressPage; }

private:
    void ShowItem();
    void ApplyEnableRules();
    void OnMessageEdited();
    // The class library's integer exchange: false, with its prompt, when a
    // field holds no integer or the seconds leave 0-10.
    bool ExchangeIntegers();
    bool CheckValues() const;

    CAlarmItem m_Item;
    bool m_bEnglishOnly = false;
    QString m_AcceptedMessage;  // the message as it last stood accepted
    int m_AcceptedCursor = 0;
    int m_AcceptedAnchor = 0;
    bool m_bRestoringMessage = false;

    QComboBox* m_pAddressType;
    QRadioButton* m_pOnTrigger;
    QRadioButton* m_pOffTrigger;
    QComboBox* m_pCompare;
    CRegisterEdit* m_pValue;
    QCheckBox* m_pRange;
    CRegisterEdit* m_pLower;
    CRegisterEdit* m_pUpper;
    QCheckBox* m_pBuzzer;
    QLineEdit* m_pSeconds;
    QPlainTextEdit* m_pMessage;
    CAddressDlg* m_pAddressPage;
};
