#pragma once
// The communication vocabulary shared by the protocol descriptions, the port
// panels and the compiler: texts and indexes of the serial settings and of
// the address widths, bases and units, their parsers and their compiled values.
#include <QString>
#include <QStringList>

// Text to index. The text is compared upper-cased; a text that matches
// nothing is reported with the parser's message and yields 0.
int TransSerialType(const QString& a_Text);
int TransBaudRate(const QString& a_Text);
int TransDataBit(const QString& a_Text);
int TransStopBit(const QString& a_Text);
int TransAddressWidth(const QString& a_Text);
int TransDataMode(const QString& a_Text);
int TransAddressMode(const QString& a_Text);

// "RS232", "RS485", "RS422", or "ERROR" for any other index.
QString SerialTypeText(int a_Index);

namespace CommuUtils {
// Index to the value of the compiled port block; any other index is
// reported with the routine's message and yields 0.
int SerialTypeCompileValue(int a_Index);
int DataBitCompileValue(int a_Index);
int VerifyBitCompileValue(int a_Index);
int BaudRateCompileValue(int a_Index);
int StopBitCompileValue(int a_Index);

// The combo items of the port panels, in index order.
QStringList BaudRateTexts();
QStringList DataBitTexts();
QStringList StopBitTexts();
// String-table ids of the three parity items, in index order.
inline constexpr int kParityStringIds[3] = {252, 253, 254};
}  // namespace CommuUtils
