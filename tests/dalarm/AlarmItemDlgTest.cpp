// The editor of one alarm: its defaults and enable rules, the checks of OK,
// what it stores, and the English-only message.
#include "SettingsDialogFixture.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/NumEdit.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/dialogs/AlarmItemDlg.h"
#include "model/strings/StringTable.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Each test drives a real alarm dialog through its widgets and reads the outcome from the widgets,
// from result() or from an item filled by StoreItem. gtest builds a new fixture object for each
// test, so no dialog state passes from one test to the next. m_Dialog is a member: it is built
// after the base fixture's constructor and before any SetUp runs, so whatever it needs while being
// built must be ready by then.
class AlarmItemDlgTest : public CSettingsDialogTest {
protected:
    // The box is clicked instead of set, so that handlers of a user's click run as well. A box
    // already in the wanted state is left alone, because a click would toggle it away. A click on
    // a disabled box does nothing, so enable the box first.
    static void SetCheck(QCheckBox* a_pCheck, bool a_bChecked)
    {
        if (a_pCheck->isChecked() != a_bChecked)
            a_pCheck->click();
    }

    CAlarmItemDlg m_Dialog;
};

TEST_F(AlarmItemDlgTest, ANewAlarmIsABitAlarmOnOneWithTheWordFieldsOff)
{
    EXPECT_EQ(m_Dialog.AddressTypeCombo()->currentText(), QStringLiteral("位地址"));
    EXPECT_TRUE(m_Dialog.OnTriggerRadio()->isChecked());
    EXPECT_TRUE(m_Dialog.OnTriggerRadio()->isEnabled());
    EXPECT_EQ(m_Dialog.CompareCombo()->currentText(), QStringLiteral("<"));
    EXPECT_EQ(m_Dialog.ValueEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(m_Dialog.LowerEdit()->text(), QStringLiteral("0"));
    // The proposed limits 0 and 1 are in order, so a new alarm passes the limit check of OK
    // without being touched.
    EXPECT_EQ(m_Dialog.UpperEdit()->text(), QStringLiteral("1"));
    EXPECT_FALSE(m_Dialog.RangeCheck()->isChecked());
    EXPECT_FALSE(m_Dialog.BuzzerCheck()->isChecked());
    EXPECT_EQ(m_Dialog.SecondsEdit()->text(), QStringLiteral("0"));
    EXPECT_FALSE(m_Dialog.SecondsEdit()->isEnabled());
    // The braces need one element type, so each pointer is cast to QWidget*.
    for (QWidget* pWordField :
         {static_cast<QWidget*>(m_Dialog.CompareCombo()), static_cast<QWidget*>(m_Dialog.ValueEdit()),
          static_cast<QWidget*>(m_Dialog.RangeCheck()), static_cast<QWidget*>(m_Dialog.LowerEdit()),
          static_cast<QWidget*>(m_Dialog.UpperEdit())})
        EXPECT_FALSE(pWordField->isEnabled());
    // The address is proposed on the port in use as a word and then becomes
    // a bit: the bit type named like the word type.
    const CAddr* pAddress = m_Dialog.AddressPage()->GetElement();
    // The assertion ends the test here, before the lines below dereference the pointer.
    ASSERT_NE(pAddress, nullptr);
    EXPECT_EQ(pAddress->GetPort(), 0);
    EXPECT_EQ(pAddress->GetWidth(), CAddr::WidthBit);
    EXPECT_EQ(pAddress->GetRegName(), QStringLiteral("D.B"));
}

TEST_F(AlarmItemDlgTest, EnableRulesFollowTheTypeTheComparisonAndTheRange)
{
    // Entry 1 of the type list is the word address and entry 0 the bit address, as the widths
    // checked below show.
    Choose(m_Dialog.AddressTypeCombo(), 1);
    EXPECT_FALSE(m_Dialog.OnTriggerRadio()->isEnabled());
    EXPECT_FALSE(m_Dialog.OffTriggerRadio()->isEnabled());
    EXPECT_TRUE(m_Dialog.CompareCombo()->isEnabled());
    EXPECT_TRUE(m_Dialog.ValueEdit()->isEnabled());
    EXPECT_EQ(m_Dialog.AddressPage()->GetElement()->GetWidth(), CAddr::WidthWord);
    EXPECT_EQ(m_Dialog.AddressPage()->TypeCombo()->currentText(), QStringLiteral("D"));

    // The comparison comes before the range box: "==" allows a range, while with a comparison that
    // locks the box the click in SetCheck would have no effect.
    Choose(m_Dialog.CompareCombo(), QStringLiteral("=="));
    SetCheck(m_Dialog.RangeCheck(), true);
    EXPECT_FALSE(m_Dialog.ValueEdit()->isEnabled());
    EXPECT_TRUE(m_Dialog.LowerEdit()->isEnabled());
    EXPECT_TRUE(m_Dialog.UpperEdit()->isEnabled());

    // ">" compares with the value only: the range is cleared and locked.
    Choose(m_Dialog.CompareCombo(), QStringLiteral(">"));
    EXPECT_FALSE(m_Dialog.RangeCheck()->isChecked());
    EXPECT_FALSE(m_Dialog.RangeCheck()->isEnabled());
    EXPECT_FALSE(m_Dialog.LowerEdit()->isEnabled());
    EXPECT_TRUE(m_Dialog.ValueEdit()->isEnabled());

    // The seconds depend on the buzzer box alone, not on the comparison or the range.
    SetCheck(m_Dialog.BuzzerCheck(), true);
    EXPECT_TRUE(m_Dialog.SecondsEdit()->isEnabled());

    // Back to a bit alarm: the address turns into a bit again, the comparison locks and the ON/OFF
    // choice opens.
    Choose(m_Dialog.AddressTypeCombo(), 0);
    EXPECT_EQ(m_Dialog.AddressPage()->GetElement()->GetWidth(), CAddr::WidthBit);
    EXPECT_FALSE(m_Dialog.CompareCombo()->isEnabled());
    EXPECT_TRUE(m_Dialog.OffTriggerRadio()->isEnabled());
}

// The numbers are kept as text, so that a row can hold what no int can: a lone minus, an empty
// field or a value beyond 32 bits.
struct COkCase {
    const char* m_pName;
    const char* m_pValue;
    const char* m_pLower;
    const char* m_pUpper;
    const char* m_pSeconds;
    const char* m_pMessage;
    int m_MessageId;  // 0: accepted
};

TEST_F(AlarmItemDlgTest, OkRefusesWhatTheAlarmCannotHoldAndStaysOpen)
{
    // Each refused row breaks one rule. -2147483649 and 2147483648 lie one step outside the 32-bit
    // range, and the last row takes both ends themselves. Ten seconds pass and eleven do not;
    // equal limits such as 7 and 7 pass, but 5 and 4 do not.
    const COkCase cases[] = {
        {"blank message", "0", "0", "1", "0", "  \n ", 61264},
        {"lower below the 32-bit range", "0", "-2147483649", "1", "0", "m", 61265},
        {"upper above it", "0", "0", "2147483648", "0", "m", 61265},
        {"compare value above it", "3000000000", "0", "1", "0", "m", 61265},
        // Also a lower limit above the range (it would be stored cut).
        {"lower above the range", "0", "3000000000", "1", "0", "m", 61265},
        {"upper below lower", "0", "5", "4", "0", "m", 61270},
        {"a lone minus", "-", "0", "1", "0", "m", 61712},
        {"empty limit", "0", "", "1", "0", "m", 61712},
        {"eleven seconds", "0", "0", "1", "11", "m", 61715},
        {"equal limits", "0", "7", "7", "10", "m", 0},
        {"the 32-bit ends", "-2147483648", "-2147483648", "2147483647", "0", "m", 0},
    };
    for (const COkCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        // Every case gets its own dialog, since result() and the texts of an earlier case would
        // otherwise carry over. It stays a new bit alarm with the range off, so the value and the
        // limits are disabled here, and OK checks them all the same.
        CAlarmItemDlg dialog;
        dialog.ValueEdit()->setText(QString::fromLatin1(c.m_pValue));
        dialog.LowerEdit()->setText(QString::fromLatin1(c.m_pLower));
        dialog.UpperEdit()->setText(QString::fromLatin1(c.m_pUpper));
        dialog.SecondsEdit()->setText(QString::fromLatin1(c.m_pSeconds));
        dialog.MessageEdit()->setPlainText(QString::fromUtf8(c.m_pMessage));
        // The prompt recorder is shared by all cases, so it is emptied just before OK and then
        // holds only what this accept() shows.
        m_Prompts.Clear();
        dialog.accept();
        if (c.m_MessageId == 0) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(m_Prompts.Messages().isEmpty());
            continue;
        }
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        QString expected = LoadResString(c.m_MessageId);
        // This text has places for the allowed range, which are filled with 0 and 10 before
        // comparing.
        if (c.m_MessageId == 61715)
            expected = FormatResText(expected, {0, 10});
        EXPECT_EQ(m_Prompts.Messages(), QStringList{expected});
    }
}

TEST_F(AlarmItemDlgTest, StoresWhatItShowsAndOnlyItsOwnFlagBits)
{
    // The item is valid for OK: -5 is below 9 and 4 seconds are within 10. Otherwise accept()
    // would refuse and the test would end at its assertion.
    CAlarmItem item;
    // A word alarm "<>" on a range with the buzzer, and a bit the dialog does not know.
    item.m_Flags = 0x40 | CAlarmItem::FlagWordAlarm |
                   (CAlarmItem::CompareNotEqual << CAlarmItem::FlagCompareModeShift) | CAlarmItem::FlagBuzzer;
    item.m_Range = true;
    item.m_Lower = -5;
    item.m_Upper = 9;
    item.m_Value = 3;
    item.m_Buzzer = 4;
    item.m_Message = QStringLiteral("  Tank high  ");
    item.m_Addr.Reset(CAddr::WidthWord, false);
    item.m_Addr.SetRegName(QStringLiteral("D"));
    item.m_Addr.SetAddress(120);
    m_Dialog.LoadItem(item);
    EXPECT_EQ(m_Dialog.CompareCombo()->currentText(), QStringLiteral("<>"));
    EXPECT_TRUE(m_Dialog.RangeCheck()->isChecked());
    EXPECT_TRUE(m_Dialog.SecondsEdit()->isEnabled());
    EXPECT_EQ(m_Dialog.AddressPage()->AddressEdit()->text(), QStringLiteral("120"));

    m_Dialog.accept();
    ASSERT_EQ(m_Dialog.result(), QDialog::Accepted);
    CAlarmItem stored;
    m_Dialog.StoreItem(stored);
    // The whole flag word is compared: the word flag, the comparison and the buzzer come back, and
    // the unknown 0x40 does not.
    EXPECT_EQ(stored.m_Flags, item.m_Flags & ~0x40u);
    // The spaces at both ends are cut off, which fits the refusal of a message made of blanks
    // only.
    EXPECT_EQ(stored.m_Message, QStringLiteral("Tank high"));
    EXPECT_TRUE(stored.m_Range);
    EXPECT_EQ(stored.m_Lower, -5);
    EXPECT_EQ(stored.m_Upper, 9);
    EXPECT_EQ(stored.m_Value, 3);
    EXPECT_EQ(stored.m_Buzzer, 4);
    EXPECT_TRUE(stored.m_Addr.HasSameRecord(item.m_Addr));

    // A bit alarm on OFF: bit 4 clear.
    Choose(m_Dialog.AddressTypeCombo(), 0);
    // The accepted dialog still holds its fields, so it can be changed and stored once more.
    m_Dialog.OffTriggerRadio()->click();
    m_Dialog.accept();
    m_Dialog.StoreItem(stored);
    // stored still carries the word flag from the first StoreItem. The zero therefore shows that
    // StoreItem also clears its own bits and does not merely add to them.
    EXPECT_EQ(stored.m_Flags & (CAlarmItem::FlagWordAlarm | CAlarmItem::FlagTriggerOnOne), 0u);
    EXPECT_EQ(stored.m_Addr.GetWidth(), CAddr::WidthBit);
}

TEST_F(AlarmItemDlgTest, EnglishOnlyMessagesTakeNoOtherCharacters)
{
    m_Dialog.SetEnglishOnly(true);
    QPlainTextEdit* pMessage = m_Dialog.MessageEdit();
    QTest::keyClicks(pMessage, QStringLiteral("ab"));
    TypeText(pMessage, QStringLiteral("中"));
    QTest::keyClicks(pMessage, QStringLiteral("c"));
    EXPECT_EQ(pMessage->toPlainText(), QStringLiteral("abc"));
    // A paste with a Chinese character does not go in either; the caret stays.
    pMessage->insertPlainText(QStringLiteral("x报警"));
    // The paste is refused as a whole: even the plain "x" in front of the Chinese characters stays
    // out.
    EXPECT_EQ(pMessage->toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(pMessage->textCursor().position(), 3);

    // The restriction belongs to one dialog and is off until SetEnglishOnly turns it on, so this
    // second dialog takes the character.
    CAlarmItemDlg free;
    TypeText(free.MessageEdit(), QStringLiteral("泵"));
    EXPECT_EQ(free.MessageEdit()->toPlainText(), QStringLiteral("泵"));
}

TEST_F(AlarmItemDlgTest, MessagesStopAtTheirLength)
{
    QPlainTextEdit* pMessage = m_Dialog.MessageEdit();
    pMessage->setPlainText(QString(CAlarmItemDlg::kMaxMessageLength, u'a'));
    // setPlainText leaves the caret at the start, so it is moved to the end to type behind the
    // full text.
    pMessage->moveCursor(QTextCursor::End);
    QTest::keyClicks(pMessage, QStringLiteral("b"));
    EXPECT_EQ(pMessage->toPlainText().size(), CAlarmItemDlg::kMaxMessageLength);
}

}  // namespace
