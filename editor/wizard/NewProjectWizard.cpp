#include "editor/wizard/NewProjectWizard.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/controls/ControlHelpers.h"
#include "editor/document/EditorHelpers.h"
#include "editor/document/EditorHost.h"
#include "editor/prompt/PromptService.h"
#include "editor/wizard/PortProtocolDlg.h"
#include "model/address/Addr.h"
#include "model/library/HardwareModel.h"
#include "model/library/LibraryDir.h"
#include "model/notify/Notify.h"
#include "model/project/RH450Project.h"
#include "model/settings/DefaultLevelPassword.h"
#include "model/strings/StringTable.h"
#include "model/util/PathUtils.h"
#include "model/util/TextUtils.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

constexpr int kIdsModelName = 239;
constexpr int kIdsResolution = 240;
constexpr int kIdsScreenSize = 241;
constexpr int kIdsMonochrome = 242;
constexpr int kIdsColours = 243;
constexpr int kIdsKeys = 244;
constexpr int kIdsTouch = 245;
constexpr int kIdsNoTouch = 246;
constexpr int kIdsEncoder = 247;
constexpr int kIdsNoEncoder = 248;
constexpr int kIdsCanSupported = 249;
constexpr int kIdsCanNotSupported = 250;
constexpr int kIdsFolderExists = 255;
constexpr int kIdsFolderMissing = 256;
constexpr int kIdsFolderNotCreated = 257;
constexpr int kIdsFolderNotRemoved = 258;
constexpr int kIdsChooseProjectFolder = 61229;
constexpr int kIdsConfirmCaption = 61260;
constexpr int kIdsResetChangedPorts = 61268;
constexpr int kIdsModelIsFinal = 61272;
constexpr int kIdsBadProjectName = 61310;
constexpr int kIdsNoModelInstalled = 61311;

constexpr int kPortCount = 4;
// Ids below this one are serial ports with a record from GetPort; the CAN port has a record of its
// own.
constexpr int kCanPort = 3;
constexpr int kPortLines = 4;  // model page lines 1023-1026

QString FormatWithArg(int a_Id, const QString& a_Text)
{
    return FormatResStringWithText(a_Id, a_Text);
}

// Callers compare the answer with Yes, so closing the box in another way counts as a refusal.
EPromptAnswer AskYesNo(const QString& a_Text, const QString& a_Caption = QString())
{
    return Prompts().MessageBox(a_Text, a_Caption, EPromptButtons::YesNo, EPromptIcon::Question);
}

void ShowMessage(const QString& a_Text)
{
    Prompts().MessageBox(a_Text, QString(), EPromptButtons::Ok, EPromptIcon::Warning);
}

// One name of one folder: nothing that climbs out of the chosen folder or
// ends the path early, and not the chosen folder itself (".").
bool IsValidProjectName(const QString& a_Name)
{
    return !a_Name.isEmpty() && a_Name != QLatin1String(".") && !a_Name.contains(u'/') && !a_Name.contains(u'\\') &&
           !a_Name.contains(QChar(0)) && !a_Name.contains(QStringLiteral(".."));
}

// A serial port named COM1 with rs232 and rs485_2 gives "COM1: RS232/RS485"; the rs485_4 flag is
// shown as RS422. A type other than serial or can gives an empty line.
QString PortLine(const HardwarePort& a_Port)
{
    if (a_Port.type == QStringLiteral("serial")) {
        QStringList kinds;
        if (a_Port.rs232)
            kinds << QStringLiteral("RS232");
        if (a_Port.rs485_2)
            kinds << QStringLiteral("RS485");
        if (a_Port.rs485_4)
            kinds << QStringLiteral("RS422");
        return a_Port.devicename + QStringLiteral(": ") + kinds.join(u'/');
    }
    if (a_Port.type == QStringLiteral("can"))
        return FormatWithArg(a_Port.can ? kIdsCanSupported : kIdsCanNotSupported, a_Port.devicename);
    return QString();
}

bool HasInstalledModels()
{
    return !HardwareModels().isEmpty();
}

struct CPortState {
    int m_Enabled;
    int m_ProtocolId;
};

// Gives serial and CAN ports one form that can be compared. The serial record is used without a
// null test, so a_Port has to be kCanPort or an id that GetPort knows.
CPortState PortState(const CRH450Project& a_Project, int a_Port)
{
    if (a_Port == kCanPort)
        return {a_Project.GetCanPort().m_Enabled, a_Project.GetCanPort().m_ProtocolId};
    const CPortCom* pRecord = a_Project.GetPort(a_Port);
    return {pRecord->m_Enabled, pRecord->m_ProtocolId};
}

}  // namespace

// Falls back to the home directory when the system names no documents folder. The path is only put
// together here; the folder is not created.
QString DefaultProjectsFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir(documents).filePath(QStringLiteral("projects"));
}

// ---------------------------------------------------------------- name page

CNewProjectName::CNewProjectName(QWidget* a_pParent)
    : QWizardPage(a_pParent),
      m_pName(new QLineEdit(this)),
      m_pLocation(new QLineEdit(this)),
      m_pBrowse(new QPushButton(QStringLiteral("浏览..."), this)),
      m_pNoModel(new QLabel(LoadResString(kIdsNoModelInstalled), this)),
      m_ParentFolder(QDir::cleanPath(DefaultProjectsFolder())),
      m_OfferedFolder(m_ParentFolder)
{
    setTitle(QStringLiteral("新建工程向导-工程名称"));
    // Finish is offered here already (and Next as well).
    setFinalPage(true);
    m_pLocation->setReadOnly(true);
    auto* pGrid = new QGridLayout(this);
    pGrid->addWidget(new QLabel(QStringLiteral("工程名称:"), this), 0, 0);
    pGrid->addWidget(m_pName, 0, 1, 1, 2);
    pGrid->addWidget(new QLabel(QStringLiteral("工程位置:"), this), 1, 0);
    pGrid->addWidget(m_pLocation, 1, 1);
    pGrid->addWidget(m_pBrowse, 1, 2);
    pGrid->addWidget(m_pNoModel, 2, 0, 1, 3);
    pGrid->setRowStretch(3, 1);
    m_pNoModel->setVisible(!HasInstalledModels());
    connect(m_pName, &QLineEdit::textEdited, this, &CNewProjectName::OnNameEdited);
    connect(m_pName, &QLineEdit::textChanged, this, &CNewProjectName::OnNameEdited);
    connect(m_pName, &QLineEdit::editingFinished, this, &CNewProjectName::OnNameFinished);
    connect(m_pBrowse, &QPushButton::clicked, this, &CNewProjectName::OnBrowse);
    UpdateLocation();
}

// Returns the trimmed name without changing the field, so blanks can still be typed in the middle
// of editing.
QString CNewProjectName::GetName() const
{
    QString name = m_pName->text();
    TrimBlanks(name);
    return name;
}

// Worked out anew on each call and thus in step with the field: parent "D:/work" and name "Pump"
// give "D:/work/Pump".
QString CNewProjectName::GetLocation() const
{
    return QDir(m_ParentFolder).filePath(GetName());
}

void CNewProjectName::SetParentFolder(const QString& a_Folder)
{
    m_ParentFolder = QDir::cleanPath(a_Folder);
    UpdateLocation();
}

void CNewProjectName::UpdateLocation()
{
    m_pLocation->setText(QDir::toNativeSeparators(GetLocation()));
}

void CNewProjectName::OnNameEdited()
{
    UpdateLocation();
    // Makes the wizard ask isComplete again and switch its buttons, for instance when the name
    // becomes empty.
    emit completeChanged();
}

// Puts the trimmed name back into the field. setText emits textChanged, which updates the location
// as well; the comparison avoids that when nothing changed.
void CNewProjectName::OnNameFinished()
{
    const QString name = GetName();
    if (name != m_pName->text())
        m_pName->setText(name);
}

void CNewProjectName::OnBrowse()
{
    // The current folder goes in as the starting value, and a cancelled choice leaves the member
    // as it was.
    QString folder = m_ParentFolder;
    if (ChooseFolder(LoadResString(kIdsChooseProjectFolder), folder))
        SetParentFolder(folder);
}

bool CNewProjectName::isComplete() const
{
    // Without an installed model the page stays incomplete whatever name is entered.
    return HasInstalledModels() && !GetName().isEmpty();
}

bool CNewProjectName::CheckProjectDir()
{
    OnNameFinished();
    if (!IsValidProjectName(GetName())) {
        ShowMessage(LoadResString(kIdsBadProjectName));
        return false;
    }
    const QString location = GetLocation();
    if (PathExists(location) &&
        AskYesNo(FormatWithArg(kIdsFolderExists, QDir::toNativeSeparators(location))) != EPromptAnswer::Yes)
        return false;
    if (QFileInfo(m_ParentFolder).isDir())
        return true;
    // The folder offered on a new account does not exist yet: accepting it makes it.
    if (m_ParentFolder == m_OfferedFolder) {
        if (QDir().mkpath(m_ParentFolder))
            return true;
        ShowMessage(FormatWithArg(kIdsFolderNotCreated, QDir::toNativeSeparators(m_ParentFolder)));
        return false;
    }
    ShowMessage(FormatWithArg(kIdsFolderMissing, QDir::toNativeSeparators(m_ParentFolder)));
    return false;
}

bool CNewProjectName::SetProjectPath(CRH450Project& a_Project)
{
    if (!CheckProjectDir())
        return false;
    // The project file is named like its folder: "Pump" under "D:/work" gives
    // "D:/work/Pump/Pump.QVP". Nothing is set when the check fails.
    a_Project.SetProjectPath(QDir(GetLocation()).filePath(GetName() + QStringLiteral(".QVP")));
    return true;
}

// --------------------------------------------------------------- model page

CNewProjectHmi::CNewProjectHmi(QWidget* a_pParent) : QWizardPage(a_pParent), m_pCombo(new QComboBox(this))
{
    setTitle(QStringLiteral("新建工程向导-选择文本类型"));
    setFinalPage(true);
    auto* pLayout = new QVBoxLayout(this);
    auto* pChoice = new QHBoxLayout;
    pChoice->addWidget(new QLabel(QStringLiteral("文本显示器型号:"), this));
    pChoice->addWidget(m_pCombo, 1);
    pLayout->addLayout(pChoice);
    // The loop variable is a reference to the pointer, so the new labels land in m_Info and
    // ShowModel can fill them later.
    for (QLabel*& pLine : m_Info) {
        pLine = new QLabel(this);
        pLayout->addWidget(pLine);
    }
    pLayout->addStretch();

    QStringList descriptions;
    ListModelDescriptions(descriptions);
    // The items have to keep the order of the descriptions, because OnModelSelected passes the
    // combo's index to LoadModelByIndex.
    m_pCombo->addItems(descriptions);
    // activated fires for a choice by the user and not for setCurrentIndex. That is why the first
    // model is loaded by an explicit call below, and why the combo can be set back without calling
    // the slot again.
    connect(m_pCombo, &QComboBox::activated, this, &CNewProjectHmi::OnModelSelected);
    // With no models m_pModel stays null, which keeps the page incomplete.
    if (descriptions.isEmpty()) {
        m_Info[0]->setText(LoadResString(kIdsNoModelInstalled));
        return;
    }
    m_pCombo->setCurrentIndex(0);
    OnModelSelected();
}

CNewProjectHmi::~CNewProjectHmi() = default;

void CNewProjectHmi::OnModelSelected()
{
    // Loads into a new object, so a failed load leaves the model chosen before intact, together
    // with its description lines.
    auto pModel = std::make_unique<CHardwareModel>();
    if (!LoadModelByIndex(pModel.get(), m_pCombo->currentIndex())) {
        // The combo shows the model that stays chosen.
        m_pCombo->setCurrentIndex(m_nModelIndex);
        return;
    }
    m_pModel = std::move(pModel);
    m_nModelIndex = m_pCombo->currentIndex();
    ShowModel();
    emit completeChanged();
}

void CNewProjectHmi::ShowModel()
{
    const CHardwareModel& model = *m_pModel;
    m_Info[0]->setText(FormatWithArg(kIdsModelName, model.name));
    m_Info[1]->setText(FormatWithArg(kIdsScreenSize, model.size));
    m_Info[2]->setText(FormatResStringWithArgs(kIdsResolution, model.resolution_x, model.resolution_y));
    // Palette 1 is monochrome; other values are used as a bit depth, so 8 gives 1 << 8 = 256
    // colours. The bound of 0 to 30 keeps the shift inside a positive int.
    m_Info[3]->setText(model.palette == 1 ? LoadResString(kIdsMonochrome)
                                          : FormatResStringWithArg(kIdsColours, 1 << qBound(0, model.palette, 30)));
    m_Info[4]->setText(FormatResStringWithArg(kIdsKeys, model.key));
    m_Info[5]->setText(LoadResString(model.touch ? kIdsTouch : kIdsNoTouch));
    m_Info[6]->setText(LoadResString(model.encoder ? kIdsEncoder : kIdsNoEncoder));
    // A model with more ports than lines shows no port lines at all, not just the first four.
    const bool bPortLines = !model.ports.isEmpty() && model.ports.size() <= kPortLines;
    for (int i = 0; i < kPortLines; ++i)
        m_Info[7 + i]->setText(bPortLines && i < model.ports.size() ? PortLine(model.ports[i]) : QString());
}

void CNewProjectHmi::SaveModelId(CRH450Project& a_Project) const
{
    // Without a chosen model the project keeps the id it has.
    if (m_pModel != nullptr)
        a_Project.SetModelId(m_pModel->id);
}

bool CNewProjectHmi::isComplete() const
{
    return m_pModel != nullptr;
}

// --------------------------------------------------------------- ports page

CNewProjectPlc::CNewProjectPlc(CNewProjectWizard* a_pWizard)
    : QWizardPage(a_pWizard),
      m_pWizard(a_pWizard),
      m_pTabs(new QTabBar(this)),
      m_pPanels(new QStackedWidget(this)),
      m_pCanPanel(new CCanPortDlg(m_pPanels)),
      m_pNoPanel(new QWidget(m_pPanels))
{
    setTitle(QStringLiteral("新建工程向导-选择通讯协议"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pTabs);
    pLayout->addWidget(m_pPanels, 1);
    m_pPanels->setFrameShape(QFrame::StyledPanel);
    // The panels are stored by port id and not by tab position; a tab reaches its panel through
    // the model's port list.
    for (int port = 0; port < int(m_SerialPanels.size()); ++port) {
        m_SerialPanels[port] = new CPortProtocolDlg(port, m_pPanels);
        // Plain widget flags make the panel sit inside the stack instead of opening as a window of
        // its own.
        m_SerialPanels[port]->setWindowFlags(Qt::Widget);
        m_pPanels->addWidget(m_SerialPanels[port]);
    }
    m_pCanPanel->setWindowFlags(Qt::Widget);
    m_pPanels->addWidget(m_pCanPanel);
    // An empty page, shown when the current tab has no panel to offer.
    m_pPanels->addWidget(m_pNoPanel);
    m_pPanels->setCurrentWidget(m_pNoPanel);
    connect(m_pTabs, &QTabBar::currentChanged, this, &CNewProjectPlc::ShowPortPanel);
}

// In settings mode the model is that of the open project's hardware and the model page is ignored.
// Otherwise it is the model page's choice, which may be null.
const CHardwareModel* CNewProjectPlc::GetModel() const
{
    if (m_pWizard->IsSettingsMode())
        return &CurrentHardwareModel();
    return m_pWizard->ModelPageWidget()->GetModel();
}

void CNewProjectPlc::initializePage()
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        if (m_pWizard->IsSettingsMode())
            if (const CRH450Project* pProject = GetActiveProject())
                LoadPortSettings(*pProject);
    }
    const QSignalBlocker blocker(m_pTabs);
    while (m_pTabs->count() > 0)
        m_pTabs->removeTab(0);
    if (const CHardwareModel* pModel = GetModel())
        for (const HardwarePort& port : pModel->ports)
            m_pTabs->addTab(port.devicename);
    // Tabs added while the page is hidden do not ask the layout for room.
    m_pTabs->updateGeometry();
    const int start = GetEditorHost() != nullptr ? GetEditorHost()->GetStartPort() : 0;
    m_pTabs->setCurrentIndex(start >= 0 && start < m_pTabs->count() ? start : 0);
    ShowPortPanel();
}

// Goes from tab to model port and from its id to the panel. In a model whose two ports have ids 0
// and 3, tab 1 shows the CAN panel.
void CNewProjectPlc::ShowPortPanel()
{
    const CHardwareModel* pModel = GetModel();
    const int tab = m_pTabs->currentIndex();
    // Set first, so the early return and an unknown port id both leave the empty page showing.
    m_pPanels->setCurrentWidget(m_pNoPanel);
    if (pModel == nullptr || tab < 0 || tab >= pModel->ports.size())
        return;
    const HardwarePort& port = pModel->ports[tab];
    if (port.id >= 0 && port.id < int(m_SerialPanels.size())) {
        m_SerialPanels[port.id]->SetModelPort(port);
        m_pPanels->setCurrentWidget(m_SerialPanels[port.id]);
    } else if (port.id == kCanPort) {
        m_pPanels->setCurrentWidget(m_pCanPanel);
    }
}

// Copies the panels into the project and returns false as soon as one refuses. By then ports may
// already be switched off or overwritten, which is why callers try it on a scratch project first.
bool CNewProjectPlc::SavePortSettings(CRH450Project& a_Project)
{
    // Starts with the ports switched off, so a port that the model lacks does not stay enabled
    // from earlier settings.
    for (int port = 0; port < CRH450Project::kSerialPortCount; ++port)
        a_Project.GetPort(port)->m_Enabled = 0;
    a_Project.GetCanPort().m_Enabled = 0;
    const CHardwareModel* pModel = GetModel();
    // Finish can be pressed before this page was opened. That is a valid answer and leaves the
    // ports disabled.
    if (!m_bInitialised || pModel == nullptr)
        return true;
    for (const HardwarePort& port : pModel->ports) {
        if (port.id >= 0 && port.id < int(m_SerialPanels.size())) {
            CPortProtocolDlg* pPanel = m_SerialPanels[port.id];
            // The panel may still be set up for a model chosen earlier, so it gets the current
            // port before it is read.
            pPanel->SetModelPort(port);
            if (!pPanel->SavePortSettings(*a_Project.GetPort(port.id)))
                return false;
        } else if (port.id == kCanPort && !m_pCanPanel->SavePortSettings(a_Project.GetCanPort())) {
            return false;
        }
    }
    // The panel of the shown tab gets back the comm types of its own port.
    ShowPortPanel();
    return true;
}

void CNewProjectPlc::LoadPortSettings(const CRH450Project& a_Project)
{
    const CHardwareModel* pModel = GetModel();
    if (pModel == nullptr)
        return;
    for (const HardwarePort& port : pModel->ports) {
        // Ports without a serial panel are passed over, which also keeps the array index in range.
        if (port.id < 0 || port.id >= int(m_SerialPanels.size()))
            continue;
        m_SerialPanels[port.id]->SetModelPort(port);
        m_SerialPanels[port.id]->LoadPortSettings(a_Project);
    }
}

// ------------------------------------------------------------------- wizard

CNewProjectWizard::CNewProjectWizard(QWidget* a_pParent)
    : QWizard(a_pParent),
      m_pName(new CNewProjectName(this)),
      m_pHmi(new CNewProjectHmi(this)),
      m_pPlc(new CNewProjectPlc(this))
{
    setWizardStyle(QWizard::ClassicStyle);
    // Shows Finish from the first page on; the pages mark themselves as final so that it can also
    // be used there.
    setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setPage(NamePage, m_pName);
    setPage(ModelPage, m_pHmi);
    setPage(PortsPage, m_pPlc);
    setStartId(NamePage);
}

CNewProjectWizard::~CNewProjectWizard() = default;

// Records the ports as they are before editing, for FinishSettings to compare with. It also
// decides the start page and the source of the model, so it has to come before the wizard is
// shown.
void CNewProjectWizard::EnterSettingsMode(const CRH450Project& a_Project)
{
    m_bSettingsMode = true;
    setWindowTitle(LoadResString(kIdsChangeProtocolCaption));
    m_pPlc->setTitle(LoadResString(kIdsChangeProtocolTitle));
    for (int port = 0; port < kPortCount; ++port) {
        const CPortState state = PortState(a_Project, port);
        m_Snapshot[port] = {state.m_Enabled, state.m_ProtocolId};
    }
    setStartId(PortsPage);
}

// Both OK and cancel arrive here. Cancel goes straight to the base class; on OK a failing Finish
// returns before it, and the wizard stays open with its entries.
void CNewProjectWizard::done(int a_Result)
{
    if (a_Result == QDialog::Accepted && !Finish())
        return;
    QWizard::done(a_Result);
}

bool CNewProjectWizard::Finish()
{
    return m_bSettingsMode ? FinishSettings() : FinishNewProject();
}

// An existing folder is accepted as it is. The flag is set just for a folder made here, so
// RemoveCreatedFolder leaves a folder that was there before alone.
bool CNewProjectWizard::CreateLocationFolder()
{
    const QString location = m_pName->GetLocation();
    if (QFileInfo(location).isDir())
        return true;
    if (!CreateDirectoryIfMissing(location)) {
        ShowMessage(FormatWithArg(kIdsFolderNotCreated, QDir::toNativeSeparators(location)));
        return false;
    }
    m_bCreatedFolder = true;
    return true;
}

void CNewProjectWizard::RemoveCreatedFolder()
{
    if (!m_bCreatedFolder)
        return;
    const QString location = m_pName->GetLocation();
    if (!RemoveDirectoryIfPresent(location)) {
        ShowMessage(FormatWithArg(kIdsFolderNotRemoved, QDir::toNativeSeparators(location)));
        // The flag stays set when the removal fails, so a later call tries again.
        return;
    }
    m_bCreatedFolder = false;
}

// Goes from checks without side effects to the steps that write to disk. A false return at any
// stage brings the user back to the wizard.
bool CNewProjectWizard::FinishNewProject()
{
    if (m_pHmi->GetModel() == nullptr) {
        ShowMessage(LoadResString(kIdsNoModelInstalled));
        return false;
    }
    // The panels are asked before anything is created on disk.
    {
        CRH450Project scratch;
        if (!m_pPlc->SavePortSettings(scratch))
            return false;
    }
    QStringList descriptions;
    ListModelDescriptions(descriptions);
    // With a single installed model there was nothing to choose, so the question is left out.
    if (descriptions.size() > 1 && AskYesNo(LoadResString(kIdsModelIsFinal)) != EPromptAnswer::Yes)
        return false;
    const QString projectPath = QDir(m_pName->GetLocation()).filePath(m_pName->GetName() + QStringLiteral(".QVP"));
    switch (CreateFromTemplate(projectPath)) {
    case 0:
        return true;
    case 1:
        return false;
    default:
        return FinishFreshProject();
    }
}

int CNewProjectWizard::CreateFromTemplate(const QString& a_ProjectPath)
{
    const CHardwareModel* pModel = m_pHmi->GetModel();
    if (pModel == nullptr)
        return 1;
    const QString templatePath = LibraryPath(QStringLiteral("hardware/") + pModel->name + QStringLiteral(".QVT"));
    if (!QFileInfo(templatePath).isFile())
        return 2;
    if (!m_pName->CheckProjectDir() || !CreateLocationFolder())
        return 1;
    CEditorHost* pHost = GetEditorHost();
    if (pHost == nullptr || !pHost->OpenTemplateProject(templatePath, a_ProjectPath)) {
        RemoveCreatedFolder();
        return 1;
    }
    CRH450Project* pProject = GetActiveProject();
    if (pProject == nullptr || !m_pPlc->SavePortSettings(*pProject))
        return 1;
    // The template's passwords are no one's: the user's default replaces them.
    pProject->GetGlobalSetting().FillLevelPasswords(DefaultLevelPassword::Get());
    pProject->LoadPortConfigs();
    NotifyActiveView(ENotifyMessage::RebuildTree);
    pHost->Commands().Execute(kCmdSaveProject);
    return 0;
}

bool CNewProjectWizard::FinishFreshProject()
{
    auto pProject = std::make_unique<CRH450Project>();
    if (!m_pName->SetProjectPath(*pProject))
        return false;
    m_pHmi->SaveModelId(*pProject);
    if (!m_pPlc->SavePortSettings(*pProject) || !CreateLocationFolder())
        return false;
    // The frame takes the project whatever it answers.
    if (GetEditorHost() == nullptr)
        return false;
    if (SendToMainWnd(ENotifyMessage::ProjectCreated, reinterpret_cast<quintptr>(pProject.release())) != 0)
        return true;
    RemoveCreatedFolder();
    return false;
}

// Works out from a trial save which ports changed, asks for confirmation if there are any, and
// only then writes to the open project.
bool CNewProjectWizard::FinishSettings()
{
    CRH450Project* pProject = GetActiveProject();
    if (pProject == nullptr)
        return false;
    std::array<bool, kPortCount> flags{};
    bool bAnyFlag = false;
    {
        CRH450Project scratch;
        if (!m_pPlc->SavePortSettings(scratch))
            return false;
        // A port switched on or off, or one that stayed on with another protocol.
        for (int port = 0; port < kPortCount; ++port) {
            const CPortState now = PortState(scratch, port);
            const CPortSnapshot& before = m_Snapshot[port];
            // Protocol 5 to 7 on an enabled port sets the flag, and so does switching it off. A
            // new protocol on a port that was and stays off does not. The tests against 0 make
            // different nonzero enabled values equal.
            flags[port] = (now.m_Enabled != 0) != (before.m_Enabled != 0) ||
                          (before.m_Enabled != 0 && now.m_ProtocolId != before.m_ProtocolId);
            bAnyFlag = bAnyFlag || flags[port];
        }
    }
    // Asked before the open project is touched, so a refusal leaves it as it was. Changes that set
    // no flag, such as other values of the same protocol, go through without the question.
    if (bAnyFlag && Prompts().MessageBox(LoadResString(kIdsResetChangedPorts), LoadResString(kIdsConfirmCaption),
                                         EPromptButtons::YesNo, EPromptIcon::Question) != EPromptAnswer::Yes)
        return false;
    // The same panels are saved a second time, now into the real project.
    if (!m_pPlc->SavePortSettings(*pProject))
        return false;
    pProject->LoadPortConfigs();
    if (bAnyFlag) {
        // The flags are not passed as arguments, so they are cleared and set for the four ports
        // before the reset is called.
        ClearPortResetFlags();
        for (int port = 0; port < kPortCount; ++port)
            SetPortResetFlag(port, flags[port]);
        pProject->ResetPortAddresses();
    }
    // Marked as modified even without a flag, because the save may have changed other port values.
    SetActiveDocModified(true);
    NotifyActiveView(ENotifyMessage::RebuildTree);
    return true;
}
