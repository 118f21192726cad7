#include "editor/frame/HelpCommands.h"

#include "common/InstallLayout.h"
#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/dialogs/EditorAboutDlg.h"
#include "editor/frame/MainFrame.h"
#include "editor/prompt/PromptService.h"
#include "model/strings/StringTable.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

QString AboutVersionText(const QString& a_ProgramFolder)
{
    QFile file(a_ProgramFolder + QStringLiteral("/version.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString::fromUtf8("版本号: V 1.0.0");
    // Written by the system's own tools in its 8-bit code page.
    return QString::fromLocal8Bit(file.readAll());
}

void OpenUserManual(const QString& a_ProgramFolder)
{
    const QString manual = DataDirOf(a_ProgramFolder) + QString::fromUtf8("/doc/使用手册.pdf");
    if (QFileInfo(manual).isFile() && Prompts().OpenUrl(QUrl::fromLocalFile(manual)))
        return;
    const QString quoted = u'"' + manual + u'"';
    Prompts().MessageBox(FormatResText(QString::fromUtf8("打开%s错误,你需要手动打开!"), {quoted}), QString(),
                         EPromptButtons::Ok, EPromptIcon::None);
}

void InstallHelpCommands(CMainFrame& a_Frame)
{
    CCommandActions& commands = a_Frame.Commands();
    commands.SetHandler(kCmdAbout, [&a_Frame] {
        CEditorAboutDlg dialog(AboutVersionText(ProgramDir()), &a_Frame);
        dialog.exec();
    });
    commands.SetHandler(kCmdUserManual, [] { OpenUserManual(ProgramDir()); });
}
