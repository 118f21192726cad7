#include "editor/dialogs/LangSetDlg.h"

#include "editor/controls/ControlHelpers.h"
#include "editor/controls/DialogButtons.h"
#include "editor/prompt/PromptService.h"
#include "model/lang/FontFaces.h"
#include "model/lang/LangDefine.h"
#include "model/settings/GlobalSetting.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kIdsConfigureOneLanguage = 259;
constexpr int kIdsChooseLanguage = 260;
constexpr int kIdsChooseFont = 261;

// The face every language list proposes first.
const QString kPreferredFace = QStringLiteral("宋体");
// Serves both as the combo item and as the text accept() compares with, so the two cannot drift
// apart.
const QString kEnglishPrompts = QStringLiteral("英文");

QStringList ComboTexts(const QComboBox* a_pCombo)
{
    QStringList texts;
    for (int i = 0; i < a_pCombo->count(); ++i)
        texts.append(a_pCombo->itemText(i));
    return texts;
}

// The face, else another full name of it, else item 0.
void SelectFontInCombo(QComboBox* a_pCombo, const QString& a_Face)
{
    SelectComboIndex(a_pCombo, SelectFontIndex(ComboTexts(a_pCombo), a_Face));
}

}  // namespace

CLangSetDlg::CLangSetDlg(QWidget* a_pParent)
    : QDialog(a_pParent), m_pCount(new QComboBox(this)), m_pPromptLanguage(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("语言设置"));
    // Both maps are keyed by the language name shown in the combos, so a selected text can be
    // looked up again later to get its id.
    EnumLocaleLanguagesByName(m_LocaleLanguages);
    EnumKeyboardLanguagesByName(m_KeyboardLanguages);

    // The items are the numbers 1 to 8, so a count of n sits at index n - 1; LoadRows() depends on
    // that.
    for (int i = 1; i <= kRowCount; ++i)
        m_pCount->addItem(QString::number(i));
    // The order matters: showEvent() selects index 1 for English and 0 otherwise.
    m_pPromptLanguage->addItems({QStringLiteral("中文"), kEnglishPrompts});

    auto* pTop = new QHBoxLayout;
    pTop->addWidget(new QLabel(QStringLiteral("使用语种数:"), this));
    pTop->addWidget(m_pCount);
    pTop->addSpacing(16);
    pTop->addWidget(new QLabel(QStringLiteral("系统提示信息语种："), this));
    pTop->addWidget(m_pPromptLanguage);
    pTop->addStretch(1);

    auto* pGroup = new QGroupBox(QStringLiteral("语种全局设定"), this);
    auto* pGrid = new QGridLayout(pGroup);
    pGrid->addWidget(new QLabel(QStringLiteral("语种"), pGroup), 0, 1);
    pGrid->addWidget(new QLabel(QStringLiteral("默认字体"), pGroup), 0, 2);
    for (int row = 0; row < kRowCount; ++row) {
        CRow& line = m_Rows[row];
        line.m_pLabel = new QLabel(QStringLiteral("%1:").arg(row + 1), pGroup);
        line.m_pLanguage = new QComboBox(pGroup);
        line.m_pLanguage->setMinimumContentsLength(24);
        // With this policy the width follows the minimum length set above instead of the items, so
        // refilling a list does not resize the row.
        line.m_pLanguage->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        line.m_pFont = new QComboBox(pGroup);
        line.m_pFont->setMinimumContentsLength(20);
        line.m_pFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        pGrid->addWidget(line.m_pLabel, row + 1, 0);
        pGrid->addWidget(line.m_pLanguage, row + 1, 1);
        pGrid->addWidget(line.m_pFont, row + 1, 2);
        // The activated signal comes only from the user's choice, not from setCurrentIndex(). Code
        // that selects a language itself must therefore call FillFontCombo() afterwards, as
        // LoadRows() and OnSelChangeCount() do.
        connect(line.m_pLanguage, &QComboBox::activated, this, [this, row] { FillFontCombo(row); });
    }
    pGrid->setRowStretch(kRowCount + 1, 1);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop);
    pLayout->addWidget(pGroup, 1);
    pLayout->addWidget(OkCancelButtons(this));

    connect(m_pCount, &QComboBox::activated, this, &CLangSetDlg::OnSelChangeCount);
}

bool CLangSetDlg::IsRowShown(int a_Row) const
{
    return IsWindowStyleVisible(m_Rows[a_Row].m_pLanguage);
}

void CLangSetDlg::ShowRow(int a_Row, bool a_bShow)
{
    const CRow& line = m_Rows[a_Row];
    ShowOrHideWindow(line.m_pLabel, a_bShow);
    ShowOrHideWindow(line.m_pLanguage, a_bShow);
    ShowOrHideWindow(line.m_pFont, a_bShow);
}

void CLangSetDlg::showEvent(QShowEvent* a_pEvent)
{
    // Loading happens once, on the first show. Hiding the dialog and showing it again keeps the
    // user's edits instead of reading the table anew.
    if (!m_bLoaded) {
        m_bLoaded = true;
        FillLanguageCombos();
        LoadRows();
        const bool bEnglish =
            m_pSetting != nullptr && (m_pSetting->GetFlags() & CGlobalSetting::FlagStatusTextLanguage);
        m_pPromptLanguage->setCurrentIndex(bEnglish ? 1 : 0);
    }
    QDialog::showEvent(a_pEvent);
}

void CLangSetDlg::FillLanguageCombos()
{
    for (const CRow& line : m_Rows) {
        line.m_pLanguage->clear();
        line.m_pLanguage->setCurrentIndex(-1);
        for (const auto& [name, langId] : m_KeyboardLanguages)
            line.m_pLanguage->addItem(name);
        // A name found in both maps is listed once, among the keyboard languages. The lookup for
        // fonts and ids still finds it in the locale map, so such a language remains fully usable.
        for (const auto& [name, langId] : m_LocaleLanguages)
            if (m_KeyboardLanguages.count(name) == 0)
                line.m_pLanguage->addItem(name);
        // Adding to an empty combo selects the first item; a row starts without one.
        line.m_pLanguage->setCurrentIndex(-1);
    }
}

void CLangSetDlg::LoadRows()
{
    // A table can only be shown as far as the dialog has rows; OK keeps those.
    const int count = m_pLanguages != nullptr ? std::min(m_pLanguages->GetCount(), kRowCount) : 0;
    // Three languages give index 2, the item "3". An empty or absent table gives index -1, which
    // leaves the count unselected; accept() refuses that state.
    m_pCount->setCurrentIndex(count - 1);
    // Must come before the loop: it shows the rows and gives each one still without a language the
    // first one, and the loop then replaces that with the table's entry.
    OnSelChangeCount();
    for (int row = 0; row < count; ++row) {
        const CLangDefineItem* pItem = m_pLanguages->GetItem(row);
        SelectComboString(m_Rows[row].m_pLanguage, GetLanguageName(pItem->m_LangId));
        // The font list belongs to the language just selected, so it has to be rebuilt before the
        // stored face can be looked for in it.
        FillFontCombo(row);
        SelectFontInCombo(m_Rows[row].m_pFont, pItem->m_FontFace);
    }
}

void CLangSetDlg::FillFontCombo(int a_Row)
{
    const CRow& line = m_Rows[a_Row];
    line.m_pFont->clear();
    line.m_pFont->setCurrentIndex(-1);
    // Only a locale language names a character set; a keyboard-only one has no fonts.
    const auto found = m_LocaleLanguages.find(GetComboText(line.m_pLanguage));
    if (found == m_LocaleLanguages.end())
        return;
    FillComboFromList(line.m_pFont, FontFacesOfLanguage(found->second), false);
    if (line.m_pFont->count() > 0)
        SelectFontInCombo(line.m_pFont, kPreferredFace);
}

void CLangSetDlg::OnSelChangeCount()
{
    // With no count selected there is no number to convert; the result is 0 and every row is
    // hidden.
    const int shown = GetComboText(m_pCount).toInt();
    for (int row = 0; row < kRowCount; ++row) {
        const bool bShow = row < shown;
        ShowRow(row, bShow);
        // Only a row without a language gets the default. Lowering the count from 5 to 2 just
        // hides rows 3 to 5, and raising it again brings back their earlier choices.
        if (bShow && m_Rows[row].m_pLanguage->currentIndex() < 0) {
            SelectComboIndex(m_Rows[row].m_pLanguage, 0);
            FillFontCombo(row);
        }
    }
}

void CLangSetDlg::accept()
{
    if (m_pCount->currentIndex() < 0) {
        MessageBoxRes(kIdsConfigureOneLanguage);
        return;
    }
    // The choices are gathered here first, so a row that fails a check returns with the dialog
    // open and the table unchanged.
    std::vector<std::pair<LANGID, QString>> chosen;
    for (int row = 0; row < kRowCount; ++row) {
        if (!IsRowShown(row))
            continue;
        const CRow& line = m_Rows[row];
        const auto found = m_LocaleLanguages.find(GetComboText(line.m_pLanguage));
        if (line.m_pLanguage->currentIndex() < 0) {
            MessageBoxRes(kIdsChooseLanguage);
            return;
        }
        // A keyboard-only language has an empty font list, so it is turned away here with the font
        // message before the locale test below.
        if (line.m_pFont->currentIndex() < 0) {
            MessageBoxRes(kIdsChooseFont);
            return;
        }
        // The iterator is dereferenced for the language id below, so a name missing from the
        // locale map must not get past this point.
        if (found == m_LocaleLanguages.end()) {
            MessageBoxRes(kIdsChooseLanguage);
            return;
        }
        chosen.emplace_back(found->second, GetComboText(line.m_pFont));
    }
    if (m_pLanguages != nullptr) {
        // The whole table is replaced: hidden rows drop out, and the remaining entries follow the
        // row order.
        m_pLanguages->RemoveAll();
        for (const auto& [langId, face] : chosen)
            m_pLanguages->Append(langId, face);
    }
    if (m_pSetting != nullptr) {
        // Clears just the prompt-language bit and sets it again if English is chosen; the other
        // flags keep their values.
        quint32 flags = m_pSetting->GetFlags() & ~quint32(CGlobalSetting::FlagStatusTextLanguage);
        if (GetComboText(m_pPromptLanguage) == kEnglishPrompts)
            flags |= CGlobalSetting::FlagStatusTextLanguage;
        m_pSetting->SetFlags(flags);
    }
    QDialog::accept();
}
