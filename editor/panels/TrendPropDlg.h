#pragma once
// The trend graph panel ("趋势图属性"): the data type, width and scale of the
// register a trend draws, how many points it keeps and how often it samples,
// its address, position and size. The points always fit the graph's width.
#include "editor/panels/ScaledGraphPanel.h"

class CTrendGE;
class QScrollBar;

class CTrendPropDlg : public CScaledGraphPanel {
    Q_OBJECT
public:
    explicit CTrendPropDlg(QWidget* a_pParent = nullptr);

    // A narrower graph keeps fewer points.
    void OnElementSizeChanged(int a_Width, int a_Height) override;

    CRegisterEdit* PointsEdit() const { return m_pPoints; }
    CRegisterEdit* PeriodEdit() const { return m_pPeriod; }
    QScrollBar* PointsScroll() const { return m_pPointsScroll; }
    QScrollBar* PeriodScroll() const { return m_pPeriodScroll; }

protected:
    CGraphScale ScaleOf(CGraphElement* a_pElement) const override;
    CAddr* AddressOf(CGraphElement* a_pElement) const override;
    void LoadGraphControls() override;

private:
    CTrendGE* Trend() const;
    // Two to three pixels less than the width: one pixel per point.
    int MaxPoints() const;
    void OnPointsLeft();
    void OnPeriodLeft();
    // One step of the field beside the scroll bar.
    void OnScrolled(QScrollBar* a_pScroll, int a_Action);
    void SetPoints(int a_Points);
    void SetPeriod(int a_Period);
    void ShowSampling();

    CRegisterEdit* m_pPoints;
    QScrollBar* m_pPointsScroll;
    CRegisterEdit* m_pPeriod;
    QScrollBar* m_pPeriodScroll;
};
