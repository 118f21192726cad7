#include "editor/document/EditorHelpers.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/document/EditorHost.h"
#include "editor/document/RH450Doc.h"
#include "editor/prompt/PromptService.h"
#include "model/notify/Notify.h"

#include <QAction>

CRH450Doc* GetActiveEditorDoc()
{
    CEditorHost* pHost = GetEditorHost();
    return pHost != nullptr ? &pHost->GetDocument() : nullptr;
}

CRH450Project* GetActiveProject()
{
    CRH450Doc* pDoc = GetActiveEditorDoc();
    return pDoc != nullptr ? pDoc->GetProject() : nullptr;
}

void NotifyElementChanged(CGraphElement* a_pElement)
{
    NotifyActiveView(ENotifyMessage::ElementChanged, reinterpret_cast<quintptr>(a_pElement));
}

bool IsProjectOpen()
{
    return GetActiveProject() != nullptr;
}

void EnableIfProjectOpen(QAction* a_pAction)
{
    a_pAction->setEnabled(IsProjectOpen());
}

void EnableIfNoProject(QAction* a_pAction)
{
    a_pAction->setEnabled(!IsProjectOpen());
}

bool ChooseFolder(const QString& a_Title, QString& a_Path)
{
    const QString chosen = Prompts().ChooseFolder(a_Title, a_Path);
    if (chosen.isEmpty())
        return false;
    a_Path = chosen;
    return true;
}

void SendLanguageSettingsCommand()
{
    if (CEditorHost* pHost = GetEditorHost())
        pHost->Commands().Execute(kCmdLanguageSettings);
}
