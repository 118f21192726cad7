// The frame's alarm list: opened by the alarm settings command, a working
// copy of the project's alarms that OK writes back and Cancel drops, the
// add, modify and delete steps with their questions, and the font size 8.
#include "SettingsDialogFixture.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/controls/AddressDlg.h"
#include "editor/controls/NumEdit.h"
#include "editor/dialogs/AlarmItemDlg.h"
#include "editor/dialogs/AlarmTableDlg.h"
#include "editor/frame/SettingsListCommands.h"
#include "model/strings/StringTable.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Builds a bit alarm on the panel's own registers. Address 3 shows up in the list as port LOCAL
// and register LW.B3.0, because the bit number is left at 0.
CAlarmItem MakeAlarm(const QString& a_Message, int a_Address)
{
    CAlarmItem item;
    item.m_Addr.Reset(CAddr::WidthBit, true);
    item.m_Addr.SetAddress(a_Address);
    item.m_Message = a_Message;
    return item;
}

// The tests work on the dialog the frame itself keeps. OK and Cancel hide it without destroying
// it, so a reference from the first Open() still serves after later ones. The item dialogs that
// Add and Modify would run are answered by a function given to SetDialogRunner.
class AlarmTableDlgTest : public CSettingsDialogTest {
protected:
    // Runs the command as the menu would and returns the frame's dialog. The checks are EXPECT
    // because gtest's ASSERT returns without a value and so cannot stand in a function that
    // returns one.
    CAlarmTableDlg& Open()
    {
        EXPECT_TRUE(m_pFrame->Commands().Execute(kCmdAlarmSettings));
        CAlarmTableDlg* pDialog = AlarmTableDlgOf(*m_pFrame);
        EXPECT_NE(pDialog, nullptr);
        EXPECT_TRUE(pDialog->isVisible());
        return *pDialog;
    }
    // The item dialogs take this message and OK.
    void AnswerItemDialogsWith(CAlarmTableDlg& a_List, const QString& a_Message)
    {
        // The list keeps this function for every later item dialog, so the message is captured by
        // copy. The returned bool tells the list whether to take the item: true only if the dialog
        // accepted its fields.
        a_List.SetDialogRunner([this, a_Message](QDialog& a_Dialog) {
            auto& item = static_cast<CAlarmItemDlg&>(a_Dialog);
            item.MessageEdit()->setPlainText(a_Message);
            item.accept();
            return item.result() == QDialog::Accepted;
        });
    }
    // Gives the messages in table order, so one comparison checks which alarms there are and their
    // order.
    QStringList Messages(const CAlarmTable& a_Table) const
    {
        QStringList messages;
        for (const CAlarmItem& item : a_Table.m_Items)
            messages.append(item.m_Message);
        return messages;
    }
};

TEST_F(AlarmTableDlgTest, AddedAlarmsReachTheProjectOnlyOnOk)
{
    m_pProject->GetAlarmTable().AddItem(MakeAlarm(QStringLiteral("Old"), 3));
    // Recording starts before the list opens, so that the check after OK sees every part reported
    // as changed.
    WatchChangedParts();
    CAlarmTableDlg& list = Open();
    ASSERT_EQ(list.List()->rowCount(), 1);
    // The columns are row number, port, register and message.
    EXPECT_EQ(Row(list.List(), 0), (QStringList{"0", "LOCAL", "LW.B3.0", "Old"}));

    AnswerItemDialogsWith(list, QStringLiteral("Pump"));
    list.AddButton()->click();
    ASSERT_EQ(list.List()->rowCount(), 2);
    // A new alarm lands on the port in use.
    EXPECT_EQ(Row(list.List(), 1), (QStringList{"1", "COM0", "D.B0.0", "Pump"}));
    // The same alarm again is refused.
    list.AddButton()->click();
    // The runner gives the same message and the proposed address is the same, so the second alarm
    // equals the first. Add refuses it with this message and the list stays at two rows.
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61266)});
    EXPECT_EQ(list.List()->rowCount(), 2);
    // Until OK the new row lives in the dialog only: the project still has one alarm and the
    // document counts as unmodified.
    EXPECT_EQ(Messages(m_pProject->GetAlarmTable()), QStringList{"Old"});
    EXPECT_FALSE(Doc().IsModified());

    list.OkButton()->click();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(Messages(m_pProject->GetAlarmTable()), (QStringList{"Old", "Pump"}));
    EXPECT_TRUE(Doc().IsModified());
    // The alarm display of the screen shown redraws; the lamp does not.
    EXPECT_EQ(m_Changed.m_Parts, std::vector<CGraphElement*>{m_pAlarmDisplay});
    // OK also empties the working copy; the next Open() fills it again from the project.
    EXPECT_EQ(list.List()->rowCount(), 0);
}

TEST_F(AlarmTableDlgTest, CancelAsksOnlyAfterAChangeAndKeepsTheProject)
{
    m_pProject->GetAlarmTable().AddItem(MakeAlarm(QStringLiteral("Old"), 3));
    CAlarmTableDlg& list = Open();
    list.reject();
    EXPECT_FALSE(list.isVisible());
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());

    // The returned reference is not needed: it is the same dialog that list already names.
    Open();
    list.SelectRow(0);
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    list.DeleteButton()->click();
    EXPECT_EQ(list.List()->rowCount(), 0);
    // The delete question is dropped from the record, so the single call counted below is the one
    // from Cancel.
    m_Prompts.Clear();
    m_Prompts.QueueAnswer(EPromptAnswer::No);
    list.reject();
    ASSERT_EQ(m_Prompts.Calls().size(), 1u);
    EXPECT_EQ(m_Prompts.Calls()[0].m_Text, LoadResString(61267));
    EXPECT_EQ(m_Prompts.Calls()[0].m_Caption, LoadResString(61260));
    // No is the default button, so pressing Enter without reading keeps the dialog and its
    // changes.
    EXPECT_EQ(m_Prompts.Calls()[0].m_Buttons, EPromptButtons::YesNoDefaultNo);
    EXPECT_TRUE(list.isVisible());

    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    list.reject();
    EXPECT_FALSE(list.isVisible());
    // The deleted row was only gone from the working copy; the project still has its alarm.
    EXPECT_EQ(Messages(m_pProject->GetAlarmTable()), QStringList{"Old"});
    EXPECT_FALSE(Doc().IsModified());

    // After an OK with changes, the flag stays: the next Cancel asks again.
    Open();
    AnswerItemDialogsWith(list, QStringLiteral("New"));
    list.AddButton()->click();
    list.accept();
    Open();
    m_Prompts.Clear();
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    list.reject();
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61267)});
}

TEST_F(AlarmTableDlgTest, DeleteAndModifyWorkOnTheSelectedRow)
{
    CAlarmTable& table = m_pProject->GetAlarmTable();
    table.AddItem(MakeAlarm(QStringLiteral("A"), 1));
    table.AddItem(MakeAlarm(QStringLiteral("B"), 2));
    table.AddItem(MakeAlarm(QStringLiteral("C"), 3));
    CAlarmTableDlg& list = Open();

    // No row is selected yet, so both buttons only show a message. Neither asks a question nor
    // opens an item dialog.
    list.DeleteButton()->click();
    list.ModifyButton()->click();
    EXPECT_EQ(m_Prompts.Messages(), (QStringList{LoadResString(61262), LoadResString(61262)}));

    // No keeps the row; Yes removes it and the rows are numbered again.
    list.SelectRow(0);
    m_Prompts.Clear();
    // No answer is queued for this question, and it counts as No: all three rows stay.
    list.DeleteButton()->click();
    ASSERT_EQ(m_Prompts.Calls().size(), 1u);
    EXPECT_EQ(m_Prompts.Calls()[0].m_Text, LoadResString(61261));
    EXPECT_EQ(m_Prompts.Calls()[0].m_Buttons, EPromptButtons::YesNoDefaultNo);
    EXPECT_EQ(list.List()->rowCount(), 3);
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    list.DeleteButton()->click();
    ASSERT_EQ(list.List()->rowCount(), 2);
    // B moves up from row 1 to row 0 and takes that number.
    EXPECT_EQ(Row(list.List(), 0).mid(0, 1), QStringList{"0"});
    EXPECT_EQ(Row(list.List(), 0).last(), QStringLiteral("B"));

    // A double-click edits a row; making it a copy of another is allowed
    // here, and OK keeps one of them.
    list.SetDialogRunner([](QDialog& a_Dialog) {
        auto& item = static_cast<CAlarmItemDlg&>(a_Dialog);
        EXPECT_EQ(item.MessageEdit()->toPlainText(), QStringLiteral("C"));
        // The old address 3 is selected first, so the typed 2 replaces it and is not added to it.
        item.AddressPage()->AddressEdit()->selectAll();
        QTest::keyClicks(item.AddressPage()->AddressEdit(), QStringLiteral("2"));
        item.MessageEdit()->setPlainText(QStringLiteral("B"));
        item.accept();
        return true;
    });
    // Row 1 is C, and column 3 holds the message. visualItemRect answers in viewport coordinates,
    // so the mouse events go to the viewport and not to the table.
    const QRect cell = list.List()->visualItemRect(list.List()->item(1, 3));
    // A user's double-click begins with a plain click on the cell, so one is sent first.
    QTest::mouseClick(list.List()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list.List()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Row(list.List(), 1).last(), QStringLiteral("B"));
    EXPECT_TRUE(list.IsChanged());
    list.accept();
    // After A was deleted the rows were B at 2 and C at 3, and the edit made C a second B at 2.
    // Modify lets the copy stand, unlike Add, and OK writes just one of the two to the project.
    EXPECT_EQ(Messages(table), QStringList{"B"});
}

TEST_F(AlarmTableDlgTest, TheContextMenuCarriesTheFramesModifyAndDelete)
{
    m_pProject->GetAlarmTable().AddItem(MakeAlarm(QStringLiteral("A"), 1));
    // The delete command is off as long as the list is not open.
    EXPECT_FALSE(m_pFrame->Commands().IsEnabled(kCmdAlarmDelete));
    CAlarmTableDlg& list = Open();
    // The menu holds the frame's own action objects in this order, not copies. Triggering the
    // command below therefore does the same as choosing the entry.
    EXPECT_EQ(list.ContextMenu()->actions(), (QList<QAction*>{m_pFrame->Commands().Action(kCmdAlarmModify),
                                                              m_pFrame->Commands().Action(kCmdAlarmDelete)}));
    // A right click on a row selects it and opens the menu; below the rows nothing.
    list.ShowContextMenu(QPoint(5, list.List()->viewport()->height() - 2));
    EXPECT_FALSE(list.ContextMenu()->isVisible());
    list.ShowContextMenu(list.List()->visualItemRect(list.List()->item(0, 0)).center());
    EXPECT_TRUE(list.ContextMenu()->isVisible());
    EXPECT_EQ(list.SelectedRow(), 0);
    list.ContextMenu()->hide();
    // Deleting through the command asks the same question as the button, so a Yes has to wait for
    // it.
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    m_pFrame->Commands().Action(kCmdAlarmDelete)->trigger();
    EXPECT_EQ(list.List()->rowCount(), 0);
}

TEST_F(AlarmTableDlgTest, FontSizeEightKeepsOnlyEnglishTexts)
{
    CAlarmTable& table = m_pProject->GetAlarmTable();
    table.AddItem(MakeAlarm(QStringLiteral("Pump 泵 off"), 1));
    table.AddItem(MakeAlarm(QStringLiteral("Fan"), 2));
    CAlarmTableDlg& list = Open();
    // Entry 1 is chosen at first; entry 0 is size 8, the one that asks before it removes
    // characters.
    EXPECT_EQ(list.SizeCombo()->currentIndex(), 1);
    EXPECT_TRUE(list.LanguageCombo()->isEnabled());

    // No: the size stays.
    m_Prompts.QueueAnswer(EPromptAnswer::No);
    Choose(list.SizeCombo(), 0);
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(263)});
    EXPECT_EQ(list.SizeCombo()->currentIndex(), 1);
    EXPECT_FALSE(list.IsEnglishOnly());
    EXPECT_EQ(Row(list.List(), 0).last(), QStringLiteral("Pump 泵 off"));

    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    Choose(list.SizeCombo(), 0);
    // Only the Chinese character goes. The spaces on both sides of it stay, which leaves two in a
    // row.
    EXPECT_EQ(Row(list.List(), 0).last(), QStringLiteral("Pump  off"));
    EXPECT_TRUE(list.IsEnglishOnly());
    // With English texts only, neither the language nor the font can be chosen.
    EXPECT_FALSE(list.LanguageCombo()->isEnabled());
    EXPECT_FALSE(list.FontCombo()->isEnabled());

    // The item dialogs now take no Chinese.
    list.SetDialogRunner([](QDialog& a_Dialog) {
        auto& item = static_cast<CAlarmItemDlg&>(a_Dialog);
        TypeText(item.MessageEdit(), QStringLiteral("a报b"));
        EXPECT_EQ(item.MessageEdit()->toPlainText(), QStringLiteral("ab"));
        // False makes the list drop the item, so Add leaves no third row and the final messages
        // are the two from the start.
        return false;
    });
    list.AddButton()->click();

    list.accept();
    // The table stores the index of the size entry, not the size: 0 stands for 8.
    EXPECT_EQ(table.m_FontSize, 0);
    EXPECT_EQ(Messages(table), (QStringList{"Pump  off", "Fan"}));
}

TEST_F(AlarmTableDlgTest, SettingsAreCopiedBackAndTheAlarmScreenIsMatchedExactly)
{
    CAlarmTable& table = m_pProject->GetAlarmTable();
    table.m_AlarmScreen = 10;
    table.m_Popup = false;
    CAlarmTableDlg& list = Open();
    // Screen 10, not screen 1 whose number begins the same.
    EXPECT_EQ(list.ScreenCombo()->currentText(), QStringLiteral("10"));
    EXPECT_FALSE(list.PopupCheck()->isChecked());
    EXPECT_TRUE(list.HistoryCheck()->isHidden());

    Choose(list.ScreenCombo(), QStringLiteral("2"));
    // The box came up unchecked from the table, so one click turns it on.
    list.PopupCheck()->click();
    Choose(list.SizeCombo(), 3);
    list.accept();
    EXPECT_EQ(table.m_AlarmScreen, 2);
    EXPECT_TRUE(table.m_Popup);
    EXPECT_EQ(table.m_FontSize, 3);
}

TEST_F(AlarmTableDlgTest, AClosedProjectTakesTheWorkingCopyWithIt)
{
    CAlarmTableDlg& list = Open();
    AnswerItemDialogsWith(list, QStringLiteral("Lost"));
    list.AddButton()->click();
    // Closing the project hides the list at once. Unlike Cancel it shows no message, although the
    // added alarm was not saved.
    Doc().ClearProject();
    EXPECT_FALSE(list.isVisible());
    EXPECT_TRUE(m_Prompts.CallsOf(CPromptCall::Message).empty());

    // A project without screens offers the alarm screen 0.
    auto pOther = std::make_unique<CRH450Project>();
    // The plain pointer is taken before the move, because SetProject takes over the ownership and
    // pOther is null afterwards.
    CRH450Project* pOtherProject = pOther.get();
    Doc().SetProject(std::move(pOther));
    Open();
    // The alarm added before the project closed does not turn up in the next one.
    EXPECT_EQ(list.List()->rowCount(), 0);
    EXPECT_EQ(list.ScreenCombo()->count(), 1);
    EXPECT_EQ(list.ScreenCombo()->currentText(), QStringLiteral("0"));
    list.accept();
    EXPECT_TRUE(pOtherProject->GetAlarmTable().m_Items.empty());
}

}  // namespace

namespace {

TEST_F(AlarmTableDlgTest, LanguageAndFaceOfTheAlarmTexts)
{
    // The project starts with one language, so this one is the second entry and gets index 1.
    m_pProject->GetLanguages().Append(0x0804, QStringLiteral("宋体"));
    CAlarmTableDlg& list = Open();
    ASSERT_EQ(list.LanguageCombo()->count(), 2);
    Choose(list.LanguageCombo(), 1);
    // The face is read after the language is chosen and compared with the stored one at the end,
    // so the test does not depend on a fixed font name.
    const QString face = list.FontCombo()->currentText();

    // ".." runs the languages command of the main window, then the list of
    // languages is read again with the choice kept.
    int runs = 0;
    // This handler takes the place of the real languages command and adds a third language. It
    // refers to the local counter, so it must not run after the test has ended.
    m_pFrame->Commands().SetHandler(kCmdLanguageSettings, [this, &runs] {
        ++runs;
        m_pProject->GetLanguages().Append(0x0409, QStringLiteral("Arial"));
    });
    list.LanguageButton()->click();
    EXPECT_EQ(runs, 1);
    // One language from the start, one added by the test and one by the handler make three.
    EXPECT_EQ(list.LanguageCombo()->count(), 3);
    EXPECT_EQ(list.LanguageCombo()->currentIndex(), 1);

    list.accept();
    EXPECT_EQ(m_pProject->GetAlarmTable().m_Language, 1);
    EXPECT_EQ(m_pProject->GetAlarmTable().m_FontFace, face);
}

}  // namespace
