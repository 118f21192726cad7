// The new-screen and copy-screen dialogs, filled in as a user fills them.
#include "editor/dialogs/ScreenNumberDlgs.h"

#include "editor/controls/NumEdit.h"
#include "editor/prompt/ScriptedPrompts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Types the number over the edit's text and presses OK.
void TypeNumberAndAccept(QDialog& a_Dialog, CNumEdit* a_pEdit, const QString& a_Typed)
{
    a_Dialog.show();
    a_pEdit->selectAll();
    QTest::keyClicks(a_pEdit, a_Typed);
    a_Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// A key that would leave the range is refused with the range message and
// leaves the number as it stood before that key.
TEST(ScreenNumberDlgs, NumberRanges)
{
    const QString newRange = QStringLiteral("输入越界,可输入范围 ( 1-65534 )");
    const QString copyRange = QStringLiteral("输入越界,可输入范围 ( 1-65535 )");
    const struct {
        const char* m_pName;
        bool m_bCopy;
        bool m_bOldMode;
        const char* m_pTyped;
        int m_Expected;
        QString m_Message;  // empty: none
    } cases[] = {
        {"new screen 12", false, false, "12", 12, {}},
        {"new screen 65534", false, false, "65534", 65534, {}},
        {"new screen refuses 65535", false, false, "65535", 6553, newRange},
        {"new screen refuses 0", false, false, "0", 1, {}},
        {"old project mode allows only 65535", false, true, "12", 65535, {}},
        {"copy accepts 65535", true, false, "65535", 65535, {}},
        {"copy refuses 70000", true, false, "70000", 7000, copyRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pName);
        CScriptedPrompts prompts;
        CScopedPromptService use(&prompts);
        if (c.m_bCopy) {
            CCopyFrameDlg dialog;
            dialog.SetSourceNumber(3);
            dialog.SetTargetNumber(1);
            TypeNumberAndAccept(dialog, dialog.NumberEdit(), QString::fromLatin1(c.m_pTyped));
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.GetTargetNumber(), c.m_Expected);
            EXPECT_EQ(dialog.GetSourceNumber(), 3);
        } else {
            CNewFrameDlg dialog(nullptr, c.m_bOldMode);
            dialog.SetScreenNumber(1);
            TypeNumberAndAccept(dialog, dialog.NumberEdit(), QString::fromLatin1(c.m_pTyped));
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.GetScreenNumber(), c.m_Expected);
        }
        EXPECT_EQ(prompts.Messages(), c.m_Message.isEmpty() ? QStringList() : QStringList{c.m_Message});
    }
}

// Typing into a dialog just opened replaces the number it offers.
TEST(ScreenNumberDlgs, TheOfferedNumberIsTypedOver)
{
    CScriptedPrompts prompts;
    CScopedPromptService use(&prompts);
    CNewFrameDlg newDialog(nullptr, false);
    newDialog.SetScreenNumber(3);
    CCopyFrameDlg copyDialog;
    copyDialog.SetTargetNumber(4);
    for (QDialog* pDialog : {static_cast<QDialog*>(&newDialog), static_cast<QDialog*>(&copyDialog)}) {
        pDialog->show();
        QApplication::setActiveWindow(pDialog);
        CNumEdit* pEdit = pDialog->findChild<CNumEdit*>();
        pEdit->setFocus(Qt::ActiveWindowFocusReason);
        QTest::keyClicks(pEdit, QStringLiteral("12"));
        pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }
    EXPECT_EQ(newDialog.GetScreenNumber(), 12);
    EXPECT_EQ(copyDialog.GetTargetNumber(), 12);
    EXPECT_TRUE(prompts.Messages().isEmpty());
}

TEST(ScreenNumberDlgs, DescriptionAndCancel)
{
    CNewFrameDlg dialog;
    dialog.SetScreenNumber(0x10007);  // low 16 bits
    EXPECT_EQ(dialog.NumberEdit()->text(), QStringLiteral("7"));
    TypeNumberAndAccept(dialog, dialog.NumberEdit(), QStringLiteral("9"));
    EXPECT_EQ(dialog.GetDescription(), QString());
    EXPECT_EQ(dialog.GetScreenNumber(), 9);

    CNewFrameDlg named;
    named.show();
    named.DescriptionEdit()->insert(QStringLiteral("主画面"));
    named.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(named.GetDescription(), QStringLiteral("主画面"));

    CCopyFrameDlg copy;
    copy.SetTargetNumber(5);
    copy.show();
    copy.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(copy.result(), QDialog::Rejected);
    EXPECT_EQ(copy.GetTargetNumber(), 5);
}

}  // namespace
