// The numeric field panel as the user works with it: the digits, the width
// and the limits follow the type, values out of range never reach the
// register, and loading never marks the document.
#include "tests/panels/PanelFixture.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/GrayItemCombo.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/panels/PanelArea.h"
#include "editor/panels/PositionDlg.h"
#include "editor/panels/RegisterPropDlg.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/RegisterGE.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStackedWidget>

namespace {

using EField = CRegisterPropDlg::EValueField;

// The highest digit count the combo lets the user choose.
int LastEnabledItem(const CGrayItemCombo* a_pCombo)
{
    // Stays -1 when the list is empty or every entry is disabled, which no digit count can equal.
    int last = -1;
    for (int i = 0; i < a_pCombo->count(); ++i) {
        // The whole list is scanned without stopping at a disabled entry. In the digit combos the
        // index is the digit count, so the result can be compared with a count directly.
        if (a_pCombo->IsItemEnabled(i))
            last = i;
    }
    return last;
}

// Works on one default register at a fixed place and a panel that is really shown, since focus and
// key presses matter here. A change can show itself in three ways: m_CanvasRepaints counts
// invalidations from the callback, m_View.m_ElementChanged counts notices to the view, and
// m_bModified says that the project must be saved. The tests check which of them a setting uses.
class RegisterPanelTest : public CPanelTestBase {
protected:
    RegisterPanelTest()
    {
        m_Register.SetLeft(8);
        m_Register.SetTop(8);
        m_View.m_pPanel = &m_Panel;
        InstallCanvasInvalidate([this](CGraphElement*) { ++m_CanvasRepaints; });
        m_Panel.resize(560, 330);
        m_Panel.show();
    }
    // Takes out the callback that captures this before the counter it writes to goes away.
    ~RegisterPanelTest() override { InstallCanvasInvalidate({}); }

    // Steps through the list with the arrow keys, as a user does.
    static void ChooseByKeys(QComboBox* a_pCombo, int a_Index)
    {
        // The bound ends the loop when a key does not move the choice, as with a disabled combo or
        // entry; the check that follows then fails instead of the test hanging. Each key is a full
        // change of its own, so the register also passes through the entries in between.
        for (int steps = 0; steps < 12 && a_pCombo->currentIndex() != a_Index; ++steps)
            QTest::keyClick(a_pCombo, a_pCombo->currentIndex() < a_Index ? Qt::Key_Down : Qt::Key_Up);
    }
    void TypeAndLeave(EField a_Field, const QString& a_Keys)
    {
        // Range checks against the limits happen on leaving the field, so typing alone would not
        // show whether a value is accepted.
        TypeInto(m_Panel.ValueEdit(a_Field), a_Keys);
        LeaveField(m_Panel.ValueEdit(a_Field));
    }
    QString FieldText(EField a_Field) const { return m_Panel.ValueEdit(a_Field)->text(); }

    // Declared before the panel, so it is still alive while the panel is destroyed.
    CRegisterGE m_Register;
    CRegisterPropDlg m_Panel;
    // A change of type is counted here, whereas size, reverse and leading zeros are reported
    // through m_View.m_ElementChanged.
    int m_CanvasRepaints = 0;
};

TEST_F(RegisterPanelTest, SelectingARegisterLoadsItWithoutMarkingTheDocument)
{
    m_Panel.SetElement(&m_Register);
    SavePanelPicture(m_Panel, QStringLiteral("register_panel.png"));
    EXPECT_EQ(m_Panel.TypeCombo()->currentText(), QStringLiteral("十进制有符号数"));
    EXPECT_EQ(m_Panel.IntDigitsCombo()->currentText(), QStringLiteral("4"));
    EXPECT_EQ(m_Panel.DecimalsCombo()->currentText(), QStringLiteral("0"));
    EXPECT_EQ(ComboItems(m_Panel.WidthCombo()), (QStringList{QStringLiteral("单字"), QStringLiteral("双字")}));
    EXPECT_EQ(m_Panel.SizeCombo()->currentText(), QStringLiteral("16"));
    EXPECT_EQ(m_Panel.AlignmentCombo()->currentText(), QStringLiteral("右对齐"));
    EXPECT_EQ(FieldText(EField::LowerLimit), QStringLiteral("0"));
    EXPECT_EQ(FieldText(EField::UpperLimit), QStringLiteral("9999"));
    // Four digits give 9999 on both sides of zero for a signed type.
    EXPECT_EQ(m_Panel.DisplayRange().m_Min, -9999);
    EXPECT_EQ(m_Panel.DisplayRange().m_Max, 9999);
    // One signed word shows five digits at most.
    EXPECT_EQ(LastEnabledItem(m_Panel.IntDigitsCombo()), 5);
    EXPECT_EQ(LastEnabledItem(m_Panel.DecimalsCombo()), 5);
    // Nothing to enter: no level, no limits, no scaling.
    EXPECT_TRUE(m_Panel.InputAllowedCheck()->isEnabled());
    EXPECT_FALSE(m_Panel.LevelCombo()->isEnabled());
    EXPECT_FALSE(m_Panel.ValueEdit(EField::UpperLimit)->isEnabled());
    EXPECT_FALSE(m_Panel.ValueEdit(EField::ScaledUpper)->isEnabled());
    // The address page works directly on the register's own address, not on a copy.
    EXPECT_EQ(m_Panel.AddressPage()->GetElement(), &m_Register.m_Addr);
    EXPECT_EQ(m_Panel.AddressPage()->LengthCombo()->currentText(), QStringLiteral("1"));
    // The length follows from type and width, so the user cannot set it here.
    EXPECT_FALSE(m_Panel.AddressPage()->LengthCombo()->isEnabled());

    // A double and back: "4WORD" comes and goes with the type, and nothing is marked.
    CRegisterGE wide;
    wide.SetDisplayType(CRegisterGE::TypeDouble);
    // The member holds a code and not a number of words: 0 stands for one word, 1 for two and 2
    // for the four of a double.
    wide.m_DataWidth = 2;
    m_Panel.SetElement(&wide);
    EXPECT_EQ(m_Panel.WidthCombo()->currentText(), QStringLiteral("4WORD"));
    // The third entry goes away while it is the chosen one. The index change this causes must not
    // be written into the register now being loaded.
    m_Panel.SetElement(&m_Register);
    EXPECT_EQ(m_Panel.WidthCombo()->count(), 2);
    EXPECT_EQ(m_Panel.WidthCombo()->currentText(), QStringLiteral("单字"));
    EXPECT_EQ(m_Register.m_DataWidth, CRegisterGE::WidthOneWord);
    EXPECT_EQ(m_View.m_ElementChanged, 0);
    EXPECT_EQ(m_CanvasRepaints, 0);
    EXPECT_FALSE(m_View.m_bModified);
}

TEST_F(RegisterPanelTest, StoredLimitsAreClampedIntoWhatTheDigitsShow)
{
    m_Register.SetDisplayType(CRegisterGE::TypeUnsigned);
    m_Register.SetIntDigits(4);
    m_Register.SetDecimals(1);
    m_Register.m_bInputLimits = true;
    // The members are written directly, as a stored project could hold them, because the panel's
    // fields would refuse such values.
    m_Register.m_InputUpper = 99999;
    m_Register.m_InputLower = -5;
    m_Register.m_bScaling = true;
    m_Register.m_ScaledLower = -7.5;
    // The fraction is cut off and not rounded: 12.75 becomes 12, where rounding would give 13.
    m_Register.m_ScaledUpper = 12.75;
    // Loading corrects the register itself and not only what the fields show.
    m_Panel.SetElement(&m_Register);
    // Five nines, held to what one unsigned word holds.
    EXPECT_EQ(m_Panel.DisplayRange().m_Min, 0);
    EXPECT_EQ(m_Panel.DisplayRange().m_Max, 65535);
    EXPECT_EQ(m_Register.m_InputUpper, 65535);
    EXPECT_EQ(FieldText(EField::UpperLimit), QStringLiteral("65535"));
    EXPECT_EQ(m_Register.m_InputLower, 0);
    EXPECT_EQ(FieldText(EField::LowerLimit), QStringLiteral("0"));
    // Scaled values of an integer type are whole and unsigned.
    EXPECT_EQ(m_Register.m_ScaledLower, 0);
    EXPECT_EQ(m_Register.m_ScaledUpper, 12);
    EXPECT_EQ(FieldText(EField::ScaledUpper), QStringLiteral("12"));

    // The correction made while loading is not an edit by the user, so the project is not marked.
    EXPECT_FALSE(m_View.m_bModified);
}

TEST_F(RegisterPanelTest, HexadecimalDigitsFollowTheWidth)
{
    m_Panel.SetElement(&m_Register);
    ChooseByKeys(m_Panel.TypeCombo(), CRegisterGE::TypeHex);
    EXPECT_EQ(m_Register.GetDisplayType(), CRegisterGE::TypeHex);
    EXPECT_FALSE(m_Panel.DecimalsCombo()->isEnabled());
    // One word has 16 bits and a hexadecimal digit takes 4 of them.
    EXPECT_EQ(LastEnabledItem(m_Panel.IntDigitsCombo()), 4);
    EXPECT_EQ(m_Register.GetPreviewText(), QStringLiteral("FFFF"));
    EXPECT_EQ(m_Panel.DisplayRange().m_Max, 65535);
    // Only checked to be above zero, because the arrow keys may pass other types on the way and
    // each may repaint.
    EXPECT_GT(m_CanvasRepaints, 0);
    EXPECT_TRUE(m_View.m_bModified);

    // Down from 4 skips nothing: 5 is not offered in one word.
    QTest::keyClick(m_Panel.IntDigitsCombo(), Qt::Key_Down);
    EXPECT_EQ(m_Register.GetIntDigits(), 4);

    ChooseByKeys(m_Panel.WidthCombo(), CRegisterGE::WidthDoubleWord);
    EXPECT_EQ(m_Register.m_DataWidth, CRegisterGE::WidthDoubleWord);
    EXPECT_EQ(LastEnabledItem(m_Panel.IntDigitsCombo()), 8);
    // The address must cover as many words as the value, so it grows together with the width.
    EXPECT_EQ(m_Panel.AddressPage()->LengthCombo()->currentText(), QStringLiteral("2"));
    ChooseByKeys(m_Panel.IntDigitsCombo(), 6);
    EXPECT_EQ(m_Register.GetIntDigits(), 6);
    EXPECT_EQ(m_Register.GetWidth(), 6 * 8);
    // Six hexadecimal digits: 16 to the power of 6, less 1.
    EXPECT_EQ(m_Panel.DisplayRange().m_Max, 16777215);

    // Six digits no longer fit into one word. They are cut to four, and the field's width and the
    // address length follow.
    ChooseByKeys(m_Panel.WidthCombo(), CRegisterGE::WidthOneWord);
    EXPECT_EQ(m_Register.GetIntDigits(), 4);
    EXPECT_EQ(m_Panel.IntDigitsCombo()->currentText(), QStringLiteral("4"));
    EXPECT_EQ(m_Register.GetWidth(), 4 * 8);
    EXPECT_EQ(m_Panel.AddressPage()->LengthCombo()->currentText(), QStringLiteral("1"));
}

TEST_F(RegisterPanelTest, ADoubleIsFourWordsWideUntilTheTypeChanges)
{
    m_Panel.SetElement(&m_Register);
    ChooseByKeys(m_Panel.TypeCombo(), CRegisterGE::TypeDouble);
    EXPECT_EQ(m_Panel.WidthCombo()->currentText(), QStringLiteral("4WORD"));
    EXPECT_FALSE(m_Panel.WidthCombo()->isEnabled());
    // The same code 2 that the first test stores by hand, here set by the choice of type.
    EXPECT_EQ(m_Register.m_DataWidth, 2);
    EXPECT_EQ(m_Panel.AddressPage()->LengthCombo()->currentText(), QStringLiteral("4"));
    EXPECT_EQ(m_Register.m_Addr.GetLength(), 4);
    EXPECT_EQ(LastEnabledItem(m_Panel.IntDigitsCombo()), 10);

    // Home picks the first entry, the signed type. Its width list has no entry for code 2, so the
    // width falls back to one word instead of keeping what the double needed.
    QTest::keyClick(m_Panel.TypeCombo(), Qt::Key_Home);
    EXPECT_EQ(m_Register.GetDisplayType(), CRegisterGE::TypeSigned);
    EXPECT_EQ(ComboItems(m_Panel.WidthCombo()), (QStringList{QStringLiteral("单字"), QStringLiteral("双字")}));
    EXPECT_EQ(m_Panel.WidthCombo()->currentText(), QStringLiteral("单字"));
    EXPECT_TRUE(m_Panel.WidthCombo()->isEnabled());
    EXPECT_EQ(m_Register.m_DataWidth, CRegisterGE::WidthOneWord);
    EXPECT_EQ(m_Register.m_Addr.GetLength(), 1);

    // A float is always a double word.
    ChooseByKeys(m_Panel.TypeCombo(), CRegisterGE::TypeFloat);
    EXPECT_EQ(m_Panel.WidthCombo()->currentText(), QStringLiteral("双字"));
    EXPECT_FALSE(m_Panel.WidthCombo()->isEnabled());
    // The address length follows the forced width here too, although the user never touched the
    // width combo.
    EXPECT_EQ(m_Register.m_Addr.GetLength(), 2);
}

TEST_F(RegisterPanelTest, APasswordIsAlwaysEnteredAndNeverLimited)
{
    // The double word allows ten digits, and both options are switched on so that the change of
    // type has something to clear.
    m_Register.m_DataWidth = CRegisterGE::WidthDoubleWord;
    m_Register.m_bInputLimits = true;
    m_Register.m_bScaling = true;
    m_Register.SetLeft(192 - 40);  // "-1234" at 16 pixels: 40 wide, at the display's right edge
    m_Panel.SetElement(&m_Register);
    // End picks the last entry, the password type.
    QTest::keyClick(m_Panel.TypeCombo(), Qt::Key_End);
    EXPECT_EQ(m_Register.GetDisplayType(), CRegisterGE::TypePassword);
    // The largest unsigned double word, 4294967295, has ten digits.
    EXPECT_EQ(m_Register.GetIntDigits(), 10);
    EXPECT_EQ(m_Register.GetDecimals(), 0);
    EXPECT_FALSE(m_Panel.IntDigitsCombo()->isEnabled());
    EXPECT_FALSE(m_Panel.DecimalsCombo()->isEnabled());
    // Entry was off by default, so the type has switched it on; the disabled check box then keeps
    // the user from switching it off.
    EXPECT_TRUE(m_Register.IsInputAllowed());
    EXPECT_FALSE(m_Register.m_bInputLimits);
    EXPECT_FALSE(m_Register.m_bScaling);
    EXPECT_TRUE(m_Panel.InputAllowedCheck()->isChecked());
    EXPECT_FALSE(m_Panel.InputLimitsCheck()->isChecked());
    EXPECT_FALSE(m_Panel.ScalingCheck()->isChecked());
    // The casts give all entries one type, without which the list could not be used in the loop.
    for (QWidget* pControl :
         {static_cast<QWidget*>(m_Panel.InputAllowedCheck()), static_cast<QWidget*>(m_Panel.InputLimitsCheck()),
          static_cast<QWidget*>(m_Panel.ScalingCheck()), static_cast<QWidget*>(m_Panel.LevelCombo()),
          static_cast<QWidget*>(m_Panel.KeepLevelCheck())})
        EXPECT_FALSE(pControl->isEnabled());
    for (EField field : {EField::LowerLimit, EField::UpperLimit, EField::ScaledLower, EField::ScaledUpper})
        EXPECT_FALSE(m_Panel.ValueEdit(field)->isEnabled());
    // Ten stars are 80 pixels wide: the field moves back inside the display.
    EXPECT_EQ(m_Register.GetWidth(), 80);
    // Left at 152, the wider field would end at 152 + 80 = 232, past the edge at 192. Moving it to
    // 112 makes it end exactly there.
    EXPECT_EQ(m_Register.GetLeft(), 192 - 80);
    EXPECT_EQ(m_Panel.PositionPage()->XEdit()->text(), QStringLiteral("112"));
    SavePanelPicture(m_Panel, QStringLiteral("register_panel_password.png"));

    ChooseByKeys(m_Panel.WidthCombo(), CRegisterGE::WidthOneWord);
    // One word holds at most 65535, which is five digits.
    EXPECT_EQ(m_Register.GetIntDigits(), 5);
    EXPECT_EQ(m_Register.GetPreviewText(), QStringLiteral("*****"));
}

TEST_F(RegisterPanelTest, LookAndEntrySettingsGoIntoTheRegister)
{
    // Set before loading, since the level combo and its check box are enabled only while entry is
    // allowed.
    m_Register.SetInputAllowed(true);
    m_Panel.SetElement(&m_Register);
    // Size and Reverse may change the rectangle: repainted before and after.
    QTest::keyClick(m_Panel.SizeCombo(), Qt::Key_End);
    EXPECT_EQ(m_Register.GetSizeIndex(), 4);
    EXPECT_EQ(m_Register.GetHeight(), 32);
    // The count runs on through the test: size adds two, reverse two more, and leading zeros one,
    // as they leave the rectangle alone.
    EXPECT_EQ(m_View.m_ElementChanged, 2);
    ClickCheck(m_Panel.ReverseCheck());
    EXPECT_TRUE(m_Register.IsReverse());
    EXPECT_EQ(m_View.m_ElementChanged, 4);
    ClickCheck(m_Panel.LeadingZerosCheck());
    EXPECT_TRUE(m_Register.GetLeadingZeros());
    // The sign takes a place of its own in front of the four digits.
    EXPECT_EQ(m_Register.GetPreviewText(), QStringLiteral("-0000"));
    EXPECT_EQ(m_View.m_ElementChanged, 5);

    // What the canvas does not show.
    QTest::keyClick(m_Panel.LevelCombo(), Qt::Key_End);
    EXPECT_EQ(m_Register.GetPasswordLevel(), 8);
    QTest::keyClick(m_Panel.AlignmentCombo(), Qt::Key_Home);
    EXPECT_EQ(m_Register.GetAlignment(), CRegisterGE::AlignLeft);
    ClickCheck(m_Panel.KeepLevelCheck());
    EXPECT_TRUE(m_Register.m_bKeepLevel);
    // Level, alignment and the keep-level option add nothing to the count, yet the project still
    // has to be saved.
    EXPECT_EQ(m_View.m_ElementChanged, 5);
    EXPECT_EQ(m_CanvasRepaints, 0);
    EXPECT_TRUE(m_View.m_bModified);
}

TEST_F(RegisterPanelTest, ScalingNeedsTheLimits)
{
    m_Panel.SetElement(&m_Register);
    ClickCheck(m_Panel.InputAllowedCheck());
    EXPECT_TRUE(m_Register.IsInputAllowed());
    EXPECT_TRUE(m_Panel.LevelCombo()->isEnabled());
    EXPECT_TRUE(m_Panel.KeepLevelCheck()->isEnabled());

    // Scaling maps the range between the limits, so it cannot be on without them. Switching it on
    // brings the limits with it, and switching the limits off below takes the scaling away.
    ClickCheck(m_Panel.ScalingCheck());
    EXPECT_TRUE(m_Register.m_bScaling);
    EXPECT_TRUE(m_Register.m_bInputLimits);
    EXPECT_TRUE(m_Panel.InputLimitsCheck()->isChecked());
    EXPECT_TRUE(m_Panel.ValueEdit(EField::LowerLimit)->isEnabled());
    EXPECT_TRUE(m_Panel.ValueEdit(EField::ScaledUpper)->isEnabled());

    ClickCheck(m_Panel.InputLimitsCheck());
    EXPECT_FALSE(m_Register.m_bInputLimits);
    EXPECT_FALSE(m_Register.m_bScaling);
    // The check box has to follow the member, or the panel would show an option the register no
    // longer has.
    EXPECT_FALSE(m_Panel.ScalingCheck()->isChecked());
    EXPECT_FALSE(m_Panel.ValueEdit(EField::ScaledUpper)->isEnabled());
    // None of this is on the canvas, but all of it is the project's.
    EXPECT_EQ(m_View.m_ElementChanged, 0);
    EXPECT_TRUE(m_View.m_bModified);
}

TEST_F(RegisterPanelTest, ValueFieldsOutOfRangeAreRevertedWhenLeft)
{
    // With an unsigned type and the default four digits, the limits may lie between 0 and 9999.
    m_Register.m_bInputLimits = true;
    m_Register.m_bScaling = true;
    m_Register.SetDisplayType(CRegisterGE::TypeUnsigned);
    m_Register.m_InputLower = 10;
    m_Register.m_InputUpper = 500;
    m_Panel.SetElement(&m_Register);

    // Leaving a field as it stands is no change.
    LeaveField(m_Panel.ValueEdit(EField::UpperLimit));
    EXPECT_FALSE(m_View.m_bModified);

    // The rows run in order on one register, and each starts from what the last one left. After
    // the fifth the lower limit is 0 and no longer 10; after the sixth the upper limit is 9999. A
    // row moved or inserted can change the result of those after it.
    const struct {
        EField field;
        const char* keys;
        const char* shown;
        double stored;
    } cases[] = {
        {EField::LowerLimit, "600", "10", 10},      // above the upper limit
        {EField::UpperLimit, "5", "500", 500},      // below the lower limit
        {EField::UpperLimit, "99999", "500", 500},  // above what four digits show
        {EField::LowerLimit, "-3", "10", 10},       // below what an unsigned field shows
        {EField::LowerLimit, "", "0", 0},           // empty is 0
        {EField::UpperLimit, "9999", "9999", 9999},
        {EField::LowerLimit, "-", "0", 0},            // a sign alone is 0
        {EField::ScaledLower, "-5", "0", 0},          // below the unsigned range
        {EField::ScaledLower, "4294967296", "0", 0},  // above it
        {EField::ScaledUpper, "-1", "9999", 9999},
        {EField::ScaledUpper, "4294967295", "4294967295", 4294967295.0},
        {EField::ScaledLower, "120", "120", 120},
    };
    for (const auto& c : cases) {
        TypeAndLeave(c.field, QString::fromLatin1(c.keys));
        EXPECT_EQ(FieldText(c.field), QString::fromLatin1(c.shown)) << c.keys;
        // Indexed by the field's enumeration value below, so the order must be lower limit, upper
        // limit, scaled lower, scaled upper.
        const double stored[] = {m_Register.m_InputLower, m_Register.m_InputUpper, m_Register.m_ScaledLower,
                                 m_Register.m_ScaledUpper};
        // Comparing for equality is exact here: a double holds every whole number of this size
        // without rounding.
        EXPECT_EQ(stored[c.field], c.stored) << c.keys;
    }
    EXPECT_TRUE(m_View.m_bModified);
    EXPECT_EQ(m_View.m_ElementChanged, 0);
    // A value refused on leaving is put back quietly, without a message to the user.
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());
}

TEST_F(RegisterPanelTest, FloatLimitsKeepTheFieldsDecimals)
{
    m_Register.SetDisplayType(CRegisterGE::TypeFloat);
    m_Register.m_DataWidth = CRegisterGE::WidthDoubleWord;
    m_Register.SetDecimals(2);
    m_Register.m_bInputLimits = true;
    m_Register.m_InputUpper = 100;
    m_Panel.SetElement(&m_Register);
    EXPECT_EQ(m_Panel.ValueEdit(EField::UpperLimit)->GetMaxDecimals(), 2);
    // Four integer digits and two decimals, all nines.
    EXPECT_EQ(m_Panel.DisplayRange().m_Max, 9999.99);

    // A third decimal is refused as it is typed.
    TypeAndLeave(EField::UpperLimit, QStringLiteral("1.234"));
    EXPECT_EQ(FieldText(EField::UpperLimit), QStringLiteral("1.23"));
    // Compared exactly, so the stored limit must be the double nearest to the text shown, with no
    // error left from scaling by powers of ten.
    EXPECT_EQ(m_Register.m_InputUpper, 1.23);
    TypeAndLeave(EField::UpperLimit, QStringLiteral("9999.99"));
    EXPECT_EQ(m_Register.m_InputUpper, 9999.99);

    // Four decimals, then two: the limit loses the decimals the field no longer has.
    ChooseByKeys(m_Panel.DecimalsCombo(), 4);
    EXPECT_EQ(m_Register.GetDecimals(), 4);
    TypeAndLeave(EField::UpperLimit, QStringLiteral("1.2345"));
    EXPECT_EQ(m_Register.m_InputUpper, 1.2345);
    // Two key presses, so the limit is shortened twice: first to three decimals, then to two.
    ChooseByKeys(m_Panel.DecimalsCombo(), 2);
    EXPECT_EQ(FieldText(EField::UpperLimit), QStringLiteral("1.23"));
    EXPECT_EQ(m_Register.m_InputUpper, 1.23);
    EXPECT_EQ(m_Panel.ValueEdit(EField::UpperLimit)->GetMaxDecimals(), 2);

    // An integer type keeps whole limits.
    QTest::keyClick(m_Panel.TypeCombo(), Qt::Key_Home);
    // The signed type has no decimals in its limits, so 1.23 loses its fraction in the register as
    // well as in the field.
    EXPECT_EQ(m_Register.m_InputUpper, 1);
    EXPECT_EQ(FieldText(EField::UpperLimit), QStringLiteral("1"));
    EXPECT_EQ(m_Panel.ValueEdit(EField::UpperLimit)->GetMaxDecimals(), 0);
}

TEST_F(RegisterPanelTest, AFieldAlwaysShowsADigit)
{
    m_Panel.SetElement(&m_Register);
    // No integer digits and no decimals: one integer digit.
    QTest::keyClick(m_Panel.IntDigitsCombo(), Qt::Key_Home);
    EXPECT_EQ(m_Register.GetIntDigits(), 1);
    EXPECT_EQ(m_Panel.IntDigitsCombo()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(m_Panel.DisplayRange().m_Max, 9);

    ChooseByKeys(m_Panel.DecimalsCombo(), 2);
    // With two decimals there is still something to show, so 0 integer digits are accepted this
    // time.
    QTest::keyClick(m_Panel.IntDigitsCombo(), Qt::Key_Home);
    EXPECT_EQ(m_Register.GetIntDigits(), 0);
    // The preview keeps a zero before the point although the register has no integer digits.
    EXPECT_EQ(m_Register.GetPreviewText(), QStringLiteral("-0.12"));
    // No decimals either: one decimal.
    QTest::keyClick(m_Panel.DecimalsCombo(), Qt::Key_Home);
    EXPECT_EQ(m_Register.GetDecimals(), 1);
    EXPECT_EQ(m_Panel.DecimalsCombo()->currentText(), QStringLiteral("1"));

    // More decimals than the word leaves room for: the integer digits give way.
    ChooseByKeys(m_Panel.IntDigitsCombo(), 4);
    ChooseByKeys(m_Panel.DecimalsCombo(), 3);
    EXPECT_EQ(m_Register.GetDecimals(), 3);
    // Three of the five places now go to decimals, which leaves 5 - 3 = 2.
    EXPECT_EQ(m_Register.GetIntDigits(), 2);
}

TEST_F(RegisterPanelTest, ThePanelAreaShowsItForRegisters)
{
    QStackedWidget stack;
    stack.addWidget(new QWidget(&stack));
    // The area works on the stack through a pointer, so it is declared second and destroyed first.
    // It supplies its own panel for the register; the fixture's m_Panel takes no part.
    CPanelArea area(&stack);
    area.ShowElement(&m_Register);
    auto* pPanel = qobject_cast<CRegisterPropDlg*>(area.ShownElementPanel());
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->GetElement(), &m_Register);
    // Asking by type returns the panel already shown and does not make a second one.
    EXPECT_EQ(area.PanelOf(kTypeRegister), pPanel);
    // Detaches the panel while the register still exists, the order needed whenever an element is
    // about to be deleted.
    area.ForgetElement(&m_Register);
    EXPECT_EQ(pPanel->GetElement(), nullptr);
}

}  // namespace
