#pragma once
// The touch-panel transfer dialog ("Mission"): upload a data file from a
// touch panel or download one to it through a PC serial port, with the
// outside transfer tool. 确定 runs the task and waits for the tool; the
// dialog stays open for the next one until 退出.
//
//     CMissionDlg dialog(*BuildCommandsOf(frame), &frame);
//     dialog.exec();
#include <QDialog>

class CBuildCommands;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CMissionDlg : public QDialog {
    Q_OBJECT
public:
    enum EDirection { Upload = 0, Download = 1 };

    explicit CMissionDlg(CBuildCommands& a_Commands, QWidget* a_pParent = nullptr);

    QRadioButton* UploadRadio() const { return m_pUpload; }
    QRadioButton* DownloadRadio() const { return m_pDownload; }
    QLineEdit* FileEdit() const { return m_pFile; }
    QPushButton* BrowseButton() const { return m_pBrowse; }
    QPushButton* RunButton() const { return m_pRun; }
    QPushButton* ExitButton() const { return m_pExit; }
    QComboBox* PortCombo() const { return m_pPort; }
    QComboBox* BaudCombo() const { return m_pBaud; }
    QComboBox* DataBitsCombo() const { return m_pDataBits; }
    QComboBox* StopBitsCombo() const { return m_pStopBits; }
    QComboBox* ParityCombo() const { return m_pParity; }
    QComboBox* OptionCombo() const { return m_pOption; }

    // Chooses the target file; a name that does not exist is created empty.
    void OnBrowse();
    // Runs the task and stays open.
    void OnRun();

private:
    CBuildCommands& m_Commands;
    QRadioButton* m_pUpload;
    QRadioButton* m_pDownload;
    QLineEdit* m_pFile;
    QPushButton* m_pBrowse;
    QComboBox* m_pPort;
    QComboBox* m_pBaud;
    QComboBox* m_pDataBits;
    QComboBox* m_pStopBits;
    QComboBox* m_pParity;
    QComboBox* m_pOption;
    QPushButton* m_pRun;
    QPushButton* m_pExit;
};
