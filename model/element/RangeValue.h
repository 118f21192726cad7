#pragma once
// What the bar and the trend graph share: the data types a register value is
// read in, and how the full and empty values of the range are compiled (the
// numeric register compiles its limits by the same rule).
#include <QByteArray>
#include <QtGlobal>

enum EValueDataType : int {
    kDataSigned = 0,
    kDataUnsigned = 1,
    kDataHexBcd = 2,
    kDataFloat = 3,
    kDataDouble = 4,
};

enum EValueDataWidth : int {
    kDataWord = 0,
    kDataDWord = 1,
    kDataFourWords = 2,  // the only width of the double type
};

// Channel format word: three data words, the data type in bits 8-11 and bit
// 18 for the double-word width.
quint32 RangeFormatWord(int a_DataType, int a_DataWidth);
// An IEEE single for the float types (beyond its range the largest single),
// else the value truncated toward zero to 32 bits, clamped to
// -2147483648 .. 4294967295 (NaN compiles as 0).
quint32 RangeValueBits(double a_Value, int a_DataType);
// The upper, then the lower value.
void AppendRangeValues(QByteArray& a_Image, int a_DataType, double a_Upper, double a_Lower);
