#pragma once

#include <cstdint>

// The simulator's own fonts, needing no image resources: a 5 x 8 font for the
// codes 32-159 and 12 x 12 glyphs for the ten GB2312 characters of the status
// texts (see BuiltinFontData.cpp for where the pixels come from).

inline constexpr int kSmallFontFirst = 32;
inline constexpr int kSmallFontLast = 159;
inline constexpr int kSmallGlyphColumns = 5;
inline constexpr int kSmallCellWidth = 6;
inline constexpr int kSmallCellHeight = 8;
inline constexpr int kWideGlyphSize = 12;
inline constexpr int kWideGlyphRowBytes = 2;
inline constexpr int kWideGlyphBytes = kWideGlyphSize * kWideGlyphRowBytes;

// The five column bytes of a code (bit j of column i = pixel (i, j)); null
// outside 32-159.
const std::uint8_t* GetSmallGlyph(unsigned a_Code);

// Column bytes -> eight row bytes (bit i of row j = pixel (i, j)).
void TransposeGlyph(const std::uint8_t a_Columns[kSmallGlyphColumns], std::uint8_t a_Rows[kSmallCellHeight]);

// The 12 rows of 2 bytes (pixel x at bit x % 8 of byte x / 8) of a two-byte
// GB2312 character, found by its place in "超时数值无效组态错误"; null for
// any other character.
const std::uint8_t* FindBuiltinGlyph(std::uint8_t a_Lead, std::uint8_t a_Trail);
