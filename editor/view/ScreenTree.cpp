#include "editor/view/ScreenTree.h"

#include "editor/elements/EditorElementTypes.h"
#include "editor/view/TreeIcons.h"
#include "editor/view/ViewStrings.h"
#include "model/element/GraphElement.h"
#include "model/frame/HMIFrame.h"
#include "model/library/HardwareModel.h"
#include "model/library/PLCConfig.h"
#include "model/ports/PortCom.h"
#include "model/project/RH450Project.h"
#include "model/strings/StringTable.h"

#include <QKeyEvent>

namespace {

// The item's EKind is stored under this role as an int. A missing value converts to 0, which is
// EKind::None, so an item made without AddItem has no kind.
constexpr int kKindRole = Qt::UserRole + 1;

// Icon resources of the fixed items.
constexpr int kIconComm = 203;
constexpr int kIconPort = 204;
constexpr int kIconGlobal = 192;
constexpr int kIconAlarm = 193;
constexpr int kIconLanguage = 206;
constexpr int kIconScreens = 207;
constexpr int kIconNewScreen = 208;
constexpr int kIconScreen = 191;

}  // namespace

// --- Index -------------------------------------------------------------------

void CTreeItemIndex::Clear()
{
    m_ScreenOfItem.clear();
    m_ItemOfNumber.clear();
    m_ItemOfScreen.clear();
    m_ElementOfItem.clear();
    m_ItemOfElement.clear();
}

void CTreeItemIndex::AddScreen(int a_Number, QTreeWidgetItem* a_pItem, const CHMIFrame* a_pScreen)
{
    m_ScreenOfItem.insert(a_pItem, {a_Number, a_pScreen});
    if (!m_ItemOfNumber.contains(a_Number))
        m_ItemOfNumber.insert(a_Number, a_pItem);
    m_ItemOfScreen.insert(a_pScreen, a_pItem);
}

void CTreeItemIndex::AddElement(QTreeWidgetItem* a_pItem, CGraphElement* a_pElement)
{
    m_ElementOfItem.insert(a_pItem, a_pElement);
    m_ItemOfElement.insert(a_pElement, a_pItem);
}

void CTreeItemIndex::RemoveElement(const CGraphElement* a_pElement)
{
    const auto found = m_ItemOfElement.constFind(a_pElement);
    if (found == m_ItemOfElement.constEnd())
        return;
    m_ElementOfItem.remove(*found);
    m_ItemOfElement.erase(found);
}

CGraphElement* CTreeItemIndex::FindElementByItem(const QTreeWidgetItem* a_pItem) const
{
    return m_ElementOfItem.value(a_pItem, nullptr);
}

QTreeWidgetItem* CTreeItemIndex::FindItemByElement(const CGraphElement* a_pElement) const
{
    return m_ItemOfElement.value(a_pElement, nullptr);
}

int CTreeItemIndex::FindScreenByItem(const QTreeWidgetItem* a_pItem) const
{
    const auto found = m_ScreenOfItem.constFind(a_pItem);
    return found != m_ScreenOfItem.constEnd() ? found->m_Number : 0;
}

QTreeWidgetItem* CTreeItemIndex::FindItemByScreen(int a_Number) const
{
    return m_ItemOfNumber.value(a_Number, nullptr);
}

const CHMIFrame* CTreeItemIndex::FindScreenObjectByItem(const QTreeWidgetItem* a_pItem) const
{
    const auto found = m_ScreenOfItem.constFind(a_pItem);
    return found != m_ScreenOfItem.constEnd() ? found->m_pScreen : nullptr;
}

QTreeWidgetItem* CTreeItemIndex::FindItemByScreenObject(const CHMIFrame* a_pScreen) const
{
    return m_ItemOfScreen.value(a_pScreen, nullptr);
}

// --- Tree --------------------------------------------------------------------

CScreenTree::CScreenTree(QWidget* a_pParent) : QTreeWidget(a_pParent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(16, 16));
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The selected item keeps its highlight while the canvas has the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* a_pItem) {
        if (KindOf(a_pItem) == EKind::Screen)
            FillScreenItem(a_pItem);
    });
}

QString CScreenTree::PortText(int a_PortId, bool a_bInUse, const QString& a_ProtocolName)
{
    // The number is put in first, so a percent sign in the protocol name is not taken for a place
    // marker. Port 1 in use with protocol "X" gives "COM1:X".
    return QStringLiteral("COM%1:%2").arg(a_PortId).arg(a_bInUse ? a_ProtocolName : LoadResString(kIdsUnusedPort));
}

QString CScreenTree::ScreenText(int a_Number, const QString& a_Description)
{
    // The description goes in last for the same reason as in PortText. Screen 3 described as
    // "Main" gives "3:Main".
    return QStringLiteral("%1:%2").arg(a_Number).arg(a_Description);
}

QString CScreenTree::ElementText(const CGraphElement& a_Element)
{
    return EditorElementTypes::TreeCode(a_Element.GetType()) + QString::number(a_Element.GetID());
}

QTreeWidgetItem* CScreenTree::NewItem(const QString& a_Text, int a_Icon, EKind a_Kind)
{
    // Filled before it joins the tree, so that the model reports no change of it.
    auto* pItem = new QTreeWidgetItem;
    pItem->setText(0, a_Text);
    pItem->setIcon(0, TreeIcon(a_Icon));
    pItem->setData(0, kKindRole, int(a_Kind));
    return pItem;
}

QTreeWidgetItem* CScreenTree::AddItem(QTreeWidgetItem* a_pParent, const QString& a_Text, int a_Icon, EKind a_Kind)
{
    QTreeWidgetItem* pItem = NewItem(a_Text, a_Icon, a_Kind);
    if (a_pParent != nullptr)
        a_pParent->addChild(pItem);
    else
        addTopLevelItem(pItem);
    return pItem;
}

CScreenTree::EKind CScreenTree::KindOf(const QTreeWidgetItem* a_pItem) const
{
    return a_pItem != nullptr ? EKind(a_pItem->data(0, kKindRole).toInt()) : EKind::None;
}

// Has to run while the old items and the index still exist, that is before ClearTree. Before the
// first build both roots are null and the remembered flags keep their values.
void CScreenTree::RememberExpansion()
{
    if (m_pCommRoot != nullptr)
        m_bCommRootExpanded = m_pCommRoot->isExpanded();
    if (m_pScreenRoot == nullptr)
        return;
    m_bScreenRootExpanded = m_pScreenRoot->isExpanded();
    // Empties the slots first, so that a shorter screen list leaves no entries of a longer one
    // behind.
    m_ExpandedScreens.fill({});
    // The screens follow the "new screen" item. With that item at child 0, first is 1 and children
    // 1 to 100 fill slots 0 to 99; later screens are not remembered and come back collapsed.
    const int first = m_pScreenRoot->indexOfChild(m_pNewScreenItem) + 1;
    for (int i = 0; i < kRememberedScreens && first + i < m_pScreenRoot->childCount(); ++i) {
        QTreeWidgetItem* pItem = m_pScreenRoot->child(first + i);
        m_ExpandedScreens[i] = {m_Index.FindScreenByItem(pItem), pItem->isExpanded()};
    }
}

// clear() deletes the items, so the index and the root pointers have to be emptied in the same
// step or they would point to freed items.
void CScreenTree::ClearTree()
{
    clear();
    m_Index.Clear();
    m_pCommRoot = m_pGlobalItem = m_pAlarmItem = m_pLanguageItem = m_pScreenRoot = m_pNewScreenItem = nullptr;
}

void CScreenTree::Rebuild(const CRH450Project* a_pProject, bool a_bResetExpansion)
{
    if (a_bResetExpansion) {
        m_bCommRootExpanded = m_bScreenRootExpanded = true;
        m_ExpandedScreens.fill({});
    } else {
        RememberExpansion();
    }
    setUpdatesEnabled(false);
    ClearTree();
    if (a_pProject != nullptr) {
        m_pCommRoot = AddItem(nullptr, LoadResString(kIdsTreeComm), kIconComm, EKind::CommRoot);
        for (const HardwarePort& port : CurrentHardwareModel().ports) {
            if (port.id < 0 || port.id >= CRH450Project::kSerialPortCount)
                continue;
            const CPortCom* pPort = a_pProject->GetPort(port.id);
            const CPLCConfig* pConfig = GetPortConfig(port.id);
            const bool bInUse = pPort != nullptr && pPort->m_Enabled != 0;
            AddItem(m_pCommRoot, PortText(port.id, bInUse, pConfig != nullptr ? pConfig->PLCName : QString()),
                    kIconPort, EKind::Port);
        }
        m_pGlobalItem = AddItem(nullptr, LoadResString(kIdsTreeGlobal), kIconGlobal, EKind::Global);
        m_pAlarmItem = AddItem(nullptr, LoadResString(kIdsTreeAlarm), kIconAlarm, EKind::Alarm);
        m_pLanguageItem = AddItem(nullptr, LoadResString(kIdsTreeLanguage), kIconLanguage, EKind::Language);
        m_pScreenRoot = AddItem(nullptr, LoadResString(kIdsTreeScreens), kIconScreens, EKind::ScreenRoot);
        m_pNewScreenItem = AddItem(m_pScreenRoot, LoadResString(kIdsTreeNewScreen), kIconNewScreen, EKind::NewScreen);
        // The screens join the tree together: one insertion instead of one per screen.
        QList<QTreeWidgetItem*> screenItems;
        screenItems.reserve(qsizetype(a_pProject->GetScreens().size()));
        for (const auto& pScreen : a_pProject->GetScreens()) {
            QTreeWidgetItem* pScreenItem =
                NewItem(ScreenText(pScreen->GetID(), pScreen->GetDesc()), kIconScreen, EKind::Screen);
            m_Index.AddScreen(pScreen->GetID(), pScreenItem, pScreen.get());
            // The expander shows before the element items are made.
            if (!pScreen->GetPartList().empty())
                pScreenItem->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            screenItems.push_back(pScreenItem);
        }
        m_pScreenRoot->addChildren(screenItems);
        m_pCommRoot->setExpanded(m_bCommRootExpanded);
        m_pScreenRoot->setExpanded(m_bScreenRootExpanded);
        for (const CExpandedScreen& remembered : m_ExpandedScreens)
            if (remembered.m_bExpanded)
                if (QTreeWidgetItem* pItem = m_Index.FindItemByScreen(remembered.m_Number))
                    pItem->setExpanded(true);
    }
    setUpdatesEnabled(true);
}

void CScreenTree::ShowScreenElements(const CHMIFrame* a_pScreen)
{
    if (QTreeWidgetItem* pItem = m_Index.FindItemByScreenObject(a_pScreen))
        FillScreenItem(pItem);
}

void CScreenTree::FillScreenItem(QTreeWidgetItem* a_pScreenItem)
{
    // Only a screen with elements whose items are not made yet shows the
    // expander without children.
    const CHMIFrame* pScreen = m_Index.FindScreenObjectByItem(a_pScreenItem);
    if (pScreen == nullptr || a_pScreenItem->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator)
        return;
    a_pScreenItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    QList<QTreeWidgetItem*> elementItems;
    elementItems.reserve(qsizetype(pScreen->GetPartList().size()));
    for (const auto& pElement : pScreen->GetPartList()) {
        const CEditorElementType* pType = EditorElementTypes::Find(pElement->GetType());
        QTreeWidgetItem* pItem =
            NewItem(ElementText(*pElement), pType != nullptr ? pType->m_TreeIcon : 194, EKind::Element);
        m_Index.AddElement(pItem, pElement.get());
        elementItems.push_back(pItem);
    }
    a_pScreenItem->addChildren(elementItems);
}

// The item is looked up before the index entry goes, since the index is the way from element to
// item. For an unknown element the lookup gives null and the delete does nothing. Deleting the
// item also takes it out of the tree.
void CScreenTree::RemoveElementItem(const CGraphElement* a_pElement)
{
    QTreeWidgetItem* pItem = m_Index.FindItemByElement(a_pElement);
    m_Index.RemoveElement(a_pElement);
    delete pItem;
}

// A slot may delete the item or rebuild the tree, so pItem is not touched after the signal. The
// base class then works with whatever item is current by that time.
void CScreenTree::keyPressEvent(QKeyEvent* a_pEvent)
{
    if (QTreeWidgetItem* pItem = currentItem())
        emit ItemKeyPressed(pItem, a_pEvent->key());
    QTreeWidget::keyPressEvent(a_pEvent);
}
