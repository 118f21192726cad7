#pragma once
// The address sub-page ("地址"): binds a part, alarm, transfer or setting to
// a register. It offers the project's serial ports whose protocol has
// register types, and the panel's own registers ("LOCAL"); lists the register
// types of the chosen port's protocol; and keeps station, address, bit and
// index inside the ranges and number bases the protocol gives. It edits the
// CAddr in place; loading it also clamps the stored address into the ranges.
//
// The owner may decide the length in words: by the data width (register, bar
// and trend panels) or by the character count (ASCII panel).
//
//     m_pAddressPage->SetLengthByDataWidth();
//     m_pAddressPage->SetElement(&pRegister->m_Addr);
//     m_pAddressPage->OnDataWidthChanged(2);      // "4WORD": length 4
#include "editor/controls/NoReturnDlg.h"

class CAddr;
class CNumEdit;
class CNumSpinButton;
class QComboBox;
class QLabel;

class CAddressDlg : public CNoReturnDlg {
    Q_OBJECT
public:
    explicit CAddressDlg(QWidget* a_pParent = nullptr);

    void SetElement(CAddr* a_pAddr);
    void ClearElement() { m_pAddr = nullptr; }
    CAddr* GetElement() const { return m_pAddr; }
    void RefreshControls() override;

    // Set once by the owner, before the first address is attached.
    void SetLengthByDataWidth() { m_bLengthByDataWidth = true; }
    void SetLengthByCharCount() { m_bLengthByCharCount = true; }
    // Data width 0, 1 or 2: a length of 1, 2 or 4 words.
    void OnDataWidthChanged(int a_DataWidth);
    // Half the characters, rounded up, in words.
    void OnCharacterCountChanged(int a_CharCount);

    // The group's caption; an owner may name it otherwise.
    void SetCaption(const QString& a_Caption);

    QComboBox* PortCombo() const { return m_pPort; }
    QComboBox* TypeCombo() const { return m_pType; }
    QComboBox* EncodingCombo() const { return m_pEncoding; }
    QComboBox* LengthCombo() const { return m_pLength; }
    CNumEdit* StationEdit() const { return m_pStation; }
    CNumEdit* AddressEdit() const { return m_pAddress; }
    CNumEdit* SubAddressEdit() const { return m_pSub; }
    CNumEdit* IndexEdit() const { return m_pIndex; }
    QString RangeText() const;
    QString DeviceText() const;

signals:
    // After a port or register-type change and when the address field lost
    // the focus (the global settings refresh their captions).
    void addressChanged();
    // After every change the user made to the address.
    void edited();

private:
    void FillPortList();
    void OnPortChanged();
    void OnAddressTypeChanged();
    void UpdateControls();
    void ShowSingleLength(int a_Length);
    bool IsEditable() const;

    CAddr* m_pAddr = nullptr;
    bool m_bRefreshing = false;
    bool m_bSettingEdits = false;
    bool m_bLengthByDataWidth = false;
    bool m_bLengthByCharCount = false;
    int m_nLengthSource = 0;

    QWidget* m_pGroup = nullptr;
    QComboBox* m_pPort;
    CNumEdit* m_pStation;
    CNumSpinButton* m_pStationSpin = nullptr;
    QLabel* m_pDevice;
    QComboBox* m_pType;
    CNumEdit* m_pIndex;
    CNumSpinButton* m_pIndexSpin = nullptr;
    CNumEdit* m_pAddress;
    CNumEdit* m_pSub;
    CNumSpinButton* m_pSubSpin = nullptr;
    QLabel* m_pRange;
    QLabel* m_pEncodingLabel;
    QComboBox* m_pEncoding;
    QLabel* m_pLengthLabel;
    QComboBox* m_pLength;
};
