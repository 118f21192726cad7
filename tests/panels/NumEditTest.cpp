// The number field as a user types into it: ranges, leading zeros, the bases,
// the sign, the range message, the correction on leaving and the spin.
#include "PanelFixture.h"

#include "model/util/DataMode.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QToolButton>

#include <limits>

namespace {

// A number field joined to a spin button. The base class records the range messages in m_Prompts,
// so the tests can read them without a dialog.
class NumEditTest : public CPanelTestBase {
protected:
    // Called by the tests themselves with the range they need; it is not the SetUp() hook of the
    // test framework. Clearing the field lets a test type into an empty one.
    void Setup(int a_Radix, qint64 a_Min, qint64 a_Max)
    {
        SetupNumEditSpin(&m_Edit, &m_Spin, a_Min, a_Max, a_Radix);
        m_Edit.clear();
    }

    CNumEdit m_Edit;
    CNumSpinButton m_Spin;
};

// Keys typed into an empty field, and the text, message and selection they leave behind.
struct CKeystrokeCase {
    const char* m_pName;
    int m_Radix;
    qint64 m_Min;
    qint64 m_Max;
    const char* m_pKeys;
    const char* m_pText;     // what the field holds afterwards
    const char* m_pMessage;  // the range message shown, "" for none
    bool m_bAllSelected;     // a refused key leaves the previous text selected
};

TEST_F(NumEditTest, KeystrokesAreCheckedAsTheyAreTyped)
{
    constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
    constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();
    constexpr qint64 kUInt32Max = std::numeric_limits<quint32>::max();
    // Each key is judged by the text it would produce. For 101 with a maximum of 100, 1 and 10
    // pass and the last 1 is refused with a message, leaving 10 selected so that the next key
    // replaces it. A value below the minimum passes while typing, since 5 may still become 50.
    // Decimal and hexadecimal refuse a digit after a leading zero, octal accepts one such zero.
    // Limits in messages appear in the field's base.
    const CKeystrokeCase cases[] = {
        {"third digit over the maximum", DataMode::Dec, 0, 100, "101", "10", "输入越界,可输入范围 ( 0-100 )", true},
        {"leading zero in decimal", DataMode::Dec, 0, 100, "05", "0", "", true},
        {"letters in decimal are swallowed", DataMode::Dec, 0, 100, "1a2", "12", "", false},
        {"octal single leading zero", DataMode::Oct, 0, 0777, "07", "07", "", false},
        {"octal double leading zero", DataMode::Oct, 0, 0777, "007", "00", "", true},
        {"octal has no 8", DataMode::Oct, 0, 0777, "18", "1", "", false},
        {"octal range in octal", DataMode::Oct, 0, 0777, "1000", "100", "输入越界,可输入范围 ( 0-777 )", true},
        {"hexadecimal in upper case", DataMode::Hex, 0, 0xFFFF, "1fa", "1FA", "", false},
        {"hexadecimal leading zero", DataMode::Hex, 0, 0xFFFF, "0a", "0", "", true},
        {"hexadecimal range in hexadecimal", DataMode::Hex, 0, 0xFF, "100", "10", "输入越界,可输入范围 ( 0-FF )", true},
        {"sign first", DataMode::DecSign, kInt32Min, kInt32Max, "-", "-", "", false},
        {"negative zero", DataMode::DecSign, kInt32Min, kInt32Max, "-0", "-", "", true},
        {"sign after a digit", DataMode::DecSign, kInt32Min, kInt32Max, "1-", "1", "", true},
        {"negative number", DataMode::DecSign, kInt32Min, kInt32Max, "-125", "-125", "", false},
        {"below the minimum while typing", DataMode::Dec, 10, 100, "5", "5", "", false},
        {"32-bit maximum pulled in by one", DataMode::Dec, 0, kUInt32Max, "4294967295", "429496729",
         "输入越界,可输入范围 ( 0-4294967294 )", true},
    };
    for (const CKeystrokeCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        // Messages add up over the cases, so the record is emptied before each one.
        m_Prompts.Clear();
        Setup(c.m_Radix, c.m_Min, c.m_Max);
        QTest::keyClicks(&m_Edit, QString::fromLatin1(c.m_pKeys));
        EXPECT_EQ(m_Edit.text(), QString::fromLatin1(c.m_pText));
        // The message holds Chinese text and needs UTF-8, while the other columns are plain ASCII.
        const QStringList expected = *c.m_pMessage ? QStringList{QString::fromUtf8(c.m_pMessage)} : QStringList{};
        EXPECT_EQ(m_Prompts.Messages(), expected);
        // Rows with false do not check the selection.
        if (c.m_bAllSelected) {
            EXPECT_EQ(m_Edit.selectedText(), m_Edit.text());
        }
    }
}

TEST_F(NumEditTest, RangeMessageHasItsCaptionAndOneButton)
{
    Setup(DataMode::Dec, 0, 100);
    QTest::keyClicks(&m_Edit, "101");
    // ASSERT, because the next lines read the first call.
    ASSERT_EQ(m_Prompts.Calls().size(), 1u);
    EXPECT_EQ(m_Prompts.Calls()[0].m_Caption, QStringLiteral("输入越界"));
    EXPECT_EQ(m_Prompts.Calls()[0].m_Buttons, EPromptButtons::Ok);
}

// A run of digits that no 64-bit number holds is refused, never wrapped or
// cut to the largest number.
TEST_F(NumEditTest, DigitsBeyondSixtyFourBitsAreRefused)
{
    m_Edit.SetMin(0);
    m_Edit.SetMax(std::numeric_limits<qint64>::max());
    // This is 2^63 - 1, the largest signed 64-bit number, and it has to be accepted in full.
    QTest::keyClicks(&m_Edit, "9223372036854775807");
    EXPECT_EQ(m_Edit.text(), QStringLiteral("9223372036854775807"));
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());
    // A twentieth digit no longer fits into 64 bits. The text stays as it was and the usual
    // message appears.
    QTest::keyClicks(&m_Edit, "0");
    EXPECT_EQ(m_Edit.text(), QStringLiteral("9223372036854775807"));
    EXPECT_EQ(m_Prompts.Messages().size(), 1);

    m_Edit.SetRadix(DataMode::Oct);
    m_Edit.SetMax(std::numeric_limits<qint32>::max());
    m_Edit.clear();
    // The octal reader stops at the 32-bit limit; the field does not let that pass.
    QTest::keyClicks(&m_Edit, "77777777777");
    // Ten sevens are 2^30 - 1 and lie below the maximum of 2^31 - 1. The eleventh would make 2^33
    // - 1, so it is refused.
    EXPECT_EQ(m_Edit.text(), QStringLiteral("7777777777"));
}

TEST_F(NumEditTest, PastedTextIsCheckedLikeTypedText)
{
    Setup(DataMode::Dec, 0, 100);
    m_Edit.setText(QStringLiteral("7"));
    QGuiApplication::clipboard()->setText(QStringLiteral("12x"));
    // With everything selected the paste replaces the 7, so the text to be judged is 12x and not
    // 712x.
    m_Edit.selectAll();
    QTest::keyClick(&m_Edit, Qt::Key_V, Qt::ControlModifier);
    // Unlike typed letters, which are swallowed one by one, a wrong character makes the whole
    // paste fail.
    EXPECT_EQ(m_Edit.text(), QStringLiteral("7"));

    QGuiApplication::clipboard()->setText(QStringLiteral("500"));
    m_Edit.selectAll();
    QTest::keyClick(&m_Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_Edit.text(), QStringLiteral("7"));
    // One message for the two refused pastes: 500 is out of range, while 12x is refused silently.
    EXPECT_EQ(m_Prompts.Messages(), QStringList{QStringLiteral("输入越界,可输入范围 ( 0-100 )")});

    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    m_Edit.selectAll();
    QTest::keyClick(&m_Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_Edit.text(), QStringLiteral("99"));
}

// A field that starts at its minimum, what the user types over it, and what remains after leaving.
struct CLeaveCase {
    const char* m_pName;
    int m_Radix;
    qint64 m_Min;
    qint64 m_Max;
    bool m_bAllowEmpty;
    const char* m_pKeys;  // typed over the field, "" empties it
    const char* m_pText;  // after leaving
    bool m_bEdited;       // the correction counts as the user's change
};

TEST_F(NumEditTest, LeavingTheFieldCorrectsWhatIsBelowTheRange)
{
    constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
    // A lone sign becomes 0 and not the minimum, which would be a large negative number. When
    // minimum and maximum are equal, an emptied field is left empty.
    const CLeaveCase cases[] = {
        {"emptied field shows the minimum", DataMode::Dec, 1, 100, false, "", "1", true},
        {"minimum equal to maximum stays empty", DataMode::Dec, 5, 5, false, "", "", false},
        {"empty allowed", DataMode::Dec, 1, 100, true, "", "", false},
        {"below the minimum", DataMode::Dec, 10, 100, false, "5", "10", true},
        {"only the sign", DataMode::DecSign, kInt32Min, 100, false, "-", "0", true},
        {"inside the range stays", DataMode::Dec, 1, 100, false, "42", "42", false},
    };
    for (const CLeaveCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        Setup(c.m_Radix, c.m_Min, c.m_Max);
        m_Edit.SetAllowEmpty(c.m_bAllowEmpty);
        // Gives the field a text first, so that an empty m_pKeys really removes something.
        m_Edit.SetValue(c.m_Min);
        TypeInto(&m_Edit, QString::fromLatin1(c.m_pKeys));
        // Attached after the typing, so it counts the correction on leaving and not the keys.
        QSignalSpy edited(&m_Edit, &CNumEdit::valueEdited);
        LeaveField(&m_Edit);
        EXPECT_EQ(m_Edit.text(), QString::fromLatin1(c.m_pText));
        EXPECT_EQ(edited.count(), c.m_bEdited ? 1 : 0);
    }
}

TEST_F(NumEditTest, SetValueKeepsTheFieldInsideItsRange)
{
    Setup(DataMode::Dec, 1, 100);
    // Lies outside the range on purpose: a default is accepted as it is and clamped when it is
    // used.
    m_Edit.SetDefault(300);
    QSignalSpy edited(&m_Edit, &CNumEdit::valueEdited);
    EXPECT_EQ(m_Edit.SetValue(50), 50);
    EXPECT_EQ(m_Edit.SetValue(0), 100);  // the default, clamped into the range
    EXPECT_EQ(m_Edit.text(), QStringLiteral("100"));
    m_Edit.SetDefault(-4);
    // 101 is out of range, so the default of -4 is used and raised to the minimum of 1.
    EXPECT_EQ(m_Edit.SetValue(101), 1);
    // Values set by the program do not count as the user's edits, even when they are corrected.
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(m_Edit.TextToValue(QString()), 1);
}

TEST_F(NumEditTest, SpinStepsInsideTheRangeOnly)
{
    Setup(DataMode::Dec, 0, 100);
    m_Edit.SetValue(100);
    QSignalSpy edited(&m_Edit, &CNumEdit::valueEdited);
    QTest::mouseClick(m_Spin.UpButton(), Qt::LeftButton);
    // At the maximum the spin neither goes further nor wraps round to 0, and it reports no edit.
    EXPECT_EQ(m_Edit.text(), QStringLiteral("100"));
    EXPECT_EQ(edited.count(), 0);
    QTest::mouseClick(m_Spin.DownButton(), Qt::LeftButton);
    EXPECT_EQ(m_Edit.text(), QStringLiteral("99"));
    EXPECT_EQ(edited.count(), 1);

    m_Edit.SetValue(0);
    QTest::mouseClick(m_Spin.DownButton(), Qt::LeftButton);
    // The lower end does not wrap round to 100 either.
    EXPECT_EQ(m_Edit.text(), QStringLiteral("0"));

    Setup(DataMode::Hex, 0, 0xFF);
    // 0F plus one is 10 in hexadecimal, so the step is made on the value and shown in the field's
    // base.
    m_Edit.SetValue(0x0F);
    QTest::mouseClick(m_Spin.UpButton(), Qt::LeftButton);
    EXPECT_EQ(m_Edit.text(), QStringLiteral("10"));
}

}  // namespace
