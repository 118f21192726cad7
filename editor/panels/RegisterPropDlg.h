#pragma once
// The numeric field panel ("寄存器", "设定"): how a register's value is shown
// (type, digits, data width, size, leading zeros, Reverse, alignment),
// whether the operator may enter it (password level, input limits) and the
// linear scaling of the shown value. It keeps the digits, the data width and
// the stored limits consistent with the type: only the digit counts the type
// and width allow can be chosen, and every change of type, width or digits
// brings the limits and scaled values into the new ranges.
//
// The four value fields are applied when they lose the focus; a value outside
// its range puts the last accepted text back.
#include "editor/panels/ElementPanel.h"
#include "model/element/RegisterRange.h"

#include <array>
#include <functional>

class CGrayItemCombo;
class CRegisterEdit;
class CRegisterGE;
class QCheckBox;
class QComboBox;

class CRegisterPropDlg : public CElementPanel {
    Q_OBJECT
public:
    // The four value fields, in the order of their texts.
    enum EValueField { LowerLimit, UpperLimit, ScaledLower, ScaledUpper, kValueFieldCount };

    explicit CRegisterPropDlg(QWidget* a_pParent = nullptr);

    const CValueRange& DisplayRange() const { return m_DisplayRange; }
    const CValueRange& ScalingRange() const { return m_ScalingRange; }

    QComboBox* TypeCombo() const { return m_pType; }
    CGrayItemCombo* IntDigitsCombo() const { return m_pIntDigits; }
    CGrayItemCombo* DecimalsCombo() const { return m_pDecimals; }
    QComboBox* WidthCombo() const { return m_pWidth; }
    QComboBox* SizeCombo() const { return m_pSize; }
    QCheckBox* LeadingZerosCheck() const { return m_pLeadingZeros; }
    QCheckBox* ReverseCheck() const { return m_pReverse; }
    QComboBox* AlignmentCombo() const { return m_pAlignment; }
    QCheckBox* InputAllowedCheck() const { return m_pInputAllowed; }
    QComboBox* LevelCombo() const { return m_pLevel; }
    QCheckBox* KeepLevelCheck() const { return m_pKeepLevel; }
    QCheckBox* InputLimitsCheck() const { return m_pInputLimits; }
    QCheckBox* ScalingCheck() const { return m_pScaling; }
    CRegisterEdit* ValueEdit(EValueField a_Field) const { return m_ValueEdits[a_Field]; }

protected:
    void LoadControls() override;
    CAddr* AddressOf(CGraphElement* a_pElement) const override;

private:
    CRegisterGE* Register() const;
    CRegisterDigits Digits() const;
    void StoreDigits(CRegisterDigits a_Digits);

    // The user's changes.
    void OnTypeChosen(int a_Type);
    void OnWidthChosen(int a_Width);
    // The integer digits or, with a_bDecimals, the decimals.
    void OnDigitsChosen(bool a_bDecimals, int a_Count);
    // A change of what the operator may enter, with the controls it enables.
    void ApplyInputSetting(const std::function<void(CRegisterGE&)>& a_Change);
    void OnValueFieldLeft(EValueField a_Field);

    // The data width and the digits that follow it, without notifying.
    void ApplyDataWidth(int a_Width);
    // Enables what the type and the checks allow; the password type forces
    // input on and limits and scaling off. Tells the address page the width.
    void UpdateEnables();
    void UpdateWidthItems();
    // The digit counts the type and width offer.
    void EnableDigitItems();
    // The ranges from the controls, with the stored values clamped into them.
    void ComputeDisplayRange();
    void ComputeScalingRange();
    void ClampPair(EValueField a_LowerField, const CValueRange& a_Range);
    // A value field's text checked and stored; false when it was put back.
    bool ApplyValueField(EValueField a_Field);
    double& StoredValue(EValueField a_Field) const;
    void ShowValue(EValueField a_Field, double a_Value);

    QComboBox* m_pType;
    CGrayItemCombo* m_pIntDigits;
    CGrayItemCombo* m_pDecimals;
    QComboBox* m_pWidth;
    QComboBox* m_pSize;
    QCheckBox* m_pLeadingZeros;
    QCheckBox* m_pReverse;
    QComboBox* m_pAlignment;
    QCheckBox* m_pInputAllowed;
    QComboBox* m_pLevel;
    QCheckBox* m_pKeepLevel;
    QCheckBox* m_pInputLimits;
    QCheckBox* m_pScaling;
    std::array<CRegisterEdit*, kValueFieldCount> m_ValueEdits{};

    // The last accepted text of each value field.
    std::array<QString, kValueFieldCount> m_ValueTexts;
    CValueRange m_DisplayRange;
    CValueRange m_ScalingRange;
};
