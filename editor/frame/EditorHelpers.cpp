/*
 * Reaches the document, the project and the commands through the main window, looked up anew on
 * each call, so nothing is cached here and a missing window or project ends in null, false or no
 * action.
 */
#include "editor/frame/EditorHelpers.h"

#include "editor/document/RH450Doc.h"
#include "editor/frame/CommandActions.h"
#include "editor/frame/CommandIds.h"
#include "editor/frame/MainFrame.h"
#include "editor/prompt/PromptService.h"
#include "model/notify/Notify.h"

#include <QAction>

CRH450Doc* GetActiveEditorDoc()
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? &pFrame->GetDocument() : nullptr;
}

CRH450Project* GetActiveProject()
{
    CRH450Doc* pDoc = GetActiveEditorDoc();
    return pDoc != nullptr ? pDoc->GetProject() : nullptr;
}

void NotifyElementChanged(CGraphElement* a_pElement)
{
    // The element travels as a plain number, so the receiver must cast it back to CGraphElement*.
    NotifyActiveView(ENotifyMessage::ElementChanged, reinterpret_cast<quintptr>(a_pElement));
}

bool IsProjectOpen()
{
    return GetActiveProject() != nullptr;
}

void EnableIfProjectOpen(QAction* a_pAction)
{
    // The action must not be null.
    a_pAction->setEnabled(IsProjectOpen());
}

void EnableIfNoProject(QAction* a_pAction)
{
    a_pAction->setEnabled(!IsProjectOpen());
}

void SetMainWindowTitle(const QString& a_Title)
{
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->setWindowTitle(a_Title);
}

bool ChooseFolder(const QString& a_Title, QString& a_Path)
{
    const QString chosen = Prompts().ChooseFolder(a_Title, a_Path);
    // An empty answer means cancelled; a_Path then keeps its old value.
    if (chosen.isEmpty())
        return false;
    a_Path = chosen;
    return true;
}

void SendLanguageSettingsCommand()
{
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->Commands().Execute(kCmdLanguageSettings);
}
