#include "editor/app/EditorApp.h"

#include "common/QtTranslations.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/RecentFileList.h"
#include "editor/prompt/PromptService.h"
#include "model/settings/DefaultLevelPassword.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>

namespace {

// Only while the new file does not exist: once written, the old one is left alone.
void TakeOverOldSettings(QSettings& a_Settings)
{
    if (QFileInfo::exists(a_Settings.fileName()))
        return;
    const QSettings old(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(kOldSettingsOrganization),
                        QString::fromLatin1(kProgramName));
    const QStringList keys = old.allKeys();
    if (keys.isEmpty())
        return;
    for (const QString& key : keys)
        a_Settings.setValue(key, old.value(key));
    a_Settings.sync();
}

}  // namespace

void CPromptDiagnosticsSink::Report(const QString& a_Message)
{
    Prompts().MessageBox(a_Message, QString(), EPromptButtons::Ok, EPromptIcon::Warning);
}

CEditorApp::CEditorApp() = default;

CEditorApp::~CEditorApp()
{
    if (auto* pDialogs = dynamic_cast<CDialogPrompts*>(&Prompts()))
        pDialogs->SetParentWindow(nullptr);
    // The frame was given a raw pointer to the recent file list, so it goes while the list and the
    // settings still exist.
    m_pFrame.reset();
    DefaultLevelPassword::UseSettings(nullptr);
    if (m_pPreviousDiagnostics != nullptr)
        Diagnostics::Install(m_pPreviousDiagnostics);
}

bool CEditorApp::InitInstance(const QStringList& a_Arguments)
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsOrganization));
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    InstallQtTranslations(*qApp);

    m_pSettings = std::make_unique<QSettings>();
    TakeOverOldSettings(*m_pSettings);
    DefaultLevelPassword::UseSettings(m_pSettings.get());
    m_pRecentFiles = std::make_unique<CRecentFileList>(m_pSettings.get());
    m_pPreviousDiagnostics = Diagnostics::Install(&m_Diagnostics);

    m_pFrame = std::make_unique<CMainFrame>(m_pRecentFiles.get());
    if (auto* pDialogs = dynamic_cast<CDialogPrompts*>(&Prompts()))
        pDialogs->SetParentWindow(m_pFrame.get());
    if (a_Arguments.size() > 1)
        m_pFrame->OpenProject(a_Arguments.at(1));
    m_pFrame->show();
    return true;
}
