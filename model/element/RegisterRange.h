#pragma once
// What a numeric field can show and take, from its display type, its digits
// and its data width: the digit counts the type offers, the range a shown
// value can reach, the range of the scaled values, and how the digits follow
// a change of type, width or digits. The register panel keeps the stored
// limits and scaled values inside these ranges.
//
//     const CValueRange shown = RegisterDisplayRange(CRegisterGE::TypeUnsigned, {4, 1}, CRegisterGE::WidthOneWord);
//     // 0 to 65535: five nines, held to one unsigned word
//     const CValuePair limits = ClampValuePair({lower, upper}, shown, true);

struct CValueRange {
    double m_Min = 0.0;
    double m_Max = 0.0;
    bool Contains(double a_Value) const { return a_Value >= m_Min && a_Value <= m_Max; }
};

struct CValuePair {
    double m_Lower = 0.0;
    double m_Upper = 0.0;
};

struct CRegisterDigits {
    int m_IntDigits = 0;
    int m_Decimals = 0;
    friend bool operator==(const CRegisterDigits&, const CRegisterDigits&) = default;
};

// The most digits (integer digits and decimals together) the type shows in
// the width; a width other than 0 counts as a double word. 0 for a password
// or an unknown type.
int RegisterMaxDigits(int a_DisplayType, int a_DataWidth);
// The range of a shown value: all nines in the digits (for the integer types
// the decimals are digits of the raw value), or 16^n - 1 for hexadecimal,
// held to the register's word for the two decimal types.
CValueRange RegisterDisplayRange(int a_DisplayType, CRegisterDigits a_Digits, int a_DataWidth);
// The range of the scaled values, the register's whole value range.
CValueRange RegisterScalingRange(int a_DisplayType);

// The single and double floats: the only types whose limits have decimals.
bool IsFloatDisplayType(int a_DisplayType);
// The decimals a limit field takes: the register's for a float, else none.
int RegisterLimitDecimals(int a_DisplayType, int a_Decimals);
// The decimals a scaled-value field takes: 10 for a float, else none.
int RegisterScalingDecimals(int a_DisplayType);

// A stored pair brought into a range: whole numbers (cut toward zero) when
// a_bWholeNumbers; an upper end outside the range becomes the range's
// maximum, a lower end outside it the range's minimum.
CValuePair ClampValuePair(CValuePair a_Pair, const CValueRange& a_Range, bool a_bWholeNumbers);

// The digits after the user chose another type (a_DataWidth: the width chosen
// before the type changes), another width, integer digits or decimals. The
// result never needs more digits than the type offers and never shows none.
CRegisterDigits DigitsForDisplayType(int a_NewType, int a_DataWidth, CRegisterDigits a_Digits);
CRegisterDigits DigitsForDataWidth(int a_DisplayType, int a_NewWidth, CRegisterDigits a_Digits);
CRegisterDigits DigitsForIntDigits(int a_DisplayType, int a_DataWidth, CRegisterDigits a_Chosen);
CRegisterDigits DigitsForDecimals(int a_DisplayType, int a_DataWidth, CRegisterDigits a_Chosen);
