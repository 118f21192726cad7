#pragma once
// The global settings dialog ("全局设定"): the start-up and password screens,
// the screen saver and the password asked after it, key beep, byte order,
// focus display, the common screen, the PLC's control of the screen number
// through a control address, and the eight level passwords. It edits the
// project's settings on OK only; Cancel asks before it gives changes up.
//
//     CGlobalSetDlg dialog(*pProject, &frame);
//     dialog.exec();                 // OK writes the settings and marks the document modified
#include "model/address/Addr.h"

#include <QDialog>
#include <QString>

#include <array>

class CAddressDlg;
class CGlobalSetting;
class CRegisterEdit;
class CRH450Project;
class QCheckBox;
class QComboBox;
class QRadioButton;

class CGlobalSetDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLevelCount = 8;
    static constexpr quint32 kMaxPassword = 999999999;

    explicit CGlobalSetDlg(CRH450Project& a_Project, QWidget* a_pParent = nullptr);

    // Between the project's settings and the controls.
    void LoadSettings();
    void SaveSettings();

    void accept() override;
    // Asks whether to give up the changes; No keeps the dialog open.
    void reject() override;

    QComboBox* InitialScreenCombo() const { return m_pInitialScreen; }
    QComboBox* PasswordScreenCombo() const { return m_pPasswordScreen; }
    QCheckBox* CommonScreenCheck() const { return m_pCommonCheck; }
    QComboBox* CommonScreenCombo() const { return m_pCommonScreen; }
    QComboBox* SaverTimeCombo() const { return m_pSaverTime; }
    QRadioButton* SaverShowScreenRadio() const { return m_pSaverShowScreen; }
    QRadioButton* SaverBacklightRadio() const { return m_pSaverBacklight; }
    QComboBox* SaverScreenCombo() const { return m_pSaverScreen; }
    QCheckBox* PasswordOnResumeCheck() const { return m_pPasswordOnResume; }
    QComboBox* PasswordLevelCombo() const { return m_pPasswordLevel; }
    QCheckBox* BuzzerMuteCheck() const { return m_pBuzzerMute; }
    QCheckBox* SwapWordsCheck() const { return m_pSwapWords; }
    QComboBox* FocusDisplayCombo() const { return m_pFocusDisplay; }
    QCheckBox* AutoChangeCheck() const { return m_pAutoChange; }
    QCheckBox* ReportCheck() const { return m_pReport; }
    CAddressDlg* AddressPage() const { return m_pAddressPage; }
    // a_Level 0-7 for levels 1-8.
    CRegisterEdit* PasswordEdit(int a_Level) const { return m_Passwords[a_Level]; }

private:
    void UpdateEnabling();
    void RefreshCaptions();
    // Takes the password fields; false, the cause shown and nothing taken,
    // when one is not a number or out of range.
    bool ReadPasswords();

    CRH450Project& m_Project;
    // The control address as edited; written back on OK.
    CAddr m_ControlAddr;
    std::array<quint32, kLevelCount> m_LevelPasswords{};
    QString m_AutoChangeCaption;
    QString m_ReportCaption;

    QComboBox* m_pInitialScreen;
    QComboBox* m_pPasswordScreen;
    QCheckBox* m_pCommonCheck;
    QComboBox* m_pCommonScreen;
    QComboBox* m_pSaverTime;
    QRadioButton* m_pSaverShowScreen;
    QRadioButton* m_pSaverBacklight;
    QComboBox* m_pSaverScreen;
    QCheckBox* m_pPasswordOnResume;
    QComboBox* m_pPasswordLevel;
    QCheckBox* m_pBuzzerMute;
    QCheckBox* m_pSwapWords;
    QComboBox* m_pFocusDisplay;
    QCheckBox* m_pAutoChange;
    QCheckBox* m_pReport;
    CAddressDlg* m_pAddressPage;
    std::array<CRegisterEdit*, kLevelCount> m_Passwords{};
};
