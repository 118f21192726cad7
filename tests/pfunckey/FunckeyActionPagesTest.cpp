// The bit-set and word-set pages of the function-key panel: the choices of
// each mode and what the user's edits store in the key's actions.
#include "FunckeyFixture.h"

#include "editor/controls/NumEdit.h"
#include "editor/panels/BitSetDlg.h"
#include "editor/panels/FocusSizeDlg.h"
#include "editor/panels/JumpFrameDlg.h"
#include "editor/panels/WordSetDlg.h"

#include <QLabel>

namespace {

// Drives the bit-set and word-set pages through the whole function-key panel, because the panel
// decides from the key code and the action kind which page is visible. Each test fills the key's
// action directly, attaches the key with SetElement, then edits through the controls and reads the
// action back. Values written to the key after that are seen only when SetElement runs again.
// These edits mark the document without an element-changed notification, as the canvas does not
// draw actions.
class FunckeyActionPagesTest : public CFunckeyPanelTestBase {
protected:
    FunckeyActionPagesTest()
    {
        // Port 0 is the one the base class enables and gives a protocol, and D is among that
        // protocol's word registers.
        m_Key.m_Addr.SetPort(0);
        m_Key.m_Addr.SetRegName(QStringLiteral("D"));
    }
};

TEST_F(FunckeyActionPagesTest, EachKindShowsItsOwnPage)
{
    m_Key.m_ActionKind = CFunckeyGE::ActionBit;
    m_Key.m_BitSet.m_Mode = CBitSet::Momentary;
    m_Panel.SetElement(&m_Key);
    SavePanelPicture(m_Panel, QStringLiteral("funckey_bitset.png"));
    // isVisible() is true only if the parents are shown too, which holds because the base class
    // shows the panel.
    EXPECT_TRUE(m_Panel.BitSetPage()->isVisible());
    EXPECT_FALSE(m_Panel.WordSetPage()->isVisible());
    EXPECT_FALSE(m_Panel.JumpPage()->isVisible());
    EXPECT_EQ(m_Panel.BitSetPage()->ModeCombo()->currentText(), QStringLiteral("复位开关"));

    Choose(m_Panel.FunctionCombo(), "字设定");
    SavePanelPicture(m_Panel, QStringLiteral("funckey_wordset.png"));
    EXPECT_TRUE(m_Panel.WordSetPage()->isVisible());
    EXPECT_FALSE(m_Panel.BitSetPage()->isVisible());

    // The focus key has no action page at all.
    Choose(m_Panel.KeyCombo(), "焦点");
    // The action kind is still the word action here; the focus key code overrides it for the
    // choice of page.
    EXPECT_FALSE(m_Panel.WordSetPage()->isVisible());
    EXPECT_TRUE(m_Panel.FocusPage()->isVisible());
    // Changing the kind and then the key leaves the bit action's settings as they were.
    EXPECT_EQ(m_Key.m_BitSet.m_Mode, CBitSet::Momentary);
}

TEST_F(FunckeyActionPagesTest, BitModes)
{
    m_Key.m_ActionKind = CFunckeyGE::ActionBit;
    // Matches none of the eight modes in the list, so loading falls back to the first one.
    m_Key.m_BitSet.m_Mode = 9;
    m_Panel.SetElement(&m_Key);
    EXPECT_EQ(m_Panel.BitSetPage()->ModeCombo()->count(), 8);
    EXPECT_EQ(m_Panel.BitSetPage()->ModeCombo()->currentIndex(), 0);
    EXPECT_EQ(m_Key.m_BitSet.m_Mode, CBitSet::SetOn);
    // The replacement made while loading is silent; only the user's choice below marks the
    // document.
    EXPECT_FALSE(m_View.m_bModified);
    Choose(m_Panel.BitSetPage()->ModeCombo(), "离开画面设为OFF");
    EXPECT_EQ(m_Key.m_BitSet.m_Mode, CBitSet::OffWhenScreenCloses);
    EXPECT_TRUE(m_View.m_bModified);
    // The mark comes through the document sink, since the view's own handler would have raised
    // this count as well.
    EXPECT_EQ(m_View.m_ElementChanged, 0);
}

TEST_F(FunckeyActionPagesTest, WordModesNameAndShowTheirFields)
{
    struct CCase {
        const char* m_pMode;
        int m_Stored;
        const char* m_pValueLabel;
        const char* m_pLimitLabel;  // null: no limit
        bool m_bTiming;
    };
    // Adding modes have an upper limit, subtracting modes a lower one, and plain setting modes
    // none. Only the repeating modes use delay, interval and act-on-press. The rows run on one
    // page without reloading, so a row without a limit also proves that the fields of the row
    // before it are hidden again.
    const CCase cases[] = {
        {"设定常数", CWordSet::SetValue, "设置值:", nullptr, false},
        {"加", CWordSet::Add, "加数:", "上限:", false},
        {"减", CWordSet::Subtract, "减数:", "下限:", false},
        {"递加", CWordSet::RepeatAdd, "递加值:", "上限:", true},
        {"递减", CWordSet::RepeatSubtract, "递减值:", "下限:", true},
        {"进入画面时设置", CWordSet::SetWhenScreenOpens, "设置值:", nullptr, false},
        {"离开画面时设置", CWordSet::SetWhenScreenCloses, "设置值:", nullptr, false},
        {"加(到限循环)", CWordSet::AddWrapping, "加数:", "上限:", false},
        {"递加(到限循环)", CWordSet::RepeatAddWrapping, "递加值:", "上限:", true},
    };
    m_Key.m_ActionKind = CFunckeyGE::ActionWord;
    m_Panel.SetElement(&m_Key);
    const CWordSetDlg* pPage = m_Panel.WordSetPage();
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_pMode);
        Choose(pPage->ModeCombo(), QString::fromUtf8(c.m_pMode));
        EXPECT_EQ(m_Key.m_WordSet.m_Mode, c.m_Stored);
        EXPECT_EQ(pPage->ValueLabel()->text(), QString::fromUtf8(c.m_pValueLabel));
        EXPECT_EQ(pPage->LimitEdit()->isVisible(), c.m_pLimitLabel != nullptr);
        EXPECT_EQ(pPage->LimitLabel()->isVisible(), c.m_pLimitLabel != nullptr);
        if (c.m_pLimitLabel != nullptr) {
            EXPECT_EQ(pPage->LimitLabel()->text(), QString::fromUtf8(c.m_pLimitLabel));
        }
        EXPECT_EQ(pPage->DelayCombo()->isVisible(), c.m_bTiming);
        EXPECT_EQ(pPage->IntervalCombo()->isVisible(), c.m_bTiming);
        EXPECT_EQ(pPage->ActOnPressCheck()->isVisible(), c.m_bTiming);
    }
    // A mode the list does not hold shows the first and is stored as it.
    m_Key.m_WordSet.m_Mode = 12;
    // The mode was written behind the page's back, so the key has to be loaded again for the page
    // to see it.
    m_Panel.SetElement(&m_Key);
    EXPECT_EQ(pPage->ModeCombo()->currentIndex(), 0);
    EXPECT_EQ(m_Key.m_WordSet.m_Mode, CWordSet::SetValue);
}

TEST_F(FunckeyActionPagesTest, WordFieldsGoIntoTheAction)
{
    m_Key.m_ActionKind = CFunckeyGE::ActionWord;
    m_Key.m_WordSet.m_Mode = CWordSet::RepeatSubtract;
    m_Key.m_WordSet.m_Value = -7;
    m_Key.m_WordSet.m_Limit = 300;
    // Timings are stored in tenths of a second: 15 is shown as 1.5 sec, and the interval 3 as 0.3
    // sec.
    m_Key.m_WordSet.m_Delay = 15;
    m_Key.m_WordSet.m_Interval = 3;
    m_Key.m_WordSet.m_bActOnPress = true;
    m_Panel.SetElement(&m_Key);
    SavePanelPicture(m_Panel, QStringLiteral("funckey_wordset_repeat.png"));
    CWordSetDlg* pPage = m_Panel.WordSetPage();
    EXPECT_EQ(pPage->ValueLabel()->text(), QStringLiteral("递减值:"));
    EXPECT_EQ(pPage->ValueEdit()->text(), QStringLiteral("-7"));
    EXPECT_EQ(pPage->LimitEdit()->text(), QStringLiteral("300"));
    EXPECT_EQ(pPage->DelayCombo()->currentText(), QStringLiteral("1.5 sec"));
    EXPECT_EQ(pPage->IntervalCombo()->currentText(), QStringLiteral("0.3 sec"));
    EXPECT_TRUE(pPage->ActOnPressCheck()->isChecked());
    // Every stored value above has a matching choice or fits its field, so loading changes
    // nothing.
    EXPECT_FALSE(m_View.m_bModified);

    TypeInto(pPage->ValueEdit(), QStringLiteral("-2147483648"));
    TypeInto(pPage->LimitEdit(), QStringLiteral("2147483647"));
    Choose(pPage->DelayCombo(), "0.1 sec");
    Choose(pPage->IntervalCombo(), "1.2 sec");
    ClickCheck(pPage->ActOnPressCheck());
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the negated
    // literal would have a wider type.
    EXPECT_EQ(m_Key.m_WordSet.m_Value, -2147483647 - 1);
    EXPECT_EQ(m_Key.m_WordSet.m_Limit, 2147483647);
    EXPECT_EQ(m_Key.m_WordSet.m_Delay, 1);
    EXPECT_EQ(m_Key.m_WordSet.m_Interval, 12);
    // The click toggles the box, which was loaded as checked.
    EXPECT_FALSE(m_Key.m_WordSet.m_bActOnPress);
    EXPECT_TRUE(m_View.m_bModified);
    EXPECT_EQ(m_View.m_ElementChanged, 0);

    // One more digit leaves the 32-bit range: refused with the range message.
    TypeInto(pPage->LimitEdit(), QStringLiteral("21474836470"));
    // The first ten digits make exactly 2147483647 and are accepted; the eleventh is refused,
    // which leaves the limit unchanged and gives the single message.
    EXPECT_EQ(m_Key.m_WordSet.m_Limit, 2147483647);
    EXPECT_EQ(m_Prompts.Messages().size(), 1);

    // A timing no choice holds shows none and is kept.
    m_Key.m_WordSet.m_Delay = 20;
    m_Panel.SetElement(&m_Key);
    // 20 would be 2.0 sec, which the list lacks. Unlike an unknown mode, an unknown timing is not
    // replaced by the first choice, so opening the panel cannot alter it.
    EXPECT_EQ(pPage->DelayCombo()->currentIndex(), -1);
    EXPECT_EQ(m_Key.m_WordSet.m_Delay, 20);
}

}  // namespace
