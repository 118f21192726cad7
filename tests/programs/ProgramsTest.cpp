#include "loader/app/fakepanel/FakePanelServer.h"
#include "tests/loaderapp/PackageBuilder.h"
#include "tests/simimage/SampleImage.h"
#include "tests/support/WidgetActions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kRunMs = 60000;

QString ProgramPath(const char* a_Program)
{
    return QStringLiteral(QV_BINARY_DIR "/bin/") + QString::fromLatin1(a_Program);
}

struct SRun {
    bool m_Finished = false;
    int m_ExitCode = -1;
    QString m_Output;
    QStringList m_Prompts;  // the texts of the message boxes, in order
};

// Each run gets its own runtime and settings folders, so that locks, single
// instances and recent files stay apart from the user's and other tests'.
class ProgramsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Dir.isValid()); }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", m_Dir.path());
        env.insert("XDG_CONFIG_HOME", m_Dir.filePath("config"));
        env.insert("QT_PLUGIN_PATH", QV_TEST_PLUGIN_DIR);
        env.insert("QT_QPA_GENERIC_PLUGINS", "qvpromptanswer");
        env.insert("QV_TEST_CLOSE_MS", "500");
        return env;
    }

    // Runs the program to its end, answering its prompts; the test's own
    // event loop turns meanwhile (the test panel lives in it).
    SRun Run(const char* a_Program, const QStringList& a_Args, const QProcessEnvironment& a_Env)
    {
        QProcess process;
        process.setProcessEnvironment(a_Env);
        process.start(ProgramPath(a_Program), a_Args);
        SRun run;
        if (!process.waitForStarted(10000))
            return run;
        run.m_Finished = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kRunMs);
        if (!run.m_Finished) {
            process.kill();
            process.waitForFinished(10000);
        }
        run.m_ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.m_Output = QString::fromUtf8(process.readAllStandardOutput());
        for (const QString& line : QString::fromUtf8(process.readAllStandardError()).split('\n'))
            if (line.startsWith("prompt: "))
                run.m_Prompts << line.mid(8);
        return run;
    }
    SRun Run(const char* a_Program, const QStringList& a_Args) { return Run(a_Program, a_Args, Environment()); }

    // One start of a program and what it must end with.
    struct SCase {
        const char* m_Why;
        QStringList m_Args;
        int m_ExitCode;
        QStringList m_Prompts;
    };
    void ExpectRuns(const char* a_Program, const std::vector<SCase>& a_Cases)
    {
        for (const SCase& c : a_Cases) {
            SCOPED_TRACE(c.m_Why);
            const SRun run = Run(a_Program, c.m_Args);
            ASSERT_TRUE(run.m_Finished);
            EXPECT_EQ(run.m_ExitCode, c.m_ExitCode);
            EXPECT_EQ(run.m_Prompts, c.m_Prompts);
        }
    }

    QString Write(const QString& a_Name, const QByteArray& a_Bytes) const
    {
        const QString path = m_Dir.filePath(a_Name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(a_Bytes) == a_Bytes.size());
        return path;
    }

    QTemporaryDir m_Dir;
};

TEST_F(ProgramsTest, HelpAndVersionAnswerWithoutADisplay)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A program that opened a window would fail here for want of a platform.
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    for (const char* program : {"QV5200", "QVGui", "QV5200Loader", "QV5200Transfer"}) {
        SCOPED_TRACE(program);
        const SRun help = Run(program, {"--help"}, env);
        EXPECT_EQ(help.m_ExitCode, 0);
        EXPECT_TRUE(help.m_Output.startsWith(QStringLiteral("Usage: %1 ").arg(program))) << help.m_Output.toStdString();
        const SRun version = Run(program, {"--version"}, env);
        EXPECT_EQ(version.m_ExitCode, 0);
        EXPECT_EQ(version.m_Output, QStringLiteral("%1 1.0\n").arg(program));
    }
}

TEST_F(ProgramsTest, SimulatorExitsWithOneWhenThePictureOrTheImageCouldNotBeUsed)
{
    const SSampleImage sample = BuildSampleImage();
    const QString image = Write("demo.bin~", QByteArray(reinterpret_cast<const char*>(sample.m_Bytes.data()),
                                                        qsizetype(sample.m_Bytes.size())));
    const QString broken = Write("broken.bin~", "not an image");
    ExpectRuns("QVGui", {
                            {"image and picture", {"2", image, "1", "kd2207e.bmp"}, 0, {}},
                            {"no such picture", {"2", image, "1", "nothere.bmp"}, 1, {"No User Data"}},
                            {"a model without picture", {"5", image}, 1, {"No User Data"}},
                            // The panel runs on an empty image and says so on its LCD.
                            {"no such image", {"2", m_Dir.filePath("none.bin~"), "1", "kd2207e.bmp"}, 1, {}},
                            {"not an image", {"2", broken, "1", "kd2207e.bmp"}, 1, {}},
                        });
}

TEST_F(ProgramsTest, EditorExitsWithOneWhenTheProjectOfItsCommandLineDidNotOpen)
{
    const QString sample = m_Dir.filePath("demo.QVP");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_BINARY_DIR "/examples/demo/demo.QVP"), sample));
    const QString notProject = Write("notes.txt", "text");
    const QString brokenProject = Write("broken.QVP", "not a project");
    const QString missing = m_Dir.filePath("none.QVP");
    // The editor runs on without the project; the exit code tells once it is closed.
    ExpectRuns("QV5200", {
                             {"no project named", {}, 0, {}},
                             {"the sample project", {sample}, 0, {}},
                             {"not a .QVP file", {notProject}, 1, {"请确定是否为QVP文件!"}},
                             {"no such project", {missing}, 1, {"无法打开文件(" + missing + ")：文件不存在！"}},
                             {"not a project file", {brokenProject}, 1, {"打开工程失败"}},
                         });
}

// Both tools, pressed once: the download completes, or the panel is missing.
TEST_F(ProgramsTest, DownloadToolsExitWithOneWhenTheDownloadDidNotComplete)
{
    CTestPackage package;
    package.m_UserData = QByteArray(150, '\x11');
    package.m_Driver0 = QByteArray(60, '\x22');
    package.m_Firmware = QByteArray(64, '\x33');
    const QString path = m_Dir.filePath("demo.qv");
    ASSERT_TRUE(package.WriteTo(path));
    CFakePanelServer server;
    const QString socket = m_Dir.filePath("panel.sock");
    ASSERT_TRUE(server.Listen(socket));
    server.Panel().SetFirmwareVersion(package.m_FirmwareVersion);

    const struct {
        const char* m_Program;
        const char* m_Panel;
        int m_ExitCode;
        const char* m_Prompt;
    } cases[] = {
        {"QV5200Loader", "panel.sock", 0, nullptr},
        {"QV5200Transfer", "panel.sock", 0, nullptr},
        {"QV5200Loader", "nobody.sock", 1, "通信启动失败！"},
        {"QV5200Transfer", "nobody.sock", 1, "通信启动失败！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.m_Program) + " " + c.m_Panel);
        QProcessEnvironment env = Environment();
        env.insert("QV_LOADER_FAKE_PANEL", m_Dir.filePath(c.m_Panel));
        env.insert("QV5200_LOADER_SETTINGS", QV_TEST_FIXTURES "/loaderapp/loader.ini");
        env.insert("QV_TEST_PRESS", "1021");
        const SRun run = Run(c.m_Program, {"-D", "-f", path}, env);
        ASSERT_TRUE(run.m_Finished);
        EXPECT_EQ(run.m_ExitCode, c.m_ExitCode);
        if (c.m_Prompt) {
            ASSERT_EQ(run.m_Prompts.size(), 1);
            EXPECT_TRUE(run.m_Prompts[0].startsWith(QString::fromUtf8(c.m_Prompt))) << run.m_Prompts[0].toStdString();
        } else {
            EXPECT_TRUE(run.m_Prompts.isEmpty()) << run.m_Prompts.join(" | ").toStdString();
        }
        // The restarted panel comes back on the bus before the next run.
        QTest::qWait(int(CFakePanel::kDefaultRejoinMs) + 100);
    }
}

TEST_F(ProgramsTest, ASecondDownloadToolExitsWithOne)
{
    QProcessEnvironment env = Environment();
    env.remove("QV_TEST_CLOSE_MS");
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(ProgramPath("QV5200Transfer"), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // The first one holds the single-instance lock once its window is up.
    QTest::qWait(3000);
    ASSERT_EQ(first.state(), QProcess::Running);
    const SRun second = Run("QV5200Transfer", {});
    first.kill();
    first.waitForFinished(10000);
    ASSERT_TRUE(second.m_Finished);
    EXPECT_EQ(second.m_ExitCode, 1);
    EXPECT_EQ(second.m_Prompts, QStringList{"不能同时打开多个QV5200Transfer"});
}

}  // namespace
