#pragma once
// One QAction per command of the table, built once and shared by the menus,
// both toolbars and the context menus. Code that carries a command attaches
// its handler by id; a command without a handler stays disabled. After every
// command and every notification the frame calls UpdateEnabled(), which
// applies each command's enable rule again.
//
//     CCommandActions &commands = frame.Commands();
//     commands.SetHandler(kCmdDownload, [&] { Download(); });
//     commands.SetHandler(kCmdCut, [&] { Cut(); }, [&] { return HasSelection(); });
//     menu->addAction(commands.Action(kCmdCut));     // a context menu
#include <QObject>

#include <functional>
#include <map>

class QAction;
class QWidget;

// What the enable rules look at.
struct CCommandState {
    bool m_bProjectOpen = false;
    bool m_bOldProjectMode = false;
    int m_RecentFileCount = 0;
};

class CCommandActions : public QObject {
    Q_OBJECT
public:
    // The actions are added to a_pShortcutWindow, so their keys work in
    // the whole window whether or not a menu shows them.
    explicit CCommandActions(QWidget* a_pShortcutWindow);
    ~CCommandActions() override;

    // Null for an id the table does not have.
    QAction* Action(int a_Id) const;

    // a_Run carries the command; a_Enabled (optional) is asked in addition
    // to the table's rule and decides alone for the rule "Target".
    void SetHandler(int a_Id, std::function<void()> a_Run, std::function<bool()> a_Enabled = {});
    void RemoveHandler(int a_Id);
    bool HasHandler(int a_Id) const;

    void SetStateSource(std::function<CCommandState()> a_Source) { m_StateSource = std::move(a_Source); }

    // Whether the command can be chosen now.
    bool IsEnabled(int a_Id) const;
    // Runs the command when it is enabled (as choosing it does); false when it is not.
    bool Execute(int a_Id);
    // Applies every enable rule to its action.
    void UpdateEnabled();

signals:
    // After a command ran and the rules were applied again.
    void CommandExecuted(int a_Id);

private:
    void UpdateOneEnabled(int a_Id);

    struct CHandler {
        std::function<void()> m_Run;
        std::function<bool()> m_Enabled;
    };

    std::map<int, QAction*> m_Actions;
    std::map<int, CHandler> m_Handlers;
    std::function<CCommandState()> m_StateSource;
};
