// The function-key panel: the key's own controls, the jump page, the focus
// page, and how the action kind decides which page and address are offered.
#include "FunckeyFixture.h"

#include "editor/controls/AddressDlg.h"
#include "editor/panels/FocusSizeDlg.h"
#include "editor/panels/JumpFrameDlg.h"
#include "editor/panels/PanelArea.h"
#include "editor/panels/PositionDlg.h"
#include "model/element/ElementTypeRegistry.h"

#include <QRadioButton>
#include <QStackedWidget>

namespace {

// Exercises the function-key panel as a whole: key, picture and level controls, and the jump,
// focus, address and position pages nested in it. SetElement loads the key into all of them and
// may correct what the key holds; Choose, ClickCheck and TypeInto then act as the user. The key
// code is decided first and the action kind second, and together they settle which controls are
// enabled and which page is visible. Changes to the key's picture or place notify the view, while
// changes to its action only mark the document.
class FunckeyPanelTest : public CFunckeyPanelTestBase {};

TEST_F(FunckeyPanelTest, SelectingAKeyShowsItAndItsJumpWithoutMarkingTheDocument)
{
    m_Key.m_PasswordLevel = 3;
    m_Key.m_bKeepLevel = true;
    m_Panel.SetElement(&m_Key);
    SavePanelPicture(m_Panel, QStringLiteral("funckey_jump.png"));
    // The names come from the hardware model loaded by the base class; the touch area and the
    // focus key are offered after the real keys.
    EXPECT_EQ(ComboItems(m_Panel.KeyCombo()), (QStringList{"SET", "UP", "F1", "触摸区", "焦点"}));
    EXPECT_EQ(m_Panel.KeyCombo()->currentText(), QStringLiteral("UP"));
    EXPECT_EQ(m_Panel.FunctionCombo()->currentText(), QStringLiteral("跳转画面"));
    EXPECT_EQ(m_Panel.SizeCombo()->currentText(), QStringLiteral("16"));
    EXPECT_EQ(m_Panel.LevelCombo()->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(m_Panel.KeepLevelCheck()->isChecked());
    EXPECT_TRUE(m_Panel.JumpPage()->isVisible());
    EXPECT_FALSE(m_Panel.FocusPage()->isVisible());
    // The base class adds the screens as 2, 12, 5, so this order shows a sort by number; a sort by
    // text would put 12 first.
    EXPECT_EQ(ComboItems(m_Panel.JumpPage()->ScreenCombo()), (QStringList{"2", "5", "12"}));
    EXPECT_EQ(m_Panel.JumpPage()->ScreenCombo()->currentText(), QStringLiteral("12"));
    EXPECT_TRUE(m_Panel.JumpPage()->ModeButton(CJumpFrame::ToScreen)->isChecked());
    EXPECT_TRUE(m_Panel.JumpPage()->ScreenCombo()->isEnabled());
    // A jump uses no address.
    EXPECT_EQ(m_Panel.AddressPage()->GetElement(), &m_Key.m_Addr);
    // The address is attached to its page all the same, so it is ready when the action kind
    // changes.
    EXPECT_FALSE(m_Panel.AddressPage()->PortCombo()->isEnabled());
    EXPECT_EQ(m_Panel.PositionPage()->XEdit()->text(), QStringLiteral("40"));
    // Filling the screen list must not write its first entry into the jump.
    EXPECT_EQ(m_Key.m_JumpFrame.GetTargetScreen(), 12);
    EXPECT_EQ(m_View.m_ElementChanged, 0);
    EXPECT_FALSE(m_View.m_bModified);

    m_Panel.ClearElement();
    // The nested pages have to let go of the key too, or they would keep a pointer into it after
    // it is deleted.
    EXPECT_EQ(m_Panel.JumpPage()->GetElement(), nullptr);
    EXPECT_EQ(m_Panel.FocusPage()->GetElement(), nullptr);
    // Clearing drops the pointers but leaves the last texts in the controls.
    EXPECT_EQ(m_Panel.KeyCombo()->currentText(), QStringLiteral("UP"));
}

TEST_F(FunckeyPanelTest, JumpTargetsAndModes)
{
    struct CCase {
        const char* m_pName;
        int m_Mode;
        quint16 m_Target;
        const char* m_pShown;
        quint16 m_Stored;
    };
    // In the second row a search by prefix would find screen 12 for target 1; the match has to be
    // exact, and the fallback is screen 2, the first in the list. The last two rows keep their
    // target although the mode does not use it.
    const CCase cases[] = {
        {"a screen of the project", CJumpFrame::ToScreen, 5, "5", 5},
        // "12" begins with "1", but screen 1 is no screen of the project.
        {"a target that is no screen becomes the first", CJumpFrame::ToScreen, 1, "2", 2},
        {"back to the previous screen", CJumpFrame::ToPreviousScreen, 12, "12", 12},
        {"the alarm list", CJumpFrame::ToAlarmScreen, 12, "12", 12},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        m_Key.m_JumpFrame.SetMode(c.m_Mode);
        m_Key.m_JumpFrame.SetTargetScreen(c.m_Target);
        // The jump was changed directly, so each row needs a fresh load.
        m_Panel.SetElement(&m_Key);
        EXPECT_EQ(m_Panel.JumpPage()->ScreenCombo()->currentText(), QString::fromLatin1(c.m_pShown));
        EXPECT_EQ(m_Key.m_JumpFrame.GetTargetScreen(), c.m_Stored);
        EXPECT_TRUE(m_Panel.JumpPage()->ModeButton(c.m_Mode)->isChecked());
        // Only a jump to a given screen lets the user pick one.
        EXPECT_EQ(m_Panel.JumpPage()->ScreenCombo()->isEnabled(), c.m_Mode == CJumpFrame::ToScreen);
    }

    // The user's choices go into the jump and are the project's changes.
    m_Key.m_JumpFrame.SetMode(CJumpFrame::ToScreen);
    m_Panel.SetElement(&m_Key);
    // Covers the table above as well: replacing the missing target 1 by 2 while loading did not
    // mark the document.
    EXPECT_FALSE(m_View.m_bModified);
    ClickCheck(m_Panel.JumpPage()->ModeButton(CJumpFrame::ToPasswordScreen));
    EXPECT_EQ(m_Key.m_JumpFrame.GetMode(), CJumpFrame::ToPasswordScreen);
    EXPECT_FALSE(m_Panel.JumpPage()->ScreenCombo()->isEnabled());
    EXPECT_TRUE(m_View.m_bModified);
    // The screen list is disabled in the password mode, so the mode goes back first.
    ClickCheck(m_Panel.JumpPage()->ModeButton(CJumpFrame::ToScreen));
    Choose(m_Panel.JumpPage()->ScreenCombo(), "5");
    EXPECT_EQ(m_Key.m_JumpFrame.GetMode(), CJumpFrame::ToScreen);
    EXPECT_EQ(m_Key.m_JumpFrame.GetTargetScreen(), 5);
    EXPECT_EQ(m_View.m_ElementChanged, 0);  // the canvas does not show the action
}

TEST_F(FunckeyPanelTest, TheActionKindGivesTheAddressItsWidth)
{
    // Starts as a word address on D, so the change to a bit action has to convert both the width
    // and the register.
    m_Key.m_Addr.SetPort(0);
    m_Key.m_Addr.SetWidth(CAddr::WidthWord);
    m_Key.m_Addr.SetRegName(QStringLiteral("D"));
    // Set only to be found unchanged at the end, after the kind has gone through bit, word and
    // jump.
    m_Key.m_BitSet.m_Mode = CBitSet::Invert;
    m_Panel.SetElement(&m_Key);
    EXPECT_FALSE(m_Panel.AddressPage()->TypeCombo()->isEnabled());

    Choose(m_Panel.FunctionCombo(), "位设定");
    EXPECT_EQ(m_Key.m_ActionKind, CFunckeyGE::ActionBit);
    EXPECT_EQ(m_Key.m_Addr.GetWidth(), CAddr::WidthBit);
    EXPECT_EQ(ComboItems(m_Panel.AddressPage()->TypeCombo()), (QStringList{"X", "D.B"}));
    // D is not in the bit list; it becomes D.B, its bit form, rather than X, the first entry.
    EXPECT_EQ(m_Key.m_Addr.GetRegName(), QStringLiteral("D.B"));
    EXPECT_TRUE(m_Panel.AddressPage()->TypeCombo()->isEnabled());
    EXPECT_FALSE(m_Panel.JumpPage()->isVisible());
    EXPECT_TRUE(m_View.m_bModified);

    Choose(m_Panel.FunctionCombo(), "字设定");
    EXPECT_EQ(m_Key.m_Addr.GetWidth(), CAddr::WidthWord);
    // The list is filled again for the new width, so the bit registers are gone.
    EXPECT_EQ(ComboItems(m_Panel.AddressPage()->TypeCombo()), (QStringList{"D", "V", "C32"}));
    EXPECT_TRUE(m_Panel.AddressPage()->PortCombo()->isEnabled());

    Choose(m_Panel.FunctionCombo(), "跳转画面");
    EXPECT_TRUE(m_Panel.JumpPage()->isVisible());
    // Back at a jump the address is unused, so its controls are disabled again.
    EXPECT_FALSE(m_Panel.AddressPage()->PortCombo()->isEnabled());
    // The other actions keep their settings.
    EXPECT_EQ(m_Key.m_BitSet.m_Mode, CBitSet::Invert);
    EXPECT_EQ(m_Key.m_JumpFrame.GetTargetScreen(), 12);
    EXPECT_EQ(m_View.m_ElementChanged, 0);
}

TEST_F(FunckeyPanelTest, KeyPictureOptions)
{
    m_Panel.SetElement(&m_Key);
    ClickCheck(m_Panel.HandCheck());
    EXPECT_TRUE(m_Key.HasHandPicture());
    // The hand picture sits beside the key's own and doubles its width from 16 to 32.
    EXPECT_EQ(m_Key.GetWidth(), 32);
    ClickCheck(m_Panel.ReverseCheck());
    EXPECT_TRUE(m_Key.IsReverse());
    // Two clicks with two notifications each.
    EXPECT_EQ(m_View.m_ElementChanged, 4);

    // Hiding drops both pictures: the key is half as wide again.
    ClickCheck(m_Panel.HiddenCheck());
    EXPECT_TRUE(m_Key.IsHidden());
    EXPECT_FALSE(m_Key.HasHandPicture());
    EXPECT_FALSE(m_Key.IsReverse());
    EXPECT_EQ(m_Key.GetWidth(), 16);
    EXPECT_FALSE(m_Panel.HandCheck()->isChecked());
    EXPECT_FALSE(m_Panel.HandCheck()->isEnabled());
    EXPECT_FALSE(m_Panel.ReverseCheck()->isChecked());
    EXPECT_FALSE(m_Panel.ReverseCheck()->isEnabled());
    EXPECT_FALSE(m_Panel.SizeCombo()->isEnabled());
    // One click drops the hand, the reverse and half the width, yet adds only one pair of
    // notifications to the 4 before.
    EXPECT_EQ(m_View.m_ElementChanged, 6);
    ClickCheck(m_Panel.HiddenCheck());
    // The options become available again once the key is visible.
    EXPECT_TRUE(m_Panel.HandCheck()->isEnabled());

    // A larger key at the display's edge is pushed back inside.
    m_Key.SetLeft(180);
    m_Panel.SetElement(&m_Key);
    Choose(m_Panel.SizeCombo(), "32");
    EXPECT_EQ(m_Key.GetHeight(), 32);
    // At width 32 the last place that fits is 192 - 32 = 160.
    EXPECT_EQ(m_Key.GetLeft(), 160);
    EXPECT_EQ(m_Panel.PositionPage()->XEdit()->text(), QStringLiteral("160"));

    Choose(m_Panel.LevelCombo(), "8");
    ClickCheck(m_Panel.KeepLevelCheck());
    EXPECT_EQ(m_Key.m_PasswordLevel, 8);
    // The box starts unchecked, so one click sets it.
    EXPECT_TRUE(m_Key.m_bKeepLevel);
}

TEST_F(FunckeyPanelTest, LoadingPutsRightWhatTheKeyCannotKeep)
{
    struct CCase {
        const char* m_pName;
        int m_KeyCode;
        bool m_bHidden;
        int m_ShownKey;
        int m_Width;
    };
    // The first key keeps its hand picture and so stays 32 wide; only its code changes, from 25 to
    // 1. The second keeps code 2, but hiding and a hand picture exclude each other, so it shrinks
    // to 16.
    const CCase cases[] = {
        {"a key the model does not offer becomes its first key", 25, false, 1, 32},
        {"a hidden key loses its hand picture", 2, true, 2, 16},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        CFunckeyGE key;
        key.m_KeyCode = c.m_KeyCode;
        key.SetHandPicture(true);
        key.SetHidden(c.m_bHidden);
        // The view is shared by all rows; without this reset the second row would count 4
        // notifications instead of 2.
        m_View.m_ElementChanged = 0;
        m_View.m_bModified = false;
        m_Panel.SetElement(&key);
        EXPECT_EQ(key.m_KeyCode, c.m_ShownKey);
        EXPECT_EQ(m_Panel.KeyCombo()->currentData().toInt(), c.m_ShownKey);
        EXPECT_EQ(key.GetWidth(), c.m_Width);
        // These corrections change the key's code or its drawn width, so unlike a replaced jump
        // target they notify the view and mark the document while loading.
        EXPECT_EQ(m_View.m_ElementChanged, 2);
        EXPECT_TRUE(m_View.m_bModified);
    }
}

TEST_F(FunckeyPanelTest, WithoutTheModelsKeysTheKeyKeepsItsCode)
{
    // The hardware model is global; the base class destructor puts a fresh one back for the next
    // test.
    CurrentHardwareModel().keys.clear();
    m_Panel.SetElement(&m_Key);
    EXPECT_EQ(m_Panel.KeyCombo()->count(), 0);
    // With an empty list there is no first key to fall back to, so the code must not be
    // overwritten.
    EXPECT_EQ(m_Key.m_KeyCode, 2);
    EXPECT_FALSE(m_View.m_bModified);
}

TEST_F(FunckeyPanelTest, ATouchAreaHasNoPictureOptions)
{
    m_Key.m_KeyCode = CFunckeyGE::kTouchOnlyKey;
    m_Panel.SetElement(&m_Key);
    EXPECT_EQ(m_Panel.KeyCombo()->currentText(), QStringLiteral("触摸区"));
    EXPECT_FALSE(m_Panel.HandCheck()->isEnabled());
    EXPECT_FALSE(m_Panel.HiddenCheck()->isEnabled());
    EXPECT_FALSE(m_Panel.ReverseCheck()->isEnabled());
    // A touch area still has a size and an action, only no picture to vary.
    EXPECT_TRUE(m_Panel.SizeCombo()->isEnabled());
    EXPECT_TRUE(m_Panel.FunctionCombo()->isEnabled());
    EXPECT_FALSE(m_View.m_bModified);
}

TEST_F(FunckeyPanelTest, TheFocusKeyShowsItsFocusPage)
{
    m_Key.m_ActionKind = CFunckeyGE::ActionWord;
    m_Key.m_KeyCode = CFunckeyGE::kFocusKey;
    m_Key.SetLeft(100);
    m_Key.SetWidth(20);
    m_Key.SetHeight(10);
    m_Panel.SetElement(&m_Key);
    SavePanelPicture(m_Panel, QStringLiteral("funckey_focus.png"));
    EXPECT_TRUE(m_Panel.FocusPage()->isVisible());
    EXPECT_FALSE(m_Panel.JumpPage()->isVisible());
    for (QWidget* pControl :
         {static_cast<QWidget*>(m_Panel.FunctionCombo()), static_cast<QWidget*>(m_Panel.SizeCombo()),
          static_cast<QWidget*>(m_Panel.HandCheck()), static_cast<QWidget*>(m_Panel.HiddenCheck()),
          static_cast<QWidget*>(m_Panel.ReverseCheck()), static_cast<QWidget*>(m_Panel.AddressPage()->PortCombo())})
        EXPECT_FALSE(pControl->isEnabled());
    EXPECT_TRUE(m_Panel.KeyCombo()->isEnabled());
    // The focus key keeps its own size; a stored "no place" reads as the first place.
    EXPECT_EQ(m_Key.GetWidth(), 20);
    EXPECT_EQ(m_Panel.FocusPage()->OrderEdit()->text(), QStringLiteral("1"));
    EXPECT_EQ(m_Panel.FocusPage()->WidthEdit()->text(), QStringLiteral("20"));
    EXPECT_EQ(m_Panel.FocusPage()->HeightEdit()->text(), QStringLiteral("10"));
    EXPECT_EQ(m_Panel.FocusPage()->WidthEdit()->GetMin(), 4);
    EXPECT_EQ(m_Panel.FocusPage()->WidthEdit()->GetMax(), 192);
    EXPECT_EQ(m_Panel.FocusPage()->HeightEdit()->GetMax(), 64);
    EXPECT_FALSE(m_View.m_bModified);

    // The canvas sized the key: the focus page follows it.
    m_Key.SetHeight(12);
    m_Panel.RefreshPosition();
    EXPECT_EQ(m_Panel.FocusPage()->HeightEdit()->text(), QStringLiteral("12"));

    TypeInto(m_Panel.FocusPage()->OrderEdit(), QStringLiteral("7"));
    EXPECT_EQ(m_Key.GetInputOrder(), 7);
    // Wider than the display allows at its left: the key moves left to fit.
    TypeInto(m_Panel.FocusPage()->WidthEdit(), QStringLiteral("150"));
    EXPECT_EQ(m_Key.GetWidth(), 150);
    EXPECT_EQ(m_Key.GetLeft(), 42);
    EXPECT_EQ(m_Panel.PositionPage()->XEdit()->text(), QStringLiteral("42"));
    EXPECT_EQ(m_Panel.FocusPage()->WidthEdit()->text(), QStringLiteral("150"));
    // An emptied side becomes the least one, 4, at once and in the field on leaving.
    TypeInto(m_Panel.FocusPage()->HeightEdit(), QString());
    EXPECT_EQ(m_Key.GetHeight(), 4);
    LeaveField(m_Panel.FocusPage()->HeightEdit());
    EXPECT_EQ(m_Key.GetHeight(), 4);
    EXPECT_EQ(m_Panel.FocusPage()->HeightEdit()->text(), QStringLiteral("4"));
    TypeInto(m_Panel.FocusPage()->WidthEdit(), QString());
    EXPECT_EQ(m_Key.GetWidth(), 4);
    LeaveField(m_Panel.FocusPage()->WidthEdit());
    EXPECT_EQ(m_Key.GetWidth(), 4);
    EXPECT_EQ(m_Key.GetHeight(), 4);
    EXPECT_EQ(m_Panel.FocusPage()->WidthEdit()->text(), QStringLiteral("4"));
    EXPECT_TRUE(m_View.m_bModified);

    // Back to a key with a picture: its size and its action page return.
    Choose(m_Panel.KeyCombo(), "SET");
    EXPECT_EQ(m_Key.m_KeyCode, 1);
    EXPECT_EQ(m_Key.GetWidth(), 16);
    EXPECT_EQ(m_Key.GetHeight(), 16);
    EXPECT_FALSE(m_Panel.FocusPage()->isVisible());
    EXPECT_TRUE(m_Panel.FunctionCombo()->isEnabled());
    EXPECT_TRUE(m_Panel.AddressPage()->PortCombo()->isEnabled());
}

TEST_F(FunckeyPanelTest, ThePanelAreaShowsFunctionKeysOnThisPanel)
{
    QStackedWidget stack;
    stack.addWidget(new QWidget(&stack));
    // Declared after the stack it works on, so it is destroyed first; the plain page added above
    // belongs to the stack.
    CPanelArea area(&stack);
    auto* pPanel = qobject_cast<CFunckeyPropDlg*>(area.PanelOf(kTypeFunctionKey));
    // The pointer is dereferenced below, so a missing panel or one of another class has to end the
    // test here.
    ASSERT_NE(pPanel, nullptr);
    area.ShowElement(&m_Key);
    // The panel handed out before anything was shown is the same one that later shows the key, so
    // callers may keep the pointer.
    EXPECT_EQ(area.ShownElementPanel(), pPanel);
    EXPECT_EQ(pPanel->GetElement(), &m_Key);
}

}  // namespace
