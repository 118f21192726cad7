/*
 * Converts serial and address settings from library texts to indexes, and from indexes to compiled
 * values and display texts. The parsers all go through Translate and the compile functions through
 * CompileValue; both report what they don't know and yield 0. The index ties the tables together,
 * so their order must agree: baud index 3 is the text "9600", the compiled value 9600 and the
 * fourth combo item.
 */
#include "model/ports/CommuUtils.h"

#include "model/diag/Diagnostics.h"
#include "model/util/DataMode.h"

#include <initializer_list>
#include <utility>

namespace {
using Word = std::pair<const char*, int>;

// The words in a table must be upper case, as only the incoming text is converted. The 0 for an
// unknown text is also a valid index, so the report is the only sign of the failure.
int Translate(const QString& a_Text, std::initializer_list<Word> a_Words, const char* a_Parser)
{
    const QString upper = a_Text.toUpper();
    for (const Word& word : a_Words) {
        if (upper == QLatin1String(word.first))
            return word.second;
    }
    Diagnostics::Report(QStringLiteral("%1 Error: %2").arg(QLatin1String(a_Parser), a_Text));
    return 0;
}

// The position is the baud index for both BaudRateCompileValue and BaudRateTexts. TransBaudRate
// repeats the order by hand and has to be changed along with it.
constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 187500};

// N is deduced from the table passed in, so the range check follows when a table grows.
template <std::size_t N>
int CompileValue(int a_Index, const int (&a_Values)[N], const char* a_Routine)
{
    if (a_Index >= 0 && a_Index < int(N))
        return a_Values[a_Index];
    Diagnostics::Report(QStringLiteral("[CommuUtils::%1]Not support: %2").arg(QLatin1String(a_Routine)).arg(a_Index));
    return 0;
}

QStringList NumberTexts(std::initializer_list<int> a_Values)
{
    QStringList texts;
    for (int value : a_Values)
        texts.append(QString::number(value));
    return texts;
}
}  // namespace

int TransSerialType(const QString& a_Text)
{
    // Several names share an index: "RS485-2" and "RS485" give 1, "RS485-4" and "RS422" give 2.
    // SerialTypeText therefore can't restore the original text.
    return Translate(a_Text, {{"RS232", 0}, {"RS485-2", 1}, {"RS485", 1}, {"RS485-4", 2}, {"RS422", 2}},
                     "TransSerialType");
}

int TransBaudRate(const QString& a_Text)
{
    return Translate(a_Text,
                     {{"1200", 0},
                      {"2400", 1},
                      {"4800", 2},
                      {"9600", 3},
                      {"19200", 4},
                      {"38400", 5},
                      {"57600", 6},
                      {"115200", 7},
                      {"187500", 8}},
                     "TransBaudRate");
}

int TransDataBit(const QString& a_Text)
{
    // Yields the index and not the number of bits: "8" gives 1, which DataBitCompileValue turns
    // back into 8.
    return Translate(a_Text, {{"7", 0}, {"8", 1}}, "TransDataBit");
}

int TransStopBit(const QString& a_Text)
{
    return Translate(a_Text, {{"1", 0}, {"2", 1}}, "TransStopBit");
}

int TransAddressWidth(const QString& a_Text)
{
    return Translate(a_Text, {{"BIT", 0}, {"WORD", 1}, {"DWORD", 2}}, "TransAddressWidth");
}

int TransDataMode(const QString& a_Text)
{
    // The libraries name the unsigned bases only.
    return Translate(a_Text,
                     {{DataMode::kNames[DataMode::Oct], DataMode::Oct},
                      {DataMode::kNames[DataMode::Dec], DataMode::Dec},
                      {DataMode::kNames[DataMode::Hex], DataMode::Hex}},
                     "TransDataMode");
}

int TransAddressMode(const QString& a_Text)
{
    // Not interchangeable with TransAddressWidth: BYTE takes a number here, so "WORD" is 2 in this
    // list but 1 in that one.
    return Translate(a_Text, {{"BIT", 0}, {"BYTE", 1}, {"WORD", 2}, {"DWORD", 3}}, "TransAddressMode");
}

QString SerialTypeText(int a_Index)
{
    static const char* const texts[] = {"RS232", "RS485", "RS422"};
    // A bad index is not reported here, only shown as "ERROR". The limit has to follow the size of
    // the table above.
    if (a_Index < 0 || a_Index > 2)
        return QStringLiteral("ERROR");
    return QLatin1String(texts[a_Index]);
}

namespace CommuUtils {
int SerialTypeCompileValue(int a_Index)
{
    // The compiled numbers swap the last two types: index 1 (RS485) becomes 2 and index 2 (RS422)
    // becomes 1.
    static constexpr int values[] = {0, 2, 1};
    return CompileValue(a_Index, values, "SerialTypeCompileValue");
}

int DataBitCompileValue(int a_Index)
{
    static constexpr int values[] = {7, 8};
    return CompileValue(a_Index, values, "DataBitCompileValue");
}

int VerifyBitCompileValue(int a_Index)
{
    // The compiled value is the character's code, so index 0 gives 78 for 'N'.
    static constexpr int values[] = {'N', 'O', 'E'};
    return CompileValue(a_Index, values, "VerifyBitCompileValue");
}

int BaudRateCompileValue(int a_Index)
{
    return CompileValue(a_Index, kBaudRates, "BaudRateCompileValue");
}

int StopBitCompileValue(int a_Index)
{
    static constexpr int values[] = {1, 2};
    return CompileValue(a_Index, values, "StopBitCompileValue");
}

QStringList BaudRateTexts()
{
    QStringList texts;
    for (int rate : kBaudRates)
        texts.append(QString::number(rate));
    return texts;
}

QStringList DataBitTexts()
{
    // Must keep the order of the table in DataBitCompileValue, since the chosen item's position is
    // the index compiled there.
    return NumberTexts({7, 8});
}

QStringList StopBitTexts()
{
    // The same holds here for the table in StopBitCompileValue.
    return NumberTexts({1, 2});
}
}  // namespace CommuUtils
