#pragma once
// The dynamic-text panel ("动态文本属性"): the data type of the register,
// the font, alignment and Reverse, the table of states ("显示文本": value and
// text of each of the 256 states), the address and the position of a dynamic
// text.
#include "editor/panels/TextPropPanel.h"

class CDynamicText;
class CGridCtrl;

class CDynamicTextPropDlg : public CTextPropPanel {
    Q_OBJECT
public:
    explicit CDynamicTextPropDlg(QWidget* a_pParent = nullptr);

    // A cell still being edited is finished for the part shown so far.
    void SetElement(CGraphElement* a_pElement) override;

    QComboBox* DataTypeCombo() const { return m_pDataType; }
    QComboBox* AlignmentCombo() const { return m_pAlignment; }
    // Row r shows state r + 1.
    CGridCtrl* StateGrid() const { return m_pStates; }

protected:
    void LoadControls() override;
    CAddr* AddressOf(CGraphElement* a_pElement) const override;

    CPartFont PartFont() const override;
    void SetPartSizeIndex(int a_SizeIndex) override;
    void SetPartFontFace(const QString& a_Face) override;
    void SetPartDotMatrixFlag(bool a_bUse) override;
    int& PartLanguage() override;
    bool PartHasNonAsciiText() const override;
    bool PartTextTooWide() override;
    void CutPartTextToScreen() override;
    void ApplyAsciiFilter() override;
    void ShowPartTexts() override;

private:
    CDynamicText* Text() const;
    void FillGrid();
    // With the dot-matrix font in use: a repaint, and with a_bConvert every
    // state text reduced to printable ASCII.
    void ApplyDotMatrixFilter(bool a_bConvert);
    void OnDataTypeChanged(int a_Index);
    // A value above what the register holds is refused with the range
    // message; a text is cut to the display.
    bool CheckCellEdit(int a_Row, int a_Column, QString& a_Text);
    void OnCellEdited(int a_Row, int a_Column);

    QComboBox* m_pDataType;
    QComboBox* m_pAlignment;
    CGridCtrl* m_pStates;
};
