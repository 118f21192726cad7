#include "editor/prompt/ScriptedPrompts.h"

namespace {

// Picks the answer that commits to the least: Cancel where the box has it, else No, and Ok only
// where it is the sole button.
EPromptAnswer SafeAnswer(EPromptButtons a_Buttons)
{
    switch (a_Buttons) {
    case EPromptButtons::Ok:
        return EPromptAnswer::Ok;
    case EPromptButtons::OkCancel:
    case EPromptButtons::YesNoCancel:
        return EPromptAnswer::Cancel;
    case EPromptButtons::YesNo:
    case EPromptButtons::YesNoDefaultNo:
        return EPromptAnswer::No;
    }
    return EPromptAnswer::Cancel;
}

template <class T>
T TakeFront(std::deque<T>& a_Queue, T a_Default)
{
    if (a_Queue.empty())
        return a_Default;
    // Copied out first, because pop_front destroys the element.
    T value = a_Queue.front();
    a_Queue.pop_front();
    return value;
}

// Fields that neither this function nor its caller sets keep the defaults of CPromptCall.
CPromptCall MakeCall(CPromptCall::EKind a_Kind, const QString& a_Text)
{
    CPromptCall call;
    call.m_Kind = a_Kind;
    call.m_Text = a_Text;
    return call;
}

}  // namespace

QStringList CScriptedPrompts::Messages() const
{
    QStringList texts;
    for (const CPromptCall& call : m_Calls)
        if (call.m_Kind == CPromptCall::Message)
            texts.append(call.m_Text);
    return texts;
}

std::vector<CPromptCall> CScriptedPrompts::CallsOf(CPromptCall::EKind a_Kind) const
{
    // The matches are copied in call order, so the result stays valid after Clear().
    std::vector<CPromptCall> calls;
    for (const CPromptCall& call : m_Calls)
        if (call.m_Kind == a_Kind)
            calls.push_back(call);
    return calls;
}

EPromptAnswer CScriptedPrompts::MessageBox(const QString& a_Text, const QString& a_Caption, EPromptButtons a_Buttons,
                                           EPromptIcon a_Icon)
{
    CPromptCall call = MakeCall(CPromptCall::Message, a_Text);
    call.m_Caption = a_Caption;
    call.m_Buttons = a_Buttons;
    call.m_Icon = a_Icon;
    m_Calls.push_back(call);
    // A queued answer is returned as it stands, even one the box has no button for.
    return TakeFront(m_Answers, SafeAnswer(a_Buttons));
}

QString CScriptedPrompts::NextFile()
{
    return TakeFront(m_Files, QString());
}

QString CScriptedPrompts::GetOpenFileName(const CFileDialogRequest& a_Request)
{
    CPromptCall call = MakeCall(CPromptCall::OpenFile, a_Request.m_Caption);
    call.m_Request = a_Request;
    m_Calls.push_back(call);
    return NextFile();
}

QString CScriptedPrompts::GetSaveFileName(const CFileDialogRequest& a_Request)
{
    CPromptCall call = MakeCall(CPromptCall::SaveFile, a_Request.m_Caption);
    call.m_Request = a_Request;
    m_Calls.push_back(call);
    return NextFile();
}

QString CScriptedPrompts::ChooseFolder(const QString& a_Title, const QString& a_StartFolder)
{
    CPromptCall call = MakeCall(CPromptCall::Folder, a_Title);
    call.m_Folder = a_StartFolder;
    m_Calls.push_back(call);
    return TakeFront(m_Folders, QString());
}

bool CScriptedPrompts::StartDetached(const QString& a_Program, const QStringList& a_Arguments,
                                     const QString& a_WorkingFolder)
{
    CPromptCall call = MakeCall(CPromptCall::Start, a_Program);
    call.m_Arguments = a_Arguments;
    call.m_Folder = a_WorkingFolder;
    m_Calls.push_back(call);
    return TakeFront(m_StartResults, true);
}

void CScriptedProgram::Stop()
{
    m_bStopped = true;
    Finish();
}

void CScriptedProgram::Finish()
{
    if (!m_bRunning)
        return;
    m_bRunning = false;
    emit Finished();
}

std::unique_ptr<CRunningProgram> CScriptedPrompts::StartWatched(const QString& a_Program,
                                                                const QStringList& a_Arguments)
{
    CPromptCall call = MakeCall(CPromptCall::Run, a_Program);
    call.m_Arguments = a_Arguments;
    m_Calls.push_back(call);
    if (!TakeFront(m_StartResults, true))
        return nullptr;
    auto pProgram = std::make_unique<CScriptedProgram>();
    m_pLastProgram = pProgram.get();
    return pProgram;
}

bool CScriptedPrompts::OpenUrl(const QUrl& a_Url)
{
    // The URL is recorded as text in m_Text; a queued false makes the opening fail.
    m_Calls.push_back(MakeCall(CPromptCall::Url, a_Url.toString()));
    return TakeFront(m_StartResults, true);
}
