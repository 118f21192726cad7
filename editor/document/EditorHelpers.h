#pragma once
// Small bindings to the open project and the main window for the panels,
// dialogs and tools, so none of them needs to know how the frame holds its
// document.
//
//     if (CRH450Project *pProject = GetActiveProject()) ...
//     NotifyElementChanged(pElement);     // before and after a change
#include <QString>

class CGraphElement;
class CRH450Doc;
class CRH450Project;
class QAction;

// The main window's document; null without a main window.
CRH450Doc* GetActiveEditorDoc();
// The project of that document; null when none is open.
CRH450Project* GetActiveProject();

// The view redraws the element (with its label) and the document is marked
// modified.
void NotifyElementChanged(CGraphElement* a_pElement);

// Enable rules over the active document.
bool IsProjectOpen();
void EnableIfProjectOpen(QAction* a_pAction);
void EnableIfNoProject(QAction* a_pAction);

// The folder chooser, opened at a_Path; a chosen folder replaces a_Path.
// False when the user cancelled.
bool ChooseFolder(const QString& a_Title, QString& a_Path);

// The languages command of the main window (the language buttons of the
// text panels).
void SendLanguageSettingsCommand();
