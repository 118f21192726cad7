#pragma once

#include "loader/app/LoaderVariant.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <memory>

class CClock;
class CDownloadWorker;
class CPromptService;
class CTextProgressCtrl;
class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;

// Control ids of the dialog templates; each widget carries its id as its object name.
enum ELoaderControl {
    IDC_PROGRESS = 1006,
    IDC_FORCE_GUI = 1018,
    IDC_PACKAGE_PATH = 1019,
    IDC_CHOOSE_PACKAGE = 1020,
    IDC_DOWNLOAD = 1021,
    IDM_ABOUTBOX = 16,
};

QString ControlName(int a_Id);

class CLoaderDlg : public QDialog {
    Q_OBJECT

public:
    CLoaderDlg(const CLoaderVariant& a_Variant, const QString& a_PackagePath, CPromptService& a_Prompts,
               CClock& a_Clock, QWidget* a_Parent = nullptr);
    ~CLoaderDlg() override;

    const CLoaderVariant& Variant() const { return m_Variant; }
    QString PackagePath() const { return m_PackagePath; }
    bool IsDownloading() const { return m_Downloading; }
    // True once a download has ended without completing, until one completes.
    bool LastDownloadFailed() const { return m_LastDownloadFailed; }
    CTextProgressCtrl* Progress() const { return m_Progress; }

    // A message box of the tool: the program's name as caption, an OK button.
    void ShowMessage(const QString& a_Text, QMessageBox::Icon a_Icon);

    void reject() override;

signals:
    void DownloadEnded();

protected:
    void closeEvent(QCloseEvent* a_Event) override;
    void contextMenuEvent(QContextMenuEvent* a_Event) override;

private:
    void BuildLoaderLayout();
    void BuildTransferLayout();
    void OnDownload();
    void OnChoosePackage();
    void OnDownloadFinished();
    void OnAbout();
    // The controls that make a request: off while a download runs.
    void SetControlsEnabled(bool a_Enabled);

    const CLoaderVariant& m_Variant;
    CPromptService& m_Prompts;
    QString m_PackagePath;
    bool m_Downloading = false;
    bool m_LastDownloadFailed = false;

    CTextProgressCtrl* m_Progress = nullptr;
    QPushButton* m_DownloadButton = nullptr;
    QCheckBox* m_ForceGuiBox = nullptr;
    QLineEdit* m_PathEdit = nullptr;
    QPushButton* m_ChooseButton = nullptr;
    QAction* m_AboutAction = nullptr;

    std::unique_ptr<CDownloadWorker> m_Worker;
};
