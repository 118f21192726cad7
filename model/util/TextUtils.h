#pragma once
// Small text helpers shared by the model and the editor.
#include "model/util/Rect.h"

#include <QString>

// Remove ASCII spaces and ideographic spaces (U+3000) from that end; other
// white space stays.
void TrimLeftBlanks(QString& a_Text);
void TrimRightBlanks(QString& a_Text);
void TrimBlanks(QString& a_Text);

// The text's last characters equal the suffix (an empty suffix always does).
bool EndsWith(const QString& a_Text, const QString& a_Suffix, bool a_bNoCase);

// 32 <= code <= 126.
bool IsPrintableAscii(QChar a_Char);
QString KeepPrintableAscii(const QString& a_Text);
// Characters below code 128 and the others. Counts are of UTF-16 units, as
// the panel's text records store them.
void CountCharKinds(const QString& a_Text, int& a_Below128, int& a_Others);
int CountNonAsciiChars(const QString& a_Text);

// Half-width cells of the text: a character above 127 takes 2, any other 1.
int HalfWidthCells(const QString& a_Text);
// (0, 0, cells x 8, 16), or doubled (0, 0, cells x 16, 32).
CRect TextCellRect(const QString& a_Text, bool a_bDoubled);
