#pragma once
// The ASCII string panel ("显示"): character size, character count and
// reverse of an ASCII string, its address and its position. The character
// count decides how many words the address reads.
#include "editor/panels/ElementPanel.h"

class CAsciiGE;
class CRegisterEdit;
class QCheckBox;
class QComboBox;

class CAsciiPropDlg : public CElementPanel {
    Q_OBJECT
public:
    explicit CAsciiPropDlg(QWidget* a_pParent = nullptr);

    // The most characters of the size that the display width holds.
    static int MaxCharCount(int a_SizeIndex, int a_DisplayWidth);

    QComboBox* SizeCombo() const { return m_pSize; }
    CRegisterEdit* CountEdit() const { return m_pCount; }
    QCheckBox* ReverseCheck() const { return m_pReverse; }

protected:
    void LoadControls() override;
    CAddr* AddressOf(CGraphElement* a_pElement) const override;

private:
    CAsciiGE* Ascii() const;
    // The string's count, its width and its address length.
    void SetCharCount(int a_Count);
    void OnSizeChosen(int a_SizeIndex);
    void OnCountEdited(const QString& a_Text);

    QComboBox* m_pSize;
    CRegisterEdit* m_pCount;
    QCheckBox* m_pReverse;
};
