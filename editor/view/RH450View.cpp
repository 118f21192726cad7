#include "editor/view/RH450View.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/dialogs/ScreenNumberDlgs.h"
#include "editor/document/EditorHost.h"
#include "editor/document/RH450Doc.h"
#include "editor/panels/ElementPanel.h"
#include "editor/panels/PanelArea.h"
#include "editor/prompt/PromptService.h"
#include "editor/view/CanvasCommands.h"
#include "editor/view/DrawWnd.h"
#include "editor/view/ScreenTree.h"
#include "editor/view/ViewStrings.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/GraphElement.h"
#include "model/frame/HMIFrame.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "model/strings/StringTable.h"

#include <QClipboard>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// The view's fixed layout, in its own coordinates.
constexpr QRect kTreeRect(0, 0, 200, 550);
// The least size of the canvas area; UpdateLayout widens or heightens it for a larger canvas and
// never goes below it.
constexpr QSize kCanvasAreaSize(456, 168);
constexpr int kPartsBarWidth = 96;

// The parts toolbar: two buttons a row.
constexpr int kPartCommands[] = {kCmdPlaceLamp,     kCmdPlaceFunctionKey, kCmdPlaceStaticText, kCmdPlaceDynamicText,
                                 kCmdPlaceRegister, kCmdPlaceBar,         kCmdPlaceTrend,      kCmdPlacePicture,
                                 kCmdPlaceAscii,    kCmdPlaceEventList};

// Packs a pointer into the integer argument of a notification. OnViewNotify casts it back by
// message alone, so sender and case have to agree on the pointed-to type.
quintptr Param(const void* a_pObject)
{
    return reinterpret_cast<quintptr>(a_pObject);
}

}  // namespace

CRH450View::CRH450View(CEditorHost& a_Frame, QWidget* a_pParent)
    : QWidget(a_pParent),
      m_Frame(a_Frame),
      m_Doc(a_Frame.GetDocument()),
      m_pTree(new CScreenTree(this)),
      m_pCanvas(new CDrawWnd(this)),
      m_pPanels(new QStackedWidget(this)),
      m_RunDialog([](QDialog& a_Dialog) { return a_Dialog.exec() == QDialog::Accepted; })
{
    setFocusPolicy(Qt::StrongFocus);
    m_pTree->setGeometry(kTreeRect);
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Types whose panel is not there yet show the empty page 0.
    m_pPanels->addWidget(new QWidget(m_pPanels));
    m_pPanelArea = std::make_unique<CPanelArea>(m_pPanels);
    m_pPanels->hide();
    InstallCanvasInvalidate([this](CGraphElement* a_pElement) { m_pCanvas->InvalidateElement(a_pElement); });
    m_pCanvas->SetHost(this);
    m_pCanvas->SetContextMenuActions({m_Frame.Commands().Action(kCmdCut), m_Frame.Commands().Action(kCmdCopy),
                                      m_Frame.Commands().Action(kCmdPaste), m_Frame.Commands().Action(kCmdDelete)});
    CreatePartsBar();
    UpdateLayout();

    connect(m_pTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* a_pItem) { FollowItem(a_pItem); });
    connect(m_pTree, &QTreeWidget::itemDoubleClicked, this, &CRH450View::OnTreeDoubleClicked);
    connect(m_pTree, &QWidget::customContextMenuRequested, this, &CRH450View::OnTreeContextMenu);
    connect(m_pTree, &CScreenTree::ItemKeyPressed, this, &CRH450View::OnTreeKey);

    InstallCommands();
    // Paste follows what the clipboard holds.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &m_Frame.Commands(),
            &CCommandActions::UpdateEnabled);
    m_Frame.SetViewSink(this);
}

// The view lives as long as its frame: it is the frame's central widget and
// goes with it, after the frame's own part is gone.
CRH450View::~CRH450View()
{
    InstallCanvasInvalidate({});
}

void CRH450View::CreatePartsBar()
{
    // Two buttons a row, each showing its command's action.
    m_pPartsBar = new QWidget(this);
    auto* pGrid = new QGridLayout(m_pPartsBar);
    pGrid->setContentsMargins(0, 0, 0, 0);
    pGrid->setSpacing(2);
    int position = 0;
    for (int id : kPartCommands) {
        auto* pButton = new QToolButton(m_pPartsBar);
        pButton->setDefaultAction(m_Frame.Commands().Action(id));
        pButton->setAutoRaise(true);
        pButton->setIconSize(QSize(24, 24));
        pGrid->addWidget(pButton, position / 2, position % 2);
        ++position;
    }
    // The stretch goes to an empty row below the buttons and keeps them packed at the top. The ten
    // commands fill rows 0 to 4, and position ends at 10, so row 6 takes the spare height.
    pGrid->setRowStretch(position / 2 + 1, 1);
}

void CRH450View::UpdateLayout()
{
    // A large panel's canvas widens the canvas area; the panel area follows.
    const QSize canvasSize = m_Doc.GetCanvasSize();
    // The 4 extra rows leave room for the vertical offset below. A 320 x 128 canvas keeps the 456
    // x 168 area and sits 68 pixels in and 18 down; a 640 x 256 canvas makes the area 640 x 260
    // and starts at its top left corner.
    const QSize area = kCanvasAreaSize.expandedTo(canvasSize + QSize(0, 4));
    const QRect canvasArea(QPoint(kTreeRect.right() + 3, kTreeRect.top()), area);
    m_pCanvas->setGeometry(canvasArea.left() + (area.width() - canvasSize.width()) / 2,
                           canvasArea.top() + (area.height() - canvasSize.height()) / 2 - 2, canvasSize.width(),
                           canvasSize.height());
    m_pCanvas->setVisible(!canvasSize.isEmpty());
    m_pPartsBar->setGeometry(canvasArea.right() + 5, canvasArea.top() + 6, kPartsBarWidth - 9, area.height() - 11);
    // QRect's right and bottom are the last pixels inside, one less than left plus width or top
    // plus height. With the least area the panels run from row 173 down to the tree's last row,
    // 549; a higher canvas leaves them less height.
    m_pPanels->setGeometry(QRect(QPoint(canvasArea.left() + 3, canvasArea.bottom() + 6),
                                 QPoint(canvasArea.right() + kPartsBarWidth, kTreeRect.bottom())));
    setMinimumSize(canvasArea.right() + kPartsBarWidth + 4, kTreeRect.bottom() + 1);
}

// --- Panels --------------------------------------------------------------------

void CRH450View::ShowScreenPanel(CHMIFrame* a_pScreen)
{
    // The panels show either a screen or an element, so setting one pointer clears the other;
    // AttachElementToPanel does the reverse. A null screen empties both and hides the panels, and
    // the focus then stays where it is.
    m_pPanelElement = nullptr;
    m_pPanelScreen = a_pScreen;
    m_pPanelArea->ShowScreen(a_pScreen);
    m_pPanels->setVisible(a_pScreen != nullptr);
    if (a_pScreen != nullptr)
        m_pCanvas->setFocus();
}

void CRH450View::AttachElementToPanel(CGraphElement* a_pElement)
{
    // Null and cache elements leave the panel showing what it showed before.
    if (a_pElement == nullptr || a_pElement->GetType() == kTypeCache)
        return;
    m_pPanelScreen = nullptr;
    m_pPanelElement = a_pElement;
    m_pPanelArea->ShowElement(a_pElement);
    m_pPanels->show();
}

void CRH450View::ClearView()
{
    m_pTree->ClearTree();
    m_pPanelElement = nullptr;
    m_pPanelScreen = nullptr;
    m_pPanelArea->ClearAll();
    m_pPanels->hide();
    // The selection is dropped without a notification, as the panels have just been emptied and
    // hidden.
    m_pCanvas->ClearSelection(false);
    update();
}

void CRH450View::RebuildTree()
{
    m_pTree->Rebuild(m_Doc.GetProject(), m_Frame.TakeResetTreeState());
    m_pTree->ShowScreenElements(m_Doc.GetCurrentScreen());
}

void CRH450View::RemoveElementItem(CGraphElement* a_pElement)
{
    // The panels let go of the element before the current screen's panel replaces it, and the tree
    // item goes last. The pointer is used as a key until the end, so the element has to stay alive
    // during this call.
    if (m_pPanelElement == a_pElement)
        m_pPanelElement = nullptr;
    m_pPanelArea->ForgetElement(a_pElement);
    NotifyActiveView(ENotifyMessage::ShowScreenPanel, Param(m_Doc.GetCurrentScreen()));
    m_pTree->RemoveElementItem(a_pElement);
}

// --- Notifications -------------------------------------------------------------

qintptr CRH450View::OnViewNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam)
{
    // Which arguments count, and what they point to, depends on the message. The result is 0 for
    // all of them, including those not handled here.
    switch (a_Message) {
    case ENotifyMessage::ShowScreenPanel:
        ShowScreenPanel(reinterpret_cast<CHMIFrame*>(a_WParam));
        break;
    case ENotifyMessage::AttachElementToPanel:
        AttachElementToPanel(reinterpret_cast<CGraphElement*>(a_WParam));
        break;
    case ENotifyMessage::ProjectOpened:
        OnProjectOpened();
        break;
    case ENotifyMessage::ElementChanged:
        m_pCanvas->InvalidateElement(reinterpret_cast<CGraphElement*>(a_WParam));
        m_Doc.SetModifiedFlag(true);
        break;
    case ENotifyMessage::RebuildTree:
        RebuildTree();
        break;
    case ENotifyMessage::RefreshControls:
        m_pPanelArea->RefreshControls();
        break;
    case ENotifyMessage::RefreshPosition:
        m_pPanelArea->RefreshPosition();
        break;
    case ENotifyMessage::RefreshSize:
        m_pPanelArea->RefreshSize();
        break;
    case ENotifyMessage::ElementSizeChanged:
        m_pPanelArea->ElementSizeChanged(int(a_WParam), int(a_LParam));
        break;
    default:
        // The panels that take the refresh messages arrive later.
        break;
    }
    return 0;
}

void CRH450View::OnProjectOpened()
{
    // The document has set up the project's panel model and ports.
    if (m_Doc.GetProject() == nullptr) {
        // The same message also covers having no project: everything is emptied, and the layout is
        // computed again from the document's canvas size.
        ClearView();
        UpdateLayout();
        return;
    }
    // The document gets the session's display size before UpdateLayout asks it for the canvas
    // size. The canvas is repainted last, when geometry, selection and panel are settled.
    m_Doc.SetDisplaySize(CEditorSession::Get().GetDisplaySize());
    UpdateLayout();
    m_pCanvas->ClearSelection(true);
    ShowScreenPanel(m_Doc.GetCurrentScreen());
    RebuildTree();
    m_pCanvas->Redraw();
}

void CRH450View::focusInEvent(QFocusEvent*)
{
    // The view handles no keys of its own, so it passes the focus on and key presses reach the
    // canvas.
    m_pCanvas->setFocus();
}

// --- Canvas host ---------------------------------------------------------------

CRH450Project* CRH450View::GetProject() const
{
    return m_Doc.GetProject();
}

CHMIFrame* CRH450View::GetCurrentScreen() const
{
    return m_Doc.GetCurrentScreen();
}

bool CRH450View::AddElement(std::unique_ptr<CGraphElement> a_pElement)
{
    // Ownership moves to the document with the call; the caller learns from the result whether the
    // element was added.
    return m_Doc.AddElement(std::move(a_pElement));
}

bool CRH450View::RemoveElement(CGraphElement* a_pElement)
{
    return m_Doc.RemoveElement(a_pElement);
}

void CRH450View::SetModified()
{
    m_Doc.SetModifiedFlag(true);
}

void CRH450View::ShowMessage(int a_TextId)
{
    MessageBoxRes(a_TextId);
}

QString CRH450View::ChoosePictureFile()
{
    CFileDialogRequest request;
    request.m_Filter = QStringLiteral("bitmap files (*.bmp)");
    return Prompts().GetOpenFileName(request);
}

// --- Screens -------------------------------------------------------------------

void CRH450View::SetCurrentScreen(CHMIFrame* a_pScreen)
{
    if (m_Doc.GetCurrentScreen() == a_pScreen)
        return;
    m_pCanvas->ClearSelection(false);
    m_Doc.SetCurrentScreen(a_pScreen);
    m_pTree->ShowScreenElements(a_pScreen);
    m_pCanvas->Redraw();
}

void CRH450View::InsertScreen(std::unique_ptr<CHMIFrame> a_pScreen)
{
    // The plain pointer is taken before the move, because a_pScreen is empty afterwards and the
    // panel still needs the screen.
    CHMIFrame* pScreen = a_pScreen.get();
    m_pCanvas->ClearSelection(false);
    if (!m_Doc.AddScreen(std::move(a_pScreen)))
        return;
    m_pCanvas->setFocus();
    RebuildTree();
    ShowScreenPanel(pScreen);
    m_pCanvas->Redraw();
}

void CRH450View::DeleteScreen(CHMIFrame* a_pScreen)
{
    CRH450Project* pProject = m_Doc.GetProject();
    if (pProject == nullptr || a_pScreen == nullptr)
        return;
    CHMIFrame* pNeighbour = pProject->GetNextScreen(a_pScreen);
    if (pNeighbour == nullptr)
        pNeighbour = pProject->GetPrevScreen(a_pScreen);
    // Out of the selection and off the panels before the screen is freed.
    if (a_pScreen == m_Doc.GetCurrentScreen())
        m_pCanvas->ClearSelection(false);
    for (const auto& pElement : a_pScreen->GetPartList()) {
        if (m_pPanelElement == pElement.get())
            m_pPanelElement = nullptr;
        m_pPanelArea->ForgetElement(pElement.get());
        m_pTree->RemoveElementItem(pElement.get());
    }
    if (m_pPanelScreen == a_pScreen)
        m_pPanelScreen = nullptr;
    m_pPanelArea->ForgetScreen(a_pScreen);
    m_Doc.RemoveScreen(a_pScreen);
    RebuildTree();
    if (pNeighbour != nullptr) {
        m_Doc.SetCurrentScreen(pNeighbour);
        m_pTree->ShowScreenElements(pNeighbour);
        m_pTree->setCurrentItem(m_pTree->Index().FindItemByScreen(pNeighbour->GetID()));
    }
    m_pCanvas->ClearSelection(true);
    m_pCanvas->Redraw();
}

bool CRH450View::ReplaceExistingScreen(quint16 a_Number, int a_CaptionId)
{
    // True means that the number is free to use, either because no screen had it or because the
    // user agreed to delete the one that did. On false nothing has changed. The old screen is
    // freed here, so a caller must not go on using a pointer to it.
    CHMIFrame* pExisting = m_Doc.FindScreen(a_Number);
    if (pExisting == nullptr)
        return true;
    if (MessageBoxRes(kIdsScreenExists, a_CaptionId, EPromptButtons::OkCancel, EPromptIcon::Question) !=
        EPromptAnswer::Ok)
        return false;
    DeleteScreen(pExisting);
    return true;
}

void CRH450View::NewScreen()
{
    CRH450Project* pProject = m_Doc.GetProject();
    if (pProject == nullptr)
        return;
    const bool bOldMode = CEditorSession::Get().GetOldProjectMode();
    CNewFrameDlg dialog(this, bOldMode);
    dialog.SetScreenNumber(pProject->FirstFreeScreenNumber(bOldMode));
    if (!m_RunDialog(dialog))
        return;
    const quint16 number = quint16(dialog.GetScreenNumber());
    // In old project mode the description is a fixed resource text and the dialog's own is not
    // read.
    const QString description = bOldMode ? LoadResString(kIdsSystemScreen) : dialog.GetDescription();
    if (!ReplaceExistingScreen(number, 0))
        return;
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(number);
    // A new screen links to the numbers on either side, whether or not such screens exist: screen
    // 12 gets 11 as previous and 13 as next.
    pScreen->SetPrev(quint16(number - 1));
    pScreen->SetNext(quint16(number + 1));
    pScreen->SetDesc(description);
    InsertScreen(std::move(pScreen));
}

void CRH450View::CopyScreen()
{
    CRH450Project* pProject = m_Doc.GetProject();
    CHMIFrame* pSource = m_Doc.GetCurrentScreen();
    if (pProject == nullptr || pSource == nullptr)
        return;
    CCopyFrameDlg dialog(this);
    dialog.SetSourceNumber(pSource->GetID());
    dialog.SetTargetNumber(pProject->FirstFreeScreenNumber(CEditorSession::Get().GetOldProjectMode()));
    if (!m_RunDialog(dialog))
        return;
    const quint16 target = quint16(dialog.GetTargetNumber());
    // The source's own number is turned down first. Otherwise ReplaceExistingScreen would offer to
    // delete the very screen that is cloned below.
    if (target == pSource->GetID() || !ReplaceExistingScreen(target, kIdsCopyScreen))
        return;
    // pSource was fetched before the replacement and is not asked for again: deleting the old
    // target makes its neighbour current, so the document's current screen may now be a different
    // one.
    std::unique_ptr<CHMIFrame> pCopy = pSource->Clone();
    const QString description = pSource->GetDesc();
    pCopy->SetID(target);
    pCopy->SetPrev(quint16(target - 1));
    pCopy->SetNext(quint16(target + 1));
    pCopy->SetDesc(description);
    InsertScreen(std::move(pCopy));
}

void CRH450View::DeleteCurrentScreen()
{
    CHMIFrame* pScreen = m_Doc.GetCurrentScreen();
    if (pScreen == nullptr)
        return;
    const QString text = QStringLiteral("%1 %2?").arg(LoadResString(kIdsDeleteScreen)).arg(pScreen->GetID());
    if (Prompts().MessageBox(text, LoadResString(kIdsDeleteScreen), EPromptButtons::OkCancel, EPromptIcon::Warning) ==
        EPromptAnswer::Ok)
        DeleteScreen(pScreen);
}

// --- Tree ----------------------------------------------------------------------

CHMIFrame* CRH450View::ScreenOfItem(const QTreeWidgetItem* a_pItem) const
{
    if (a_pItem == nullptr)
        return nullptr;
    // An element's item hangs directly under its screen's item, so one step up reaches the screen.
    // Items of other kinds belong to no screen and give null, as does an item the index does not
    // know, for which it returns 0.
    const CScreenTree::EKind kind = m_pTree->KindOf(a_pItem);
    if (kind == CScreenTree::EKind::Element)
        a_pItem = a_pItem->parent();
    else if (kind != CScreenTree::EKind::Screen)
        return nullptr;
    const int number = m_pTree->Index().FindScreenByItem(a_pItem);
    return number != 0 ? m_Doc.FindScreen(quint16(number)) : nullptr;
}

void CRH450View::FollowItem(QTreeWidgetItem* a_pItem)
{
    CHMIFrame* pScreen = ScreenOfItem(a_pItem);
    if (pScreen == nullptr)
        return;
    // A screen item ends with nothing selected, even when its screen was already current and
    // SetCurrentScreen returned at once. An element item switches screens first, because only
    // elements of the current screen can be selected.
    if (m_pTree->KindOf(a_pItem) == CScreenTree::EKind::Screen) {
        SetCurrentScreen(pScreen);
        m_pCanvas->ClearSelection(true);
        return;
    }
    SetCurrentScreen(pScreen);
    if (CGraphElement* pElement = m_pTree->Index().FindElementByItem(a_pItem))
        m_pCanvas->SelectElement(pElement);
}

void CRH450View::OnTreeDoubleClicked(QTreeWidgetItem* a_pItem)
{
    CCommandActions& commands = m_Frame.Commands();
    switch (m_pTree->KindOf(a_pItem)) {
    case CScreenTree::EKind::Global:
        commands.Execute(kCmdGlobalSettings);
        break;
    case CScreenTree::EKind::Alarm:
        commands.Execute(kCmdAlarmSettings);
        break;
    case CScreenTree::EKind::Language:
        commands.Execute(kCmdLanguageSettings);
        break;
    case CScreenTree::EKind::NewScreen:
        commands.Execute(kCmdNewScreen);
        break;
    case CScreenTree::EKind::CommRoot:
        m_Frame.SetStartPort(0);
        commands.Execute(kCmdCommSettings);
        break;
    case CScreenTree::EKind::Port:
        // The settings start at the port that was clicked: the second child of the communication
        // root gives 1. The value goes back to 0 afterwards, so that opening the settings another
        // way does not start at this port.
        m_Frame.SetStartPort(m_pTree->CommRoot()->indexOfChild(a_pItem));
        commands.Execute(kCmdCommSettings);
        m_Frame.SetStartPort(0);
        break;
    default:
        break;
    }
}

void CRH450View::OnTreeContextMenu(const QPoint& a_Position)
{
    QTreeWidgetItem* pItem = m_pTree->itemAt(a_Position);
    const CScreenTree::EKind kind = m_pTree->KindOf(pItem);
    if (kind == CScreenTree::EKind::Screen) {
        SetCurrentScreen(ScreenOfItem(pItem));
        m_pCanvas->ClearSelection(true);
    }
    QMenu menu(window());
    CCommandActions& commands = m_Frame.Commands();
    if (kind == CScreenTree::EKind::CommRoot || kind == CScreenTree::EKind::Port) {
        menu.addAction(commands.Action(kCmdSwapSerialPorts));
    } else if (kind == CScreenTree::EKind::ScreenRoot || kind == CScreenTree::EKind::NewScreen ||
               kind == CScreenTree::EKind::Screen) {
        menu.addAction(commands.Action(kCmdNewScreen));
        menu.addAction(commands.Action(kCmdCopyScreen));
        menu.addAction(commands.Action(kCmdDeleteScreen));
    } else {
        return;
    }
    commands.UpdateEnabled();
    menu.exec(m_pTree->viewport()->mapToGlobal(a_Position));
}

void CRH450View::OnTreeKey(QTreeWidgetItem* a_pItem, int a_Key)
{
    const CScreenTree::EKind kind = m_pTree->KindOf(a_pItem);
    if (a_Key == Qt::Key_Delete && kind == CScreenTree::EKind::Screen) {
        // The command deletes the current screen, not a_pItem as such. It relies on FollowItem
        // having made the screen current when its item was clicked or reached with the arrow keys.
        m_Frame.Commands().Execute(kCmdDeleteScreen);
        m_pTree->setFocus();
    } else if (a_Key == Qt::Key_Delete && kind == CScreenTree::EKind::Element) {
        QTreeWidgetItem* pParent = a_pItem->parent();
        const int index = pParent->indexOfChild(a_pItem);
        // The item after the deleted one is selected next, or the one before it at the end of the
        // list. Of items 0, 1 and 2, deleting 1 leads to 2 and deleting 2 leads to 1, as child(3)
        // is null. An only child has no sibling.
        QTreeWidgetItem* pSibling = pParent->child(index + 1);
        if (pSibling == nullptr)
            pSibling = index > 0 ? pParent->child(index - 1) : nullptr;
        CGraphElement* pSiblingElement = m_pTree->Index().FindElementByItem(pSibling);
        m_Frame.Commands().Execute(kCmdDelete);
        m_pTree->setFocus();
        // The delete may have rebuilt the items: find the sibling again.
        if (QTreeWidgetItem* pItem = m_pTree->Index().FindItemByElement(pSiblingElement))
            m_pTree->setCurrentItem(pItem);
    } else if (a_Key == Qt::Key_Down || a_Key == Qt::Key_Up) {
        // The target is the neighbouring visible row, so the keys can pass from one screen's
        // elements to the next screen. Above the first and below the last row it is null, which
        // FollowItem ignores.
        FollowItem(a_Key == Qt::Key_Down ? m_pTree->itemBelow(a_pItem) : m_pTree->itemAbove(a_pItem));
        // The screen panel hands the focus to the canvas; the keys stay with the tree.
        m_pTree->setFocus();
    }
}

// --- Commands ------------------------------------------------------------------

void CRH450View::InstallCommands()
{
    CCommandActions& commands = m_Frame.Commands();
    // These conditions are stored with the handlers and asked again whenever the enabled states
    // are updated, so they read the document each time. A new screen needs only a project; copying
    // and deleting need a current screen.
    const auto projectOpen = [this] { return m_Doc.GetProject() != nullptr; };
    const auto hasScreen = [this] { return m_Doc.GetCurrentScreen() != nullptr; };
    commands.SetHandler(
        kCmdNewScreen, [this] { NewScreen(); }, projectOpen);
    commands.SetHandler(
        kCmdCopyScreen, [this] { CopyScreen(); }, hasScreen);
    commands.SetHandler(
        kCmdDeleteScreen, [this] { DeleteCurrentScreen(); }, hasScreen);
    InstallCanvasCommands(commands, *m_pCanvas);
}
