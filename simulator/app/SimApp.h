#pragma once

#include "simulator/app/SimDlg.h"
#include "simulator/core/platform/SystemPlatform.h"
#include "simulator/core/runtime/PanelModel.h"
#include "simulator/core/runtime/SimRuntime.h"

#include <QStringList>

#include <memory>

class CSimPrompt;

// The simulator program: reads the argument list, starts the run-time on the
// image, then opens the window with the panel picture.
class CSimApp {
public:
    // The process's exit code after a picture or an image that could not be used.
    static constexpr int kExitFailed = 1;

    explicit CSimApp(CSimPrompt& a_Prompt);
    ~CSimApp();

    // a_Args are the arguments behind the program name; the picture is taken
    // from a_ProgramDir. False when the picture cannot be shown: the message
    // has been given and the process ends with kExitFailed.
    bool Start(const QStringList& a_Args, const QString& a_ProgramDir);
    // The exit code once the window has closed: kExitFailed when the image
    // was missing or refused (the panel ran on an empty one), else 0.
    int ExitCode() const;

    CSimRuntime& GetRuntime() { return m_Runtime; }
    const CPanelModel& GetModel() const { return m_Model; }
    const std::string& GetImagePath() const { return m_ImagePath; }
    // The window; null until Start has opened it.
    CSimDlg* GetWindow() { return m_Window.get(); }

private:
    CSimPrompt& m_Prompt;
    CSystemPlatform m_Platform;
    CSimRuntime m_Runtime;
    CPanelModel m_Model;
    std::string m_ImagePath;
    std::unique_ptr<CSimDlg> m_Window;
};
