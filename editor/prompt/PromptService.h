#pragma once
// Every message box, file or folder dialog, child-program start and document
// opening of the editor goes through the installed prompt service, so that
// tests answer them from a script instead of a modal loop (a real message box
// blocks a headless test).
//
//     if (Prompts().MessageBox(LoadResString(61248), LoadResString(61247),
//                              EPromptButtons::Ok, EPromptIcon::Error) ...
//     Prompts().StartDetached(program, {"-D", "-f", packagePath});
//
//     CScriptedPrompts script;                    // in a test
//     CScopedPromptService use(&script);
//     script.QueueAnswer(EPromptAnswer::No);
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QWidget;

// YesNoDefaultNo: Enter answers No (questions before a deletion or a loss).
enum class EPromptButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class EPromptIcon { None, Information, Warning, Error, Question };
enum class EPromptAnswer { Ok, Cancel, Yes, No };

// What a file dialog shows. The filter uses Qt's form
// ("QUORIX QV5200 工程文件(*.QVP)"); several filters are separated by ";;".
struct CFileDialogRequest {
    QString m_Caption;
    QString m_Folder;    // where the dialog opens; empty: the current folder
    QString m_FileName;  // the name proposed in the name field
    QString m_Filter;
    QString m_DefaultSuffix;          // "QVP": added when the user types a name without one
    bool m_bConfirmOverwrite = true;  // save dialogs only
    bool m_bMustExist = true;         // open dialogs only: false lets a new name be chosen
};

// A program started to be waited for while the windows go on responding.
// Finished is emitted once, when it has ended; destroying it ends the program.
class CRunningProgram : public QObject {
    Q_OBJECT
public:
    virtual bool IsRunning() const = 0;
    // Ends the program: the user does not wait for it any longer.
    virtual void Stop() = 0;

signals:
    void Finished();
};

class CPromptService {
public:
    virtual ~CPromptService() = default;

    // A modal message box; an empty caption stands for the program's name.
    virtual EPromptAnswer MessageBox(const QString& a_Text, const QString& a_Caption, EPromptButtons a_Buttons,
                                     EPromptIcon a_Icon) = 0;
    // The chosen path, empty when the user cancels. Open dialogs accept only
    // existing files unless the request says otherwise.
    virtual QString GetOpenFileName(const CFileDialogRequest& a_Request) = 0;
    virtual QString GetSaveFileName(const CFileDialogRequest& a_Request) = 0;
    // The chosen folder, empty when the user cancels.
    virtual QString ChooseFolder(const QString& a_Title, const QString& a_StartFolder) = 0;
    // Starts a program with its arguments, each passed as it stands (never
    // through a shell), and does not wait for it. False when it did not start.
    virtual bool StartDetached(const QString& a_Program, const QStringList& a_Arguments,
                               const QString& a_WorkingFolder = QString()) = 0;
    // Starts a program the same way for the caller to wait for; null when it
    // did not start.
    virtual std::unique_ptr<CRunningProgram> StartWatched(const QString& a_Program, const QStringList& a_Arguments) = 0;
    // Opens a document (a PDF manual) with the desktop's viewer.
    virtual bool OpenUrl(const QUrl& a_Url) = 0;
};

// The dialogs and processes of the running program. Dialogs are parented to
// the window given here (the main frame), else to the active window.
class CDialogPrompts : public CPromptService {
public:
    void SetParentWindow(QWidget* a_pParent) { m_pParent = a_pParent; }

    EPromptAnswer MessageBox(const QString& a_Text, const QString& a_Caption, EPromptButtons a_Buttons,
                             EPromptIcon a_Icon) override;
    QString GetOpenFileName(const CFileDialogRequest& a_Request) override;
    QString GetSaveFileName(const CFileDialogRequest& a_Request) override;
    QString ChooseFolder(const QString& a_Title, const QString& a_StartFolder) override;
    bool StartDetached(const QString& a_Program, const QStringList& a_Arguments,
                       const QString& a_WorkingFolder) override;
    std::unique_ptr<CRunningProgram> StartWatched(const QString& a_Program, const QStringList& a_Arguments) override;
    bool OpenUrl(const QUrl& a_Url) override;

private:
    QWidget* Parent() const;

    QWidget* m_pParent = nullptr;
};

// The installed service; the dialog prompts until something else is installed.
CPromptService& Prompts();
// Returns the service it replaces; null puts the dialog prompts back.
CPromptService* InstallPromptService(CPromptService* a_pService);

// A message box whose text (and caption, 0: the program's name) come from the
// string table.
EPromptAnswer MessageBoxRes(int a_TextId, int a_CaptionId = 0, EPromptButtons a_Buttons = EPromptButtons::Ok,
                            EPromptIcon a_Icon = EPromptIcon::None);

// Installs a service for one scope and puts the previous one back.
class CScopedPromptService {
public:
    explicit CScopedPromptService(CPromptService* a_pService) : m_pPrevious(InstallPromptService(a_pService)) {}
    ~CScopedPromptService() { InstallPromptService(m_pPrevious); }
    CScopedPromptService(const CScopedPromptService&) = delete;
    CScopedPromptService& operator=(const CScopedPromptService&) = delete;

private:
    CPromptService* m_pPrevious;
};
