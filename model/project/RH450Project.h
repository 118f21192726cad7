#pragma once
// The whole project: the panel model it targets, its three serial ports and
// its CAN port, its languages, its screens (kept in ascending number, owned),
// global settings, alarms, data transfers and bitmap library, and the file
// names derived from where it is stored.
//
// Project file record (after the class record of "CRH450Project", schema 1):
//
//     DWORD version 5
//     DWORD oldest program version that reads the file, 5   (version 3 on)
//     DWORD model id
//     DWORD label flag                                      (version 2 on)
//     serial ports 0, 1, 2, the CAN port, the languages
//     the screens as an object list, global settings, alarms
//     the bitmap library                                    (version 4 on)
//     the data transfers                                    (version 5 on)
#include "model/address/Addr.h"
#include "model/alarm/AlarmTable.h"
#include "model/archive/RuntimeClass.h"
#include "model/bitmaplib/SingleColorBitmapLib.h"
#include "model/frame/HMIFrame.h"
#include "model/lang/LangDefine.h"
#include "model/ports/PortCan.h"
#include "model/ports/PortCom.h"
#include "model/project/TrendSampleTable.h"
#include "model/settings/GlobalSetting.h"
#include "model/transfer/DataTransferTable.h"
#include "model/util/XmlPersist.h"

#include <QString>

#include <array>
#include <exception>
#include <memory>
#include <vector>

// Loading stops with this when the file was written by a newer program;
// what() is the message for the user.
class CProjectTooNewException : public std::exception {
public:
    CProjectTooNewException();
    const char* what() const noexcept override { return m_Message.constData(); }
    QString GetMessage() const { return QString::fromUtf8(m_Message); }

private:
    QByteArray m_Message;
};

// Refusal of a port swap outside the serial ports.
class CPortSwapException : public std::exception {
public:
    const char* what() const noexcept override { return "Only can switch COM0~2"; }
};

class CRH450Project : public CObject, public IXmlPersist, public IProjectPorts {
    DECLARE_SERIAL(CRH450Project)
public:
    using ScreenList = std::vector<std::unique_ptr<CHMIFrame>>;
    static constexpr int kSerialPortCount = 3;
    static constexpr quint32 kFileVersion = 5;
    // The oldest program version that reads what this one writes, and the
    // newest whose files this one reads.
    static constexpr quint32 kReaderVersion = 5;

    // Ports 0-3 disabled, one language, no screens, labels shown, no paths.
    CRH450Project();
    ~CRH450Project() override;

    void Serialize(CArchive& a_Archive) override;

    // File names: the name is the file's name up to its last '.', the compile
    // file "<folder>/<name>.bin~".
    void SetProjectPath(const QString& a_Path);
    const QString& GetPath() const { return m_Path; }
    const QString& GetName() const { return m_Name; }
    const QString& GetBinPath() const { return m_BinPath; }
    // "<folder>/image".
    QString GetImageFolder() const;

    // Screens.
    CHMIFrame* FindScreen(quint16 a_Number) const;
    // False (the screen is dropped) when its number is taken; else the list
    // takes it and is sorted again.
    bool AddScreen(std::unique_ptr<CHMIFrame> a_pScreen);
    // Removes and deletes a screen of the list; false for any other.
    bool RemoveScreen(const CHMIFrame* a_pScreen);
    CHMIFrame* GetPrevScreen(const CHMIFrame* a_pScreen) const;
    CHMIFrame* GetNextScreen(const CHMIFrame* a_pScreen) const;
    // The smallest number from 1 up that no screen has; from 65535 up
    // (wrapping) while old projects are imported.
    quint16 FirstFreeScreenNumber(bool a_bOldProjectMode = false) const;
    void SortScreens();
    const ScreenList& GetScreens() const { return m_Screens; }
    ScreenList& GetScreens() { return m_Screens; }

    // Ports. Serial port 0-2, null for any other number.
    CPortCom* GetPort(int a_Port);
    const CPortCom* GetPort(int a_Port) const;
    CPortCan& GetCanPort() { return m_PortCan; }
    const CPortCan& GetCanPort() const { return m_PortCan; }
    bool IsPortEnabled(int a_Port) const override;
    // Every address on a port flagged for reset becomes an address of the
    // panel's own registers; the view refreshes its panels.
    void ResetPortAddresses();
    // Exchanges two serial ports: every address follows its port, the two
    // port records exchange their settings. Throws CPortSwapException, with
    // nothing changed, for a port outside 0-2.
    void SwapSerialPorts(int a_PortA, int a_PortB);
    // Loads the protocols of the four ports into the process-wide descriptions.
    void LoadPortConfigs() const;

    int GetModelId() const { return m_ModelId; }
    void SetModelId(int a_ModelId) { m_ModelId = a_ModelId; }
    bool GetShowLabels() const { return m_bShowLabels; }
    void SetShowLabels(bool a_bShow) { m_bShowLabels = a_bShow; }

    CLangDefine& GetLanguages() { return m_Languages; }
    const CLangDefine& GetLanguages() const { return m_Languages; }
    CGlobalSetting& GetGlobalSetting() { return m_GlobalSetting; }
    const CGlobalSetting& GetGlobalSetting() const { return m_GlobalSetting; }
    CAlarmTable& GetAlarmTable() { return m_AlarmTable; }
    const CAlarmTable& GetAlarmTable() const { return m_AlarmTable; }
    CDataTransferTable& GetDataTransferTable() { return m_DataTransferTable; }
    const CDataTransferTable& GetDataTransferTable() const { return m_DataTransferTable; }
    CSingleColorBitmapLib& GetBitmapLib() { return m_BitmapLib; }
    const CSingleColorBitmapLib& GetBitmapLib() const { return m_BitmapLib; }
    // Never stored: rebuilt from the trend graphs whenever it is used.
    CTrendSampleTable& GetTrendSampleTable() { return m_TrendSampleTable; }
    const CTrendSampleTable& GetTrendSampleTable() const { return m_TrendSampleTable; }

private:
    void Store(CArchive& a_Archive);
    void Load(CArchive& a_Archive);

    QString m_Name;
    QString m_Path;
    QString m_BinPath;
    int m_ModelId = 0;
    std::array<CPortCom, kSerialPortCount> m_Ports{CPortCom(0), CPortCom(1), CPortCom(2)};
    CPortCan m_PortCan;
    CLangDefine m_Languages;
    ScreenList m_Screens;
    CGlobalSetting m_GlobalSetting;
    CAlarmTable m_AlarmTable{&m_Languages};
    CDataTransferTable m_DataTransferTable;
    bool m_bShowLabels = true;
    CSingleColorBitmapLib m_BitmapLib;
    CTrendSampleTable m_TrendSampleTable;
};

// Makes sure every class a project file can name is in the class registry:
// the registry entries of classes in a static library are kept only when
// something refers to them.
void RegisterProjectClasses();
