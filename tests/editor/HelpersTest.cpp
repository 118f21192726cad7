#include "EditorFixture.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/controls/ComboFillers.h"
#include "editor/controls/ControlHelpers.h"
#include "editor/controls/NoReturnDlg.h"
#include "editor/document/EditorHelpers.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "model/ports/CommuUtils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Reads the rows from top to bottom, so a comparison with a list checks the order as well as the
// texts.
QStringList Items(const QComboBox& a_Combo)
{
    QStringList items;
    for (int i = 0; i < a_Combo.count(); ++i)
        items.append(a_Combo.itemText(i));
    return items;
}

TEST(ControlHelpersTest, DecimalTextsOfThePanels)
{
    // Zeros go only when they follow a decimal point: "120" keeps its zero, while "100." loses
    // nothing but the bare point.
    const std::pair<const char*, const char*> trimmed[] = {
        {"12.000", "12"}, {"120", "120"}, {"0.50", "0.5"}, {"12.500000", "12.5"}, {"3.000000", "3"}, {"100.", "100"},
    };
    for (const auto& [text, expected] : trimmed)
        EXPECT_EQ(CNoReturnDlg::TrimTrailingZeros(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
    // The fraction is cut, not rounded: 12.75 gives 12, not 13.
    EXPECT_EQ(CNoReturnDlg::TruncateAtDecimalPoint(QStringLiteral("12.75")), QStringLiteral("12"));
    EXPECT_EQ(CNoReturnDlg::TruncateAtDecimalPoint(QStringLiteral("7")), QStringLiteral("7"));
}

TEST(ControlHelpersTest, EnterAndEscapeLeaveAPanelOpen)
{
    CNoReturnDlg panel;
    auto* pEdit = new QLineEdit(&panel);
    auto* pOk = new QPushButton(QStringLiteral("OK"), &panel);
    // A plain QDialog clicks its default button on Enter, so without this line the bClicked check
    // would prove little.
    pOk->setDefault(true);
    bool bClicked = false;
    QObject::connect(pOk, &QPushButton::clicked, [&] { bClicked = true; });
    auto* pLayout = new QVBoxLayout(&panel);
    pLayout->addWidget(pEdit);
    pLayout->addWidget(pOk);
    panel.show();
    QApplication::setActiveWindow(&panel);
    // The edit gets keyboard focus only in an active window, so the test stops here if activation
    // fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    pEdit->setFocus();
    bool bReturnReached = false;
    QObject::connect(pEdit, &QLineEdit::returnPressed, [&] { bReturnReached = true; });
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(pEdit, key);
        EXPECT_TRUE(panel.isVisible()) << key;
    }
    // The panel must not swallow Enter before the edit has seen it, as returnPressed still has to
    // fire.
    EXPECT_TRUE(bReturnReached);
    EXPECT_FALSE(bClicked);
    // QDialog::Rejected is 0 too, so this excludes an accept; a reject by Escape is caught by the
    // visibility check in the loop.
    EXPECT_EQ(panel.result(), 0);
}

TEST(ControlHelpersTest, ComboSelectionsAndTexts)
{
    QComboBox combo;
    // An empty combo has no current row: its text reads as empty and its data as the fallback
    // passed in, here 9.
    EXPECT_TRUE(GetComboText(&combo).isEmpty());
    EXPECT_EQ(GetComboSelData(&combo, 9), QVariant(9));
    // With true the rows keep the order of the list; the sorted combo further down passes false.
    FillComboFromList(&combo, {QStringLiteral("RS485"), QStringLiteral("RS232"), QStringLiteral("CAN")}, true);
    EXPECT_EQ(Items(combo), (QStringList{QStringLiteral("RS485"), QStringLiteral("RS232"), QStringLiteral("CAN")}));
    combo.setItemData(1, 232);

    // The start of a text is enough to select it: "RS2" passes over RS485 and finds RS232. A text
    // that no row begins with selects row 0.
    SelectComboString(&combo, QStringLiteral("RS2"));
    EXPECT_EQ(GetComboText(&combo), QStringLiteral("RS232"));
    SelectComboString(&combo, QStringLiteral("USB"));
    EXPECT_EQ(combo.currentIndex(), 0);
    SelectComboItemData(&combo, 232);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(GetComboSelData(&combo, 0), QVariant(232));
    // No row carries 485 as data, although a row's text contains it, so the selection falls back
    // to row 0.
    SelectComboItemData(&combo, 485);
    EXPECT_EQ(combo.currentIndex(), 0);
    SelectComboIndex(&combo, 2);
    EXPECT_EQ(combo.currentIndex(), 2);
    // Three rows end at index 2, so 3 is out of range and gives row 0.
    SelectComboIndex(&combo, 3);
    EXPECT_EQ(combo.currentIndex(), 0);
    // The result is the place in the list of candidates, not the combo row: USB is missing, and
    // CAN is candidate 1 though it stands in row 2. Here the whole text must match, so "RS" finds
    // nothing and gives -1.
    EXPECT_EQ(FindAnyComboString(&combo, {QStringLiteral("USB"), QStringLiteral("CAN"), QStringLiteral("RS485")}), 1);
    EXPECT_EQ(FindAnyComboString(&combo, {QStringLiteral("RS")}), -1);

    QComboBox sorted;
    FillComboFromList(&sorted, {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}, false);
    EXPECT_EQ(Items(sorted), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    QLineEdit edit;
    EXPECT_EQ(GetWindowInt(&edit), 0);
    // Fills the edit only while it is empty: 42 goes in, and the later 7 is ignored.
    SetTextIfEmpty(&edit, QStringLiteral("42"));
    EXPECT_EQ(GetWindowInt(&edit), 42);
    SetTextIfEmpty(&edit, QStringLiteral("7"));
    EXPECT_EQ(GetWindowString(&edit), QStringLiteral("42"));
}

// The lowest signed value moves up by one and the highest unsigned value down by one, so
// 4294967295 becomes 4294967294, while 2147483647 stays. Mode 0 gives base 8, the other modes
// tried give base 10; 07777 is an octal literal, 4095.
TEST(ControlHelpersTest, SpinRangeClampsTheEndsOfTheThirtyTwoBitRanges)
{
    const struct {
        qint64 min, max;
        int mode;
        CNumEditSpinRange expected;
    } cases[] = {
        {-2147483648LL, 2147483647LL, 3, {-2147483647LL, 2147483647LL, 10}},
        {0, 4294967295LL, 1, {0, 4294967294LL, 10}},
        {0, 07777, 0, {0, 07777, 8}},
        {0, 0xFFFF, 2, {0, 0xFFFF, 10}},
    };
    for (const auto& c : cases) {
        const CNumEditSpinRange range = NumEditSpinRange(c.min, c.max, c.mode);
        EXPECT_EQ(range.m_Minimum, c.expected.m_Minimum);
        EXPECT_EQ(range.m_Maximum, c.expected.m_Maximum);
        EXPECT_EQ(range.m_Base, c.expected.m_Base);
    }
}

class CProjectHelpersTest : public CEditorTestBase {
protected:
    // The base class is built before m_Frame, so the lock folder's path is ready when the frame
    // asks for it.
    CProjectHelpersTest() : m_Frame(nullptr, m_LockDir.path()) {}
    CMainFrame m_Frame;
};

TEST_F(CProjectHelpersTest, FillersReadTheOpenProjectAndItsModel)
{
    QComboBox combo;
    EXPECT_EQ(GetActiveProject(), nullptr);
    FillScreenNumberCombo(&combo);
    EXPECT_EQ(combo.count(), 0);

    CRH450Project project;
    project.SetModelId(kFixtureModel);
    // Added as 12 and then 5, so the expected "5", "12" shows numeric order; sorted as text, "12"
    // would come first.
    for (quint16 number : {12, 5}) {
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(number);
        project.AddScreen(std::move(pScreen));
    }
    const QString path = m_Dir.filePath(QStringLiteral("p.QVP"));
    ASSERT_TRUE(WriteProjectFile(project, path));
    // The helpers look at the frame's open project, not at the local one, hence the way through a
    // file.
    m_Frame.OpenProject(path);
    ASSERT_NE(GetActiveProject(), nullptr);

    FillScreenNumberCombo(&combo);
    EXPECT_EQ(Items(combo), (QStringList{QStringLiteral("5"), QStringLiteral("12")}));
    // Screen 1 does not exist: not 12, whose digits begin with 1.
    SelectScreenNumber(&combo, 1);
    EXPECT_EQ(GetComboText(&combo), QStringLiteral("5"));
    SelectScreenNumber(&combo, 12);
    EXPECT_EQ(GetComboText(&combo), QStringLiteral("12"));

    // The flag leaves out the touch row. F1 then moves up to row 1 and carries 30 as item data, so
    // a row index cannot stand for the key.
    FillModelKeyCombo(&combo, false);
    EXPECT_EQ(Items(combo), (QStringList{QStringLiteral("touch"), QStringLiteral("ENT"), QStringLiteral("F1")}));
    FillModelKeyCombo(&combo, true);
    EXPECT_EQ(Items(combo), (QStringList{QStringLiteral("ENT"), QStringLiteral("F1")}));
    EXPECT_EQ(combo.itemData(1), QVariant(30));

    // The value 5 lies beyond the single language row, and the combo still shows that row.
    FillLanguageCombo(&combo, 5);
    EXPECT_EQ(combo.count(), 1);
    EXPECT_TRUE(GetComboText(&combo).startsWith(QStringLiteral("1 ")));

    // The same combo is filled again and again; the exact comparison also proves that the rows of
    // the previous filler are gone.
    FillBaudRateCombo(&combo);
    EXPECT_EQ(Items(combo), CommuUtils::BaudRateTexts());
    EXPECT_EQ(combo.currentIndex(), 0);
    FillParityCombo(&combo);
    EXPECT_EQ(Items(combo),
              (QStringList{QStringLiteral("无校验"), QStringLiteral("奇校验"), QStringLiteral("偶校验")}));
}

TEST_F(CProjectHelpersTest, NotificationsFolderChoiceAndLanguageCommand)
{
    m_Frame.OpenProject(MakeProject(QStringLiteral("p.QVP")));
    ASSERT_FALSE(m_Frame.GetDocument().IsModified());
    // No element is named, yet the open document is marked as modified.
    NotifyElementChanged(nullptr);
    EXPECT_TRUE(m_Frame.GetDocument().IsModified());

    QString folder = QStringLiteral("/start");
    // With no folder queued the question counts as cancelled: the result is false and the variable
    // keeps its value. That value is also the folder in which the next question starts.
    EXPECT_FALSE(ChooseFolder(QStringLiteral("t"), folder));
    EXPECT_EQ(folder, QStringLiteral("/start"));
    m_Prompts.QueueFolder(QStringLiteral("/chosen"));
    EXPECT_TRUE(ChooseFolder(QStringLiteral("t"), folder));
    EXPECT_EQ(folder, QStringLiteral("/chosen"));
    EXPECT_EQ(m_Prompts.CallsOf(CPromptCall::Folder).back().m_Folder, QStringLiteral("/start"));

    int runs = 0;
    // The counting handler takes the place of the frame's own. The helper is given no frame, so
    // the count also shows that it finds m_Frame by itself.
    m_Frame.Commands().SetHandler(kCmdLanguageSettings, [&runs] { ++runs; });
    SendLanguageSettingsCommand();
    EXPECT_EQ(runs, 1);
}

}  // namespace
