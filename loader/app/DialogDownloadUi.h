#pragma once

#include "loader/app/DialogBridge.h"
#include "loader/core/DownloadUi.h"
#include "loader/core/LoaderMessages.h"

#include <QString>

// The download flow's view of the dialog, called on the worker thread.
class CDialogDownloadUi : public CDownloadUi {
public:
    CDialogDownloadUi(CDialogBridge& a_Bridge, ELoaderProgram a_Program);

    void ShowMessage(const CDownloadMessage& a_Message) override;
    void SetProgressText(const std::string& a_Text) override;
    void SetProgressRange(int a_Lower, int a_Upper) override;
    void SetProgressPos(int a_Pos) override;
    void StepProgress() override;

    // The text a message box shows for a_Message in this program.
    static QString MessageText(const CDownloadMessage& a_Message, ELoaderProgram a_Program);

private:
    CDialogBridge& m_Bridge;
    ELoaderProgram m_Program;
};
