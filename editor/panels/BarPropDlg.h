#pragma once
// The bar graph panel ("棒图属性"): the data type, width and scale of the
// register a bar shows, the edge it grows from, its address, position and size.
#include "editor/panels/ScaledGraphPanel.h"

class CBarGE;
class QComboBox;

class CBarPropDlg : public CScaledGraphPanel {
    Q_OBJECT
public:
    explicit CBarPropDlg(QWidget* a_pParent = nullptr);

    QComboBox* DirectionCombo() const { return m_pDirection; }

protected:
    CGraphScale ScaleOf(CGraphElement* a_pElement) const override;
    CAddr* AddressOf(CGraphElement* a_pElement) const override;
    void LoadGraphControls() override;

private:
    CBarGE* Bar() const;
    void OnDirectionChosen(int a_Direction);

    QComboBox* m_pDirection;
};
