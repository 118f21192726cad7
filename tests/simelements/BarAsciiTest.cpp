// Bar graphs and ASCII strings on the simulated panel: the bar's length on
// its scale in the four directions, and the characters of a string register.
#include "tests/simelements/ElementProject.h"

#include <array>

namespace {

constexpr int kBarScreen = 7;
constexpr int kAsciiScreen = 8;
constexpr int kBarWord = 120;
constexpr int kStringWord = 130;      // three words
constexpr int kLongStringWord = 140;  // twenty words
constexpr int kBarLength = 50;
constexpr int kBarThickness = 10;

struct SBar {
    CBarGE::EDirection m_Direction;
    QPoint m_At;
};
// Up and down stand 50 high, left and right lie 50 wide.
const SBar kBars[] = {{CBarGE::DirectionUp, {4, 4}},
                      {CBarGE::DirectionDown, {20, 4}},
                      {CBarGE::DirectionLeft, {40, 4}},
                      {CBarGE::DirectionRight, {40, 20}}};

// What a line along the bar shows from its anchored end: the frame at both
// ends and a_Length pixels of bar.
std::string ExpectedLine(int a_Length)
{
    std::string line(kBarLength, '.');
    for (int i = 0; i < kBarLength; ++i)
        if (i == 0 || i == kBarLength - 1 || i < a_Length)
            line[std::size_t(i)] = '#';
    return line;
}

}  // namespace

class BarAsciiTest : public ElementProjectTest {
protected:
    void SetUp() override
    {
        ElementProjectTest::SetUp();
        AddScreen(kBarScreen, [](CHMIFrame& a_Screen) {
            for (const SBar& bar : kBars) {
                auto pBar = std::make_unique<CBarGE>();
                pBar->SetDirection(bar.m_Direction);
                const bool vertical = !CBarGE::IsHorizontal(bar.m_Direction);
                pBar->MoveTo(bar.m_At);
                pBar->SetWidth(vertical ? kBarThickness : kBarLength);
                pBar->SetHeight(vertical ? kBarLength : kBarThickness);
                pBar->m_Addr.CopyFrom(Word(kBarWord));
                pBar->m_UpperValue = 100;
                pBar->m_LowerValue = 0;
                a_Screen.AddPart(std::move(pBar));
            }
        });
        AddScreen(kAsciiScreen, [](CHMIFrame& a_Screen) {
            auto addString = [&](int a_Word, int a_Words, int a_Chars, int a_Y) {
                auto pString = std::make_unique<CAsciiGE>();
                pString->SetFontSize(0);
                pString->m_CharCount = a_Chars;
                CAddr words = Word(a_Word);
                words.SetLength(a_Words);
                pString->m_Addr.CopyFrom(words);
                pString->MoveTo(QPoint(0, a_Y));
                a_Screen.AddPart(std::move(pString));
            };
            addString(kStringWord, 3, 6, 4);
            // More characters than the element draws.
            addString(kLongStringWord, 20, 40, 40);
            a_Screen.AddPart(PanelText(QStringLiteral("AB"), QPoint(0, 20)));
        });
    }

    // The line through the middle and the one beside the frame of bar
    // a_Index, each read from the bar's anchored end.
    std::array<std::string, 2> BarLines(int a_Index)
    {
        const SBar& bar = kBars[a_Index];
        std::array<std::string, 2> lines;
        for (int i = 0; i < 2; ++i) {
            const int across = i == 0 ? kBarThickness / 2 : 1;
            std::string line = bar.m_Direction == CBarGE::DirectionUp || bar.m_Direction == CBarGE::DirectionDown
                                   ? Column(bar.m_At.x() + across, bar.m_At.y(), kBarLength)
                                   : Row(bar.m_At.x(), bar.m_At.y() + across, kBarLength);
            if (bar.m_Direction == CBarGE::DirectionUp || bar.m_Direction == CBarGE::DirectionLeft)
                line.assign(line.rbegin(), line.rend());
            lines[std::size_t(i)] = line;
        }
        return lines;
    }

    void SetString(int a_Word, std::initializer_list<std::uint16_t> a_Words)
    {
        int index = a_Word;
        for (const std::uint16_t word : a_Words)
            Memory().SetWord(std::uint32_t(index++), word);
        Run(2);
    }
};

TEST_F(BarAsciiTest, BarLengthIsItsValuesShareOfTheScaleKeptInsideTheBar)
{
    StartOn(kBarScreen);
    struct Case {
        std::int16_t m_Value;
        int m_Length;
    };
    // 50 of 0-100 on 50 pixels: 25; above the maximum one short of the end;
    // below the minimum nothing.
    const Case cases[] = {{50, 25}, {51, 26}, {100, 49}, {200, 49}, {-10, 0}, {0, 0}, {2, 1}};
    for (const Case& c : cases) {
        Memory().SetWord(kBarWord, std::uint16_t(c.m_Value));
        Run(2);
        for (int bar = 0; bar < 4; ++bar) {
            SCOPED_TRACE(testing::Message() << "value " << c.m_Value << ", bar " << bar);
            const auto lines = BarLines(bar);
            EXPECT_EQ(lines[0], ExpectedLine(c.m_Length));
            EXPECT_EQ(lines[1], ExpectedLine(c.m_Length));
        }
    }
    Memory().SetWord(kBarWord, 50);
    Run(2);
    ExpectGoldenFrame(m_Sim.FramePbm(), "bars", "simelements");
}

TEST_F(BarAsciiTest, AsciiStringShowsItsBytesLowByteFirst)
{
    StartOn(kAsciiScreen);
    const CLcdRect reference = CLcdRect::FromSize(0, 20, 12, 8);  // the static "AB"
    const CLcdRect string = CLcdRect::FromSize(0, 4, 36, 8);
    auto cell = [](const CLcdRect& a_Rect, int a_Index) {
        return CLcdRect::FromSize(a_Rect.left + 6 * a_Index, a_Rect.top, 6, 8);
    };
    ASSERT_GT(SetPixels(reference), 0);

    // "AB": codes 65 and 66, the glyphs 34 and 35 of the character table.
    SetString(kStringWord, {0x4241, 0, 0});
    EXPECT_EQ(Block(cell(string, 0)), Block(cell(reference, 0)));
    EXPECT_EQ(Block(cell(string, 1)), Block(cell(reference, 1)));
    EXPECT_EQ(SetPixels(string), SetPixels(reference));
    ExpectGoldenFrame(m_Sim.FramePbm(), "ascii", "simelements");

    // Byte 0 and codes above 127 show the blank glyph and keep its place.
    SetString(kStringWord, {0x0041, 0x42C8, 0x0000});
    EXPECT_EQ(Block(cell(string, 0)), Block(cell(reference, 0)));
    EXPECT_EQ(SetPixels(cell(string, 1)), 0);
    EXPECT_EQ(SetPixels(cell(string, 2)), 0);
    EXPECT_EQ(Block(cell(string, 3)), Block(cell(reference, 1)));
    EXPECT_EQ(SetPixels(string), SetPixels(reference));

    // Code 127 lies past the table's 95 glyphs: it draws nothing.
    SetString(kStringWord, {0x7F7F, 0x7F7F, 0x7F7F});
    EXPECT_EQ(SetPixels(string), 0);
}

TEST_F(BarAsciiTest, AsciiStringDrawsAtMostThirtyTwoCharacters)
{
    StartOn(kAsciiScreen);
    std::initializer_list<std::uint16_t> letters = {0x4141, 0x4141, 0x4141, 0x4141, 0x4141, 0x4141, 0x4141,
                                                    0x4141, 0x4141, 0x4141, 0x4141, 0x4141, 0x4141, 0x4141,
                                                    0x4141, 0x4141, 0x4141, 0x4141, 0x4141, 0x4141};
    SetString(kLongStringWord, letters);
    CElement* element = ShownElement(1);
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->GetRect().Width(), 40 * 6);
    // Drawn alone: the element is wider than the LCD.
    CSurface surface;
    ASSERT_TRUE(surface.Create(element->GetRect().Width(), element->GetRect().Height()));
    surface.Clear();
    element->Draw(surface);
    auto columnsSet = [&](int a_From, int a_To) {
        int count = 0;
        for (int x = a_From; x < a_To; ++x)
            for (int y = 0; y < 8; ++y)
                count += surface.GetPixel(x, y);
        return count;
    };
    EXPECT_GT(columnsSet(31 * 6, 32 * 6), 0);
    EXPECT_EQ(columnsSet(32 * 6, 40 * 6), 0);
}
