#pragma once
// The editor's one command table: every command with its menu text, keys,
// status prompt and tooltip, picture, target and enable rule. The frame
// builds one QAction per entry (CCommandActions) and puts that same action in
// the menus, both toolbars and the context menus.
//
//     const CCommand *pCommand = Commands::Find(kCmdSaveProject);
//     QString prompt = Commands::StatusPrompt(kCmdSaveProject);   // "保存当前工程文档"
#include "editor/commands/CommandIds.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <span>

// Who carries the command.
enum class ECommandTarget {
    Frame,        // project and settings commands
    View,         // screen commands of the form view
    Canvas,       // edit, arrange and place commands
    App,          // Help
    AlarmDialog,  // forwarded to the modeless alarm settings dialog
};

// When a command can be chosen. Whatever the rule, a command is disabled
// while nothing handles it (its window is not built).
enum class EEnableRule {
    Always,
    ProjectOpen,
    ProjectOpenNewFormat,  // a project is open and was not imported from the old format
    NoProject,
    Target,      // the handler's own rule decides
    RecentFile,  // the recent-file entry exists
    Never,
};

struct CCommand {
    int m_Id;
    const char* m_pMenuText;  // as the menu shows it; null: no menu item
    const char* m_pKeys;      // portable key texts separated by ';'; null: none
    const char* m_pIcon;      // picture name (CommandIcons); null: no picture
    ECommandTarget m_Target;
    EEnableRule m_Enable;
};

namespace Commands {

// Every command, in menu order.
std::span<const CCommand> Table();
// Null for an id the table does not have.
const CCommand* Find(int a_Id);

QString MenuText(int a_Id);
QList<QKeySequence> Shortcuts(int a_Id);
// The command's string: the status prompt, then after a line break the
// tooltip; a string of one line is both. Empty when the command has none.
QString StatusPrompt(int a_Id);
QString ToolTip(int a_Id);

}  // namespace Commands
