// The bar graph panel: the width follows the data type, the scale values stay
// inside what the type and width hold, and turning the bar swaps its sides.
#include "GraphPanelFixture.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/panels/BarPropDlg.h"
#include "editor/panels/PanelArea.h"
#include "editor/panels/PositionDlg.h"
#include "editor/panels/SizeDlg.h"
#include "model/element/BarGE.h"
#include "model/element/ElementTypeRegistry.h"

#include <QStackedWidget>

namespace {

// Drives a real CBarPropDlg with simulated choices and keys, then compares what the bar stores,
// what the panel shows and what the fake view was told. The fixture leaves the panel empty, so a
// test attaches a bar with SetElement before it edits through Choose or Enter. Two signals of the
// view are kept apart throughout: m_bModified for the project and m_ElementChanged for the canvas.
// The labels match the combo texts exactly, because items are picked and compared by text.
const QString kSigned = QStringLiteral("十进制有符号数");
const QString kUnsigned = QStringLiteral("十进制无符号数");
const QString kHexBcd = QStringLiteral("十六进制/BCD");
const QString kFloat = QStringLiteral("单精度浮点");
const QString kDouble = QStringLiteral("双精度浮点");
const QString kWord = QStringLiteral("单字");
const QString kDWord = QStringLiteral("双字");

// Members are destroyed in reverse order, so the panel goes before the bar it may still show, and
// both go before the view in the base class.
class BarPanelTest : public CGraphPanelTestBase {
protected:
    BarPanelTest()
    {
        // An upright bar, 16 wide and 48 high. The sides differ, so a swap shows up as 48 x 16 in
        // the direction test.
        m_Bar.SetLeft(40);
        m_Bar.SetTop(8);
        m_Bar.SetWidth(16);
        m_Bar.SetHeight(48);
        // CGraphView counts every RefreshSize but passes it on only when this pointer is set;
        // without it the size page would not be told of a turn.
        m_GraphView.m_pPanel = &m_Panel;
        m_Panel.resize(550, 370);
        m_Panel.show();
    }

    // The length counts 16-bit words, read as the text shown: "1" for a single word, "2" for a
    // double word, "4" for a double.
    QString AddressLength() const { return m_Panel.AddressPage()->LengthCombo()->currentText(); }

    CBarGE m_Bar;
    CBarPropDlg m_Panel;
};

TEST_F(BarPanelTest, SelectingABarLoadsItWithoutMarkingTheDocument)
{
    // The fields are set before the bar is attached, so the test sees pure loading. 100000 needs
    // the double word, as an unsigned single word ends at 65535.
    m_Bar.m_DataType = kDataUnsigned;
    m_Bar.m_DataWidth = kDataDWord;
    m_Bar.m_UpperValue = 100000.0;
    m_Bar.m_LowerValue = 12.5;
    m_Panel.SetElement(&m_Bar);
    SavePanelPicture(m_Panel, QStringLiteral("bar_panel.png"));
    EXPECT_EQ(m_Panel.DataTypeCombo()->currentText(), kUnsigned);
    EXPECT_EQ(ComboItems(m_Panel.DataWidthCombo()), (QStringList{kWord, kDWord}));
    EXPECT_EQ(m_Panel.DataWidthCombo()->currentText(), kDWord);
    EXPECT_TRUE(m_Panel.DataWidthCombo()->isEnabled());
    EXPECT_EQ(m_Panel.FullScaleEdit()->text(), QStringLiteral("100000"));
    EXPECT_EQ(m_Panel.ZeroScaleEdit()->text(), QStringLiteral("12.5"));
    EXPECT_EQ(m_Panel.DirectionCombo()->currentText(), QStringLiteral("向上"));
    EXPECT_EQ(m_Panel.AddressPage()->GetElement(), &m_Bar.m_Addr);
    EXPECT_EQ(AddressLength(), QStringLiteral("2"));
    EXPECT_EQ(m_Panel.SizePage()->WidthEdit()->text(), QStringLiteral("16"));
    EXPECT_EQ(m_Panel.SizePage()->HeightEdit()->text(), QStringLiteral("48"));
    // The end of an unsigned double word: 2^32 - 1.
    EXPECT_EQ(m_Panel.ScaleRange().m_Max, 4294967295.0);

    // A double, then a signed word bar: the four-word width comes and goes with the type.
    CBarGE doubleBar;
    doubleBar.m_DataType = kDataDouble;
    doubleBar.m_DataWidth = kDataFourWords;
    m_Panel.SetElement(&doubleBar);
    EXPECT_EQ(ComboItems(m_Panel.DataWidthCombo()), (QStringList{kWord, kDWord, QStringLiteral("4WORD")}));
    EXPECT_EQ(m_Panel.DataWidthCombo()->currentText(), QStringLiteral("4WORD"));
    EXPECT_FALSE(m_Panel.DataWidthCombo()->isEnabled());
    EXPECT_EQ(AddressLength(), QStringLiteral("4"));
    CBarGE wordBar;
    // An untouched CBarGE is a signed single word. It is loaded right after the double to prove
    // that the extra width item is removed and the width combo enabled again.
    m_Panel.SetElement(&wordBar);
    EXPECT_EQ(ComboItems(m_Panel.DataWidthCombo()), (QStringList{kWord, kDWord}));
    EXPECT_EQ(m_Panel.DataWidthCombo()->currentText(), kWord);
    EXPECT_TRUE(m_Panel.DataWidthCombo()->isEnabled());
    EXPECT_EQ(AddressLength(), QStringLiteral("1"));

    // Three bars were loaded, and filling the combos and fields for them must not count as an edit
    // by the user.
    EXPECT_EQ(m_GraphView.m_ElementChanged, 0);
    EXPECT_FALSE(m_GraphView.m_bModified);
    // Detaching also clears the address page's pointer into the bar, so the page does not hold on
    // to an address the panel no longer edits.
    m_Panel.ClearElement();
    EXPECT_EQ(m_Panel.AddressPage()->GetElement(), nullptr);
    EXPECT_EQ(m_Panel.DataTypeCombo()->currentText(), kSigned);  // the detached panel keeps what it shows
}

TEST_F(BarPanelTest, TheWidthFollowsTheDataType)
{
    m_Panel.SetElement(&m_Bar);
    struct CCase {
        QString m_Type;
        QStringList m_Widths;
        QString m_Width;
        bool m_bWidthEnabled;
        int m_StoredWidth;
        QString m_Length;
    };
    // The rows run in order on one bar, so each starts from the width the row before left. Float
    // forces a double word and double forces four words, both with the combo locked. Signed after
    // double cannot keep four words and falls to a single word, while hex/BCD after float keeps
    // the double word, which it also allows.
    const CCase cases[] = {
        {kFloat, {kWord, kDWord}, kDWord, false, kDataDWord, "2"},
        {kDouble, {kWord, kDWord, "4WORD"}, "4WORD", false, kDataFourWords, "4"},
        {kSigned, {kWord, kDWord}, kWord, true, kDataWord, "1"},
        {kDouble, {kWord, kDWord, "4WORD"}, "4WORD", false, kDataFourWords, "4"},
        {kFloat, {kWord, kDWord}, kDWord, false, kDataDWord, "2"},
        {kHexBcd, {kWord, kDWord}, kDWord, true, kDataDWord, "2"},
    };
    for (const CCase& c : cases) {
        Choose(m_Panel.DataTypeCombo(), c.m_Type);
        SCOPED_TRACE(c.m_Type.toStdString());
        // The stored type is the combo's index, so the order of the items must match the values of
        // the data type constants.
        EXPECT_EQ(m_Bar.m_DataType, m_Panel.DataTypeCombo()->currentIndex());
        EXPECT_EQ(ComboItems(m_Panel.DataWidthCombo()), c.m_Widths);
        EXPECT_EQ(m_Panel.DataWidthCombo()->currentText(), c.m_Width);
        EXPECT_EQ(m_Panel.DataWidthCombo()->isEnabled(), c.m_bWidthEnabled);
        EXPECT_EQ(m_Bar.m_DataWidth, c.m_StoredWidth);
        EXPECT_EQ(AddressLength(), c.m_Length);
        // The address element itself must follow, not just the text in the length combo.
        EXPECT_EQ(m_Bar.m_Addr.GetLength(), c.m_Length.toInt());
    }
    // The last row left hex/BCD with the width combo enabled, so the user can narrow it by hand.
    Choose(m_Panel.DataWidthCombo(), kWord);
    EXPECT_EQ(m_Bar.m_DataWidth, kDataWord);
    EXPECT_EQ(AddressLength(), QStringLiteral("1"));
    // Not on the canvas, but the project's.
    EXPECT_EQ(m_GraphView.m_ElementChanged, 0);
    EXPECT_TRUE(m_GraphView.m_bModified);
}

TEST_F(BarPanelTest, ANarrowerRangeClampsTheScale)
{
    struct CCase {
        const char* m_pName;
        int m_Type;
        double m_Upper;
        double m_Lower;
        double m_ClampedUpper;
        double m_ClampedLower;
        const char* m_pUpperText;
        const char* m_pLowerText;
    };
    // Each row starts as a double word and is narrowed to a single word. A lower value below the
    // range goes to its lower end, but an upper value outside it on either side goes to the upper
    // end: in "signed below", -35000 becomes 32767, not -32768. This keeps the full scale above
    // the zero scale.
    const CCase cases[] = {
        {"unsigned", kDataUnsigned, 100000.0, 0.0, 65535.0, 0.0, "65535", "0"},
        {"signed", kDataSigned, 100000.0, 0.0, 32767.0, 0.0, "32767", "0"},
        {"signed below", kDataSigned, -35000.0, -40000.0, 32767.0, -32768.0, "32767", "-32768"},
        {"signed inside", kDataSigned, 300.0, -300.0, 300.0, -300.0, "300", "-300"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        // A fresh bar for each row, so that no clamped value carries over into the next.
        CBarGE bar;
        bar.m_DataType = c.m_Type;
        bar.m_DataWidth = kDataDWord;
        bar.m_UpperValue = c.m_Upper;
        bar.m_LowerValue = c.m_Lower;
        m_Panel.SetElement(&bar);
        Choose(m_Panel.DataWidthCombo(), kWord);
        EXPECT_EQ(bar.m_UpperValue, c.m_ClampedUpper);
        EXPECT_EQ(bar.m_LowerValue, c.m_ClampedLower);
        EXPECT_EQ(m_Panel.FullScaleEdit()->text(), QString::fromLatin1(c.m_pUpperText));
        EXPECT_EQ(m_Panel.ZeroScaleEdit()->text(), QString::fromLatin1(c.m_pLowerText));
    }

    // Signed to unsigned: a negative zero scale becomes 0.
    CBarGE bar;
    // -5 is valid for the signed word a new bar starts with, but lies below the unsigned range of
    // 0 to 65535. The default upper value 999 fits both types and must stay.
    bar.m_LowerValue = -5.0;
    m_Panel.SetElement(&bar);
    Choose(m_Panel.DataTypeCombo(), kUnsigned);
    EXPECT_EQ(bar.m_LowerValue, 0.0);
    EXPECT_EQ(bar.m_UpperValue, 999.0);
}

TEST_F(BarPanelTest, ScaleFieldsTakeOnlyValuesInsideTheRangeAndInOrder)
{
    m_Bar.m_DataType = kDataUnsigned;
    m_Panel.SetElement(&m_Bar);
    // 0 to 999 on an unsigned word; signed keeps them.
    Choose(m_Panel.DataTypeCombo(), kSigned);
    EXPECT_EQ(m_Bar.m_UpperValue, 999.0);
    EXPECT_EQ(m_Bar.m_LowerValue, 0.0);
    // Changing the type has already set the flag; clearing it here lets the later check prove that
    // the scale fields set it too.
    m_GraphView.m_bModified = false;

    struct CCase {
        bool m_bFull;
        const char* m_pKeys;
        double m_Upper;
        double m_Lower;
        const char* m_pShown;
    };
    // The rows build on each other. Unlike a change of type or width, which clamps, a typed value
    // that is out of range or out of order is dropped and the field shows the stored one again:
    // 32768 leaves 999. Equal scales are accepted, so -32768 is taken as full scale while the zero
    // scale is -32768.
    const CCase cases[] = {
        {true, "32768", 999.0, 0.0, "999"},      // above the signed word
        {true, "32767", 32767.0, 0.0, "32767"},  // its end
        {false, "40000", 32767.0, 0.0, "0"},     // above the full scale
        {false, "-32768", 32767.0, -32768.0, "-32768"},
        {false, "-32769", 32767.0, -32768.0, "-32768"},  // below the signed word
        {true, "-40000", 32767.0, -32768.0, "32767"},    // below the zero scale
        {true, "-32768", -32768.0, -32768.0, "-32768"},  // the zero scale itself
        {true, "00120", 120.0, -32768.0, "120"},
        {false, "-", 120.0, -32768.0, "-32768"},  // no number
        {false, "", 120.0, -32768.0, "-32768"},
        {false, "-0", 120.0, 0.0, "0"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(std::string(c.m_bFull ? "full " : "zero ") + c.m_pKeys);
        CRegisterEdit* pField = c.m_bFull ? m_Panel.FullScaleEdit() : m_Panel.ZeroScaleEdit();
        Enter(pField, QString::fromLatin1(c.m_pKeys));
        EXPECT_EQ(m_Bar.m_UpperValue, c.m_Upper);
        EXPECT_EQ(m_Bar.m_LowerValue, c.m_Lower);
        // The field is rewritten from the stored number, so "00120" shows as "120" and "-0" as
        // "0".
        EXPECT_EQ(pField->text(), QString::fromLatin1(c.m_pShown));
    }
    EXPECT_TRUE(m_GraphView.m_bModified);
    EXPECT_EQ(m_GraphView.m_ElementChanged, 0);
    // No decimal point in a scale value.
    Enter(m_Panel.FullScaleEdit(), QStringLiteral("1.5"));
    // The point is dropped while typing, so the keys "1.5" leave 15, which is above the zero scale
    // of 0 and is accepted.
    EXPECT_EQ(m_Bar.m_UpperValue, 15.0);
}

TEST_F(BarPanelTest, FloatScalesReachTheFloatRange)
{
    m_Panel.SetElement(&m_Bar);
    Choose(m_Panel.DataTypeCombo(), kFloat);
    // The largest finite single-precision value, which a double holds exactly, so comparing with
    // EXPECT_EQ works.
    EXPECT_EQ(m_Panel.ScaleRange().m_Max, 3.4028234663852886e38);
    // 5e9 is beyond even the unsigned double word (4294967295), so only the wider float range lets
    // it in.
    Enter(m_Panel.FullScaleEdit(), QStringLiteral("5000000000"));
    EXPECT_EQ(m_Bar.m_UpperValue, 5e9);
    // Back to a signed double word: 5e9 is too large.
    Choose(m_Panel.DataTypeCombo(), kSigned);
    // The expected 2147483647 also shows that the bar kept float's double word when the type
    // changed. Had it dropped to a single word on the way, the value would already have been cut
    // to 32767.
    Choose(m_Panel.DataWidthCombo(), kDWord);
    EXPECT_EQ(m_Bar.m_UpperValue, 2147483647.0);
    EXPECT_EQ(m_Panel.FullScaleEdit()->text(), QStringLiteral("2147483647"));
    // The double type uses the same scale limits as float. The first entry is exactly the lower
    // limit and is shown in all its digits, without an exponent; the second is about a thousand
    // times larger, which a double could hold, yet it is refused.
    Choose(m_Panel.DataTypeCombo(), kDouble);
    Enter(m_Panel.ZeroScaleEdit(), QStringLiteral("-340282346638528859811704183484516925440"));
    EXPECT_EQ(m_Bar.m_LowerValue, -3.4028234663852886e38);
    EXPECT_EQ(m_Panel.ZeroScaleEdit()->text(), QStringLiteral("-340282346638528859811704183484516925440"));
    Enter(m_Panel.ZeroScaleEdit(), QStringLiteral("-340282346638528859811704183484516925441000"));
    EXPECT_EQ(m_Bar.m_LowerValue, -3.4028234663852886e38);
}

TEST_F(BarPanelTest, TurningTheBarSwapsItsSidesAndTheSizePageFollows)
{
    m_Panel.SetElement(&m_Bar);
    QTest::keyClick(m_Panel.DirectionCombo(), Qt::Key_Down);  // 向下: still vertical
    EXPECT_EQ(m_Bar.GetDirection(), CBarGE::DirectionDown);
    EXPECT_EQ(m_Bar.GetWidth(), 16);
    EXPECT_EQ(m_GraphView.m_SizeRefreshed, 0);
    // One change of direction sends two element notices. Up to down keeps the bar vertical, so the
    // sides stay and no size refresh is sent.
    EXPECT_EQ(m_GraphView.m_ElementChanged, 2);
    EXPECT_TRUE(m_GraphView.m_bModified);

    QTest::keyClick(m_Panel.DirectionCombo(), Qt::Key_Down);  // 向左
    EXPECT_EQ(m_Bar.GetDirection(), CBarGE::DirectionLeft);
    EXPECT_EQ(m_Bar.GetWidth(), 48);
    EXPECT_EQ(m_Bar.GetHeight(), 16);
    // The bar is now horizontal, so its sides are swapped and one RefreshSize goes through the
    // view back to the panel, which reloads the size page.
    EXPECT_EQ(m_GraphView.m_SizeRefreshed, 1);
    EXPECT_EQ(m_Panel.SizePage()->WidthEdit()->text(), QStringLiteral("48"));
    EXPECT_EQ(m_Panel.SizePage()->HeightEdit()->text(), QStringLiteral("16"));
    // The position limit follows the new height: on a display 64 pixels high, a bar 16 high can
    // start at 48 at most.
    EXPECT_EQ(m_Panel.PositionPage()->YEdit()->GetMax(), 64 - 16);

    // A long horizontal bar turned upright no longer fits the 64-pixel display:
    // it goes to the top and is cut to the display's height.
    m_Bar.SetWidth(150);
    m_Bar.SetLeft(20);
    m_Bar.SetTop(40);
    m_Panel.SetElement(&m_Bar);
    // Home picks the first item of the combo, and the bar goes from left straight to up.
    QTest::keyClick(m_Panel.DirectionCombo(), Qt::Key_Home);  // 向上
    EXPECT_EQ(m_Bar.GetWidth(), 16);
    EXPECT_EQ(m_Bar.GetTop(), 0);
    EXPECT_EQ(m_Bar.GetHeight(), 64);
    EXPECT_EQ(m_Panel.SizePage()->HeightEdit()->text(), QStringLiteral("64"));
    EXPECT_EQ(m_Panel.PositionPage()->YEdit()->text(), QStringLiteral("0"));
}

TEST_F(BarPanelTest, ThePanelAreaShowsBarsInThisPanel)
{
    QStackedWidget stack;
    stack.addWidget(new QWidget(&stack));
    // Declared after the stack it works on, so it is destroyed first.
    CPanelArea area(&stack);
    // An assertion that ends the test, because the lines below dereference the panel. This is the
    // area's own panel, not the fixture's m_Panel.
    ASSERT_NE(dynamic_cast<CBarPropDlg*>(area.PanelOf(kTypeBar)), nullptr);
    area.ShowElement(&m_Bar);
    EXPECT_EQ(area.ShownElementPanel(), area.PanelOf(kTypeBar));
    EXPECT_EQ(area.ShownElementPanel()->GetElement(), &m_Bar);
    EXPECT_EQ(area.PanelOf(kTypeBar)->SizePage()->WidthEdit()->GetMin(), CBarGE::kMinWidth);
}

}  // namespace
