#pragma once
// The new-project wizard: the project's name and folder, the panel model of
// the installed library and the protocol of each of the model's ports. Finish
// (offered on every page) copies the model's template and opens the copy, or
// builds a fresh project and hands it to the main frame. Opened on the ports
// page alone it is the communication-settings command of the open project:
// it writes the port choices back and, after asking, resets every address on
// a port that was switched on or off or got another protocol.
//
//     CNewProjectWizard wizard(pWindow);  // the new-project command
//     wizard.EnterSettingsMode(project);  // the communication-settings command
//     wizard.exec();
#include <QString>
#include <QWizard>
#include <QWizardPage>

#include <array>
#include <memory>

class CCanPortDlg;
class CHardwareModel;
class CPortProtocolDlg;
class CRH450Project;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

// The folder new projects are proposed in: "projects" under the user's
// documents folder.
QString DefaultProjectsFolder();

// Name and folder ("新建工程向导-工程名称").
class CNewProjectName : public QWizardPage {
    Q_OBJECT
public:
    explicit CNewProjectName(QWidget* a_pParent = nullptr);

    // The name without its surrounding blanks.
    QString GetName() const;
    // The project folder: the chosen parent folder and the name.
    QString GetLocation() const;
    const QString& GetParentFolder() const { return m_ParentFolder; }
    void SetParentFolder(const QString& a_Folder);

    QLineEdit* NameEdit() const { return m_pName; }
    QLineEdit* LocationEdit() const { return m_pLocation; }
    QLabel* NoModelLine() const { return m_pNoModel; }

    // The name is one folder name; an existing project folder is used only
    // after the question; the parent folder must exist.
    bool CheckProjectDir();
    // CheckProjectDir, then the project's path "<folder>/<name>.QVP".
    bool SetProjectPath(CRH450Project& a_Project);

    bool isComplete() const override;

private:
    void OnNameEdited();
    void OnNameFinished();
    void OnBrowse();
    void UpdateLocation();

    QLineEdit* m_pName;
    QLineEdit* m_pLocation;
    QPushButton* m_pBrowse;
    QLabel* m_pNoModel;
    QString m_ParentFolder;
    QString m_OfferedFolder;  // made when accepted while it is missing
};

// The panel model ("新建工程向导-选择文本类型").
class CNewProjectHmi : public QWizardPage {
    Q_OBJECT
public:
    static constexpr int kInfoLines = 11;

    explicit CNewProjectHmi(QWidget* a_pParent = nullptr);
    ~CNewProjectHmi() override;

    // The chosen model; null when none loaded.
    CHardwareModel* GetModel() const { return m_pModel.get(); }
    void SaveModelId(CRH450Project& a_Project) const;

    QComboBox* ModelCombo() const { return m_pCombo; }
    QLabel* InfoLine(int a_Line) const { return m_Info[a_Line]; }
    // Loads the model at the combo's selection; a model that does not load
    // leaves the previous one and its texts.
    void OnModelSelected();

    bool isComplete() const override;

private:
    void ShowModel();

    QComboBox* m_pCombo;
    std::array<QLabel*, kInfoLines> m_Info{};
    std::unique_ptr<CHardwareModel> m_pModel;
    int m_nModelIndex = -1;  // the combo item of m_pModel
};

class CNewProjectWizard;

// The protocol of each port ("新建工程向导-选择通讯协议").
class CNewProjectPlc : public QWizardPage {
    Q_OBJECT
public:
    explicit CNewProjectPlc(CNewProjectWizard* a_pWizard);

    // The open project's model in settings mode, else the model page's.
    const CHardwareModel* GetModel() const;
    bool IsInitialised() const { return m_bInitialised; }

    // All four ports off, then each port of the model from its panel; false
    // when a panel cannot save. Untouched panels (the page never shown) leave
    // every port off.
    bool SavePortSettings(CRH450Project& a_Project);
    void LoadPortSettings(const CRH450Project& a_Project);
    // Shows the panel of the selected tab's port.
    void ShowPortPanel();

    QTabBar* Tabs() const { return m_pTabs; }
    CPortProtocolDlg* SerialPanel(int a_Port) const { return m_SerialPanels[a_Port]; }
    CCanPortDlg* CanPanel() const { return m_pCanPanel; }

    void initializePage() override;

private:
    CNewProjectWizard* m_pWizard;
    QTabBar* m_pTabs;
    QStackedWidget* m_pPanels;
    std::array<CPortProtocolDlg*, 3> m_SerialPanels{};
    CCanPortDlg* m_pCanPanel;
    QWidget* m_pNoPanel;
    bool m_bInitialised = false;
};

class CNewProjectWizard : public QWizard {
    Q_OBJECT
public:
    enum EPage { NamePage, ModelPage, PortsPage };

    explicit CNewProjectWizard(QWidget* a_pParent = nullptr);
    ~CNewProjectWizard() override;

    // The communication settings of the open project: only the ports page,
    // filled from the project, which Finish writes back.
    void EnterSettingsMode(const CRH450Project& a_Project);
    bool IsSettingsMode() const { return m_bSettingsMode; }

    CNewProjectName* NamePageWidget() const { return m_pName; }
    CNewProjectHmi* ModelPageWidget() const { return m_pHmi; }
    CNewProjectPlc* PortsPageWidget() const { return m_pPlc; }

    // True closes the wizard; false keeps it open as the user left it.
    bool Finish();
    // 0 the template was used, 1 stop (stay in the wizard), 2 no template for the model.
    int CreateFromTemplate(const QString& a_ProjectPath);

    void done(int a_Result) override;

private:
    struct CPortSnapshot {
        int m_Enabled = 0;
        int m_ProtocolId = 0;
    };

    bool FinishNewProject();
    bool FinishFreshProject();
    bool FinishSettings();
    // Creates the project folder unless it exists; 257 when it cannot be made.
    bool CreateLocationFolder();
    // Removes the project folder when this wizard made it (only when empty).
    void RemoveCreatedFolder();

    CNewProjectName* m_pName;
    CNewProjectHmi* m_pHmi;
    CNewProjectPlc* m_pPlc;
    bool m_bSettingsMode = false;
    std::array<CPortSnapshot, 4> m_Snapshot{};
    bool m_bCreatedFolder = false;
};
