/*
 * Looks up message texts by id and fills in their placeholders. The first lookup builds one hash
 * from the model's and the editor's lines, and later lookups share it. The formatting helpers
 * fetch a text and pass it to FormatResText, which walks the format once, taking arguments from
 * left to right.
 */
#include "model/strings/StringTable.h"

#include "model/strings/StringEntry.h"

#include <QHash>

namespace {

const CStringEntry kModelStrings[] = {
    {kIdsParityNone, "无校验"},
    {kIdsParityOdd, "奇校验"},
    {kIdsParityEven, "偶校验"},
    {kIdsTooManyTrends, "每页只允许放置4个趋势图!"},
    {kIdsOpenProjectFailed, "打开工程失败"},
    {kIdsProjectTooNew, "此工程是由新版本软件创建的，请使用新版本软件"},
};

const QHash<int, QString>& Table()
{
    static const QHash<int, QString> s_Table = [] {
        QHash<int, QString> table;
        for (const CStringEntry& entry : kModelStrings)
            table.insert(entry.m_Id, QString::fromUtf8(entry.m_pText));
        // Inserted second, so an editor line replaces a model line with the same id.
        for (const CStringEntry& entry : EditorStringEntries())
            table.insert(entry.m_Id, QString::fromUtf8(entry.m_pText));
        return table;
    }();
    return s_Table;
}

}  // namespace

QString FormatResText(const QString& a_Format, std::initializer_list<CResStringArgument> a_Arguments)
{
    QString result;
    auto next = a_Arguments.begin();
    for (qsizetype i = 0; i < a_Format.size(); ++i) {
        const QChar c = a_Format[i];
        // A percent sign at the very end has no directive and is copied as text.
        if (c != u'%' || i + 1 >= a_Format.size()) {
            result.append(c);
            continue;
        }
        const QChar directive = a_Format[i + 1];
        if (directive == u'%') {
            result.append(u'%');
            ++i;
            continue;
        }
        // An argument is used up only when its kind matches. With the single argument 3, "%d of
        // %s" becomes "3 of %s". Inserted text is not scanned again, so a percent sign inside it
        // stays.
        if (next != a_Arguments.end()) {
            if (directive == u's' && std::holds_alternative<QString>(*next)) {
                result.append(std::get<QString>(*next++));
                ++i;
                continue;
            }
            if (directive == u'd' && std::holds_alternative<int>(*next)) {
                result.append(QString::number(std::get<int>(*next++)));
                ++i;
                continue;
            }
        }
        result.append(c);
    }
    return result;
}

QString LoadResString(int a_Id)
{
    return Table().value(a_Id);
}

QString FormatResStringWithText(int a_Id, const QString& a_Text)
{
    return FormatResText(LoadResString(a_Id), {a_Text});
}

QString FormatResStringWithArg(int a_Id, int a_Value)
{
    return FormatResText(LoadResString(a_Id), {a_Value});
}

QString FormatResStringWithArgs(int a_Id, int a_Value1, int a_Value2)
{
    return FormatResText(LoadResString(a_Id), {a_Value1, a_Value2});
}
