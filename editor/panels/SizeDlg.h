#pragma once
// The size sub-page ("尺寸") of the parts that can take any size: width and
// height, each up to the display edge from the part's position. A value is
// applied when its field loses the focus; an emptied field becomes the
// owner's minimum.
#include "editor/controls/NoReturnDlg.h"

class CGraphElement;

class CNumEdit;
class CNumSpinButton;

class CSizeDlg : public CNoReturnDlg {
    Q_OBJECT
public:
    explicit CSizeDlg(QWidget* a_pParent = nullptr);

    // Set by the owning panel after creating the page.
    void SetMinimumSize(int a_MinWidth, int a_MinHeight);

    void SetElement(CGraphElement* a_pElement);
    void ClearElement() { m_pElement = nullptr; }
    // Sets the ranges from the part's position and shrinks a part that
    // reaches past the display edge.
    void RefreshControls() override;

    CNumEdit* WidthEdit() const { return m_pWidth; }
    CNumEdit* HeightEdit() const { return m_pHeight; }

signals:
    // After a new size went into the part.
    void sizeApplied(int a_Width, int a_Height);

private:
    void OnFieldLeft(bool a_bWidth);

    CGraphElement* m_pElement = nullptr;
    bool m_bRefreshing = false;
    int m_MinWidth = 0;
    int m_MaxWidth = 0;
    int m_MinHeight = 0;
    int m_MaxHeight = 0;
    CNumEdit* m_pWidth;
    CNumEdit* m_pHeight;
    CNumSpinButton* m_pWidthSpin = nullptr;
    CNumSpinButton* m_pHeightSpin = nullptr;
};
