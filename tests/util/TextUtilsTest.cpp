/*
 * Checks the text helpers for trimming, comparing endings, filtering to printable ASCII and
 * measuring text in character cells. The measuring functions build on one split: a character below
 * code 128 takes one cell and any other takes two, and the cell rectangle follows from that sum.
 * Tables of UTF-16 literals supply the input, since many cases need characters outside ASCII.
 */
#include "model/util/TextUtils.h"

#include <gtest/gtest.h>

TEST(TextUtils, TrimsRemoveSpacesAndIdeographicSpacesOnly)
{
    const struct {
        const char16_t* text;
        const char16_t* left;
        const char16_t* right;
        const char16_t* both;
    } cases[] = {
        {u"\u3000 ab c \u3000", u"ab c \u3000", u"\u3000 ab c", u"ab c"},
        {u" \u3000 \u3000x\u3000 \u3000 ", u"x\u3000 \u3000 ", u" \u3000 \u3000x", u"x"},
        {u"\tab ", u"\tab ", u"\tab", u"\tab"},
        {u"\u3000\u3000", u"", u"", u""},
        {u"", u"", u"", u""},
        {u"a\u3000b", u"a\u3000b", u"a\u3000b", u"a\u3000b"},
    };
    // Each trim works in place, so each gets its own copy. Mixed runs of both blanks go
    // completely, blanks inside the text stay, and a tab is no blank here: it even shields what
    // follows it.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        QString left = text, right = text, both = text;
        TrimLeftBlanks(left);
        TrimRightBlanks(right);
        TrimBlanks(both);
        EXPECT_EQ(left, QString::fromUtf16(c.left)) << text.toStdString();
        EXPECT_EQ(right, QString::fromUtf16(c.right)) << text.toStdString();
        EXPECT_EQ(both, QString::fromUtf16(c.both)) << text.toStdString();
    }
}

TEST(TextUtils, EndsWithComparesTheLastCharacters)
{
    const struct {
        const char16_t* text;
        const char16_t* suffix;
        bool noCase;
        bool result;
    } cases[] = {
        {u"report.TXT", u".txt", true, true},
        {u"report.TXT", u".txt", false, false},
        {u"report.TXT", u".TXT", false, true},
        {u"a", u"abc", true, false},
        {u"abc", u"", false, true},
        {u"", u"", false, true},
        {u"画面.QVP", u".qvp", true, true},
        {u"画面.QVP", u"面.QVP", false, true},
        {u"demo.QVP~", u".QVP", false, false},
    };
    // A suffix longer than the text never matches, and an empty one matches any text, even an
    // empty one. Ignoring case affects the Latin letters here and leaves the other characters to
    // match as they are.
    for (const auto& c : cases)
        EXPECT_EQ(EndsWith(QString::fromUtf16(c.text), QString::fromUtf16(c.suffix), c.noCase), c.result)
            << QString::fromUtf16(c.text).toStdString() << " " << QString::fromUtf16(c.suffix).toStdString();
}

TEST(TextUtils, PrintableAsciiIsCode32To126)
{
    const struct {
        char16_t code;
        bool printable;
    } cases[] = {{31, false}, {32, true}, {u'A', true}, {126, true}, {127, false}, {128, false}, {0x3000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsPrintableAscii(QChar(c.code)), c.printable) << int(c.code);

    // The tab, the wide character and codes 127 and 128 drop out, while "~" (126) and the space
    // (32) stay as the outermost codes of the range.
    EXPECT_EQ(KeepPrintableAscii(QString::fromUtf16(u"A\tB中C~\u007F\u0080 d")), QStringLiteral("ABC~ d"));
}

TEST(TextUtils, CharacterKindsAndHalfWidthCells)
{
    const struct {
        const char16_t* text;
        int below128;
        int others;
        int cells;
    } cases[] = {
        {u"ab中文c", 3, 2, 7}, {u"中文A", 1, 2, 5},  {u"", 0, 0, 0},
        {u"\u007F", 1, 0, 1},  {u"\u0080", 0, 1, 2}, {u"\u3000 ", 1, 1, 3},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // Starting at -1 shows that both counts are written even when they are 0, as for the empty
        // text.
        int below128 = -1, others = -1;
        CountCharKinds(text, below128, others);
        EXPECT_EQ(below128, c.below128) << text.toStdString();
        EXPECT_EQ(others, c.others) << text.toStdString();
        EXPECT_EQ(CountNonAsciiChars(text), c.others) << text.toStdString();
        // For three narrow and two wide characters: 3 + 2 * 2 = 7 cells. Code 127 is still narrow,
        // 128 is already wide.
        EXPECT_EQ(HalfWidthCells(text), c.cells) << text.toStdString();
    }
}

TEST(TextUtils, TextCellRectIs8By16PerCell)
{
    const QString text = QString::fromUtf16(u"中文A");
    // Two wide characters and one narrow make 5 cells: 5 * 8 = 40 wide and 16 high. The flag
    // doubles both sides.
    EXPECT_EQ(TextCellRect(text, false), CRect(0, 0, 40, 16));
    EXPECT_EQ(TextCellRect(text, true), CRect(0, 0, 80, 32));
    // Empty text has no width but keeps the height of a line.
    EXPECT_EQ(TextCellRect(QString(), false), CRect(0, 0, 0, 16));
}
