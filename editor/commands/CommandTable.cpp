#include "editor/commands/CommandTable.h"

#include "model/strings/StringTable.h"

namespace {

using enum ECommandTarget;
using enum EEnableRule;

const CCommand kCommands[] = {
    // 文件(&F)
    {kCmdNewProject, "新建工程(&N)   Ctrl+N", "Ctrl+N", "new", Frame, Always},
    {kCmdOpenProject, "打开工程(&O)...Ctrl+O", "Ctrl+O", "open", Frame, Always},
    {kCmdCloseProject, "关闭工程(&E)   Ctrl+E", "Ctrl+E", nullptr, Frame, ProjectOpen},
    {kCmdSaveProject, "保存工程(&S)   Ctrl+S", "Ctrl+S", "save", Frame, ProjectOpen},
    {kCmdSaveProjectAs, "工程另存为(&A)", nullptr, nullptr, Frame, ProjectOpen},
    {kCmdRecentFile1 + 0, "最近文件", nullptr, nullptr, Frame, RecentFile},
    {kCmdRecentFile1 + 1, "最近文件", nullptr, nullptr, Frame, RecentFile},
    {kCmdRecentFile1 + 2, "最近文件", nullptr, nullptr, Frame, RecentFile},
    {kCmdRecentFile1 + 3, "最近文件", nullptr, nullptr, Frame, RecentFile},
    {kCmdExit, "退出(&X)", nullptr, nullptr, App, Always},
    // 编辑(&E)
    {kCmdCut, "剪切(&T)\tCtrl+X", "Ctrl+X;Shift+Del", "cut", Canvas, Target},
    {kCmdCopy, "复制(&C)\tCtrl+C", "Ctrl+C;Ctrl+Ins", "copy", Canvas, Target},
    {kCmdPaste, "粘贴(&P)\tCtrl+V", "Ctrl+V;Shift+Ins", "paste", Canvas, Target},
    {kCmdDelete, "删除(&D)\tCtrl+D", "Ctrl+D", "delete", Canvas, Target},
    {kCmdSelectAll, "全选(&A)\tCtrl+A", "Ctrl+A", nullptr, Canvas, Target},
    {kCmdSelectNone, "全不选(&E) ESC", "Esc", nullptr, Canvas, Target},
    {kCmdBringToFront, "置前", "Ctrl+L", "front", Canvas, Target},
    {kCmdSendToBack, "置后", nullptr, "back", Canvas, Target},
    {kCmdAlignLeft, "左对齐", nullptr, "align-left", Canvas, Target},
    {kCmdAlignCentreH, "中间对齐", nullptr, "align-centre-h", Canvas, Target},
    {kCmdAlignRight, "右对齐", nullptr, "align-right", Canvas, Target},
    {kCmdAlignTop, "上对齐", nullptr, "align-top", Canvas, Target},
    {kCmdAlignCentreV, "中间对齐", nullptr, "align-centre-v", Canvas, Target},
    {kCmdAlignBottom, "下对齐", nullptr, "align-bottom", Canvas, Target},
    {kCmdSpaceEvenlyH, "水平等间隔", nullptr, "space-h", Canvas, Target},
    {kCmdSpaceEvenlyV, "垂直等间隔", nullptr, "space-v", Canvas, Target},
    {kCmdCentreH, "水平居中", nullptr, "centre-h", Canvas, Target},
    {kCmdCentreV, "垂直居中", nullptr, "centre-v", Canvas, Target},
    {kCmdCentreBoth, "水平和垂直均居中", nullptr, "centre-both", Canvas, Target},
    {kCmdNudgeLeft, "左移", nullptr, "nudge-left", Canvas, Target},
    {kCmdNudgeRight, "右移", nullptr, "nudge-right", Canvas, Target},
    {kCmdNudgeUp, "上移", nullptr, "nudge-up", Canvas, Target},
    {kCmdNudgeDown, "下移", nullptr, "nudge-down", Canvas, Target},
    // 画面(&W)
    {kCmdNewScreen, "新建画面(&N)", nullptr, "screen-new", View, Target},
    {kCmdCopyScreen, "复制画面(&C)", nullptr, "screen-copy", View, Target},
    {kCmdDeleteScreen, "删除画面(&D)", nullptr, "screen-delete", View, Target},
    // 元件(&P)
    {kCmdPlaceLamp, "指示灯(&L)", nullptr, "lamp", Canvas, Target},
    {kCmdPlaceFunctionKey, "功能键(&F)", nullptr, "function-key", Canvas, Target},
    {kCmdPlaceStaticText, "静态文本(&T)", nullptr, "static-text", Canvas, Target},
    {kCmdPlaceDynamicText, "动态文本(&D)", nullptr, "dynamic-text", Canvas, Target},
    {kCmdPlaceRegister, "数值元件(&R)", nullptr, "register", Canvas, Target},
    {kCmdPlaceBar, "棒状图(&B)", nullptr, "bar", Canvas, Target},
    {kCmdPlaceTrend, "趋势图(&Q)", nullptr, "trend", Canvas, Target},
    {kCmdPlacePicture, "图片(&P)", nullptr, "picture", Canvas, Target},
    {kCmdPlaceAscii, "ASCII字串(&A)", nullptr, "ascii", Canvas, Target},
    {kCmdPlaceEventList, "报警显示元件(&E)", nullptr, "event-list", Canvas, Target},
    // 设置(&O)
    {kCmdElementLabels, "元件标签(&V)", nullptr, "labels", Frame, ProjectOpen},
    {kCmdGlobalSettings, "全局设置(&S)", nullptr, "global-settings", Frame, ProjectOpen},
    {kCmdAlarmSettings, "报警设置(&E)", nullptr, "alarms", Frame, ProjectOpen},
    {kCmdLanguageSettings, "语言设置(&L)", nullptr, "languages", Frame, ProjectOpen},
    {kCmdDataTransferSettings, "数据传输设置(&T)", nullptr, "transfers", Frame, ProjectOpen},
    {kCmdCommSettings, "通讯设置(&C)", "Ctrl+P", "comm-settings", Frame, ProjectOpenNewFormat},
    {kCmdSwapSerialPorts, "交换串口(&P)", nullptr, "swap-ports", Frame, ProjectOpen},
    // 工具(&T)
    {kCmdSimulate, "离线模拟(&S)", nullptr, "simulate", Frame, ProjectOpen},
    {kCmdDownload, "下载(&D)", "Alt+D", "download", Frame, ProjectOpen},
    // 帮助(&H)
    {kCmdUserManual, "使用手册(&M)", nullptr, nullptr, App, Always},
    {kCmdAbout, "关于QUORIX QV5200(&A)...", nullptr, nullptr, App, Always},
    // Keys only
    {kCmdSelectSerialPort, nullptr, "Ctrl+Q", nullptr, Frame, ProjectOpenNewFormat},
    {kCmdCompileAndView, nullptr, "Alt+C", nullptr, Frame, ProjectOpen},
    {kCmdUpload, nullptr, "Ctrl+U;Alt+U", nullptr, Frame, Always},
    {kCmdImportOldProject, nullptr, "Ctrl+H", nullptr, Frame, NoProject},
    {kCmdUndo, nullptr, "Ctrl+Z;Alt+Backspace", nullptr, Canvas, Never},
    {kCmdRedo, nullptr, nullptr, nullptr, Canvas, Never},
    // There is no pane to move to.
    {kCmdNextPane, nullptr, "F6", nullptr, Frame, Never},
    {kCmdPrevPane, nullptr, "Shift+F6", nullptr, Frame, Never},
    // The alarm settings dialog's context menu
    {kCmdAlarmModify, "修改(&M)", nullptr, nullptr, AlarmDialog, Target},
    {kCmdAlarmDelete, "删除(&D)", nullptr, nullptr, AlarmDialog, Target},
};

QString Line(int a_Id, int a_Line)
{
    const QStringList lines = LoadResString(a_Id).split(u'\n');
    return lines.value(qMin<qsizetype>(a_Line, lines.size() - 1));
}

}  // namespace

namespace Commands {

std::span<const CCommand> Table()
{
    return kCommands;
}

const CCommand* Find(int a_Id)
{
    for (const CCommand& command : kCommands)
        if (command.m_Id == a_Id)
            return &command;
    return nullptr;
}

QString MenuText(int a_Id)
{
    const CCommand* pCommand = Find(a_Id);
    return pCommand != nullptr && pCommand->m_pMenuText != nullptr ? QString::fromUtf8(pCommand->m_pMenuText)
                                                                   : QString();
}

QList<QKeySequence> Shortcuts(int a_Id)
{
    QList<QKeySequence> keys;
    const CCommand* pCommand = Find(a_Id);
    if (pCommand == nullptr || pCommand->m_pKeys == nullptr)
        return keys;
    for (const QString& text : QString::fromLatin1(pCommand->m_pKeys).split(u';'))
        keys.append(QKeySequence::fromString(text, QKeySequence::PortableText));
    return keys;
}

QString StatusPrompt(int a_Id)
{
    return Line(a_Id, 0);
}

QString ToolTip(int a_Id)
{
    return Line(a_Id, 1);
}

}  // namespace Commands
