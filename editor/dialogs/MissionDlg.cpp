#include "editor/dialogs/MissionDlg.h"

#include "editor/build/ChildPrograms.h"
#include "editor/prompt/PromptService.h"
#include "model/strings/StringTable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// What the transfer tool is told for a download besides the file and the port.
constexpr int kDownloadS = 1;
constexpr int kDownloadI = 6;
constexpr int kDownloadV = 7;

constexpr int kPortCount = 7;
// Zero-based position in the baud list built by the constructor; inserting or removing a rate
// there shifts it.
constexpr int kDefaultBaudIndex = 7;  // 115200

QComboBox* ChoiceCombo(QWidget* a_pParent, const QStringList& a_Items, int a_Selection)
{
    auto* pCombo = new QComboBox(a_pParent);
    pCombo->addItems(a_Items);
    pCombo->setCurrentIndex(a_Selection);
    return pCombo;
}

}  // namespace

CMissionDlg::CMissionDlg(CChildPrograms& a_Commands, QWidget* a_pParent) : QDialog(a_pParent), m_Commands(a_Commands)
{
    setWindowTitle(QStringLiteral("Mission"));

    auto* pTaskGroup = new QGroupBox(QStringLiteral("任务方式"), this);
    m_pUpload = new QRadioButton(QStringLiteral("上传"), pTaskGroup);
    m_pDownload = new QRadioButton(QStringLiteral("下载"), pTaskGroup);
    auto* pDirections = new QButtonGroup(this);
    pDirections->addButton(m_pUpload, Upload);
    pDirections->addButton(m_pDownload, Download);
    m_pUpload->setChecked(true);
    auto* pTaskRow = new QHBoxLayout(pTaskGroup);
    pTaskRow->addWidget(m_pUpload);
    pTaskRow->addWidget(m_pDownload);
    pTaskRow->addStretch(1);

    auto* pFileGroup = new QGroupBox(QStringLiteral("目标文件"), this);
    m_pFile = new QLineEdit(QDir(QDir::currentPath()).filePath(QStringLiteral("upload.dat")), pFileGroup);
    m_pFile->setMinimumWidth(240);
    m_pFile->setCursorPosition(0);
    m_pBrowse = new QPushButton(QStringLiteral("<<"), pFileGroup);
    m_pBrowse->setAutoDefault(false);
    auto* pFileRow = new QHBoxLayout(pFileGroup);
    pFileRow->addWidget(m_pFile, 1);
    pFileRow->addWidget(m_pBrowse);

    auto* pSerialGroup = new QGroupBox(QStringLiteral("设置通讯参数"), this);
    QStringList ports;
    for (int port = 1; port <= kPortCount; ++port)
        ports.append(QStringLiteral("com%1").arg(port));
    m_pPort = ChoiceCombo(pSerialGroup, ports, 0);
    m_pBaud = ChoiceCombo(
        pSerialGroup,
        {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
         QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")},
        kDefaultBaudIndex);
    m_pDataBits = ChoiceCombo(pSerialGroup, {QStringLiteral("7位"), QStringLiteral("8位")}, 0);
    m_pStopBits = ChoiceCombo(pSerialGroup, {QStringLiteral("1位"), QStringLiteral("2位")}, 0);
    m_pParity = ChoiceCombo(
        pSerialGroup, {LoadResString(kIdsParityNone), LoadResString(kIdsParityOdd), LoadResString(kIdsParityEven)}, 0);
    m_pOption = ChoiceCombo(pSerialGroup, {QStringLiteral("RS232"), QStringLiteral("RS485")}, 0);
    auto* pSerialGrid = new QGridLayout(pSerialGroup);
    const std::pair<const char*, QComboBox*> fields[] = {
        {"串  口:", m_pPort},    {"波特率", m_pBaud},   {"数据位", m_pDataBits},
        {"停止位", m_pStopBits}, {"校验位", m_pParity}, {"选  项", m_pOption},
    };
    for (int i = 0; i < int(std::size(fields)); ++i) {
        pSerialGrid->addWidget(new QLabel(QString::fromUtf8(fields[i].first), pSerialGroup), i / 2, (i % 2) * 2);
        pSerialGrid->addWidget(fields[i].second, i / 2, (i % 2) * 2 + 1);
    }

    m_pRun = new QPushButton(QStringLiteral("确定"), this);
    m_pRun->setDefault(true);
    m_pExit = new QPushButton(QStringLiteral("退出"), this);
    m_pExit->setAutoDefault(false);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    pButtons->addWidget(m_pRun);
    pButtons->addWidget(m_pExit);

    // Shown while the tool runs: a busy bar, what is waited for, and 停止.
    m_pWaitRow = new QWidget(this);
    auto* pBusy = new QProgressBar(m_pWaitRow);
    pBusy->setRange(0, 0);
    pBusy->setTextVisible(false);
    pBusy->setFixedWidth(80);
    auto* pWaitText =
        new QLabel(QStringLiteral("正在等待%1结束...").arg(QLatin1String(kTouchPanelToolProgram)), m_pWaitRow);
    m_pStop = new QPushButton(QStringLiteral("停止"), m_pWaitRow);
    m_pStop->setAutoDefault(false);
    auto* pWaitLayout = new QHBoxLayout(m_pWaitRow);
    pWaitLayout->setContentsMargins(0, 0, 0, 0);
    pWaitLayout->addWidget(pBusy);
    pWaitLayout->addWidget(pWaitText, 1);
    pWaitLayout->addWidget(m_pStop);
    m_pWaitRow->hide();

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pTaskGroup);
    pLayout->addWidget(pFileGroup);
    pLayout->addWidget(pSerialGroup);
    pLayout->addWidget(m_pWaitRow);
    pLayout->addLayout(pButtons);
    m_TaskInputs = {pTaskGroup, pFileGroup, pSerialGroup, m_pRun};

    connect(m_pBrowse, &QPushButton::clicked, this, &CMissionDlg::OnBrowse);
    connect(m_pRun, &QPushButton::clicked, this, &CMissionDlg::OnRun);
    connect(m_pStop, &QPushButton::clicked, this, &CMissionDlg::OnStop);
    connect(m_pExit, &QPushButton::clicked, this, &QDialog::reject);
}

CMissionDlg::~CMissionDlg() = default;

void CMissionDlg::OnBrowse()
{
    CFileDialogRequest request;
    request.m_FileName = QStringLiteral("*.dat");
    request.m_Filter = QStringLiteral("RH450 Upload(*.dat)");
    request.m_DefaultSuffix = QStringLiteral("dat");
    // An upload writes a file that need not exist yet: any name may be chosen.
    request.m_bMustExist = false;
    const QString path = Prompts().GetOpenFileName(request);
    // An empty path means nothing was chosen, and the field keeps its previous text.
    if (path.isEmpty())
        return;
    // Opened for appending so an existing file keeps its content; a new name is created empty.
    QFile file(path);
    // A path that cannot be opened for writing is dropped without a message, and the field again
    // stays as it was.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.close();
    m_pFile->setText(path);
    m_pFile->setCursorPosition(0);
}

void CMissionDlg::OnRun()
{
    if (IsWaiting())
        return;
    const QString file = m_pFile->text();
    const int port = m_pPort->currentIndex() + 1;
    m_pTool = m_pDownload->isChecked() ? m_Commands.RunDownloadTool(file, kDownloadS, kDownloadI, kDownloadV, port)
                                       : m_Commands.RunUploadTool(file, port);
    // The tool is outside the editor: say so when it is not there.
    if (m_pTool == nullptr) {
        ReportNotStarted(kTouchPanelToolProgram);
        return;
    }
    connect(m_pTool.get(), &CRunningProgram::Finished, this, &CMissionDlg::OnToolFinished);
    ShowWaiting(true);
}

void CMissionDlg::OnStop()
{
    if (!IsWaiting())
        return;
    m_pStop->setEnabled(false);
    m_pTool->Stop();
}

void CMissionDlg::OnToolFinished()
{
    // The tool's own signal is still being delivered; kept by the dialog
    // until the event loop or the dialog's end removes it.
    CRunningProgram* pEnded = m_pTool.release();
    pEnded->setParent(this);
    pEnded->deleteLater();
    ShowWaiting(false);
}

void CMissionDlg::ShowWaiting(bool a_bWaiting)
{
    for (QWidget* pInput : m_TaskInputs)
        pInput->setEnabled(!a_bWaiting);
    m_pStop->setEnabled(a_bWaiting);
    m_pWaitRow->setVisible(a_bWaiting);
    if (a_bWaiting)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void CMissionDlg::reject()
{
    // Leaving the dialog ends a tool that still runs (destroying it kills it).
    if (IsWaiting()) {
        m_pTool->disconnect(this);
        m_pTool.reset();
        ShowWaiting(false);
    }
    QDialog::reject();
}
