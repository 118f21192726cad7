#include "model/strings/StringEntry.h"
#include "model/strings/StringTable.h"

#include <gtest/gtest.h>
#include <QHash>

TEST(StringTableTest, TextsByTheirIds)
{
    EXPECT_EQ(LoadResString(61281), QStringLiteral("打开工程失败"));
    EXPECT_EQ(LoadResString(61282), QStringLiteral("此工程是由新版本软件创建的，请使用新版本软件"));
    EXPECT_EQ(LoadResString(61240), QStringLiteral("每页只允许放置4个趋势图!"));
    EXPECT_EQ(LoadResString(253), QStringLiteral("奇校验"));
    // An unknown id gives an empty text, and formatting it with an argument stays empty too.
    EXPECT_TRUE(LoadResString(1).isEmpty());
    EXPECT_TRUE(FormatResStringWithArg(1, 5).isEmpty());
}

// The table keeps one text per id: an id given twice must mean the same text,
// or one of the two messages would silently show the other's.
TEST(StringTableTest, AnIdListedTwiceHasOneText)
{
    QHash<int, QString> seen;
    for (const auto& entries : {ModelStringEntries(), EditorStringEntries()}) {
        for (const CStringEntry& entry : entries) {
            const QString text = QString::fromUtf8(entry.m_pText);
            EXPECT_EQ(seen.value(entry.m_Id, text), text) << entry.m_Id;
            seen.insert(entry.m_Id, text);
        }
    }
}

TEST(StringTableTest, Formatting)
{
    struct CCase {
        const char* m_pFormat;
        std::initializer_list<CResStringArgument> m_Arguments;
        const char* m_pExpected;
    };
    // The argument lists live as long as this array, so the loop takes each case by reference.
    // "%s" with 12 stays as it is because the types differ.
    const CCase cases[] = {
        {"显示分辨率: %dx%d", {192, 64}, "显示分辨率: 192x64"},
        {"%s: 支持", {QStringLiteral("CAN")}, "CAN: 支持"},
        {"%s %d?", {QStringLiteral("删除画面"), 3}, "删除画面 3?"},
        {"100%% %d", {-7}, "100% -7"},
        // Missing or mismatched arguments leave the directive as it stands.
        {"%d and %d", {1}, "1 and %d"},
        {"%s", {12}, "%s"},
        {"%x %", {1}, "%x %"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_pFormat);
        EXPECT_EQ(FormatResText(QString::fromUtf8(c.m_pFormat), c.m_Arguments), QString::fromUtf8(c.m_pExpected));
    }
}
