#pragma once
// The panels of the ports page: a serial port's protocol (maker and protocol
// from the installed library), line settings, station and the advanced
// values; and the CAN port's panel, which has no controls. Each reads a
// project's port record and writes it back when the wizard says so.
//
//     CPortProtocolDlg panel(0, pTabs);
//     panel.SetModelPort(model.ports[0]);      // the comm types the port offers
//     panel.LoadPortSettings(project);
//     if (!panel.SavePortSettings(*project.GetPort(0))) ...
#include "editor/controls/NoReturnDlg.h"
#include "model/ports/CommAdvancedParams.h"

#include <array>
#include <memory>

class CNumEdit;
class CPLCConfig;
class CPortCan;
class CPortCom;
class CRH450Project;
class QComboBox;
class QLabel;
class QPushButton;
struct HardwarePort;

class CPortProtocolDlg : public CNoReturnDlg {
    Q_OBJECT
public:
    static constexpr int kCompatibleLines = 7;

    CPortProtocolDlg(int a_Port, QWidget* a_pParent = nullptr);
    ~CPortProtocolDlg() override;

    int GetPort() const { return m_nPort; }
    bool IsInUse() const { return m_bInUse; }
    // The description of the chosen protocol; null until one loaded.
    const CPLCConfig* GetConfig() const { return m_pConfig.get(); }
    const CommAdvancedParams& WorkingValues() const { return m_Values; }
    const CommAdvancedParams& DefaultValues() const { return m_Defaults; }

    // The comm types that the model's port offers; the one shown stays when
    // the port offers it.
    void SetModelPort(const HardwarePort& a_Port);
    // Writes the panel into the record: only the enabled flag 0 when unused.
    // False, record untouched, without a loaded protocol description.
    bool SavePortSettings(CPortCom& a_Record);
    // Shows the project's record of this panel's port.
    void LoadPortSettings(const CRH450Project& a_Project);

    // The user's choices (the combo handlers).
    void OnCategoryChanged();
    void OnModelChanged();
    void OnRestoreDefaults();
    void OnAdvanced();

    QComboBox* CategoryCombo() const { return m_pCategory; }
    QComboBox* ModelCombo() const { return m_pModel; }
    QComboBox* CommTypeCombo() const { return m_pCommType; }
    QComboBox* BaudCombo() const { return m_pBaud; }
    QComboBox* DataBitCombo() const { return m_pDataBits; }
    QComboBox* ParityCombo() const { return m_pParity; }
    QComboBox* StopBitCombo() const { return m_pStopBits; }
    CNumEdit* StationEdit() const { return m_pStation; }
    QPushButton* AdvancedButton() const { return m_pAdvanced; }
    QLabel* CompatibleLine(int a_Line) const { return m_Compatible[a_Line]; }

private:
    // Loads protocol a_Model of maker position a_Category (0 is "(未使用)")
    // and shows it; on failure the combos go back to what was shown before.
    bool ChooseProtocol(int a_Category, int a_Model);
    void ShowCategory(int a_Category, int a_Model);
    void EnableControls(bool a_bEnable);
    void ShowCompatibleModels();
    bool HasStation() const;

    int m_nPort;
    bool m_bInUse = false;
    std::unique_ptr<CPLCConfig> m_pConfig;
    CommAdvancedParams m_Values;
    CommAdvancedParams m_Defaults;
    // What the combos showed after the last accepted choice.
    int m_nShownCategory = 0;
    int m_nShownModel = -1;

    QComboBox* m_pCategory;
    QComboBox* m_pModel;
    QComboBox* m_pCommType;
    QComboBox* m_pBaud;
    QComboBox* m_pDataBits;
    QComboBox* m_pParity;
    QComboBox* m_pStopBits;
    QLabel* m_pStationLabel;
    CNumEdit* m_pStation;
    QPushButton* m_pRestore;
    QPushButton* m_pAdvanced;
    std::array<QLabel*, kCompatibleLines> m_Compatible{};
};

// The CAN port's panel: the editor never puts the CAN port in use.
class CCanPortDlg : public CNoReturnDlg {
    Q_OBJECT
public:
    explicit CCanPortDlg(QWidget* a_pParent = nullptr) : CNoReturnDlg(a_pParent) {}

    bool SavePortSettings(CPortCan& a_Record);
};
