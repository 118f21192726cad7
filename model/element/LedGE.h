#pragma once
// The indicator lamp: a round or square picture that shows the state of one
// bit. Its pictures come from the installed component library, one file per
// shape, state and pixel size; all lamps of one shape and size share one
// picture table in the image.
#include "model/address/Addr.h"
#include "model/element/GraphElement.h"

class CLedGE : public CGraphElement {
    DECLARE_SERIAL(CLedGE)
public:
    enum EShape { ShapeCircle = 0, ShapeSquare = 1 };
    enum EFlashMode { FlashWhileOff = 0, FlashWhileOn = 1 };
    static constexpr int kDefaultSizeIndex = 2;
    // The flash period, in 100 ms.
    static constexpr int kMinPeriod = 1;
    static constexpr int kMaxPeriod = 100;

    // 16 x 16, round, on the coil address a new bit address gets.
    CLedGE();
    // For the archive: the record gives the size, the rectangle and the address.
    explicit CLedGE(CLoadTag);

    // The lamp is square: the size index sets width and height at once.
    void SetSizeIndex(int a_SizeIndex);
    int GetSizeIndex() const { return m_SizeIndex; }
    // 8, 12, 16, 24, 32 for size indexes 0-4; 0 for any other index.
    int GetPixelSize() const;

    // The picture file of this shape and pixel size for state 0 or 1.
    QString GetStateImagePath(int a_State) const;
    // The picture the editor shows: the state-1 picture with negative logic.
    QString GetImagePath() const;

    void Serialize(CArchive& a_Archive) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    void CopyFrom(const CGraphElement& a_Other) override;
    void Compile(CCompileContext& a_Context) override;
    void Draw(QPainter& a_Painter) override;
    void OnPortReset() override;
    void OnPortsSwapped(int a_PortA, int a_PortB) override;

    // The picture table shared by every lamp of this shape and size index:
    // BYTE 2, then the offsets of the state-0 and state-1 bitmaps.
    quint32 CompileLampBitmaps(CCompileContext& a_Context) const;

    // Written directly by the lamp panel.
    CAddr m_CoilAddr;
    int m_Shape = ShapeCircle;
    bool m_bNegativeLogic = false;
    bool m_bFlash = false;
    int m_FlashMode = FlashWhileOff;
    int m_Period = 1;  // x 100 ms

private:
    int m_SizeIndex = kDefaultSizeIndex;
};
