#include "editor/prompt/PromptService.h"

#include "model/strings/StringTable.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

namespace {

// The caption of a message box that names none: the program's title.
const char kProgramTitle[] = "QV5200";

CDialogPrompts& DialogPrompts()
{
    static CDialogPrompts s_Prompts;
    return s_Prompts;
}

CPromptService* g_pPrompts = nullptr;

// How long a stopped program may take to end before it is killed.
constexpr int kStopGraceMs = 2000;

class CWatchedProcess : public CRunningProgram {
public:
    CWatchedProcess()
    {
        m_Process.setProcessChannelMode(QProcess::ForwardedChannels);
        connect(&m_Process, &QProcess::finished, this, &CRunningProgram::Finished);
    }
    ~CWatchedProcess() override
    {
        // QProcess kills the program as it goes; nobody is left to tell.
        m_Process.disconnect(this);
    }

    bool Start(const QString& a_Program, const QStringList& a_Arguments)
    {
        m_Process.start(a_Program, a_Arguments);
        return m_Process.waitForStarted();
    }
    bool IsRunning() const override { return m_Process.state() != QProcess::NotRunning; }
    void Stop() override
    {
        if (!IsRunning())
            return;
        m_Process.terminate();
        QTimer::singleShot(kStopGraceMs, &m_Process, &QProcess::kill);
    }

private:
    QProcess m_Process;
};

QMessageBox::StandardButtons ButtonsOf(EPromptButtons a_Buttons)
{
    switch (a_Buttons) {
    case EPromptButtons::Ok:
        return QMessageBox::Ok;
    case EPromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    // Both forms show the same two buttons; No as the default is set in
    // CDialogPrompts::MessageBox.
    case EPromptButtons::YesNo:
    case EPromptButtons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case EPromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(EPromptIcon a_Icon)
{
    switch (a_Icon) {
    case EPromptIcon::None:
        return QMessageBox::NoIcon;
    case EPromptIcon::Information:
        return QMessageBox::Information;
    case EPromptIcon::Warning:
        return QMessageBox::Warning;
    case EPromptIcon::Error:
        return QMessageBox::Critical;
    case EPromptIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

EPromptAnswer AnswerOf(int a_Button)
{
    switch (a_Button) {
    case QMessageBox::Ok:
        return EPromptAnswer::Ok;
    case QMessageBox::Yes:
        return EPromptAnswer::Yes;
    case QMessageBox::No:
        return EPromptAnswer::No;
    // Covers the Cancel button and any other result, so an unexpected code does not count as
    // consent.
    default:
        return EPromptAnswer::Cancel;
    }
}

// Joins folder and proposed name: /a and b.QVP give /a/b.QVP. Without a folder the bare name is
// used.
QString StartPath(const CFileDialogRequest& a_Request)
{
    if (a_Request.m_Folder.isEmpty())
        return a_Request.m_FileName;
    return a_Request.m_Folder + u'/' + a_Request.m_FileName;
}

QString RunFileDialog(QWidget* a_pParent, const CFileDialogRequest& a_Request, QFileDialog::AcceptMode a_Mode)
{
    QFileDialog dialog(a_pParent, a_Request.m_Caption, QString(), a_Request.m_Filter);
    dialog.setAcceptMode(a_Mode);
    // A save dialog must accept a name that does not exist yet, so only an open dialog whose
    // request demands an existing file is restricted.
    const bool bExisting = a_Mode == QFileDialog::AcceptOpen && a_Request.m_bMustExist;
    dialog.setFileMode(bExisting ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!a_Request.m_bConfirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!a_Request.m_Folder.isEmpty())
        dialog.setDirectory(a_Request.m_Folder);
    if (!a_Request.m_FileName.isEmpty())
        dialog.selectFile(StartPath(a_Request));
    dialog.setDefaultSuffix(a_Request.m_DefaultSuffix);
    // A cancel and an accepted but empty selection both come back as an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace

// The active window can be null too, and then the dialog has no parent.
QWidget* CDialogPrompts::Parent() const
{
    return m_pParent != nullptr ? m_pParent : QApplication::activeWindow();
}

EPromptAnswer CDialogPrompts::MessageBox(const QString& a_Text, const QString& a_Caption, EPromptButtons a_Buttons,
                                         EPromptIcon a_Icon)
{
    const QString caption = a_Caption.isEmpty() ? QString::fromUtf8(kProgramTitle) : a_Caption;
    QMessageBox box(IconOf(a_Icon), caption, a_Text, ButtonsOf(a_Buttons), Parent());
    if (a_Buttons == EPromptButtons::YesNoDefaultNo)
        box.setDefaultButton(QMessageBox::No);
    return AnswerOf(box.exec());
}

QString CDialogPrompts::GetOpenFileName(const CFileDialogRequest& a_Request)
{
    return RunFileDialog(Parent(), a_Request, QFileDialog::AcceptOpen);
}

QString CDialogPrompts::GetSaveFileName(const CFileDialogRequest& a_Request)
{
    return RunFileDialog(Parent(), a_Request, QFileDialog::AcceptSave);
}

QString CDialogPrompts::ChooseFolder(const QString& a_Title, const QString& a_StartFolder)
{
    return QFileDialog::getExistingDirectory(Parent(), a_Title, a_StartFolder);
}

bool CDialogPrompts::StartDetached(const QString& a_Program, const QStringList& a_Arguments,
                                   const QString& a_WorkingFolder)
{
    return QProcess::startDetached(a_Program, a_Arguments, a_WorkingFolder);
}

std::unique_ptr<CRunningProgram> CDialogPrompts::StartWatched(const QString& a_Program, const QStringList& a_Arguments)
{
    auto pProcess = std::make_unique<CWatchedProcess>();
    if (!pProcess->Start(a_Program, a_Arguments))
        return nullptr;
    return pProcess;
}

bool CDialogPrompts::OpenUrl(const QUrl& a_Url)
{
    return QDesktopServices::openUrl(a_Url);
}

CPromptService& Prompts()
{
    return g_pPrompts != nullptr ? *g_pPrompts : DialogPrompts();
}

CPromptService* InstallPromptService(CPromptService* a_pService)
{
    // The result is null when the dialog prompts were in use, and passing that null back restores
    // them. CScopedPromptService relies on this, so nested scopes must end in reverse order.
    CPromptService* pPrevious = g_pPrompts;
    g_pPrompts = a_pService;
    return pPrevious;
}

EPromptAnswer MessageBoxRes(int a_TextId, int a_CaptionId, EPromptButtons a_Buttons, EPromptIcon a_Icon)
{
    // Caption id 0 becomes an empty string, which CDialogPrompts turns into the program title.
    return Prompts().MessageBox(LoadResString(a_TextId), a_CaptionId != 0 ? LoadResString(a_CaptionId) : QString(),
                                a_Buttons, a_Icon);
}
