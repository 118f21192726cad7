#pragma once
// The position sub-page ("位置"): the part's left and top in display pixels,
// each kept inside the display for the part's size.
#include "editor/controls/NoReturnDlg.h"

class CGraphElement;

class CNumEdit;
class CNumSpinButton;

class CPositionDlg : public CNoReturnDlg {
    Q_OBJECT
public:
    explicit CPositionDlg(QWidget* a_pParent = nullptr);

    void SetElement(CGraphElement* a_pElement);
    void ClearElement() { m_pElement = nullptr; }
    // Sets the ranges for the part's size and pushes a part that no longer
    // fits back inside the display.
    void RefreshControls() override;

    CNumEdit* XEdit() const { return m_pX; }
    CNumEdit* YEdit() const { return m_pY; }
    CNumSpinButton* XSpin() const { return m_pXSpin; }
    CNumSpinButton* YSpin() const { return m_pYSpin; }

private:
    void OnEdited(bool a_bX);

    CGraphElement* m_pElement = nullptr;
    bool m_bRefreshing = false;
    CNumEdit* m_pX;
    CNumEdit* m_pY;
    CNumSpinButton* m_pXSpin = nullptr;
    CNumSpinButton* m_pYSpin = nullptr;
};
