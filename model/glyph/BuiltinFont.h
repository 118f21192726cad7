#pragma once
// The panel's built-in dot-matrix ASCII font in three sizes, and the glyph
// kinds that say which pixel sizes an element takes from it.
//
//     size index   rows   cell width
//         0          8        6
//         1         12        6
//         2         16        8
#include "model/util/Rect.h"

#include <QColor>
#include <QString>

#include <cstdint>

class QPainter;

// Chosen by each element: which pixel sizes use the built-in font.
enum class EGlyphKind : int {
    BuiltinAt8 = 1,      // only 8 pixels
    BuiltinAt8To16 = 2,  // 8, 12 and 16 pixels
};

inline constexpr int kBuiltinSizeCount = 3;

// True when a_PixelSize takes the built-in font under a_Kind; every other
// size, and every size of another kind, takes a font face.
bool HasBuiltInAsciiFont(int a_PixelSize, EGlyphKind a_Kind);
// 8, 12, 16 -> 0, 1, 2; -1 for any other height.
int PixelHeightToSizeIndex(int a_PixelHeight);
// 0, 1, 2 -> 8, 12, 16 (and 6, 6, 8); 0 outside 0-2.
int SizeIndexToPixelHeight(int a_SizeIndex);
int SizeIndexToCharWidth(int a_SizeIndex);
// SizeIndexToPixelHeight bytes per character, codes 32-126 in order; null
// outside 0-2.
const std::uint8_t* GetBuiltinFontTable(int a_SizeIndex);
// The table rows of one character; null outside 32-126 or a bad size index.
const std::uint8_t* GetBuiltinGlyphRows(char16_t a_Char, int a_SizeIndex);

// Canvas drawing: every set pixel one device pixel inside a_Clip. A character
// outside 32-126 draws nothing but still advances by the cell width.
void DrawBuiltinChar(QPainter& a_Painter, const CRect& a_Clip, int a_X, int a_Y, char16_t a_Char, QColor a_Colour,
                     int a_SizeIndex);
// From a_Clip's top-left corner, one cell per UTF-16 unit.
void DrawBuiltinText(QPainter& a_Painter, const CRect& a_Clip, const QString& a_Text, QColor a_Colour, int a_SizeIndex);
