#pragma once
// Read-only XML access for the library readers. Every query on a missing
// node or attribute reads as empty, so a reader never has to check first.
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

class CXmlNodeListWrapper;

class CXmlNodeWrapper {
public:
    CXmlNodeWrapper() = default;
    explicit CXmlNodeWrapper(const QDomElement& a_Element) : m_Element(a_Element) {}

    bool IsValid() const { return !m_Element.isNull(); }
    QString Name() const { return m_Element.tagName(); }

    // Attribute text; empty when the node or the attribute is missing.
    QString GetValue(const QString& a_Name) const;
    // Text of the element and its descendants, trimmed as the parser of the
    // original files did; empty for a missing node.
    QString GetText() const;
    // First child element of this name (a null node when there is none).
    CXmlNodeWrapper FindNode(const QString& a_Name) const;
    // Every child element of this name, in document order.
    CXmlNodeListWrapper FindNodes(const QString& a_Name) const;

private:
    QDomElement m_Element;
};

class CXmlNodeListWrapper {
public:
    CXmlNodeListWrapper() = default;
    explicit CXmlNodeListWrapper(QList<QDomElement> a_Elements) : m_Elements(std::move(a_Elements)) {}

    int Count() const { return int(m_Elements.size()); }
    // The a_Index-th node; a null node outside the list.
    CXmlNodeWrapper Node(int a_Index) const;

private:
    QList<QDomElement> m_Elements;
};

class CXmlDocumentWrapper {
public:
    // Largest file the readers accept; the library's files are a few kilobytes.
    static constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;
    // Deepest element nesting accepted; the library's files nest four levels.
    static constexpr int kMaxDepth = 64;

    // True only when the file was read and parsed; otherwise the document is empty.
    bool Load(const QString& a_Path);
    bool LoadFromBytes(const QByteArray& a_Bytes);
    // The root element (a null node when nothing is loaded).
    CXmlNodeWrapper AsNode() const;

private:
    QDomDocument m_Document;
};
