#include "editor/panels/ElementPanel.h"

#include "editor/controls/AddressDlg.h"
#include "editor/document/EditorHelpers.h"
#include "editor/panels/PositionDlg.h"
#include "editor/panels/SizeDlg.h"
#include "model/archive/Archive.h"
#include "model/element/GraphElement.h"
#include "model/notify/Notify.h"

#include <QBuffer>
#include <QCheckBox>

#include <memory>
#include <utility>

namespace {
// A static inside a function is built on first use, so the callback can be installed at any time,
// whatever the order in which other globals are initialised.
std::function<void(CGraphElement*)>& CanvasInvalidate()
{
    static std::function<void(CGraphElement*)> s_Invalidate;
    return s_Invalidate;
}

void InvalidateOnCanvas(CGraphElement* a_pElement)
{
    if (CanvasInvalidate())
        CanvasInvalidate()(a_pElement);
}

// The part as the project stores it: what a load must leave as it is.
QByteArray StoredForm(CGraphElement& a_Element)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(&buffer, CArchive::EMode::Store);
    a_Element.Serialize(archive);
    return bytes;
}
}  // namespace

void ChangeElementAround(CGraphElement* a_pElement, const std::function<void()>& a_Change)
{
    NotifyElementChanged(a_pElement);
    a_Change();
    NotifyElementChanged(a_pElement);
}

void InstallCanvasInvalidate(std::function<void(CGraphElement*)> a_Invalidate)
{
    CanvasInvalidate() = std::move(a_Invalidate);
}

CElementPanel::CElementPanel(QWidget* a_pParent) : CNoReturnDlg(a_pParent)
{
    // Panels live in the view's panel area, not in windows of their own.
    setWindowFlags(Qt::Widget);
}

// The pages get the new part before RefreshControls runs, because a LoadControls override may use
// them; the ASCII panel passes its character count to the address page there. With a null part,
// RefreshControls returns early and the panel's own controls keep their last contents.
void CElementPanel::SetElement(CGraphElement* a_pElement)
{
    m_pElement = a_pElement;
    if (m_pAddressPage != nullptr)
        m_pAddressPage->SetElement(a_pElement != nullptr ? AddressOf(a_pElement) : nullptr);
    if (m_pPositionPage != nullptr)
        m_pPositionPage->SetElement(a_pElement);
    if (m_pSizePage != nullptr)
        m_pSizePage->SetElement(a_pElement);
    RefreshControls();
}

// Drops the pointers in the panel and its pages without loading any controls.
void CElementPanel::ClearElement()
{
    m_pElement = nullptr;
    if (m_pAddressPage != nullptr)
        m_pAddressPage->ClearElement();
    if (m_pPositionPage != nullptr)
        m_pPositionPage->ClearElement();
    if (m_pSizePage != nullptr)
        m_pSizePage->ClearElement();
}

void CElementPanel::RefreshControls()
{
    if (m_pElement == nullptr)
        return;
    // While this is set, ApplyChange ignores requests, so filling the controls can't write back
    // into the part.
    m_bRefreshing = true;
    LoadControls();
    m_bRefreshing = false;
    if (m_pAddressPage != nullptr)
        m_pAddressPage->RefreshControls();
    if (m_pPositionPage != nullptr)
        m_pPositionPage->RefreshControls();
    if (m_pSizePage != nullptr)
        m_pSizePage->RefreshControls();
}

void CElementPanel::RefreshPosition()
{
    if (m_pPositionPage != nullptr)
        m_pPositionPage->RefreshControls();
}

void CElementPanel::RefreshSize()
{
    if (m_pSizePage != nullptr)
        m_pSizePage->RefreshControls();
}

void CElementPanel::OnElementSizeChanged(int, int) {}

// The default for panels without an address. An override returns a pointer into the part itself,
// which is valid only as long as the part lives.
CAddr* CElementPanel::AddressOf(CGraphElement*) const
{
    return nullptr;
}

CAddressDlg* CElementPanel::CreateAddressPage()
{
    m_pAddressPage = new CAddressDlg(this);
    // A changed address is a change of the part, though the canvas does not show it.
    connect(m_pAddressPage, &CAddressDlg::edited, this, [] { SetActiveDocModified(true); });
    return m_pAddressPage;
}

CPositionDlg* CElementPanel::CreatePositionPage()
{
    m_pPositionPage = new CPositionDlg(this);
    return m_pPositionPage;
}

CSizeDlg* CElementPanel::CreateSizePage()
{
    m_pSizePage = new CSizeDlg(this);
    connect(m_pSizePage, &CSizeDlg::sizeApplied, this, &CElementPanel::OnElementSizeChanged);
    return m_pSizePage;
}

// The single way for a control to change the part; it does nothing without a part or during
// loading. Around also refreshes the position page, since such a change may resize the part.
// CanvasOnly and None send no change notification and mark the document as modified here.
void CElementPanel::ApplyChange(EChangeNotify a_Notify, const std::function<void()>& a_Change)
{
    if (m_pElement == nullptr || m_bRefreshing)
        return;
    // Kept in a local so that both notifications concern the same part, even if the change
    // replaces m_pElement.
    CGraphElement* pElement = m_pElement;
    switch (a_Notify) {
    case EChangeNotify::Around:
        ChangeElementAround(pElement, a_Change);
        RefreshPosition();
        break;
    case EChangeNotify::After:
        a_Change();
        NotifyElementChanged(pElement);
        break;
    case EChangeNotify::CanvasOnly:
        InvalidateOnCanvas(pElement);
        a_Change();
        InvalidateOnCanvas(pElement);
        SetActiveDocModified(true);
        break;
    case EChangeNotify::None:
        a_Change();
        SetActiveDocModified(true);
        break;
    }
}

void CElementPanel::ApplyLoadRule(const std::function<void(CGraphElement&)>& a_Rule)
{
    if (m_pElement == nullptr)
        return;
    // Tried on copies first: only a rule that changes the part reaches it.
    const std::unique_ptr<CGraphElement> pAsItIs = m_pElement->Clone();
    const std::unique_ptr<CGraphElement> pProbe = m_pElement->Clone();
    a_Rule(*pProbe);
    if (StoredForm(*pProbe) != StoredForm(*pAsItIs))
        ChangeElementAround(m_pElement, [&] { a_Rule(*m_pElement); });
}

void CElementPanel::ConnectReverseCheck(QCheckBox* a_pCheck, EChangeNotify a_Notify)
{
    // The signal clicked reports user action only, so setChecked during loading does not get here.
    connect(a_pCheck, &QCheckBox::clicked, this,
            [this, a_Notify](bool a_bChecked) { ApplyChange(a_Notify, [&] { m_pElement->SetReverse(a_bChecked); }); });
}
