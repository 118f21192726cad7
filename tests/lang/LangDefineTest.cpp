/*
 * Checks a list that pairs language ids with font faces: what a new list holds on a Chinese and on
 * an English system, what an index outside the list answers, and the bytes the list is stored as.
 * The system language is injected with CScopedSystemLocale, which has to be in place before a list
 * is built because the first entry comes from it. The archive test uses one byte string in both
 * directions, as the expected output of storing and as the input of loading.
 */
#include "model/archive/Archive.h"
#include "model/lang/LangDefine.h"
#include "tests/address/ArchiveRoundTrip.h"

#include <gtest/gtest.h>

TEST(LangDefine, DefaultLanguageOnAChineseAndAnEnglishSystem)
{
    {
        CScopedSystemLocale chinese(QLocale(QLocale::Chinese, QLocale::China));
        CLangDefine languages;
        ASSERT_EQ(languages.GetCount(), 1);
        EXPECT_EQ(languages.GetLangId(0), 0x0804);
        EXPECT_EQ(languages.GetFontFace(0), QStringLiteral("宋体"));
    }
    {
        // An English system lists the same font as "SimSun", so the fallback face is taken.
        CScopedSystemLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
        CLangDefine languages;
        ASSERT_EQ(languages.GetCount(), 1);
        EXPECT_EQ(languages.GetLangId(0), 0x0409);
        EXPECT_EQ(languages.GetFontFace(0), QStringLiteral("Microsoft Sans Serif"));
        EXPECT_EQ(GetSystemDefaultFontFace(), QStringLiteral("Microsoft Sans Serif"));
    }
    // The listed spelling decides: 宋体 is picked although Arial comes first, while SimSun alone
    // does not count as the same face and gives the fallback.
    EXPECT_EQ(DefaultFontFaceAmong({QStringLiteral("Arial"), QStringLiteral("宋体")}), QStringLiteral("宋体"));
    EXPECT_EQ(DefaultFontFaceAmong({QStringLiteral("SimSun")}), QStringLiteral("Microsoft Sans Serif"));
}

TEST(LangDefine, EntriesPastTheLastAreTheSystemDefault)
{
    CScopedSystemLocale chinese(QLocale(QLocale::Chinese, QLocale::China));
    CLangDefine languages;
    // A new list already holds the system default as its first entry, which would shift the
    // indexes below by one.
    languages.RemoveAll();
    languages.Append(0x0409, QStringLiteral("Arial"));
    languages.Append(0x0404, QStringLiteral("细明体"));
    EXPECT_EQ(languages.GetFontFace(1), QStringLiteral("细明体"));
    EXPECT_EQ(languages.GetFontFace(5), QStringLiteral("宋体"));
    EXPECT_EQ(languages.GetFontFace(-1), QStringLiteral("宋体"));
    // With two entries, 2 is the first index past the end.
    EXPECT_EQ(languages.GetLangId(2), 0x0804);
    EXPECT_EQ(GetLanguageFontFace(&languages, 0), QStringLiteral("Arial"));
    EXPECT_EQ(GetLanguageFontFace(nullptr, 0), QStringLiteral("宋体"));
    EXPECT_EQ(GetLanguageId(nullptr, 3), 0x0804);
    EXPECT_EQ(GetLanguageId(&languages, 1), 0x0404);

    // The shown numbers start at 1, so the language at index 0 is listed as "1".
    EXPECT_EQ(LanguageListEntries(&languages), QStringList({QStringLiteral("1 English (United States)"),
                                                            QStringLiteral("2 ") + GetLanguageName(0x0404)}));
    EXPECT_TRUE(LanguageListEntries(nullptr).isEmpty());
}

TEST(LangDefine, ArchiveRecord)
{
    CLangDefine languages;
    languages.RemoveAll();
    languages.Append(0x0804, QStringLiteral("宋体"));
    languages.Append(0x0409, QStringLiteral("Arial"));
    // Numbers are stored low byte first: 0x0804 appears as 0408, and the class name length 15 as
    // 0f00. A string is fffeff, its count of UTF-16 units (02 for 宋体, 05 for Arial), then the
    // units. The second item refers back to its class with 0x8001, the class bit plus index 1.
    const QByteArray expected = QByteArray::fromHex(
        "01000000"  // version
        "0200"      // two items
        "ffff"
        "0000"
        "0f00"
        "434c616e67446566696e654974656d"  // new class CLangDefineItem, schema 0
        "01000000"
        "0408"
        "fffeff02"
        "8b5b534f"  // 1, 0x0804, "宋体"
        "0180"      // the same class again
        "01000000"
        "0904"
        "fffeff05"
        "41007200690061006c00");  // 1, 0x0409, "Arial"
    EXPECT_EQ(StoreRecord(languages).toHex(), expected.toHex());

    // Loading replaces what was there.
    CLangDefine loaded;
    // Together with the default entry this makes two, so a load that appended would end with 4.
    loaded.Append(0x0411, QStringLiteral("MS Gothic"));
    LoadRecord(loaded, expected);
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetLangId(0), 0x0804);
    EXPECT_EQ(loaded.GetFontFace(0), QStringLiteral("宋体"));
    EXPECT_EQ(loaded.GetLangId(1), 0x0409);
    EXPECT_EQ(loaded.GetFontFace(1), QStringLiteral("Arial"));

    // A cut record throws and leaves the languages as they were.
    EXPECT_THROW(LoadRecord(loaded, expected.left(expected.size() - 3)), CArchiveException);
    // The three missing bytes belong to the last string, so the first item was still readable in
    // full; it must not replace the list on its own.
    EXPECT_EQ(loaded.GetCount(), 2);

    CLangDefine copy(loaded);
    EXPECT_EQ(StoreRecord(copy), expected);
}
