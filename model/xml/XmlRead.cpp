#include "model/xml/XmlRead.h"

#include <limits>

int XmlTextToInt(const QString &a_Text)
{
    qsizetype i = 0;
    const qsizetype n = a_Text.size();
    // atoi skips what isspace() accepts in the C locale.
    while (i < n && (a_Text[i] == u' ' || (a_Text[i] >= u'\t' && a_Text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < n && (a_Text[i] == u'+' || a_Text[i] == u'-')) {
        negative = a_Text[i] == u'-';
        ++i;
    }
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    for (; i < n && a_Text[i] >= u'0' && a_Text[i] <= u'9'; ++i) {
        value = value * 10 + (a_Text[i].unicode() - u'0');
        if (value > limit)
            value = limit;
    }
    if (negative)
        return int(-value);
    return value >= limit ? std::numeric_limits<int>::max() : int(value);
}

int XmlGetIntAttr(const CXmlNodeWrapper &a_Node, const QString &a_Name)
{
    return XmlTextToInt(a_Node.GetValue(a_Name));
}

int XmlGetIntText(const CXmlNodeWrapper &a_Node)
{
    return XmlTextToInt(a_Node.GetText());
}

int XmlGetChildInt(const CXmlNodeWrapper &a_Node, const QString &a_Child)
{
    return XmlGetIntText(a_Node.FindNode(a_Child));
}

bool XmlAttrEquals(const CXmlNodeWrapper &a_Node, const QString &a_Name, const QString &a_Text)
{
    return a_Node.GetValue(a_Name).toUpper() == a_Text.toUpper();
}
