#include "EditorFixture.h"

#include "editor/app/EditorApp.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/HelpCommands.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/RecentFileList.h"
#include "model/settings/DefaultLevelPassword.h"
#include "model/strings/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace {

class CAppTest : public CEditorTestBase {
protected:
    // The members are built before this body runs, so the scratch folder already has a path. The
    // redirection has to be in place before a test creates its first default QSettings.
    CAppTest()
    {
        // Settings go to a scratch folder of this test, never the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_SettingsDir.path());
    }
    ~CAppTest() override
    {
        // Both names are process-wide and select the store of a default QSettings. Clearing them
        // keeps a later test from picking up the names this one ran with.
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QString());
    }

    QTemporaryDir m_SettingsDir;

    void WriteFile(const QString& a_Path, const QByteArray& a_Bytes) const
    {
        QFile file(a_Path);
        // A fatal check in a helper leaves only the helper; the calling test goes on. On success
        // the file is closed on return, so the bytes can be read at once.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(a_Bytes);
    }
};

// The inner scope ends the first editor before the second starts, so the recent file seen by the
// second can only have come from the settings.
TEST_F(CAppTest, StartUpOpensTheProjectOfTheCommandLineAndKeepsItsSettings)
{
    const QString path = MakeProject(QStringLiteral("demo.QVP"));
    {
        CEditorApp editor;
        // The list has the shape of a command line: the program name first, then the project to
        // open.
        ASSERT_TRUE(editor.InitInstance({QStringLiteral("QV5200"), path}));
        ASSERT_NE(editor.MainFrame(), nullptr);
        EXPECT_TRUE(editor.MainFrame()->isVisible());
        EXPECT_EQ(editor.MainFrame()->GetDocument().GetPathName(), path);
        EXPECT_TRUE(m_Prompts.Messages().isEmpty());
        // The level password of new projects is kept in the editor's settings.
        const quint32 password = DefaultLevelPassword::Get();
        EXPECT_EQ(QSettings().value(QLatin1String(DefaultLevelPassword::kSettingKey)).toUInt(), password);
    }
    // The next start shows the project among the recent files.
    CEditorApp editor;
    ASSERT_TRUE(editor.InitInstance({QStringLiteral("QV5200")}));
    EXPECT_EQ(editor.MainFrame()->GetDocument().GetProject(), nullptr);
    EXPECT_EQ(editor.MainFrame()->RecentFiles().Paths(), QStringList{path});
}

TEST_F(CAppTest, SettingsOfTheOldFolderAreTakenOverOnce)
{
    const QString oldFile =
        m_SettingsDir.filePath(QStringLiteral("Local AppWizard-Generated Applications/QV5200.conf"));
    const QString newFile = m_SettingsDir.filePath(QStringLiteral("QV5200/QV5200.conf"));
    const auto writeOld = [&](const char* a_pPassword) {
        QSettings old(oldFile, QSettings::IniFormat);
        old.setValue(QLatin1String(DefaultLevelPassword::kSettingKey), QLatin1String(a_pPassword));
        old.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/p/old.QVP"));
    };
    writeOld("4321");
    {
        CEditorApp editor;
        ASSERT_TRUE(editor.InitInstance({QStringLiteral("QV5200")}));
        EXPECT_EQ(DefaultLevelPassword::Get(), 4321u);
        EXPECT_EQ(editor.MainFrame()->RecentFiles().Paths(), QStringList{QStringLiteral("/p/old.QVP")});
        EXPECT_EQ(QSettings().fileName(), newFile);
    }
    ASSERT_TRUE(QFileInfo::exists(newFile));
    EXPECT_EQ(QSettings(newFile, QSettings::IniFormat).value(QLatin1String(DefaultLevelPassword::kSettingKey)),
              QStringLiteral("4321"));
    // The new file is there now: the old one is not read again.
    writeOld("9876");
    CEditorApp editor;
    ASSERT_TRUE(editor.InitInstance({QStringLiteral("QV5200")}));
    EXPECT_EQ(DefaultLevelPassword::Get(), 4321u);
}

TEST_F(CAppTest, StartUpWithAFileThatIsNoProjectRunsWithoutOne)
{
    CEditorApp editor;
    // The file is never created. Start-up still succeeds, with one message and no project, so a
    // bad argument does not keep the editor from running.
    ASSERT_TRUE(editor.InitInstance({QStringLiteral("QV5200"), m_Dir.filePath(QStringLiteral("notes.txt"))}));
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61248)});
    EXPECT_EQ(editor.MainFrame()->GetDocument().GetProject(), nullptr);
}

// After a to e the list is e, d, c, b, as a drops off the end. Adding c again moves it to the
// front instead of listing it twice, which gives c, e, d, b.
TEST_F(CAppTest, RecentFilesKeepTheFourNewest)
{
    QSettings settings(m_Dir.filePath(QStringLiteral("recent.ini")), QSettings::IniFormat);
    {
        CRecentFileList list(&settings);
        for (const char* pName : {"/p/a.QVP", "/p/b.QVP", "/p/c.QVP", "/p/d.QVP", "/p/e.QVP", "/p/c.QVP"})
            list.Add(QString::fromLatin1(pName));
        EXPECT_EQ(list.Paths(), (QStringList{QStringLiteral("/p/c.QVP"), QStringLiteral("/p/e.QVP"),
                                             QStringLiteral("/p/d.QVP"), QStringLiteral("/p/b.QVP")}));
    }
    CRecentFileList again(&settings);
    EXPECT_EQ(again.Count(), 4);
    EXPECT_EQ(again.Path(0), QStringLiteral("/p/c.QVP"));
    // The stored keys count from 1 while Path counts from 0, so File4 holds the entry with index
    // 3.
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File4")).toString(), QStringLiteral("/p/b.QVP"));
}

// The settings file is written after the first frame, not before it, and
// nothing opened is lost: the list reaches the file while the editor runs on,
// and an exit before the first frame still writes it.
TEST_F(CAppTest, RecentFilesAreWrittenOnceTheWindowIsPaintedOrAtExit)
{
    const QString first = MakeProject(QStringLiteral("first.QVP"));
    const QString second = MakeProject(QStringLiteral("second.QVP"));
    const QString key = QStringLiteral("Recent File List/File1");
    {
        CEditorApp editor;
        ASSERT_TRUE(editor.InitInstance({QStringLiteral("QV5200"), first}));
        EXPECT_EQ(editor.MainFrame()->RecentFiles().Paths(), QStringList{first});
        EXPECT_FALSE(QSettings().contains(key));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.MainFrame()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QSettings().value(key).toString() == first; }));
        // On the disk too, for a crash later on.
        const QString fileName = QSettings().fileName();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QFile file(fileName);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains(QFile::encodeName(first));
        }));
    }
    {
        CEditorApp editor;
        ASSERT_TRUE(editor.InitInstance({QStringLiteral("QV5200"), second}));
    }
    CEditorApp editor;
    ASSERT_TRUE(editor.InitInstance({QStringLiteral("QV5200")}));
    EXPECT_EQ(editor.MainFrame()->RecentFiles().Paths(), (QStringList{second, first}));
}

// The order matters, for each step changes the same file: missing gives the built-in text, filled
// gives its content unchanged, and empty gives an empty text, not the built-in one.
TEST_F(CAppTest, AboutBoxVersionComesFromVersionTxt)
{
    const QString folder = m_Dir.path();
    EXPECT_EQ(AboutVersionText(folder), QStringLiteral("版本号: V 1.0.0"));
    WriteFile(folder + QStringLiteral("/version.txt"), "V 2.3.1 build 7");
    EXPECT_EQ(AboutVersionText(folder), QStringLiteral("V 2.3.1 build 7"));
    WriteFile(folder + QStringLiteral("/version.txt"), "");
    EXPECT_EQ(AboutVersionText(folder), QString());
}

TEST_F(CAppTest, ManualOpensWithTheDesktopViewerOrNamesTheFile)
{
    const QString folder = m_Dir.path();
    const QString manual = folder + QStringLiteral("/doc/使用手册.pdf");
    // The manual does not exist yet, so the message must name the full path that was tried.
    OpenUserManual(folder);
    EXPECT_EQ(m_Prompts.Messages(), QStringList{QStringLiteral("打开\"%1\"错误,你需要手动打开!").arg(manual)});

    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("doc")));
    WriteFile(manual, "%PDF-1.4");
    // Drops the message of the first call, so that the later check for no messages speaks of the
    // second call alone.
    m_Prompts.Clear();
    OpenUserManual(folder);
    ASSERT_EQ(m_Prompts.CallsOf(CPromptCall::Url).size(), 1u);
    EXPECT_EQ(m_Prompts.CallsOf(CPromptCall::Url)[0].m_Text, QUrl::fromLocalFile(manual).toString());
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());

    // No viewer: the same message.
    m_Prompts.Clear();
    // The file is still there; only the start of the viewer is made to fail, which separates this
    // case from the missing file.
    m_Prompts.QueueStartResult(false);
    OpenUserManual(folder);
    EXPECT_EQ(m_Prompts.Messages().size(), 1);
}

// The build tree keeps the manual beside the programs, an installation under
// share/qv5200; the one the build made is there.
TEST_F(CAppTest, ManualIsFoundInTheBuildTreeAndInAnInstallation)
{
    const QDir root(m_Dir.path());
    const struct {
        const char* m_pProgram;
        const char* m_pData;  // holds lib/ and doc/
    } layouts[] = {
        {"build/bin", "build/bin"},
        {"prefix/bin", "prefix/share/qv5200"},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.m_pProgram);
        const QString data = root.filePath(QLatin1String(layout.m_pData));
        ASSERT_TRUE(root.mkpath(QLatin1String(layout.m_pProgram)));
        ASSERT_TRUE(QDir(data).mkpath(QStringLiteral("lib")));
        ASSERT_TRUE(QDir(data).mkpath(QStringLiteral("doc")));
        const QString manual = data + QStringLiteral("/doc/使用手册.pdf");
        WriteFile(manual, "%PDF-1.4");
        m_Prompts.Clear();
        OpenUserManual(root.filePath(QLatin1String(layout.m_pProgram)));
        ASSERT_EQ(m_Prompts.CallsOf(CPromptCall::Url).size(), 1u);
        EXPECT_EQ(m_Prompts.CallsOf(CPromptCall::Url)[0].m_Text, QUrl::fromLocalFile(manual).toString());
        EXPECT_TRUE(m_Prompts.Messages().isEmpty());
    }

    QFile built(QStringLiteral(QV_BINARY_DIR "/bin/doc/使用手册.pdf"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    EXPECT_TRUE(built.read(5) == "%PDF-");
}

}  // namespace
