#include "model/xml/XmlWrapper.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

QString CXmlNodeWrapper::GetValue(const QString& a_Name) const
{
    return m_Element.isNull() ? QString() : m_Element.attribute(a_Name);
}

QString CXmlNodeWrapper::GetText() const
{
    return m_Element.isNull() ? QString() : m_Element.text().trimmed();
}

CXmlNodeWrapper CXmlNodeWrapper::FindNode(const QString& a_Name) const
{
    if (m_Element.isNull())
        return {};
    return CXmlNodeWrapper(m_Element.firstChildElement(a_Name));
}

CXmlNodeListWrapper CXmlNodeWrapper::FindNodes(const QString& a_Name) const
{
    QList<QDomElement> found;
    if (!m_Element.isNull()) {
        for (QDomElement child = m_Element.firstChildElement(a_Name); !child.isNull();
             child = child.nextSiblingElement(a_Name))
            found.append(child);
    }
    return CXmlNodeListWrapper(std::move(found));
}

CXmlNodeWrapper CXmlNodeListWrapper::Node(int a_Index) const
{
    if (a_Index < 0 || a_Index >= m_Elements.size())
        return {};
    return CXmlNodeWrapper(m_Elements.at(a_Index));
}

namespace {
// A well-formedness pass before the DOM is built: it bounds the nesting
// (the DOM's teardown recurses) and refuses DTDs, which the library never uses
// and which are the door to entity expansion.
bool IsAcceptableXml(const QByteArray& a_Bytes)
{
    QXmlStreamReader reader(a_Bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > CXmlDocumentWrapper::kMaxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false;
        default:
            break;
        }
    }
    return !reader.hasError();
}

// Descriptions written on Windows declare "GB2312" but are in its code page
// 936 (GBK), which has characters GB2312 lacks; read them as GBK so such a
// character does not make the whole file unreadable.
QByteArray WithWindowsChineseEncoding(const QByteArray& a_Bytes)
{
    if (!a_Bytes.startsWith("<?xml"))
        return a_Bytes;
    const qsizetype end = a_Bytes.indexOf("?>");
    if (end < 0)
        return a_Bytes;
    static const QRegularExpression label(QStringLiteral("\\sencoding\\s*=\\s*([\"'])(gb2312)\\1"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = label.match(QString::fromLatin1(a_Bytes.left(end)));
    if (!match.hasMatch())
        return a_Bytes;
    QByteArray bytes = a_Bytes;
    bytes.replace(match.capturedStart(2), match.capturedLength(2), "GBK");
    return bytes;
}
}  // namespace

bool CXmlDocumentWrapper::LoadFromBytes(const QByteArray& a_Bytes)
{
    m_Document = QDomDocument();
    if (a_Bytes.size() > kMaxFileSize)
        return false;
    const QByteArray bytes = WithWindowsChineseEncoding(a_Bytes);
    if (!IsAcceptableXml(bytes))
        return false;
    QDomDocument document;
    if (!document.setContent(bytes) || document.documentElement().isNull())
        return false;
    m_Document = document;
    return true;
}

bool CXmlDocumentWrapper::Load(const QString& a_Path)
{
    m_Document = QDomDocument();
    // Only regular files: a pipe or a device named like a description would block the read.
    if (!QFileInfo(a_Path).isFile())
        return false;
    QFile file(a_Path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return false;
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    return LoadFromBytes(bytes);
}

CXmlNodeWrapper CXmlDocumentWrapper::AsNode() const
{
    return CXmlNodeWrapper(m_Document.documentElement());
}
