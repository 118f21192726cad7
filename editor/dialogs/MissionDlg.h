#pragma once
// The touch-panel transfer dialog ("Mission"): upload a data file from a
// touch panel or download one to it through a PC serial port, with the
// outside transfer tool. 确定 starts the task; while the tool runs the dialog
// shows that it waits and goes on painting, 停止 ends the tool, and the dialog
// stays open for the next task until 退出 (which ends a tool still running).
//
//     CMissionDlg dialog(*BuildCommandsOf(frame), &frame);
//     dialog.exec();
#include <QDialog>

#include <memory>

class CChildPrograms;
class CRunningProgram;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CMissionDlg : public QDialog {
    Q_OBJECT
public:
    enum EDirection { Upload = 0, Download = 1 };

    explicit CMissionDlg(CChildPrograms& a_Commands, QWidget* a_pParent = nullptr);
    ~CMissionDlg() override;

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
    QWidget* WaitRow() const { return m_pWaitRow; }
    QPushButton* StopButton() const { return m_pStop; }
    // Whether the tool of the last task still runs.
    bool IsWaiting() const { return m_pTool != nullptr; }

    // Chooses the target file; a name that does not exist is created empty.
    void OnBrowse();
    // Starts the task and stays open.
    void OnRun();
    // Ends the running tool.
    void OnStop();
    void reject() override;

private:
    void OnToolFinished();
    void ShowWaiting(bool a_bWaiting);

    CChildPrograms& m_Commands;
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
    QWidget* m_pWaitRow;
    QPushButton* m_pStop;
    QList<QWidget*> m_TaskInputs;  // locked while the tool runs
    std::unique_ptr<CRunningProgram> m_pTool;
};
