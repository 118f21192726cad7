// The new-project wizard: both roads, the name and folder checks, the
// questions, and what is left on disk when something fails.
#include "WizardTestSupport.h"

#include "editor/controls/ControlHelpers.h"
#include "editor/document/RH450Doc.h"
#include "model/settings/DefaultLevelPassword.h"
#include "model/strings/StringTable.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>

namespace {

// Each test starts on the name page of a fresh wizard, with the library of two models that the
// base class provides. A test that changes the installed models has to reset the model list and
// build the wizard again, since this one was made from the old list.
class CNewProjectWizardTest : public CWizardTestBase {
protected:
    CNewProjectWizardTest()
    {
        m_pWizard = std::make_unique<CNewProjectWizard>(m_pFrame.get());
        m_pWizard->show();
    }
    // The wizard is released before the base class takes down the frame it was given.
    ~CNewProjectWizardTest() override { m_pWizard.reset(); }

    CNewProjectName* NamePage() const { return m_pWizard->NamePageWidget(); }
    // The project's location is made of both parts: the parent folder, a slash and the name.
    void EnterName(const QString& a_Name, const QString& a_Folder)
    {
        NamePage()->SetParentFolder(a_Folder);
        NamePage()->NameEdit()->setText(a_Name);
    }
    // Next up to the ports page, COM0 on Proto One with RS485 and 9600 baud.
    void ChooseComZero()
    {
        // The two steps lead from the name page over the model page to the ports page. Enter a
        // name before calling this, since a blank one offers no Next. The ASSERT stops the helper
        // if a page did not let go, before the wrong page is filled.
        m_pWizard->next();
        m_pWizard->next();
        ASSERT_EQ(m_pWizard->currentId(), CNewProjectWizard::PortsPage);
        CPortProtocolDlg* pPanel = m_pWizard->PortsPageWidget()->SerialPanel(0);
        ChooseProtocol(pPanel, kMakerAlpha);
        // Chosen by its text and not by position, because the list depends on what the port
        // offers. The record stores this choice as 1 and the baud index as 3.
        SelectComboString(pPanel->CommTypeCombo(), QStringLiteral("RS485"));
        pPanel->BaudCombo()->setCurrentIndex(3);
    }
    // Finish as the button does; true when the wizard closed.
    bool ClickFinish()
    {
        // The click takes the same way as a user's, so a disabled button or a refused check leaves
        // the wizard open.
        m_pWizard->button(QWizard::FinishButton)->click();
        return !m_pWizard->isVisible();
    }
    QString Folder() const { return m_Dir.path(); }
    // The project gets a folder of its own name, with the file of that name inside it.
    QString DemoProject() const { return Folder() + QStringLiteral("/demo/demo.QVP"); }

    std::unique_ptr<CNewProjectWizard> m_pWizard;
};

TEST_F(CNewProjectWizardTest, ScriptedDemoProjectHasOnlyComZeroOnItsProtocol)
{
    EnterName(QStringLiteral("demo"), Folder());
    EXPECT_EQ(NamePage()->LocationEdit()->text(), Folder() + QStringLiteral("/demo"));
    ChooseComZero();
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);  // two models: the model is final
    ASSERT_TRUE(ClickFinish());
    EXPECT_TRUE(m_Prompts.Messages().contains(LoadResString(61272)));

    // The frame holds the new project under its path; the file reopens.
    EXPECT_EQ(m_pFrame->GetDocument().GetPathName(), DemoProject());
    ASSERT_TRUE(QFileInfo::exists(DemoProject()));
    ASSERT_NE(m_pFrame->GetDocument().GetProject(), nullptr);
    // The frame adds the first screen after it saved the project.
    EXPECT_EQ(m_pFrame->GetDocument().GetProject()->GetScreens().size(), 1u);
    // Reads the file again on its own, so these checks cover what was saved and not what the frame
    // holds in memory.
    std::unique_ptr<CRH450Project> pProject = ReadProjectFile(DemoProject());
    ASSERT_NE(pProject, nullptr);
    EXPECT_EQ(pProject->GetModelId(), 1);
    const CPortCom& com0 = *pProject->GetPort(0);
    EXPECT_EQ(com0.m_Enabled, 1);
    EXPECT_EQ(com0.m_ProtocolId, kProtoOne);
    EXPECT_EQ(com0.m_SerialType, 1);
    EXPECT_EQ(com0.m_Baud, 3);
    // Parity, station and the advanced values were not touched by ChooseComZero; the wizard filled
    // them in by itself.
    EXPECT_EQ(com0.m_Parity, 2);
    EXPECT_EQ(com0.m_StationFlag, 1);
    EXPECT_EQ(com0.m_Station, 1);
    EXPECT_EQ(com0.m_Advanced.m_CommTimeout, 500);
    EXPECT_EQ(com0.m_Advanced.m_WordsPerPacket, 40);
    // The ports page was visited, but a port on which nothing was chosen must still be saved as
    // off.
    EXPECT_EQ(pProject->GetPort(1)->m_Enabled, 0);
    EXPECT_EQ(pProject->GetPort(2)->m_Enabled, 0);
    EXPECT_EQ(pProject->GetCanPort().m_Enabled, 0);
}

TEST_F(CNewProjectWizardTest, PagesShowTheModelAndOneTabPerPort)
{
    CNewProjectHmi* pHmi = m_pWizard->ModelPageWidget();
    // The last entry is empty on purpose: this model has nothing to show on that line, and the
    // label must be blank.
    const QStringList expected = {"型号名称: w1",
                                  "显示尺寸: 3.7英寸",
                                  "显示分辨率: 192x64",
                                  "色彩: 单色",
                                  "键盘: 19键",
                                  "触控: 不支持",
                                  "编码器: 支持",
                                  "COM0: RS232/RS485/RS422",
                                  "COM1: RS232",
                                  "CAN: 支持",
                                  ""};
    for (int i = 0; i < CNewProjectHmi::kInfoLines; ++i)
        EXPECT_EQ(pHmi->InfoLine(i)->text(), expected[i]) << i;
    Choose(pHmi->ModelCombo(), 1);
    EXPECT_EQ(pHmi->InfoLine(3)->text(), QStringLiteral("色彩: 16色"));
    EXPECT_EQ(pHmi->InfoLine(5)->text(), QStringLiteral("触控: 支持"));
    // The second model has no COM1, so the line that the first model filled has to be cleared and
    // not left standing.
    EXPECT_EQ(pHmi->InfoLine(8)->text(), QString());

    // A model whose description no longer loads leaves the previous one chosen.
    WriteFile(LibraryFile(QStringLiteral("hardware/w1.CFG")), "<hmi");
    // The first model is still in the list, because its file was spoilt only after the list was
    // built. Choosing it reads the broken file, and the combo box must go back to index 1 so that
    // it agrees with the model in use.
    Choose(pHmi->ModelCombo(), 0);
    EXPECT_EQ(pHmi->GetModel()->id, 2);
    EXPECT_EQ(pHmi->ModelCombo()->currentIndex(), 1);
    EXPECT_EQ(pHmi->InfoLine(0)->text(), QStringLiteral("型号名称: w2"));

    EnterName(QStringLiteral("shots"), Folder());
    // restart() returns to the first page. The second model has to stay chosen through it, as the
    // single tab further down shows.
    m_pWizard->restart();
    m_pWizard->grab().save(QV_BINARY_DIR "/tests/wizard_name_page.png");
    m_pWizard->next();
    m_pWizard->grab().save(QV_BINARY_DIR "/tests/wizard_model_page.png");
    m_pWizard->next();
    QTabBar* pTabs = m_pWizard->PortsPageWidget()->Tabs();
    ASSERT_EQ(pTabs->count(), 1);
    EXPECT_EQ(pTabs->tabText(0), QStringLiteral("COM0"));
    // The model's only port offers RS232 alone, whatever the protocol prefers.
    CPortProtocolDlg* pPanel = m_pWizard->PortsPageWidget()->SerialPanel(0);
    ChooseProtocol(pPanel, kMakerAlpha);
    ASSERT_EQ(pPanel->CommTypeCombo()->count(), 1);
    EXPECT_EQ(pPanel->CommTypeCombo()->currentText(), QStringLiteral("RS232"));
    // Lets pending layout and paint events run, so that the picture shows the panel after the
    // protocol was chosen.
    QCoreApplication::processEvents();
    m_pWizard->grab().save(QV_BINARY_DIR "/tests/wizard_ports_page.png");
}

TEST_F(CNewProjectWizardTest, FinishOnTheNamePageLeavesEveryPortOff)
{
    EnterName(QStringLiteral("demo"), Folder());
    // The model and ports pages are never opened here; the queued Yes is for the question whether
    // the model is final.
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    ASSERT_TRUE(ClickFinish());
    CRH450Project* pProject = m_pFrame->GetDocument().GetProject();
    ASSERT_NE(pProject, nullptr);
    for (int port = 0; port < 3; ++port)
        EXPECT_EQ(pProject->GetPort(port)->m_Enabled, 0) << port;
    EXPECT_EQ(pProject->GetCanPort().m_Enabled, 0);
}

TEST_F(CNewProjectWizardTest, TemplateOfTheModelIsCopiedAndTakesThePortChoicesAndTheUsersPassword)
{
    // A template with three screens tells its copy from a fresh project; its
    // passwords are those of whoever made it.
    const QString templatePath = LibraryFile(QStringLiteral("hardware/w1.QVT"));
    {
        CRH450Project project;
        project.SetModelId(1);
        for (quint16 number = 1; number <= 3; ++number) {
            auto pScreen = std::make_unique<CHMIFrame>();
            pScreen->SetID(number);
            project.AddScreen(std::move(pScreen));
            project.GetGlobalSetting().SetLevelPassword(number - 1, 1111u * number);
        }
        ASSERT_TRUE(WriteProjectFile(project, templatePath));
    }
    // The user's settings for the length of the test.
    struct CUserSettings : QSettings {
        using QSettings::QSettings;
        ~CUserSettings() override { DefaultLevelPassword::UseSettings(nullptr); }
    } settings(m_Dir.filePath(QStringLiteral("user.conf")), QSettings::IniFormat);
    settings.setValue(QLatin1String(DefaultLevelPassword::kSettingKey), QStringLiteral("2468"));
    DefaultLevelPassword::UseSettings(&settings);
    EnterName(QStringLiteral("demo"), Folder());
    ChooseComZero();
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    ASSERT_TRUE(ClickFinish());
    EXPECT_EQ(m_pFrame->GetDocument().GetPathName(), DemoProject());
    EXPECT_FALSE(m_pFrame->GetDocument().IsModified());
    std::unique_ptr<CRH450Project> pProject = ReadProjectFile(DemoProject());
    ASSERT_NE(pProject, nullptr);
    EXPECT_EQ(pProject->GetScreens().size(), 3u);
    EXPECT_EQ(pProject->GetPort(0)->m_Enabled, 1);
    EXPECT_EQ(pProject->GetPort(0)->m_ProtocolId, kProtoOne);
    EXPECT_EQ(GetPortConfig(0)->ID, kProtoOne);
    const std::array<quint32, 8> users = {2468, 2468, 2468, 2468, 2468, 2468, 2468, 2468};
    EXPECT_EQ(pProject->GetGlobalSetting().GetLevelPasswords(), users);
    // The template itself is untouched.
    std::unique_ptr<CRH450Project> pTemplate = ReadProjectFile(templatePath);
    ASSERT_NE(pTemplate, nullptr);
    EXPECT_EQ(pTemplate->GetPort(0)->m_Enabled, 0);
    EXPECT_EQ(pTemplate->GetGlobalSetting().GetLevelPassword(2), 3333u);
}

TEST_F(CNewProjectWizardTest, NamesThatLeaveTheFolderAreRefused)
{
    // "." is the chosen folder itself: the project would be a hidden "..QVP" there.
    const QString names[] = {QStringLiteral("a/b"), QStringLiteral("a\\b"),
                             QStringLiteral(".."),  QStringLiteral("x..y"),
                             QStringLiteral("."),   QStringLiteral("a") + QChar(0) + QStringLiteral("b")};
    for (const QString& name : names) {
        m_Prompts.Clear();
        EnterName(name, Folder());
        m_Prompts.QueueAnswer(EPromptAnswer::Yes);
        EXPECT_FALSE(ClickFinish()) << name.toStdString();
        EXPECT_TRUE(m_Prompts.Messages().contains(LoadResString(61310))) << name.toStdString();
        EXPECT_TRUE(QDir(Folder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        EXPECT_EQ(m_pFrame->GetDocument().GetProject(), nullptr);
    }
}

TEST_F(CNewProjectWizardTest, BlankNamesOfferNoFinishAndSurroundingBlanksAreTrimmed)
{
    QAbstractButton* pFinish = m_pWizard->button(QWizard::FinishButton);
    // Three blanks are not an empty string, so this fails if the page checks the raw text and not
    // the trimmed one.
    EnterName(QStringLiteral("   "), Folder());
    EXPECT_FALSE(pFinish->isEnabled());
    EXPECT_FALSE(m_pWizard->button(QWizard::NextButton)->isEnabled());
    NamePage()->NameEdit()->setText(QStringLiteral("  demo "));
    EXPECT_TRUE(pFinish->isEnabled());
    // setText does not send editingFinished, and the trimming of the visible text hangs on that
    // signal, so the test sends it. Finish was already enabled before, with the blanks still in
    // the edit.
    emit NamePage()->NameEdit()->editingFinished();
    EXPECT_EQ(NamePage()->NameEdit()->text(), QStringLiteral("demo"));
    EXPECT_EQ(NamePage()->GetLocation(), Folder() + QStringLiteral("/demo"));
}

TEST_F(CNewProjectWizardTest, ExistingFolderIsReusedOnlyAfterTheQuestion)
{
    const QString existing = Folder() + QStringLiteral("/demo");
    ASSERT_TRUE(QDir().mkpath(existing));
    WriteFile(existing + QStringLiteral("/keep.txt"), "kept");
    // The folder is part of the question's text, so the check also proves that the right path was
    // shown.
    const QString question = FormatResStringWithText(255, existing);
    EnterName(QStringLiteral("demo"), Folder());

    // Answers are used up in the order they were queued, so these must follow the order of the
    // questions: first the model, then the folder.
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);  // the model is final
    m_Prompts.QueueAnswer(EPromptAnswer::No);   // do not use the folder
    EXPECT_FALSE(ClickFinish());
    EXPECT_TRUE(m_Prompts.Messages().contains(question));
    EXPECT_FALSE(QFileInfo::exists(DemoProject()));
    // After the No the wizard stays open with the name in place, and the second try below does not
    // have to enter it again.
    EXPECT_EQ(NamePage()->NameEdit()->text(), QStringLiteral("demo"));

    // A new Finish starts the questions from the beginning; the earlier Yes for the model is not
    // remembered.
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    ASSERT_TRUE(ClickFinish());
    EXPECT_TRUE(QFileInfo::exists(DemoProject()));
    // Using the folder again must not empty it: the file that was there keeps its content.
    EXPECT_EQ(FileBytes(existing + QStringLiteral("/keep.txt")), "kept");
}

TEST_F(CNewProjectWizardTest, FolderProblemsShowTheirMessageOnBothRoads)
{
    // The fresh road has to come first, because the template written in the second pass stays in
    // the library and would turn a later pass into a template one.
    for (const bool bTemplate : {false, true}) {
        SCOPED_TRACE(bTemplate ? "template" : "fresh");
        if (bTemplate) {
            CRH450Project project;
            ASSERT_TRUE(WriteProjectFile(project, LibraryFile(QStringLiteral("hardware/w1.QVT"))));
        }
        // A file where the project folder should be: the folder cannot be made.
        WriteFile(Folder() + QStringLiteral("/demo"), "a file");
        EnterName(QStringLiteral("demo"), Folder());
        m_Prompts.Clear();
        m_Prompts.QueueAnswer(EPromptAnswer::Yes);
        // The second Yes is for the question about an existing folder, in case the file of that
        // name brings it up.
        m_Prompts.QueueAnswer(EPromptAnswer::Yes);
        EXPECT_FALSE(ClickFinish());
        EXPECT_TRUE(m_Prompts.Messages().contains(FormatResStringWithText(257, Folder() + QStringLiteral("/demo"))));

        // A parent folder that is gone.
        EnterName(QStringLiteral("demo"), Folder() + QStringLiteral("/gone"));
        m_Prompts.Clear();
        m_Prompts.QueueAnswer(EPromptAnswer::Yes);
        EXPECT_FALSE(ClickFinish());
        EXPECT_TRUE(m_Prompts.Messages().contains(FormatResStringWithText(256, Folder() + QStringLiteral("/gone"))));
        EXPECT_EQ(m_pFrame->GetDocument().GetProject(), nullptr);
    }
}

// A main window that refuses every new project (and frees it).
class CRefusingFrame : public CFrameSink {
public:
    qintptr OnFrameNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr) override
    {
        // The project arrives as a plain pointer in the first parameter, and whoever receives it
        // owns it, so it is freed here even though it is refused. For other messages the parameter
        // may be something else and must not be cast.
        if (a_Message == ENotifyMessage::ProjectCreated)
            delete reinterpret_cast<CRH450Project*>(a_WParam);
        // For a created project the 0 is the refusal; the wizard then stays open and clears away
        // what it made.
        return 0;
    }
};

TEST_F(CNewProjectWizardTest, RefusedProjectRemovesOnlyAFolderTheWizardMade)
{
    CRefusingFrame refusing;
    // The previous sink is kept so that it can be put back at the end, before the refusing one
    // goes out of scope.
    CFrameSink* pPrevious = InstallFrameSink(&refusing);
    EnterName(QStringLiteral("demo"), Folder());
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    EXPECT_FALSE(ClickFinish());
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("/demo")));

    // A folder that was there before stays, with what it holds.
    ASSERT_TRUE(QDir().mkpath(Folder() + QStringLiteral("/demo")));
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    // The folder exists now, so a second answer is needed for the question about using it.
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);
    EXPECT_FALSE(ClickFinish());
    // The folder is empty here, so the wizard cannot go by its content; it has to know whether it
    // made the folder itself.
    EXPECT_TRUE(QFileInfo(Folder() + QStringLiteral("/demo")).isDir());
    InstallFrameSink(pPrevious);
}

TEST_F(CNewProjectWizardTest, OneInstalledModelIsNotQuestioned)
{
    ASSERT_TRUE(QFile::remove(LibraryFile(QStringLiteral("hardware/w2.CFG"))));
    // The list of models is held in memory, so removing the file has no effect until it is reset.
    // The fixture's wizard was built with both models and is replaced as well.
    ResetHardwareModels();
    m_pWizard = std::make_unique<CNewProjectWizard>(m_pFrame.get());
    m_pWizard->show();
    EnterName(QStringLiteral("demo"), Folder());
    ASSERT_TRUE(ClickFinish());
    // No answer was queued, and the empty list shows that the question about the model was left
    // out, not just answered.
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());
}

TEST_F(CNewProjectWizardTest, WithoutAnInstalledModelThereIsNoFinish)
{
    for (const char* name : {"hardware/w1.CFG", "hardware/w2.CFG"})
        ASSERT_TRUE(QFile::remove(LibraryFile(QString::fromUtf8(name))));
    ResetHardwareModels();
    m_pWizard = std::make_unique<CNewProjectWizard>(m_pFrame.get());
    m_pWizard->show();
    EnterName(QStringLiteral("demo"), Folder());
    EXPECT_FALSE(m_pWizard->button(QWizard::FinishButton)->isEnabled());
    EXPECT_TRUE(NamePage()->NoModelLine()->isVisible());
    // Calls Finish directly, past the disabled button: it has to refuse by itself and leave the
    // folder empty.
    EXPECT_FALSE(m_pWizard->Finish());
    EXPECT_TRUE(QDir(Folder()).isEmpty());
}

TEST_F(CNewProjectWizardTest, DefaultFolderIsUnderTheDocumentsFolder)
{
    EXPECT_TRUE(
        NamePage()->GetParentFolder().startsWith(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    // Queued first, because the click below opens the folder dialog and takes the answer at once.
    m_Prompts.QueueFolder(Folder());
    // Keeps the default parent folder and sets just the name, so the location checked below can
    // only come from the folder dialog.
    EnterName(QStringLiteral("demo"), NamePage()->GetParentFolder());
    // The button is found by its caption among all buttons of the page, so a changed caption means
    // no click, and the checks below fail.
    for (QPushButton* pButton : NamePage()->findChildren<QPushButton*>())
        if (pButton->text() == QStringLiteral("浏览..."))
            pButton->click();
    EXPECT_EQ(NamePage()->GetLocation(), Folder() + QStringLiteral("/demo"));
    // An ASSERT, since the next line reads the first entry and needs it to exist.
    ASSERT_EQ(m_Prompts.CallsOf(CPromptCall::Folder).size(), 1u);
    EXPECT_EQ(m_Prompts.CallsOf(CPromptCall::Folder)[0].m_Text, LoadResString(61229));
}

// On a new account the offered folder does not exist yet: accepting it makes
// it. A folder the user chose that is gone is still named.
TEST_F(CNewProjectWizardTest, TheOfferedFolderIsMadeWhenAccepted)
{
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(Folder() + QStringLiteral("/home")));
    m_pWizard = std::make_unique<CNewProjectWizard>(m_pFrame.get());
    qputenv("HOME", home);
    m_pWizard->show();
    const QString offered = NamePage()->GetParentFolder();
    ASSERT_TRUE(offered.startsWith(Folder() + QStringLiteral("/home/")));
    ASSERT_FALSE(QFileInfo::exists(offered));
    NamePage()->NameEdit()->setText(QStringLiteral("demo"));
    m_Prompts.QueueAnswer(EPromptAnswer::Yes);  // the model is final
    ASSERT_TRUE(ClickFinish()) << m_Prompts.Messages().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo(offered + QStringLiteral("/demo/demo.QVP")).isFile());
    EXPECT_EQ(m_pFrame->GetDocument().GetPathName(), offered + QStringLiteral("/demo/demo.QVP"));
}

}  // namespace
