#pragma once
// The XML mix-in that model classes carry as a second base. Only the
// document's LoadXml does anything (the old-format import).
#include "model/xml/XmlWrapper.h"

#include <QString>

class IXmlPersist {
public:
    virtual ~IXmlPersist() = default;

    // Nothing to write by default: a null node.
    virtual CXmlNodeWrapper SaveXml(const CXmlNodeWrapper& a_Node);
    // Nothing to read by default: false.
    virtual bool LoadXml(const CXmlNodeWrapper& a_Node);
    // Loads the file and hands its root to LoadXml; true only when both succeed.
    bool LoadXmlFile(const QString& a_Path);
};
