#include "editor/frame/MainFrame.h"

#include "common/ProgramIcons.h"
#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandTable.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/CommandHandlers.h"
#include "editor/frame/IconMenu.h"
#include "editor/frame/MenuLayout.h"
#include "editor/frame/RecentFileList.h"
#include "editor/prompt/PromptService.h"
#include "model/frame/HMIFrame.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "model/strings/StringTable.h"
#include "model/util/TextUtils.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

CMainFrame* g_pMainFrame = nullptr;

// Index into m_StatusPanes, fixed by the order in which CreateStatusBar appends: 0 the idle text,
// 1 the mouse position, 2 to 4 the key-lock indicators.
constexpr int kMousePane = 1;
constexpr int kMousePaneWidth = 150;

// "QUORIX QV5200 工程文件(*.QVP)"
QString ProjectFileFilter()
{
    return QStringLiteral("QUORIX QV5200 %1(*.QVP)").arg(LoadResString(kIdsProjectFile));
}

}  // namespace

CMainFrame* GetMainFrame()
{
    return g_pMainFrame;
}

CMainFrame::CMainFrame(CRecentFileList* a_pRecentFiles, const QString& a_LockFolder)
    : m_pRecentFiles(a_pRecentFiles),
      m_pDocument(new CRH450Doc(this)),
      m_pCommands(new CCommandActions(this)),
      m_Lock(a_LockFolder)
{
    if (m_pRecentFiles == nullptr) {
        m_pOwnRecentFiles = std::make_unique<CRecentFileList>();
        m_pRecentFiles = m_pOwnRecentFiles.get();
    }
    m_pRecentFiles->SetDeferred(true);
    g_pMainFrame = this;
    SetEditorHost(this);
    m_pPreviousFrame = InstallFrameSink(this);
    m_pPreviousView = InstallViewSink(this);
    m_pPreviousDocument = InstallDocumentSink(m_pDocument);

    setWindowIcon(EditorIcon());
    // A fixed-size window that cannot be maximised.
    setFixedSize(860, 730);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setAcceptDrops(true);
    setCentralWidget(new QWidget);

    CreateMenus();
    CreateToolBars();
    CreateStatusBar();

    connect(m_pDocument, &CRH450Doc::TitleChanged, this, &QWidget::setWindowTitle);
    connect(m_pDocument, &CRH450Doc::PathOpened, this, [this](const QString& a_Path) {
        m_pRecentFiles->Add(a_Path);
        UpdateRecentFileActions();
    });
    connect(m_pDocument, &CRH450Doc::ModifiedChanged, m_pCommands, &CCommandActions::UpdateEnabled);
    connect(m_pDocument, &CRH450Doc::ProjectChanged, m_pCommands, &CCommandActions::UpdateEnabled);
    setWindowTitle(m_pDocument->GetMainTitle());

    m_pCommands->SetStateSource([this] {
        CCommandState state;
        state.m_bProjectOpen = m_pDocument->GetProject() != nullptr;
        state.m_bOldProjectMode = CEditorSession::Get().GetOldProjectMode();
        state.m_RecentFileCount = m_pRecentFiles->Count();
        return state;
    });
    InstallFrameHandlers();
    InstallCommandHandlers(*this);
    UpdateRecentFileActions();
    m_pCommands->UpdateEnabled();
}

CMainFrame::~CMainFrame()
{
    m_pRecentFiles->SetDeferred(false);
    m_Lock.Release();
    InstallDocumentSink(m_pPreviousDocument);
    InstallViewSink(m_pPreviousView);
    InstallFrameSink(m_pPreviousFrame);
    if (g_pMainFrame == this) {
        g_pMainFrame = nullptr;
        SetEditorHost(nullptr);
    }
}

void CMainFrame::CreateMenus()
{
    for (const CMenuDefinition& menu : MainMenus())
        menuBar()->addMenu(BuildMenu(menu, *m_pCommands, this));
    CIconMenu::InitOwnerDraw(menuBar(), this);
}

void CMainFrame::CreateToolBars()
{
    m_pToolBar = BuildToolBar(MainToolBarIds(), *m_pCommands, this);
    m_pToolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_pLayoutBar = BuildToolBar(LayoutToolBarIds(), *m_pCommands, this);
    m_pLayoutBar->setObjectName(QStringLiteral("layoutBar"));
    for (QToolBar* pBar : {m_pToolBar, m_pLayoutBar}) {
        pBar->setMovable(false);
        pBar->setFloatable(false);
        pBar->setIconSize(QSize(16, 16));
        addToolBar(Qt::TopToolBarArea, pBar);
    }
    // The break goes in front of the layout bar and so starts a second row; the bar must already
    // be in the area.
    insertToolBarBreak(m_pLayoutBar);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* pBar = statusBar();
    pBar->setSizeGripEnabled(false);
    m_pIdlePane = new QLabel(LoadResString(kIdsIdleMessage));
    pBar->addWidget(m_pIdlePane, 1);
    m_StatusPanes.append(m_pIdlePane);
    auto* pMouse = new QLabel;
    pMouse->setFixedWidth(kMousePaneWidth);
    pBar->addPermanentWidget(pMouse);
    m_StatusPanes.append(pMouse);
    // The key-lock indicators stay empty: the platform does not tell the
    // state of the lock keys. Each keeps the width of its text.
    for (int id : {kIdsIndicatorCaps, kIdsIndicatorNum, kIdsIndicatorScroll}) {
        auto* pIndicator = new QLabel;
        pIndicator->setMinimumWidth(pIndicator->fontMetrics().horizontalAdvance(LoadResString(id)) + 8);
        pIndicator->setToolTip(LoadResString(id));
        pBar->addPermanentWidget(pIndicator);
        m_StatusPanes.append(pIndicator);
    }
}

void CMainFrame::InstallFrameHandlers()
{
    CCommandActions& commands = *m_pCommands;
    commands.SetHandler(kCmdOpenProject, [this] { OnOpenProjectCommand(); });
    commands.SetHandler(kCmdCloseProject, [this] { CloseProject(); });
    commands.SetHandler(kCmdSaveProject, [this] { OnSaveProjectCommand(); });
    commands.SetHandler(kCmdSaveProjectAs, [this] { SaveProjectAs(); });
    // The handler keeps the index, not the path, so it opens whatever stands at that place when it
    // is chosen.
    for (int i = 0; i < kRecentFileCount; ++i)
        commands.SetHandler(kCmdRecentFile1 + i, [this, i] {
            SetResetTreeState(true);
            OpenProject(m_pRecentFiles->Path(i));
        });
    commands.SetHandler(kCmdExit, [this] { close(); });
    commands.SetHandler(kCmdElementLabels, [this] { OnToggleElementLabels(); });
    commands.SetHandler(kCmdSwapSerialPorts, [this] { OnSwapSerialPorts(); });
    commands.SetHandler(kCmdImportOldProject, [this] { OnImportOldProject(); });
}

void CMainFrame::UpdateRecentFileActions()
{
    const int count = m_pRecentFiles->Count();
    // The actions exist all the time and are only renamed, shown or hidden. With two files the
    // first two read "&1 path" and "&2 path" and the others are hidden; with none only the first
    // stays, as the placeholder.
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* pAction = m_pCommands->Action(kCmdRecentFile1 + i);
        if (i < count) {
            pAction->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(m_pRecentFiles->Path(i)));
            pAction->setVisible(true);
        } else {
            // An empty list shows its placeholder, disabled.
            pAction->setText(::Commands::MenuText(kCmdRecentFile1 + i));
            pAction->setVisible(i == 0 && count == 0);
        }
    }
    m_pCommands->UpdateEnabled();
}

void CMainFrame::OpenProject(const QString& a_Path)
{
    if (a_Path.isEmpty() || !CloseProject())
        return;
    if (!EndsWith(a_Path, QStringLiteral(".QVP"), true)) {
        MessageBoxRes(kIdsNotQvpFile, kIdsWrongFormatCaption, EPromptButtons::Ok, EPromptIcon::Error);
        return;
    }
    // Taken before the file is read, so no other editor can slip in between.
    if (!m_Lock.Acquire(a_Path))
        return;
    if (!m_pDocument->OnOpenDocument(a_Path)) {
        m_Lock.Release();
        return;
    }
    NotifyActiveView(ENotifyMessage::ProjectOpened);
}

// False means the project is still open and still locked. On true the document is empty and the
// lock is free, which the opening routes count on before they take a new one.
bool CMainFrame::CloseProject()
{
    if (!m_pDocument->SaveModified())
        return false;
    m_pDocument->ClearProject();
    SetStatusPaneText(kMousePane, QString());
    m_Lock.Release();
    m_pCommands->UpdateEnabled();
    return true;
}

bool CMainFrame::SaveProjectFile(const QString& a_Path)
{
    return m_pDocument->OnSaveDocument(a_Path);
}

void CMainFrame::SaveProjectAs()
{
    CRH450Project* pProject = m_pDocument->GetProject();
    if (pProject == nullptr)
        return;
    CFileDialogRequest request;
    request.m_Caption = ::Commands::ToolTip(kCmdSaveProjectAs);
    request.m_Folder = QFileInfo(m_pDocument->GetPathName()).absolutePath();
    // A project without a path has no folder to offer, whatever absolutePath() returned for the
    // empty name.
    if (m_pDocument->GetPathName().isEmpty())
        request.m_Folder.clear();
    // The suffix keeps the suggestion apart from the current name: a project named Pump is offered
    // as Pump_1.
    request.m_FileName = pProject->GetName() + QStringLiteral("_1");
    request.m_Filter = ProjectFileFilter();
    request.m_DefaultSuffix = QStringLiteral("QVP");
    const QString path = Prompts().GetSaveFileName(request);
    if (path.isEmpty())
        return;
    // Another editor has that project open: it must not be overwritten.
    if (m_Lock.IsHeldElsewhere(path)) {
        MessageBoxRes(kIdsProjectAlreadyOpen);
        return;
    }
    // A failed save leaves the working directory and the lock as they were; only after a good one
    // are both turned to the new path.
    if (!SaveProjectFile(path))
        return;
    QDir::setCurrent(QFileInfo(path).absolutePath());
    m_Lock.Acquire(path);
}

void CMainFrame::OpenDroppedFiles(const QStringList& a_Paths)
{
    activateWindow();
    CloseProject();
    SetResetTreeState(true);
    // Each OpenProject closes the project before it, so of several files at most one stays open.
    for (const QString& path : a_Paths)
        OpenProject(path);
}

bool CMainFrame::OpenTemplateProject(const QString& a_TemplatePath, const QString& a_NewPath)
{
    if (m_Lock.IsHeldElsewhere(a_NewPath)) {
        MessageBoxRes(kIdsProjectAlreadyOpen);
        return false;
    }
    if (!CloseProject())
        return false;
    if (!m_Lock.Acquire(a_NewPath))
        return false;
    if (!m_pDocument->LoadTemplateProject(a_TemplatePath, a_NewPath)) {
        m_Lock.Release();
        return false;
    }
    return true;
}

void CMainFrame::SetStatusPaneText(int a_Pane, const QString& a_Text)
{
    if (a_Pane >= 0 && a_Pane < m_StatusPanes.size())
        m_StatusPanes[a_Pane]->setText(a_Text);
}

QString CMainFrame::StatusPaneText(int a_Pane) const
{
    return a_Pane >= 0 && a_Pane < m_StatusPanes.size() ? m_StatusPanes[a_Pane]->text() : QString();
}

void CMainFrame::OnOpenProjectCommand()
{
    // The project is closed even when the dialog is then cancelled.
    if (!CloseProject())
        return;
    SetResetTreeState(true);
    CFileDialogRequest request;
    request.m_Caption = ::Commands::ToolTip(kCmdOpenProject);
    request.m_Filter = ProjectFileFilter();
    request.m_DefaultSuffix = QStringLiteral("QVP");
    const QString path = Prompts().GetOpenFileName(request);
    if (!path.isEmpty())
        OpenProject(path);
}

void CMainFrame::OnSaveProjectCommand()
{
    if (!m_pDocument->GetPathName().isEmpty())
        SaveProjectFile(m_pDocument->GetPathName());
    else
        SaveProjectAs();
}

void CMainFrame::OnToggleElementLabels()
{
    CRH450Project* pProject = m_pDocument->GetProject();
    if (pProject == nullptr)
        return;
    CEditorSession& session = CEditorSession::Get();
    session.SetShowElementLabels(!session.GetShowElementLabels());
    // Stored with the project, but not a change the close question asks about.
    pProject->SetShowLabels(session.GetShowElementLabels());
    // Sent last, so a listener that reads the session or the project already finds the new value.
    emit ElementLabelsToggled(session.GetShowElementLabels());
}

void CMainFrame::OnSwapSerialPorts()
{
    if (CRH450Project* pProject = m_pDocument->GetProject())
        pProject->SwapSerialPorts(0, 1);
}

void CMainFrame::OnImportOldProject()
{
    CloseProject();
    CEditorSession::Get().SetOldProjectMode(true);
    // Projects of the old XML format name their PLC by an id that no
    // installed description has, so an import never yields a project; the
    // document stays empty and unmodified instead of pretending to hold one.
    m_pDocument->ClearProject();
    MessageBoxRes(kIdsOpenProjectFailed);
}

qintptr CMainFrame::OnProjectCreated(CRH450Project* a_pProject)
{
    std::unique_ptr<CRH450Project> pProject(a_pProject);
    if (pProject == nullptr)
        return 0;
    const QString path = pProject->GetPath();
    if (!m_Lock.Acquire(path))
        return 0;
    m_pDocument->SetProject(std::move(pProject));
    m_pDocument->SetPathName(path);
    SaveProjectFile(path);
    QDir::setCurrent(QFileInfo(path).absolutePath());
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(1);
    pScreen->SetPrev(0);
    pScreen->SetNext(2);
    m_pDocument->AddScreen(std::move(pScreen));
    NotifyActiveView(ENotifyMessage::ProjectOpened);
    return 1;
}

void CMainFrame::OnMousePosition(int a_X, int a_Y)
{
    SetStatusPaneText(kMousePane, FormatResStringWithArgs(kIdsMousePosition, a_X, a_Y));
}

qintptr CMainFrame::OnFrameNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam)
{
    qintptr result = 0;
    switch (a_Message) {
    case ENotifyMessage::ProjectCreated:
        // The message parameters are plain numbers: here a pointer that hands over ownership,
        // below the two coordinates.
        result = OnProjectCreated(reinterpret_cast<CRH450Project*>(a_WParam));
        break;
    case ENotifyMessage::MousePosition:
        OnMousePosition(int(a_WParam), int(a_LParam));
        break;
    default:
        break;
    }
    // Runs for every message, known or not, as each may have changed what can be chosen.
    m_pCommands->UpdateEnabled();
    return result;
}

qintptr CMainFrame::OnViewNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam)
{
    qintptr result = 0;
    if (m_pView != nullptr)
        result = m_pView->OnViewNotify(a_Message, a_WParam, a_LParam);
    // Without a view a changed element still marks the document.
    else if (a_Message == ENotifyMessage::ElementChanged)
        m_pDocument->SetModifiedFlag(true);
    m_pCommands->UpdateEnabled();
    return result;
}

bool CMainFrame::event(QEvent* a_pEvent)
{
    // The recent files are written once the first frame is on the screen:
    // the zero timer runs after the whole window has been painted.
    if (a_pEvent->type() == QEvent::Paint && !std::exchange(m_bPainted, true))
        QTimer::singleShot(0, this, [this] { m_pRecentFiles->SetDeferred(false); });
    return QMainWindow::event(a_pEvent);
}

void CMainFrame::closeEvent(QCloseEvent* a_pEvent)
{
    // A close that is turned down leaves the window, the project and the lock in place. Otherwise
    // the lock goes back here, since a closed window can live on as a hidden object until its
    // destructor runs.
    if (!m_pDocument->SaveModified()) {
        a_pEvent->ignore();
        return;
    }
    m_Lock.Release();
    a_pEvent->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* a_pEvent)
{
    // Without this acceptance Qt would send no dropEvent. Links to remote files get in too and are
    // sorted out there.
    if (a_pEvent->mimeData()->hasUrls())
        a_pEvent->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* a_pEvent)
{
    QStringList paths;
    for (const QUrl& url : a_pEvent->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    a_pEvent->acceptProposedAction();
    OpenDroppedFiles(paths);
}
