/*
 * Checks the conversions around Windows language ids: id to charset, QLocale to id, id to English
 * name and keyboard layout to id. It also checks the maps of languages built from the system
 * language and from the installed locales, and the inversion of such a map from names by id to ids
 * by name. Where the system language matters it is injected with CScopedSystemLocale, so the
 * result does not depend on the machine running the test.
 */
#include "model/lang/LangId.h"

#include <gtest/gtest.h>

TEST(LangId, CharsetOfLanguage)
{
    // The primary language, the low ten bits, is not enough to choose a charset: 0x0804 and 0x0404
    // share the value 4 there but give 0x86 and 0x88. Ids such as 0x0409, 0x0405 and 0x0000 give
    // 0x01, the default charset.
    const std::pair<LANGID, quint8> cases[] = {
        {0x0804, 0x86}, {0x1004, 0x86}, {0x0404, 0x88}, {0x0C04, 0x88}, {0x1404, 0x88}, {0x0409, 0x01}, {0x0809, 0x01},
        {0x0407, 0x01}, {0x0401, 0xB2}, {0x0408, 0xA1}, {0x040D, 0xB1}, {0x0411, 0x80}, {0x0412, 0x81}, {0x0419, 0xCC},
        {0x041E, 0xDE}, {0x041F, 0xA2}, {0x0422, 0xEE}, {0x0423, 0xEE}, {0x042B, 0xEE}, {0x0437, 0xEE}, {0x0425, 0xBA},
        {0x0405, 0x01}, {0x0415, 0x01}, {0x0427, 0xBA}, {0x042A, 0xA3}, {0x0000, 0x01},
    };
    for (const auto& [langId, charset] : cases)
        EXPECT_EQ(CharsetOfLanguage(langId), charset) << std::hex << langId;
}

TEST(LangId, LocalesAndNames)
{
    struct Case {
        const char* m_pLocale;
        LANGID m_LangId;
    };
    // de_AT has its own id 0x0C07, while de_LU falls back to 0x0407, German in Germany, and tlh to
    // US English.
    const Case cases[] = {
        {"zh_CN", 0x0804}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"en_US", 0x0409},
        {"en_GB", 0x0809}, {"de_AT", 0x0C07}, {"ja_JP", 0x0411}, {"de_LU", 0x0407}, {"tlh", 0x0409},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LangIdOfLocale(QLocale(QString::fromLatin1(c.m_pLocale))), c.m_LangId) << c.m_pLocale;

    EXPECT_EQ(GetLanguageName(0x0409), QStringLiteral("English (United States)"));
    EXPECT_EQ(GetLanguageName(0x0804), QStringLiteral("Chinese (China)"));
    EXPECT_NE(GetLanguageName(0x0804), GetLanguageName(0x0404));
    EXPECT_TRUE(GetLanguageName(0x7777).isEmpty());
    // Only the low 16 bits carry the language; the high half may repeat it (0x0804) or hold
    // something else (0xF002).
    EXPECT_EQ(LangIdOfKeyboardLayout(0x08040804u), 0x0804);
    EXPECT_EQ(LangIdOfKeyboardLayout(0xF0020409u), 0x0409);
}

TEST(LangId, InjectedSystemLocale)
{
    {
        CScopedSystemLocale chinese(QLocale(QLocale::Chinese, QLocale::China));
        EXPECT_EQ(SystemDefaultLangId(), 0x0804);
        CLangIdNameMap keyboard;
        keyboard[0x0804] = QStringLiteral("kept");
        EnumKeyboardLanguages(keyboard);
        // Every UI language of a Chinese system is 0x0804: one entry, the caller's.
        ASSERT_EQ(keyboard.size(), 1u);
        EXPECT_EQ(keyboard.at(0x0804), QStringLiteral("kept"));
    }
    CScopedSystemLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(SystemDefaultLangId(), 0x0409);
    CNameLangIdMap byName;
    EnumKeyboardLanguagesByName(byName);
    EXPECT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName[QStringLiteral("English (United States)")], 0x0409);
}

TEST(LangId, InstalledLocales)
{
    QStringList locales;
    EnumSystemLocaleStrings(locales, true);
    // A locale is written as eight upper-case hex digits, so 0x0C0A becomes 00000C0A.
    EXPECT_TRUE(locales.contains(QStringLiteral("00000804")));
    EXPECT_TRUE(locales.contains(QStringLiteral("00000C0A")));

    CLangIdNameMap languages;
    EnumLocaleLanguages(languages);
    // Equal sizes mean that each locale string has an id of its own; two strings with one id would
    // make the map smaller.
    EXPECT_EQ(languages.size(), size_t(locales.size()));
    EXPECT_EQ(languages.at(0x0804), GetLanguageName(0x0804));
    // Signed order: nothing at or above 0x8000 here, so ascending.
    EXPECT_EQ(languages.begin()->first, 0x0401);
}

TEST(LangId, InvertingKeepsTheLargerOfTwoLangIdsWithOneName)
{
    // 0xC001 is negative as a signed LANGID, so 0x0409 is the larger.
    const CLangIdNameMap languages = {{0x0409, QStringLiteral("X")},
                                      {0xC001, QStringLiteral("X")},
                                      {0x0809, QStringLiteral("Y")},
                                      {0x0C09, QStringLiteral("Y")}};
    EXPECT_EQ(languages.begin()->first, 0xC001);
    CNameLangIdMap byName;
    // For Y both ids are positive, so plain order applies and 0x0C09 wins over 0x0809.
    InvertLanguageMap(languages, byName);
    EXPECT_EQ(byName, (CNameLangIdMap{{QStringLiteral("X"), 0x0409}, {QStringLiteral("Y"), 0x0C09}}));
}
