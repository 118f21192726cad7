#pragma once
// The bit-set page of the function-key panel: what a bit key does to the
// key's bit address.
#include "editor/controls/NoReturnDlg.h"

class CBitSet;
class QComboBox;

class CBitSetDlg : public CNoReturnDlg {
    Q_OBJECT
public:
    explicit CBitSetDlg(QWidget* a_pParent = nullptr);

    void SetElement(CBitSet* a_pBitSet);
    void ClearElement() { m_pBitSet = nullptr; }
    CBitSet* GetElement() const { return m_pBitSet; }
    // A mode the list does not hold becomes its first.
    void RefreshControls() override;

    QComboBox* ModeCombo() const { return m_pMode; }

signals:
    void edited();

private:
    CBitSet* m_pBitSet = nullptr;
    QComboBox* m_pMode;
};
