/*
 * Checks the XML layer that the library readers build on, from number parsing up to loading files.
 * The tests fix two promises: lookups on absent nodes give empty values instead of failing, and a
 * document that cannot be accepted leaves an invalid root node. In-memory input covers structure
 * and limits, while a temporary folder covers encodings and paths that are not regular files.
 */
#include "ScopedLibrary.h"

#include "model/xml/XmlRead.h"
#include "model/xml/XmlWrapper.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

#include <sys/stat.h>

// Leading white space and one sign are accepted, then digits are read up to the first other
// character, so "1.5" gives 1 and "0x10" gives 0. "- 5" gives 0 because a space follows the sign.
// Values beyond the int range stop at INT_MAX or INT_MIN instead of wrapping.
TEST(XmlTextToInt, ReadsAsAtoiDoes)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12},
        {"  -7", -7},
        {"\t\n 42", 42},
        {"+3x", 3},
        {"1.5", 1},
        {"0x10", 0},
        {"abc", 0},
        {"", 0},
        {"- 5", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlTextToInt(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(XmlWrapper, MissingNodesAndAttributesReadAsEmpty)
{
    CXmlDocumentWrapper document;
    ASSERT_TRUE(document.LoadFromBytes(
        "<root a=\"x\"><child flag=\"True\">  inner <b>bold</b> text \n</child><child/><other/></root>"));
    const CXmlNodeWrapper root = document.AsNode();
    EXPECT_EQ(root.Name(), "root");
    EXPECT_EQ(root.GetValue("a"), "x");
    EXPECT_EQ(root.GetValue("missing"), "");
    // The text of nested elements is joined in document order and only the outer white space is
    // trimmed, so the line break before the end tag is gone.
    EXPECT_EQ(root.FindNode("child").GetText(), "inner bold text");
    EXPECT_EQ(root.FindNodes("child").Count(), 2);
    EXPECT_TRUE(XmlAttrEquals(root.FindNode("child"), "flag", "TRUE"));

    // The second lookup runs on the invalid result of the first, so callers may chain lookups and
    // test once at the end.
    const CXmlNodeWrapper missing = root.FindNode("nope").FindNode("deeper");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(missing.GetValue("a"), "");
    EXPECT_EQ(missing.GetText(), "");
    EXPECT_EQ(missing.FindNodes("x").Count(), 0);
    EXPECT_EQ(XmlGetIntAttr(missing, "a"), 0);
    EXPECT_EQ(XmlGetChildInt(missing, "a"), 0);
    // An absent attribute compares equal to an empty string, so this call cannot tell the two
    // apart.
    EXPECT_TRUE(XmlAttrEquals(missing, "a", ""));

    const CXmlNodeListWrapper children = root.FindNodes("child");
    // There are two children, so -1 and 2 are the nearest positions outside the list on either
    // side.
    EXPECT_FALSE(children.Node(-1).IsValid());
    EXPECT_FALSE(children.Node(2).IsValid());
    // Only direct children are found.
    EXPECT_EQ(root.FindNodes("b").Count(), 0);
}

TEST(XmlWrapper, RefusesWhatIsNotAPlainDocument)
{
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    // Each entity repeats the one before it ten times: a is 10 characters, b 100, c 1000, d 10000
    // and e 100000, so the root would grow to a million characters from a few hundred bytes.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
        "<r>&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;</r>";
    QByteArray nestedOk;
    for (int i = 0; i < CXmlDocumentWrapper::kMaxDepth; ++i)
        nestedOk += "<a>";
    for (int i = 0; i < CXmlDocumentWrapper::kMaxDepth; ++i)
        nestedOk += "</a>";
    // Well formed, but the seven characters of the two tags put it over the size limit.
    const QByteArray huge = "<r>" + QByteArray(CXmlDocumentWrapper::kMaxFileSize, ' ') + "</r>";

    // The binary case passes its length of 11 because it starts with a zero byte, where a plain C
    // string would end.
    const struct {
        const char* what;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        {"empty", "", false},
        {"binary", QByteArray("\x00\xff\x10\x80garbage", 11), false},
        {"unclosed", "<root><a></root>", false},
        {"two roots", "<a/><b/>", false},
        {"text only", "just text", false},
        {"deep nesting", deep, false},
        {"entity expansion", laughs, false},
        {"too large", huge, false},
        {"nesting at the limit", nestedOk, true},
        {"bare root", "<r/>", true},
    };
    for (const auto& c : cases) {
        CXmlDocumentWrapper document;
        EXPECT_EQ(document.LoadFromBytes(c.bytes), c.loads) << c.what;
        EXPECT_EQ(document.AsNode().IsValid(), c.loads) << c.what;
    }
}

TEST(XmlWrapper, LoadsFilesAndRefusesMissingOnes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFile(dir.filePath("ok.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r name=\"文本\"/>"));
    CXmlDocumentWrapper document;
    ASSERT_TRUE(document.Load(dir.filePath("ok.xml")));
    EXPECT_EQ(document.AsNode().GetValue("name"), QString::fromUtf8("文本"));
    // Descriptions written on the original system declare GB2312; 三菱 is C8FD C1E2 there.
    ASSERT_TRUE(
        WriteFile(dir.filePath("gb.xml"), "<?xml version=\"1.0\" encoding=\"GB2312\"?><r name=\"\xC8\xFD\xC1\xE2\"/>"));
    ASSERT_TRUE(document.Load(dir.filePath("gb.xml")));
    EXPECT_EQ(document.AsNode().GetValue("name"), QString::fromUtf8("三菱"));
    // Windows writes "GB2312" files in GBK: 喆 (86B4) and 堃 (88D2) are GBK only.
    ASSERT_TRUE(WriteFile(dir.filePath("gbk.xml"),
                          "<?xml version='1.0' encoding='gb2312' ?><r name=\"\x86\xB4\x88\xD2\xC8\xFD\"/>"));
    ASSERT_TRUE(document.Load(dir.filePath("gbk.xml")));
    EXPECT_EQ(document.AsNode().GetValue("name"), QString::fromUtf8("喆堃三"));
    // A failed load leaves nothing of the earlier document behind.
    EXPECT_FALSE(document.Load(dir.filePath("absent.xml")));
    // The same document object held the GBK file a moment ago, so a valid node here would be stale
    // data.
    EXPECT_FALSE(document.AsNode().IsValid());
    EXPECT_FALSE(document.Load(dir.path()));
    // A pipe is refused at once instead of blocking until a writer comes.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe.xml")).constData(), 0600), 0);
    EXPECT_FALSE(document.Load(dir.filePath("pipe.xml")));
    // This device never reports an end, so a reader that reads until the end would not return.
    EXPECT_FALSE(document.Load("/dev/zero"));

    // Names such as "R&D" reach the readers as written in the file.
    ASSERT_TRUE(document.LoadFromBytes("<r a=\"R&amp;D &#x4E09;\">&lt;x&gt;</r>"));
    EXPECT_EQ(document.AsNode().GetValue("a"), QString::fromUtf8("R&D 三"));
    EXPECT_EQ(document.AsNode().GetText(), "<x>");
}
