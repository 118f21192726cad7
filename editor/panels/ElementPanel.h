#pragma once
// The protocol every element panel follows. A panel edits the one part that
// is attached to it, in place: each user change goes into the part at once
// and tells the canvas in one of four ways. Loading the controls never writes
// back: the controls are loaded under a signal blocker, the write-back is
// connected to the controls' user signals only, and the refreshing flag keeps
// any handler that a load runs on purpose from writing, so that looking at a
// part never marks the project. A rule that a load must apply to the part
// goes through ApplyLoadRule: it reaches the part, and is told, only when it
// changes it.
//
//     class CLampPropDlg : public CElementPanel {
//         void LoadControls() override;        // the part's values into the controls
//         CAddr* AddressOf(CGraphElement*) const override;
//     };
//     ApplyChange(EChangeNotify::After, [&] { pLamp->m_Shape = index; });
#include "editor/controls/NoReturnDlg.h"

class CGraphElement;

#include <functional>

class CAddr;
class CAddressDlg;
class QCheckBox;
class CPositionDlg;
class CSizeDlg;

// How a change reaches the canvas.
enum class EChangeNotify {
    Around,      // may change the rectangle: repaint before and after, modified, position page reloaded
    After,       // the drawing inside an unchanged rectangle: repaint after, modified
    CanvasOnly,  // repaint before and after, modified
    None,        // nothing the canvas shows; modified
};

// A change of a part's rectangle: the view repaints the old area and the new
// one, and the document is marked modified.
void ChangeElementAround(CGraphElement* a_pElement, const std::function<void()>& a_Change);

// The canvas's repaint of one part without marking the document; the view
// installs it (empty: no canvas).
void InstallCanvasInvalidate(std::function<void(CGraphElement*)> a_Invalidate);

class CElementPanel : public CNoReturnDlg {
    Q_OBJECT
public:
    explicit CElementPanel(QWidget* a_pParent = nullptr);

    // Attaches the part (null detaches), hands its pieces to the sub-pages and reloads.
    virtual void SetElement(CGraphElement* a_pElement);
    CGraphElement* GetElement() const { return m_pElement; }
    // Detaches the panel and its sub-pages; the controls keep what they show.
    virtual void ClearElement();

    void RefreshControls() override;
    void RefreshPosition() override;
    void RefreshSize() override;
    // The part's new size after the size page applied one.
    virtual void OnElementSizeChanged(int a_Width, int a_Height);

    CAddressDlg* AddressPage() const { return m_pAddressPage; }
    CPositionDlg* PositionPage() const { return m_pPositionPage; }
    CSizeDlg* SizePage() const { return m_pSizePage; }

protected:
    // The controls of the panel itself, from the attached part.
    virtual void LoadControls() = 0;
    // The address the address page edits; null when the part has none.
    virtual CAddr* AddressOf(CGraphElement* a_pElement) const;

    // The sub-pages this panel embeds; each is placed by the panel's layout.
    CAddressDlg* CreateAddressPage();
    CPositionDlg* CreatePositionPage();
    CSizeDlg* CreateSizePage();

    // Runs a change of the attached part with its notification; nothing while
    // no part is attached or the controls are being loaded.
    void ApplyChange(EChangeNotify a_Notify, const std::function<void()>& a_Change);
    bool IsRefreshing() const { return m_bRefreshing; }
    // A rule the load applies to the attached part (a key code the panel
    // model lacks): made and told around only when it changes the part.
    void ApplyLoadRule(const std::function<void(CGraphElement&)>& a_Rule);
    // The check's clicks set the part's Reverse, told to the canvas as a_Notify.
    void ConnectReverseCheck(QCheckBox* a_pCheck, EChangeNotify a_Notify);

    CGraphElement* m_pElement = nullptr;
    bool m_bRefreshing = false;

private:
    CAddressDlg* m_pAddressPage = nullptr;
    CPositionDlg* m_pPositionPage = nullptr;
    CSizeDlg* m_pSizePage = nullptr;
};
