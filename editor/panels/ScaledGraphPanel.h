#pragma once
// What the bar graph and the trend graph panels share: the data type and
// width the register is read in, and the zero-scale and full-scale values,
// which stay inside what that type and width can hold. A float is always
// read as a double word and a double as four words; the address page takes
// its length from the width. The scale fields apply when they lose the focus
// and refuse a value that leaves the range or crosses the other value.
//
//     class CBarPropDlg : public CScaledGraphPanel {
//         CGraphScale ScaleOf(CGraphElement* a_pElement) const override
//         { return GraphScaleOf(static_cast<CBarGE*>(a_pElement)); }
//     };
#include "editor/panels/ElementPanel.h"

#include <QString>

#include <functional>
#include <map>

class CRegisterEdit;
class QComboBox;
class QGridLayout;
class QLineEdit;

// The members of a graph that the shared controls edit.
struct CGraphScale {
    int* m_pDataType;
    int* m_pDataWidth;
    double* m_pUpperValue;
    double* m_pLowerValue;
};

template <class TGraph>
CGraphScale GraphScaleOf(TGraph* a_pGraph)
{
    return {&a_pGraph->m_DataType, &a_pGraph->m_DataWidth, &a_pGraph->m_UpperValue, &a_pGraph->m_LowerValue};
}

// The values a register of the type and width can hold.
struct CScaleRange {
    double m_Max;
    double m_Min;
};
CScaleRange ScaleRangeOf(int a_DataType, int a_DataWidth);

// A scale value as the fields show it: six decimals, trailing zeros trimmed.
QString FormatScaleValue(double a_Value);

class CScaledGraphPanel : public CElementPanel {
    Q_OBJECT
public:
    QComboBox* DataTypeCombo() const { return m_pDataType; }
    QComboBox* DataWidthCombo() const { return m_pDataWidth; }
    CRegisterEdit* ZeroScaleEdit() const { return m_pZeroScale; }
    CRegisterEdit* FullScaleEdit() const { return m_pFullScale; }
    CScaleRange ScaleRange() const { return m_ScaleRange; }

protected:
    // Builds the property group with the shared rows; the derived panel adds
    // its rows to PropertyGrid() and to DisplayGrid(), then calls AddPages.
    CScaledGraphPanel(const QString& a_Title, QWidget* a_pParent);
    QGridLayout* PropertyGrid() const { return m_pPropertyGrid; }
    QGridLayout* DisplayGrid() const { return m_pDisplayGrid; }
    // The address, position and size pages beside the group.
    void AddPages(int a_MinWidth, int a_MinHeight);

    virtual CGraphScale ScaleOf(CGraphElement* a_pElement) const = 0;
    // The derived panel's own controls, after the shared ones are loaded.
    virtual void LoadGraphControls() = 0;
    void LoadControls() final;

    // Runs a_Handler whenever the field loses the focus.
    void ApplyOnFocusLeft(QLineEdit* a_pField, std::function<void()> a_Handler);
    bool eventFilter(QObject* a_pWatched, QEvent* a_pEvent) override;

private:
    CGraphScale Scale() const { return ScaleOf(m_pElement); }
    void OnDataTypeChosen(int a_Index);
    void OnDataWidthChosen(int a_Index);
    // The width combo follows the type; the part's width with it.
    void UpdateWidthControls();
    void ComputeScaleRange();
    // Scale values the new range cannot hold become its ends.
    void ClampScale();
    void OnScaleLeft(bool a_bFull);
    void ShowScale();

    QGridLayout* m_pPropertyGrid;
    QGridLayout* m_pDisplayGrid;
    QComboBox* m_pDataType;
    QComboBox* m_pDataWidth;
    CRegisterEdit* m_pZeroScale;
    CRegisterEdit* m_pFullScale;
    CScaleRange m_ScaleRange{32767.0, -32768.0};
    std::map<QObject*, std::function<void()>> m_FocusLeftHandlers;
};
