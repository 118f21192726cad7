#include "loader/app/LoaderApp.h"

#include "loader/app/LoaderCommandLine.h"
#include "loader/app/LoaderDlg.h"
#include "loader/app/PromptService.h"
#include "loader/core/Clock.h"
#include "loader/core/LoaderMessages.h"

CLoaderApp::CLoaderApp(const CLoaderVariant& a_Variant, const QStringList& a_RawArguments, CPromptService& a_Prompts,
                       const QString& a_InstanceDirectory, CClock* a_Clock)
    : m_Variant(a_Variant),
      m_RawArguments(a_RawArguments),
      m_Prompts(a_Prompts),
      m_Clock(a_Clock ? *a_Clock : SystemClock()),
      m_Instance(a_Variant.Name(), a_InstanceDirectory)
{
}

// Defined here because unique_ptr needs the complete CLoaderDlg to delete it.
CLoaderApp::~CLoaderApp() = default;

bool CLoaderApp::InitInstance()
{
    if (!m_Instance.TryLock()) {
        m_Prompts.ShowMessage(
            nullptr, m_Variant.Name(),
            QString::fromUtf8(LoaderMessageText(kMsgSecondInstance, m_Variant.m_Program)) + m_Variant.Name(),
            QMessageBox::Warning);
        m_Instance.RaiseRunning();
        return false;
    }
    m_Dialog = std::make_unique<CLoaderDlg>(m_Variant, PackagePathFromArguments(m_RawArguments), m_Prompts, m_Clock);
    m_Instance.ServeRaise(m_Dialog.get());
    m_Dialog->show();
    return true;
}

int CLoaderApp::ExitCode() const
{
    return m_Dialog && !m_Dialog->LastDownloadFailed() ? 0 : kExitFailed;
}
