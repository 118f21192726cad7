/*
 * Trims, filters and measures text for display on a grid of half-width cells. Counting works on
 * UTF-16 units, and the cell width and the pixel rectangle both build on the count of non-ASCII
 * units.
 */
#include "model/util/TextUtils.h"

#include <algorithm>

namespace {
constexpr char16_t kIdeographicSpace = u'\u3000';

bool IsBlank(QChar a_Char)
{
    return a_Char == u' ' || a_Char == kIdeographicSpace;
}
}  // namespace

void TrimLeftBlanks(QString& a_Text)
{
    // A text of blanks only gives the end position, so everything is removed.
    const auto first = std::find_if_not(a_Text.cbegin(), a_Text.cend(), IsBlank);
    a_Text.remove(0, first - a_Text.cbegin());
}

void TrimRightBlanks(QString& a_Text)
{
    qsizetype length = a_Text.size();
    while (length > 0 && IsBlank(a_Text[length - 1]))
        --length;
    a_Text.truncate(length);
}

void TrimBlanks(QString& a_Text)
{
    TrimRightBlanks(a_Text);
    TrimLeftBlanks(a_Text);
}

bool EndsWith(const QString& a_Text, const QString& a_Suffix, bool a_bNoCase)
{
    return a_Text.endsWith(a_Suffix, a_bNoCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

bool IsPrintableAscii(QChar a_Char)
{
    return a_Char.unicode() >= 32 && a_Char.unicode() <= 126;
}

// Other characters, tabs and line breaks included, are dropped without a replacement.
QString KeepPrintableAscii(const QString& a_Text)
{
    QString kept;
    std::copy_if(a_Text.cbegin(), a_Text.cend(), std::back_inserter(kept), IsPrintableAscii);
    return kept;
}

void CountCharKinds(const QString& a_Text, int& a_Below128, int& a_Others)
{
    a_Others = CountNonAsciiChars(a_Text);
    a_Below128 = int(a_Text.size()) - a_Others;
}

int CountNonAsciiChars(const QString& a_Text)
{
    return int(std::count_if(a_Text.cbegin(), a_Text.cend(), [](QChar a_Char) { return a_Char.unicode() >= 128; }));
}

int HalfWidthCells(const QString& a_Text)
{
    // Each unit counts once in the size and each non-ASCII unit once more, so "A" followed by one
    // ideograph gives 2 + 1 = 3 cells.
    return int(a_Text.size()) + CountNonAsciiChars(a_Text);
}

CRect TextCellRect(const QString& a_Text, bool a_bDoubled)
{
    // Three cells give 24 x 16, doubled 48 x 32.
    const int scale = a_bDoubled ? 2 : 1;
    return CRect(0, 0, HalfWidthCells(a_Text) * 8 * scale, 16 * scale);
}
