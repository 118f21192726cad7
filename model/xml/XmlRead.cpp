/*
 * Turns attributes and element text into integers and flags; the integer readers all end in one
 * strtol-style parse, so a missing node arrives as empty text and reads as 0.
 */
#include "model/xml/XmlRead.h"

#include "model/util/NumberUtils.h"

int XmlTextToInt(const QString& a_Text)
{
    // atoi of a 32-bit long: strtol's reading, base 10.
    return ParseLong32(a_Text, 10);
}

int XmlGetIntAttr(const CXmlNodeWrapper& a_Node, const QString& a_Name)
{
    return XmlTextToInt(a_Node.GetValue(a_Name));
}

int XmlGetIntText(const CXmlNodeWrapper& a_Node)
{
    return XmlTextToInt(a_Node.GetText());
}

int XmlGetChildInt(const CXmlNodeWrapper& a_Node, const QString& a_Child)
{
    return XmlGetIntText(a_Node.FindNode(a_Child));
}

bool XmlAttrEquals(const CXmlNodeWrapper& a_Node, const QString& a_Name, const QString& a_Text)
{
    // A missing attribute reads as empty text, so it equals an empty a_Text.
    return a_Node.GetValue(a_Name).toUpper() == a_Text.toUpper();
}
