/*
 * Gives do-nothing defaults for XML persistence; the file loader parses first, then passes the
 * root to the class's own LoadXml override.
 */
#include "model/util/XmlPersist.h"

CXmlNodeWrapper IXmlPersist::SaveXml(const CXmlNodeWrapper&)
{
    return CXmlNodeWrapper();
}

bool IXmlPersist::LoadXml(const CXmlNodeWrapper&)
{
    return false;
}

bool IXmlPersist::LoadXmlFile(const QString& a_Path)
{
    CXmlDocumentWrapper document;
    return document.Load(a_Path) && LoadXml(document.AsNode());
}
