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
    {kIdsFileOpenFailed, "无法打开文件(%s)：%s！"},
    {kIdsFileSaveFailed, "无法保存文件(%s)：%s！"},
    {kIdsCauseFolderMissing, "所在的目录不存在"},
    {kIdsCauseFileMissing, "文件不存在"},
    {kIdsCauseIsFolder, "这是一个目录，不是文件"},
    {kIdsCauseNotPlainFile, "这不是普通文件（是管道或设备）"},
    {kIdsCauseAccessDenied, "没有访问权限"},
    {kIdsCauseUnknown, "未知错误"},
    {kIdsFileWriteFailed, "写入文件(%s)时出错，文件未保存！"},
    {kIdsFileReadFailed, "读取文件(%s)时出错！"},
    {kIdsNoFirmwareFile, "文本显示器型号(编号 %d)没有固件文件！"},
    {kIdsCompileModelNotInstalled, "文本显示器型号(编号 %d)没有安装，无法编译！"},
    {kIdsCompileDisplayNotSupported, "不支持显示分辨率 %dx%d，无法编译！"},
    {kIdsTooManyStates, "动态文本的状态值太多(%d 个)，只编译前 %d 个！"},
    {kIdsAlarmScreenMissing, "报警画面 %d 不存在，已改为画面 %d！"},
    {kIdsFontCannotFit, "字体 %s 无法调整到 %d 像素高！"},
    {kIdsBitmapTooLarge, "图片太大，无法编译: %s"},
    {kIdsTextTooLong, "文本太长，只保留前 %d 个字符: %s"},
    {kIdsDuplicateProtocolId, "通讯协议编号 %d 重复: %s (保留 %s)"},
    {kIdsBadProtocolFolder, "不支持的通讯协议目录: %s"},
    {kIdsRegisterTypeReset, "不支持寄存器类型 %s (端口 %d)，已复位为 %s 0"},
};

const QHash<int, QString>& Table()
{
    static const QHash<int, QString> s_Table = [] {
        QHash<int, QString> table;
        for (const CStringEntry& entry : ModelStringEntries())
            table.insert(entry.m_Id, QString::fromUtf8(entry.m_pText));
        for (const CStringEntry& entry : EditorStringEntries())
            table.insert(entry.m_Id, QString::fromUtf8(entry.m_pText));
        return table;
    }();
    return s_Table;
}

}  // namespace

std::span<const CStringEntry> ModelStringEntries()
{
    return kModelStrings;
}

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
