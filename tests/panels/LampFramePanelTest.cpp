// The lamp panel and the screen panel as the user works with them beside the
// canvas: loading never marks the document, editing does.
#include "PanelFixture.h"

#include "editor/controls/AddressDlg.h"
#include "editor/panels/FramePropDlg.h"
#include "editor/panels/LampPropDlg.h"
#include "editor/panels/PositionDlg.h"
#include "model/element/LedGE.h"
#include "model/frame/HMIFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A flashing lamp with its own mode and period, and a panel that is already on screen. The lamp is
// declared first, so it outlives the panel that points to it.
class LampPanelTest : public CPanelTestBase {
protected:
    LampPanelTest()
    {
        m_Lamp.SetLeft(40);
        m_Lamp.SetTop(8);
        m_Lamp.m_bFlash = true;
        m_Lamp.m_FlashMode = CLedGE::FlashWhileOn;
        m_Lamp.m_Period = 5;
        m_View.m_pPanel = &m_Panel;
        m_Panel.resize(560, 200);
        // Must be shown, because isVisible() is false for the children of a hidden panel and the
        // tests check which fields appear.
        m_Panel.show();
    }

    CLedGE m_Lamp;
    CLampPropDlg m_Panel;
};

TEST_F(LampPanelTest, SelectingALampLoadsItWithoutMarkingTheDocument)
{
    m_Panel.SetElement(&m_Lamp);
    SavePanelPicture(m_Panel, QStringLiteral("lamp_panel.png"));
    EXPECT_EQ(m_Panel.SizeCombo()->currentText(), QStringLiteral("16"));
    EXPECT_TRUE(m_Panel.FlashCheck()->isChecked());
    EXPECT_EQ(m_Panel.FlashModeCombo()->currentIndex(), 1);
    EXPECT_TRUE(m_Panel.PeriodEdit()->isVisible());
    EXPECT_EQ(m_Panel.PeriodEdit()->text(), QStringLiteral("5"));
    EXPECT_EQ(m_Panel.PositionPage()->XEdit()->text(), QStringLiteral("40"));
    // The address page works directly on the lamp's own address and not on a copy.
    EXPECT_EQ(m_Panel.AddressPage()->GetElement(), &m_Lamp.m_CoilAddr);
    EXPECT_EQ(m_View.m_ElementChanged, 0);
    EXPECT_FALSE(m_View.m_bModified);

    // Another lamp, and back: the controls follow the attached part.
    CLedGE other;
    // A new lamp does not flash, so the check mark goes and the period field hides.
    m_Panel.SetElement(&other);
    EXPECT_FALSE(m_Panel.FlashCheck()->isChecked());
    EXPECT_FALSE(m_Panel.PeriodEdit()->isVisible());
    // The panel lives on in the fixture after this local lamp is gone, so the lamp is detached
    // here.
    m_Panel.ClearElement();
    EXPECT_EQ(m_Panel.AddressPage()->GetElement(), nullptr);
    EXPECT_FALSE(m_Panel.FlashCheck()->isChecked());  // the detached panel keeps what it shows
    EXPECT_FALSE(m_View.m_bModified);
}

TEST_F(LampPanelTest, EditsGoIntoTheLampAndRepaintIt)
{
    m_Panel.SetElement(&m_Lamp);
    QTest::keyClick(m_Panel.ShapeCombo(), Qt::Key_Down);
    EXPECT_EQ(m_Lamp.m_Shape, CLedGE::ShapeSquare);
    // One edit gives exactly one repaint request.
    EXPECT_EQ(m_View.m_ElementChanged, 1);
    EXPECT_TRUE(m_View.m_bModified);

    ClickCheck(m_Panel.NegativeCheck());
    EXPECT_TRUE(m_Lamp.m_bNegativeLogic);
    EXPECT_EQ(m_View.m_ElementChanged, 2);

    // Flash settings are not on the canvas, but they are the project's.
    m_View.m_bModified = false;
    ClickCheck(m_Panel.FlashCheck());
    EXPECT_FALSE(m_Lamp.m_bFlash);
    EXPECT_FALSE(m_Panel.FlashModeCombo()->isVisible());
    EXPECT_FALSE(m_Panel.PeriodEdit()->isVisible());
    // Switching flashing off hides the mode and the period but keeps their values for when it is
    // switched on again.
    EXPECT_EQ(m_Lamp.m_FlashMode, CLedGE::FlashWhileOn);
    EXPECT_EQ(m_Lamp.m_Period, 5);
    // The count stays at 2: the document is marked without a repaint.
    EXPECT_EQ(m_View.m_ElementChanged, 2);
    EXPECT_TRUE(m_View.m_bModified);
}

TEST_F(LampPanelTest, ALargerLampIsPushedBackInsideTheDisplay)
{
    // At 172 a lamp 16 wide ends at 188 and still fits into the display, which is 192 wide.
    m_Lamp.SetLeft(192 - 20);
    m_Panel.SetElement(&m_Lamp);
    QTest::keyClick(m_Panel.SizeCombo(), Qt::Key_End);
    EXPECT_EQ(m_Lamp.GetWidth(), 32);
    // At width 32 the lamp would end at 172 + 32 = 204, so it is moved to 192 - 32 = 160. That is
    // also the new upper limit of the X field.
    EXPECT_EQ(m_Lamp.GetLeft(), 160);
    EXPECT_EQ(m_Panel.PositionPage()->XEdit()->text(), QStringLiteral("160"));
    EXPECT_EQ(m_Panel.PositionPage()->XEdit()->GetMax(), 160);
    // Growing and moving notify the view several times, so the test sets just a lower bound.
    EXPECT_GE(m_View.m_ElementChanged, 4);
    EXPECT_TRUE(m_View.m_bModified);
}

TEST_F(LampPanelTest, AnEmptiedPeriodBecomesOne)
{
    m_Panel.SetElement(&m_Lamp);
    TypeInto(m_Panel.PeriodEdit(), QString());
    // The correction comes when the field is left. Until then it may stay empty while the user
    // types.
    LeaveField(m_Panel.PeriodEdit());
    EXPECT_EQ(m_Panel.PeriodEdit()->text(), QStringLiteral("1"));
    EXPECT_EQ(m_Lamp.m_Period, 1);
    TypeInto(m_Panel.PeriodEdit(), QStringLiteral("101"));
    // The digits are checked one by one: 1 and 10 are accepted, 101 is refused, and the lamp keeps
    // 10.
    EXPECT_EQ(m_Lamp.m_Period, 10);
    // Just one message in all, so the emptied field was corrected without a prompt.
    EXPECT_EQ(m_Prompts.Messages(), QStringList{QStringLiteral("输入越界,可输入范围 ( 1-100 )")});
}

// The panel is not shown here, because loading on show is itself under test.
class ScreenPanelTest : public CPanelTestBase {
protected:
    ScreenPanelTest()
    {
        m_Screen.SetID(3);
        m_Screen.SetDesc(QStringLiteral("主画面"));
        m_Screen.SetPrev(2);
        m_Screen.SetNext(4);
        m_Panel.resize(560, 200);
    }

    CHMIFrame m_Screen;
    CFramePropDlg m_Panel;
};

TEST_F(ScreenPanelTest, ShowingThePanelLoadsTheScreen)
{
    // Attaching a screen to a hidden panel only remembers it; show() then fills the fields.
    m_Panel.SetFrame(&m_Screen);
    EXPECT_TRUE(m_Panel.DescriptionEdit()->text().isEmpty());  // not before it is shown
    m_Panel.show();
    SavePanelPicture(m_Panel, QStringLiteral("screen_panel.png"));
    EXPECT_EQ(m_Panel.NumberLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(m_Panel.DescriptionEdit()->text(), QStringLiteral("主画面"));
    EXPECT_EQ(m_Panel.UpEdit()->text(), QStringLiteral("2"));
    EXPECT_EQ(m_Panel.DownEdit()->text(), QStringLiteral("4"));
    EXPECT_FALSE(m_View.m_bModified);
    EXPECT_EQ(m_View.m_TreeRebuilt, 0);

    // Detaching drops the pointer but leaves the shown texts alone.
    m_Panel.ClearFrame();
    EXPECT_EQ(m_Panel.GetFrame(), nullptr);
    EXPECT_EQ(m_Panel.DescriptionEdit()->text(), QStringLiteral("主画面"));
}

TEST_F(ScreenPanelTest, EditsGoIntoTheScreen)
{
    m_Panel.SetFrame(&m_Screen);
    m_Panel.show();
    // The key is added behind the loaded text, and the screen follows with each key.
    QTest::keyClicks(m_Panel.DescriptionEdit(), QStringLiteral("A"));
    EXPECT_EQ(m_Screen.GetDesc(), QStringLiteral("主画面A"));
    EXPECT_EQ(m_View.m_DescriptionEdited, 1);
    EXPECT_TRUE(m_View.m_bModified);
    // The tree shows the description once the field is left.
    EXPECT_EQ(m_View.m_TreeRebuilt, 0);
    LeaveField(m_Panel.DescriptionEdit());
    EXPECT_EQ(m_View.m_TreeRebuilt, 1);

    TypeInto(m_Panel.UpEdit(), QStringLiteral("0"));
    TypeInto(m_Panel.DownEdit(), QStringLiteral("999"));
    EXPECT_EQ(m_Screen.GetPrev(), 0);    // the Up key does nothing
    EXPECT_EQ(m_Screen.GetNext(), 999);  // no such screen: kept as typed
    TypeInto(m_Panel.DownEdit(), QStringLiteral("65536"));
    // 6553 is accepted, the last 6 would make 65536 and is refused, so the screen keeps the number
    // without it.
    EXPECT_EQ(m_Screen.GetNext(), 6553);
    // Just the refused digit brought up a message; 0 and 999 were taken silently.
    EXPECT_EQ(m_Prompts.Messages().size(), 1);
}

}  // namespace
