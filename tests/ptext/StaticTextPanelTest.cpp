// The static-text panel as the user works with it: the font rules ask before
// they drop characters, and no text grows wider than the 192-pixel display.
#include "TextPanelFixture.h"

#include "editor/panels/PositionDlg.h"
#include "editor/panels/StaticTextPropDlg.h"
#include "model/element/StaticText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// String ids of the two questions. The first is asked before characters outside ASCII are dropped,
// the second before text is cut to the display width. The tests load the text by id, so they don't
// depend on its wording.
constexpr int kAsciiQuestion = 263;
constexpr int kCutQuestion = 61273;

class StaticTextPanelTest : public CTextPanelTestBase {
protected:
    StaticTextPanelTest()
    {
        // The offset of 10 matters in the typing test, where a text as wide as the display forces
        // it back to 0.
        m_Text.SetLeft(10);
        m_Text.SetTop(4);
        m_View.m_pPanel = &m_Panel;
        m_Panel.resize(550, 360);
        m_Panel.show();
    }

    // Loading a part already reports changes and marks the document, so tests that count what the
    // user causes attach through here, where the counters are reset after the load.
    void Attach() { AttachPart(m_Panel, m_Text); }

    // Declared before the panel, so it is destroyed after it and the panel never outlives the
    // element it points to.
    CStaticText m_Text;
    CStaticTextPropDlg m_Panel;
};

TEST_F(StaticTextPanelTest, LoadingKeepsAFaceThisMachineLacksAndMarksNothing)
{
    m_Text.SetText(QStringLiteral("Motor 1"));
    m_Text.SetFontFace(QStringLiteral("No Such Face"));
    const int width = m_Text.GetWidth();
    m_Panel.SetElement(&m_Text);
    SavePanelPicture(m_Panel, QStringLiteral("static_text_panel.png"));

    EXPECT_EQ(m_Panel.TextEdit()->text(), QStringLiteral("Motor 1"));
    EXPECT_EQ(m_Panel.SizeCombo()->currentText(), QStringLiteral("16"));
    ASSERT_EQ(m_Panel.LanguageCombo()->count(), 1);
    EXPECT_EQ(m_Panel.LanguageCombo()->currentIndex(), 0);
    // The face is shown as an extra entry and stays in the part.
    ASSERT_GT(m_Panel.FontCombo()->count(), 1);
    EXPECT_EQ(m_Panel.FontCombo()->currentIndex(), m_Panel.FontCombo()->count() - 1);
    EXPECT_EQ(m_Panel.FontCombo()->currentText(), QStringLiteral("No Such Face (未安装)"));
    EXPECT_EQ(m_Text.GetFontFace(), QStringLiteral("No Such Face"));
    EXPECT_EQ(m_Text.GetWidth(), width);
    EXPECT_TRUE(m_Panel.FontCombo()->isEnabled());
    EXPECT_FALSE(m_Panel.DotMatrixCheck()->isChecked());
    EXPECT_EQ(m_Panel.PositionPage()->XEdit()->text(), QStringLiteral("10"));
    EXPECT_EQ(m_View.m_ElementChanged, 0);
    EXPECT_FALSE(m_View.m_bModified);
    EXPECT_TRUE(m_Prompts.Calls().empty());

    // Until the user picks another face; the entry is the face again.
    Choose(m_Panel.FontCombo(), 0);
    EXPECT_EQ(m_Text.GetFontFace(), m_Panel.FontCombo()->itemText(0));
    EXPECT_TRUE(m_View.m_bModified);
    Choose(m_Panel.FontCombo(), m_Panel.FontCombo()->count() - 1);
    EXPECT_EQ(m_Text.GetFontFace(), QStringLiteral("No Such Face"));
}

// A face the language offers is selected in its list, with no entry added.
TEST_F(StaticTextPanelTest, LoadingSelectsAnOfferedFaceInTheList)
{
    m_Text.SetText(QStringLiteral("Motor 1"));
    m_Text.SetFontFace(QStringLiteral("No Such Face"));
    m_Panel.SetElement(&m_Text);
    QStringList offered = ComboItems(m_Panel.FontCombo());
    offered.removeLast();  // the entry of the missing face
    if (offered.size() < 2)
        GTEST_SKIP() << "this system offers fewer than two faces";

    m_Text.SetFontFace(offered.last());
    m_Panel.SetElement(&m_Text);
    EXPECT_EQ(ComboItems(m_Panel.FontCombo()), offered);
    EXPECT_EQ(m_Panel.FontCombo()->currentIndex(), offered.size() - 1);
    EXPECT_EQ(m_Text.GetFontFace(), offered.last());
    EXPECT_FALSE(m_View.m_bModified);
}

TEST_F(StaticTextPanelTest, TheFontControlsFollowTheSize)
{
    // Expected state for each size index while the built-in font flag is set. Size 0 locks the box
    // in the checked state, sizes 1 and 2 leave the choice open, and sizes 3 and 4 uncheck it and
    // enable the language and face lists.
    struct {
        int m_Size;
        bool m_bChecked;
        bool m_bCheckEnabled;
        bool m_bFaceEnabled;
        int m_Height;
    } const cases[] = {
        {0, true, false, false, 8},  {1, true, true, false, 12},  {2, true, true, false, 16},
        {3, false, false, true, 24}, {4, false, false, true, 32},
    };
    m_Text.SetText(QStringLiteral("AB"));
    m_Text.SetUseBuiltinFont(true);
    Attach();
    // The part is attached only once, so each size is chosen from the state the previous one left
    // behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Size);
        Choose(m_Panel.SizeCombo(), c.m_Size);
        EXPECT_EQ(m_Text.GetSizeIndex(), c.m_Size);
        EXPECT_EQ(m_Text.GetHeight(), c.m_Height);
        EXPECT_EQ(m_Panel.DotMatrixCheck()->isChecked(), c.m_bChecked);
        EXPECT_EQ(m_Panel.DotMatrixCheck()->isEnabled(), c.m_bCheckEnabled);
        EXPECT_EQ(m_Panel.LanguageCombo()->isEnabled(), c.m_bFaceEnabled);
        EXPECT_EQ(m_Panel.FontCombo()->isEnabled(), c.m_bFaceEnabled);
    }
    // The flag is the stored wish, not the font in effect: at sizes 3 and 4 the box is unchecked
    // although the flag is still true.
    EXPECT_TRUE(m_Text.GetUseBuiltinFontFlag());  // the sizes never change the flag
    EXPECT_TRUE(m_View.m_bModified);
    EXPECT_TRUE(m_Prompts.Calls().empty());
}

TEST_F(StaticTextPanelTest, TheDotMatrixFontAsksBeforeDroppingChineseText)
{
    for (const EPromptAnswer answer : {EPromptAnswer::Yes, EPromptAnswer::No}) {
        const bool bYes = answer == EPromptAnswer::Yes;
        SCOPED_TRACE(bYes);
        m_Text.SetText(QStringLiteral("中文"));
        m_Text.SetSizeIndex(1);
        m_Text.SetUseBuiltinFont(false);
        Attach();
        m_Prompts.QueueAnswer(answer);
        m_Panel.DotMatrixCheck()->click();

        ASSERT_EQ(m_Prompts.Messages(), QStringList{LoadResString(kAsciiQuestion)});
        EXPECT_EQ(m_Prompts.Calls()[0].m_Buttons, EPromptButtons::YesNo);
        EXPECT_EQ(m_Text.GetUseBuiltinFontFlag(), bYes);
        EXPECT_EQ(m_Panel.DotMatrixCheck()->isChecked(), bYes);
        EXPECT_EQ(m_Panel.FontCombo()->isEnabled(), !bYes);
        const QString text = bYes ? QString() : QStringLiteral("中文");
        EXPECT_EQ(m_Text.GetText(), text);
        EXPECT_EQ(m_Panel.TextEdit()->text(), text);
        if (bYes) {
            EXPECT_EQ(m_Text.GetWidth(), 0);
        }
    }
}

TEST_F(StaticTextPanelTest, TypingStopsAtTheDisplayEdgeAndKeepsToAsciiInTheDotMatrixFont)
{
    m_Text.SetSizeIndex(2);
    m_Text.SetUseBuiltinFont(true);  // 8-pixel cells: 24 fit into 192 pixels
    Attach();
    // Thirty characters would need 30 × 8 = 240 pixels. The ones past the 24th are dropped from
    // the control and the element alike.
    TypeOver(m_Panel.TextEdit(), QString(30, u'W'));
    EXPECT_EQ(m_Text.GetText(), QString(24, u'W'));
    EXPECT_EQ(m_Panel.TextEdit()->text(), QString(24, u'W'));
    EXPECT_EQ(m_Text.GetWidth(), 192);
    // At left 10 the text would end at 10 + 192 = 202, past the edge, so the only position left is
    // 0.
    EXPECT_EQ(m_Panel.PositionPage()->XEdit()->text(), QStringLiteral("0"));  // pushed back inside
    EXPECT_EQ(m_Text.GetLeft(), 0);
    EXPECT_TRUE(m_Prompts.Calls().empty());  // no question while typing

    // The Chinese character is dropped between two accepted ones, leaving 2 × 8 = 16 pixels.
    TypeOver(m_Panel.TextEdit(), QStringLiteral("A中B"));
    EXPECT_EQ(m_Text.GetText(), QStringLiteral("AB"));
    EXPECT_EQ(m_Panel.TextEdit()->text(), QStringLiteral("AB"));
    EXPECT_EQ(m_Text.GetWidth(), 16);
    EXPECT_TRUE(m_View.m_bModified);
}

TEST_F(StaticTextPanelTest, ASizeChangeAsksBeforeDroppingOrCuttingAndNoUndoesIt)
{
    // Text, flag and size are written to the element before it is attached, so the only question
    // recorded is the one from the size choice. In the too-wide cases 32 characters fit at size 1,
    // but size 2 needs 32 × 8 = 256 pixels, so Yes keeps 24 of them.
    for (const CSizeChangeCase& c : SizeChangeCases()) {
        SCOPED_TRACE(c.m_pName);
        m_Text.SetText(c.m_Text);
        m_Text.SetUseBuiltinFont(c.m_bDotMatrix);
        m_Text.SetSizeIndex(c.m_From);
        Attach();
        m_Prompts.QueueAnswer(c.m_Answer);
        Choose(m_Panel.SizeCombo(), c.m_To);

        EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(c.m_bAsciiQuestion ? kAsciiQuestion : kCutQuestion)});
        // The expected size is the new one after Yes and the old one after No, and the list must
        // go back together with the element.
        EXPECT_EQ(m_Text.GetSizeIndex(), c.m_Size);
        EXPECT_EQ(m_Panel.SizeCombo()->currentIndex(), c.m_Size);
        EXPECT_EQ(m_Text.GetText(), c.m_Result);
        EXPECT_EQ(m_Panel.TextEdit()->text(), c.m_Result);
        EXPECT_LE(m_Text.GetWidth(), 192);
        // The box is compared with the font in effect, since the stored flag alone does not decide
        // it.
        EXPECT_EQ(m_Panel.DotMatrixCheck()->isChecked(), m_Text.UsesBuiltinFont());
    }
}

// 24 pixels are drawn in a face whatever the dot-matrix flag says: Chinese
// text that fits needs no question.
TEST_F(StaticTextPanelTest, AChineseTextGoingFrom16To24PixelsAsksNothing)
{
    for (const bool bDotMatrixFlag : {false, true}) {
        SCOPED_TRACE(bDotMatrixFlag);
        m_Text.SetText(QStringLiteral("中文"));
        m_Text.SetUseBuiltinFont(bDotMatrixFlag);
        m_Text.SetSizeIndex(2);
        Attach();
        Choose(m_Panel.SizeCombo(), 3);
        EXPECT_TRUE(m_Prompts.Calls().empty());
        EXPECT_EQ(m_Text.GetSizeIndex(), 3);
        EXPECT_EQ(m_Text.GetText(), QStringLiteral("中文"));
        EXPECT_EQ(m_Panel.TextEdit()->text(), QStringLiteral("中文"));
        EXPECT_EQ(m_Text.GetHeight(), 24);
        EXPECT_FALSE(m_Panel.DotMatrixCheck()->isChecked());
        EXPECT_TRUE(m_Panel.FontCombo()->isEnabled());
    }
}

TEST_F(StaticTextPanelTest, AFaceThatMakesTheTextTooWideAsksAndNoKeepsTheOldFace)
{
    // The narrowest and the widest face of the language for one text, with
    // a display exactly as wide as the narrow one.
    const QString text = QStringLiteral("WMWMWM");
    m_Text.SetText(text);
    m_Text.SetSizeIndex(4);
    Attach();
    QString narrow, wide;
    int narrowWidth = 0, wideWidth = 0;
    // Faces are set on the element itself, not through the list, so measuring asks no questions.
    // The empty names make the first face the starting value for both ends.
    for (int i = 0; i < m_Panel.FontCombo()->count(); ++i) {
        const QString face = m_Panel.FontCombo()->itemText(i);
        m_Text.SetFontFace(face);
        const int width = m_Text.GetWidth();
        if (narrow.isEmpty() || width < narrowWidth)
            narrow = face, narrowWidth = width;
        if (wide.isEmpty() || width > wideWidth)
            wide = face, wideWidth = width;
    }
    // With equal widths no change of face could overflow the display, and a width of 0 would give
    // no usable display size.
    if (narrowWidth == wideWidth || narrowWidth == 0)
        GTEST_SKIP() << "the faces of this system all draw the text equally wide";
    // The narrow face now fits exactly and the wide one cannot, which forces the cut question.
    CEditorSession::Get().SetDisplaySize(QSize(narrowWidth, 64));

    for (const EPromptAnswer answer : {EPromptAnswer::No, EPromptAnswer::Yes}) {
        SCOPED_TRACE(answer == EPromptAnswer::Yes);
        m_Text.SetText(text);
        m_Text.SetFontFace(narrow);
        Attach();
        // The list must start on the narrow face, or choosing the wide one might be no change at
        // all.
        ASSERT_EQ(m_Panel.FontCombo()->currentText(), narrow);
        m_Prompts.QueueAnswer(answer);
        Choose(m_Panel.FontCombo(), m_Panel.FontCombo()->findText(wide));

        EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(kCutQuestion)});
        if (answer == EPromptAnswer::No) {
            EXPECT_EQ(m_Text.GetFontFace(), narrow);
            EXPECT_EQ(m_Panel.FontCombo()->currentText(), narrow);
            EXPECT_EQ(m_Text.GetText(), text);
        } else {
            EXPECT_EQ(m_Text.GetFontFace(), wide);
            // The length after the cut depends on the installed fonts, so the test asks only for a
            // shorter beginning of the text that fits.
            EXPECT_LT(m_Text.GetText().size(), text.size());
            EXPECT_TRUE(text.startsWith(m_Text.GetText()));
            EXPECT_EQ(m_Panel.TextEdit()->text(), m_Text.GetText());
            EXPECT_LE(m_Text.GetWidth(), narrowWidth);
        }
    }
}

TEST_F(StaticTextPanelTest, TheLanguageButtonReloadsTheLanguagesAndKeepsTheFace)
{
    m_Text.SetText(QStringLiteral("AB"));
    Attach();
    // Read after Attach, because loading may replace the element's face with one from the list.
    const QString face = m_Text.GetFontFace();
    // What the languages dialog behind the button may leave: one more language.
    m_Project.GetLanguages().Append(0x0409, QStringLiteral("Microsoft Sans Serif"));
    m_Panel.LanguageButton()->click();
    EXPECT_EQ(m_Panel.LanguageCombo()->count(), 2);
    EXPECT_EQ(m_Panel.LanguageCombo()->currentIndex(), 0);
    EXPECT_EQ(m_Text.GetFontFace(), face);

    // Another language offers its own face.
    Choose(m_Panel.LanguageCombo(), 1);
    // The element stores the position in the language list, here 1, and not the language id
    // 0x0409.
    EXPECT_EQ(m_Text.m_Language, 1);
    EXPECT_EQ(m_Text.GetFontFace(), m_Panel.FontCombo()->currentText());
    EXPECT_TRUE(m_View.m_bModified);
}

TEST_F(StaticTextPanelTest, ReverseRepaintsAndDetachingKeepsTheControls)
{
    m_Text.SetText(QStringLiteral("AB"));
    Attach();
    m_Panel.ReverseCheck()->click();
    EXPECT_TRUE(m_Text.IsReverse());
    // Attach set the count to 0, so both notifications come from this one click.
    EXPECT_EQ(m_View.m_ElementChanged, 2);
    EXPECT_TRUE(m_View.m_bModified);

    // After detaching, the controls still react, but nothing reaches the element: the second click
    // leaves reverse on and the typed X does not replace AB.
    m_Panel.ClearElement();
    m_Panel.ReverseCheck()->click();
    TypeOver(m_Panel.TextEdit(), QStringLiteral("X"));
    EXPECT_TRUE(m_Text.IsReverse());
    EXPECT_EQ(m_Text.GetText(), QStringLiteral("AB"));
}

}  // namespace
