#pragma once
// The editor's main window: the menu bar, the main and the layout toolbar,
// the status bar, and the project-level commands (new, open, close, save,
// save as, recent files, dropped files, the element-label switch, the port
// swap, the old-format import). It keeps the per-path project lock and is
// the receiver of the frame notifications (project created, mouse position).
//
//     CMainFrame frame;                       // its document starts empty
//     frame.OpenProject(path);                // messages go to Prompts()
//     frame.Commands().SetHandler(kCmdDownload, [&] { ... });
#include "editor/document/EditorHost.h"
#include "editor/document/ProjectLock.h"
#include "model/notify/Notify.h"

#include <QMainWindow>

#include <memory>
#include <utility>

class CCommandActions;
class CRecentFileList;
class CRH450Doc;
class CRH450Project;
class QLabel;
class QToolBar;

class CMainFrame : public QMainWindow, public CEditorHost, public CFrameSink, private CViewSink {
    Q_OBJECT
public:
    // a_pRecentFiles: the recent-file list to show and fill (null: one in
    // memory); a_LockFolder: where project locks live (empty: the runtime
    // folder).
    explicit CMainFrame(CRecentFileList* a_pRecentFiles = nullptr, const QString& a_LockFolder = QString());
    ~CMainFrame() override;

    CRH450Doc& GetDocument() const override { return *m_pDocument; }
    CCommandActions& Commands() const override { return *m_pCommands; }
    CRecentFileList& RecentFiles() const { return *m_pRecentFiles; }
    const CProjectLock& ProjectLock() const { return m_Lock; }
    QToolBar* MainToolBar() const { return m_pToolBar; }
    QToolBar* LayoutBar() const { return m_pLayoutBar; }

    // The form view registers here to receive the view notifications; the
    // frame passes each on and then applies the enable rules again.
    void SetViewSink(CViewSink* a_pView) override { m_pView = a_pView; }

    // Opens a project file: the extension is checked, then the lock, then
    // the file is read. Nothing for an empty path.
    void OpenProject(const QString& a_Path);
    // False when the user cancelled the save question.
    bool CloseProject();
    bool SaveProjectFile(const QString& a_Path);
    void SaveProjectAs();
    // Each file in turn; the last one that opens stays open.
    void OpenDroppedFiles(const QStringList& a_Paths);
    // A new project from a model template, copied to a_NewPath and opened.
    bool OpenTemplateProject(const QString& a_TemplatePath, const QString& a_NewPath) override;

    void SetStatusPaneText(int a_Pane, const QString& a_Text);
    QString StatusPaneText(int a_Pane) const;

    // Set by every command that replaces the open project; the next rebuild
    // of the screen tree then does not restore the expanded items.
    void SetResetTreeState(bool a_bReset) { m_bResetTreeState = a_bReset; }
    bool TakeResetTreeState() override { return std::exchange(m_bResetTreeState, false); }

    // The port tab the communication settings open on (a port item of the
    // screen tree was double-clicked); 0 otherwise.
    void SetStartPort(int a_Port) override { m_nStartPort = a_Port; }
    int GetStartPort() const override { return m_nStartPort; }

    qintptr OnFrameNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam) override;

signals:
    // The label switch changed: the views redraw.
    void ElementLabelsToggled(bool a_bShow);

protected:
    bool event(QEvent* a_pEvent) override;
    void closeEvent(QCloseEvent* a_pEvent) override;
    void dragEnterEvent(QDragEnterEvent* a_pEvent) override;
    void dropEvent(QDropEvent* a_pEvent) override;

private:
    qintptr OnViewNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam) override;

    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void InstallFrameHandlers();
    void UpdateRecentFileActions();

    void OnOpenProjectCommand();
    void OnSaveProjectCommand();
    void OnToggleElementLabels();
    void OnSwapSerialPorts();
    void OnImportOldProject();
    qintptr OnProjectCreated(CRH450Project* a_pProject);
    void OnMousePosition(int a_X, int a_Y);

    CRecentFileList* m_pRecentFiles;
    std::unique_ptr<CRecentFileList> m_pOwnRecentFiles;
    CRH450Doc* m_pDocument;
    CCommandActions* m_pCommands;
    CProjectLock m_Lock;
    QToolBar* m_pToolBar = nullptr;
    QToolBar* m_pLayoutBar = nullptr;
    QLabel* m_pIdlePane = nullptr;
    QList<QLabel*> m_StatusPanes;  // 1: mouse position, 2-4: key-lock indicators
    CViewSink* m_pView = nullptr;
    CViewSink* m_pPreviousView = nullptr;
    CFrameSink* m_pPreviousFrame = nullptr;
    CDocumentSink* m_pPreviousDocument = nullptr;
    bool m_bPainted = false;
    bool m_bResetTreeState = true;
    int m_nStartPort = 0;
};

// The main window, null before it is made and after it is gone.
CMainFrame* GetMainFrame();
