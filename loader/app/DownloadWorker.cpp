#include "loader/app/DownloadWorker.h"

#include "loader/app/DialogDownloadUi.h"
#include "loader/app/LocalSocketLink.h"
#include "loader/core/Clock.h"
#include "loader/core/DownloadFlow.h"
#include "loader/core/LoaderSettings.h"

#include <QFile>
#include <QThread>

CDownloadWorker::CDownloadWorker(CLoaderDlg& a_Dialog, CClock& a_Clock) : m_Bridge(a_Dialog), m_Clock(a_Clock) {}

CDownloadWorker::~CDownloadWorker()
{
    if (m_Thread) {
        // Abandon must precede the wait: a worker waiting for a message box needs this thread to
        // show it, and both would wait forever.
        m_Bridge.Abandon();
        m_Thread->wait();
    }
}

bool CDownloadWorker::IsRunning() const
{
    return m_Thread && m_Thread->isRunning();
}

void CDownloadWorker::Start(const CDownloadRequest& a_Request)
{
    if (IsRunning())
        return;
    if (m_Thread)
        m_Thread->wait();
    m_Completed = false;
    m_Thread.reset(QThread::create([this, a_Request] { m_Completed = RunDownload(m_Bridge, a_Request, m_Clock); }));
    connect(m_Thread.get(), &QThread::finished, this, &CDownloadWorker::Finished, Qt::QueuedConnection);
    m_Thread->start();
}

bool RunDownload(CDialogBridge& a_Bridge, const CDownloadRequest& a_Request, CClock& a_Clock)
{
    CDialogDownloadUi ui(a_Bridge, a_Request.m_Program);
    const CLoaderSettings settings = LoadLoaderSettings();
    if (!settings.m_Problems.empty()) {
        QString text = QString::fromUtf8(LoaderSettingsPath()) + QLatin1Char(':');
        for (const std::string& problem : settings.m_Problems)
            text += QLatin1Char('\n') + QString::fromUtf8(problem);
        a_Bridge.ShowMessage(text, QMessageBox::Warning);
    }

    CLinkSettings link;
    link.m_LinkType = CLinkSettings::kUsbLink;
    link.m_UsbIds = settings.m_UsbIds;
    CDownloadFlow flow(CreateToolLink, link, settings.m_GuardWord, ui, a_Clock);
    return flow.DownloadMain(QFile::encodeName(a_Request.m_PackagePath).toStdString(), a_Request.m_ForceGui);
}
