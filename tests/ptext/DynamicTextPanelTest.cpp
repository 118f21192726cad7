// The dynamic-text panel as the user works with it: the state table checks
// each value against the register's width, and the data type and font
// changes ask before they drop state texts.
#include "TextPanelFixture.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/GridCtrl.h"
#include "editor/panels/DynamicTextPropDlg.h"
#include "model/element/DynamicText.h"

#include <QCheckBox>
#include <QHeaderView>

namespace {

// Ids in the string table. The tests compare the prompts with the texts loaded for them, not with
// literals.
constexpr int kBitStatesQuestion = 262;
constexpr int kAsciiQuestion = 264;
constexpr int kCutQuestion = 61273;

// Holds one dynamic text on a word address and the panel that edits it. The base class supplies
// the view and the prompt record that the tests inspect.
class DynamicTextPanelTest : public CTextPanelTestBase {
protected:
    DynamicTextPanelTest()
    {
        m_Text.m_Addr.SetWidth(CAddr::WidthWord);
        m_Text.m_Addr.SetPort(-1);
        m_Text.m_Addr.SetRegName(QStringLiteral("LW"));
        // Off the left edge, so that a text as wide as the display has to move the part.
        m_Text.SetLeft(20);
        m_View.m_pPanel = &m_Panel;
        m_Panel.resize(550, 360);
        m_Panel.show();
    }

    // States count from 1 and grid rows from 0, so state 1 is row 0 and state 256 is row 255. The
    // size is recalculated here because writing to a state directly bypasses the panel.
    void SetState(int a_State, const QString& a_Value, const QString& a_Text)
    {
        m_Text.GetState(a_State)->SetValueText(a_Value);
        m_Text.GetState(a_State)->SetText(a_Text);
        m_Text.RecalcSize();
    }

    // Call it after the states are set, so the table loads them. The loops below also rely on it
    // to start a case with an empty prompt record.
    void Attach() { AttachPart(m_Panel, m_Text); }

    CGridCtrl& Grid() { return *m_Panel.StateGrid(); }

    // Declared before the panel, so it is destroyed after the panel that points to it.
    CDynamicText m_Text;
    CDynamicTextPropDlg m_Panel;
};

TEST_F(DynamicTextPanelTest, LoadingFillsTheStateTableAndMarksNothing)
{
    SetState(1, QStringLiteral("0"), QStringLiteral("停止"));
    SetState(2, QStringLiteral("1"), QStringLiteral("运行"));
    SetState(256, QStringLiteral("9"), QStringLiteral("Last"));
    m_Text.SetAlignment(CDynamicText::AlignCentre);
    m_Panel.SetElement(&m_Text);
    SavePanelPicture(m_Panel, QStringLiteral("dynamic_text_panel.png"));

    EXPECT_EQ(m_Panel.DataTypeCombo()->currentText(), QStringLiteral("字地址"));
    EXPECT_EQ(m_Panel.AlignmentCombo()->currentText(), QStringLiteral("居中"));
    EXPECT_EQ(m_Panel.SizeCombo()->currentText(), QStringLiteral("16"));
    ASSERT_EQ(Grid().rowCount(), 256);
    EXPECT_EQ(Grid().horizontalHeaderItem(0)->text(), QStringLiteral("数值"));
    EXPECT_EQ(Grid().horizontalHeaderItem(1)->text(), QStringLiteral("内容"));
    EXPECT_EQ(Grid().horizontalHeader()->height(), 25);
    EXPECT_EQ(Grid().CellText(0, 0), QStringLiteral("0"));
    EXPECT_EQ(Grid().CellText(1, 1), QStringLiteral("运行"));
    EXPECT_EQ(Grid().CellText(255, 1), QStringLiteral("Last"));
    EXPECT_EQ(Grid().CellText(2, 0), QString());
    EXPECT_EQ(m_Panel.AddressPage()->GetElement(), &m_Text.m_Addr);
    // The part keeps its face under the name it was stored with.
    EXPECT_EQ(m_Text.GetFontFace(), QStringLiteral("宋体"));
    EXPECT_TRUE(m_Panel.FontCombo()->currentText() == QStringLiteral("宋体") ||
                m_Panel.FontCombo()->currentText() == QStringLiteral("SimSun"))
        << m_Panel.FontCombo()->currentText().toStdString();
    EXPECT_EQ(m_View.m_ElementChanged, 0);
    EXPECT_FALSE(m_View.m_bModified);
    EXPECT_TRUE(m_Prompts.Calls().empty());

    // A bit address loads as such, and the table follows another part.
    CDynamicText other;
    other.m_Addr.SetWidth(CAddr::WidthBit);
    m_Panel.SetElement(&other);
    EXPECT_EQ(m_Panel.DataTypeCombo()->currentText(), QStringLiteral("位地址"));
    EXPECT_EQ(Grid().CellText(1, 1), QString());
}

TEST_F(DynamicTextPanelTest, SwitchingToABitAddressAsksBeforeDroppingTheHigherStates)
{
    // 2 is the first value a bit cannot take.
    for (const QString& third : {QStringLiteral("5"), QStringLiteral("2")}) {
        for (const EPromptAnswer answer : {EPromptAnswer::Yes, EPromptAnswer::No}) {
            const bool bYes = answer == EPromptAnswer::Yes;
            SCOPED_TRACE(testing::Message() << third.toStdString() << " " << bYes);
            m_Text.m_Addr.SetWidth(CAddr::WidthWord);
            SetState(1, QStringLiteral("0"), QStringLiteral("OFF"));
            SetState(2, QStringLiteral("1"), QStringLiteral("ON"));
            SetState(3, third, QStringLiteral("FAULT"));
            Attach();
            m_Prompts.QueueAnswer(answer);
            Choose(m_Panel.DataTypeCombo(), 0);

            EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(kBitStatesQuestion)});
            EXPECT_EQ(m_Prompts.Calls()[0].m_Buttons, EPromptButtons::YesNo);
            EXPECT_EQ(m_Text.m_Addr.GetWidth(), bYes ? CAddr::WidthBit : CAddr::WidthWord);
            EXPECT_EQ(m_Panel.DataTypeCombo()->currentIndex(), bYes ? 0 : 1);
            EXPECT_EQ(m_Text.GetState(3)->GetValueText(), bYes ? QString() : third);
            EXPECT_EQ(m_Text.GetState(3)->GetText(), bYes ? QString() : QStringLiteral("FAULT"));
            EXPECT_EQ(Grid().CellText(2, 1), bYes ? QString() : QStringLiteral("FAULT"));
            EXPECT_EQ(m_Text.GetState(2)->GetText(), QStringLiteral("ON"));
            if (bYes) {
                EXPECT_EQ(m_Text.GetWidth(), m_Text.GetMaxTextWidth());
                EXPECT_TRUE(m_View.m_bModified);
            }
        }
    }

    // With nothing above 1 a word address becomes a bit address without a question.
    m_Prompts.Clear();
    m_Text.GetState(3)->SetValueText(QString());
    Choose(m_Panel.DataTypeCombo(), 0);
    EXPECT_EQ(m_Text.m_Addr.GetWidth(), CAddr::WidthBit);
    EXPECT_TRUE(m_Prompts.Calls().empty());
    Choose(m_Panel.DataTypeCombo(), 1);
    EXPECT_EQ(m_Text.m_Addr.GetWidth(), CAddr::WidthWord);
}

TEST_F(DynamicTextPanelTest, AStateValueAboveTheRegisterIsRefusedWithTheRange)
{
    // Each width is tried at its limit and one above: 65535 and 65536 for a word, 1 and 2 for a
    // bit. The 23-digit value doesn't fit into 64 bits either, and must be refused with the same
    // range instead of wrapping to a small number.
    struct {
        int m_Width;
        const char* m_pTyped;
        bool m_bAccepted;
        const char* m_pRange;
    } const cases[] = {
        {CAddr::WidthWord, "65535", true, nullptr},
        {CAddr::WidthWord, "65536", false, "输入越界,可输入范围 ( 0-65535 )"},
        {CAddr::WidthWord, "99999999999999999999999", false, "输入越界,可输入范围 ( 0-65535 )"},
        {CAddr::WidthBit, "1", true, nullptr},
        {CAddr::WidthBit, "2", false, "输入越界,可输入范围 ( 0-1 )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pTyped);
        m_Text.m_Addr.SetWidth(c.m_Width);
        SetState(4, QStringLiteral("0"), QStringLiteral("ZERO"));
        Attach();
        TypeIntoCell(Grid(), 3, 0, QString::fromLatin1(c.m_pTyped));

        // A refused value puts the old "0" back in both the state and the cell, and the state's
        // text is untouched.
        const QString stored = c.m_bAccepted ? QString::fromLatin1(c.m_pTyped) : QStringLiteral("0");
        EXPECT_EQ(m_Text.GetState(4)->GetValueText(), stored);
        EXPECT_EQ(Grid().CellText(3, 0), stored);
        EXPECT_EQ(m_Text.GetState(4)->GetText(), QStringLiteral("ZERO"));
        if (c.m_bAccepted) {
            EXPECT_TRUE(m_Prompts.Calls().empty());
        } else {
            // Stops the test here if the count is wrong, because the next lines index the first
            // call.
            ASSERT_EQ(m_Prompts.Calls().size(), 1u);
            EXPECT_EQ(m_Prompts.Calls()[0].m_Text, QString::fromUtf8(c.m_pRange));
            EXPECT_EQ(m_Prompts.Calls()[0].m_Caption, QStringLiteral("输入越界"));
        }
    }
}

TEST_F(DynamicTextPanelTest, EmptyingAValueCellEmptiesTheStateText)
{
    SetState(1, QStringLiteral("0"), QStringLiteral("OFF"));
    SetState(2, QStringLiteral("1"), QStringLiteral("RUNNING"));
    Attach();
    // Measured while "RUNNING" is the widest text, to compare with the width once it is gone.
    const int wide = m_Text.GetWidth();
    TypeIntoCell(Grid(), 1, 0, QString());

    EXPECT_FALSE(m_Text.GetState(2)->IsUsed());
    EXPECT_EQ(m_Text.GetState(2)->GetText(), QString());
    EXPECT_EQ(Grid().CellText(1, 1), QString());
    EXPECT_LT(m_Text.GetWidth(), wide);  // "OFF" is the widest text left
    EXPECT_TRUE(m_View.m_bModified);
}

TEST_F(DynamicTextPanelTest, ACellLeftBeingEditedStaysWithItsOwnPart)
{
    SetState(1, QStringLiteral("0"), QStringLiteral("OFF"));
    CDynamicText next;
    // The same address and value as the first part, so only the text tells the two apart.
    next.m_Addr = m_Text.m_Addr;
    next.GetState(1)->SetValueText(QStringLiteral("0"));
    next.GetState(1)->SetText(QStringLiteral("STOP"));
    next.RecalcSize();
    Attach();
    const QModelIndex cell = Grid().model()->index(0, 1);
    Grid().setCurrentIndex(cell);
    // Opens a real editor in the text cell. The text typed below is not confirmed with Return, so
    // the edit is still pending when the part changes.
    Grid().edit(cell);
    auto* pEditor = qobject_cast<QLineEdit*>(Grid().indexWidget(cell));
    ASSERT_NE(pEditor, nullptr);
    TypeOver(pEditor, QStringLiteral("ON"));

    // Another dynamic text is selected before the edit is finished.
    m_Panel.SetElement(&next);
    // If an editor is still open after the switch, Return forces a late commit, which must not
    // write "ON" into the new part.
    if (auto* pOpen = qobject_cast<QLineEdit*>(Grid().indexWidget(cell)))
        QTest::keyClick(pOpen, Qt::Key_Return);
    // Lets queued editor events run before the texts are compared.
    QApplication::processEvents();

    EXPECT_EQ(m_Text.GetState(1)->GetText(), QStringLiteral("ON"));
    EXPECT_EQ(next.GetState(1)->GetText(), QStringLiteral("STOP"));
    EXPECT_EQ(Grid().CellText(0, 1), QStringLiteral("STOP"));
}

TEST_F(DynamicTextPanelTest, AStateTextIsCutToTheDisplay)
{
    m_Text.SetFontSize(2);
    m_Text.SetUseDotMatrixFont(true);  // 8-pixel cells: 24 fit into 192 pixels
    Attach();
    // 30 cells of 8 pixels need 240 pixels, so the text is cut to 24 characters, which is 192.
    // Typing cuts without a question, unlike a change of font size.
    TypeIntoCell(Grid(), 5, 1, QString(30, u'W'));
    EXPECT_EQ(m_Text.GetState(6)->GetText(), QString(24, u'W'));
    EXPECT_EQ(Grid().CellText(5, 1), QString(24, u'W'));
    EXPECT_EQ(m_Text.GetWidth(), 192);
    // Left was 20, and 20 + 192 = 212 would run past the right edge.
    EXPECT_EQ(m_Text.GetLeft(), 0);  // pushed back inside the display
    EXPECT_TRUE(m_Prompts.Calls().empty());
    EXPECT_TRUE(m_View.m_bModified);
}

TEST_F(DynamicTextPanelTest, ASizeChangeAsksBeforeDroppingOrCuttingAndNoUndoesIt)
{
    for (const CSizeChangeCase& c : SizeChangeCases()) {
        SCOPED_TRACE(c.m_pName);
        // Short enough to survive any of the size changes, which shows that only the affected
        // state is altered.
        SetState(1, QStringLiteral("0"), QStringLiteral("OK"));
        SetState(7, QStringLiteral("6"), c.m_Text);
        m_Text.SetUseDotMatrixFont(c.m_bDotMatrix);
        m_Text.SetFontSize(c.m_From);
        Attach();
        m_Prompts.QueueAnswer(c.m_Answer);
        // m_To is the size picked and m_Size the one expected afterwards. They differ when the
        // answer is No, and then the combo has to go back as well.
        Choose(m_Panel.SizeCombo(), c.m_To);

        EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(c.m_bAsciiQuestion ? kAsciiQuestion : kCutQuestion)});
        EXPECT_EQ(m_Text.GetFontSize(), c.m_Size);
        EXPECT_EQ(m_Panel.SizeCombo()->currentIndex(), c.m_Size);
        EXPECT_EQ(m_Text.GetState(7)->GetText(), c.m_Result);
        EXPECT_EQ(Grid().CellText(6, 1), c.m_Result);
        EXPECT_EQ(m_Text.GetState(1)->GetText(), QStringLiteral("OK"));
        EXPECT_LE(m_Text.GetWidth(), 192);
        // The check box must follow what the part reports after the change, not the setting the
        // case began with.
        EXPECT_EQ(m_Panel.DotMatrixCheck()->isChecked(), m_Text.UsesDotMatrixFont());
    }
}

TEST_F(DynamicTextPanelTest, AlignmentAndTheDotMatrixCheck)
{
    // Mixed text: agreeing to the dot-matrix font drops the two Chinese characters and keeps the
    // space, leaving " ON".
    SetState(1, QStringLiteral("0"), QStringLiteral("电机 ON"));
    m_Text.SetFontSize(1);
    Attach();
    Choose(m_Panel.AlignmentCombo(), 1);
    EXPECT_EQ(m_Text.GetAlignment(), CDynamicText::AlignRight);
    // Exactly one change notice for one choice, so loading the panel must not have left any in the
    // count.
    EXPECT_EQ(m_View.m_ElementChanged, 1);

    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    // A click goes through the same signal as the user's; setChecked would not emit clicked.
    m_Panel.DotMatrixCheck()->click();
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(kAsciiQuestion)});
    EXPECT_TRUE(m_Text.GetUseDotMatrixFlag());
    EXPECT_EQ(m_Text.GetState(1)->GetText(), QStringLiteral(" ON"));
    EXPECT_EQ(Grid().CellText(0, 1), QStringLiteral(" ON"));
    // Three characters remain, at 6 pixels each in this size, which makes 18.
    EXPECT_EQ(m_Text.GetWidth(), 18);
    EXPECT_FALSE(m_Panel.FontCombo()->isEnabled());
}

}  // namespace
