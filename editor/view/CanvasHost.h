#pragma once
// What the canvas needs from its surroundings: the document's project, current
// screen and element editing, the view's tree items and panels, and the
// prompts. The form view provides it; tests provide a small one of their own.
// Notifications to the view go through NotifyActiveView as everywhere else.
#include <QPoint>
#include <QString>

#include <memory>

class CGraphElement;
class CHMIFrame;
class CRH450Project;

class CCanvasHost {
public:
    virtual ~CCanvasHost() = default;

    // Null without an open project or a current screen.
    virtual CRH450Project* GetProject() const = 0;
    virtual CHMIFrame* GetCurrentScreen() const = 0;
    // The document adds the element to the current screen (numbered and
    // named there) or removes and frees it; each marks the document modified.
    virtual bool AddElement(std::unique_ptr<CGraphElement> a_pElement) = 0;
    virtual bool RemoveElement(CGraphElement* a_pElement) = 0;
    virtual void SetModified() = 0;

    // The view takes the element's tree item away and detaches its panel,
    // before the element is freed.
    virtual void RemoveElementItem(CGraphElement* a_pElement) = 0;

    // A message box with the string-table text and an OK button.
    virtual void ShowMessage(int a_TextId) = 0;
    // The bitmap file to import; empty when the user cancels.
    virtual QString ChoosePictureFile() = 0;
};
