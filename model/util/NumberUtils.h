#pragma once
// Numbers as the Windows program read and wrote them: C's conversions with a
// 32-bit long, independent of the user's locale.
#include <QString>
#include <QStringView>

// C's strtol, strtoul and _strtoi64 with a 32-bit long: leading ASCII white
// space, an optional sign, for base 16 an optional "0x" or "0X", then the
// digits of the base; reading stops at the first other character and no
// digits read as 0. Out of range, the signed readers stop at their limits;
// ParseULong32 gives 0xFFFFFFFF and negates smaller values modulo 2^32.
qint32 ParseLong32(QStringView a_Text, int a_Base);
quint32 ParseULong32(QStringView a_Text, int a_Base);
qint64 ParseInt64(QStringView a_Text, int a_Base);

// "0x1F" and "1FH" are hexadecimal, "017" octal, anything else decimal. The
// tests are case-sensitive ("0X1F" reads as octal, so 0). Read as ParseULong32.
quint32 ParseRadixNumber(const QString& a_Text);

// A value text in a data mode (model/util/DataMode.h): OCT as a signed 32-bit
// number sign-extended, DEC and DEC_SIGN as signed 64-bit decimal, HEX as an
// unsigned 32-bit number; any other mode gives 0.
qint64 ParseByDataMode(const QString& a_Text, int a_Mode);
// The value's low 32 bits: OCT "017", DEC "4294967295", HEX "FH", DEC_SIGN
// "-1"; an empty text for any other mode.
QString FormatByDataMode(qint64 a_Value, int a_Mode);

// C's wcstod for decimal texts: leading ASCII white space, an optional sign,
// digits with an optional point, an optional exponent; reading stops at the
// first other character and a text without digits reads as 0. A value beyond
// a double's range reads as an infinity of its sign.
double ParseDouble(QStringView a_Text);
// "%lf": six decimals, rounded, with a point whatever the user's locale.
QString FormatFixed(double a_Value);

// "%d".
QString IntToString(int a_Value);
// The text's decimal value as ParseLong32 reads it; a_Default when the text is empty.
int StringToInt(const QString& a_Text, int a_Default);
