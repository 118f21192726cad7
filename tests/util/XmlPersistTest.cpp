/*
 * Checks that loading an XML file passes its root node to the virtual LoadXml and returns that
 * method's answer. A small reader records the root name and accepts or refuses as told.
 */
#include "model/util/XmlPersist.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class CRootReader : public IXmlPersist {
public:
    explicit CRootReader(bool a_bAccept) : m_bAccept(a_bAccept) {}
    bool LoadXml(const CXmlNodeWrapper& a_Node) override
    {
        m_RootName = a_Node.Name();
        return m_bAccept;
    }
    bool m_bAccept;
    QString m_RootName;
};
}  // namespace

TEST(XmlPersist, LoadXmlFileHandsTheRootToLoadXml)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("old.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<project><screen/></project>");
    // Writes the buffered text to disk before the file is read by path.
    file.close();

    CRootReader accepting(true);
    EXPECT_TRUE(accepting.LoadXmlFile(path));
    EXPECT_EQ(accepting.m_RootName, QStringLiteral("project"));

    CRootReader refusing(false);
    EXPECT_FALSE(refusing.LoadXmlFile(path));
    // The name shows that the false came from LoadXml, not from a failed read.
    EXPECT_EQ(refusing.m_RootName, QStringLiteral("project"));

    CRootReader missing(true);
    EXPECT_FALSE(missing.LoadXmlFile(dir.filePath(QStringLiteral("none.xml"))));
    // Without a file LoadXml is not reached, so no name is recorded.
    EXPECT_TRUE(missing.m_RootName.isEmpty());

    // The base class can be used directly: its own LoadXml refuses and its SaveXml gives an
    // invalid node.
    IXmlPersist plain;
    EXPECT_FALSE(plain.LoadXmlFile(path));
    EXPECT_FALSE(plain.SaveXml(CXmlNodeWrapper()).IsValid());
}
