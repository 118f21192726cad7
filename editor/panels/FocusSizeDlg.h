#pragma once
// The focus page of the function-key panel, shown for the focus key: its
// place in the focus order and its size, which only the display limits.
#include "editor/controls/NoReturnDlg.h"

class CFunckeyGE;
class CNumEdit;
class CNumSpinButton;

class CFocusSizeDlg : public CNoReturnDlg {
    Q_OBJECT
public:
    static constexpr int kMinSide = 4;

    explicit CFocusSizeDlg(QWidget* a_pParent = nullptr);

    void SetElement(CFunckeyGE* a_pKey);
    void ClearElement() { m_pKey = nullptr; }
    CFunckeyGE* GetElement() const { return m_pKey; }
    void RefreshControls() override;

    CNumEdit* OrderEdit() const { return m_pOrder; }
    CNumEdit* WidthEdit() const { return m_pWidth; }
    CNumEdit* HeightEdit() const { return m_pHeight; }
    CNumSpinButton* WidthSpin() const { return m_pWidthSpin; }

signals:
    // The user gave the key another size (the position ranges follow it).
    void sizeEdited();

private:
    void OnOrderEdited();
    void OnSizeEdited(bool a_bWidth);

    CFunckeyGE* m_pKey = nullptr;
    bool m_bRefreshing = false;
    CNumEdit* m_pOrder;
    CNumSpinButton* m_pOrderSpin = nullptr;
    CNumEdit* m_pWidth;
    CNumSpinButton* m_pWidthSpin = nullptr;
    CNumEdit* m_pHeight;
    CNumSpinButton* m_pHeightSpin = nullptr;
};
