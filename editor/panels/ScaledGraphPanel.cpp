#include "editor/panels/ScaledGraphPanel.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/panels/PositionDlg.h"
#include "editor/panels/SizeDlg.h"
#include "model/element/RangeValue.h"
#include "model/util/NumberUtils.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace {

// Both the item's text and the key findText looks it up by.
const QString kFourWords = QStringLiteral("4WORD");
// The largest finite single-precision value. ScaleRangeOf uses it for the double type too.
constexpr double kFloatMax = 3.4028234663852886e38;

// The value of a scale field; false for a text that holds no number ("", "-").
bool ParseScaleText(const QString& a_Text, double* a_pValue)
{
    // The C locale makes the point the decimal separator whatever the system's settings. A text
    // that cannot be read still sets *a_pValue, to 0, so callers must test the result.
    bool bOk = false;
    const double value = QLocale::c().toDouble(a_Text.trimmed(), &bOk);
    // -0 reads as 0.
    *a_pValue = value + 0.0;
    return bOk;
}

}  // namespace

// The maximum comes first in the returned pair. A width other than one word counts as a double
// word, and an unlisted type as signed: unsigned with one word gives 0 to 65535, signed gives
// -32768 to 32767.
CScaleRange ScaleRangeOf(int a_DataType, int a_DataWidth)
{
    const bool bWord = a_DataWidth == kDataWord;
    switch (a_DataType) {
    case kDataUnsigned:
    case kDataHexBcd:
        return {bWord ? 65535.0 : 4294967295.0, 0.0};
    case kDataFloat:
    case kDataDouble:
        return {kFloatMax, -kFloatMax};
    default:
        return bWord ? CScaleRange{32767.0, -32768.0} : CScaleRange{2147483647.0, -2147483648.0};
    }
}

QString FormatScaleValue(double a_Value)
{
    return CNoReturnDlg::TrimTrailingZeros(FormatFixed(a_Value));
}

// The address, position and size pages are not made here; AddPages adds them to the layout created
// below.
CScaledGraphPanel::CScaledGraphPanel(const QString& a_Title, QWidget* a_pParent) : CElementPanel(a_pParent)
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);

    auto* pGroup = new QGroupBox(a_Title, this);
    m_pPropertyGrid = new QGridLayout(pGroup);
    m_pPropertyGrid->addWidget(new QLabel(QStringLiteral("数据类型:"), pGroup), 0, 0);
    m_pDataType = new QComboBox(pGroup);
    m_pDataType->addItems({QStringLiteral("十进制有符号数"), QStringLiteral("十进制无符号数"),
                           QStringLiteral("十六进制/BCD"), QStringLiteral("单精度浮点"), QStringLiteral("双精度浮点")});
    m_pPropertyGrid->addWidget(m_pDataType, 0, 1, 1, 2);
    m_pPropertyGrid->addWidget(new QLabel(QStringLiteral("数据宽度:"), pGroup), 1, 0);
    m_pDataWidth = new QComboBox(pGroup);
    m_pDataWidth->addItems({QStringLiteral("单字"), QStringLiteral("双字")});
    m_pPropertyGrid->addWidget(m_pDataWidth, 1, 1, 1, 2);

    auto* pShowGroup = new QGroupBox(QStringLiteral("显示"), pGroup);
    m_pDisplayGrid = new QGridLayout(pShowGroup);
    m_pDisplayGrid->addWidget(new QLabel(QStringLiteral("零额度值:"), pShowGroup), 0, 0);
    m_pZeroScale = new CRegisterEdit(pShowGroup);
    m_pDisplayGrid->addWidget(m_pZeroScale, 0, 1);
    m_pDisplayGrid->addWidget(new QLabel(QStringLiteral("满额度值:"), pShowGroup), 1, 0);
    m_pFullScale = new CRegisterEdit(pShowGroup);
    m_pDisplayGrid->addWidget(m_pFullScale, 1, 1);
    // Rows 2 to 7 of the grid stay empty here, and row 9 takes the spare height so that the rows
    // above keep together at the top.
    m_pPropertyGrid->addWidget(pShowGroup, 8, 0, 1, 3);
    m_pPropertyGrid->setRowStretch(9, 1);
    pLayout->addWidget(pGroup);

    m_pZeroScale->SetMaxDecimals(0);
    m_pFullScale->SetMaxDecimals(0);

    // activated reports the user's choices and not setCurrentIndex, so loading an element does not
    // store anything through these handlers.
    connect(m_pDataType, &QComboBox::activated, this, &CScaledGraphPanel::OnDataTypeChosen);
    connect(m_pDataWidth, &QComboBox::activated, this, &CScaledGraphPanel::OnDataWidthChosen);
    ApplyOnFocusLeft(m_pZeroScale, [this] { OnScaleLeft(false); });
    ApplyOnFocusLeft(m_pFullScale, [this] { OnScaleLeft(true); });
}

// Needs the layout made by the constructor. Each call creates and adds pages, so one call per
// panel is enough.
void CScaledGraphPanel::AddPages(int a_MinWidth, int a_MinHeight)
{
    CAddressDlg* pAddressPage = CreateAddressPage();
    // The width decides the length, before any address is attached.
    pAddressPage->SetLengthByDataWidth();
    CSizeDlg* pSizePage = CreateSizePage();
    pSizePage->SetMinimumSize(a_MinWidth, a_MinHeight);
    auto* pPages = new QVBoxLayout;
    pPages->addWidget(pAddressPage);
    pPages->addWidget(CreatePositionPage());
    pPages->addWidget(pSizePage);
    pPages->addStretch(1);
    // The cast holds as long as the constructor installs a QHBoxLayout on the panel.
    static_cast<QHBoxLayout*>(layout())->addLayout(pPages);
}

// Registering a field again replaces its handler. The handler runs later, so whatever it captures
// must live as long as the field does.
void CScaledGraphPanel::ApplyOnFocusLeft(QLineEdit* a_pField, std::function<void()> a_Handler)
{
    m_FocusLeftHandlers[a_pField] = std::move(a_Handler);
    a_pField->installEventFilter(this);
}

// The handler runs before the field itself sees the event, and the event is then passed on so that
// the field still does its own focus handling. Without an element nothing is applied, since
// Scale() would have nothing to point to.
bool CScaledGraphPanel::eventFilter(QObject* a_pWatched, QEvent* a_pEvent)
{
    if (a_pEvent->type() == QEvent::FocusOut) {
        const auto found = m_FocusLeftHandlers.find(a_pWatched);
        if (found != m_FocusLeftHandlers.end() && m_pElement != nullptr)
            found->second();
    }
    return CElementPanel::eventFilter(a_pWatched, a_pEvent);
}

// UpdateWidthControls may correct a stored width, so the range is computed after it. ClampScale is
// not called, so loading leaves the stored scale values unchanged.
void CScaledGraphPanel::LoadControls()
{
    const CGraphScale scale = Scale();
    {
        const QSignalBlocker blockType(m_pDataType);
        m_pDataType->setCurrentIndex(*scale.m_pDataType);
    }
    ShowScale();
    UpdateWidthControls();
    ComputeScaleRange();
    LoadGraphControls();
}

void CScaledGraphPanel::OnDataTypeChosen(int a_Index)
{
    ApplyChange(EChangeNotify::None, [&] {
        *Scale().m_pDataType = a_Index;
        // Has to come first: float and double force their own width, and the range is looked up by
        // type and width together.
        UpdateWidthControls();
        ComputeScaleRange();
        ClampScale();
    });
}

void CScaledGraphPanel::OnDataWidthChosen(int a_Index)
{
    ApplyChange(EChangeNotify::None, [&] {
        *Scale().m_pDataWidth = a_Index;
        UpdateWidthControls();
        ComputeScaleRange();
        ClampScale();
    });
}

// width is a reference into the element, so the corrections below are stored and not merely shown.
void CScaledGraphPanel::UpdateWidthControls()
{
    const CGraphScale scale = Scale();
    const int type = *scale.m_pDataType;
    int& width = *scale.m_pDataWidth;
    const QSignalBlocker blockWidth(m_pDataWidth);
    const bool bHasFourWords = m_pDataWidth->findText(kFourWords) >= 0;
    m_pDataWidth->setEnabled(type != kDataFloat && type != kDataDouble);
    if (type == kDataFloat) {
        if (bHasFourWords)
            m_pDataWidth->removeItem(m_pDataWidth->findText(kFourWords));
        width = kDataDWord;
    } else if (type == kDataDouble) {
        // The method runs on every load and change, so the item is added just when it is missing;
        // otherwise it would pile up.
        if (!bHasFourWords)
            m_pDataWidth->addItem(kFourWords);
        width = kDataFourWords;
    } else {
        if (bHasFourWords)
            m_pDataWidth->removeItem(m_pDataWidth->findText(kFourWords));
        // Four words are the double's alone; a damaged width reads as one word too.
        if (width != kDataDWord)
            width = kDataWord;
    }
    // Set after the list is complete, because the width is used as the index and the four-word
    // item must exist before it can be selected.
    m_pDataWidth->setCurrentIndex(width);
    if (AddressPage() != nullptr)
        AddressPage()->OnDataWidthChanged(width);
}

// Uses the stored width, so a stale one would give the wrong bounds.
void CScaledGraphPanel::ComputeScaleRange()
{
    const CGraphScale scale = Scale();
    m_ScaleRange = ScaleRangeOf(*scale.m_pDataType, *scale.m_pDataWidth);
}

// A value outside the range goes to its own end, not to the nearest one. Going from unsigned to
// signed words with 40000 and 50000, the upper becomes 32767 and the lower -32768; moving the
// lower to the nearest end would make both 32767 and leave no span.
void CScaledGraphPanel::ClampScale()
{
    const CGraphScale scale = Scale();
    double& upper = *scale.m_pUpperValue;
    double& lower = *scale.m_pLowerValue;
    if (upper > m_ScaleRange.m_Max || upper < m_ScaleRange.m_Min)
        upper = m_ScaleRange.m_Max;
    if (lower < m_ScaleRange.m_Min || lower > m_ScaleRange.m_Max)
        lower = m_ScaleRange.m_Min;
    ShowScale();
}

void CScaledGraphPanel::OnScaleLeft(bool a_bFull)
{
    const CGraphScale scale = Scale();
    // A reference into the element, so the assignment inside ApplyChange below is what stores the
    // new value.
    double& stored = a_bFull ? *scale.m_pUpperValue : *scale.m_pLowerValue;
    double value = 0.0;
    bool bAccepted = ParseScaleText((a_bFull ? m_pFullScale : m_pZeroScale)->text(), &value);
    // The zero scale stays at or below the full scale, each inside the range.
    if (a_bFull)
        bAccepted = bAccepted && value <= m_ScaleRange.m_Max && value >= *scale.m_pLowerValue;
    else
        bAccepted = bAccepted && value >= m_ScaleRange.m_Min && value <= *scale.m_pUpperValue;
    // Leaving a field that holds the stored value changes nothing.
    if (bAccepted && value != stored)
        ApplyChange(EChangeNotify::None, [&] { stored = value; });
    // Also runs after a refusal: with 0 and 100 stored, 150 in the zero field is above the full
    // scale, so the field goes back to 0. An accepted text is shown in its normal form.
    ShowScale();
}

void CScaledGraphPanel::ShowScale()
{
    const CGraphScale scale = Scale();
    m_pFullScale->setText(FormatScaleValue(*scale.m_pUpperValue));
    m_pZeroScale->setText(FormatScaleValue(*scale.m_pLowerValue));
}
