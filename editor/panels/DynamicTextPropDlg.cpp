#include "editor/panels/DynamicTextPropDlg.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/ControlHelpers.h"
#include "editor/controls/GridCtrl.h"
#include "editor/document/EditorHelpers.h"
#include "editor/panels/PositionDlg.h"
#include "editor/prompt/PromptService.h"
#include "model/element/DynamicText.h"
#include "model/session/EditorSession.h"
#include "model/strings/StringTable.h"
#include "model/util/DataMode.h"
#include "model/util/NumberUtils.h"
#include "model/util/ValueText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// "数值越界部分文本将丢失，是否继续？"
constexpr int kIdsBitStatesQuestion = 262;
// "所有非英文字符将丢失，是否继续？"
constexpr int kIdsAsciiOnlyQuestion = 264;
// The header texts "数值" and "内容".
constexpr int kIdsValueColumn = 61225;
constexpr int kIdsTextColumn = 61226;

constexpr int kValueColumn = 0;
constexpr int kTextColumn = 1;
constexpr int kDataTypeBit = 0;
constexpr int kDataTypeWord = 1;

// The largest state value the register can take.
qint64 StateValueLimit(const CAddr& a_Addr)
{
    // A bit address allows the values 0 and 1, any other width 0 to 65535.
    return a_Addr.GetWidth() == CAddr::WidthBit ? 1 : 65535;
}
}  // namespace

CDynamicTextPropDlg::CDynamicTextPropDlg(QWidget* a_pParent)
    : CTextPropPanel(a_pParent, kIdsAsciiOnlyQuestion),
      m_pDataType(new QComboBox(this)),
      m_pAlignment(new QComboBox(this)),
      m_pStates(new CGridCtrl(this))
{
    // Two columns, to fit below the canvas: the text's settings over its
    // address, and the state table over the position.
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);
    auto* pLeft = new QVBoxLayout;
    auto* pRight = new QVBoxLayout;
    pLayout->addLayout(pLeft);
    pLayout->addLayout(pRight, 1);

    auto* pTextGroup = new QGroupBox(QStringLiteral("动态文本属性"), this);
    auto* pGrid = new QGridLayout(pTextGroup);
    pGrid->setContentsMargins(6, 4, 6, 4);
    pGrid->setVerticalSpacing(3);
    pGrid->addWidget(new QLabel(QStringLiteral("数据类型:"), pTextGroup), 0, 0);
    m_pDataType->addItems({QStringLiteral("位地址"), QStringLiteral("字地址")});
    pGrid->addWidget(m_pDataType, 0, 1, 1, 2);
    AddFontControls(pGrid, 1);
    pGrid->addWidget(new QLabel(QStringLiteral("对齐:"), pTextGroup), 4, 0);
    m_pAlignment->addItems({QStringLiteral("左对齐"), QStringLiteral("右对齐"), QStringLiteral("居中")});
    pGrid->addWidget(m_pAlignment, 4, 1, 1, 2);
    auto* pChecks = new QHBoxLayout;
    pChecks->addWidget(ReverseCheck());
    pChecks->addWidget(DotMatrixCheck());
    pGrid->addLayout(pChecks, 5, 0, 1, 3);
    pLeft->addWidget(pTextGroup);
    pLeft->addWidget(CreateAddressPage());
    pLeft->addStretch(1);

    auto* pStatesGroup = new QGroupBox(QStringLiteral("显示文本"), this);
    auto* pStatesLayout = new QVBoxLayout(pStatesGroup);
    pStatesLayout->setContentsMargins(4, 4, 4, 4);
    m_pStates->SetColumns({LoadResString(kIdsValueColumn), LoadResString(kIdsTextColumn)}, {40, 172});
    m_pStates->SetHeaderHeight(25);
    m_pStates->setRowCount(CDynamicText::kStateCount);
    m_pStates->SetColumnNumeric(kValueColumn, true);
    m_pStates->SetEditCheck(
        [this](int a_Row, int a_Column, QString& a_Text) { return CheckCellEdit(a_Row, a_Column, a_Text); });
    m_pStates->setMinimumWidth(40 + 172 + 20);
    pStatesLayout->addWidget(m_pStates);
    pRight->addWidget(pStatesGroup, 1);
    pRight->addWidget(CreatePositionPage());

    connect(m_pDataType, &QComboBox::activated, this, &CDynamicTextPropDlg::OnDataTypeChanged);
    connect(m_pAlignment, &QComboBox::activated, this,
            [this](int a_Index) { ApplyChange(EChangeNotify::After, [&] { Text()->SetAlignment(a_Index); }); });
    connect(m_pStates, &CGridCtrl::cellEdited, this, &CDynamicTextPropDlg::OnCellEdited);
}

void CDynamicTextPropDlg::SetElement(CGraphElement* a_pElement)
{
    // Left open, the edit would later land in the states of the next part.
    m_pStates->CloseOpenEdit(true);
    // Finishing the edit stores the cell through OnCellEdited, which writes to the part m_pElement
    // points to. The base class replaces that pointer, so it has to come second.
    CTextPropPanel::SetElement(a_pElement);
}

CDynamicText* CDynamicTextPropDlg::Text() const
{
    return static_cast<CDynamicText*>(m_pElement);
}

CAddr* CDynamicTextPropDlg::AddressOf(CGraphElement* a_pElement) const
{
    return &static_cast<CDynamicText*>(a_pElement)->m_Addr;
}

void CDynamicTextPropDlg::LoadControls()
{
    CDynamicText* pText = Text();
    const QSignalBlocker blockType(m_pDataType);
    const QSignalBlocker blockSize(SizeCombo());
    const QSignalBlocker blockReverse(ReverseCheck());
    const QSignalBlocker blockAlignment(m_pAlignment);
    // Every width other than a bit is shown as a word.
    m_pDataType->setCurrentIndex(pText->m_Addr.GetWidth() != CAddr::WidthBit ? kDataTypeWord : kDataTypeBit);
    FillGrid();
    SizeCombo()->setCurrentIndex(pText->GetFontSize());
    UpdateFontControls();
    LoadLanguage();
    ReverseCheck()->setChecked(pText->IsReverse());
    m_pAlignment->setCurrentIndex(pText->GetAlignment());
}

void CDynamicTextPropDlg::FillGrid()
{
    for (int row = 0; row < CDynamicText::kStateCount; ++row) {
        // States are numbered from 1 and grid rows from 0, so row 0 shows state 1.
        const CTextItem* pState = Text()->GetState(row + 1);
        m_pStates->SetCellText(row, kValueColumn, pState->GetValueText());
        m_pStates->SetCellText(row, kTextColumn, pState->GetText());
    }
}

CDynamicTextPropDlg::CPartFont CDynamicTextPropDlg::PartFont() const
{
    return {Text()->GetFontSize(), Text()->GetFontFace(), Text()->GetUseDotMatrixFlag()};
}

void CDynamicTextPropDlg::SetPartSizeIndex(int a_SizeIndex)
{
    Text()->SetFontSize(a_SizeIndex);
}

void CDynamicTextPropDlg::SetPartFontFace(const QString& a_Face)
{
    Text()->SetFontFace(a_Face);
}

void CDynamicTextPropDlg::SetPartDotMatrixFlag(bool a_bUse)
{
    Text()->SetUseDotMatrixFont(a_bUse);
}

// Returned by reference so that the base class can both read the language and store a new one in
// the part.
int& CDynamicTextPropDlg::PartLanguage()
{
    return Text()->m_Language;
}

bool CDynamicTextPropDlg::PartHasNonAsciiText() const
{
    return Text()->HasNonAsciiText();
}

bool CDynamicTextPropDlg::PartTextTooWide()
{
    return Text()->GetMaxTextWidth() > CEditorSession::Get().GetDisplaySize().width();
}

// Reads the texts from the grid, which must therefore be up to date. A shortened text is written
// to the grid and to its state, so that the two stay equal; rows that already fit are left alone.
void CDynamicTextPropDlg::CutPartTextToScreen()
{
    for (int row = 0; row < CDynamicText::kStateCount; ++row) {
        QString text = m_pStates->CellText(row, kTextColumn);
        if (Text()->TrimToScreenWidth(text)) {
            m_pStates->SetCellText(row, kTextColumn, text);
            Text()->GetState(row + 1)->SetText(text);
        }
    }
    // The part is as wide as its widest text, now no wider than the display.
    Text()->RecalcSize();
    NotifyElementChanged(m_pElement);
}

void CDynamicTextPropDlg::ApplyAsciiFilter()
{
    ApplyDotMatrixFilter(true);
}

void CDynamicTextPropDlg::ShowPartTexts()
{
    // A table view paints its cells on the viewport, so updating the view itself would not redraw
    // them. The texts are not reloaded.
    m_pStates->viewport()->update();
}

// Does nothing while the part uses another font. The two notifications enclose the conversion, one
// for the old look and one for the new, and the grid is filled again because the states changed
// underneath it.
void CDynamicTextPropDlg::ApplyDotMatrixFilter(bool a_bConvert)
{
    if (!Text()->UsesDotMatrixFont())
        return;
    NotifyElementChanged(m_pElement);
    if (a_bConvert) {
        Text()->ConvertTextsToAscii();
        FillGrid();
    }
    NotifyElementChanged(m_pElement);
}

void CDynamicTextPropDlg::OnDataTypeChanged(int a_Index)
{
    if (m_pElement == nullptr || IsRefreshing())
        return;
    CAddr& addr = Text()->m_Addr;
    // Asks only when a word becomes a bit and some state value would no longer fit. With the
    // values 0, 1 and 5, a yes clears the state with 5; with 0 and 1 alone the switch is made
    // without a question.
    if (addr.GetWidth() != CAddr::WidthBit && a_Index == kDataTypeBit && Text()->GetMaxStateValue() > 1) {
        if (MessageBoxRes(kIdsBitStatesQuestion, 0, EPromptButtons::YesNo) != EPromptAnswer::Yes) {
            // The combo box already shows the refused choice, so it is set back by hand. The part
            // has not been touched at this point.
            const QSignalBlocker block(m_pDataType);
            m_pDataType->setCurrentIndex(kDataTypeWord);
            return;
        }
        // The cleared texts may have been the widest or the one shown.
        ApplyChange(EChangeNotify::Around, [&] {
            Text()->ClearStatesAbove(1);
            Text()->RecalcSize();
        });
        FillGrid();
    }
    // The width changes only after the states that do not fit are gone. It does not alter the
    // drawing, so the change is made without notifying the canvas.
    ApplyChange(EChangeNotify::None,
                [&] { addr.SetWidth(a_Index > kDataTypeBit ? CAddr::WidthWord : CAddr::WidthBit); });
    // The address page edits this same CAddr and has to load it again to follow the new width.
    AddressPage()->RefreshControls();
}

// Called before the grid accepts an edit; false refuses it. The text is passed by reference, so a
// shortened version is what the cell receives.
bool CDynamicTextPropDlg::CheckCellEdit(int, int a_Column, QString& a_Text)
{
    if (m_pElement == nullptr)
        return false;
    if (a_Column == kValueColumn) {
        // This is the notification before the change: for a value, OnCellEdited sends only the one
        // after it.
        NotifyElementChanged(m_pElement);
        const qint64 limit = StateValueLimit(Text()->m_Addr);
        // On a bit address, 2 is refused and the message names the range 0 to 1.
        if (ParseValue(a_Text, DataMode::Dec) > limit) {
            ShowInputRangeMessage(QStringLiteral("0"), FormatByDataMode(limit, DataMode::Dec));
            return false;
        }
        return true;
    }
    Text()->TrimToScreenWidth(a_Text);
    return true;
}

// Works on the part directly instead of through ApplyChange, so it sends its own notifications and
// refreshes the position page itself. RecalcSize comes before the last notification, so that it
// reports the part at its new size.
void CDynamicTextPropDlg::OnCellEdited(int a_Row, int a_Column)
{
    CTextItem* pState = Text()->GetState(a_Row + 1);
    if (a_Column == kValueColumn) {
        // A state without a value is unused: its text goes with it.
        pState->SetValueText(m_pStates->CellText(a_Row, kValueColumn));
        m_pStates->SetCellText(a_Row, kTextColumn, pState->GetText());
        Text()->RecalcSize();
        NotifyElementChanged(m_pElement);
        RefreshPosition();
        return;
    }
    // CheckCellEdit sends no notification for a text, so the one before the change is sent here.
    NotifyElementChanged(m_pElement);
    pState->SetText(m_pStates->CellText(a_Row, kTextColumn));
    Text()->RecalcSize();
    ApplyDotMatrixFilter(false);
    NotifyElementChanged(m_pElement);
    RefreshPosition();
}
