#pragma once
// Value texts of the numeric controls and dialogs in the four data modes
// (model/util/DataMode.h), and the bit-order helpers that turn BMP rows into
// the panel's order (leftmost pixel in bit 0, set bit = dark).
#include <QString>
#include <QtGlobal>

// One letter per digit of a_Maximum in the mode's base: O (octal), H (hex),
// D (both decimal modes); at least one letter. Exact for every maximum below 2^32.
QString MakeDigitMask(int a_Mode, qint64 a_Maximum);
// The value's low 32 bits as "%o", "%u", "%X" or "%d"; empty for any other mode.
QString FormatValue(qint64 a_Value, int a_Mode);
// As ParseByDataMode, except that a HEX text of FFFFFFFF or more gives 2^32,
// one past the 32-bit range, so that range checks refuse it.
qint64 ParseValue(const QString& a_Text, int a_Mode);

// Bit 0 becomes bit 7, bit 1 bit 6, and so on.
quint8 MirrorBits(quint8 a_Byte);
void MirrorBitsInBuffer(quint8* a_Buffer, qsizetype a_Length);
quint8 InvertByte(quint8 a_Byte);
void InvertBytes(quint8* a_Buffer, qsizetype a_Length);
