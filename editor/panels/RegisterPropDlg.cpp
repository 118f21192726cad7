#include "editor/panels/RegisterPropDlg.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/GrayItemCombo.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/panels/PositionDlg.h"
#include "model/element/RangeValue.h"
#include "model/element/RegisterGE.h"
#include "model/notify/Notify.h"
#include "model/util/NumberUtils.h"
#include "model/util/TextUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Doubles as the item's text and the key by which UpdateWidthItems finds it again, so both uses
// must share this one string.
const QString kFourWords = QStringLiteral("4WORD");
// The highest count, not the number of items: the lists built from it hold 11 entries, and
// EnableDigitItems loops up to and including it.
constexpr int kDigitChoices = 10;  // "0" to "10"
constexpr int kLevelChoices = 8;   // "0" to "8"

// Where each value field is stored, in the order of the fields.
constexpr double CRegisterGE::*kStoredValues[] = {
    &CRegisterGE::m_InputLower,
    &CRegisterGE::m_InputUpper,
    &CRegisterGE::m_ScaledLower,
    &CRegisterGE::m_ScaledUpper,
};

// a_Last is included, so an item's index equals the number it shows. StoreDigits and LoadControls
// rely on this when they pass a count as an index.
QStringList NumberTexts(int a_Last)
{
    QStringList texts;
    for (int i = 0; i <= a_Last; ++i)
        texts << QString::number(i);
    return texts;
}

// Tests for ASCII digits only; a text such as "-" or "." gives false, and so does an empty one.
bool ContainsDigit(const QString& a_Text)
{
    return std::any_of(a_Text.begin(), a_Text.end(), [](QChar a_Char) { return a_Char >= u'0' && a_Char <= u'9'; });
}

// A value as the fields show it: six decimals, trailing zeros removed.
QString ValueText(double a_Value)
{
    return CNoReturnDlg::TrimTrailingZeros(FormatFixed(a_Value));
}

// The grid must already be installed on its group box, since parentWidget() supplies the label's
// parent and with it the owner that deletes it.
QLabel* AddLabel(QGridLayout* a_pGrid, const QString& a_Text, int a_Row, int a_Column)
{
    auto* pLabel = new QLabel(a_Text, a_pGrid->parentWidget());
    a_pGrid->addWidget(pLabel, a_Row, a_Column);
    return pLabel;
}

// TCombo is either a plain QComboBox or a CGrayItemCombo, whose single items can be disabled.
template <class TCombo>
TCombo* AddCombo(QGridLayout* a_pGrid, const QStringList& a_Items, int a_Row, int a_Column, int a_Span = 1)
{
    auto* pCombo = new TCombo(a_pGrid->parentWidget());
    pCombo->addItems(a_Items);
    a_pGrid->addWidget(pCombo, a_Row, a_Column, 1, a_Span);
    return pCombo;
}

QCheckBox* AddCheck(QGridLayout* a_pGrid, const QString& a_Text, int a_Row, int a_Column, int a_Span = 1)
{
    auto* pCheck = new QCheckBox(a_Text, a_pGrid->parentWidget());
    a_pGrid->addWidget(pCheck, a_Row, a_Column, 1, a_Span);
    return pCheck;
}

}  // namespace

// The order of the items in the type, width, size and alignment combos is part of the data:
// LoadControls uses the register's stored numbers as indexes, so inserting or moving an item
// changes what existing values mean.
CRegisterPropDlg::CRegisterPropDlg(QWidget* a_pParent) : CElementPanel(a_pParent)
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);
    pLayout->setSpacing(4);
    auto* pLeft = new QVBoxLayout;
    pLayout->addLayout(pLeft);

    auto* pShowGroup = new QGroupBox(QStringLiteral("寄存器"), this);
    auto* pShow = new QGridLayout(pShowGroup);
    pShow->setHorizontalSpacing(4);
    pShow->setVerticalSpacing(3);
    AddLabel(pShow, QStringLiteral("类  型："), 0, 0);
    m_pType = AddCombo<QComboBox>(
        pShow,
        {QStringLiteral("十进制有符号数"), QStringLiteral("十进制无符号数"), QStringLiteral("十六进制/BCD"),
         QStringLiteral("单精度浮点"), QStringLiteral("双精度浮点"), QStringLiteral("密码")},
        0, 1, 3);
    AddLabel(pShow, QStringLiteral("整数位："), 1, 0);
    m_pIntDigits = AddCombo<CGrayItemCombo>(pShow, NumberTexts(kDigitChoices), 1, 1);
    AddLabel(pShow, QStringLiteral("小数位："), 1, 2);
    m_pDecimals = AddCombo<CGrayItemCombo>(pShow, NumberTexts(kDigitChoices), 1, 3);
    AddLabel(pShow, QStringLiteral("数据宽度："), 2, 0);
    m_pWidth = AddCombo<QComboBox>(pShow, {QStringLiteral("单字"), QStringLiteral("双字")}, 2, 1);
    AddLabel(pShow, QStringLiteral("显示大小："), 2, 2);
    m_pSize = AddCombo<QComboBox>(
        pShow,
        {QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("32")},
        2, 3);
    m_pLeadingZeros = AddCheck(pShow, QStringLiteral("前导零"), 3, 0);
    m_pReverse = AddCheck(pShow, QStringLiteral("反相"), 3, 1);
    AddLabel(pShow, QStringLiteral("对齐:"), 3, 2);
    m_pAlignment =
        AddCombo<QComboBox>(pShow, {QStringLiteral("左对齐"), QStringLiteral("右对齐"), QStringLiteral("居中")}, 3, 3);
    pLeft->addWidget(pShowGroup);

    auto* pInputGroup = new QGroupBox(QStringLiteral("设定"), this);
    auto* pInput = new QGridLayout(pInputGroup);
    pInput->setHorizontalSpacing(4);
    pInput->setVerticalSpacing(3);
    m_pInputAllowed = AddCheck(pInput, QStringLiteral("允许输入"), 0, 0, 2);
    AddLabel(pInput, QStringLiteral("密码等级："), 0, 2);
    m_pLevel = AddCombo<QComboBox>(pInput, NumberTexts(kLevelChoices), 0, 3);
    m_pKeepLevel = AddCheck(pInput, QStringLiteral("不改变当前等级"), 1, 2, 2);
    m_pInputLimits = AddCheck(pInput, QStringLiteral("输入上下限"), 2, 0, 4);
    m_pScaling = AddCheck(pInput, QStringLiteral("使用比例转换"), 4, 0, 4);
    // Each pair: its minimum, then its maximum, in one row under its check.
    for (int field = 0; field < kValueFieldCount; ++field) {
        // Fields 0 and 1 go to row 3, fields 2 and 3 to row 5. Field 3, for example, has its label
        // in column 2 and its edit in column 3.
        const int row = field < ScaledLower ? 3 : 5;
        const int column = field % 2 == 0 ? 0 : 2;
        AddLabel(pInput, field % 2 == 0 ? QStringLiteral("输入最小值：") : QStringLiteral("输入最大值："), row, column);
        m_ValueEdits[field] = new CRegisterEdit(pInputGroup);
        pInput->addWidget(m_ValueEdits[field], row, column + 1);
        // field is captured by value because the loop variable is gone by the time the signal
        // arrives.
        connect(m_ValueEdits[field], &CRegisterEdit::focusLeft, this,
                [this, field] { OnValueFieldLeft(EValueField(field)); });
    }
    pLeft->addWidget(pInputGroup);
    pLeft->addStretch(1);

    auto* pPages = new QVBoxLayout;
    CAddressDlg* pAddressPage = CreateAddressPage();
    // The data width decides the length of the address.
    pAddressPage->SetLengthByDataWidth();
    pPages->addWidget(pAddressPage);
    pPages->addWidget(CreatePositionPage());
    pPages->addStretch(1);
    pLayout->addLayout(pPages);

    m_pIntDigits->setCurrentIndex(0);
    m_pDecimals->setCurrentIndex(0);
    m_pWidth->setCurrentIndex(0);

    // activated and clicked come from the user's actions and not from setCurrentIndex or
    // setChecked, so LoadControls can fill these combos and checks without starting the handlers.
    connect(m_pType, &QComboBox::activated, this, &CRegisterPropDlg::OnTypeChosen);
    connect(m_pWidth, &QComboBox::activated, this, &CRegisterPropDlg::OnWidthChosen);
    connect(m_pIntDigits, &CGrayItemCombo::choiceMade, this, [this](int a_Count) { OnDigitsChosen(false, a_Count); });
    connect(m_pDecimals, &CGrayItemCombo::choiceMade, this, [this](int a_Count) { OnDigitsChosen(true, a_Count); });
    connect(m_pInputAllowed, &QCheckBox::clicked, this, [this](bool a_bChecked) {
        ApplyInputSetting([&](CRegisterGE& a_Register) { a_Register.SetInputAllowed(a_bChecked); });
    });
    // Scaling maps the limits onto the scaled values, so it needs them.
    connect(m_pInputLimits, &QCheckBox::clicked, this, [this](bool a_bChecked) {
        // Clearing the limits clears scaling too, while setting them leaves scaling as it was.
        ApplyInputSetting([&](CRegisterGE& a_Register) {
            a_Register.m_bInputLimits = a_bChecked;
            a_Register.m_bScaling = a_Register.m_bScaling && a_bChecked;
        });
    });
    connect(m_pScaling, &QCheckBox::clicked, this, [this](bool a_bChecked) {
        // The counterpart of the rule above: turning scaling on turns the limits on, and turning
        // it off leaves them alone. Together the two handlers keep scaling from being on without
        // limits.
        ApplyInputSetting([&](CRegisterGE& a_Register) {
            a_Register.m_bScaling = a_bChecked;
            a_Register.m_bInputLimits = a_Register.m_bInputLimits || a_bChecked;
        });
    });
    connect(m_pSize, &QComboBox::activated, this,
            [this](int a_Index) { ApplyChange(EChangeNotify::Around, [&] { Register()->SetSizeIndex(a_Index); }); });
    ConnectReverseCheck(m_pReverse, EChangeNotify::Around);
    connect(m_pLeadingZeros, &QCheckBox::clicked, this, [this](bool a_bChecked) {
        ApplyChange(EChangeNotify::After, [&] { Register()->SetLeadingZeros(a_bChecked); });
        RefreshPosition();
    });
    connect(m_pLevel, &QComboBox::activated, this,
            [this](int a_Index) { ApplyChange(EChangeNotify::None, [&] { Register()->SetPasswordLevel(a_Index); }); });
    connect(m_pAlignment, &QComboBox::activated, this,
            [this](int a_Index) { ApplyChange(EChangeNotify::None, [&] { Register()->SetAlignment(a_Index); }); });
    connect(m_pKeepLevel, &QCheckBox::clicked, this, [this](bool a_bChecked) {
        ApplyChange(EChangeNotify::None, [&] { Register()->m_bKeepLevel = a_bChecked; });
    });
}

// The cast is unchecked, so the panel must be attached to a CRegisterGE. Without an element the
// result is null, which is why the handlers that read the register before ApplyChange test
// m_pElement first.
CRegisterGE* CRegisterPropDlg::Register() const
{
    return static_cast<CRegisterGE*>(m_pElement);
}

CAddr* CRegisterPropDlg::AddressOf(CGraphElement* a_pElement) const
{
    return &static_cast<CRegisterGE*>(a_pElement)->m_Addr;
}

// Read from the register rather than from the combos, which may already show the user's new choice
// while the old count is still stored.
CRegisterDigits CRegisterPropDlg::Digits() const
{
    return {Register()->GetIntDigits(), Register()->GetDecimals()};
}

// Writes the counts to the register and to both combos, because the digit rules may alter a count
// the user did not touch.
void CRegisterPropDlg::StoreDigits(CRegisterDigits a_Digits)
{
    Register()->SetIntDigits(a_Digits.m_IntDigits);
    Register()->SetDecimals(a_Digits.m_Decimals);
    m_pIntDigits->setCurrentIndex(a_Digits.m_IntDigits);
    m_pDecimals->setCurrentIndex(a_Digits.m_Decimals);
}

// The reference leads into the element itself, so assigning to it changes the register although
// the method is const. a_Field must be one of the four fields, not kValueFieldCount.
double& CRegisterPropDlg::StoredValue(EValueField a_Field) const
{
    return Register()->*kStoredValues[a_Field];
}

// The text also becomes the one ApplyValueField restores after a refused entry. The stored value
// is not touched here.
void CRegisterPropDlg::ShowValue(EValueField a_Field, double a_Value)
{
    m_ValueTexts[a_Field] = ValueText(a_Value);
    m_ValueEdits[a_Field]->setText(m_ValueTexts[a_Field]);
}

// The calls after the plain loading can change the register as well as the controls: UpdateEnables
// may correct the width, digits and input flags, and the range methods clamp the stored values.
void CRegisterPropDlg::LoadControls()
{
    CRegisterGE* pRegister = Register();
    m_pType->setCurrentIndex(pRegister->GetDisplayType());
    m_pWidth->setCurrentIndex(pRegister->m_DataWidth);
    m_pIntDigits->setCurrentIndex(pRegister->GetIntDigits());
    m_pDecimals->setCurrentIndex(pRegister->GetDecimals());
    m_pSize->setCurrentIndex(pRegister->GetSizeIndex());
    m_pLevel->setCurrentIndex(pRegister->GetPasswordLevel());
    m_pLeadingZeros->setChecked(pRegister->GetLeadingZeros());
    m_pReverse->setChecked(pRegister->IsReverse());
    m_pInputAllowed->setChecked(pRegister->IsInputAllowed());
    m_pInputLimits->setChecked(pRegister->m_bInputLimits);
    m_pScaling->setChecked(pRegister->m_bScaling);
    // Needed before the ranges are computed: for the float types ClampPair shows just the values
    // it changes, so an untouched value would otherwise leave the previous element's text in its
    // field.
    for (int field = 0; field < kValueFieldCount; ++field)
        ShowValue(EValueField(field), StoredValue(EValueField(field)));
    UpdateEnables();
    ComputeDisplayRange();
    ComputeScalingRange();
    m_pAlignment->setCurrentIndex(pRegister->GetAlignment());
}

// Makes the width list and the stored width agree with the type. It expects the width combo to be
// enabled on entry, as it only disables it, for the float and the double.
void CRegisterPropDlg::UpdateWidthItems()
{
    CRegisterGE* pRegister = Register();
    const int fourWords = m_pWidth->findText(kFourWords);
    if (pRegister->GetDisplayType() == CRegisterGE::TypeDouble) {
        // The double is the only type four words wide, and always is.
        if (fourWords < 0)
            m_pWidth->addItem(kFourWords);
        // The width serves as the combo index too, so the appended item must stand at index
        // kDataFourWords.
        pRegister->m_DataWidth = kDataFourWords;
        m_pWidth->setCurrentIndex(kDataFourWords);
        m_pWidth->setEnabled(false);
        return;
    }
    // Runs when the type has just stopped being a double, or when the stored width is too large
    // for the other types even though the item is absent.
    if (fourWords >= 0 || pRegister->m_DataWidth > CRegisterGE::WidthDoubleWord) {
        if (fourWords >= 0)
            m_pWidth->removeItem(fourWords);
        // Anything but a double word falls back to one word, so a register coming from the double
        // type ends up one word wide here.
        const int width = pRegister->m_DataWidth == CRegisterGE::WidthDoubleWord ? CRegisterGE::WidthDoubleWord
                                                                                 : CRegisterGE::WidthOneWord;
        m_pWidth->setCurrentIndex(width);
        // Goes through ApplyDataWidth instead of setting the width alone, so that the digits and
        // the size follow the narrower data.
        ApplyDataWidth(width);
    }
    // Comes after the fallback above, which may just have set one word; a float ends at a double
    // word either way.
    if (pRegister->GetDisplayType() == CRegisterGE::TypeFloat) {
        pRegister->m_DataWidth = CRegisterGE::WidthDoubleWord;
        m_pWidth->setCurrentIndex(CRegisterGE::WidthDoubleWord);
        m_pWidth->setEnabled(false);
    }
}

// Needs the type to be stored already. It changes the register too, so callers compute the ranges
// after it, not before.
void CRegisterPropDlg::UpdateEnables()
{
    CRegisterGE* pRegister = Register();
    const int type = pRegister->GetDisplayType();
    // Must come before UpdateWidthItems, which disables the combo again for float and double; the
    // other way round their fixed width could be edited.
    m_pWidth->setEnabled(true);
    m_pIntDigits->setEnabled(type != CRegisterGE::TypePassword);
    m_pDecimals->setEnabled(type != CRegisterGE::TypePassword && type != CRegisterGE::TypeHex);
    UpdateWidthItems();

    if (type == CRegisterGE::TypePassword) {
        // A password is always entered, and neither limited nor scaled.
        pRegister->SetInputAllowed(true);
        pRegister->m_bInputLimits = false;
        pRegister->m_bScaling = false;
        m_pInputAllowed->setChecked(true);
        m_pInputLimits->setChecked(false);
        m_pScaling->setChecked(false);
    }
    // A password keeps these controls disabled, so the values forced above cannot be undone from
    // the panel.
    const bool bFree = type != CRegisterGE::TypePassword;
    m_pInputAllowed->setEnabled(bFree);
    m_pInputLimits->setEnabled(bFree);
    m_pScaling->setEnabled(bFree);
    m_pLevel->setEnabled(bFree && pRegister->IsInputAllowed());
    m_pKeepLevel->setEnabled(bFree && pRegister->IsInputAllowed());
    m_pKeepLevel->setChecked(pRegister->m_bKeepLevel);
    for (int field = 0; field < kValueFieldCount; ++field) {
        // The first two fields follow the limits check and the last two the scaling check, so one
        // pair can be open while the other is closed.
        const bool bOn = field < ScaledLower ? pRegister->m_bInputLimits : pRegister->m_bScaling;
        m_ValueEdits[field]->setEnabled(bFree && bOn);
    }
    // Has to follow UpdateWidthItems, because the largest digit count depends on the corrected
    // width. The address page below is told that same final width.
    EnableDigitItems();
    if (CAddressDlg* pAddressPage = AddressPage())
        pAddressPage->OnDataWidthChanged(pRegister->m_DataWidth);
}

// Both combos get the same ceiling. With a maximum of 5, items 0 to 5 stay open and 6 to 10 are
// disabled. The sum of the two counts is not checked here.
void CRegisterPropDlg::EnableDigitItems()
{
    const int maxDigits = RegisterMaxDigits(Register()->GetDisplayType(), Register()->m_DataWidth);
    for (int digits = 0; digits <= kDigitChoices; ++digits) {
        m_pIntDigits->EnableItem(digits, digits <= maxDigits);
        m_pDecimals->EnableItem(digits, digits <= maxDigits);
    }
}

// Call it after the type, digits and width are stored. ClampPair may rewrite both limits, so this
// can change the register.
void CRegisterPropDlg::ComputeDisplayRange()
{
    CRegisterGE* pRegister = Register();
    m_DisplayRange = RegisterDisplayRange(pRegister->GetDisplayType(), Digits(), pRegister->m_DataWidth);
    ClampPair(LowerLimit, m_DisplayRange);
    const int decimals = RegisterLimitDecimals(pRegister->GetDisplayType(), pRegister->GetDecimals());
    m_ValueEdits[LowerLimit]->SetMaxDecimals(decimals);
    m_ValueEdits[UpperLimit]->SetMaxDecimals(decimals);
}

// Depends on the type alone, so a new width or digit count gives the same range.
void CRegisterPropDlg::ComputeScalingRange()
{
    const int type = Register()->GetDisplayType();
    m_ScalingRange = RegisterScalingRange(type);
    ClampPair(ScaledLower, m_ScalingRange);
    m_ValueEdits[ScaledLower]->SetMaxDecimals(RegisterScalingDecimals(type));
    m_ValueEdits[ScaledUpper]->SetMaxDecimals(RegisterScalingDecimals(type));
}

// a_LowerField must be LowerLimit or ScaledLower, since the upper end is taken as the next enum
// value; another field would pair the wrong values or run past the end.
void CRegisterPropDlg::ClampPair(EValueField a_LowerField, const CValueRange& a_Range)
{
    const auto upperField = EValueField(a_LowerField + 1);
    // The integer types keep whole numbers; their fields show them so.
    const bool bWhole = !IsFloatDisplayType(Register()->GetDisplayType());
    const CValuePair stored{StoredValue(a_LowerField), StoredValue(upperField)};
    const CValuePair clamped = ClampValuePair(stored, a_Range, bWhole);
    const std::pair<EValueField, double> ends[] = {{a_LowerField, clamped.m_Lower}, {upperField, clamped.m_Upper}};
    for (const auto& [field, value] : ends) {
        // Whole-number types are rewritten every time so that their text loses any decimals. For
        // the float types a value already in range keeps its text, while a stored NaN compares
        // unequal and is replaced.
        if (bWhole || !(StoredValue(field) == value)) {
            StoredValue(field) = value;
            ShowValue(field, value);
        }
    }
}

// Works on the field's text, so it can be called for a field the user has not left, as
// OnTypeChosen does to apply new decimals. It relies on the ranges and on the other limit as they
// are stored now.
bool CRegisterPropDlg::ApplyValueField(EValueField a_Field)
{
    CRegisterGE* pRegister = Register();
    CRegisterEdit* pEdit = m_ValueEdits[a_Field];
    const bool bLimit = a_Field < ScaledLower;
    const int decimals = bLimit ? RegisterLimitDecimals(pRegister->GetDisplayType(), pRegister->GetDecimals())
                                : RegisterScalingDecimals(pRegister->GetDisplayType());
    QString text = pEdit->text();
    TrimBlanks(text);
    text = TrimTrailingZeros(text);
    // A pasted value keeps no more decimals than the field takes.
    const qsizetype point = text.indexOf(u'.');
    // Cuts and does not round: with 2 decimals allowed, "12.3456" has its point at index 2 and 4
    // decimals, so the first 5 characters remain, "12.34".
    if (point >= 0 && text.size() - point - 1 > decimals)
        text = TrimTrailingZeros(text.left(point + 1 + decimals));
    // An empty field, or one left with only a sign or a point, is 0.
    if (!ContainsDigit(text))
        text = QStringLiteral("0");
    const double value = ParseDouble(text);

    bool bAccepted = false;
    // A limit is checked against the range on its outer side and against the other stored limit on
    // its inner side; equal limits pass. With limits 0 and 100, a minimum of 200 is refused until
    // the maximum has been raised. The scaled values are checked against their range alone, not
    // against each other.
    switch (a_Field) {
    case LowerLimit:
        bAccepted = value >= m_DisplayRange.m_Min && value <= pRegister->m_InputUpper;
        break;
    case UpperLimit:
        bAccepted = value >= pRegister->m_InputLower && value <= m_DisplayRange.m_Max;
        break;
    default:
        bAccepted = m_ScalingRange.Contains(value);
        break;
    }
    // A refusal leaves the stored value as it was. The "0" covers a field for which no text has
    // been accepted yet.
    if (!bAccepted) {
        pEdit->setText(m_ValueTexts[a_Field].isEmpty() ? QStringLiteral("0") : m_ValueTexts[a_Field]);
        return false;
    }
    // Keeps the cleaned text, so a later refusal brings back this form and not what was typed.
    m_ValueTexts[a_Field] = text;
    pEdit->setText(text);
    StoredValue(a_Field) = value;
    return true;
}

// The new width is passed on explicitly because the register still holds the old one. UpdateSize
// comes last, once digits and width are both in place.
void CRegisterPropDlg::ApplyDataWidth(int a_Width)
{
    CRegisterGE* pRegister = Register();
    StoreDigits(DigitsForDataWidth(pRegister->GetDisplayType(), a_Width, Digits()));
    pRegister->m_DataWidth = quint8(a_Width);
    pRegister->UpdateSize();
}

void CRegisterPropDlg::OnTypeChosen(int a_Type)
{
    // activated is also emitted when the current item is picked again; returning here avoids
    // notifying about a change that did not happen.
    if (m_pElement == nullptr || a_Type == Register()->GetDisplayType())
        return;
    ApplyChange(EChangeNotify::CanvasOnly, [&] {
        CRegisterGE* pRegister = Register();
        // Worked out before SetDisplayType, so the result starts from the counts held under the
        // old type.
        const CRegisterDigits digits = DigitsForDisplayType(a_Type, pRegister->m_DataWidth, Digits());
        pRegister->SetDisplayType(a_Type);
        StoreDigits(digits);
        pRegister->UpdateSize();
        UpdateEnables();
        ComputeDisplayRange();
        ComputeScalingRange();
        // These follow the range methods because the check uses m_DisplayRange; with the old
        // range, a limit could be judged by the previous type's bounds.
        ApplyValueField(UpperLimit);
        ApplyValueField(LowerLimit);
    });
    // The new width may no longer fit where the field stands.
    RefreshPosition();
}

void CRegisterPropDlg::OnWidthChosen(int a_Width)
{
    if (m_pElement == nullptr || a_Width == Register()->m_DataWidth)
        return;
    // UpdateEnables comes between the width and the ranges because it also updates the digit items
    // and the address page for that width.
    ApplyChange(EChangeNotify::CanvasOnly, [&] {
        ApplyDataWidth(a_Width);
        UpdateEnables();
        ComputeDisplayRange();
        ComputeScalingRange();
    });
    RefreshPosition();
}

void CRegisterPropDlg::OnDigitsChosen(bool a_bDecimals, int a_Count)
{
    if (m_pElement == nullptr)
        return;
    CRegisterDigits chosen = Digits();
    // Refers into the local copy, so the register keeps its old digits until StoreDigits runs
    // inside ApplyChange.
    int& count = a_bDecimals ? chosen.m_Decimals : chosen.m_IntDigits;
    if (count == a_Count)
        return;
    count = a_Count;
    ApplyChange(EChangeNotify::CanvasOnly, [&] {
        CRegisterGE* pRegister = Register();
        const int type = pRegister->GetDisplayType();
        // The helper is picked by which count the user chose and receives the pair with the new
        // count already in it.
        StoreDigits(a_bDecimals ? DigitsForDecimals(type, pRegister->m_DataWidth, chosen)
                                : DigitsForIntDigits(type, pRegister->m_DataWidth, chosen));
        pRegister->UpdateSize();
        // StoreDigits has run, so the cut uses the new decimals, while the check still uses the
        // old range. ComputeDisplayRange then clamps the shortened limits into the new one.
        if (a_bDecimals) {
            // Fewer decimals cut the limits' decimals.
            ApplyValueField(UpperLimit);
            ApplyValueField(LowerLimit);
        }
        ComputeDisplayRange();
        ComputeScalingRange();
    });
    RefreshControls();
}

// a_Change runs first, then UpdateEnables, which has the last word: for a password it sets the
// flags back whatever a_Change did.
void CRegisterPropDlg::ApplyInputSetting(const std::function<void(CRegisterGE&)>& a_Change)
{
    ApplyChange(EChangeNotify::None, [&] {
        a_Change(*Register());
        UpdateEnables();
        ComputeDisplayRange();
        ComputeScalingRange();
    });
    RefreshControls();
}

void CRegisterPropDlg::OnValueFieldLeft(EValueField a_Field)
{
    if (m_pElement == nullptr || IsRefreshing())
        return;
    // Read before ApplyValueField overwrites it. Retyping 5 as "5.0" tidies the text but gives the
    // same number, so the document is not marked as modified.
    const double before = StoredValue(a_Field);
    // Leaving a field unchanged is no change of the project.
    if (ApplyValueField(a_Field) && !(StoredValue(a_Field) == before))
        SetActiveDocModified(true);
}
