#pragma once

#include "loader/app/LoaderVariant.h"
#include "loader/app/SingleInstance.h"

#include <QStringList>

#include <memory>

class CClock;
class CLoaderDlg;
class CPromptService;

// The program object of both builds.
class CLoaderApp {
public:
    // The exit code of a refused second instance or a download that did not complete.
    static constexpr int kExitFailed = 1;

    // a_InstanceDirectory: where the single-instance lock lives (empty: the
    // user's runtime directory). a_Clock times the download's waits.
    CLoaderApp(const CLoaderVariant& a_Variant, const QStringList& a_RawArguments, CPromptService& a_Prompts,
               const QString& a_InstanceDirectory = QString(), CClock* a_Clock = nullptr);
    ~CLoaderApp();

    // Shows the dialog; false when another instance runs (it has been told
    // to come to the front and the user has seen why this one ends).
    bool InitInstance();
    CLoaderDlg* Dialog() const { return m_Dialog.get(); }
    // The exit code once the dialog has closed: kExitFailed when this was a
    // second instance or the last download did not complete, else 0 (also
    // when nothing was downloaded).
    int ExitCode() const;

private:
    const CLoaderVariant& m_Variant;
    QStringList m_RawArguments;
    CPromptService& m_Prompts;
    CClock& m_Clock;
    CSingleInstance m_Instance;
    std::unique_ptr<CLoaderDlg> m_Dialog;
};
