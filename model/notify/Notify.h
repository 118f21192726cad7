#pragma once
// Notifications between the model and the editor's windows. The numbers are
// those of the window messages the editor has always used (WM_USER = 0x400);
// each is delivered at once, as a plain virtual call, to the sink installed
// for its receiver, and the sender goes on only after the receiver is done.
// Without a sink a notification does nothing and yields 0, so the model runs
// alone in tests and tools.
//
//     NotifyActiveView(ENotifyMessage::RebuildTree);
//
//     class CRH450View : public QWidget, public CViewSink { ... };
//     CScopedViewSink sink(&view);               // or InstallViewSink
#include <QtGlobal>

#include <functional>

inline constexpr int kWmUser = 0x400;

enum class ENotifyMessage : int {
    ScreenDescriptionEdited = kWmUser + 2,  // screen number, new description
    ShowScreenPanel = kWmUser + 4,          // current screen (may be null)
    AttachElementToPanel = kWmUser + 5,     // element
    ProjectOpened = kWmUser + 6,
    ProjectCreated = kWmUser + 7,    // to the main frame: the new project
    MousePosition = kWmUser + 8,     // to the main frame: x, y
    ElementChanged = kWmUser + 9,    // element
    RefreshControls = kWmUser + 11,  // after port addresses changed
    RefreshPosition = kWmUser + 12,
    DataWidthChanged = kWmUser + 13,  // to an address sub-page
    RefreshSize = kWmUser + 14,
    ElementSizeChanged = kWmUser + 15,     // to the element panel: width, height
    CharacterCountChanged = kWmUser + 16,  // to an address sub-page
    AddressChanged = kWmUser + 17,         // to the sub-page's parent dialog
    RebuildTree = kWmUser + 18,
};

// The form view's side.
class CViewSink {
public:
    virtual ~CViewSink() = default;
    virtual qintptr OnViewNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam) = 0;
};

// The main frame's side.
class CFrameSink {
public:
    virtual ~CFrameSink() = default;
    virtual qintptr OnFrameNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam) = 0;
};

// The open document's side.
class CDocumentSink {
public:
    virtual ~CDocumentSink() = default;
    virtual void SetModifiedFlag(bool a_bModified) = 0;
};

// Each returns the sink it replaces; null removes the sink.
CViewSink* InstallViewSink(CViewSink* a_pSink);
CFrameSink* InstallFrameSink(CFrameSink* a_pSink);
CDocumentSink* InstallDocumentSink(CDocumentSink* a_pSink);

// To the active view; 0 without one.
qintptr NotifyActiveView(ENotifyMessage a_Message, quintptr a_WParam = 0, qintptr a_LParam = 0);
// To the main frame; 0 without one.
qintptr SendToMainWnd(ENotifyMessage a_Message, quintptr a_WParam = 0, qintptr a_LParam = 0);
// Marks the open document; nothing without one.
void SetActiveDocModified(bool a_bModified);

// Before a project is written, whatever an editing control still holds is
// committed to the model: the editor installs the step (a focus change that
// makes a property panel take its pending text). Empty: nothing to commit.
void InstallCommitPendingEdits(std::function<void()> a_Hook);
void CommitPendingEdits();

// Installs sinks for one scope and puts the previous ones back.
class CScopedNotifySinks {
public:
    explicit CScopedNotifySinks(CViewSink* a_pView, CFrameSink* a_pFrame = nullptr,
                                CDocumentSink* a_pDocument = nullptr);
    ~CScopedNotifySinks();
    CScopedNotifySinks(const CScopedNotifySinks&) = delete;
    CScopedNotifySinks& operator=(const CScopedNotifySinks&) = delete;

private:
    CViewSink* m_pPreviousView;
    CFrameSink* m_pPreviousFrame;
    CDocumentSink* m_pPreviousDocument;
};
