// Lamps, static texts and dynamic texts on the simulated panel: which state
// they show, blinking, inversion and alignment.
#include "tests/simelements/ElementProject.h"

#include "model/element/PictureGE.h"

#include <vector>

namespace {

constexpr int kLampScreen = 5;
constexpr int kTextScreen = 6;
constexpr int kPictureScreen = 9;
constexpr int kLampWord = 100;  // LW.B 1600-1615
constexpr int kTextWord = 110;
constexpr int kWideTextWord = 112;
constexpr int kBlinkTicks = 5;

// Lamps 12 pixels square, 20 pixels apart from x = 4.
CLcdRect LampRect(int a_Index)
{
    return CLcdRect::FromSize(4 + 20 * a_Index, 4, 12, 12);
}

}  // namespace

class LampTextTest : public ElementProjectTest {
protected:
    void SetUp() override
    {
        ElementProjectTest::SetUp();
        // A plain lamp, one with negative logic, one blinking while on, one
        // blinking while off; an inverted and a plain static text.
        AddScreen(kLampScreen, [](CHMIFrame& a_Screen) {
            for (int i = 0; i < 4; ++i) {
                auto pLamp = PanelLamp(QPoint(LampRect(i).left, LampRect(i).top), Bit(16 * kLampWord + i));
                pLamp->m_bNegativeLogic = i == 1;
                pLamp->m_bFlash = i >= 2;
                pLamp->m_FlashMode = i == 2 ? CLedGE::FlashWhileOn : CLedGE::FlashWhileOff;
                pLamp->m_Period = kBlinkTicks;
                a_Screen.AddPart(std::move(pLamp));
            }
            auto pInverted = PanelText(QStringLiteral("Text"), QPoint(4, 30));
            pInverted->SetReverse(true);
            a_Screen.AddPart(std::move(pInverted));
            a_Screen.AddPart(PanelText(QStringLiteral("Text"), QPoint(4, 40)));
        });
        // Two pictures, each its own bitmap, drawn by the one shared object.
        AddScreen(kPictureScreen, [this](CHMIFrame& a_Screen) {
            const struct {
                int m_Width;
                const char* m_Rows;
                QPoint m_At;
            } pictures[] = {{4, "0906", {100, 4}}, {2, "0102", {120, 4}}};
            for (const auto& picture : pictures) {
                auto pItem = std::make_unique<CSingleColorBitmapLibItem>();
                pItem->m_Width = picture.m_Width;
                pItem->m_Height = 2;
                pItem->m_Bits = QByteArray::fromHex(picture.m_Rows);
                auto pPicture = std::make_unique<CPictureGE>();
                pPicture->SetBitmapId(m_Project.GetBitmapLib().AddItem(std::move(pItem)));
                pPicture->MoveTo(picture.m_At);
                pPicture->SetWidth(picture.m_Width);
                pPicture->SetHeight(2);
                a_Screen.AddPart(std::move(pPicture));
            }
        });
        // One state list, left, centred and right-aligned.
        AddScreen(kTextScreen, [](CHMIFrame& a_Screen) {
            const CDynamicText::EAlignment alignments[] = {CDynamicText::AlignLeft, CDynamicText::AlignCentre,
                                                           CDynamicText::AlignRight};
            int y = 4;
            for (const auto alignment : alignments) {
                auto pText = std::make_unique<CDynamicText>();
                pText->SetUseDotMatrixFont(true);
                pText->SetFontSize(0);
                pText->m_Addr.CopyFrom(Word(kTextWord));
                const std::pair<const char*, const char*> states[] = {{"0", "OFF"}, {"1", "ON"}, {"7", "STANDBY"}};
                for (int i = 0; i < 3; ++i) {
                    pText->GetState(i + 1)->SetValueText(QString::fromLatin1(states[i].first));
                    pText->GetState(i + 1)->SetText(QString::fromLatin1(states[i].second));
                }
                pText->SetAlignment(alignment);
                pText->MoveTo(QPoint(4, y));
                a_Screen.AddPart(std::move(pText));
                y += 12;
            }
            // A value of two words: its low 16 bits pick the state.
            auto pWide = std::make_unique<CDynamicText>();
            pWide->SetUseDotMatrixFont(true);
            pWide->SetFontSize(0);
            CAddr words = Word(kWideTextWord);
            words.SetLength(2);
            pWide->m_Addr.CopyFrom(words);
            pWide->GetState(1)->SetValueText(QStringLiteral("65535"));
            pWide->GetState(1)->SetText(QStringLiteral("ALL"));
            pWide->MoveTo(QPoint(4, y));
            a_Screen.AddPart(std::move(pWide));
        });
    }

    void SetLamps(std::uint16_t a_Bits)
    {
        Memory().SetWord(kLampWord, a_Bits);
        Run(2);
    }
    // Whether lamp a_Index is drawn, step after step.
    std::string BlinkTrace(int a_Index, int a_Steps)
    {
        std::string trace;
        for (int i = 0; i < a_Steps; ++i) {
            Run(1);
            trace += SetPixels(LampRect(a_Index)) > 0 ? '#' : '.';
        }
        return trace;
    }
};

TEST_F(LampTextTest, NegativeLogicShowsTheOtherStatesPicture)
{
    StartOn(kLampScreen);
    SetLamps(0x0);
    const std::string off = Block(LampRect(0));
    SetLamps(0x1);
    const std::string on = Block(LampRect(0));
    ASSERT_NE(on, off);
    EXPECT_GT(SetPixels(LampRect(0)), 0);
    // Bit 1 clear: the inverted lamp shows the picture of state 1.
    EXPECT_EQ(Block(LampRect(1)), on);
    SetLamps(0x2);
    EXPECT_EQ(Block(LampRect(1)), off);
    EXPECT_EQ(Block(LampRect(0)), off);
}

TEST_F(LampTextTest, BlinkingLampIsDrawnAndHiddenForItsIntervalWhileItsBitMatches)
{
    StartOn(kLampScreen);
    // Lamp 2 blinks while on, lamp 3 while off.
    SetLamps(0x4);
    for (const int lamp : {2, 3}) {
        SCOPED_TRACE(lamp);
        const std::string trace = BlinkTrace(lamp, 32);
        const std::vector<int> runs = Runs(trace);
        ASSERT_GE(runs.size(), 5u) << trace;
        for (std::size_t i = 1; i + 1 < runs.size(); ++i)
            EXPECT_EQ(runs[i], kBlinkTicks) << trace;
    }
    SetLamps(0x8);
    EXPECT_EQ(BlinkTrace(2, 12), std::string(12, '#'));
    EXPECT_EQ(BlinkTrace(3, 12), std::string(12, '#'));
}

TEST_F(LampTextTest, LampThatStopsBlinkingWhileHiddenIsShownAgain)
{
    StartOn(kLampScreen);
    SetLamps(0x4);
    for (int i = 0; i < 2 * kBlinkTicks && SetPixels(LampRect(2)) > 0; ++i)
        Run(1);
    ASSERT_EQ(SetPixels(LampRect(2)), 0);
    SetLamps(0x0);
    EXPECT_EQ(BlinkTrace(2, 12), std::string(12, '#'));
    ExpectGoldenFrame(m_Sim.FramePbm(), "lamps", "simelements");
}

TEST_F(LampTextTest, InvertedStaticTextLeavesTheNextOnePlain)
{
    StartOn(kLampScreen);
    const CLcdRect inverted = CLcdRect::FromSize(4, 30, 24, 8);
    const CLcdRect plain = CLcdRect::FromSize(4, 40, 24, 8);
    std::string expected = Block(plain);
    ASSERT_GT(SetPixels(plain), 0);
    for (char& pixel : expected)
        pixel = pixel == '#' ? '.' : pixel == '.' ? '#' : pixel;
    EXPECT_EQ(Block(inverted), expected);
}

TEST_F(LampTextTest, DynamicTextShowsItsStatesTextAligned)
{
    StartOn(kTextScreen);
    const int width = 7 * 6;  // the longest state text
    auto element = [](int a_Index) { return CLcdRect::FromSize(4, 4 + 12 * a_Index, width, 8); };

    Memory().SetWord(kTextWord, 1);
    Run(2);
    // "ON" is 12 pixels wide: at 0, in the middle of the room and at its end.
    const std::string on = Block(CLcdRect::FromSize(4, 4, 12, 8));
    ASSERT_GT(SetPixels(element(0)), 0);
    const int offsets[] = {0, (width - 12) / 2, width - 12};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CLcdRect text = CLcdRect::FromSize(4 + offsets[i], 4 + 12 * i, 12, 8);
        EXPECT_EQ(Block(text), on);
        EXPECT_EQ(SetPixels(element(i)), SetPixels(text));
    }
    ExpectGoldenFrame(m_Sim.FramePbm(), "texts", "simelements");

    // A value not in the list shows nothing; the longest text fills the width.
    Memory().SetWord(kTextWord, 5);
    Run(2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SetPixels(element(i)), 0) << i;
    Memory().SetWord(kTextWord, 7);
    Run(2);
    EXPECT_GT(SetPixels(element(0)), 0);
    EXPECT_EQ(Block(element(1)), Block(element(0)));
    EXPECT_EQ(Block(element(2)), Block(element(0)));
}

TEST_F(LampTextTest, DynamicTextOfTwoWordsMatchesItsLowSixteenBits)
{
    StartOn(kTextScreen);
    const CLcdRect text = CLcdRect::FromSize(4, 40, 18, 8);
    struct Case {
        std::uint32_t m_Value;
        bool m_Shown;
    };
    // All ones is a value like any other, not an unreadable one.
    const Case cases[] = {{0x0001FFFF, true}, {0x0000FFFE, false}, {0xFFFFFFFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Value);
        Memory().SetDword(kWideTextWord, c.m_Value);
        Run(2);
        EXPECT_EQ(SetPixels(text) > 0, c.m_Shown);
    }
}

TEST_F(LampTextTest, PicturesShowTheirOwnBitmaps)
{
    StartOn(kPictureScreen);
    EXPECT_EQ(Block(CLcdRect::FromSize(100, 4, 4, 2)), "#..#\n.##.\n");
    EXPECT_EQ(Block(CLcdRect::FromSize(120, 4, 2, 2)), "#.\n.#\n");
    // Pictures keep no state: the cache holds none of them.
    EXPECT_EQ(Panel().GetCache().GetCount(), 0u);
}
