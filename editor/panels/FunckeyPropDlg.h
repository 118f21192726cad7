#pragma once
// The function-key panel ("功能键属性"): which panel key a function key is,
// its picture options and password level, and what it does. The action is
// edited on one of the pages stacked in the "功能键" area: the jump, bit-set
// and word-set pages, or for the focus key, which has no action, the focus
// page. The key's address (for the bit and word actions) is on the address
// page; the three actions keep their settings while another kind is chosen.
//
// Loading runs the key, size and hidden rules in full, so a key code that
// the panel model does not offer becomes its first key and a hidden key
// loses its hand picture at once; a key the load leaves as it was is not
// marked as changed.
#include "editor/panels/ElementPanel.h"

class CBitSetDlg;
class CFocusSizeDlg;
class CFunckeyGE;
class CJumpFrameDlg;
class CWordSetDlg;
class QCheckBox;
class QComboBox;

class CFunckeyPropDlg : public CElementPanel {
    Q_OBJECT
public:
    explicit CFunckeyPropDlg(QWidget* a_pParent = nullptr);

    void SetElement(CGraphElement* a_pElement) override;
    void ClearElement() override;
    void RefreshControls() override;
    // The position page and the focus page (the canvas moved or sized the key).
    void RefreshPosition() override;

    QComboBox* KeyCombo() const { return m_pKey; }
    QComboBox* FunctionCombo() const { return m_pFunction; }
    QComboBox* SizeCombo() const { return m_pSize; }
    QComboBox* LevelCombo() const { return m_pLevel; }
    QCheckBox* HandCheck() const { return m_pHand; }
    QCheckBox* HiddenCheck() const { return m_pHidden; }
    QCheckBox* ReverseCheck() const { return m_pReverse; }
    QCheckBox* KeepLevelCheck() const { return m_pKeepLevel; }
    CJumpFrameDlg* JumpPage() const { return m_pJumpPage; }
    CBitSetDlg* BitSetPage() const { return m_pBitSetPage; }
    CWordSetDlg* WordSetPage() const { return m_pWordSetPage; }
    CFocusSizeDlg* FocusPage() const { return m_pFocusPage; }

protected:
    void LoadControls() override;
    CAddr* AddressOf(CGraphElement* a_pElement) const override;

private:
    CFunckeyGE* Key() const;
    // A change that may alter the key's rectangle; while loading, a rule
    // that reaches the key only when it changes it.
    void ChangeKey(const std::function<void(CFunckeyGE&)>& a_Change);

    void OnKeyChanged();
    void OnSizeChanged();
    void OnHiddenChanged();
    // Shows the page of the action kind and gives the address its width class.
    void OnFunctionChanged(int a_Kind);
    // The focus page for the focus key, else the page of the action kind.
    void ShowFunctionPage();
    void UpdateEnables();
    void UpdateHandControls();

    QComboBox* m_pKey;
    QComboBox* m_pFunction;
    QComboBox* m_pSize;
    QComboBox* m_pLevel;
    QCheckBox* m_pHand;
    QCheckBox* m_pHidden;
    QCheckBox* m_pReverse;
    QCheckBox* m_pKeepLevel;
    CJumpFrameDlg* m_pJumpPage;
    CBitSetDlg* m_pBitSetPage;
    CWordSetDlg* m_pWordSetPage;
    CFocusSizeDlg* m_pFocusPage;
};
