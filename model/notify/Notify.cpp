/*
 * Holds one sink for each receiver and one commit hook in process-wide variables, and passes a
 * notification to whatever is installed at that moment. Sinks are not owned, so whoever installs
 * one must remove it before it is destroyed.
 */
#include "model/notify/Notify.h"

#include <utility>

namespace {
CViewSink* g_pViewSink = nullptr;
CFrameSink* g_pFrameSink = nullptr;
CDocumentSink* g_pDocumentSink = nullptr;

// Built on first use, so a hook can be installed even while other files' static objects are being
// initialised.
std::function<void()>& CommitHook()
{
    static std::function<void()> s_Hook;
    return s_Hook;
}
}  // namespace

CViewSink* InstallViewSink(CViewSink* a_pSink)
{
    return std::exchange(g_pViewSink, a_pSink);
}

CFrameSink* InstallFrameSink(CFrameSink* a_pSink)
{
    return std::exchange(g_pFrameSink, a_pSink);
}

CDocumentSink* InstallDocumentSink(CDocumentSink* a_pSink)
{
    return std::exchange(g_pDocumentSink, a_pSink);
}

qintptr NotifyActiveView(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam)
{
    return g_pViewSink != nullptr ? g_pViewSink->OnViewNotify(a_Message, a_WParam, a_LParam) : 0;
}

qintptr SendToMainWnd(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam)
{
    return g_pFrameSink != nullptr ? g_pFrameSink->OnFrameNotify(a_Message, a_WParam, a_LParam) : 0;
}

void SetActiveDocModified(bool a_bModified)
{
    if (g_pDocumentSink != nullptr)
        g_pDocumentSink->SetModifiedFlag(a_bModified);
}

void InstallCommitPendingEdits(std::function<void()> a_Hook)
{
    CommitHook() = std::move(a_Hook);
}

void CommitPendingEdits()
{
    // Calling an empty std::function throws, hence the test.
    if (CommitHook())
        CommitHook()();
}

// A null argument switches that sink off for the scope; it does not keep the current one.
CScopedNotifySinks::CScopedNotifySinks(CViewSink* a_pView, CFrameSink* a_pFrame, CDocumentSink* a_pDocument)
    : m_pPreviousView(InstallViewSink(a_pView)),
      m_pPreviousFrame(InstallFrameSink(a_pFrame)),
      m_pPreviousDocument(InstallDocumentSink(a_pDocument))
{
}

// Scopes must end in reverse order of their creation, or a replaced sink would come back too
// early.
CScopedNotifySinks::~CScopedNotifySinks()
{
    InstallViewSink(m_pPreviousView);
    InstallFrameSink(m_pPreviousFrame);
    InstallDocumentSink(m_pPreviousDocument);
}
