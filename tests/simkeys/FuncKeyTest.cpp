// Function keys on images the editor's compiler made: screen changes, bit
// and word writes, word operations once and repeating, actions when a screen
// opens or closes, and keys that ask for a login first.
#include "tests/simscreen/PanelProject.h"

#include "model/alarm/AlarmTable.h"
#include "model/element/FunckeyGE.h"
#include "simulator/core/elements/FuncKeyElement.h"
#include "simulator/core/memory/InternalMemory.h"

namespace {

// Screen numbers of the project that SetUp builds. Screen 2, the system screen and the switch word
// come from the base fixture.
constexpr int kKeyScreen = 5;
constexpr int kEventScreen = 6;
constexpr int kGuardedScreen = 7;
constexpr int kLookScreen = 8;
constexpr int kEditorScreen = 9;
constexpr int kPlcScreen = 10;
constexpr int kAlarmScreen = 11;
constexpr int kAlarmKeysScreen = 12;
constexpr quint32 kLevelThreePassword = 3333;

// Internal words and bits the keys of the fixture write.
constexpr int kAddWord = 20;
constexpr int kWrapWord = 21;
// Two words for the same repeating operation, so that acting at the press can be told from waiting
// for the delay.
constexpr int kRepeatWord = 22;
constexpr int kRepeatAtPressWord = 23;
// Bits are numbered through all words, 16 to a word: 25 * 16 is bit 0 of word 25.
constexpr int kSetBit = 25 * 16;
constexpr int kMomentaryBit = 26 * 16;
constexpr int kWideValueWord = 27;
constexpr int kValueWord = 28;
constexpr int kSubtractWord = 29;
constexpr int kToggleBit = 30 * 16;
// The four event bits share word 40, so a test can preset them with one write.
constexpr int kOpenSetBit = 40 * 16;
constexpr int kOpenResetBit = 40 * 16 + 1;
constexpr int kCloseSetBit = 40 * 16 + 2;
constexpr int kCloseResetBit = 40 * 16 + 3;
constexpr int kOpenValueWord = 41;
constexpr int kCloseValueWord = 42;

// The last argument is true for the panel's internal words and false for the PLC register on
// screen 10.
CAddr Word(int a_Index)
{
    return PanelAddress(CAddr::WidthWord, "LW", a_Index, true);
}

// Takes the running bit number, such as 641 for bit 1 of word 40, which BitOf takes apart again.
CAddr Bit(int a_Index)
{
    return PanelAddress(CAddr::WidthBit, "LW.B", a_Index, true);
}

// Base of the helpers below: places a key that has no action set yet. The caller owns it until it
// is moved into a screen.
std::unique_ptr<CFunckeyGE> Key(int a_Key, QPoint a_At)
{
    auto pKey = std::make_unique<CFunckeyGE>();
    pKey->m_KeyCode = a_Key;
    pKey->MoveTo(a_At);
    pKey->RecalcSize();
    return pKey;
}

// The target screen matters just for ToScreen; the modes that find their own target leave it at 1.
std::unique_ptr<CFunckeyGE> JumpKey(int a_Key, QPoint a_At, int a_Mode, int a_Screen = 1)
{
    auto pKey = Key(a_Key, a_At);
    pKey->m_ActionKind = CFunckeyGE::ActionJump;
    pKey->m_JumpFrame.SetMode(a_Mode);
    pKey->m_JumpFrame.SetTargetScreen(quint16(a_Screen));
    return pKey;
}

std::unique_ptr<CFunckeyGE> BitKey(int a_Key, QPoint a_At, int a_Mode, int a_Bit)
{
    auto pKey = Key(a_Key, a_At);
    pKey->m_ActionKind = CFunckeyGE::ActionBit;
    pKey->m_BitSet.m_Mode = a_Mode;
    pKey->m_Addr.CopyFrom(Bit(a_Bit));
    return pKey;
}

// The limit is an upper bound for adding and a lower one for subtracting. Delay and interval count
// main steps and matter to the repeating mode alone.
std::unique_ptr<CFunckeyGE> WordKey(int a_Key, QPoint a_At, int a_Mode, int a_Word, qint32 a_Value, qint32 a_Limit = 0,
                                    qint32 a_Delay = 0, qint32 a_Interval = 0, bool a_AtPress = false)
{
    auto pKey = Key(a_Key, a_At);
    pKey->m_ActionKind = CFunckeyGE::ActionWord;
    pKey->m_WordSet.m_Mode = a_Mode;
    pKey->m_WordSet.m_Value = a_Value;
    pKey->m_WordSet.m_Limit = a_Limit;
    pKey->m_WordSet.m_Delay = a_Delay;
    pKey->m_WordSet.m_Interval = a_Interval;
    pKey->m_WordSet.m_bActOnPress = a_AtPress;
    pKey->m_Addr.CopyFrom(Word(a_Word));
    return pKey;
}

// Screen 5: one key of each kind on the digit keys 10-19 and a touch area;
// screen 6: touch areas acting when it opens or closes; screen 7: a
// level-3 key.
class FuncKeyTest : public PanelProjectTest {
protected:
    // Only the project is filled here. Each test calls StartPanel itself, so everything below is
    // in place before the panel runs.
    void SetUp() override
    {
        PanelProjectTest::SetUp();
        CGlobalSetting& settings = m_Project.GetGlobalSetting();
        settings.SetPasswordMask(0x06);
        // Index 2 belongs to level 3, the level this password gives in the login test.
        settings.SetLevelPassword(2, kLevelThreePassword);

        // The order of the parts is their element index, which KeysLoadTheirActionAndLook relies
        // on: 2 and 3 are the repeating keys, 4 the set-bit key and 10 the touch area. Add new
        // parts at the end.
        AddScreen(kKeyScreen, [](CHMIFrame& a_Screen) {
            a_Screen.AddPart(WordKey(10, QPoint(0, 0), CWordSet::Add, kAddWord, 5, 100));
            a_Screen.AddPart(WordKey(11, QPoint(20, 0), CWordSet::AddWrapping, kWrapWord, 1, 9));
            a_Screen.AddPart(WordKey(12, QPoint(40, 0), CWordSet::RepeatAdd, kRepeatWord, 1, 1000, 5, 2));
            a_Screen.AddPart(WordKey(13, QPoint(60, 0), CWordSet::RepeatAdd, kRepeatAtPressWord, 1, 1000, 5, 2, true));
            a_Screen.AddPart(BitKey(14, QPoint(80, 0), CBitSet::SetOn, kSetBit));
            a_Screen.AddPart(BitKey(15, QPoint(100, 0), CBitSet::Momentary, kMomentaryBit));
            a_Screen.AddPart(JumpKey(16, QPoint(120, 0), CJumpFrame::ToScreen, 2));
            // 70000 is above 65535, the most a 16-bit word can hold, so this key must be refused.
            a_Screen.AddPart(WordKey(17, QPoint(140, 0), CWordSet::SetValue, kWideValueWord, 70000));
            a_Screen.AddPart(WordKey(18, QPoint(160, 0), CWordSet::SetValue, kValueWord, -2));
            a_Screen.AddPart(WordKey(19, QPoint(0, 20), CWordSet::Subtract, kSubtractWord, 3, 0));
            // Placed apart from the keys, so that the point (105, 45) hits this area alone.
            a_Screen.AddPart(BitKey(CFunckeyGE::kTouchOnlyKey, QPoint(100, 40), CBitSet::Invert, kToggleBit));
        });
        AddScreen(kEventScreen, [](CHMIFrame& a_Screen) {
            const int touch = CFunckeyGE::kTouchOnlyKey;
            a_Screen.AddPart(BitKey(touch, QPoint(0, 0), CBitSet::OnWhenScreenOpens, kOpenSetBit));
            a_Screen.AddPart(BitKey(touch, QPoint(20, 0), CBitSet::OffWhenScreenOpens, kOpenResetBit));
            a_Screen.AddPart(BitKey(touch, QPoint(40, 0), CBitSet::OnWhenScreenCloses, kCloseSetBit));
            a_Screen.AddPart(BitKey(touch, QPoint(60, 0), CBitSet::OffWhenScreenCloses, kCloseResetBit));
            a_Screen.AddPart(WordKey(touch, QPoint(80, 0), CWordSet::SetWhenScreenOpens, kOpenValueWord, 1234));
            a_Screen.AddPart(WordKey(touch, QPoint(100, 0), CWordSet::SetWhenScreenCloses, kCloseValueWord, 4321));
            // Key 16 goes to screen 2 on the key screen but back to the previous screen here, so a
            // key's meaning depends on the screen shown.
            a_Screen.AddPart(JumpKey(16, QPoint(120, 0), CJumpFrame::ToPreviousScreen));
        });
        // The same key twice, plain and reversed, then a touch area. They are 20 pixels apart, so
        // their 16-pixel squares do not overlap.
        AddScreen(kLookScreen, [](CHMIFrame& a_Screen) {
            a_Screen.AddPart(JumpKey(14, QPoint(0, 0), CJumpFrame::ToPreviousScreen));
            auto pInverse = JumpKey(14, QPoint(20, 0), CJumpFrame::ToPreviousScreen);
            pInverse->SetReverse(true);
            a_Screen.AddPart(std::move(pInverse));
            a_Screen.AddPart(JumpKey(CFunckeyGE::kTouchOnlyKey, QPoint(40, 0), CJumpFrame::ToPreviousScreen));
        });
        AddScreen(kEditorScreen,
                  [](CHMIFrame& a_Screen) { a_Screen.AddPart(Key(CFunckeyGE::kFocusKey, QPoint(60, 20))); });
        AddScreen(kPlcScreen, [](CHMIFrame& a_Screen) {
            // Word 0 is just a filler here; the next line replaces the address with the PLC
            // register.
            auto pAdd = WordKey(10, QPoint(0, 0), CWordSet::Add, 0, 5, 100);
            pAdd->m_Addr.CopyFrom(PanelAddress(CAddr::WidthWord, "4X", 7, false));
            a_Screen.AddPart(std::move(pAdd));
        });
        // Naming the alarm screen in the alarm table is what makes even a plain jump to its number
        // open it as a popup.
        m_Project.GetAlarmTable().m_AlarmScreen = kAlarmScreen;
        AddScreen(kAlarmScreen,
                  [](CHMIFrame& a_Screen) { a_Screen.AddPart(PanelText(QStringLiteral("Alarms"), QPoint(4, 2))); });
        // Two ways to the same screen: a jump to its number and the jump mode made for it.
        AddScreen(kAlarmKeysScreen, [](CHMIFrame& a_Screen) {
            a_Screen.AddPart(JumpKey(10, QPoint(0, 0), CJumpFrame::ToScreen, kAlarmScreen));
            a_Screen.AddPart(JumpKey(11, QPoint(20, 0), CJumpFrame::ToAlarmScreen));
        });
        AddScreen(kGuardedScreen, [](CHMIFrame& a_Screen) {
            auto pGoto = JumpKey(10, QPoint(0, 0), CJumpFrame::ToScreen, 2);
            pGoto->m_PasswordLevel = 3;
            a_Screen.AddPart(std::move(pGoto));
            auto pSet = BitKey(11, QPoint(20, 0), CBitSet::SetOn, kSetBit);
            pSet->m_PasswordLevel = 3;
            // With this flag the login lasts for the one action, after which the earlier level
            // returns. The goto key above lacks it and leaves the panel at level 3.
            pSet->m_bKeepLevel = true;
            a_Screen.AddPart(std::move(pSet));
        });
    }

    // Goes to a screen by message, without any key, and gives the panel two main steps for it. A
    // failed ASSERT leaves this helper only; the calling test carries on.
    void Show(int a_Screen)
    {
        Panel().GetDisplay().PostMessage(CUiEvent::kGotoScreen, std::uint32_t(a_Screen));
        Run(2);
        ASSERT_EQ(ShownScreen(), a_Screen);
    }

    // The panel's keys as the window reports them; the dispatch turns each
    // change into one key event in the next main step.
    void SetKey(int a_Key, bool a_Down)
    {
        // Key 1 is bit 0, so key 10 is bit 9, or 0x200. The key must be from 1 to 32 for the shift
        // to be valid.
        const std::uint32_t bit = 1u << (a_Key - 1);
        // Other keys keep their state, so one can be held while another is pressed.
        m_KeyMask = a_Down ? m_KeyMask | bit : m_KeyMask & ~bit;
        m_Sim.m_Runtime.SetKeyMask(m_KeyMask);
    }
    void Press(int a_Key)
    {
        SetKey(a_Key, true);
        Run(1);
    }
    void Release(int a_Key)
    {
        SetKey(a_Key, false);
        Run(1);
    }
    // Takes two main steps. Setting and clearing the bit without a step between them would leave
    // the panel no change to see.
    void Click(int a_Key)
    {
        Press(a_Key);
        Release(a_Key);
    }

    // Puts the number into the internal password register, low byte first: 3333 is 0x0D05 and
    // becomes 05 0D 00 00. This is only a memory write, so the caller must run some steps before
    // the login can react.
    void EnterPassword(std::uint32_t a_Value)
    {
        const std::uint8_t bytes[4] = {std::uint8_t(a_Value), std::uint8_t(a_Value >> 8), std::uint8_t(a_Value >> 16),
                                       std::uint8_t(a_Value >> 24)};
        Memory().WriteItem(CPlcAddrRec::Make(CPlcAddrRec::kPortInternal, 0, CPlcAddrRec::kAreaLW, 0x24, 1,
                                             CInternalMemory::kPasswordWord),
                           bytes);
    }

    // Counts the set pixels of a square in the frame the runtime gives out, which is 256 at most
    // for a size of 16. The square must lie inside the frame.
    int PixelsIn(int a_Left, int a_Top, int a_Size)
    {
        int count = 0;
        for (int y = a_Top; y < a_Top + a_Size; ++y)
            for (int x = a_Left; x < a_Left + a_Size; ++x)
                count += m_Sim.m_Runtime.GetFrame().GetPixel(x, y);
        return count;
    }

    std::uint16_t WordOf(int a_Index) { return Memory().GetWord(std::uint32_t(a_Index)); }
    // The shift binds tighter than the &: bit 641 reads word 40, shifts it right by 1 and keeps
    // the lowest bit.
    int BitOf(int a_Index) { return WordOf(a_Index / 16) >> (a_Index % 16) & 1; }

    // The keys now held, bit 0 for key 1; SetKey passes the whole mask on at each change.
    std::uint32_t m_KeyMask = 0;
};

}  // namespace

TEST_F(FuncKeyTest, AddStopsAtTheLimitAndWrappingAddCountsRound)
{
    StartPanel();
    Show(kKeyScreen);
    struct Case {
        std::uint16_t m_Before;
        std::uint16_t m_After;
    };
    // Step 5, limit 100: a result past the limit writes nothing.
    for (const Case& c : {Case{98, 98}, Case{95, 100}, Case{100, 100}, Case{0, 5}}) {
        SCOPED_TRACE(c.m_Before);
        // The word is preset for each case. From 98 the sum 103 is refused and 98 stays, not cut
        // down to 100, while 95 may reach the limit exactly.
        Memory().SetWord(kAddWord, c.m_Before);
        Click(10);
        EXPECT_EQ(WordOf(kAddWord), c.m_After);
    }
    // Step 1, limit 9: 0-9, then 0 again.
    std::vector<int> seen;
    // Counting starts from a word that is still 0, so the tenth click is the one that goes from 9
    // back to 0.
    for (int i = 0; i < 11; ++i) {
        Click(11);
        seen.push_back(WordOf(kWrapWord));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
    // Subtract 3 down to 0 at the lowest.
    Memory().SetWord(kSubtractWord, 7);
    // 7 becomes 4 and then 1; the third click would give -2, below the limit, and writes nothing.
    for (int i = 0; i < 3; ++i)
        Click(19);
    EXPECT_EQ(WordOf(kSubtractWord), 1);
}

TEST_F(FuncKeyTest, BitAndValueKeysWriteTheirRegister)
{
    StartPanel();
    Show(kKeyScreen);
    Click(14);
    EXPECT_EQ(BitOf(kSetBit), 1);
    Click(18);
    // -2 as a 16-bit two's complement number is 0xFFFE.
    EXPECT_EQ(WordOf(kValueWord), 0xFFFE);
    // 70000 does not fit the 16-bit word: refused with the entry status,
    // the word keeps its value.
    Memory().SetWord(kWideValueWord, 7);
    // The preset 7 tells a refused write from one that stored the low 16 bits, 70000 - 65536 =
    // 4464.
    Click(17);
    EXPECT_EQ(WordOf(kWideValueWord), 7);
    EXPECT_TRUE(Panel().GetCommStatus().TestBit(CCommStatus::kBitEntryRefused));
    // The touch area is found by its place on the screen and toggles.
    CWidget* touch = Panel().GetDisplay().GetScreen().HitTest(CLcdPoint(105, 45));
    ASSERT_NE(touch, nullptr);
    // Calling the element directly acts at once, so the bit can be checked without running a step.
    touch->OnPress();
    EXPECT_EQ(BitOf(kToggleBit), 1);
    // The area is looked up again before the second press, because elements share one object and
    // an older pointer may by then stand for another key.
    touch = Panel().GetDisplay().GetScreen().HitTest(CLcdPoint(105, 45));
    touch->OnPress();
    EXPECT_EQ(BitOf(kToggleBit), 0);
    // A key bound to nothing on this screen finds no element.
    EXPECT_EQ(Panel().GetDisplay().GetScreen().MatchEvent({CUiEvent::kKeyDown, 9}), nullptr);
}

TEST_F(FuncKeyTest, KeysLoadTheirActionAndLook)
{
    StartPanel();
    Show(kKeyScreen);
    const CScreen& screen = Panel().GetDisplay().GetScreen();
    struct Loaded {
        CKeyActionRec m_Action;
        std::uint32_t m_Flags = 0;
    };
    // One shared object serves every key: what it loaded is taken at once.
    auto load = [&](int a_Index) {
        auto* key = dynamic_cast<CFuncKeyElement*>(
            const_cast<CElementRef&>(screen.GetElementRef(a_Index)).GetElement(Panel(), screen));
        EXPECT_NE(key, nullptr);
        return key ? Loaded{key->GetAction(), key->GetFlags()} : Loaded{};
    };
    // Element 2 is key 12 and element 3 its twin, key 13, which differs in word and in acting at
    // the press.
    const Loaded repeat = load(2);
    EXPECT_EQ(repeat.m_Action.GetCode(), CKeyActionRec::kAddRepeating);
    EXPECT_EQ(repeat.m_Action.GetKey(), 12u);
    EXPECT_EQ(repeat.m_Action.m_Param, 1);
    EXPECT_EQ(repeat.m_Action.m_Limit, 1000);
    EXPECT_EQ(repeat.m_Action.m_Delay, 5u);
    EXPECT_EQ(repeat.m_Action.m_Interval, 2u);
    EXPECT_FALSE(repeat.m_Action.Has(CKeyActionRec::kActAtPress));
    EXPECT_TRUE(load(3).m_Action.Has(CKeyActionRec::kActAtPress));
    // A key with its picture is visible and copied as it is; a touch area
    // has no picture and only its set pixels would be copied.
    const Loaded bit = load(4);
    EXPECT_TRUE(bit.m_Flags & CWidget::kFlagVisible);
    EXPECT_FALSE(bit.m_Flags & CWidget::kFlagTransparent);
    const Loaded touch = load(10);
    EXPECT_FALSE(touch.m_Flags & CWidget::kFlagVisible);
    EXPECT_TRUE(touch.m_Flags & CWidget::kFlagTransparent);
    // Keys keep no state: none is in the element cache.
    EXPECT_EQ(Panel().GetCache().GetCount(), 0u);
}

TEST_F(FuncKeyTest, KeysDrawTheirPictureInvertedOnRequestAndTouchAreasNothing)
{
    StartPanel();
    Show(kLookScreen);
    Run(1);
    const int normal = PixelsIn(0, 0, 16);
    // The picture must be neither blank nor full; otherwise the count of the inverse below would
    // prove little.
    EXPECT_GT(normal, 0);
    EXPECT_LT(normal, 16 * 16);
    // Every pixel of the square is turned over, so the two counts add up to 256.
    EXPECT_EQ(PixelsIn(20, 0, 16), 16 * 16 - normal);
    EXPECT_EQ(PixelsIn(40, 0, 16), 0);
}

TEST_F(FuncKeyTest, MomentaryKeyHoldsScreenChangesUntilReleased)
{
    StartPanel();
    Show(kKeyScreen);
    Press(15);
    EXPECT_EQ(BitOf(kMomentaryBit), 1);
    // The PLC side asks for screen 2 while the key is down. The request has to wait, as leaving
    // the screen now would leave the bit at 1 with no release to clear it.
    Memory().SetWord(kSwitchWord, 2);
    Run(4);
    EXPECT_EQ(ShownScreen(), kKeyScreen);
    Release(15);
    EXPECT_EQ(BitOf(kMomentaryBit), 0);
    // The word was not written again, so it is the held request that now changes the screen.
    Run(2);
    EXPECT_EQ(ShownScreen(), 2);
}

TEST_F(FuncKeyTest, GotoAndBackKeysChangeScreens)
{
    StartPanel();
    Show(kKeyScreen);
    Click(16);
    Run(1);
    EXPECT_EQ(ShownScreen(), 2);
    // Coming from screen 2 makes that the previous screen, which the back key must find again.
    Show(kEventScreen);
    Click(16);
    Run(1);
    EXPECT_EQ(ShownScreen(), 2);
}

TEST_F(FuncKeyTest, RepeatingKeyActsAfterItsDelayThenEveryIntervalUntilReleased)
{
    StartPanel();
    Show(kKeyScreen);
    struct Case {
        int m_Key;
        int m_Word;
        std::vector<int> m_Values;  // after each tick; released after the tenth
    };
    // Delay 5 and interval 2 give additions at ticks 5, 7 and 9. Key 13 also adds at the press
    // itself, so its values are one higher throughout.
    const Case cases[] = {
        {12, kRepeatWord, {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 3, 3}},
        {13, kRepeatAtPressWord, {1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Key);
        Memory().SetWord(std::uint32_t(c.m_Word), 0);
        // Press already runs one main step, which shows the key down; tick 1 is the step after it.
        Press(c.m_Key);
        std::vector<int> values;
        for (int tick = 1; tick <= 12; ++tick) {
            // The next addition would be due in this very step. Releasing before it must win, so
            // the last values stay the same.
            if (tick == 11)
                SetKey(c.m_Key, false);
            Run(1);
            values.push_back(WordOf(c.m_Word));
        }
        EXPECT_EQ(values, c.m_Values);
    }
    // The repeat lived in copies of the keys, which stay until the screen closes.
    EXPECT_EQ(Panel().GetCache().GetCount(), 2u);
    // Pressed again, the copy repeats again.
    Memory().SetWord(kRepeatWord, 0);
    Press(12);
    // Four ticks are still inside the delay and the fifth adds, so the copy begins its delay
    // afresh and does not go on with the old interval.
    Run(4);
    EXPECT_EQ(WordOf(kRepeatWord), 0);
    Run(1);
    EXPECT_EQ(WordOf(kRepeatWord), 1);
    Release(12);
    // Leaving the screen drops the copies, which brings the cache back to 0.
    Show(2);
    EXPECT_EQ(Panel().GetCache().GetCount(), 0u);
}

TEST_F(FuncKeyTest, ScreenActionsRunOnOpenAndCloseAndTheSwitchSkipsThemOnPopups)
{
    StartPanel();
    // Gives each register the opposite of what its action writes, so an action that ran can be
    // told from one that did not.
    auto resetRegisters = [this] {
        Memory().SetWord(40, 0b1010);  // the reset bits set, the set bits clear
        Memory().SetWord(kOpenValueWord, 0);
        Memory().SetWord(kCloseValueWord, 0);
    };
    // All three open actions must have run. A false result can also mean that just some did, which
    // is why the untouched checks exist beside it.
    auto opened = [this] {
        return BitOf(kOpenSetBit) == 1 && BitOf(kOpenResetBit) == 0 && WordOf(kOpenValueWord) == 1234;
    };
    auto untouchedOnOpen = [this] {
        return BitOf(kOpenSetBit) == 0 && BitOf(kOpenResetBit) == 1 && WordOf(kOpenValueWord) == 0;
    };
    auto closed = [this] {
        return BitOf(kCloseSetBit) == 1 && BitOf(kCloseResetBit) == 0 && WordOf(kCloseValueWord) == 4321;
    };
    auto untouchedOnClose = [this] {
        return BitOf(kCloseSetBit) == 0 && BitOf(kCloseResetBit) == 1 && WordOf(kCloseValueWord) == 0;
    };
    CDisplayManager& display = Panel().GetDisplay();
    // The second round starts from screen 2, where the first one ends, so its goto really opens
    // the event screen again.
    for (const bool popupSwitch : {false, true}) {
        SCOPED_TRACE(popupSwitch);
        // The switch is set before any screen change of the round, and the popup steps below must
        // then leave all registers alone.
        Memory().SetWord(CInternalMemory::kSwitchesWord, popupSwitch ? CFuncKeyElement::kPopupActionSwitch : 0);
        resetRegisters();
        Show(kEventScreen);
        EXPECT_TRUE(opened());
        // Opening must not run the close actions, although they belong to the same screen.
        EXPECT_TRUE(untouchedOnClose());

        // A popup over the screen closes it; closing the popup opens it again.
        resetRegisters();
        display.PostMessage(CUiEvent::kOpenPopup, kSystemScreen);
        Run(2);
        ASSERT_EQ(ShownScreen(), kSystemScreen);
        // Without the switch the covered screen runs its close actions; with it they must all stay
        // untouched, not just fail to complete.
        EXPECT_EQ(closed(), !popupSwitch);
        EXPECT_EQ(untouchedOnClose(), popupSwitch);
        // No reset is needed in between: the popup's opening ran only close actions, so the open
        // registers still hold their preset values.
        display.PostMessage(CUiEvent::kClosePopup, kEventScreen);
        Run(2);
        ASSERT_EQ(ShownScreen(), kEventScreen);
        EXPECT_EQ(opened(), !popupSwitch);
        EXPECT_EQ(untouchedOnOpen(), popupSwitch);

        // A goto always runs them; a goto to the screen shown changes nothing.
        resetRegisters();
        // The screen is already shown, so the check inside Show passes at once and the registers
        // must stay as they were reset.
        Show(kEventScreen);
        EXPECT_TRUE(untouchedOnOpen());
        Show(2);
        EXPECT_TRUE(closed());
    }
}

TEST_F(FuncKeyTest, GuardedKeyAsksForTheLoginAndActsAfterIt)
{
    StartPanel();
    CDisplayManager& display = Panel().GetDisplay();
    struct Case {
        int m_Key;
        int m_ScreenAfter;
        int m_LevelAfter;
    };
    // A temporary login gives back the level held before it was satisfied
    // (2, from the password that was not enough).
    for (const Case& c : {Case{10, 2, 3}, Case{11, kGuardedScreen, 2}}) {
        SCOPED_TRACE(c.m_Key);
        Show(kGuardedScreen);
        // The round before may have left a higher level, with which the key would act without
        // asking.
        display.SetLevel(1);
        // Word 25 holds the bit that key 11 sets, so a 1 found later comes from this round.
        Memory().SetWord(25, 0);
        Click(c.m_Key);
        Run(1);
        // The login appears on the system screen, and the guarded action has not run yet.
        EXPECT_EQ(ShownScreen(), kSystemScreen);
        EXPECT_EQ(BitOf(kSetBit), 0);
        // A level too low leaves the login waiting.
        EnterPassword(kLevelTwoPassword);
        Run(2);
        EXPECT_EQ(ShownScreen(), kSystemScreen);
        EnterPassword(kLevelThreePassword);
        // More steps than for the first password, as the login must close and the delayed action,
        // perhaps a screen change, must follow.
        Run(4);
        EXPECT_EQ(ShownScreen(), c.m_ScreenAfter);
        // The login must carry out the very action that asked for it: key 11 sets the bit, key 10
        // changes the screen and leaves the bit alone.
        EXPECT_EQ(BitOf(kSetBit), c.m_Key == 11 ? 1 : 0);
        EXPECT_EQ(display.GetLevel(), c.m_LevelAfter);
        EXPECT_FALSE(Panel().GetPopups().IsActive());
    }
    // At level 3 the key acts at once.
    Show(kGuardedScreen);
    // The loop ends at level 2, so level 3 has to be given here.
    display.SetLevel(3);
    Click(10);
    Run(1);
    EXPECT_EQ(ShownScreen(), 2);
}

TEST_F(FuncKeyTest, EditorKeyStartsKeyModeAndBlinksItsRectangleAsTheCursor)
{
    StartPanel();
    Show(kEditorScreen);
    CScreen& screen = Panel().GetDisplay().GetScreen();
    CElement* key = const_cast<CElementRef&>(screen.GetElementRef(0)).GetElement(Panel(), screen);
    ASSERT_NE(key, nullptr);
    const CLcdRect rect = key->GetRect();
    const int area = rect.Area();
    // PixelsIn counts a square as wide as the key, so comparing it with the area works only while
    // the key is as high as wide.
    auto cursorPixels = [&] { return PixelsIn(rect.left, rect.top, rect.Width()); };
    // Never found by touch; reached through the focus and Enter.
    EXPECT_EQ(screen.HitTest(rect.TopLeft()), nullptr);
    // Key 5 moves the focus to the editor key and key 7, Enter, starts the key mode.
    Click(5);
    Click(7);
    const CValueEditor& editor = Panel().GetEditor();
    ASSERT_TRUE(editor.IsKeyMode());
    EXPECT_TRUE(editor.IsEditing(key->GetId()));
    int shown = 0;
    for (int i = 0; i < 12; ++i) {
        Run(1);
        // The whole rectangle is lit while IsBlinkOff is true and blank otherwise; nothing in
        // between is allowed.
        EXPECT_EQ(cursorPixels(), editor.IsBlinkOff() ? area : 0) << i;
        shown += editor.IsBlinkOff() ? 1 : 0;
    }
    // Both phases must turn up within the twelve steps, or the comparison above would have tested
    // one of them only.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 12);
    // Escape ends the key mode and the cursor goes.
    Click(6);
    EXPECT_FALSE(editor.IsActive());
    EXPECT_EQ(cursorPixels(), 0);
}

TEST_F(FuncKeyTest, OperationOnAPlcRegisterIsServedByItsPort)
{
    StartPanel();
    Show(kPlcScreen);
    CScreen& screen = Panel().GetDisplay().GetScreen();
    CElement* key = const_cast<CElementRef&>(screen.GetElementRef(0)).GetElement(Panel(), screen);
    // Item 1 is the register the key works on. The ASSERT stops the test before a null pointer is
    // used below.
    ASSERT_TRUE(key && key->GetItems() && key->GetItems()->GetItem(1));
    CDataItem plcWord(key->GetItems()->GetItem(1)->GetAddress());
    CPortChannels& channels = m_Sim.Context().GetChannels();
    // Reads the register through its port: a one-shot request, one main step to serve it, then two
    // bytes put together low byte first.
    auto readBack = [&] {
        channels.AddRequest(plcWord, kRequestOneShot);
        Run(1);
        std::uint8_t bytes[2] = {};
        EXPECT_EQ(channels.Read(plcWord, bytes, kRequestOneShot), 2u);
        return bytes[0] | bytes[1] << 8;
    };
    struct Case {
        std::uint8_t m_Before;
        int m_After;
    };
    for (const Case& c : {Case{98, 98}, Case{95, 100}}) {
        SCOPED_TRACE(int(c.m_Before));
        // The start values are below 256, so they fit in the low byte and the high one is 0.
        const std::uint8_t bytes[2] = {c.m_Before, 0};
        channels.Write(plcWord, bytes);
        Run(1);
        // Confirms that the start value arrived, so the later result can only come from the key.
        EXPECT_EQ(readBack(), c.m_Before);
        Click(10);
        // One more step after the click gives the port time to finish the read and the write
        // behind the addition.
        Run(1);
        // The limit holds as for an internal word: 98 + 5 is past 100 and changes nothing, 95 + 5
        // reaches it.
        EXPECT_EQ(readBack(), c.m_After);
    }
    // Withdraws the request this test placed on the channel.
    channels.RemoveRequest(plcWord);
}

TEST_F(FuncKeyTest, AlarmScreenKeysOpenItAsAPopupOverTheScreenShown)
{
    StartPanel();
    CAlarmManager& alarms = m_Sim.Context().GetAlarms();
    // Without the alarm screen known to the alarm manager, key 10 would be an ordinary goto and
    // the checks below would mean nothing.
    ASSERT_EQ(alarms.GetAlarmScreen(), kAlarmScreen);
    for (const int key : {10, 11}) {
        SCOPED_TRACE(key);
        Show(kAlarmKeysScreen);
        Click(key);
        Run(1);
        EXPECT_EQ(ShownScreen(), kAlarmScreen);
        EXPECT_TRUE(Panel().GetDisplay().GetScreen().IsAlarmScreenShown());
        // The base screen stays the one with the keys, which tells a popup from a real screen
        // change.
        EXPECT_EQ(Panel().GetDisplay().GetBaseScreen(), kAlarmKeysScreen);
        // Escape closes it back to the screen it covered.
        Click(6);
        Run(1);
        // Ending on the key screen shows that the popup left nothing behind, and the next round
        // starts from the same place.
        EXPECT_EQ(ShownScreen(), kAlarmKeysScreen);
    }
}
