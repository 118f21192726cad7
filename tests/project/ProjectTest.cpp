/*
 * Exercises the project object: its ports, file names, screen list, port swaps and port resets,
 * along with the global state that opening a project touches. Each test builds a CRH450Project on
 * the stack or heap, and where the open project matters it is made current through the project
 * pointers, which also lead the editor session to the project's languages. Recording sinks stand
 * in for the view and the document, so a test can compare the notices sent and their order. The
 * current project, port configs, library and reset flags outlive a single project, so the fixture
 * resets them between tests.
 */
#include "model/project/RH450Project.h"

#include "model/diag/Diagnostics.h"
#include "model/element/LedGE.h"
#include "model/library/PLCConfig.h"
#include "model/library/PLCLibrary.h"
#include "model/notify/Notify.h"
#include "model/project/ProjectPointers.h"
#include "model/session/EditorSession.h"

#include <gtest/gtest.h>

namespace {

// The caller owns the frame until it is moved into AddScreen, so take raw pointers through
// FindScreen afterwards.
std::unique_ptr<CHMIFrame> NewScreen(quint16 a_Number)
{
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(a_Number);
    return pScreen;
}

// Reads the numbers in list order without sorting, so comparing the result also checks the order
// the project keeps.
std::vector<int> Numbers(const CRH450Project& a_Project)
{
    std::vector<int> numbers;
    for (const auto& pScreen : a_Project.GetScreens())
        numbers.push_back(pScreen->GetID());
    return numbers;
}

// What the view and the document were told, in order.
class CRecordingSinks : public CViewSink, public CDocumentSink {
public:
    qintptr OnViewNotify(ENotifyMessage a_Message, quintptr, qintptr) override
    {
        // Messages are appended, so a repeated notice shows up as an extra entry and fails the
        // vector comparisons.
        m_Messages.push_back(a_Message);
        return 0;
    }
    // Keeps the last value only, so a set followed by a clear would read as unmodified.
    void SetModifiedFlag(bool a_bModified) override { m_bModified = a_bModified; }

    std::vector<ENotifyMessage> m_Messages;
    bool m_bModified = false;
};

// Points the PLC library at the fixture folder and puts the process-wide state back after each
// test.
class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The variable is set before the reset, so that a library loaded from here on comes from
        // the fixture folder. QV_TEST_FIXTURES has to be a string literal, because it is joined to
        // the path at compile time.
        qputenv("QV_LIBRARY_DIR", QV_TEST_FIXTURES "/library/main");
        ResetPLCLibrary();
    }
    void TearDown() override
    {
        // Locals of the test body are already destroyed when this runs, so the resets must not
        // depend on a project still existing.
        ResetProjectPointers();
        ResetPortConfigs();
        ResetPLCLibrary();
        ClearPortResetFlags();
        qunsetenv("QV_LIBRARY_DIR");
    }

    // Built before SetUp and destroyed after TearDown, so the session is there for both.
    CScopedEditorSession m_Session;
};

}  // namespace

TEST_F(ProjectTest, NewProject)
{
    CRH450Project project;
    // Four ports can be asked for their enabled state, but GetPort hands out only 0 to 2. Index 3
    // is the CAN port, reached through GetCanPort, and GetPort(3) gives null just as -1 does.
    for (int port = 0; port < 4; ++port)
        EXPECT_FALSE(project.IsPortEnabled(port));
    for (int port = 0; port < 3; ++port)
        EXPECT_EQ(project.GetPort(port)->m_PortIndex, port);
    EXPECT_EQ(project.GetCanPort().m_PortIndex, 3);
    EXPECT_EQ(project.GetPort(3), nullptr);
    EXPECT_EQ(project.GetPort(-1), nullptr);
    EXPECT_EQ(project.GetLanguages().GetCount(), 1);
    EXPECT_TRUE(project.GetShowLabels());
    EXPECT_TRUE(project.GetScreens().empty());
    EXPECT_TRUE(project.GetPath().isEmpty());
    EXPECT_TRUE(project.GetBinPath().isEmpty());
}

TEST_F(ProjectTest, DerivedFileNames)
{
    struct CCase {
        const char* m_pPath;
        const char* m_pName;
        const char* m_pBin;
        const char* m_pImages;
    };
    // Without the .QVP ending the name is empty, so "/work/plant" gives "/work/.bin~". Only the
    // last ending is cut, so "line.a.QVP" gives "line.a". With backslashes the folder is kept as
    // typed, but the bin file is joined with a forward slash.
    const CCase cases[] = {
        {"/work/plant.QVP", "plant", "/work/plant.bin~", "/work/image"},
        {"/work/plant", "", "/work/.bin~", "/work/image"},
        {"/work/v1.2/line.a.QVP", "line.a", "/work/v1.2/line.a.bin~", "/work/v1.2/image"},
        {"D:\\work\\plant.QVP", "plant", "D:\\work/plant.bin~", "D:\\work\\image"},
        // A bare name stays beside itself, not in the root.
        {"plant.QVP", "plant", "plant.bin~", "image"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_pPath);
        CRH450Project project;
        project.SetProjectPath(QString::fromUtf8(c.m_pPath));
        EXPECT_EQ(project.GetPath(), QString::fromUtf8(c.m_pPath));
        EXPECT_EQ(project.GetName(), QString::fromUtf8(c.m_pName));
        EXPECT_EQ(project.GetBinPath(), QString::fromUtf8(c.m_pBin));
        EXPECT_EQ(project.GetImageFolder(), QString::fromUtf8(c.m_pImages));
    }
}

TEST_F(ProjectTest, ScreenListStaysInAscendingOrder)
{
    CRH450Project project;
    EXPECT_EQ(project.FirstFreeScreenNumber(), 1);
    // Added out of order on purpose: 4, 1, 2 must be listed as 1, 2, 4, which leaves 3 as the
    // lowest gap.
    for (quint16 number : {4, 1, 2})
        ASSERT_TRUE(project.AddScreen(NewScreen(number)));
    EXPECT_EQ(Numbers(project), std::vector<int>({1, 2, 4}));
    EXPECT_EQ(project.FirstFreeScreenNumber(), 3);
    EXPECT_EQ(project.FirstFreeScreenNumber(true), 0xFFFF);

    // A number already taken and a null frame are both refused, and the list stays as it was.
    EXPECT_FALSE(project.AddScreen(NewScreen(2)));
    EXPECT_FALSE(project.AddScreen(nullptr));
    EXPECT_EQ(Numbers(project), std::vector<int>({1, 2, 4}));

    CHMIFrame* pTwo = project.FindScreen(2);
    ASSERT_NE(pTwo, nullptr);
    EXPECT_EQ(project.GetPrevScreen(pTwo), project.FindScreen(1));
    EXPECT_EQ(project.GetNextScreen(pTwo), project.FindScreen(4));
    EXPECT_EQ(project.GetPrevScreen(project.FindScreen(1)), nullptr);
    EXPECT_EQ(project.GetNextScreen(project.FindScreen(4)), nullptr);
    EXPECT_EQ(project.FindScreen(3), nullptr);

    // A frame that was never added is refused. Once pTwo is removed it must not be used again,
    // since the project held the frame.
    CHMIFrame foreign;
    EXPECT_FALSE(project.RemoveScreen(&foreign));
    EXPECT_TRUE(project.RemoveScreen(pTwo));
    EXPECT_EQ(Numbers(project), std::vector<int>({1, 4}));
    EXPECT_EQ(project.FirstFreeScreenNumber(), 2);
}

TEST_F(ProjectTest, OpenProjectGivesNewAddressesItsPorts)
{
    CRH450Project project;
    // Port 1 is the only enabled port, and the lamp is created after the project is opened, so its
    // address starts on port 1 instead of 0.
    project.GetPort(1)->m_Enabled = 1;
    CScopedCurrentProject open(&project);
    EXPECT_EQ(GetCurrentProject(), &project);
    EXPECT_EQ(CEditorSession::Get().GetOpenLanguages(), &project.GetLanguages());
    CLedGE lamp;
    EXPECT_EQ(lamp.m_CoilAddr.GetPort(), 1);
}

TEST_F(ProjectTest, ClosingTheOpenProjectForgetsIt)
{
    auto pProject = std::make_unique<CRH450Project>();
    // Set without the scoped helper, so that destroying the project is the only thing that can
    // clear the pointers checked below.
    SetCurrentProject(pProject.get());
    pProject.reset();
    EXPECT_EQ(GetCurrentProject(), nullptr);
    EXPECT_EQ(OpenProjectPorts(), nullptr);
    EXPECT_EQ(CEditorSession::Get().GetOpenLanguages(), nullptr);
}

TEST_F(ProjectTest, SwapSerialPortsMovesAddressesAndSettings)
{
    CRH450Project project;
    // The swap exchanges the settings and leaves the port objects in place, so these references
    // stay valid and each m_PortIndex keeps its value.
    CPortCom& port0 = *project.GetPort(0);
    CPortCom& port1 = *project.GetPort(1);
    port0.m_Enabled = 1;
    port0.m_ProtocolId = 7;
    port0.m_Baud = 3;
    port1.m_Enabled = 1;
    port1.m_ProtocolId = 2;
    port1.m_Baud = 7;
    port1.m_Station = 9;
    ASSERT_TRUE(project.AddScreen(NewScreen(1)));
    auto pLamp = std::make_unique<CLedGE>();
    // The lamp starts on port 1 and the control address on port 0, so both directions of the
    // exchange are covered.
    pLamp->m_CoilAddr.SetPort(1);
    CLedGE* pLampOnOne = pLamp.get();
    ASSERT_TRUE(project.FindScreen(1)->AddPart(std::move(pLamp)));
    project.GetGlobalSetting().GetControlAddr().SetPort(0);

    CRecordingSinks sinks;
    CScopedNotifySinks installed(&sinks, nullptr, &sinks);
    CScopedCurrentProject open(&project);
    project.SwapSerialPorts(0, 1);

    EXPECT_EQ(pLampOnOne->m_CoilAddr.GetPort(), 0);
    EXPECT_EQ(project.GetGlobalSetting().GetControlAddr().GetPort(), 1);
    EXPECT_EQ(port0.m_PortIndex, 0);
    EXPECT_EQ(port0.m_ProtocolId, 2);
    EXPECT_EQ(port0.m_Baud, 7);
    EXPECT_EQ(port0.m_Station, 9);
    EXPECT_EQ(port1.m_PortIndex, 1);
    EXPECT_EQ(port1.m_ProtocolId, 7);
    EXPECT_EQ(port1.m_Baud, 3);
    // The open project's protocols follow their ports.
    EXPECT_EQ(GetPortConfig(0)->ID, 2);
    EXPECT_EQ(GetPortConfig(1)->ID, 7);
    EXPECT_TRUE(sinks.m_bModified);
    // The order counts here: the tree is rebuilt before the controls are refreshed.
    EXPECT_EQ(sinks.m_Messages,
              std::vector<ENotifyMessage>({ENotifyMessage::RebuildTree, ENotifyMessage::RefreshControls}));
}

TEST_F(ProjectTest, RefusedOrEmptySwapsChangeNothing)
{
    CRH450Project project;
    project.GetPort(0)->m_ProtocolId = 7;
    project.GetPort(2)->m_ProtocolId = 2;
    ASSERT_TRUE(project.AddScreen(NewScreen(1)));
    auto pLamp = std::make_unique<CLedGE>();
    pLamp->m_CoilAddr.SetPort(0);
    CLedGE* pLampOnZero = pLamp.get();
    ASSERT_TRUE(project.FindScreen(1)->AddPart(std::move(pLamp)));
    CRecordingSinks sinks;
    CScopedNotifySinks installed(&sinks, nullptr, &sinks);
    // The project is open and the sinks are installed, so silence below means that nothing was
    // sent, not that nobody could hear it.
    CScopedCurrentProject open(&project);

    // Only 0 to 2 can be swapped: 3 is the CAN port, and -1 and 5 lie outside the range. One bad
    // index is enough, on either side.
    const std::pair<int, int> refused[] = {{0, 3}, {-1, 0}, {2, 5}};
    for (const auto& [a, b] : refused) {
        SCOPED_TRACE(a * 10 + b);
        EXPECT_THROW(project.SwapSerialPorts(a, b), CPortSwapException);
    }
    // Swapping a port with itself is accepted without an exception, but sends no notice and leaves
    // the document unmarked.
    project.SwapSerialPorts(2, 2);
    EXPECT_EQ(pLampOnZero->m_CoilAddr.GetPort(), 0);
    EXPECT_EQ(project.GetPort(0)->m_ProtocolId, 7);
    EXPECT_EQ(project.GetPort(2)->m_ProtocolId, 2);
    EXPECT_TRUE(sinks.m_Messages.empty());
    EXPECT_FALSE(sinks.m_bModified);
}

TEST_F(ProjectTest, SwapOfAProjectThatIsNotOpenTellsNobody)
{
    CRH450Project project;
    project.GetPort(0)->m_ProtocolId = 7;
    CRecordingSinks sinks;
    CScopedNotifySinks installed(&sinks, nullptr, &sinks);
    // The settings still move, here from port 0 to port 1, although the project is not current.
    project.SwapSerialPorts(1, 0);
    EXPECT_EQ(project.GetPort(1)->m_ProtocolId, 7);
    EXPECT_TRUE(sinks.m_Messages.empty());
    EXPECT_FALSE(sinks.m_bModified);
}

TEST_F(ProjectTest, ResetPortAddressesReachesEveryAddress)
{
    CRH450Project project;
    ASSERT_TRUE(project.AddScreen(NewScreen(1)));
    ASSERT_TRUE(project.AddScreen(NewScreen(2)));
    CLedGE* pLamps[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto pLamp = std::make_unique<CLedGE>();
        // Only port 1 gets flagged below, so the second lamp, on port 2, shows that other ports
        // are left alone.
        pLamp->m_CoilAddr.SetPort(i == 0 ? 1 : 2);
        // "X" and 5 differ from the reset values "LW.B" and 0, so the reset of name and number can
        // be seen.
        pLamp->m_CoilAddr.SetRegName(QStringLiteral("X"));
        pLamp->m_CoilAddr.SetAddress(5);
        pLamps[i] = pLamp.get();
        ASSERT_TRUE(project.FindScreen(quint16(i + 1))->AddPart(std::move(pLamp)));
    }
    CAlarmItem alarm;
    alarm.m_Addr.SetPort(1);
    project.GetAlarmTable().AddItem(alarm);
    CDataTransferItem transfer;
    transfer.m_Source.SetPort(1);
    project.GetDataTransferTable().AddItem(transfer);
    project.GetGlobalSetting().GetControlAddr().SetPort(1);

    CRecordingSinks sinks;
    CScopedNotifySinks installed(&sinks);
    // The flags are global and ResetPortAddresses takes no argument, so the port has to be flagged
    // before the call.
    SetPortResetFlag(1, true);
    project.ResetPortAddresses();

    EXPECT_TRUE(pLamps[0]->m_CoilAddr.IsInternal());
    EXPECT_EQ(pLamps[0]->m_CoilAddr.GetRegName(), QStringLiteral("LW.B"));
    EXPECT_EQ(pLamps[0]->m_CoilAddr.GetAddress(), 0);
    EXPECT_EQ(pLamps[1]->m_CoilAddr.GetPort(), 2);
    EXPECT_TRUE(project.GetAlarmTable().m_Items[0].m_Addr.IsInternal());
    EXPECT_TRUE(project.GetDataTransferTable().m_Items[0].m_Source.IsInternal());
    EXPECT_TRUE(project.GetGlobalSetting().GetControlAddr().IsInternal());
    // One refresh covers the whole pass, however many addresses changed, and it is sent even
    // though this project is not the open one.
    EXPECT_EQ(sinks.m_Messages, std::vector<ENotifyMessage>({ENotifyMessage::RefreshControls}));
}

TEST_F(ProjectTest, NotificationsWithoutAViewDoNothing)
{
    EXPECT_EQ(NotifyActiveView(ENotifyMessage::RebuildTree), 0);
    EXPECT_EQ(SendToMainWnd(ENotifyMessage::MousePosition, 3, 4), 0);
    // These calls have no result to check; the test passes if they return with no sinks installed.
    SetActiveDocModified(true);
    CommitPendingEdits();
    CRH450Project project;
    project.ResetPortAddresses();
}
