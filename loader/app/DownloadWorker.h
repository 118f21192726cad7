#pragma once

#include "loader/app/DialogBridge.h"
#include "loader/core/LoaderMessages.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class CClock;
class CLoaderDlg;
class QThread;

// What one press of the download button hands to the worker: copies taken
// on the dialog's thread, so the worker never reads a widget.
struct CDownloadRequest {
    QString m_PackagePath;
    bool m_ForceGui = false;
    ELoaderProgram m_Program = ELoaderProgram::Loader;
};

// Runs one download at a time on its own thread.
class CDownloadWorker : public QObject {
    Q_OBJECT

public:
    CDownloadWorker(CLoaderDlg& a_Dialog, CClock& a_Clock);
    ~CDownloadWorker() override;

    void Start(const CDownloadRequest& a_Request);
    bool IsRunning() const;
    // Whether the last download that ended sent everything and restarted the panel.
    bool Completed() const { return m_Completed; }

signals:
    // On the dialog's thread, after the download has ended, good or bad.
    void Finished();

private:
    CDialogBridge m_Bridge;
    CClock& m_Clock;
    std::unique_ptr<QThread> m_Thread;
    std::atomic<bool> m_Completed{false};
};

// The whole download of one request, on the calling (worker) thread; true
// when it completed.
bool RunDownload(CDialogBridge& a_Bridge, const CDownloadRequest& a_Request, CClock& a_Clock);
