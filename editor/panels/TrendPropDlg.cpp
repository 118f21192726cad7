#include "editor/panels/TrendPropDlg.h"

#include "editor/controls/RegisterEdit.h"
#include "model/element/TrendGE.h"
#include "model/util/NumberUtils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>

#include <limits>

namespace {

// Used when the field is left empty: 10 units of 100 ms make one sample per second.
constexpr int kDefaultPeriod = 10;
constexpr int kMinPeriod = 1;

// A number field with the small scroll bar that steps it, and its unit.
CRegisterEdit* AddSteppedField(QGridLayout* a_pGrid, int a_Row, const QString& a_Label, const QString& a_Unit,
                               QScrollBar** a_ppScroll)
{
    QWidget* pParent = a_pGrid->parentWidget();
    a_pGrid->addWidget(new QLabel(a_Label, pParent), a_Row, 0);
    auto* pField = new QWidget(pParent);
    auto* pRow = new QHBoxLayout(pField);
    pRow->setContentsMargins(0, 0, 0, 0);
    pRow->setSpacing(0);
    auto* pEdit = new CRegisterEdit(pField);
    pEdit->setMaximumWidth(64);
    pEdit->SetMaxDecimals(0);
    pEdit->SetIntegerOnly(true);
    pRow->addWidget(pEdit);
    // Only its arrows are used: the bar stays in the middle of a short track.
    auto* pScroll = new QScrollBar(Qt::Vertical, pField);
    pScroll->setRange(-1, 1);
    pScroll->setValue(0);
    pScroll->setFixedHeight(pEdit->sizeHint().height());
    pRow->addWidget(pScroll);
    pRow->addWidget(new QLabel(a_Unit, pField));
    pRow->addStretch(1);
    a_pGrid->addWidget(pField, a_Row, 1, 1, 2);
    *a_ppScroll = pScroll;
    return pEdit;
}

// Line up steps up; every other scroll steps down, as the panel has always
// had it. The value stays inside [a_Min, a_Max].
int Stepped(int a_Value, int a_Action, int a_Min, int a_Max)
{
    // With a value of 5 between 2 and 97, the up arrow gives 6 and another action 4; at 97 the up
    // arrow changes nothing.
    if (a_Action == QAbstractSlider::SliderSingleStepSub)
        return a_Value < a_Max ? a_Value + 1 : a_Value;
    return a_Value > a_Min ? a_Value - 1 : a_Value;
}

}  // namespace

CTrendPropDlg::CTrendPropDlg(QWidget* a_pParent) : CScaledGraphPanel(QStringLiteral("趋势图属性"), a_pParent)
{
    m_pPoints = AddSteppedField(PropertyGrid(), 2, QStringLiteral("数据采集:"), QStringLiteral("点"), &m_pPointsScroll);
    m_pPeriod =
        AddSteppedField(PropertyGrid(), 3, QStringLiteral("采样频率:"), QStringLiteral("x100mS"), &m_pPeriodScroll);
    AddPages(CTrendGE::kMinSide, CTrendGE::kMinSide);

    ApplyOnFocusLeft(m_pPoints, [this] { OnPointsLeft(); });
    ApplyOnFocusLeft(m_pPeriod, [this] { OnPeriodLeft(); });
    for (QScrollBar* pScroll : {m_pPointsScroll, m_pPeriodScroll}) {
        connect(pScroll, &QScrollBar::actionTriggered, this,
                [this, pScroll](int a_Action) { OnScrolled(pScroll, a_Action); });
    }
}

CTrendGE* CTrendPropDlg::Trend() const
{
    // The cast is unchecked and gives null without an element, so m_pElement has to be set before
    // the result is used.
    return static_cast<CTrendGE*>(m_pElement);
}

CGraphScale CTrendPropDlg::ScaleOf(CGraphElement* a_pElement) const
{
    return GraphScaleOf(static_cast<CTrendGE*>(a_pElement));
}

CAddr* CTrendPropDlg::AddressOf(CGraphElement* a_pElement) const
{
    return &static_cast<CTrendGE*>(a_pElement)->m_Addr;
}

int CTrendPropDlg::MaxPoints() const
{
    return CTrendGE::MaxPoints(Trend()->GetWidth());
}

void CTrendPropDlg::LoadGraphControls()
{
    ShowSampling();
}

void CTrendPropDlg::ShowSampling()
{
    m_pPoints->setText(IntToString(Trend()->m_Points));
    m_pPeriod->setText(IntToString(Trend()->m_SamplingPeriod));
}

void CTrendPropDlg::SetPoints(int a_Points)
{
    if (a_Points != Trend()->m_Points)
        ApplyChange(EChangeNotify::None, [&] { Trend()->m_Points = a_Points; });
    // Shown even when nothing changed, so that a refused entry gives way to the part's value.
    ShowSampling();
}

void CTrendPropDlg::SetPeriod(int a_Period)
{
    if (a_Period != Trend()->m_SamplingPeriod)
        ApplyChange(EChangeNotify::None, [&] { Trend()->m_SamplingPeriod = a_Period; });
    ShowSampling();
}

void CTrendPropDlg::OnPointsLeft()
{
    const QString text = m_pPoints->text().trimmed();
    int points = CTrendGE::kMinPoints;
    if (!text.isEmpty()) {
        points = ParseLong32(text, 10);
        if (points < CTrendGE::kMinPoints || points > MaxPoints())
            points = Trend()->m_Points;
    }
    SetPoints(points);
}

void CTrendPropDlg::OnPeriodLeft()
{
    const QString text = m_pPeriod->text().trimmed();
    int period = kDefaultPeriod;
    if (!text.isEmpty()) {
        // A longer number than 32 bits hold samples at the longest period they hold.
        period = ParseLong32(text, 10);
        if (period == 0)
            period = Trend()->m_SamplingPeriod;
    }
    SetPeriod(period);
}

void CTrendPropDlg::OnScrolled(QScrollBar* a_pScroll, int a_Action)
{
    a_pScroll->setSliderPosition(0);
    if (m_pElement == nullptr || a_Action == QAbstractSlider::SliderNoAction)
        return;
    if (a_pScroll == m_pPointsScroll)
        SetPoints(Stepped(Trend()->m_Points, a_Action, CTrendGE::kMinPoints, MaxPoints()));
    else
        SetPeriod(Stepped(Trend()->m_SamplingPeriod, a_Action, kMinPeriod, std::numeric_limits<int>::max()));
}

void CTrendPropDlg::OnElementSizeChanged(int, int)
{
    // The width is read from the part and not from the arguments, so the part must have its new
    // size by now. Narrowing a graph with 97 points from 100 to 60 cuts them to 57; widening it
    // again does not bring them back.
    if (m_pElement == nullptr || MaxPoints() >= Trend()->m_Points)
        return;
    SetPoints(MaxPoints());
}
