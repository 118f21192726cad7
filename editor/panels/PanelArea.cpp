/*
 * Maps element type numbers to property panels and switches the stacked widget between them, the
 * screen panel and page 0. ShowElement finds the panel by type, attaches the part and raises the
 * page; the refresh calls then reach only the page on top. Panels stay attached while hidden, so
 * ForgetElement, ForgetScreen or ClearAll must run before what they point at is destroyed.
 */
#include "editor/panels/PanelArea.h"

#include "editor/panels/AsciiPropDlg.h"
#include "editor/panels/BarPropDlg.h"
#include "editor/panels/DynamicTextPropDlg.h"
#include "editor/panels/EventListPropDlg.h"
#include "editor/panels/FramePropDlg.h"
#include "editor/panels/FunckeyPropDlg.h"
#include "editor/panels/LampPropDlg.h"
#include "editor/panels/PicturePropDlg.h"
#include "editor/panels/RegisterPropDlg.h"
#include "editor/panels/StaticTextPropDlg.h"
#include "editor/panels/TrendPropDlg.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/GraphElement.h"

#include <QStackedWidget>

// The stack must already hold its empty page: addWidget appends, so with a bare stack the screen
// panel would become page 0 and appear wherever the empty page is meant.
CPanelArea::CPanelArea(QStackedWidget* a_pStack) : m_pStack(a_pStack), m_pScreenPanel(new CFramePropDlg(a_pStack))
{
    m_pStack->addWidget(m_pScreenPanel);
    m_ElementPanels[kTypeLamp] = new CLampPropDlg(a_pStack);
    m_ElementPanels[kTypeFunctionKey] = new CFunckeyPropDlg(a_pStack);
    m_ElementPanels[kTypePicture] = new CPicturePropDlg(a_pStack);
    m_ElementPanels[kTypeAscii] = new CAsciiPropDlg(a_pStack);
    m_ElementPanels[kTypeEventList] = new CEventListPropDlg(a_pStack);
    m_ElementPanels[kTypeStaticText] = new CStaticTextPropDlg(a_pStack);
    m_ElementPanels[kTypeDynamicText] = new CDynamicTextPropDlg(a_pStack);
    m_ElementPanels[kTypeBar] = new CBarPropDlg(a_pStack);
    m_ElementPanels[kTypeTrend] = new CTrendPropDlg(a_pStack);
    m_ElementPanels[kTypeRegister] = new CRegisterPropDlg(a_pStack);
    for (const auto& [type, pPanel] : m_ElementPanels)
        m_pStack->addWidget(pPanel);
}

// The stack owns the panels.
CPanelArea::~CPanelArea() = default;

// An unknown type gives null, which ShowElement turns into page 0. The map itself holds no null
// panels, and the loops here rely on that.
CElementPanel* CPanelArea::PanelOf(int a_Type) const
{
    const auto found = m_ElementPanels.find(a_Type);
    return found != m_ElementPanels.end() ? found->second : nullptr;
}

// Null while the screen panel or page 0 is on top, so the position and size notifications then do
// nothing.
CElementPanel* CPanelArea::ShownElementPanel() const
{
    for (const auto& [type, pPanel] : m_ElementPanels) {
        if (m_pStack->currentWidget() == pPanel)
            return pPanel;
    }
    return nullptr;
}

void CPanelArea::ShowScreen(CHMIFrame* a_pScreen)
{
    // Comes before the null test so that a null screen also replaces the one attached before.
    m_pScreenPanel->SetFrame(a_pScreen);
    if (a_pScreen == nullptr) {
        m_pStack->setCurrentIndex(0);
        return;
    }
    m_pStack->setCurrentWidget(m_pScreenPanel);
    // Also when the screen panel was shown already.
    m_pScreenPanel->RefreshControls();
}

void CPanelArea::ShowElement(CGraphElement* a_pElement)
{
    CElementPanel* pPanel = a_pElement != nullptr ? PanelOf(a_pElement->GetType()) : nullptr;
    // Only the page changes here: the panel shown before keeps its part attached until it is given
    // another or told to forget it.
    if (pPanel == nullptr) {
        m_pStack->setCurrentIndex(0);
        return;
    }
    // Attached before the page is raised, so the panel does not come up with the previous part's
    // values.
    pPanel->SetElement(a_pElement);
    m_pStack->setCurrentWidget(pPanel);
}

void CPanelArea::ClearAll()
{
    m_pScreenPanel->ClearFrame();
    for (const auto& [type, pPanel] : m_ElementPanels)
        pPanel->ClearElement();
    m_pStack->setCurrentIndex(0);
}

void CPanelArea::ForgetElement(const CGraphElement* a_pElement)
{
    // Goes through the hidden panels too, since one of them may still hold the part from an
    // earlier selection.
    for (const auto& [type, pPanel] : m_ElementPanels) {
        if (pPanel->GetElement() == a_pElement)
            pPanel->ClearElement();
    }
}

void CPanelArea::ForgetScreen(const CHMIFrame* a_pScreen)
{
    if (m_pScreenPanel->GetFrame() == a_pScreen)
        m_pScreenPanel->ClearFrame();
}

void CPanelArea::RefreshControls()
{
    if (m_pStack->currentWidget() == m_pScreenPanel)
        m_pScreenPanel->RefreshControls();
    else if (CElementPanel* pPanel = ShownElementPanel())
        pPanel->RefreshControls();
}

void CPanelArea::RefreshPosition()
{
    if (CElementPanel* pPanel = ShownElementPanel())
        pPanel->RefreshPosition();
}

void CPanelArea::RefreshSize()
{
    if (CElementPanel* pPanel = ShownElementPanel())
        pPanel->RefreshSize();
}

void CPanelArea::ElementSizeChanged(int a_Width, int a_Height)
{
    if (CElementPanel* pPanel = ShownElementPanel())
        pPanel->OnElementSizeChanged(a_Width, a_Height);
}
