#pragma once
// The word-set page of the function-key panel: what a word key writes to the
// key's word address. The labels and the fields shown follow the mode: a
// limit for adding and subtracting, the repeat timing for the modes that
// repeat while the key is held.
#include "editor/controls/NoReturnDlg.h"

class CNumEdit;
class CWordSet;
class QCheckBox;
class QComboBox;
class QLabel;

class CWordSetDlg : public CNoReturnDlg {
    Q_OBJECT
public:
    explicit CWordSetDlg(QWidget* a_pParent = nullptr);

    void SetElement(CWordSet* a_pWordSet);
    void ClearElement() { m_pWordSet = nullptr; }
    CWordSet* GetElement() const { return m_pWordSet; }
    void RefreshControls() override;

    QComboBox* ModeCombo() const { return m_pMode; }
    QLabel* ValueLabel() const { return m_pValueLabel; }
    CNumEdit* ValueEdit() const { return m_pValue; }
    QLabel* LimitLabel() const { return m_pLimitLabel; }
    CNumEdit* LimitEdit() const { return m_pLimit; }
    QComboBox* DelayCombo() const { return m_pDelay; }
    QComboBox* IntervalCombo() const { return m_pInterval; }
    QCheckBox* ActOnPressCheck() const { return m_pActOnPress; }

signals:
    void edited();

private:
    // The mode's labels and fields.
    void ApplyMode(int a_Mode);
    bool IsEditable() const { return m_pWordSet != nullptr && !m_bRefreshing; }

    CWordSet* m_pWordSet = nullptr;
    bool m_bRefreshing = false;
    QComboBox* m_pMode;
    QLabel* m_pValueLabel;
    CNumEdit* m_pValue;
    QLabel* m_pLimitLabel;
    CNumEdit* m_pLimit;
    QLabel* m_pDelayLabel;
    QComboBox* m_pDelay;
    QLabel* m_pIntervalLabel;
    QComboBox* m_pInterval;
    QCheckBox* m_pActOnPress;
};
