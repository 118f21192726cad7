#pragma once
// The lamp panel ("指示灯属性"): shape, size, negative logic and flashing of
// an indicator lamp, its bit address and its position.
#include "editor/panels/ElementPanel.h"

class CLedGE;
class CNumEdit;
class QCheckBox;
class QComboBox;
class QLabel;

class CLampPropDlg : public CElementPanel {
    Q_OBJECT
public:
    explicit CLampPropDlg(QWidget* a_pParent = nullptr);

    // The flash mode and period controls, shown only while the lamp flashes.
    void ShowFlashControls(bool a_bShow);

    QComboBox* ShapeCombo() const { return m_pShape; }
    QComboBox* SizeCombo() const { return m_pSize; }
    QCheckBox* NegativeCheck() const { return m_pNegative; }
    QCheckBox* FlashCheck() const { return m_pFlash; }
    QComboBox* FlashModeCombo() const { return m_pFlashMode; }
    CNumEdit* PeriodEdit() const { return m_pPeriod; }

protected:
    void LoadControls() override;
    CAddr* AddressOf(CGraphElement* a_pElement) const override;

private:
    CLedGE* Lamp() const;

    QComboBox* m_pShape;
    QComboBox* m_pSize;
    QCheckBox* m_pNegative;
    QCheckBox* m_pFlash;
    QComboBox* m_pFlashMode;
    QLabel* m_pPeriodLabel;
    CNumEdit* m_pPeriod;
    QLabel* m_pPeriodUnit;
};
