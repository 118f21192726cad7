#include "tests/editor/EditorFixture.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/BuildCommands.h"
#include "editor/frame/MainFrame.h"
#include "model/compiler/ProjectCompiler.h"
#include "model/element/StaticText.h"
#include "model/library/PLCConfig.h"
#include "model/library/PLCLibrary.h"
#include "model/strings/StringTable.h"
#include "tests/package/PackageFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace PackageFixture;

const char kRoadLibrary[] = QV_TEST_FIXTURES "/library/road";
constexpr int kKeypadModel = 1;   // two firmware files
constexpr int kEncoderModel = 2;  // one firmware file, an encoder
// This model compiles; the missing file shows only when the package is made.
constexpr int kModelWithoutFirmware = 3;
// This one fails earlier, in the compile itself.
constexpr int kModelNotInstalled = 9;

// Starts programs for real, as the editor does, and records each start.
class CStartingPrompts : public CScriptedPrompts {
public:
    bool StartDetached(const QString& a_Program, const QStringList& a_Arguments,
                       const QString& a_WorkingFolder) override
    {
        CScriptedPrompts::StartDetached(a_Program, a_Arguments, a_WorkingFolder);
        return m_Real.StartDetached(a_Program, a_Arguments, a_WorkingFolder);
    }
    std::unique_ptr<CRunningProgram> StartWatched(const QString& a_Program, const QStringList& a_Arguments) override
    {
        CScriptedPrompts::StartWatched(a_Program, a_Arguments);
        return m_Real.StartWatched(a_Program, a_Arguments);
    }

private:
    CDialogPrompts m_Real;
};

Bytes ReadBytes(const QString& a_Path)
{
    QFile file(a_Path);
    // A missing file gives no bytes, so a comparison with expected content fails instead of ending
    // the test early.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return Bytes(bytes.begin(), bytes.end());
}

// A driver or firmware file of the library as the package holds it: without
// its 16-byte head, with the head's version word for the firmware.
CImage LibraryImage(const char* a_pRelative, bool a_bKeepVersion)
{
    const Bytes bytes = ReadBytes(QLatin1String(kRoadLibrary) + u'/' + QLatin1String(a_pRelative));
    EXPECT_GT(bytes.size(), 16u) << a_pRelative;
    // EXPECT above does not stop the function, so this return keeps begin() + 16 inside the data.
    // A file with a head and nothing behind it is refused too.
    if (bytes.size() <= 16)
        return {};
    // The version is the word at bytes 8 and 9, low byte first: 05 01 gives 0x0105. Drivers go
    // into the package with version 0.
    const std::uint16_t version = a_bKeepVersion ? std::uint16_t(bytes[8] | (bytes[9] << 8)) : 0;
    return {Bytes(bytes.begin() + 16, bytes.end()), version};
}

class CBuildCommandsTest : public CEditorTestBase {
protected:
    CBuildCommandsTest()
    {
        // The library folder is set before the resets and before the frame is made, so that what
        // is read from the library afterwards comes from the fixture.
        qputenv("QV_LIBRARY_DIR", kRoadLibrary);
        ResetHardwareModels();
        ResetPLCLibrary();
        qputenv("QV_ARGV_RECORD_DIR", QFile::encodeName(m_Records.path()));
        m_pFrame = std::make_unique<CMainFrame>(nullptr, m_LockDir.path());
        Commands().SetProgramFolders({QStringLiteral(QV_STANDIN_DIR)});
    }
    ~CBuildCommandsTest() override
    {
        // The frame and the document in it go first, so that neither is still there when the
        // library is reset.
        m_pFrame.reset();
        ResetPLCLibrary();
        qunsetenv("QV_ARGV_RECORD_DIR");
    }

    CBuildCommands& Commands() const { return *BuildCommandsOf(*m_pFrame); }

    // A project of one screen with a text, ports COM0 and COM1 on protocol 1
    // as asked, saved in a_Folder (made when missing) and opened.
    QString OpenProject(const QString& a_Folder, int a_Model, bool a_bCom0 = true, bool a_bCom1 = true)
    {
        EXPECT_TRUE(QDir().mkpath(a_Folder));
        CRH450Project project;
        project.SetModelId(a_Model);
        const bool enabled[] = {a_bCom0, a_bCom1};
        for (int port = 0; port < 2; ++port) {
            project.GetPort(port)->m_Enabled = enabled[port] ? 1 : 0;
            // The protocol is set on a disabled port too, so whether a driver goes into the
            // package depends on the enabled flag alone.
            project.GetPort(port)->m_ProtocolId = 1;
        }
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(1);
        // The built-in font's text needs nothing of the library.
        auto pText = std::make_unique<CStaticText>();
        pText->SetSizeIndex(0);
        pText->SetText(QStringLiteral("AB"));
        pText->MoveTo(QPoint(10, 10));
        pScreen->AddPart(std::move(pText));
        project.AddScreen(std::move(pScreen));
        const QString path = QDir(a_Folder).filePath(QStringLiteral("demo.QVP"));
        // The project is written and opened again, so the commands work on what was read from the
        // file. Its path also decides where demo.bin~ and demo.qv go.
        EXPECT_TRUE(WriteProjectFile(project, path));
        m_pFrame->OpenProject(path);
        EXPECT_NE(m_pFrame->GetDocument().GetProject(), nullptr);
        // Drops what the prompts noted while opening, so that Messages() and Starts() speak of the
        // tested command only.
        m_Prompts.Clear();
        return path;
    }

    // Keys reach the commands only in the active window.
    void ActivateFrame()
    {
        m_pFrame->show();
        QApplication::setActiveWindow(m_pFrame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
    }

    // The arguments a stand-in program was started with; waits for it.
    QStringList Record(const QString& a_Program) const
    {
        const QString path = m_Records.filePath(a_Program + QStringLiteral(".args"));
        for (int i = 0; i < 400 && !QFileInfo::exists(path); ++i)
            QTest::qWait(25);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not started>")};
        // A record stays in the folder after it is read. A test that starts the same program again
        // has to remove it first, or it would get the old arguments at once.
        QStringList arguments;
        const QList<QByteArray> parts = file.readAll().split('\0');
        // Every argument ends with a NUL, so the split leaves one empty part at the end: two
        // arguments give three parts. Stopping one short drops that part and still keeps an
        // argument that is empty itself.
        for (qsizetype i = 0; i + 1 < parts.size(); ++i)
            arguments.append(QFile::decodeName(parts[i]));
        return arguments;
    }

    QStringList Messages() const { return m_Prompts.Messages(); }
    // Counts the starts that were asked for. Unlike Record it needs no waiting, so it can show
    // that there was none.
    size_t Starts() const { return m_Prompts.CallsOf(CPromptCall::Start).size(); }

    // The order matters, as members are destroyed from the last to the first: the frame goes
    // before the service that it uses, and the service before the prompts that it points to.
    CStartingPrompts m_Prompts;
    CScopedPromptService m_UsePrompts{&m_Prompts};
    QTemporaryDir m_Records;
    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(CBuildCommandsTest, AltDWritesTheCompileFileAndThePackageBesideTheProjectAndStartsTheLoader)
{
    const QString folder = m_Dir.filePath(QStringLiteral("p"));
    ActivateFrame();
    OpenProject(folder, kKeypadModel);
    QTest::keyClick(m_pFrame.get(), Qt::Key_D, Qt::AltModifier);

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    const QString binPath = folder + QStringLiteral("/demo.bin~");
    const QString packagePath = folder + QStringLiteral("/demo.qv");
    EXPECT_EQ(Record(QStringLiteral("QV5200Loader")),
              (QStringList{QStringLiteral("-D"), QStringLiteral("-f"), packagePath}));

    CProjectCompiler compiler;
    QByteArray image;
    // A second compile of the open project must give the same bytes as the file that the command
    // wrote.
    ASSERT_TRUE(compiler.Compile(*m_pFrame->GetDocument().GetProject(), image));
    EXPECT_EQ(ReadBytes(binPath), Bytes(image.begin(), image.end()));
    CPackageSpec spec;
    spec.m_UserData = {ReadBytes(binPath), 0};
    // Both ports use protocol 1, yet each has a driver file of its own: rtu_0 for COM0 and rtu_1
    // for COM1.
    spec.m_Driver0 = LibraryImage("plc/rtu/rtu_0.bin", false);
    spec.m_Driver1 = LibraryImage("plc/rtu/rtu_1.bin", false);
    spec.m_Firmware1 = LibraryImage("hardware/kd_fw.bin", true);
    spec.m_Firmware2 = LibraryImage("hardware/kd2_fw.bin", true);
    // Pins the fixture's version, so that the comparison below does not pass with a version of 0
    // on both sides.
    EXPECT_EQ(spec.m_Firmware1.m_Version, 0x0105);
    EXPECT_EQ(ReadBytes(packagePath), Build(spec).m_Bytes);
    // Nothing else is left in the project's folder (the save wrote the project).
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("demo.bin~"), QStringLiteral("demo.qv"), QStringLiteral("demo.QVP")}));
}

TEST_F(CBuildCommandsTest, ThePackageTakesTheProjectsOwnPortsAndModel)
{
    struct CCase {
        const char* m_pName;
        int m_Model;
        bool m_bCom0, m_bCom1;
    };
    // With COM1 alone its driver stays in the second place and does not move up to the first. With
    // no ports the package holds the user data and the firmware only.
    for (const CCase& c : {CCase{"COM1 only, no second firmware", kEncoderModel, false, true},
                           CCase{"no ports", kKeypadModel, false, false}}) {
        SCOPED_TRACE(c.m_pName);
        // The case name is also the folder name, so blanks and a comma in the path are covered as
        // well.
        const QString folder = m_Dir.filePath(QLatin1String(c.m_pName));
        OpenProject(folder, c.m_Model, c.m_bCom0, c.m_bCom1);
        // A command run by its id needs no active window. The files are there when the call
        // returns, so the test does not wait for the loader.
        m_pFrame->Commands().Execute(kCmdDownload);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();

        CPackageSpec spec;
        spec.m_UserData = {ReadBytes(folder + QStringLiteral("/demo.bin~")), 0};
        if (c.m_bCom1)
            spec.m_Driver1 = LibraryImage("plc/rtu/rtu_1.bin", false);
        spec.m_Firmware1 = LibraryImage("hardware/kd_fw.bin", true);
        if (c.m_Model == kKeypadModel)
            spec.m_Firmware2 = LibraryImage("hardware/kd2_fw.bin", true);
        EXPECT_EQ(ReadBytes(folder + QStringLiteral("/demo.qv")), Build(spec).m_Bytes);
    }
}

TEST_F(CBuildCommandsTest, APortSwitchedOffInTheOpenProjectGetsNoDriver)
{
    const QString folder = m_Dir.filePath(QStringLiteral("p"));
    OpenProject(folder, kKeypadModel);
    // Off in the project only: its protocol id and loaded description stay.
    CPortCom& com0 = *m_pFrame->GetDocument().GetProject()->GetPort(0);
    com0.m_Enabled = 0;
    ASSERT_EQ(com0.m_ProtocolId, 1);
    ASSERT_NE(GetPortConfig(0), nullptr);
    m_pFrame->Commands().Execute(kCmdDownload);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();

    CPackageSpec spec;
    spec.m_UserData = {ReadBytes(folder + QStringLiteral("/demo.bin~")), 0};
    spec.m_Driver1 = LibraryImage("plc/rtu/rtu_1.bin", false);
    spec.m_Firmware1 = LibraryImage("hardware/kd_fw.bin", true);
    spec.m_Firmware2 = LibraryImage("hardware/kd2_fw.bin", true);
    EXPECT_EQ(ReadBytes(folder + QStringLiteral("/demo.qv")), Build(spec).m_Bytes);
}

TEST_F(CBuildCommandsTest, AFolderNameThatLooksLikeShellCodeReachesTheLoaderAsItStands)
{
    // Given to a shell, this name would close a quote and run a command that makes a file named x.
    // It has to arrive as plain text within one argument.
    const QString folder = m_Dir.filePath(QStringLiteral("\"; $(touch x)"));
    OpenProject(folder, kKeypadModel);
    const QString workingFolder = QDir::currentPath();
    m_pFrame->Commands().Execute(kCmdDownload);

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    // Record waits until the loader has run, so the search for x below does not come too early.
    EXPECT_EQ(Record(QStringLiteral("QV5200Loader")),
              (QStringList{QStringLiteral("-D"), QStringLiteral("-f"), folder + QStringLiteral("/demo.qv")}));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/demo.qv")));
    // The file would appear in the working folder of whatever ran the command, so every likely
    // folder is searched.
    for (const QString& place : {workingFolder, folder, m_Dir.path(), m_Records.path()})
        EXPECT_FALSE(QFileInfo::exists(place + QStringLiteral("/x"))) << place.toStdString();
}

TEST_F(CBuildCommandsTest, TheSimulatorGetsModelIdCompileFileFlagAndPictureAsFourArguments)
{
    struct CCase {
        int m_Model;
        const char* m_pFlag;
        const char* m_pPicture;
    };
    // The flag is 1 for the model with an encoder and 0 for the keypad model; each has its own
    // picture.
    for (const CCase& c : {CCase{kEncoderModel, "1", "kde.bmp"}, CCase{kKeypadModel, "0", "kd.bmp"}}) {
        SCOPED_TRACE(c.m_Model);
        const QString folder = m_Dir.filePath(QString::number(c.m_Model));
        OpenProject(folder, c.m_Model);
        // Without this the second pass could read the record of the first.
        QFile::remove(m_Records.filePath(QStringLiteral("QVGui.args")));
        m_pFrame->Commands().Execute(kCmdSimulate);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
        EXPECT_EQ(Record(QStringLiteral("QVGui")),
                  (QStringList{QString::number(c.m_Model), folder + QStringLiteral("/demo.bin~"),
                               QLatin1String(c.m_pFlag), QLatin1String(c.m_pPicture)}));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/demo.bin~")));
    }
}

TEST_F(CBuildCommandsTest, CompileAndViewStartsTheViewerWithTheCompileFile)
{
    const QString folder = m_Dir.filePath(QStringLiteral("p"));
    ActivateFrame();
    OpenProject(folder, kKeypadModel);
    QTest::keyClick(m_pFrame.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(Record(QStringLiteral("RH450Spy")),
              (QStringList{QStringLiteral("-o"), QStringLiteral("-f"), folder + QStringLiteral("/demo.bin~")}));
}

// A compile that fails stops simulation and download with its message: they
// never go on with the compile file of an earlier compile.
TEST_F(CBuildCommandsTest, AFailedCompileStopsSimulationAndDownload)
{
    const QString folder = m_Dir.filePath(QStringLiteral("p"));
    OpenProject(folder, kModelNotInstalled);
    QFile stale(folder + QStringLiteral("/demo.bin~"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("an earlier compile");
    stale.close();

    for (int command : {kCmdSimulate, kCmdDownload, kCmdCompileAndView}) {
        SCOPED_TRACE(command);
        m_Prompts.Clear();
        m_pFrame->Commands().Execute(command);
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("文本显示器型号(编号 9)没有安装，无法编译！")});
        EXPECT_EQ(Starts(), 0u);
    }
    EXPECT_EQ(ReadBytes(folder + QStringLiteral("/demo.bin~")),
              (Bytes{'a', 'n', ' ', 'e', 'a', 'r', 'l', 'i', 'e', 'r', ' ', 'c', 'o', 'm', 'p', 'i', 'l', 'e'}));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/demo.qv")));
}

TEST_F(CBuildCommandsTest, ACompileFileThatCannotBeWrittenStopsTheDownload)
{
    const QString folder = m_Dir.filePath(QStringLiteral("p"));
    OpenProject(folder, kKeypadModel);
    // A folder in the compile file's place cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/demo.bin~")));
    m_pFrame->Commands().Execute(kCmdDownload);
    // Just one message, and no package: the compile file is written before the package is begun.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Create Compile File Failed!")});
    EXPECT_EQ(Starts(), 0u);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/demo.qv")));
}

TEST_F(CBuildCommandsTest, APackageWithoutItsFirmwareIsNotDownloaded)
{
    const QString folder = m_Dir.filePath(QStringLiteral("p"));
    OpenProject(folder, kModelWithoutFirmware);
    m_pFrame->Commands().Execute(kCmdDownload);
    const QString firmware = QLatin1String(kRoadLibrary) + QStringLiteral("/hardware/missing_fw.bin");
    EXPECT_EQ(Messages(), (QStringList{QStringLiteral("无法打开文件(%1)：文件不存在！").arg(firmware),
                                       LoadResString(kIdsPackageFailed)}));
    EXPECT_EQ(Starts(), 0u);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/demo.qv")));
}

TEST_F(CBuildCommandsTest, AbsentProgramsRunTheFailurePath)
{
    const QString folder = m_Dir.filePath(QStringLiteral("p"));
    OpenProject(folder, kKeypadModel);
    QTemporaryDir empty;
    Commands().SetProgramFolders({empty.path()});

    m_pFrame->Commands().Execute(kCmdDownload);
    m_pFrame->Commands().Execute(kCmdSimulate);
    m_pFrame->Commands().Execute(kCmdCompileAndView);  // an outside program: nothing is said
    EXPECT_EQ(Messages(), (QStringList{LoadResString(kIdsStartFailed) + QStringLiteral("QV5200Loader"),
                                       LoadResString(kIdsStartFailed) + QStringLiteral("QVGui")}));
    EXPECT_EQ(Starts(), 0u);
    EXPECT_EQ(Commands().RunUploadTool(folder + QStringLiteral("/data.bin"), 1), nullptr);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/demo.qv")));
}

TEST_F(CBuildCommandsTest, TheTouchPanelToolIsWatchedUntilItEnds)
{
    const QString file = m_Dir.filePath(QStringLiteral("touch data.bin"));
    const auto WaitForEnd = [](CRunningProgram& a_Tool) {
        QSignalSpy ended(&a_Tool, &CRunningProgram::Finished);
        EXPECT_TRUE(!a_Tool.IsRunning() || ended.wait(10000));
        EXPECT_FALSE(a_Tool.IsRunning());
    };
    const std::unique_ptr<CRunningProgram> pUpload = Commands().RunUploadTool(file, 2);
    ASSERT_NE(pUpload, nullptr);
    WaitForEnd(*pUpload);
    const QString record = m_Records.filePath(QStringLiteral("RH455DownLoad.args"));
    ASSERT_TRUE(QFileInfo::exists(record));
    EXPECT_EQ(Record(QStringLiteral("RH455DownLoad")), (QStringList{QStringLiteral("-U"), QStringLiteral("-f"), file,
                                                                    QStringLiteral("-c"), QStringLiteral("2")}));
    QFile::remove(record);
    const std::unique_ptr<CRunningProgram> pDownload = Commands().RunDownloadTool(file, 1, 6, 7, 1);
    ASSERT_NE(pDownload, nullptr);
    WaitForEnd(*pDownload);
    EXPECT_EQ(Record(QStringLiteral("RH455DownLoad")),
              (QStringList{QStringLiteral("-D"), QStringLiteral("-f"), file, QStringLiteral("-s"), QStringLiteral("1"),
                           QStringLiteral("-i"), QStringLiteral("6"), QStringLiteral("-v"), QStringLiteral("7"),
                           QStringLiteral("-c"), QStringLiteral("1")}));
}

}  // namespace
