#include "editor/panels/TextPropPanel.h"

#include "editor/controls/ComboFillers.h"
#include "editor/controls/ControlHelpers.h"
#include "editor/document/EditorHelpers.h"
#include "editor/prompt/PromptService.h"
#include "model/element/GraphElement.h"
#include "model/font/FontSubstitution.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// "字符串长度越界，多余字符将被截断。是否继续？"
constexpr int kIdsCutToScreenQuestion = 61273;
}  // namespace

CTextPropPanel::CTextPropPanel(QWidget* a_pParent, int a_AsciiQuestionId)
    : CElementPanel(a_pParent),
      m_pSize(new QComboBox(this)),
      m_pLanguage(new QComboBox(this)),
      m_pLanguageButton(new QPushButton(QStringLiteral(".."), this)),
      m_pFont(new QComboBox(this)),
      m_pReverse(new QCheckBox(QStringLiteral("反相显示"), this)),
      m_pDotMatrix(new QCheckBox(QStringLiteral("使用点阵字库"), this)),
      m_AsciiQuestionId(a_AsciiQuestionId)
{
    // The position in this list is the size index kept in the part, so the order must not change:
    // 0 is 8 pixels, 1 is 12 and 4 is 32.
    m_pSize->addItems({QStringLiteral("8(仅限英文)"), QStringLiteral("12"), QStringLiteral("16"), QStringLiteral("24"),
                       QStringLiteral("32")});
    m_pLanguageButton->setFixedWidth(28);
    m_pFont->setMinimumContentsLength(10);
    m_pFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    connect(m_pSize, &QComboBox::activated, this, &CTextPropPanel::OnSizeChanged);
    // The refresh test sits here and not in OnLanguageChanged, because LoadLanguage calls that
    // method directly during a refresh.
    connect(m_pLanguage, &QComboBox::activated, this, [this] {
        if (!IsRefreshing())
            OnLanguageChanged();
    });
    connect(m_pFont, &QComboBox::activated, this, [this] {
        if (!IsRefreshing())
            OnFontChanged();
    });
    connect(m_pLanguageButton, &QPushButton::clicked, this, &CTextPropPanel::OnLanguageButton);
    ConnectReverseCheck(m_pReverse, EChangeNotify::Around);
    connect(m_pDotMatrix, &QCheckBox::clicked, this, &CTextPropPanel::OnDotMatrixChanged);
}

void CTextPropPanel::AddFontControls(QGridLayout* a_pGrid, int a_Row)
{
    QWidget* pParent = a_pGrid->parentWidget();
    a_pGrid->addWidget(new QLabel(QStringLiteral("字号:"), pParent), a_Row, 0);
    a_pGrid->addWidget(m_pSize, a_Row, 1, 1, 2);
    a_pGrid->addWidget(new QLabel(QStringLiteral("语言:"), pParent), a_Row + 1, 0);
    a_pGrid->addWidget(m_pLanguage, a_Row + 1, 1);
    a_pGrid->addWidget(m_pLanguageButton, a_Row + 1, 2);
    a_pGrid->addWidget(new QLabel(QStringLiteral("字体:"), pParent), a_Row + 2, 0);
    a_pGrid->addWidget(m_pFont, a_Row + 2, 1, 1, 2);
    a_pGrid->setColumnStretch(1, 1);
}

bool CTextPropPanel::PartUsesBuiltinFont() const
{
    const CPartFont font = PartFont();
    return TextUsesBuiltinFont(font.m_SizeIndex, font.m_bDotMatrixFlag);
}

void CTextPropPanel::UpdateFontControls()
{
    const bool bBuiltin = PartUsesBuiltinFont();
    m_pLanguage->setEnabled(!bBuiltin);
    m_pFont->setEnabled(!bBuiltin);
    const QSignalBlocker block(m_pDotMatrix);
    m_pDotMatrix->setChecked(bBuiltin);
    // 8 pixels have nothing but the built-in font.
    const int size = PartFont().m_SizeIndex;
    m_pDotMatrix->setEnabled(IsBuiltinFontSize(size) && size != 0);
}

void CTextPropPanel::LoadLanguage()
{
    FillLanguageCombo(m_pLanguage, PartLanguage());
    ShowPartFace();
}

void CTextPropPanel::ShowPartFace()
{
    const QString face = PartFont().m_Face;
    if (face.isEmpty()) {
        FillFontCombo(m_pFont, PartLanguage(), face);
        return;
    }
    // Searched once: finding a face by its other names loads its font.
    const int index = FillFontComboFindingFace(m_pFont, PartLanguage(), face);
    // The names of a face this machine lacks would only find the face that
    // stands in for it.
    const bool bInstalled = QFontDatabase::hasFamily(face) || !FontSubstitution::WindowsNamesOf(face).isEmpty();
    if (bInstalled && index >= 0) {
        m_pFont->setCurrentIndex(index);
        return;
    }
    // Not offered here: the part keeps its face until the user picks another.
    m_pFont->addItem(bInstalled ? face : QStringLiteral("%1 (未安装)").arg(face), face);
    m_pFont->setCurrentIndex(m_pFont->count() - 1);
}

QString CTextPropPanel::ChosenFace() const
{
    const QVariant face = m_pFont->currentData();
    return face.isValid() ? face.toString() : m_pFont->currentText();
}

void CTextPropPanel::SelectFace(const QString& a_Face)
{
    const QSignalBlocker block(m_pFont);
    const int index = m_pFont->findData(a_Face);
    if (index >= 0)
        m_pFont->setCurrentIndex(index);
    else
        SelectComboString(m_pFont, a_Face);
}

bool CTextPropPanel::ConfirmAsciiOnly()
{
    // Text that is already ASCII passes without a question, as nothing would be lost.
    if (!PartHasNonAsciiText())
        return true;
    return MessageBoxRes(m_AsciiQuestionId, 0, EPromptButtons::YesNo) == EPromptAnswer::Yes;
}

// Undoes a size already written to the part: the combo, the part and the dependent controls go
// back, and the notification closes the pair that OnSizeChanged opened.
void CTextPropPanel::RevertSize(int a_OldSize)
{
    {
        const QSignalBlocker block(m_pSize);
        m_pSize->setCurrentIndex(a_OldSize);
    }
    SetPartSizeIndex(a_OldSize);
    UpdateFontControls();
    NotifyElementChanged(m_pElement);
}

void CTextPropPanel::OnSizeChanged(int a_Index)
{
    if (m_pElement == nullptr || IsRefreshing())
        return;
    const int oldSize = PartFont().m_SizeIndex;
    NotifyElementChanged(m_pElement);
    SetPartSizeIndex(a_Index);
    // Going from index 2 with a face to index 0 brings in the built-in font: a text with non-ASCII
    // characters raises the question, and No puts index 2 back.
    if (PartUsesBuiltinFont() && !ConfirmAsciiOnly()) {
        RevertSize(oldSize);
        return;
    }
    if (PartTextTooWide()) {
        if (MessageBoxRes(kIdsCutToScreenQuestion, 0, EPromptButtons::YesNo) != EPromptAnswer::Yes) {
            RevertSize(oldSize);
            return;
        }
        CutPartTextToScreen();
    }
    ShowPartTexts();
    ApplyAsciiFilter();
    NotifyElementChanged(m_pElement);
    RefreshPosition();
    UpdateFontControls();
}

// The part takes the chosen language's own face.
void CTextPropPanel::OnLanguageChanged()
{
    if (m_pElement == nullptr)
        return;
    if (m_pLanguage->currentIndex() >= 0)
        PartLanguage() = m_pLanguage->currentIndex();
    FillFontComboForLanguage(m_pFont, PartLanguage());
    OnFontChanged();
}

void CTextPropPanel::OnFontChanged()
{
    // A language without faces on this system leaves the part its own face.
    if (m_pElement == nullptr || m_pFont->currentIndex() < 0)
        return;
    const QString oldFace = PartFont().m_Face;
    NotifyElementChanged(m_pElement);
    SetPartFontFace(ChosenFace());
    if (PartTextTooWide()) {
        if (MessageBoxRes(kIdsCutToScreenQuestion, 0, EPromptButtons::YesNo) != EPromptAnswer::Yes) {
            SelectFace(oldFace);
            SetPartFontFace(oldFace);
            NotifyElementChanged(m_pElement);
            return;
        }
        CutPartTextToScreen();
    }
    ShowPartTexts();
    NotifyElementChanged(m_pElement);
    RefreshPosition();
}

void CTextPropPanel::OnLanguageButton()
{
    if (m_pElement == nullptr)
        return;
    SendLanguageSettingsCommand();
    if (m_pElement == nullptr)
        return;
    // Loaded as on selection: the part keeps its language and face.
    LoadLanguage();
}

void CTextPropPanel::OnDotMatrixChanged(bool a_bChecked)
{
    if (m_pElement == nullptr || IsRefreshing())
        return;
    NotifyElementChanged(m_pElement);
    // Read before the flag changes, since this is the state that a No restores.
    const bool bWasBuiltin = PartUsesBuiltinFont();
    SetPartDotMatrixFlag(a_bChecked);
    if (PartUsesBuiltinFont() && !ConfirmAsciiOnly()) {
        const QSignalBlocker block(m_pDotMatrix);
        m_pDotMatrix->setChecked(bWasBuiltin);
        SetPartDotMatrixFlag(bWasBuiltin);
    }
    // This also runs after a No: with the built-in font off again, the filter has nothing to drop.
    ApplyAsciiFilter();
    UpdateFontControls();
    NotifyElementChanged(m_pElement);
    RefreshPosition();
}
