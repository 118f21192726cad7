#pragma once
// What the panels, dialogs, views and the wizard need of the main window,
// without knowing it: the main frame implements this and registers itself
// while it lives, so the folders below the frame never include it.
//
//     if (CEditorHost* pHost = GetEditorHost())
//         pHost->Commands().Execute(kCmdSaveProject);
#include <QString>

class CCommandActions;
class CRH450Doc;
class CViewSink;

class CEditorHost {
public:
    virtual CRH450Doc& GetDocument() const = 0;
    virtual CCommandActions& Commands() const = 0;

    // The form view registers here to receive the view notifications.
    virtual void SetViewSink(CViewSink* a_pView) = 0;
    // True once after a command replaced the open project: the screen tree
    // then does not restore its expanded items.
    virtual bool TakeResetTreeState() = 0;
    // The port tab the communication settings open on.
    virtual void SetStartPort(int a_Port) = 0;
    virtual int GetStartPort() const = 0;
    // A new project from a model template, copied to a_NewPath and opened.
    virtual bool OpenTemplateProject(const QString& a_TemplatePath, const QString& a_NewPath) = 0;

protected:
    ~CEditorHost() = default;
};

// The registered main window; null before it is made and after it is gone.
CEditorHost* GetEditorHost();
void SetEditorHost(CEditorHost* a_pHost);
