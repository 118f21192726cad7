#pragma once
// Numbers and flags from the library's XML, read the way the original
// readers did: integers as C's atoi reads them, flags by case-blind compare.
#include "model/xml/XmlWrapper.h"

// Leading white space, an optional sign, then the leading decimal digits;
// anything after them is ignored, no digits read as 0, and a value past the
// 32-bit range stops at its limit.
int XmlTextToInt(const QString& a_Text);

// The attribute's decimal value, 0 when missing or empty.
int XmlGetIntAttr(const CXmlNodeWrapper& a_Node, const QString& a_Name);
// The node's text as a decimal value, 0 when empty.
int XmlGetIntText(const CXmlNodeWrapper& a_Node);
// XmlGetIntText of the named child.
int XmlGetChildInt(const CXmlNodeWrapper& a_Node, const QString& a_Child);
// The attribute equals the text, both upper-cased.
bool XmlAttrEquals(const CXmlNodeWrapper& a_Node, const QString& a_Name, const QString& a_Text);
