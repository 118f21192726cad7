#pragma once
// The panel area below the canvas: the screen panel and one panel per element
// type, one of them shown at a time in the view's stacked widget. Page 0 of
// the stack stays the empty page for types whose panel is not there yet.
// A panel is made when it is first shown or asked for.
//
//     m_pPanelArea = std::make_unique<CPanelArea>(m_pPanels);
//     m_pPanelArea->ShowElement(pElement);            // the selected part
//     m_pPanelArea->RefreshPosition();                // after the canvas moved parts
#include <map>

class CElementPanel;
class CFramePropDlg;
class CGraphElement;
class CHMIFrame;
class QStackedWidget;

class CPanelArea {
public:
    explicit CPanelArea(QStackedWidget* a_pStack);
    ~CPanelArea();
    CPanelArea(const CPanelArea&) = delete;
    CPanelArea& operator=(const CPanelArea&) = delete;

    // The screen panel for the screen (null: nothing attached, page 0).
    void ShowScreen(CHMIFrame* a_pScreen);
    // The panel of the part's type with the part attached.
    void ShowElement(CGraphElement* a_pElement);
    // Detaches every panel (the project closes).
    void ClearAll();
    // Detaches the panel that shows a part about to be deleted.
    void ForgetElement(const CGraphElement* a_pElement);
    // Detaches the screen panel from a screen about to be deleted.
    void ForgetScreen(const CHMIFrame* a_pScreen);

    // The view's refresh notifications, for the panel shown.
    void RefreshControls();
    void RefreshPosition();
    void RefreshSize();
    void ElementSizeChanged(int a_Width, int a_Height);

    CFramePropDlg* ScreenPanel() const;
    // Null for a type without a panel yet.
    CElementPanel* PanelOf(int a_Type) const;
    CElementPanel* ShownElementPanel() const;

private:
    QStackedWidget* m_pStack;
    // Made on demand; the stack owns them.
    mutable CFramePropDlg* m_pScreenPanel = nullptr;
    mutable std::map<int, CElementPanel*> m_ElementPanels;
};
