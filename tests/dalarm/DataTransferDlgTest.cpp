// The data-transfer dialogs: a new transfer and its trigger, the period and
// the width, and the list's working copy that OK writes back and Cancel drops.
#include "SettingsDialogFixture.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/controls/AddressDlg.h"
#include "editor/controls/NumEdit.h"
#include "editor/dialogs/DataTransferDlg.h"
#include "editor/dialogs/DataTransferListDlg.h"
#include "model/strings/StringTable.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// The first tests use the dialog of one transfer: they click and type, accept, and read the
// outcome with StoreItem. The later ones use the list, built directly on the project, and the last
// one reaches it through the frame's command. The list's item dialogs are answered by a function
// given to SetDialogRunner.
class DataTransferDlgTest : public CSettingsDialogTest {
protected:
    // The digits go in as key presses, so the edit judges the number after each one as it does for
    // a user. Selecting all first lets the first digit replace the old number.
    static void TypeNumber(CNumEdit* a_pEdit, const QString& a_Digits)
    {
        a_pEdit->selectAll();
        QTest::keyClicks(a_pEdit, a_Digits);
    }
    // Builds a timed transfer between the panel's own registers. a_Source is the number on both
    // sides and only the register name differs: 5 and 3 give LW5 to RW5 with length 3. The count
    // keeps its default, which the list shows as 0.
    static CDataTransferItem MakeTransfer(int a_Source, int a_Length)
    {
        CDataTransferItem item;
        item.m_Timed = true;
        item.m_Period = 10;
        item.m_Length = quint16(a_Length);
        for (CAddr* pAddress : {&item.m_Source, &item.m_Destination}) {
            pAddress->Reset(CAddr::WidthWord, true);
            pAddress->SetAddress(a_Source);
        }
        item.m_Destination.SetRegName(QStringLiteral("RW"));
        return item;
    }
};

TEST_F(DataTransferDlgTest, ANewTransferIsNeitherTimedNorTriggeredUntilTheUserChooses)
{
    CDataTransferDlg dialog;
    // A child of a dialog that is not shown is never visible, so without show() the check of the
    // trigger page below would prove nothing.
    dialog.show();
    EXPECT_FALSE(dialog.TimedRadio()->isChecked());
    EXPECT_FALSE(dialog.TriggeredRadio()->isChecked());
    EXPECT_FALSE(dialog.TriggerPage()->isVisible());
    // Index -1 means that no trigger type is chosen at all, not that the first one is.
    EXPECT_EQ(dialog.TriggerTypeCombo()->currentIndex(), -1);
    EXPECT_FALSE(dialog.TriggerTypeCombo()->isEnabled());
    EXPECT_FALSE(dialog.CountEdit()->isEnabled());
    EXPECT_EQ(dialog.PeriodEdit()->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.CountEdit()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.LengthEdit()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.ScreenCombo()->currentText(), QStringLiteral("0"));
    EXPECT_TRUE(dialog.BitRadio()->isChecked());

    // OK accepts a transfer without any trigger; it is stored as not timed and with TriggerNone.
    dialog.accept();
    CDataTransferItem item;
    dialog.StoreItem(item);
    EXPECT_FALSE(item.m_Timed);
    EXPECT_EQ(item.m_TriggerType, CDataTransferItem::TriggerNone);
    EXPECT_EQ(item.m_Period, 10);
    EXPECT_EQ(item.m_Count, 1);
    EXPECT_EQ(item.m_Length, 1);

    // The first choice of the register trigger proposes "OFF->ON".
    CDataTransferDlg triggered;
    triggered.show();
    triggered.TriggeredRadio()->click();
    EXPECT_EQ(triggered.TriggerTypeCombo()->currentText(), QStringLiteral("OFF->ON"));
    EXPECT_TRUE(triggered.TriggerPage()->isVisible());
    EXPECT_TRUE(triggered.CountEdit()->isEnabled());
    // This replaces the proposed type: entry 2 is stored as TriggerEither.
    Choose(triggered.TriggerTypeCombo(), 2);
    Choose(triggered.ScreenCombo(), QStringLiteral("10"));
    triggered.accept();
    triggered.StoreItem(item);
    EXPECT_EQ(item.m_TriggerType, CDataTransferItem::TriggerEither);
    EXPECT_EQ(item.m_Screen, 10);
    EXPECT_EQ(item.m_Trigger.GetWidth(), CAddr::WidthBit);
}

TEST_F(DataTransferDlgTest, ThePeriodIsKeptAcrossTheTriggerChoice)
{
    CDataTransferDlg dialog;
    dialog.TimedRadio()->click();
    // 25 differs from the default 10, so the stored period below can only come from this typing.
    TypeNumber(dialog.PeriodEdit(), QStringLiteral("25"));
    dialog.TriggeredRadio()->click();
    dialog.accept();
    CDataTransferItem item;
    dialog.StoreItem(item);
    EXPECT_FALSE(item.m_Timed);
    // The type was never picked here; it is the one proposed by the click on the radio button.
    EXPECT_EQ(item.m_TriggerType, CDataTransferItem::TriggerRising);
    EXPECT_EQ(item.m_Period, 25);

    // A period typed for a triggered transfer (the copies after an edge
    // follow it) is stored too.
    CDataTransferDlg edit;
    edit.LoadItem(item);
    EXPECT_TRUE(edit.TriggeredRadio()->isChecked());
    EXPECT_EQ(edit.TriggerTypeCombo()->currentText(), QStringLiteral("OFF->ON"));
    TypeNumber(edit.PeriodEdit(), QStringLiteral("7"));
    edit.accept();
    edit.StoreItem(item);
    EXPECT_EQ(item.m_Period, 7);

    // Back to timed: the trigger type goes.
    CDataTransferDlg timed;
    // The item comes in with the rising trigger from the steps above, so TriggerNone at the end
    // shows that StoreItem resets it.
    timed.LoadItem(item);
    timed.TimedRadio()->click();
    timed.accept();
    timed.StoreItem(item);
    EXPECT_TRUE(item.m_Timed);
    EXPECT_EQ(item.m_TriggerType, CDataTransferItem::TriggerNone);
}

TEST_F(DataTransferDlgTest, TheDataTypeSetsTheWidthOfSourceAndDestination)
{
    CDataTransferDlg dialog;
    // A new transfer copies bits, so this click really changes the type.
    dialog.WordRadio()->click();
    EXPECT_EQ(dialog.SourcePage()->GetElement()->GetWidth(), CAddr::WidthWord);
    EXPECT_EQ(dialog.DestinationPage()->GetElement()->GetWidth(), CAddr::WidthWord);
    EXPECT_EQ(dialog.SourcePage()->TypeCombo()->currentText(), QStringLiteral("D"));
    // The trigger address is not part of the data and stays a bit, whatever the data type is.
    EXPECT_EQ(dialog.TriggerPage()->GetElement()->GetWidth(), CAddr::WidthBit);
    // The edit sees 1, then 12, then 129. Only the last step goes over the limit, so the 9 is
    // refused and 12 remains.
    TypeNumber(dialog.LengthEdit(), QStringLiteral("129"));
    EXPECT_EQ(dialog.LengthEdit()->text(), QStringLiteral("12"));  // refused with the range message
    // Switching back turns both addresses into bits again and leaves the length of 12 alone.
    dialog.BitRadio()->click();
    dialog.accept();
    CDataTransferItem item;
    dialog.StoreItem(item);
    EXPECT_EQ(item.m_Source.GetWidth(), CAddr::WidthBit);
    EXPECT_EQ(item.m_Destination.GetWidth(), CAddr::WidthBit);
    EXPECT_EQ(item.m_Length, 12);
}

TEST_F(DataTransferDlgTest, TheListWritesItsWorkingCopyOnOkOnly)
{
    CDataTransferTable& table = m_pProject->GetDataTransferTable();
    table.AddItem(MakeTransfer(5, 3));
    CDataTransferListDlg list(*m_pProject);
    list.show();
    ASSERT_EQ(list.List()->rowCount(), 1);
    // After the row number and the trigger come source, destination, length and count.
    EXPECT_EQ(Row(list.List(), 0), (QStringList{"0", "定时触发", "LW5", "RW5", "3", "0", "0"}));

    // A new transfer that is neither timed nor triggered has an empty trigger column.
    list.SetDialogRunner([](QDialog& a_Dialog) {
        // The item dialog is accepted as it comes up, so the new row shows its defaults: X0 to X0,
        // length 1 and count 1.
        a_Dialog.accept();
        return true;
    });
    list.AddButton()->click();
    ASSERT_EQ(list.List()->rowCount(), 2);
    EXPECT_EQ(Row(list.List(), 1), (QStringList{"1", "", "X0", "X0", "1", "1", "0"}));
    // The same defaults give an equal transfer, which is refused. The project's table still has
    // one entry, because the second row exists only in the working copy.
    list.AddButton()->click();
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61266)});
    EXPECT_EQ(table.m_Items.size(), 1u);

    // Modify: only the count differs, so it is another transfer.
    list.SetDialogRunner([](QDialog& a_Dialog) {
        auto& item = static_cast<CDataTransferDlg&>(a_Dialog);
        // The radio button comes first: the count is disabled until the register trigger is chosen
        // and would not take the keys.
        item.TriggeredRadio()->click();
        TypeNumber(item.CountEdit(), QStringLiteral("4"));
        item.accept();
        return true;
    });
    list.SelectRow(0);
    list.ModifyButton()->click();
    EXPECT_EQ(Row(list.List(), 0).mid(1, 1), QStringList{"寄存器触发"});
    EXPECT_EQ(Row(list.List(), 0)[5], QStringLiteral("4"));

    list.OkButton()->click();
    EXPECT_EQ(list.result(), QDialog::Accepted);
    // OK writes both rows, the changed one still in first place.
    ASSERT_EQ(table.m_Items.size(), 2u);
    EXPECT_EQ(table.m_Items[0].m_Count, 4);
    EXPECT_EQ(table.m_Items[0].m_TriggerType, CDataTransferItem::TriggerRising);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DataTransferDlgTest, CancelDropsTheChangesAfterAsking)
{
    CDataTransferTable& table = m_pProject->GetDataTransferTable();
    table.AddItem(MakeTransfer(5, 3));
    table.AddItem(MakeTransfer(6, 3));
    {
        // Unchanged: closes at once.
        CDataTransferListDlg list(*m_pProject);
        // With nothing changed, Cancel asks no question.
        list.show();
        list.reject();
        EXPECT_FALSE(list.isVisible());
        EXPECT_TRUE(m_Prompts.Messages().isEmpty());
    }
    // This second list is built anew from the project, so nothing of the one above carries over.
    CDataTransferListDlg list(*m_pProject);
    list.show();
    // Without a selected row Delete only shows a message and removes nothing.
    list.DeleteButton()->click();
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61262)});
    list.SelectRow(1);
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    list.DeleteButton()->click();
    EXPECT_EQ(list.List()->rowCount(), 1);

    // The record is emptied so that the check below sees the question of Cancel alone.
    m_Prompts.Clear();
    m_Prompts.QueueAnswer(EPromptAnswer::No);
    list.reject();
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61267)});
    EXPECT_TRUE(list.isVisible());
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    list.reject();
    EXPECT_FALSE(list.isVisible());
    // The row was deleted from the working copy only, so the project still has both transfers.
    EXPECT_EQ(table.m_Items.size(), 2u);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(DataTransferDlgTest, TheCommandRunsTheListOnTheOpenProject)
{
    m_pProject->GetDataTransferTable().AddItem(MakeTransfer(5, 3));
    // -1 cannot be a row count, so the final check also fails if the function below never ran.
    int rows = -1;
    // Execute() does not return while the modal list is open. The timer is therefore set
    // beforehand and fires inside the list's own event loop, where the list is the active modal
    // widget. The reference to rows stays valid, since Execute() returns only after the list is
    // closed.
    QTimer::singleShot(0, [&rows] {
        auto* pList = qobject_cast<CDataTransferListDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(pList, nullptr);
        rows = pList->List()->rowCount();
        // Closing the list lets Execute() return; nothing was changed, so no question gets in the
        // way.
        pList->reject();
    });
    EXPECT_TRUE(m_pFrame->Commands().Execute(kCmdDataTransferSettings));
    EXPECT_EQ(rows, 1);
}

}  // namespace
