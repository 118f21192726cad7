#pragma once
// The prompt service of the tests: every call is recorded, and each one takes
// the next queued answer of its kind. With nothing queued a message box gets
// its safe answer (Ok, else Cancel, else No), a dialog is cancelled and a
// program start succeeds; a watched program then runs until the test
// finishes it (LastProgram()->Finish()).
//
//     CScriptedPrompts script;
//     CScopedPromptService use(&script);
//     script.QueueFile("/tmp/a.QVP");
//     ... open command ...
//     ASSERT_EQ(script.Calls().size(), 1);
//     EXPECT_EQ(script.Calls()[0].m_Kind, CPromptCall::OpenFile);
#include "editor/prompt/PromptService.h"

#include <QPointer>

#include <deque>
#include <vector>

struct CPromptCall {
    enum EKind { Message, OpenFile, SaveFile, Folder, Start, Url, Run };
    EKind m_Kind = Message;
    QString m_Text;     // message text, dialog caption, folder title, program, URL
    QString m_Caption;  // message caption
    EPromptButtons m_Buttons = EPromptButtons::Ok;
    EPromptIcon m_Icon = EPromptIcon::None;
    CFileDialogRequest m_Request;  // file dialogs
    QStringList m_Arguments;       // program starts and runs
    QString m_Folder;              // program starts: working folder; folder dialogs: start folder
};

// A watched program of the tests: it runs until the test finishes it or the
// caller stops it.
class CScriptedProgram : public CRunningProgram {
public:
    bool IsRunning() const override { return m_bRunning; }
    void Stop() override;
    void Finish();
    bool WasStopped() const { return m_bStopped; }

private:
    bool m_bRunning = true;
    bool m_bStopped = false;
};

class CScriptedPrompts : public CPromptService {
public:
    void QueueAnswer(EPromptAnswer a_Answer) { m_Answers.push_back(a_Answer); }
    // The next open or save dialog returns this path (empty: cancelled).
    void QueueFile(const QString& a_Path) { m_Files.push_back(a_Path); }
    void QueueFolder(const QString& a_Path) { m_Folders.push_back(a_Path); }
    void QueueStartResult(bool a_bStarted) { m_StartResults.push_back(a_bStarted); }

    const std::vector<CPromptCall>& Calls() const { return m_Calls; }
    // The texts of the message boxes shown, in order.
    QStringList Messages() const;
    // The recorded calls of one kind.
    std::vector<CPromptCall> CallsOf(CPromptCall::EKind a_Kind) const;
    void Clear() { m_Calls.clear(); }

    EPromptAnswer MessageBox(const QString& a_Text, const QString& a_Caption, EPromptButtons a_Buttons,
                             EPromptIcon a_Icon) override;
    QString GetOpenFileName(const CFileDialogRequest& a_Request) override;
    QString GetSaveFileName(const CFileDialogRequest& a_Request) override;
    QString ChooseFolder(const QString& a_Title, const QString& a_StartFolder) override;
    bool StartDetached(const QString& a_Program, const QStringList& a_Arguments,
                       const QString& a_WorkingFolder) override;
    // Recorded like a start, and takes the next start result.
    std::unique_ptr<CRunningProgram> StartWatched(const QString& a_Program, const QStringList& a_Arguments) override;
    bool OpenUrl(const QUrl& a_Url) override;
    // The program that StartWatched returned last, while its caller keeps it.
    CScriptedProgram* LastProgram() const { return m_pLastProgram; }

private:
    QString NextFile();

    std::vector<CPromptCall> m_Calls;
    std::deque<EPromptAnswer> m_Answers;
    std::deque<QString> m_Files;
    std::deque<QString> m_Folders;
    std::deque<bool> m_StartResults;
    QPointer<CScriptedProgram> m_pLastProgram;
};
