#include "simulator/app/SimApp.h"

#include "simulator/app/SimPrompt.h"
#include "simulator/core/runtime/SimArguments.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

void CSimMessageBox::ShowMessage(const QString& a_Text)
{
    QMessageBox::information(nullptr, QStringLiteral("QVGui"), a_Text);
}

// m_Platform is declared ahead of m_Runtime, so it already exists when the run-time is built on
// it.
CSimApp::CSimApp(CSimPrompt& a_Prompt) : m_Prompt(a_Prompt), m_Runtime(m_Platform) {}

CSimApp::~CSimApp()
{
    // The handlers point at the window, which goes first.
    m_Platform.SetRefreshHandler({});
    m_Platform.SetBeepHandler({});
}

bool CSimApp::Start(const QStringList& a_Args, const QString& a_ProgramDir)
{
    // Arguments in the local 8-bit form, as file names are opened.
    std::vector<std::string> args;
    for (const QString& arg : a_Args)
        args.push_back(QFile::encodeName(arg).toStdString());
    const SSimArguments parsed = ParseSimArguments(args);
    m_Model = SelectPanelModel(parsed);
    m_ImagePath = parsed.m_ImagePath;

    m_Runtime.Start(m_Model.m_Lcd, m_ImagePath);

    m_Window = std::make_unique<CSimDlg>(m_Runtime, m_Model);
    m_Platform.SetRefreshHandler([window = m_Window.get()] { window->RequestRepaint(); });
    // Going through qApp makes the beep run in the application's thread, whichever thread asks for
    // it.
    m_Platform.SetBeepHandler([] { QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }); });
    m_Window->StartTimers();

    CPanelPicture picture;
    if (!picture.Load(a_ProgramDir, QFile::decodeName(m_Model.m_Picture.c_str()), m_Model.m_Lcd)) {
        m_Prompt.ShowMessage(QStringLiteral("No User Data"));
        m_Window.reset();
        return false;
    }
    // The size and outline must be set before the window appears.
    m_Window->SetPicture(picture);
    m_Window->show();
    return true;
}

int CSimApp::ExitCode() const
{
    return m_Runtime.GetImage().IsValid() ? 0 : kExitFailed;
}
