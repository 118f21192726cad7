/*
 * Checks the conversions between the text of a serial port setting, the index stored for it and
 * the number compiled from that index. Each table row names one routine and its expected results,
 * so a failure points to the routine and the input. Parsers and compile functions report
 * unsupported input through the diagnostics and return 0, and a scoped collector captures those
 * reports. The last test covers the advanced parameters: their defaults, their order as an array
 * and their values after a protocol configuration is loaded.
 */
#include "model/diag/Diagnostics.h"
#include "model/library/PLCConfig.h"
#include "model/ports/CommAdvancedParams.h"
#include "model/ports/CommuUtils.h"

#include <gtest/gtest.h>

#include <functional>

TEST(CommuUtils, ParsersAcceptTheirWordsInAnyCase)
{
    using Parser = std::function<int(const QString&)>;
    const struct {
        const char* parser;
        Parser parse;
        // Several words may share an index: RS485 and RS485-2 both read as 1, RS485-4 and RS422
        // both as 2.
        std::vector<std::pair<const char*, int>> words;
    } cases[] = {
        {"TransSerialType",
         TransSerialType,
         {{"RS232", 0}, {"rs232", 0}, {"RS485-2", 1}, {"RS485", 1}, {"rs485-4", 2}, {"RS422", 2}}},
        {"TransBaudRate",
         TransBaudRate,
         {{"1200", 0},
          {"2400", 1},
          {"4800", 2},
          {"9600", 3},
          {"19200", 4},
          {"38400", 5},
          {"57600", 6},
          {"115200", 7},
          {"187500", 8}}},
        {"TransDataBit", TransDataBit, {{"7", 0}, {"8", 1}}},
        {"TransStopBit", TransStopBit, {{"1", 0}, {"2", 1}}},
        {"TransAddressWidth", TransAddressWidth, {{"BIT", 0}, {"word", 1}, {"DWord", 2}}},
        {"TransDataMode", TransDataMode, {{"OCT", 0}, {"dec", 1}, {"Hex", 2}}},
        {"TransAddressMode", TransAddressMode, {{"bit", 0}, {"BYTE", 1}, {"WORD", 2}, {"dword", 3}}},
    };
    for (const auto& c : cases) {
        CScopedDiagnostics diag;
        for (const auto& [text, index] : c.words)
            EXPECT_EQ(c.parse(QString::fromLatin1(text)), index) << c.parser << " " << text;
        EXPECT_TRUE(diag.m_Messages.isEmpty()) << c.parser;

        // Anything else is reported with the text as written and reads as 0.
        for (const char* text : {"110", "", " RS232", "DEC_SIGN", "9600 "}) {
            // The collector keeps adding messages, so it is emptied before each text; the check
            // below expects exactly one.
            diag.m_Messages.clear();
            const bool known = std::any_of(c.words.begin(), c.words.end(), [text](const auto& a_Word) {
                return QString::fromLatin1(a_Word.first) == text;
            });
            if (known)
                continue;
            // Blanks are not trimmed: "9600 " is refused even by the parser that reads "9600" as
            // 3.
            EXPECT_EQ(c.parse(QString::fromLatin1(text)), 0) << c.parser << " " << text;
            EXPECT_EQ(diag.m_Messages, QStringList({QStringLiteral("%1 Error: %2").arg(c.parser, text)}));
        }
    }
}

TEST(CommuUtils, CompileValues)
{
    const struct {
        const char* routine;
        int (*value)(int);
        // The position in the list is the index passed in. For the serial type, index 1 (RS485)
        // gives 2 and index 2 (RS422) gives 1.
        std::vector<int> values;
    } cases[] = {
        {"SerialTypeCompileValue", CommuUtils::SerialTypeCompileValue, {0, 2, 1}},
        {"DataBitCompileValue", CommuUtils::DataBitCompileValue, {7, 8}},
        {"VerifyBitCompileValue", CommuUtils::VerifyBitCompileValue, {'N', 'O', 'E'}},
        {"BaudRateCompileValue",
         CommuUtils::BaudRateCompileValue,
         {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 187500}},
        {"StopBitCompileValue", CommuUtils::StopBitCompileValue, {1, 2}},
    };
    for (const auto& c : cases) {
        CScopedDiagnostics diag;
        for (int i = 0; i < int(c.values.size()); ++i)
            EXPECT_EQ(c.value(i), c.values[i]) << c.routine << " " << i;
        EXPECT_TRUE(diag.m_Messages.isEmpty());
        // The nearest indexes on either side of the valid ones, for the baud rates -1 and 9.
        const int outside[] = {-1, int(c.values.size())};
        for (int index : outside) {
            diag.m_Messages.clear();
            EXPECT_EQ(c.value(index), 0) << c.routine << " " << index;
            EXPECT_EQ(diag.m_Messages,
                      QStringList({QStringLiteral("[CommuUtils::%1]Not support: %2").arg(c.routine).arg(index)}));
        }
    }
}

TEST(CommuUtils, TextsInIndexOrder)
{
    EXPECT_EQ(SerialTypeText(0), "RS232");
    EXPECT_EQ(SerialTypeText(1), "RS485");
    EXPECT_EQ(SerialTypeText(2), "RS422");
    // An index without a text gives the word ERROR, both above and below the range.
    EXPECT_EQ(SerialTypeText(3), "ERROR");
    EXPECT_EQ(SerialTypeText(-1), "ERROR");
    EXPECT_EQ(CommuUtils::BaudRateTexts(),
              QStringList({"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200", "187500"}));
    EXPECT_EQ(CommuUtils::DataBitTexts(), QStringList({"7", "8"}));
    EXPECT_EQ(CommuUtils::StopBitTexts(), QStringList({"1", "2"}));
    // Each text parses back to its own index.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TransSerialType(SerialTypeText(i)), i);
    // The nine baud rates have to stand in the order of the parser's indexes, or a chosen list row
    // would read back as another rate.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(TransBaudRate(CommuUtils::BaudRateTexts()[i]), i);
}

TEST(CommAdvancedParams, DefaultsAndProtocolValues)
{
    using Values = std::array<int, CommAdvancedParams::kCount>;
    EXPECT_EQ(CommAdvancedParams().ToArray(), Values({300, 1, 1, 1, 1, 1, 1, 0, 0, 10, 1}));
    const Values counting = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Eleven different numbers, so a field filled from one position and written to another shows
    // up.
    EXPECT_EQ(CommAdvancedParams::FromArray(counting).ToArray(), counting);

    CPLCConfig config;
    // Without the loaded configuration the comparison below would mean nothing, so a failed load
    // ends the test here.
    ASSERT_TRUE(config.LoadCfg(QStringLiteral(QV_TEST_FIXTURES "/library/main/plc/FX/a_clean.CFG")));
    EXPECT_EQ(CommAdvancedParams::FromProtocol(config).ToArray(), Values({500, 11, 12, 64, 128, 8, 9, 10, 0, 10, 1}));
}
