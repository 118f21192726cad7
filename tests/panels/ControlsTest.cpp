// The decimal field and the drop-down list with disabled items.
#include "PanelFixture.h"

#include "editor/controls/GrayItemCombo.h"
#include "editor/controls/RegisterEdit.h"

#include <QClipboard>
#include <QSignalSpy>

namespace {

// The text and the caret before one key press, and the text after it. A refused key leaves the
// text as it was.
struct CRegisterKeyCase {
    const char* m_pName;
    const char* m_pText;  // before the key
    int m_Caret;
    char m_Key;
    const char* m_pResult;
};

TEST(RegisterEditTest, KeysAreCheckedWhereTheCaretStands)
{
    // With two decimals allowed, a digit is refused only where it would add a third one: 3 at the
    // end of 1.25 is dropped, while 4 in front of it gives 41.25. A point needs a digit before it,
    // so it is refused at the start and directly behind the sign.
    const CRegisterKeyCase cases[] = {
        {"digit past the last decimal", "1.25", 4, '3', "1.25"},
        {"digit before the point", "1.25", 0, '4', "41.25"},
        {"digit without a point", "125", 3, '7', "1257"},
        {"sign at the start", "125", 0, '-', "-125"},
        {"sign after the start", "125", 1, '-', "125"},
        {"second sign", "-125", 0, '-', "-125"},
        {"point at the start", "125", 0, '.', "125"},
        {"point behind the sign", "-125", 1, '.', "-125"},
        {"point inside", "125", 1, '.', "1.25"},
        {"second point", "1.25", 3, '.', "1.25"},
        {"letter", "125", 3, 'x', "125"},
    };
    for (const CRegisterKeyCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        CRegisterEdit edit;
        edit.SetMaxDecimals(2);
        edit.setText(QString::fromLatin1(c.m_pText));
        // setText() leaves the caret at the end, so it is placed afterwards.
        edit.setCursorPosition(c.m_Caret);
        QTest::keyClick(&edit, c.m_Key);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.m_pResult));
    }
}

TEST(RegisterEditTest, IntegerOnlyAndNoDecimals)
{
    CRegisterEdit edit;
    edit.SetIntegerOnly(true);
    edit.clear();
    // The keys are judged one by one: sign and point are dropped, and the digits around them join
    // to 15.
    QTest::keyClicks(&edit, "-1.5");
    EXPECT_EQ(edit.text(), QStringLiteral("15"));

    CRegisterEdit noPoint;
    // No decimals is less strict than integer only: the point is dropped, but the sign is kept.
    noPoint.SetMaxDecimals(0);
    noPoint.clear();
    QTest::keyClicks(&noPoint, "-1.5");
    EXPECT_EQ(noPoint.text(), QStringLiteral("-15"));

    // A paste must leave a number of the field's form.
    CRegisterEdit pasted;
    pasted.SetMaxDecimals(2);
    pasted.clear();
    // Three decimals are one too many. The paste is refused as a whole and not cut to 1.23.
    QGuiApplication::clipboard()->setText(QStringLiteral("1.234"));
    QTest::keyClick(&pasted, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pasted.text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("-12.5"));
    QTest::keyClick(&pasted, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pasted.text(), QStringLiteral("-12.5"));
}

// A list of eleven items whose texts equal their indices. Items 5 to 10 are disabled and 4, the
// last enabled one, is current.
class GrayItemComboTest : public CPanelTestBase {
protected:
    GrayItemComboTest()
    {
        for (int i = 0; i <= 10; ++i)
            m_Combo.addItem(QString::number(i));
        for (int i = 5; i <= 10; ++i)
            m_Combo.EnableItem(i, false);
        m_Combo.setCurrentIndex(4);
    }

    CGrayItemCombo m_Combo;
};

TEST_F(GrayItemComboTest, ItemStates)
{
    EXPECT_TRUE(m_Combo.IsItemEnabled(4));
    EXPECT_FALSE(m_Combo.IsItemEnabled(5));
    // An index outside the list counts as enabled, and disabling one has no effect on the real
    // items.
    EXPECT_TRUE(m_Combo.IsItemEnabled(11));  // past the end
    m_Combo.EnableItem(11, false);
    m_Combo.EnableItem(-1, false);
    EXPECT_TRUE(m_Combo.IsItemEnabled(3));
}

// Every move by a key reaches the owner, so what is shown is what is stored.
TEST_F(GrayItemComboTest, KeysSkipDisabledItemsAndTellTheOwner)
{
    // Each row starts from its own index and says where the key must lead and whether the owner is
    // told. A key that does not move the choice must stay silent, and the page keys do not move it
    // at all.
    QSignalSpy choices(&m_Combo, &CGrayItemCombo::choiceMade);
    const struct {
        Qt::Key m_Key;
        int m_From;
        int m_To;
        bool m_bTold;
    } cases[] = {
        {Qt::Key_Down, 4, 4, false},  // nothing enabled above
        {Qt::Key_Right, 4, 4, false},    {Qt::Key_Up, 4, 3, true},
        {Qt::Key_Left, 3, 2, true},      {Qt::Key_End, 0, 4, true},  // the last enabled item
        {Qt::Key_Home, 4, 0, true},      {Qt::Key_Down, 0, 1, true},
        {Qt::Key_PageDown, 1, 1, false}, {Qt::Key_PageUp, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.m_Key));
        m_Combo.setCurrentIndex(c.m_From);
        // Cleared after the start index is set, so a signal from that step is not counted as the
        // key's.
        choices.clear();
        QTest::keyClick(&m_Combo, c.m_Key);
        EXPECT_EQ(m_Combo.currentIndex(), c.m_To);
        // ASSERT, because the next lines read the first recorded signal.
        ASSERT_EQ(choices.count(), c.m_bTold ? 1 : 0);
        if (c.m_bTold) {
            EXPECT_EQ(choices[0][0].toInt(), c.m_To);
        }
    }
    // With item 1 disabled as well, Down from 0 has to go on to 2.
    m_Combo.EnableItem(1, false);
    m_Combo.setCurrentIndex(0);
    QTest::keyClick(&m_Combo, Qt::Key_Down);
    EXPECT_EQ(m_Combo.currentIndex(), 2);  // over the disabled item
}

TEST_F(GrayItemComboTest, ADisabledChoicePutsTheLastAcceptedOneBack)
{
    // From the fixture's item 4 this moves to 3, which becomes the choice to return to.
    QTest::keyClick(&m_Combo, Qt::Key_Up);  // 3, accepted
    QSignalSpy choices(&m_Combo, &CGrayItemCombo::choiceMade);
    // As when a disabled item is chosen by some other way than click and keys.
    m_Combo.setCurrentIndex(7);
    // setCurrentIndex() alone does not count as a user's choice in Qt, so the signal that a choice
    // would send is sent by hand.
    emit m_Combo.activated(7);
    EXPECT_EQ(m_Combo.currentIndex(), 3);
    EXPECT_EQ(m_Combo.currentText(), QStringLiteral("3"));
    // The owner hears of the restored item 3 and not of the refused 7.
    ASSERT_EQ(choices.count(), 1);
    EXPECT_EQ(choices[0][0].toInt(), 3);
}

}  // namespace
