// The simulated panel's screens on images the editor's compiler made: what
// is drawn, how the PLC and the settings change screens, the screen saver
// and the login through the password registers.
#include "tests/simscreen/PanelProject.h"

#include "simulator/core/memory/InternalMemory.h"

namespace {

void SetLampBit(CInternalMemory& a_Memory, std::uint32_t a_Bit, bool a_On)
{
    const std::uint8_t value = a_On ? 1 : 0;
    a_Memory.WriteItem(CPlcAddrRec::Make(CPlcAddrRec::kPortInternal, 0, CPlcAddrRec::kAreaLWBit, 0x00, 1, a_Bit),
                       std::span(&value, 1));
}

void WritePassword(CInternalMemory& a_Memory, std::uint32_t a_Value)
{
    const std::uint8_t bytes[4] = {std::uint8_t(a_Value), std::uint8_t(a_Value >> 8), std::uint8_t(a_Value >> 16),
                                   std::uint8_t(a_Value >> 24)};
    a_Memory.WriteItem(
        CPlcAddrRec::Make(CPlcAddrRec::kPortInternal, 0, CPlcAddrRec::kAreaLW, 0x24, 1, CInternalMemory::kPasswordWord),
        bytes);
}

}  // namespace

TEST_F(PanelProjectTest, StartScreenIsDrawnWithItsTextsAndLamps)
{
    StartPanel();
    SetLampBit(Memory(), 0, true);
    Run(3);
    EXPECT_EQ(ShownScreen(), 1);
    EXPECT_EQ(Memory().GetWord(kCurrentWord), 1);
    const CScreen& screen = Panel().GetDisplay().GetScreen();
    ASSERT_EQ(screen.GetElementCount(), 4);
    // The two lamps keep state in the cache; the texts share one object.
    EXPECT_EQ(Panel().GetCache().GetCount(), 2u);
    ExpectGoldenFrame(m_Sim.FramePbm(), "screen1");
}

TEST_F(PanelProjectTest, LampOfPlcIsDrawnFromItsFirstGoodRead)
{
    auto lampPixels = [this] {
        int count = 0;
        for (int y = 26; y < 38; ++y)
            for (int x = 80; x < 92; ++x)
                count += m_Sim.m_Runtime.GetFrame().GetPixel(x, y);
        return count;
    };
    m_Sim.Start(Compile());
    // No service pass yet: the PLC lamp has never been read and is not drawn.
    m_Sim.Run(3);
    EXPECT_EQ(lampPixels(), 0);
    Run(2);
    EXPECT_GT(lampPixels(), 0);
}

TEST_F(PanelProjectTest, PlcScreenSwitchRegisterChangesScreens)
{
    StartPanel();
    Run(2);
    struct Case {
        int m_Written;
        int m_Shown;
    };
    // 0 changes nothing; the same number twice switches once; a missing
    // screen leaves the shown one; a number after another switches again.
    const Case cases[] = {{2, 2}, {0, 2}, {1, 1}, {1, 1}, {7, 1}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Written);
        Memory().SetWord(kSwitchWord, std::uint16_t(c.m_Written));
        Run(2);
        EXPECT_EQ(ShownScreen(), c.m_Shown);
        EXPECT_EQ(Memory().GetWord(kCurrentWord), c.m_Shown);
    }
    EXPECT_EQ(Panel().GetDisplay().GetBaseScreen(), 2);
    EXPECT_EQ(Panel().GetDisplay().GetPrevScreen(), 1);
    ExpectGoldenFrame(m_Sim.FramePbm(), "screen2");
}

// A double-word switch register asks for 65537 while the login is shown:
// cut to 16 bits as the pending goto it would open screen 1.
TEST_F(PanelProjectTest, SwitchValueAbove65535UnderAPopupOpensNoScreen)
{
    // Without the current-screen register, which would follow in LW 11.
    CGlobalSetting& settings = m_Project.GetGlobalSetting();
    settings.SetControlFlags(CGlobalSetting::ControlSwitchScreen);
    CAddr switchAddress = PanelAddress(CAddr::WidthDWord, "LW", kSwitchWord, true);
    switchAddress.SetLength(2);  // in words
    settings.SetControlAddr(switchAddress);
    StartPanel();
    Memory().SetDword(kSwitchWord, 2);
    Run(2);
    ASSERT_EQ(ShownScreen(), 2);
    Panel().GetPopups().RequestLogin(2, 2, 2, 0, false);
    Run(2);
    ASSERT_EQ(ShownScreen(), kSystemScreen);
    Memory().SetDword(kSwitchWord, 65537);
    Run(2);
    EXPECT_EQ(Panel().GetDisplay().GetPendingScreen(), 2);
    Panel().GetPopups().Cancel();
    Run(3);
    EXPECT_EQ(ShownScreen(), 2);
    // Without a popup it is refused as well.
    Memory().SetDword(kSwitchWord, 65537);
    Run(2);
    EXPECT_EQ(ShownScreen(), 2);
}

TEST_F(PanelProjectTest, SameScreenOnceAgainDoesNotReopen)
{
    StartPanel();
    Run(2);
    Memory().SetWord(kCurrentWord, 99);
    Panel().GetDisplay().PostMessage(CUiEvent::kGotoScreen, 1);
    Run(2);
    // No opening: the current-screen register was not written again.
    EXPECT_EQ(Memory().GetWord(kCurrentWord), 99);
}

TEST_F(PanelProjectTest, CurrentScreenRegisterAloneIsWritten)
{
    // The control table then holds one record, the current-screen register.
    m_Project.GetGlobalSetting().SetControlFlags(CGlobalSetting::ControlReportScreen);
    StartPanel();
    Run(2);
    EXPECT_EQ(Panel().GetSettings().GetRegister(CSystemSettings::kScreenSwitchRegister), nullptr);
    ASSERT_NE(Panel().GetSettings().GetRegister(CSystemSettings::kCurrentScreenRegister), nullptr);
    EXPECT_EQ(Memory().GetWord(kSwitchWord), 1);
    Panel().GetDisplay().PostMessage(CUiEvent::kGotoScreen, 2);
    Run(2);
    EXPECT_EQ(Memory().GetWord(kSwitchWord), 2);
}

TEST_F(PanelProjectTest, ScreenSaverStartsAfterItsMinutesAndAKeyEndsIt)
{
    StartPanel();
    Run(590);
    EXPECT_EQ(ShownScreen(), 1);
    EXPECT_TRUE(m_Sim.m_Runtime.IsBacklightOn());
    Run(20);
    EXPECT_EQ(ShownScreen(), kSaverScreen);
    EXPECT_FALSE(m_Sim.m_Runtime.IsBacklightOn());
    EXPECT_TRUE(Panel().GetSettings().IsSaverActive());
    // A goto from the PLC while the saver is shown waits for it to close.
    Memory().SetWord(kSwitchWord, 2);
    Run(2);
    EXPECT_EQ(ShownScreen(), kSaverScreen);

    m_Sim.m_Runtime.SetKeyMask(KeyMaskOf(5));
    Run(3);
    EXPECT_TRUE(m_Sim.m_Runtime.IsBacklightOn());
    EXPECT_FALSE(Panel().GetSettings().IsSaverActive());
    EXPECT_EQ(ShownScreen(), 2);
    // The idle time starts again from the key.
    m_Sim.m_Runtime.SetKeyMask(0);
    Run(500);
    EXPECT_EQ(ShownScreen(), 2);
}

TEST_F(PanelProjectTest, SaverThatOnlySwitchesTheBacklight)
{
    m_Project.GetGlobalSetting().SetFlags(CGlobalSetting::FlagSaverBacklightOnly);
    StartPanel();
    Run(610);
    EXPECT_EQ(ShownScreen(), 1);
    EXPECT_FALSE(m_Sim.m_Runtime.IsBacklightOn());
    m_Sim.m_Runtime.SetKeyMask(KeyMaskOf(1));
    Run(1);
    EXPECT_TRUE(m_Sim.m_Runtime.IsBacklightOn());
    EXPECT_EQ(ShownScreen(), 1);
}

TEST_F(PanelProjectTest, LoginRoundTripThroughThePasswordRegisters)
{
    StartPanel();
    Run(2);
    CPopupManager& popups = Panel().GetPopups();
    popups.RequestLogin(1, 2, 2, 0, false);
    Run(2);
    EXPECT_EQ(ShownScreen(), kSystemScreen);
    EXPECT_TRUE(Panel().GetDisplay().GetScreen().IsSystemScreenShown());

    // A wrong password is cleared and changes nothing.
    WritePassword(Memory(), 1111);
    Run(1);
    EXPECT_EQ(Memory().GetDword(CInternalMemory::kPasswordWord), 0u);
    EXPECT_EQ(Panel().GetDisplay().GetLevel(), 0);
    Run(1);
    EXPECT_EQ(ShownScreen(), kSystemScreen);
    EXPECT_TRUE(popups.IsActive());

    WritePassword(Memory(), kLevelTwoPassword);
    Run(2);
    EXPECT_EQ(Memory().GetDword(CInternalMemory::kPasswordWord), 0u);
    EXPECT_EQ(Panel().GetDisplay().GetLevel(), 2);
    EXPECT_EQ(Memory().GetWord(CInternalMemory::kLevelWord), 2);
    EXPECT_EQ(ShownScreen(), 1);
    EXPECT_FALSE(popups.IsActive());

    // The level word lowers the level but never raises it.
    Memory().SetWord(CInternalMemory::kLevelWord, 7);
    Run(1);
    EXPECT_EQ(Panel().GetDisplay().GetLevel(), 2);
    EXPECT_EQ(Memory().GetWord(CInternalMemory::kLevelWord), 2);
    Memory().SetWord(CInternalMemory::kLevelWord, 1);
    Run(1);
    EXPECT_EQ(Panel().GetDisplay().GetLevel(), 1);
}

TEST_F(PanelProjectTest, CancelledLoginClosesToItsCloseScreen)
{
    StartPanel();
    Run(2);
    Panel().GetPopups().RequestLogin(1, 2, 2, 0, false);
    Run(2);
    ASSERT_EQ(ShownScreen(), kSystemScreen);
    Panel().GetPopups().Cancel();
    Run(2);
    EXPECT_EQ(ShownScreen(), 2);
    EXPECT_FALSE(Panel().GetPopups().IsActive());
}

// A login asked for from the system screen itself (by a key on it) returns
// to the base screen, not to the system screen.
TEST_F(PanelProjectTest, LoginAskedForOnTheSystemScreenReturnsToTheBaseScreen)
{
    StartPanel();
    Memory().SetWord(kSwitchWord, 2);
    Run(2);
    CPopupManager& popups = Panel().GetPopups();
    popups.RequestLogin(1, 1, 2, 0, false);
    Run(2);
    ASSERT_EQ(ShownScreen(), kSystemScreen);
    popups.RequestLogin(kSystemScreen, kSystemScreen, 2, 0, false);
    EXPECT_EQ(popups.GetReturnScreen(), 2);
    WritePassword(Memory(), kLevelTwoPassword);
    Run(2);
    EXPECT_EQ(ShownScreen(), 2);
    EXPECT_FALSE(popups.IsActive());
}

// The saver starting while the login is shown returns to the login's return
// screen, not to the system screen or the base screen.
TEST_F(PanelProjectTest, SaverStartedOnTheLoginReturnsToTheLoginsReturnScreen)
{
    StartPanel();
    Panel().GetPopups().RequestLogin(2, 2, 2, 0, false);
    Run(2);
    ASSERT_EQ(ShownScreen(), kSystemScreen);
    ASSERT_EQ(Panel().GetDisplay().GetBaseScreen(), 1);
    Run(610);
    ASSERT_EQ(ShownScreen(), kSaverScreen);
    EXPECT_EQ(Panel().GetSettings().GetSaverReturnScreen(), 2);
    m_Sim.m_Runtime.SetKeyMask(KeyMaskOf(5));
    Run(3);
    EXPECT_EQ(ShownScreen(), 2);
}

TEST_F(PanelProjectTest, HighestLevelWinsWhenPasswordsAreEqual)
{
    CGlobalSetting& settings = m_Project.GetGlobalSetting();
    settings.SetPasswordMask(0x12);  // levels 2 and 5
    settings.SetLevelPassword(4, kLevelTwoPassword);
    StartPanel();
    EXPECT_EQ(Panel().GetSettings().FindLevel(kLevelTwoPassword), 5);
    EXPECT_EQ(Panel().GetSettings().FindLevel(0), 0);
    EXPECT_EQ(Panel().GetSettings().FindLevel(1), 0);
}

TEST_F(PanelProjectTest, LongScreenKeepsItsFirstElements)
{
    AddScreen(9, [](CHMIFrame& a_Screen) {
        for (int i = 0; i < 70; ++i)
            a_Screen.AddPart(PanelText(QString(QChar('A' + i % 26)), QPoint(6 * (i % 30), 8 * (i / 30))));
    });
    StartPanel();
    Memory().SetWord(kSwitchWord, 9);
    Run(2);
    ASSERT_EQ(ShownScreen(), 9);
    EXPECT_EQ(Panel().GetDisplay().GetScreen().GetElementCount(), CScreen::kMaxElements);
    // Element 64 (the 65th, on the third row at column 4) is not drawn; 63 is.
    const CSurface& frame = m_Sim.m_Runtime.GetFrame();
    auto anyPixel = [&frame](int a_X, int a_Y) {
        for (int y = a_Y; y < a_Y + 8; ++y)
            for (int x = a_X; x < a_X + 6; ++x)
                if (frame.GetPixel(x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(anyPixel(6 * 3, 16));
    EXPECT_FALSE(anyPixel(6 * 4, 16));
}

TEST_F(PanelProjectTest, NineSmallChangesRedrawTheWholeLcd)
{
    StartPanel();
    CDisplayManager& display = Panel().GetDisplay();
    ASSERT_EQ(display.GetDirtyCount(), 0);
    for (int i = 0; i < 9; ++i)
        display.InvalidateRect(CLcdRect::FromSize(20 * i, 0, 4, 4));
    EXPECT_EQ(display.GetDirtyCount(), CDisplayManager::kMaxDirtyRects);
    ASSERT_NE(display.GetDirtyRect(0), nullptr);
    EXPECT_EQ(*display.GetDirtyRect(0), CLcdRect(0, 0, 191, 63));
    EXPECT_EQ(display.GetDirtyRect(1), nullptr);
}
