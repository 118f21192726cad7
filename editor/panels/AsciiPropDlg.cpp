#include "editor/panels/AsciiPropDlg.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/panels/PositionDlg.h"
#include "model/element/AsciiGE.h"
#include "model/session/EditorSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The widths the count limit reckons with for the sizes 8, 12 and 16.
constexpr int kLimitCharWidth[] = {8, 6, 8};
}  // namespace

CAsciiPropDlg::CAsciiPropDlg(QWidget* a_pParent) : CElementPanel(a_pParent)
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);

    auto* pShowGroup = new QGroupBox(QStringLiteral("显示"), this);
    auto* pGrid = new QGridLayout(pShowGroup);
    pGrid->addWidget(new QLabel(QStringLiteral("字  号:"), pShowGroup), 0, 0);
    m_pSize = new QComboBox(pShowGroup);
    m_pSize->addItems({QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("16")});
    pGrid->addWidget(m_pSize, 0, 1);
    pGrid->addWidget(new QLabel(QStringLiteral("字符数:"), pShowGroup), 1, 0);
    m_pCount = new CRegisterEdit(pShowGroup);
    m_pCount->SetMaxDecimals(0);
    m_pCount->SetIntegerOnly(true);
    m_pCount->setMaximumWidth(60);
    pGrid->addWidget(m_pCount, 1, 1);
    m_pReverse = new QCheckBox(QStringLiteral("反相"), pShowGroup);
    pGrid->addWidget(m_pReverse, 2, 0, 1, 2);
    pGrid->setColumnStretch(2, 1);
    pLayout->addWidget(pShowGroup, 0, Qt::AlignTop);

    auto* pPages = new QVBoxLayout;
    CAddressDlg* pAddressPage = CreateAddressPage();
    pAddressPage->SetLengthByCharCount();
    pPages->addWidget(pAddressPage);
    pPages->addWidget(CreatePositionPage());
    pPages->addStretch(1);
    pLayout->addLayout(pPages);

    connect(m_pSize, &QComboBox::activated, this, &CAsciiPropDlg::OnSizeChosen);
    connect(m_pCount, &QLineEdit::textEdited, this, &CAsciiPropDlg::OnCountEdited);
    ConnectReverseCheck(m_pReverse, EChangeNotify::Around);
}

// Whole characters only, since the division rounds down, and at least 1 even on a display narrower
// than one character. An index outside 0 to 2 is clamped before the table lookup. On a display 192
// wide, index 1 gives 192 / 6 = 32 and index 2 gives 192 / 8 = 24.
int CAsciiPropDlg::MaxCharCount(int a_SizeIndex, int a_DisplayWidth)
{
    const int width = kLimitCharWidth[std::clamp(a_SizeIndex, 0, 2)];
    return std::max(1, a_DisplayWidth / width);
}

CAsciiGE* CAsciiPropDlg::Ascii() const
{
    return static_cast<CAsciiGE*>(m_pElement);
}

CAddr* CAsciiPropDlg::AddressOf(CGraphElement* a_pElement) const
{
    return &static_cast<CAsciiGE*>(a_pElement)->m_Addr;
}

void CAsciiPropDlg::LoadControls()
{
    CAsciiGE* pAscii = Ascii();
    const QSignalBlocker blockSize(m_pSize);
    const QSignalBlocker blockCount(m_pCount);
    const QSignalBlocker blockReverse(m_pReverse);
    m_pSize->setCurrentIndex(pAscii->GetFontSize());
    m_pCount->setText(QString::number(pAscii->m_CharCount));
    m_pReverse->setChecked(pAscii->IsReverse());
    AddressPage()->OnCharacterCountChanged(pAscii->m_CharCount);
}

// Reaches the part without a null check, so callers go through ApplyChange, which does nothing
// while no part is attached. Five characters make the address length 3 words.
void CAsciiPropDlg::SetCharCount(int a_Count)
{
    CAsciiGE* pAscii = Ascii();
    pAscii->m_CharCount = a_Count;
    pAscii->RecalcSize();
    AddressPage()->OnCharacterCountChanged(a_Count);
}

void CAsciiPropDlg::OnSizeChosen(int a_SizeIndex)
{
    ApplyChange(EChangeNotify::Around, [&] {
        CAsciiGE* pAscii = Ascii();
        pAscii->SetFontSize(a_SizeIndex);
        // A larger size may hold fewer characters on the display.
        const int limit = MaxCharCount(a_SizeIndex, CEditorSession::Get().GetDisplaySize().width());
        if (pAscii->m_CharCount > limit)
            m_pCount->setText(QString::number(limit));
        // Runs even when the count still fits, because RecalcSize inside it has to follow the new
        // font size. With a display 192 wide, 32 characters at size 12 become 24 at size 16.
        SetCharCount(std::min(pAscii->m_CharCount, limit));
    });
}

void CAsciiPropDlg::OnCountEdited(const QString& a_Text)
{
    // The limit below already reads the part, so this check can't be left to ApplyChange.
    if (m_pElement == nullptr || IsRefreshing())
        return;
    const int limit = MaxCharCount(Ascii()->GetFontSize(), CEditorSession::Get().GetDisplaySize().width());
    // An empty field (or 0) stands for one character until something is typed.
    int count = 1;
    if (!a_Text.isEmpty()) {
        bool bNumber = false;
        const qint64 typed = a_Text.toLongLong(&bNumber);
        // Text that does not parse, including a number too large for qint64, is treated like one
        // above the limit. With a limit of 32, typing 40 puts 32 in both the field and the part.
        // The setText call does not emit textEdited, so this handler is not entered again; the
        // cursor is put back because setText moves it to the end.
        if (!bNumber || typed > limit) {
            count = limit;
            const int cursor = m_pCount->cursorPosition();
            m_pCount->setText(QString::number(limit));
            m_pCount->setCursorPosition(std::min(cursor, int(m_pCount->text().size())));
        } else if (typed > 0) {
            count = int(typed);
        }
    }
    ApplyChange(EChangeNotify::Around, [&] { SetCharCount(count); });
}
