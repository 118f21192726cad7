#pragma once
// The trend graph: the recent history of one register drawn as a curve
// across the element's width between a lower and an upper value. The panel
// samples the register on its own, into a buffer of the trend sampling
// table; the element names its buffer by index. At most four per screen.
#include "model/address/Addr.h"
#include "model/element/GraphElement.h"
#include "model/element/RangeValue.h"

class CTrendGE : public CGraphElement {
    DECLARE_SERIAL(CTrendGE)
public:
    // Resizing keeps the graph at least this wide and high.
    static constexpr int kMinSide = 16;
    // The points a graph of a_Width pixels can keep: 2 up to the width - 3.
    static constexpr int kMinPoints = 2;
    static constexpr int MaxPoints(int a_Width) { return a_Width - 3; }

    // 20 points every second, on a word register, from 0 to 999.
    CTrendGE();

    void Serialize(CArchive& a_Archive) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    void CopyFrom(const CGraphElement& a_Other) override;
    // The buffer index comes from the compiled project's sampling table.
    void Compile(CCompileContext& a_Context) override;
    void Draw(QPainter& a_Painter) override;
    int HitTestHandle(QPoint a_Point) override;
    void ResizeByHandle(int a_Handle, QPoint a_Delta) override;
    void OnPortReset() override;
    void OnPortsSwapped(int a_PortA, int a_PortB) override;

    // Written directly by the trend panel, which also keeps the points
    // between kMinPoints and MaxPoints; the element never clamps them.
    CAddr m_Addr;
    int m_DataType = kDataSigned;
    int m_DataWidth = kDataWord;
    double m_UpperValue = 999.0;
    double m_LowerValue = 0.0;
    int m_Points = 20;
    int m_SamplingPeriod = 10;  // x 100 ms
};
