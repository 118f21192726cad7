#include "editor/panels/PicturePropDlg.h"

#include "editor/controls/NumEdit.h"
#include "editor/controls/PanelLayout.h"
#include "editor/panels/PositionDlg.h"
#include "model/element/PictureGE.h"
#include "model/session/EditorSession.h"
#include "model/util/DataMode.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

CPicturePropDlg::CPicturePropDlg(QWidget* a_pParent) : CElementPanel(a_pParent)
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);
    auto* pPictureGroup = new QGroupBox(QStringLiteral("图片属性"), this);
    auto* pColumns = new QHBoxLayout(pPictureGroup);

    // The position page stands where the coordinates are.
    auto* pPlace = new QVBoxLayout;
    pPlace->addWidget(CreatePositionPage());
    // MakeGroupGrid puts its own layout on the owner, so the size group needs a widget of its own
    // rather than pPictureGroup, which has one already.
    auto* pSizeHolder = new QWidget(pPictureGroup);
    QGridLayout* pSizeGrid = MakeGroupGrid(pSizeHolder, QStringLiteral("尺寸"));
    m_pWidth = AddNumField(pSizeGrid, 0, 0, QStringLiteral("宽:"), &m_pWidthSpin);
    m_pHeight = AddNumField(pSizeGrid, 0, 2, QStringLiteral("高:"), &m_pHeightSpin);
    pPlace->addWidget(pSizeHolder);
    pPlace->addStretch(1);
    pColumns->addLayout(pPlace);

    auto* pFeatures = new QGroupBox(QStringLiteral("特性"), pPictureGroup);
    auto* pFeatureGrid = new QGridLayout(pFeatures);
    pFeatureGrid->addWidget(new QLabel(QStringLiteral("阀值:"), pFeatures), 0, 0);
    m_pSlider = new QSlider(Qt::Horizontal, pFeatures);
    m_pSlider->setTickPosition(QSlider::TicksBelow);
    m_pSlider->setTickInterval(8);
    m_pSlider->setSingleStep(1);
    m_pSlider->setPageStep(16);
    m_pSlider->setMinimumWidth(140);
    pFeatureGrid->addWidget(m_pSlider, 0, 1);
    m_pThreshold = AddNumField(pFeatureGrid, 0, 2, QString(), &m_pThresholdSpin);
    m_pCompress = new QCheckBox(QStringLiteral("压缩"), pFeatures);
    pFeatureGrid->addWidget(m_pCompress, 1, 0, 1, 2);
    m_pReverse = new QCheckBox(QStringLiteral("反相"), pFeatures);
    pFeatureGrid->addWidget(m_pReverse, 2, 0, 1, 2);
    pFeatureGrid->setRowStretch(3, 1);
    pColumns->addWidget(pFeatures, 1, Qt::AlignTop);
    pLayout->addWidget(pPictureGroup, 0, Qt::AlignTop);

    connect(m_pWidth, &CNumEdit::valueEdited, this, [this] { OnSizeEdited(true); });
    connect(m_pHeight, &CNumEdit::valueEdited, this, [this] { OnSizeEdited(false); });
    // A moved picture may grow only up to the display edge from where it stands now.
    for (CNumEdit* pPositionEdit : {PositionPage()->XEdit(), PositionPage()->YEdit()})
        connect(pPositionEdit, &CNumEdit::valueEdited, this, [this] {
            // SetSizeRanges dereferences the picture, hence the test. Qt runs slots in the order
            // they were connected, and the position page connected its own in its constructor, so
            // the picture has already moved when the limits are computed.
            if (m_pElement != nullptr)
                SetSizeRanges();
        });
    connect(m_pThreshold, &CNumEdit::valueEdited, this, [this] {
        ApplyChange(EChangeNotify::CanvasOnly, [&] {
            const int threshold = int(m_pThreshold->GetValue());
            // Without the blocker setValue would emit valueChanged and the slider's handler would
            // set the threshold a second time from inside this change.
            const QSignalBlocker block(m_pSlider);
            m_pSlider->setValue(threshold);
            Picture()->SetCritical(threshold);
        });
    });
    // valueChanged also fires when code moves the slider, not only the user, so whoever sets it
    // from the picture must block its signals.
    connect(m_pSlider, &QSlider::valueChanged, this, [this](int a_Position) {
        ApplyChange(EChangeNotify::CanvasOnly, [&] {
            Picture()->SetCritical(a_Position);
            const QSignalBlocker block(m_pThreshold);
            m_pThreshold->SetValue(a_Position);
        });
    });
    ConnectReverseCheck(m_pReverse, EChangeNotify::CanvasOnly);
    // Compression is not previewed.
    connect(m_pCompress, &QCheckBox::clicked, this, [this](bool a_bChecked) {
        ApplyChange(EChangeNotify::None, [&] { Picture()->m_bCompress = a_bChecked; });
    });
}

// Unchecked cast: the attached element must be a CPictureGE. It gives null when nothing is
// attached, so callers need an element first.
CPictureGE* CPicturePropDlg::Picture() const
{
    return static_cast<CPictureGE*>(m_pElement);
}

void CPicturePropDlg::SetElement(CGraphElement* a_pElement)
{
    if (a_pElement == nullptr)
        ClearElement();
    else
        CElementPanel::SetElement(a_pElement);
}

// The lower limit drops below kMinSize for a smaller picture, and the upper limit never falls
// below the lower. On a display 320 wide, a picture 10 wide at left 100 gets the range 10 to 220;
// one 12 wide at left 310 has only 10 left, so both limits become 12.
void CPicturePropDlg::SetSizeRanges()
{
    const QSize display = CEditorSession::Get().GetDisplaySize();
    CPictureGE* pPicture = Picture();
    const int minWidth = std::min(kMinSize, pPicture->GetWidth());
    const int minHeight = std::min(kMinSize, pPicture->GetHeight());
    SetupNumEditSpin(m_pWidth, m_pWidthSpin, minWidth, std::max(minWidth, display.width() - pPicture->GetLeft()),
                     DataMode::Dec);
    SetupNumEditSpin(m_pHeight, m_pHeightSpin, minHeight, std::max(minHeight, display.height() - pPicture->GetTop()),
                     DataMode::Dec);
}

void CPicturePropDlg::LoadControls()
{
    CPictureGE* pPicture = Picture();
    const QSignalBlocker blockWidth(m_pWidth);
    const QSignalBlocker blockHeight(m_pHeight);
    const QSignalBlocker blockThreshold(m_pThreshold);
    const QSignalBlocker blockSlider(m_pSlider);
    SetSizeRanges();
    SetupNumEditSpin(m_pThreshold, m_pThresholdSpin, pPicture->GetCriticalMin(), pPicture->GetCriticalMax(),
                     DataMode::Dec);
    // The range goes in before the value because QSlider clamps setValue to the range it has, and
    // the previous picture's range could cut off a valid threshold. Changing the range can itself
    // move the slider, which is why it is blocked by now.
    m_pSlider->setRange(pPicture->GetCriticalMin(), pPicture->GetCriticalMax());
    m_pWidth->SetValue(pPicture->GetWidth());
    m_pHeight->SetValue(pPicture->GetHeight());
    m_pThreshold->SetValue(pPicture->GetCritical());
    m_pSlider->setValue(pPicture->GetCritical());
    // Needs no blocker, as its handler listens to clicked, which setChecked does not emit.
    m_pCompress->setChecked(pPicture->m_bCompress);
    m_pReverse->setChecked(pPicture->IsReverse());
}

// The position is refreshed after the change because its limits are computed from the new size: on
// a display 320 wide, widening a picture from 100 to 150 lowers the largest X from 220 to 170.
void CPicturePropDlg::OnSizeEdited(bool a_bWidth)
{
    ApplyChange(EChangeNotify::CanvasOnly, [&] {
        if (a_bWidth)
            Picture()->SetWidth(int(m_pWidth->GetValue()));
        else
            Picture()->SetHeight(int(m_pHeight->GetValue()));
    });
    // The position's range follows the new size.
    RefreshPosition();
}
