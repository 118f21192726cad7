#pragma once
// The timing, packet and retry values of a serial port ("通讯高级设置"): ten
// number fields and the choice what happens after the last retry. It edits
// the calling panel's working values on OK only; restore shows the protocol's
// defaults.
#include "model/ports/CommAdvancedParams.h"

#include <QDialog>

#include <array>

class CNumEdit;
class QRadioButton;

// The range each of the eleven values can take in the compiled port block
// (its field width there); packet sizes are at least 1.
struct CPortValueLimit {
    int m_Minimum;
    int m_Maximum;
};
const std::array<CPortValueLimit, CommAdvancedParams::kCount>& PortValueLimits();
// Every value clamped into its range.
CommAdvancedParams ClampToPortBlock(const CommAdvancedParams& a_Values);

class CCommAdvancedDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kEditCount = CommAdvancedParams::kCount - 1;

    CCommAdvancedDlg(CommAdvancedParams* a_pValues, const CommAdvancedParams* a_pDefaults,
                     QWidget* a_pParent = nullptr);

    CNumEdit* Edit(int a_Value) const { return m_Edits[a_Value]; }
    QRadioButton* RetryButton() const { return m_pRetry; }
    QRadioButton* CutOffButton() const { return m_pCutOff; }

    void accept() override;
    // Shows the protocol's defaults; the working values change only on OK.
    void OnRestoreDefaults();

private:
    void ShowValues(const CommAdvancedParams& a_Values);

    CommAdvancedParams* m_pValues;
    const CommAdvancedParams* m_pDefaults;
    std::array<CNumEdit*, kEditCount> m_Edits{};
    QRadioButton* m_pRetry = nullptr;
    QRadioButton* m_pCutOff = nullptr;
};
