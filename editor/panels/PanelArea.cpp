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

namespace {

template <class Panel>
CElementPanel* MakePanel(QWidget* a_pParent)
{
    return new Panel(a_pParent);
}

struct CPanelMaker {
    int m_Type;
    CElementPanel* (*m_Make)(QWidget* a_pParent);
};

const CPanelMaker kPanelMakers[] = {
    {kTypeLamp, &MakePanel<CLampPropDlg>},
    {kTypeFunctionKey, &MakePanel<CFunckeyPropDlg>},
    {kTypePicture, &MakePanel<CPicturePropDlg>},
    {kTypeAscii, &MakePanel<CAsciiPropDlg>},
    {kTypeEventList, &MakePanel<CEventListPropDlg>},
    {kTypeStaticText, &MakePanel<CStaticTextPropDlg>},
    {kTypeDynamicText, &MakePanel<CDynamicTextPropDlg>},
    {kTypeBar, &MakePanel<CBarPropDlg>},
    {kTypeTrend, &MakePanel<CTrendPropDlg>},
    {kTypeRegister, &MakePanel<CRegisterPropDlg>},
};

}  // namespace

// Each panel is made when it is first asked for: the ten of them were the
// largest part of the main window's construction.
CPanelArea::CPanelArea(QStackedWidget* a_pStack) : m_pStack(a_pStack) {}

// The stack owns the panels.
CPanelArea::~CPanelArea() = default;

CFramePropDlg* CPanelArea::ScreenPanel() const
{
    if (m_pScreenPanel == nullptr) {
        m_pScreenPanel = new CFramePropDlg(m_pStack);
        m_pStack->addWidget(m_pScreenPanel);
    }
    return m_pScreenPanel;
}

CElementPanel* CPanelArea::PanelOf(int a_Type) const
{
    const auto found = m_ElementPanels.find(a_Type);
    if (found != m_ElementPanels.end())
        return found->second;
    for (const CPanelMaker& maker : kPanelMakers) {
        if (maker.m_Type == a_Type) {
            CElementPanel* pPanel = maker.m_Make(m_pStack);
            m_pStack->addWidget(pPanel);
            m_ElementPanels.emplace(a_Type, pPanel);
            return pPanel;
        }
    }
    return nullptr;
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
    if (a_pScreen == nullptr) {
        if (m_pScreenPanel != nullptr)
            m_pScreenPanel->SetFrame(nullptr);
        m_pStack->setCurrentIndex(0);
        return;
    }
    CFramePropDlg* pPanel = ScreenPanel();
    pPanel->SetFrame(a_pScreen);
    m_pStack->setCurrentWidget(pPanel);
    // Also when the screen panel was shown already.
    pPanel->RefreshControls();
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
    if (m_pScreenPanel != nullptr)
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
    if (m_pScreenPanel != nullptr && m_pScreenPanel->GetFrame() == a_pScreen)
        m_pScreenPanel->ClearFrame();
}

void CPanelArea::RefreshControls()
{
    if (m_pScreenPanel != nullptr && m_pStack->currentWidget() == m_pScreenPanel)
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
