// The languages dialog: the rows it shows for the project's table, the rows
// the count adds and drops, the checks of OK and the prompt-language bit.
#include "DialogFixture.h"

#include "editor/dialogs/LangSetDlg.h"
#include "model/lang/LangDefine.h"
#include "model/settings/GlobalSetting.h"

#include <QLabel>

namespace {

// Edits the project's language table through the dialog and compares the table and the flags
// before and after OK or Cancel. The fixture fills the table with Chinese, English and Japanese,
// OpenDialog hands the table and the global settings to the dialog before showing it, and Table()
// reads the result back as plain values. The dialog works on its own rows until OK, so the project
// must stay as it was up to that click and after a Cancel or a refusal. These names must equal the
// list texts exactly, because the tests choose and compare by text.
const QString kChinese = QStringLiteral("Chinese (China)");
const QString kEnglish = QStringLiteral("English (United States)");
const QString kJapanese = QStringLiteral("Japanese (Japan)");
const QString kSongTi = QStringLiteral("宋体");

class CLangSetDlgTest : public CDialogTestBase {
protected:
    CLangSetDlgTest()
    {
        CLangDefine& languages = m_Project.GetLanguages();
        // The table starts from nothing, so that row 0 is the Chinese entry whatever a new project
        // holds.
        languages.RemoveAll();
        languages.Append(0x0804, kSongTi);
        languages.Append(0x0409, QStringLiteral("DejaVu Sans"));
        languages.Append(0x0411, kSongTi);
        // Bit 6, the prompt language, is clear in 0x1A5 while bits on both sides of it are set, so
        // a write that touches its neighbours shows up.
        m_Project.GetGlobalSetting().SetFlags(0x1A5);
    }

    // The dialog over the project, shown as the command shows it.
    std::unique_ptr<CLangSetDlg> OpenDialog()
    {
        auto pDialog = std::make_unique<CLangSetDlg>();
        pDialog->SetLanguages(&m_Project.GetLanguages());
        pDialog->SetGlobalSetting(&m_Project.GetGlobalSetting());
        pDialog->show();
        return pDialog;
    }

    // Copies the entries in table order, so a result taken before a dialog can still be compared
    // after the dialog has rewritten the table.
    std::vector<std::pair<LANGID, QString>> Table() const
    {
        std::vector<std::pair<LANGID, QString>> items;
        const CLangDefine& languages = m_Project.GetLanguages();
        for (int i = 0; i < languages.GetCount(); ++i)
            items.emplace_back(languages.GetItem(i)->m_LangId, languages.GetItem(i)->m_FontFace);
        return items;
    }
};

TEST_F(CLangSetDlgTest, ThreeLanguagesShowThreeRows)
{
    auto pDialog = OpenDialog();
    EXPECT_EQ(pDialog->CountCombo()->currentText(), QStringLiteral("3"));
    // Runs over all rows the dialog has, not just the three in use, so the unused ones are checked
    // to be hidden together with their label and font list.
    for (int row = 0; row < CLangSetDlg::kRowCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(pDialog->IsRowShown(row), row < 3);
        EXPECT_EQ(pDialog->RowLabel(row)->isHidden(), row >= 3);
        EXPECT_EQ(pDialog->FontCombo(row)->isHidden(), row >= 3);
    }
    EXPECT_EQ(pDialog->LanguageCombo(0)->currentText(), kChinese);
    EXPECT_EQ(pDialog->LanguageCombo(1)->currentText(), kEnglish);
    EXPECT_EQ(pDialog->LanguageCombo(2)->currentText(), kJapanese);
    EXPECT_EQ(pDialog->FontCombo(0)->currentText(), kSongTi);
    EXPECT_EQ(pDialog->PromptLanguageCombo()->currentText(), QStringLiteral("中文"));

    // The keyboard language first, then every other locale language in name order.
    QComboBox* pList = pDialog->LanguageCombo(7);
    // Row 7 is hidden here, yet its list is already filled. More than two items are needed because
    // the order check starts by comparing items 1 and 2; item 0 stands outside the sorting.
    ASSERT_GT(pList->count(), 2);
    EXPECT_EQ(pList->itemText(0), kChinese);
    for (int i = 2; i < pList->count(); ++i)
        EXPECT_LT(pList->itemText(i - 1), pList->itemText(i)) << i;
    EXPECT_EQ(pList->findText(kChinese, Qt::MatchExactly), 0);
    // Font lists are sorted.
    QComboBox* pFonts = pDialog->FontCombo(0);
    // Equal neighbours are allowed and case is ignored, unlike in the language list, where each
    // name must be strictly greater than the one before.
    for (int i = 1; i < pFonts->count(); ++i)
        EXPECT_LE(pFonts->itemText(i - 1).compare(pFonts->itemText(i), Qt::CaseInsensitive), 0) << i;
}

TEST_F(CLangSetDlgTest, RaisingTheCountAddsRowsWithTheFirstLanguageAndLoweringItDropsLanguagesOnOk)
{
    auto pDialog = OpenDialog();
    Choose(pDialog->CountCombo(), QStringLiteral("5"));
    // Rows 3 and 4 have no entry in the table, so they start on the first list item, which is
    // Chinese here, with 宋体 as its font.
    for (int row : {3, 4}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(pDialog->IsRowShown(row));
        EXPECT_EQ(pDialog->LanguageCombo(row)->currentIndex(), 0);
        EXPECT_EQ(pDialog->FontCombo(row)->currentText(), kSongTi);
    }
    EXPECT_FALSE(pDialog->IsRowShown(5));

    // Another language lists its own faces, 宋体 again where it has it.
    Choose(pDialog->LanguageCombo(4), kEnglish);
    // Which faces exist depends on the host, so the test asks just for a list that is not empty.
    EXPECT_GT(pDialog->FontCombo(4)->count(), 0);

    // Going from 5 to 2 hides the two new rows and also the Japanese one that came from the table.
    Choose(pDialog->CountCombo(), QStringLiteral("2"));
    EXPECT_FALSE(pDialog->IsRowShown(2));
    DialogButton(*pDialog, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(pDialog->result(), QDialog::Accepted);
    // The rows beyond the count are cut off at OK, without a question, and the English choice made
    // in row 4 goes with them.
    EXPECT_EQ(Table(),
              (std::vector<std::pair<LANGID, QString>>{{0x0804, kSongTi}, {0x0409, QStringLiteral("DejaVu Sans")}}));
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());
}

TEST_F(CLangSetDlgTest, OkRewritesTheRowsAsShown)
{
    auto pDialog = OpenDialog();
    Choose(pDialog->LanguageCombo(1), kJapanese);
    // The font is picked by index 1, as the names differ between hosts, so two faces are needed.
    // The language must be chosen first, because that choice brings its own list of faces.
    ASSERT_GT(pDialog->FontCombo(1)->count(), 1);
    Choose(pDialog->FontCombo(1), 1);
    const QString face = pDialog->FontCombo(1)->currentText();
    DialogButton(*pDialog, QDialogButtonBox::Ok)->click();
    // Japanese now stands in rows 1 and 2: the same language may appear twice, and OK neither
    // refuses nor merges the rows.
    EXPECT_EQ(Table(), (std::vector<std::pair<LANGID, QString>>{{0x0804, kSongTi}, {0x0411, face}, {0x0411, kSongTi}}));
}

TEST_F(CLangSetDlgTest, ThePromptLanguageIsBitSixAlone)
{
    // Choosing 英文 sets bit 6, 0x1A5 | 0x40 = 0x1E5, and 中文 clears it again. The last case chooses
    // what is already shown and must leave the value alone.
    const struct {
        const char* m_pChoice;
        quint32 m_Before;
        quint32 m_After;
    } cases[] = {
        {"英文", 0x1A5, 0x1E5},
        {"中文", 0x1E5, 0x1A5},
        {"中文", 0x1A5, 0x1A5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pChoice);
        m_Project.GetGlobalSetting().SetFlags(c.m_Before);
        auto pDialog = OpenDialog();
        EXPECT_EQ(pDialog->PromptLanguageCombo()->currentIndex(), (c.m_Before & 0x40) ? 1 : 0);
        Choose(pDialog->PromptLanguageCombo(), QString::fromUtf8(c.m_pChoice));
        DialogButton(*pDialog, QDialogButtonBox::Ok)->click();
        EXPECT_EQ(m_Project.GetGlobalSetting().GetFlags(), c.m_After);
    }
}

TEST_F(CLangSetDlgTest, OkRefusesRowsWithoutLanguageOrFontAndWritesNothing)
{
    // Each function spoils one thing in an otherwise valid dialog, and the language and font cases
    // use rows 1 and 2, so a check of the first row alone would not be enough.
    const struct {
        const char* m_pName;
        std::function<void(CLangSetDlg&)> m_Spoil;
        const char* m_pMessage;
    } cases[] = {
        {"no count", [](CLangSetDlg& a_Dialog) { a_Dialog.CountCombo()->setCurrentIndex(-1); }, "请至少配置一种语言！"},
        {"no language", [](CLangSetDlg& a_Dialog) { a_Dialog.LanguageCombo(1)->setCurrentIndex(-1); }, "请选择语言！"},
        {"no font", [](CLangSetDlg& a_Dialog) { a_Dialog.FontCombo(2)->clear(); }, "请选择字体！"},
    };
    const auto before = Table();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pName);
        m_Prompts.Clear();
        // A fresh dialog is built from the unchanged table in each round, so the damage done by
        // one case does not reach the next.
        auto pDialog = OpenDialog();
        c.m_Spoil(*pDialog);
        DialogButton(*pDialog, QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(pDialog->isVisible());
        EXPECT_EQ(m_Prompts.Messages(), QStringList{QString::fromUtf8(c.m_pMessage)});
        EXPECT_EQ(Table(), before);
    }
}

TEST_F(CLangSetDlgTest, AnEmptyTableShowsNoRowsAndCancelKeepsTheProject)
{
    m_Project.GetLanguages().RemoveAll();
    auto pDialog = OpenDialog();
    // The count list has no entry for zero languages, so nothing is selected.
    EXPECT_EQ(pDialog->CountCombo()->currentIndex(), -1);
    EXPECT_FALSE(pDialog->IsRowShown(0));
    Choose(pDialog->CountCombo(), QStringLiteral("1"));
    Choose(pDialog->PromptLanguageCombo(), QStringLiteral("英文"));
    // Cancel closes at once here, with no question about the count and prompt language just
    // changed.
    DialogButton(*pDialog, QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(pDialog->result(), QDialog::Rejected);
    EXPECT_EQ(m_Project.GetLanguages().GetCount(), 0);
    EXPECT_EQ(m_Project.GetGlobalSetting().GetFlags(), 0x1A5u);
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());
}

TEST_F(CLangSetDlgTest, MoreLanguagesThanRowsShowTheFirstEight)
{
    // Seven more make ten entries, two beyond the eight rows.
    for (int i = 0; i < 7; ++i)
        m_Project.GetLanguages().Append(0x0409, kSongTi);
    auto pDialog = OpenDialog();
    EXPECT_EQ(pDialog->CountCombo()->currentText(), QStringLiteral("8"));
    EXPECT_TRUE(pDialog->IsRowShown(7));
    DialogButton(*pDialog, QDialogButtonBox::Ok)->click();
    // OK rebuilds the table from the rows, so entries nine and ten, which were not shown, are
    // removed.
    EXPECT_EQ(m_Project.GetLanguages().GetCount(), 8);
}

}  // namespace
