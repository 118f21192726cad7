#pragma once
// The editor's start-up: settings, Qt's own translations, the message sink,
// the main window and the project named on the command line.
//
//     QApplication app(argc, argv);
//     CEditorApp editor;
//     if (!editor.InitInstance(app.arguments())) return 1;
//     return app.exec();
#include "model/diag/Diagnostics.h"

#include <QStringList>

#include <memory>

class CMainFrame;
class CRecentFileList;
class QSettings;

// The organization and program names under which QSettings keeps the
// editor's settings (the recent files, DefaultLevelPassword):
// ~/.config/QV5200/QV5200.conf, beside the download tools' settings.
inline constexpr char kSettingsOrganization[] = "QV5200";
inline constexpr char kProgramName[] = "QV5200";
// Where earlier versions kept them, under the placeholder name of the
// original platform's project generator; read once into the new file.
inline constexpr char kOldSettingsOrganization[] = "Local AppWizard-Generated Applications";

// Shows the model's messages in message boxes.
class CPromptDiagnosticsSink : public CDiagnosticsSink {
public:
    void Report(const QString& a_Message) override;
};

class CEditorApp {
public:
    CEditorApp();
    ~CEditorApp();

    // Makes and shows the main window; a_Arguments[1], when given, is the
    // project to open.
    bool InitInstance(const QStringList& a_Arguments);
    CMainFrame* MainFrame() const { return m_pFrame.get(); }

private:
    CPromptDiagnosticsSink m_Diagnostics;
    CDiagnosticsSink* m_pPreviousDiagnostics = nullptr;
    std::unique_ptr<QSettings> m_pSettings;
    std::unique_ptr<CRecentFileList> m_pRecentFiles;
    std::unique_ptr<CMainFrame> m_pFrame;
};
