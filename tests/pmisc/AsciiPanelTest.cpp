// The ASCII string panel: the character count is held to what the display
// width takes in the chosen size, and it decides the address length.
#include "tests/panels/PanelFixture.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/panels/AsciiPropDlg.h"
#include "editor/panels/PositionDlg.h"
#include "model/element/AsciiGE.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Edits an ASCII string through its panel and checks how one count drives the rest: the string's
// width, its left edge, its address length and the shown text. The count applies on every change
// of the text, so these tests use TypeInto and need not leave the field. Both the chosen size and
// the 192-pixel display width limit the count. The left edge starts at 20, so a string as wide as
// the display has to move.
class AsciiPanelTest : public CPanelTestBase {
protected:
    AsciiPanelTest()
    {
        m_Ascii.SetLeft(20);
        m_Ascii.SetTop(10);
        m_View.m_pPanel = &m_Panel;
        m_Panel.resize(620, 200);
        m_Panel.show();
    }

    QString ShownLength() const { return m_Panel.AddressPage()->LengthCombo()->currentText(); }

    CAsciiGE m_Ascii;
    CAsciiPropDlg m_Panel;
};

TEST_F(AsciiPanelTest, SelectingAStringLoadsItsOwnValues)
{
    // Loaded first so that the next load has something to clear: a checked reverse box and a
    // length of 4, from (7 + 1) / 2.
    CAsciiGE reversed;
    reversed.SetReverse(true);
    reversed.m_CharCount = 7;
    m_Panel.SetElement(&reversed);
    EXPECT_TRUE(m_Panel.ReverseCheck()->isChecked());
    EXPECT_EQ(ShownLength(), QStringLiteral("4"));

    m_Panel.SetElement(&m_Ascii);
    SavePanelPicture(m_Panel, QStringLiteral("ascii_panel.png"));
    EXPECT_FALSE(m_Panel.ReverseCheck()->isChecked());
    EXPECT_EQ(m_Panel.SizeCombo()->currentText(), QStringLiteral("16"));
    EXPECT_EQ(m_Panel.CountEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(m_Panel.AddressPage()->GetElement(), &m_Ascii.m_Addr);
    EXPECT_EQ(ShownLength(), QStringLiteral("2"));
    EXPECT_EQ(m_Ascii.m_Addr.GetLength(), 2);
    // The length follows from the character count, so the user cannot choose it.
    EXPECT_FALSE(m_Panel.AddressPage()->LengthCombo()->isEnabled());
    EXPECT_EQ(m_Panel.PositionPage()->XEdit()->text(), QStringLiteral("20"));
    EXPECT_EQ(m_View.m_ElementChanged, 0);
    EXPECT_FALSE(m_View.m_bModified);
}

TEST_F(AsciiPanelTest, TheCountSetsWidthAndAddressLength)
{
    m_Panel.SetElement(&m_Ascii);
    // The rows run in order on one string. The field is not rewritten for "" or "0", though one
    // character is stored, so the user can go on typing; a count above the limit is replaced at
    // once by 24, which is 192 / 8. The 21-digit entry is limited the same way and does not
    // overflow.
    struct {
        const char* m_Typed;
        int m_Count;
        const char* m_Shown;
    } const cases[] = {
        {"5", 5, "5"},    {"24", 24, "24"},
        {"", 1, ""},    // an emptied field counts as one character
        {"0", 1, "0"},  // as does no character at all
        {"99", 24, "24"}, {"123456789012345678901", 24, "24"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.m_Typed);
        TypeInto(m_Panel.CountEdit(), QString::fromLatin1(testCase.m_Typed));
        EXPECT_EQ(m_Panel.CountEdit()->text(), QString::fromLatin1(testCase.m_Shown));
        EXPECT_EQ(m_Ascii.m_CharCount, testCase.m_Count);
        EXPECT_EQ(m_Ascii.GetWidth(), testCase.m_Count * 8);
        // One address word holds two characters and an odd one takes a word of its own: 5
        // characters need (5 + 1) / 2 = 3 words.
        EXPECT_EQ(m_Ascii.m_Addr.GetLength(), (testCase.m_Count + 1) / 2);
        EXPECT_EQ(ShownLength(), QString::number((testCase.m_Count + 1) / 2));
        EXPECT_LE(m_Ascii.GetLeft() + m_Ascii.GetWidth(), 192);
    }
    // 24 characters of 8 pixels fill the display: the string moved to the left edge.
    EXPECT_EQ(m_Ascii.GetLeft(), 0);
    EXPECT_TRUE(m_View.m_bModified);
    // A lower bound of two notices per row.
    EXPECT_GE(m_View.m_ElementChanged, 2 * int(std::size(cases)));
    // The count is corrected silently, with no message to the user.
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());
}

TEST_F(AsciiPanelTest, ALargerSizeLowersACountTheDisplayCannotHold)
{
    // Font size 1 is the "8" item, with characters 6 pixels wide. 33 of them would need 198
    // pixels, so the count stops at 32.
    m_Ascii.SetFontSize(1);
    m_Panel.SetElement(&m_Ascii);
    TypeInto(m_Panel.CountEdit(), QStringLiteral("33"));
    EXPECT_EQ(m_Ascii.m_CharCount, 32);  // 192 / 6
    EXPECT_EQ(m_Panel.CountEdit()->text(), QStringLiteral("32"));
    EXPECT_EQ(m_Ascii.GetWidth(), 192);

    // Typing has already raised the counter; from zero, the check below counts the notices of the
    // size change alone.
    m_View.m_ElementChanged = 0;
    Choose(m_Panel.SizeCombo(), QStringLiteral("16"));
    EXPECT_EQ(m_Ascii.GetFontSize(), 2);
    // At 8 pixels each, 32 characters would need 256 pixels, so the count falls to 24 and the
    // address to 12 words.
    EXPECT_EQ(m_Ascii.m_CharCount, 24);
    EXPECT_EQ(m_Panel.CountEdit()->text(), QStringLiteral("24"));
    EXPECT_EQ(m_Ascii.GetHeight(), 16);
    EXPECT_EQ(m_Ascii.m_Addr.GetLength(), 12);
    EXPECT_EQ(ShownLength(), QStringLiteral("12"));
    // The new size, count and address length together send just one pair of notices.
    EXPECT_EQ(m_View.m_ElementChanged, 2);

    // A smaller size keeps the count.
    Choose(m_Panel.SizeCombo(), QStringLiteral("8"));
    // 24 characters of 6 pixels take only 144, but the count is not raised back to the 32 it had
    // before.
    EXPECT_EQ(m_Ascii.m_CharCount, 24);
    EXPECT_EQ(m_Ascii.GetHeight(), 8);
}

// Size 12 reckons 6 pixels a character, sizes 8 and 16 reckon 8; a display
// width that does not divide gives the whole characters it holds.
TEST_F(AsciiPanelTest, TheCountLimitFollowsTheSizeAndTheDisplayWidth)
{
    const struct {
        int m_DisplayWidth;
        const char* m_pTyped;  // at size 12
        int m_Count;
        const char* m_pNextSize;
        int m_NextCount;
    } cases[] = {
        {192, "33", 32, "8", 24},   // down to 8 lowers the count too
        {128, "99", 21, "16", 16},  // 128 / 6
        {128, "21", 21, "8", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_DisplayWidth << " " << c.m_pTyped << " " << c.m_pNextSize);
        CEditorSession::Get().SetDisplaySize(QSize(c.m_DisplayWidth, 64));
        CAsciiGE ascii;
        ascii.SetFontSize(1);
        m_Panel.SetElement(&ascii);
        TypeInto(m_Panel.CountEdit(), QString::fromLatin1(c.m_pTyped));
        EXPECT_EQ(ascii.m_CharCount, c.m_Count);
        EXPECT_EQ(m_Panel.CountEdit()->text(), QString::number(c.m_Count));
        Choose(m_Panel.SizeCombo(), QString::fromLatin1(c.m_pNextSize));
        EXPECT_EQ(ascii.m_CharCount, c.m_NextCount);
        EXPECT_EQ(m_Panel.CountEdit()->text(), QString::number(c.m_NextCount));
        EXPECT_LE(ascii.GetLeft() + ascii.GetWidth(), c.m_DisplayWidth);
        m_Panel.SetElement(&m_Ascii);
    }
}

TEST_F(AsciiPanelTest, ReverseRepaintsAroundTheChange)
{
    m_Panel.SetElement(&m_Ascii);
    ClickCheck(m_Panel.ReverseCheck());
    EXPECT_TRUE(m_Ascii.IsReverse());
    EXPECT_EQ(m_View.m_ElementChanged, 2);
    EXPECT_TRUE(m_View.m_bModified);

    // Detached, the panel changes nothing.
    m_Panel.ClearElement();
    ClickCheck(m_Panel.ReverseCheck());
    TypeInto(m_Panel.CountEdit(), QStringLiteral("9"));
    EXPECT_TRUE(m_Ascii.IsReverse());
    EXPECT_EQ(m_Ascii.m_CharCount, 3);
    EXPECT_EQ(m_View.m_ElementChanged, 2);
}

}  // namespace
