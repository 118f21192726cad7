#include "model/font/FontSubstitution.h"
#include "model/lang/FontFaces.h"
#include "model/lang/LangId.h"

#include <gtest/gtest.h>

namespace {

// A 'name' table built by hand: format 0, the records, then the strings.
QByteArray NameTable(const std::vector<std::array<quint16, 6>>& a_Records, const QByteArray& a_Strings)
{
    QByteArray table;
    auto put = [&table](quint16 v) { table.append(char(v >> 8)).append(char(v & 0xFF)); };
    put(0);
    put(quint16(a_Records.size()));
    put(quint16(6 + 12 * a_Records.size()));
    for (const auto& record : a_Records)
        for (quint16 field : record)
            put(field);
    return table + a_Strings;
}

}  // namespace

TEST(FontFaces, FullNamesOfANameTable)
{
    // platform, encoding, language, name id, length, offset
    const QByteArray strings = QByteArray("Abcd") + QByteArray::fromHex("0041006200630064") +
                               QByteArray::fromHex("5b8b4f53") + QByteArray("Fam\0ily", 7);
    const QByteArray table = NameTable({{1, 0, 0, 4, 4, 0},         // Macintosh: 8-bit text
                                        {3, 1, 0x409, 4, 8, 4},     // Windows Latin: first byte 0, skipped
                                        {3, 1, 0x804, 4, 4, 12},    // Windows Chinese: UTF-16BE
                                        {3, 1, 0x804, 1, 4, 12},    // a family name, not a full name
                                        {1, 0, 0, 4, 7, 16},        // 8-bit text ends at its zero
                                        {3, 1, 0x804, 4, 4, 400}},  // past the table: skipped
                                       strings);
    EXPECT_EQ(ParseFontFullNames(table, false),
              QStringList({QStringLiteral("Abcd"), QStringLiteral("宋体"), QStringLiteral("Fam")}));
    EXPECT_EQ(ParseFontFullNames(table, true),
              QStringList({QStringLiteral("@Abcd"), QStringLiteral("@宋体"), QStringLiteral("@Fam")}));
    // A table cut in its records ends the list without reading past it.
    EXPECT_EQ(ParseFontFullNames(table.left(6 + 12 + 5), false), QStringList());
    EXPECT_TRUE(ParseFontFullNames(QByteArray(), false).isEmpty());
}

TEST(FontFaces, PinnedFilesTheSystemListsAreNotRegisteredAgain)
{
    // Application fonts are numbered from 0 in a process.
    if (!QFontDatabase::applicationFontFamilies(0).isEmpty())
        GTEST_SKIP() << "an earlier test of this process registered the pinned files";
    ASSERT_TRUE(FontSubstitution::UsePinnedFonts());
    EXPECT_EQ(FontSubstitution::FamiliesFor(QStringLiteral("宋体")),
              QStringList({FontSubstitution::kCjkFamily, FontSubstitution::kSansFamily}));
    QStringList faces;
    EnumFontFaces(kGb2312Charset, faces, false);
    EXPECT_TRUE(faces.contains(FontSubstitution::kCjkFamily));
    // Parsing the 11 MB of the CJK file again would only have listed its faces twice.
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(0).isEmpty());
}

TEST(FontFaces, FacesOfACharsetFollowTheSystemLanguage)
{
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    {
        CScopedSystemLocale chinese(QLocale(QLocale::Chinese, QLocale::China));
        QStringList faces;
        EnumFontFaces(kGb2312Charset, faces, false);
        EXPECT_EQ(faces.first(), QStringLiteral("宋体"));
        EXPECT_TRUE(faces.contains(FontSubstitution::kCjkFamily));
        EXPECT_FALSE(faces.contains(QStringLiteral("Microsoft Sans Serif")));
        EXPECT_EQ(faces.removeDuplicates(), 0);
        // A second call appends nothing new.
        const qsizetype count = faces.size();
        EnumFontFaces(kGb2312Charset, faces, true);
        EXPECT_EQ(faces.size(), count);
    }
    CScopedSystemLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    QStringList faces;
    EnumFontFaces(kDefaultCharset, faces, false);
    EXPECT_TRUE(faces.contains(QStringLiteral("SimSun")));
    EXPECT_FALSE(faces.contains(QStringLiteral("宋体")));
    EXPECT_TRUE(faces.contains(QStringLiteral("Microsoft Sans Serif")));
    EXPECT_EQ(WritingSystemOfCharset(kRussianCharset), QFontDatabase::Cyrillic);
    EXPECT_EQ(WritingSystemOfCharset(kDefaultCharset), QFontDatabase::Any);
}

TEST(FontFaces, FindingAFaceByItsOtherNames)
{
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    QStringList names;
    GetFontFaceNames(QStringLiteral("@宋体"), names);
    ASSERT_GT(names.size(), 2);
    EXPECT_EQ(names.mid(0, 2), QStringList({QStringLiteral("@SimSun"), QStringLiteral("@宋体")}));
    GetFontFaceNames(QString(), names);
    EXPECT_TRUE(names.isEmpty());
    // A project from a Chinese system opened on an English one finds its face.
    EXPECT_EQ(FindFontIndex({QStringLiteral("Arial"), QStringLiteral("SimSun")}, QStringLiteral("宋体")), 1);
    EXPECT_EQ(FindFontIndex({QStringLiteral("Arial"), QStringLiteral("宋体")}, QStringLiteral("SimSun")), 1);

    QStringList sharpNames;
    GetFontFaceNames(QStringLiteral("宋体"), sharpNames);
    const QStringList entries = {QStringLiteral("Arial"), QStringLiteral("Other"), sharpNames.last()};
    EXPECT_EQ(FindFontIndex(entries, QStringLiteral("arial")), 0);
    EXPECT_EQ(FindFontIndex(entries, QStringLiteral("Oth")), 1);
    // 宋体 itself is not listed, but a full name of the face it renders with is.
    EXPECT_EQ(FindFontIndex(entries, QStringLiteral("宋体")), 2);
    EXPECT_EQ(SelectFontIndex(entries, QStringLiteral("宋体")), 2);
    EXPECT_EQ(SelectFontIndex({QStringLiteral("x"), QStringLiteral("y")}, QStringLiteral("宋体")), 0);
    EXPECT_EQ(SelectFontIndexWithFallback(entries, QStringLiteral("No Such"), QStringLiteral("Other")), 1);
    EXPECT_EQ(SelectFontIndexWithFallback({QStringLiteral("x")}, QStringLiteral("No"), QStringLiteral("Nope")), 0);
}
