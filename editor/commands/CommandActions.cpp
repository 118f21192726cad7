#include "editor/commands/CommandActions.h"

#include "editor/commands/CommandIcons.h"
#include "editor/commands/CommandTable.h"

#include <QAction>
#include <QWidget>

CCommandActions::CCommandActions(QWidget* a_pShortcutWindow) : QObject(a_pShortcutWindow)
{
    for (const CCommand& command : Commands::Table()) {
        auto* pAction = new QAction(this);
        QString text = Commands::MenuText(command.m_Id);
        // The menu texts carry their own key text; a tab keeps Qt from adding
        // a second one.
        if (!text.isEmpty() && !text.contains(u'\t') && command.m_pKeys != nullptr)
            text += u'\t';
        pAction->setText(text);
        pAction->setShortcuts(Commands::Shortcuts(command.m_Id));
        pAction->setShortcutContext(Qt::WindowShortcut);
        pAction->setStatusTip(Commands::StatusPrompt(command.m_Id));
        pAction->setToolTip(Commands::ToolTip(command.m_Id));
        if (command.m_pIcon != nullptr)
            pAction->setIcon(CommandIcon(command.m_Id));
        pAction->setData(command.m_Id);
        pAction->setEnabled(false);
        const int id = command.m_Id;
        connect(pAction, &QAction::triggered, this, [this, id] { Execute(id); });
        a_pShortcutWindow->addAction(pAction);
        m_Actions.emplace(id, pAction);
    }
}

CCommandActions::~CCommandActions() = default;

QAction* CCommandActions::Action(int a_Id) const
{
    const auto it = m_Actions.find(a_Id);
    return it != m_Actions.end() ? it->second : nullptr;
}

void CCommandActions::SetHandler(int a_Id, std::function<void()> a_Run, std::function<bool()> a_Enabled)
{
    if (Commands::Find(a_Id) == nullptr)
        return;
    m_Handlers[a_Id] = CHandler{std::move(a_Run), std::move(a_Enabled)};
    UpdateOneEnabled(a_Id);
}

void CCommandActions::RemoveHandler(int a_Id)
{
    m_Handlers.erase(a_Id);
    UpdateOneEnabled(a_Id);
}

bool CCommandActions::HasHandler(int a_Id) const
{
    return m_Handlers.contains(a_Id);
}

bool CCommandActions::IsEnabled(int a_Id) const
{
    const CCommand* pCommand = Commands::Find(a_Id);
    const auto handler = m_Handlers.find(a_Id);
    if (pCommand == nullptr || handler == m_Handlers.end() || !handler->second.m_Run)
        return false;
    const CCommandState state = m_StateSource ? m_StateSource() : CCommandState();
    bool bRule = false;
    switch (pCommand->m_Enable) {
    case EEnableRule::Always:
        bRule = true;
        break;
    case EEnableRule::ProjectOpen:
        bRule = state.m_bProjectOpen;
        break;
    case EEnableRule::ProjectOpenNewFormat:
        bRule = state.m_bProjectOpen && !state.m_bOldProjectMode;
        break;
    case EEnableRule::NoProject:
        bRule = !state.m_bProjectOpen;
        break;
    case EEnableRule::Target:
        return handler->second.m_Enabled && handler->second.m_Enabled();
    case EEnableRule::RecentFile:
        bRule = a_Id - kCmdRecentFile1 < state.m_RecentFileCount;
        break;
    case EEnableRule::Never:
        return false;
    }
    return bRule && (!handler->second.m_Enabled || handler->second.m_Enabled());
}

bool CCommandActions::Execute(int a_Id)
{
    if (!IsEnabled(a_Id))
        return false;
    // The handler may replace itself (or the project); run a copy.
    const std::function<void()> run = m_Handlers[a_Id].m_Run;
    run();
    UpdateEnabled();
    emit CommandExecuted(a_Id);
    return true;
}

void CCommandActions::UpdateEnabled()
{
    for (const auto& [id, pAction] : m_Actions)
        pAction->setEnabled(IsEnabled(id));
}

// A handler decides for its own command only; the frame builds with dozens.
void CCommandActions::UpdateOneEnabled(int a_Id)
{
    if (QAction* pAction = Action(a_Id))
        pAction->setEnabled(IsEnabled(a_Id));
}
