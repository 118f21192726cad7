#pragma once
// The picture panel ("图片属性"): position, size, black/white threshold,
// compression and reverse preview of a picture. Every change repaints the
// picture on the canvas.
#include "editor/panels/ElementPanel.h"

class CNumEdit;
class CNumSpinButton;
class CPictureGE;
class QCheckBox;
class QSlider;

class CPicturePropDlg : public CElementPanel {
    Q_OBJECT
public:
    // The smallest size the panel offers; a smaller picture keeps its own.
    static constexpr int kMinSize = 16;

    explicit CPicturePropDlg(QWidget* a_pParent = nullptr);

    // Without a picture the controls keep what they show.
    void SetElement(CGraphElement* a_pElement) override;

    CNumEdit* WidthEdit() const { return m_pWidth; }
    CNumEdit* HeightEdit() const { return m_pHeight; }
    CNumEdit* ThresholdEdit() const { return m_pThreshold; }
    CNumSpinButton* ThresholdSpin() const { return m_pThresholdSpin; }
    QSlider* ThresholdSlider() const { return m_pSlider; }
    QCheckBox* CompressCheck() const { return m_pCompress; }
    QCheckBox* ReverseCheck() const { return m_pReverse; }

protected:
    void LoadControls() override;

private:
    CPictureGE* Picture() const;
    // Width and height up to the display edge from where the picture stands.
    void SetSizeRanges();
    void OnSizeEdited(bool a_bWidth);

    CNumEdit* m_pWidth;
    CNumSpinButton* m_pWidthSpin = nullptr;
    CNumEdit* m_pHeight;
    CNumSpinButton* m_pHeightSpin = nullptr;
    QSlider* m_pSlider;
    CNumEdit* m_pThreshold;
    CNumSpinButton* m_pThresholdSpin = nullptr;
    QCheckBox* m_pCompress;
    QCheckBox* m_pReverse;
};
