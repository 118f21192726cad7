#pragma once
// The editor's one view: the project tree, the canvas with the toolbar of
// the ten element types beside it, and below them the panel area that shows
// the screen's or the selected element's properties. The view turns
// selection changes into panel changes and tree clicks into screen and
// element selection, carries the screen commands (new, copy, delete) and
// receives the view notifications.
//
//     CRH450View view(frame);          // registers itself with the frame
//     frame.setCentralWidget(&view);
#include "editor/view/CanvasHost.h"
#include "model/notify/Notify.h"

#include <QWidget>

#include <functional>
#include <memory>

class CDrawWnd;
class CEditorHost;
class CHMIFrame;
class CPanelArea;
class CRH450Doc;
class CScreenTree;
class QDialog;
class QStackedWidget;
class QTreeWidgetItem;

class CRH450View : public QWidget, public CViewSink, public CCanvasHost {
    Q_OBJECT
public:
    explicit CRH450View(CEditorHost& a_Frame, QWidget* a_pParent = nullptr);
    ~CRH450View() override;

    CDrawWnd& Canvas() const { return *m_pCanvas; }
    CScreenTree& Tree() const { return *m_pTree; }
    QWidget* PartsBar() const { return m_pPartsBar; }
    QStackedWidget* PanelArea() const { return m_pPanels; }
    CPanelArea& Panels() const { return *m_pPanelArea; }

    // What the panel area shows: the screen panel's screen, or the element
    // attached to its type's panel (both null: nothing).
    CHMIFrame* GetPanelScreen() const { return m_pPanelScreen; }
    CGraphElement* GetPanelElement() const { return m_pPanelElement; }

    // Runs a modal dialog; true on OK. Tests answer the dialogs here.
    void SetDialogRunner(std::function<bool(QDialog&)> a_Runner) { m_RunDialog = std::move(a_Runner); }

    void UpdateLayout();
    void ShowScreenPanel(CHMIFrame* a_pScreen);
    void AttachElementToPanel(CGraphElement* a_pElement);
    void ClearView();
    void RebuildTree();
    void InsertScreen(std::unique_ptr<CHMIFrame> a_pScreen);
    void DeleteScreen(CHMIFrame* a_pScreen);

    // The screen commands.
    void NewScreen();
    void CopyScreen();
    void DeleteCurrentScreen();

    qintptr OnViewNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam) override;

    // CCanvasHost
    CRH450Project* GetProject() const override;
    CHMIFrame* GetCurrentScreen() const override;
    bool AddElement(std::unique_ptr<CGraphElement> a_pElement) override;
    bool RemoveElement(CGraphElement* a_pElement) override;
    void SetModified() override;
    void RemoveElementItem(CGraphElement* a_pElement) override;
    void ShowMessage(int a_TextId) override;
    QString ChoosePictureFile() override;

protected:
    void focusInEvent(QFocusEvent* a_pEvent) override;

private:
    void CreatePartsBar();
    void InstallCommands();
    void OnProjectOpened();
    void SetCurrentScreen(CHMIFrame* a_pScreen);
    // False when a screen has the number and the user keeps it; else that
    // screen is gone.
    bool ReplaceExistingScreen(quint16 a_Number, int a_CaptionId);
    // The screen of a tree item (a screen's or an element's); null for others.
    CHMIFrame* ScreenOfItem(const QTreeWidgetItem* a_pItem) const;
    // Makes the screen or element of the item the current one on the canvas.
    void FollowItem(QTreeWidgetItem* a_pItem);
    void OnTreeDoubleClicked(QTreeWidgetItem* a_pItem);
    void OnTreeContextMenu(const QPoint& a_Position);
    void OnTreeKey(QTreeWidgetItem* a_pItem, int a_Key);

    CEditorHost& m_Frame;
    CRH450Doc& m_Doc;
    CScreenTree* m_pTree;
    CDrawWnd* m_pCanvas;
    QWidget* m_pPartsBar = nullptr;
    QStackedWidget* m_pPanels;
    std::unique_ptr<CPanelArea> m_pPanelArea;
    CHMIFrame* m_pPanelScreen = nullptr;
    CGraphElement* m_pPanelElement = nullptr;
    std::function<bool(QDialog&)> m_RunDialog;
};
