#include "editor/panels/StaticTextPropDlg.h"

#include "editor/document/EditorHelpers.h"
#include "editor/panels/PositionDlg.h"
#include "model/element/StaticText.h"
#include "model/util/TextUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// "所有非英文字符将丢失，是否继续？"
constexpr int kIdsAsciiOnlyQuestion = 263;
}  // namespace

CStaticTextPropDlg::CStaticTextPropDlg(QWidget* a_pParent)
    : CTextPropPanel(a_pParent, kIdsAsciiOnlyQuestion), m_pText(new QLineEdit(this))
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);

    auto* pTextGroup = new QGroupBox(QStringLiteral("静态文本属性"), this);
    auto* pGrid = new QGridLayout(pTextGroup);
    pGrid->addWidget(new QLabel(QStringLiteral("文字串:"), pTextGroup), 0, 0);
    pGrid->addWidget(m_pText, 0, 1);
    pGrid->setColumnStretch(1, 1);

    auto* pFontGroup = new QGroupBox(QStringLiteral("字体显示"), pTextGroup);
    auto* pFontGrid = new QGridLayout(pFontGroup);
    AddFontControls(pFontGrid, 0);
    // AddFontControls was given row 0 and fills rows 0 to 2, so the check takes row 3.
    pFontGrid->addWidget(DotMatrixCheck(), 3, 0, 1, 3);
    pGrid->addWidget(pFontGroup, 1, 0, 1, 2);
    pGrid->addWidget(ReverseCheck(), 2, 0, 1, 2);
    pGrid->setRowStretch(3, 1);
    pLayout->addWidget(pTextGroup, 3);

    auto* pPages = new QVBoxLayout;
    pPages->addWidget(CreatePositionPage());
    pPages->addStretch(1);
    pLayout->addLayout(pPages, 2);

    // textEdited comes only from the user's editing, not from setText, so loading a part does not
    // run the handler.
    connect(m_pText, &QLineEdit::textEdited, this, &CStaticTextPropDlg::OnTextEdited);
}

CStaticText* CStaticTextPropDlg::Text() const
{
    // The cast is unchecked: the element has to be a static text, and callers that use the result
    // need one to be set.
    return static_cast<CStaticText*>(m_pElement);
}

void CStaticTextPropDlg::LoadControls()
{
    CStaticText* pText = Text();
    const QSignalBlocker blockText(m_pText);
    const QSignalBlocker blockSize(SizeCombo());
    const QSignalBlocker blockReverse(ReverseCheck());
    // The text goes in before LoadLanguage, which runs the font rules: PartTextTooWide measures
    // the edit and would otherwise judge the text shown before.
    m_pText->setText(pText->GetText());
    SizeCombo()->setCurrentIndex(pText->GetSizeIndex());
    UpdateFontControls();
    LoadLanguage();
    ReverseCheck()->setChecked(pText->IsReverse());
}

CStaticTextPropDlg::CPartFont CStaticTextPropDlg::PartFont() const
{
    return {Text()->GetSizeIndex(), Text()->GetFontFace(), Text()->GetUseBuiltinFontFlag()};
}

void CStaticTextPropDlg::SetPartSizeIndex(int a_SizeIndex)
{
    Text()->SetSizeIndex(a_SizeIndex);
}

void CStaticTextPropDlg::SetPartFontFace(const QString& a_Face)
{
    Text()->SetFontFace(a_Face);
}

void CStaticTextPropDlg::SetPartDotMatrixFlag(bool a_bUse)
{
    Text()->SetUseBuiltinFont(a_bUse);
}

int& CStaticTextPropDlg::PartLanguage()
{
    return Text()->m_Language;
}

bool CStaticTextPropDlg::PartHasNonAsciiText() const
{
    return CountNonAsciiChars(Text()->GetText()) > 0;
}

bool CStaticTextPropDlg::PartTextTooWide()
{
    QString text = m_pText->text();
    // FitTextToScreen shortens the string it is given, so the test works on a copy and changes
    // neither the edit nor the part's text.
    return Text()->FitTextToScreen(text);
}

void CStaticTextPropDlg::CutPartTextToScreen()
{
    QString text = m_pText->text();
    Text()->FitTextToScreen(text);
    SetEditText(text);
    Text()->SetText(text);
}

void CStaticTextPropDlg::ApplyAsciiFilter()
{
    if (!Text()->UsesBuiltinFont())
        return;
    NotifyElementChanged(m_pElement);
    const QString ascii = KeepPrintableAscii(Text()->GetText());
    if (ascii != Text()->GetText()) {
        SetEditText(ascii);
        Text()->SetText(ascii);
    }
    NotifyElementChanged(m_pElement);
}

void CStaticTextPropDlg::SetEditText(const QString& a_Text)
{
    const QSignalBlocker block(m_pText);
    // setText moves the caret to the end, so its place is read first: caret 9 in a text cut to 6
    // characters ends at 6.
    const int caret = m_pText->cursorPosition();
    m_pText->setText(a_Text);
    m_pText->setCursorPosition(std::min(caret, int(a_Text.size())));
}

void CStaticTextPropDlg::OnTextEdited(const QString& a_Text)
{
    if (m_pElement == nullptr || IsRefreshing())
        return;
    // Typing stops at the display's edge: the characters past it are dropped
    // without a question.
    QString text = a_Text;
    if (Text()->FitTextToScreen(text))
        SetEditText(text);
    ChangeElementAround(m_pElement, [&] { Text()->SetText(text); });
    // The filter reads the part's text, so it has to follow SetText.
    ApplyAsciiFilter();
    RefreshPosition();
}
