#pragma once
// The committed pixels of the built-in dot-matrix ASCII font (plain C++, so
// that any part of the system can take them): codes 32-126, one byte per
// row, the leftmost pixel in bit 7. Made by tools/dotfont/dotfont.py.
#include <cstdint>

inline constexpr int kBuiltinFirstChar = 32;
inline constexpr int kBuiltinLastChar = 126;
inline constexpr int kBuiltinCharCount = kBuiltinLastChar - kBuiltinFirstChar + 1;

extern const std::uint8_t kBuiltinFont8[kBuiltinCharCount][8];    // cells 6 x 8
extern const std::uint8_t kBuiltinFont12[kBuiltinCharCount][12];  // cells 6 x 12
extern const std::uint8_t kBuiltinFont16[kBuiltinCharCount][16];  // cells 8 x 16
