#include "loader/app/LoaderDlg.h"

#include "common/ProgramIcons.h"
#include "loader/app/DownloadWorker.h"
#include "loader/app/LoaderAboutDlg.h"
#include "loader/app/PromptService.h"
#include "loader/app/TextProgressCtrl.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// The decimal id serves as object name, so a control can be found by its number: id 1001 becomes
// "1001".
QString ControlName(int a_Id)
{
    return QString::number(a_Id);
}

namespace {

template <typename Widget>
Widget* Control(Widget* a_Widget, int a_Id)
{
    a_Widget->setObjectName(ControlName(a_Id));
    return a_Widget;
}

}  // namespace

CLoaderDlg::CLoaderDlg(const CLoaderVariant& a_Variant, const QString& a_PackagePath, CPromptService& a_Prompts,
                       CClock& a_Clock, QWidget* a_Parent)
    : QDialog(a_Parent), m_Variant(a_Variant), m_Prompts(a_Prompts), m_PackagePath(a_PackagePath)
{
    setWindowTitle(m_Variant.Name());
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setWindowIcon(LoaderIcon());
    // Marks the running instance, as the window property did.
    setProperty(m_Variant.m_Name, 1);

    // These three controls are common to both layouts, so they must exist before either build
    // method places them.
    m_Progress = Control(new CTextProgressCtrl(this), IDC_PROGRESS);
    m_DownloadButton = Control(new QPushButton(QStringLiteral("下载工程"), this), IDC_DOWNLOAD);
    m_ForceGuiBox = Control(new QCheckBox(QStringLiteral("强制更新GUI"), this), IDC_FORCE_GUI);
    connect(m_DownloadButton, &QPushButton::clicked, this, &CLoaderDlg::OnDownload);

    if (m_Variant.m_ChoosesPackage)
        BuildTransferLayout();
    else
        BuildLoaderLayout();
    // The variant fixes the outer size; the layouts only share out the space within it.
    setFixedSize(m_Variant.m_DialogSize);

    // The system menu's about item has no portable home: it sits in the context menu.
    m_AboutAction = Control(new QAction(QStringLiteral("关于 Borelink(&A)..."), this), IDM_ABOUTBOX);
    connect(m_AboutAction, &QAction::triggered, this, &CLoaderDlg::OnAbout);

    m_Worker = std::make_unique<CDownloadWorker>(*this, a_Clock);
    connect(m_Worker.get(), &CDownloadWorker::Finished, this, &CLoaderDlg::OnDownloadFinished);
}

CLoaderDlg::~CLoaderDlg() = default;

void CLoaderDlg::BuildLoaderLayout()
{
    auto* group = new QGroupBox(QStringLiteral("进度"), this);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(m_Progress);

    // The button stands level with the bar, not with the group's title.
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addStretch(1);
    buttonColumn->addWidget(m_DownloadButton);
    // Lifts the button by the group's bottom margin plus half the height difference, which centres
    // it on the bar. With a margin of 9, a bar of 24 and a button of 20, that is 9 + 2 = 11
    // pixels.
    buttonColumn->addSpacing(groupLayout->contentsMargins().bottom() +
                             (m_Progress->sizeHint().height() - m_DownloadButton->sizeHint().height()) / 2);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(11, 8, 11, 8);
    layout->setHorizontalSpacing(10);
    layout->addWidget(group, 0, 0);
    layout->addLayout(buttonColumn, 0, 1);
    layout->addWidget(m_ForceGuiBox, 1, 0);
    layout->setColumnStretch(0, 1);
}

void CLoaderDlg::BuildTransferLayout()
{
    // The path edit and the choose button are made only in this layout; other methods test the
    // pointers before using them.
    m_PathEdit = Control(new QLineEdit(m_PackagePath, this), IDC_PACKAGE_PATH);
    m_PathEdit->setReadOnly(true);
    m_ChooseButton = Control(new QPushButton(QStringLiteral("选择工程"), this), IDC_CHOOSE_PACKAGE);
    connect(m_ChooseButton, &QPushButton::clicked, this, &CLoaderDlg::OnChoosePackage);

    auto* settings = new QGroupBox(QStringLiteral("下载设置"), this);
    auto* settingsLayout = new QGridLayout(settings);
    settingsLayout->setHorizontalSpacing(10);
    settingsLayout->addWidget(m_PathEdit, 0, 0);
    settingsLayout->addWidget(m_ChooseButton, 0, 1);
    settingsLayout->addWidget(m_ForceGuiBox, 1, 0, 1, 2);

    auto* download = new QGroupBox(QStringLiteral("下载"), this);
    auto* downloadLayout = new QHBoxLayout(download);
    downloadLayout->setSpacing(10);
    downloadLayout->addWidget(m_Progress, 1);
    downloadLayout->addWidget(m_DownloadButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 8, 11, 11);
    layout->addWidget(settings);
    layout->addWidget(download);
    layout->addStretch(1);
}

void CLoaderDlg::ShowMessage(const QString& a_Text, QMessageBox::Icon a_Icon)
{
    m_Prompts.ShowMessage(this, m_Variant.Name(), a_Text, a_Icon);
}

void CLoaderDlg::OnChoosePackage()
{
    const QString path = m_Prompts.ChooseOpenFile(this, QStringLiteral("User Data Files (*.qv)"));
    // An empty path means that nothing was chosen, so the earlier package stays.
    if (path.isEmpty())
        return;
    m_PackagePath = path;
    m_PathEdit->setText(path);
}

void CLoaderDlg::OnDownload()
{
    if (m_Downloading)
        return;
    if (m_PathEdit)
        m_PackagePath = m_PathEdit->text();
    // Set before the worker starts and cleared only in OnDownloadFinished, so the window cannot
    // close in between.
    m_Downloading = true;
    SetControlsEnabled(false);
    // The braces fill CDownloadRequest by position: path, force flag, program. Reordering its
    // fields means changing this line too.
    m_Worker->Start({m_PackagePath, m_ForceGuiBox->isChecked(), m_Variant.m_Program});
}

void CLoaderDlg::OnDownloadFinished()
{
    m_Downloading = false;
    m_LastDownloadFailed = !m_Worker->Completed();
    SetControlsEnabled(true);
    emit DownloadEnded();
    if (m_Variant.m_ClosesAfterDownload)
        close();
}

void CLoaderDlg::SetControlsEnabled(bool a_Enabled)
{
    // The request was copied when the download started: a choice made now
    // would only seem to change it.
    m_DownloadButton->setEnabled(a_Enabled);
    m_ForceGuiBox->setEnabled(a_Enabled);
    if (m_ChooseButton)
        m_ChooseButton->setEnabled(a_Enabled);
}

void CLoaderDlg::OnAbout()
{
    auto* about = new CLoaderAboutDlg(this);
    // The box deletes itself when closed, as open() returns at once and nothing here keeps the
    // pointer.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

void CLoaderDlg::contextMenuEvent(QContextMenuEvent* a_Event)
{
    QMenu menu(this);
    // The menu does not take ownership of the action, so it outlives this local menu and can be
    // added again next time.
    menu.addAction(m_AboutAction);
    menu.exec(a_Event->globalPos());
}

// Escape arrives here without a close event, so this needs its own check beside the one in
// closeEvent.
void CLoaderDlg::reject()
{
    // A running download owns the panel; leaving now would strand it half-written.
    if (m_Downloading)
        return;
    QDialog::reject();
}

void CLoaderDlg::closeEvent(QCloseEvent* a_Event)
{
    if (m_Downloading) {
        // Ignoring the event keeps the window open; the user can close it once the download has
        // ended.
        a_Event->ignore();
        return;
    }
    QDialog::closeEvent(a_Event);
}
