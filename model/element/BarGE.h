#pragma once
// The bar graph: a bar that grows from one edge of its rectangle in
// proportion to a register value between a lower and an upper value. The
// user resizes it by the four edge handles.
#include "model/address/Addr.h"
#include "model/element/GraphElement.h"
#include "model/element/RangeValue.h"

class CBarGE : public CGraphElement {
    DECLARE_SERIAL(CBarGE)
public:
    enum EDirection { DirectionUp = 0, DirectionDown = 1, DirectionLeft = 2, DirectionRight = 3 };
    static constexpr int kMinWidth = 4;
    static constexpr int kMinHeight = 8;

    // Up, on a word register, from 0 to 999.
    CBarGE();

    // Turning between vertical (up, down) and horizontal (left, right)
    // swaps width and height.
    void SetDirection(int a_Direction);
    int GetDirection() const { return m_Direction; }
    static bool IsHorizontal(int a_Direction);

    void Serialize(CArchive& a_Archive) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    void CopyFrom(const CGraphElement& a_Other) override;
    void Compile(CCompileContext& a_Context) override;
    void Draw(QPainter& a_Painter) override;
    int HitTestHandle(QPoint a_Point) override;
    void ResizeByHandle(int a_Handle, QPoint a_Delta) override;
    void OnPortReset() override;
    void OnPortsSwapped(int a_PortA, int a_PortB) override;

    // Written directly by the bar panel, which keeps the values in order and
    // inside the range of the type and width.
    CAddr m_Addr;
    int m_DataType = kDataSigned;
    int m_DataWidth = kDataWord;
    double m_UpperValue = 999.0;
    double m_LowerValue = 0.0;

private:
    int m_Direction = DirectionUp;
};
