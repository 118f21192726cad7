#pragma once
// The number bases of register values and addresses, stored as 0-3 in the
// project file and the libraries.
#include <QString>

namespace DataMode {
enum : int {
    Oct = 0,      // octal
    Dec = 1,      // decimal, unsigned
    Hex = 2,      // hexadecimal
    DecSign = 3,  // decimal, signed
};
inline constexpr int kCount = 4;
inline constexpr const char* kNames[kCount] = {"OCT", "DEC", "HEX", "DEC_SIGN"};

// "OCT", "DEC", "HEX", "DEC_SIGN"; an empty text for any other mode.
inline QString Name(int a_Mode)
{
    return a_Mode >= 0 && a_Mode < kCount ? QString::fromLatin1(kNames[a_Mode]) : QString();
}
}  // namespace DataMode
