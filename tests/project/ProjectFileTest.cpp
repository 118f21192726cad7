#include "model/project/ProjectFile.h"

#include "model/diag/Diagnostics.h"
#include "model/element/AsciiGE.h"
#include "model/element/BarGE.h"
#include "model/element/DynamicText.h"
#include "model/element/ElementBlocks.h"
#include "model/element/EventListGE.h"
#include "model/element/FunckeyGE.h"
#include "model/element/LedGE.h"
#include "model/element/PictureGE.h"
#include "model/element/RegisterGE.h"
#include "model/element/StaticText.h"
#include "model/element/TrendGE.h"
#include "model/notify/Notify.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "tests/fixtures/project/ProjectBytes.h"
#include "tests/fixtures/project/ProjectFileBuilder.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace ProjectFileBuilder;

// Under the address sanitizer one allocation above 64 MiB fails the run: a
// damaged file of a few kilobytes must never ask for that much.
extern "C" const char* __asan_default_options()
{
    // The sanitizer runtime looks this function up by its plain C name at start-up, hence the
    // extern "C"; in a build without the sanitizer it has no effect.
    return "max_allocation_size_mb=64";
}

namespace {

const QString kSongTi = QStringLiteral("宋体");
// The refusal tests compare whole messages, so this text and the next must match the program's
// wording exactly.
const QString kOpenFailed = QStringLiteral("打开工程失败");
const QString kTooNew = QStringLiteral("此工程是由新版本软件创建的，请使用新版本软件");
constexpr quint32 kPassword = 1234;

// Only the number is set here, yet the expected file names the screens HMI1 and HMI3, so the name
// comes from the program. The caller owns the screen until it moves it into a project.
std::unique_ptr<CHMIFrame> NewScreen(quint16 a_Number)
{
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(a_Number);
    return pScreen;
}

// A new project of model 7 with one language, 宋体 for the alarms, the level
// passwords 1234, and screens added as 3 then 1.
std::unique_ptr<CRH450Project> AcceptanceProject()
{
    auto pProject = std::make_unique<CRH450Project>();
    pProject->SetModelId(7);
    // Emptied first, so that the file holds exactly one language whatever a new project starts
    // with.
    pProject->GetLanguages().RemoveAll();
    pProject->GetLanguages().Append(0x0804, kSongTi);
    pProject->GetAlarmTable().m_FontFace = kSongTi;
    for (int level = 0; level < 8; ++level)
        pProject->GetGlobalSetting().SetLevelPassword(level, kPassword);
    // Screen 3 goes in before screen 1 while the expected file has 1 first, so the order in the
    // file cannot come from the order of adding. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    EXPECT_TRUE(pProject->AddScreen(NewScreen(3)));
    EXPECT_TRUE(pProject->AddScreen(NewScreen(1)));
    return pProject;
}

// Classes and objects share one counter: the project's class 1 and the
// project 2, the language item's class 3 and the item 4, the screen class 5
// and the screens 6 and 7; the second screen names its class by 0x8005.
QByteArray AcceptanceFile(const QByteArray& a_Ports = AllPortsDisabled())
{
    // The class record takes 19 bytes: tag, schema and name length of two bytes each, then the 13
    // letters of the name. The four numbers behind it are the version, the reader version, the
    // model and the label flag, at offsets 19, 23, 27 and 31; other tests rely on these offsets.
    // The port records can be replaced through a_Ports while the rest stays the same.
    return CFileBytes()
        .NewClass("CRH450Project", 1)
        .Ds({5, 5, 7, 1})
        .Raw(a_Ports)
        .D(1)
        .W(1)
        .NewClass("CLangDefineItem")
        .D(1)
        .W(0x0804)
        .Str(kSongTi)
        .W(2)
        .NewClass("CHMIFrame")
        .Raw(Screen(QStringLiteral("HMI1"), QString(), 1, 1, 1, CFileBytes().W(0)))
        .ClassRef(5)
        .Raw(Screen(QStringLiteral("HMI3"), QString(), 3, 1, 1, CFileBytes().W(0)))
        .Raw(DefaultGlobalSettings(kPassword))
        .Raw(EmptyAlarmTable(kSongTi))
        .D(1)  // bitmap library
        .W(0)
        .D(2)  // data transfers
        .D(0);
}

// A bar, a trend, a picture of a 3 x 2 library item, an ASCII string and an
// alarm display on screen a_Number, none with its defaults.
void AddGraphElements(CRH450Project& a_Project, quint16 a_Number)
{
    // The project keeps ownership of the screen. A failed ASSERT in this helper only ends the
    // helper, and the calling test runs on.
    CHMIFrame* pScreen = a_Project.FindScreen(a_Number);
    auto pBar = std::make_unique<CBarGE>();
    pBar->SetRect(CRect(QPoint(4, 4), QSize(16, 48)));
    // Turning the bar to the right swaps its sides: the rectangle set as 16 x 48 above is read
    // back as 48 x 16.
    pBar->SetDirection(CBarGE::DirectionRight);
    pBar->m_DataType = kDataFloat;
    pBar->m_LowerValue = -0.9;
    ASSERT_TRUE(pScreen->AddPart(std::move(pBar)));
    auto pTrend = std::make_unique<CTrendGE>();
    pTrend->SetRect(CRect(QPoint(60, 0), QSize(96, 48)));
    pTrend->m_Points = 33;
    ASSERT_TRUE(pScreen->AddPart(std::move(pTrend)));
    auto pItem = std::make_unique<CSingleColorBitmapLibItem>();
    pItem->m_Width = 3;
    pItem->m_Height = 2;
    pItem->m_Bits = QByteArray::fromHex("05fe");
    auto pPicture = std::make_unique<CPictureGE>();
    // The library takes the item over and returns the id by which the picture refers to it, so the
    // item has to be added before the picture can name it.
    pPicture->SetBitmapId(a_Project.GetBitmapLib().AddItem(std::move(pItem)));
    pPicture->SetRect(CRect(QPoint(30, 30), QSize(3, 2)));
    // One pixel value for a picture of 3 x 2: the round trip has to keep the list as it stands,
    // not rebuild it from the item.
    pPicture->m_Pixels = {0x01020304};
    ASSERT_TRUE(pScreen->AddPart(std::move(pPicture)));
    auto pAscii = std::make_unique<CAsciiGE>();
    pAscii->m_CharCount = 5;
    pAscii->SetFontSize(1);
    ASSERT_TRUE(pScreen->AddPart(std::move(pAscii)));
    auto pList = std::make_unique<CEventListGE>();
    pList->m_bHistory = true;
    pList->m_MarqueeSpeed = 300;
    ASSERT_TRUE(pScreen->AddPart(std::move(pList)));
}

class ProjectFileTest : public ::testing::Test {
protected:
    // Runs after the test body, when the projects held by its local variables are already
    // destroyed, so that no global project pointer reaches the next test.
    void TearDown() override { ResetProjectPointers(); }

    // As a member, the session exists before the test body starts and outlives TearDown, so every
    // project of a test is created and destroyed within it.
    CScopedEditorSession m_Session;
};

}  // namespace

TEST_F(ProjectFileTest, NewProjectFileBytes)
{
    auto pProject = AcceptanceProject();
    const QByteArray bytes = SaveProjectBytes(*pProject);
    // Compared as hex text, so that a mismatch prints readable bytes.
    EXPECT_EQ(bytes.toHex(), AcceptanceFile().toHex());
}

TEST_F(ProjectFileTest, ReadingAndSavingAgainGivesTheSameBytes)
{
    CScopedDiagnostics diag;
    const QByteArray file = AcceptanceFile();
    auto pProject = OpenProjectBytes(file);
    ASSERT_NE(pProject, nullptr);
    EXPECT_TRUE(diag.m_Messages.isEmpty());
    EXPECT_EQ(pProject->GetModelId(), 7);
    ASSERT_EQ(pProject->GetScreens().size(), 2u);
    // The second screen in the file is number 3, so its name shows that the list is in file order.
    EXPECT_EQ(pProject->GetScreens()[1]->GetName(), QStringLiteral("HMI3"));
    EXPECT_EQ(SaveProjectBytes(*pProject).toHex(), file.toHex());
}

TEST_F(ProjectFileTest, RichProjectRoundTrip)
{
    CScopedDiagnostics diag;
    auto pProject = AcceptanceProject();
    pProject->GetPort(1)->m_Enabled = 1;
    pProject->GetPort(1)->m_ProtocolId = 12;
    pProject->GetCanPort().m_Enabled = 1;
    // The acceptance file carries the flag as 1, so false is the value that shows it was really
    // stored and read.
    pProject->SetShowLabels(false);
    CHMIFrame* pScreen = pProject->FindScreen(3);
    auto pLamp = std::make_unique<CLedGE>();
    pLamp->m_bFlash = true;
    ASSERT_TRUE(pScreen->AddPart(std::move(pLamp)));
    auto pText = std::make_unique<CStaticText>();
    pText->SetText(QStringLiteral("Motor"));
    ASSERT_TRUE(pScreen->AddPart(std::move(pText)));
    CAlarmItem alarm;
    alarm.m_Message = QStringLiteral("过热");
    pProject->GetAlarmTable().AddItem(alarm);
    pProject->GetDataTransferTable().AddItem(CDataTransferItem());

    const QByteArray first = SaveProjectBytes(*pProject);
    auto pCopy = OpenProjectBytes(first);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_FALSE(pCopy->GetShowLabels());
    EXPECT_TRUE(pCopy->IsPortEnabled(1));
    EXPECT_EQ(pCopy->GetPort(1)->m_ProtocolId, 12);
    // Index 3 asks for the CAN port, which follows the serial ports 0 to 2.
    EXPECT_TRUE(pCopy->IsPortEnabled(3));
    // The lamp and the text were added to screen 3, so the parts have to come back under the
    // screen with that number.
    ASSERT_EQ(pCopy->FindScreen(3)->GetPartList().size(), 2u);
    EXPECT_EQ(pCopy->GetAlarmTable().m_Items.size(), 1u);
    EXPECT_EQ(pCopy->GetDataTransferTable().m_Items.size(), 1u);
    EXPECT_EQ(SaveProjectBytes(*pCopy).toHex(), first.toHex());
}

TEST_F(ProjectFileTest, GraphElementsAndTheirPictureRoundTrip)
{
    CScopedDiagnostics diag;
    auto pProject = AcceptanceProject();
    AddGraphElements(*pProject, 3);
    const QByteArray first = SaveProjectBytes(*pProject);
    auto pCopy = OpenProjectBytes(first);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(diag.m_Messages.isEmpty());
    const auto& parts = pCopy->FindScreen(3)->GetPartList();
    ASSERT_EQ(parts.size(), 5u);
    // The parts come back in the order they were added. The cast shows that each was created as
    // its own class, and the ASSERT behind it stops the test before a null pointer is used.
    const auto* pBar = dynamic_cast<const CBarGE*>(parts[0].get());
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetRect(), CRect(QPoint(4, 4), QSize(48, 16)));
    // -0.9 has no exact binary form, so plain equality also shows that the value was not narrowed
    // to a float on its way through the file.
    EXPECT_EQ(pBar->m_LowerValue, -0.9);
    const auto* pTrend = dynamic_cast<const CTrendGE*>(parts[1].get());
    ASSERT_NE(pTrend, nullptr);
    EXPECT_EQ(pTrend->m_Points, 33);
    const auto* pPicture = dynamic_cast<const CPictureGE*>(parts[2].get());
    ASSERT_NE(pPicture, nullptr);
    EXPECT_EQ(pPicture->m_Pixels, std::vector<quint32>{0x01020304});
    // The picture keeps its item in the file and counts its one reference.
    const CSingleColorBitmapLibItem* pItem = pCopy->GetBitmapLib().FindItem(pPicture->GetBitmapId());
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_RefCount, 1);
    EXPECT_EQ(pItem->m_Bits, QByteArray::fromHex("05fe"));
    const auto* pAscii = dynamic_cast<const CAsciiGE*>(parts[3].get());
    ASSERT_NE(pAscii, nullptr);
    EXPECT_EQ(pAscii->m_CharCount, 5);
    EXPECT_EQ(pAscii->GetFontSize(), 1);
    const auto* pList = dynamic_cast<const CEventListGE*>(parts[4].get());
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(pList->m_bHistory);
    EXPECT_EQ(pList->m_MarqueeSpeed, 300);
    EXPECT_EQ(SaveProjectBytes(*pCopy).toHex(), first.toHex());
}

TEST_F(ProjectFileTest, KeysStateTextsAndRegistersRoundTrip)
{
    CScopedDiagnostics diag;
    auto pProject = AcceptanceProject();
    CHMIFrame* pScreen = pProject->FindScreen(3);
    auto pKey = std::make_unique<CFunckeyGE>();
    pKey->m_KeyCode = 4;
    pKey->m_ActionKind = CFunckeyGE::ActionWord;
    pKey->m_WordSet.m_Mode = CWordSet::RepeatAddWrapping;
    // No screen 9 exists in this project; the number is stored as given and must survive the round
    // trip.
    pKey->m_JumpFrame.SetTargetScreen(9);
    ASSERT_TRUE(pScreen->AddPart(std::move(pKey)));
    auto pText = std::make_unique<CDynamicText>();
    // A state far behind the first, so that writing only the leading states would lose its texts.
    pText->GetState(200)->SetValueText(QStringLiteral("12"));
    pText->GetState(200)->SetText(QStringLiteral("Fault"));
    pText->SetAlignment(CDynamicText::AlignRight);
    ASSERT_TRUE(pScreen->AddPart(std::move(pText)));
    auto pRegister = std::make_unique<CRegisterGE>();
    pRegister->SetDisplayType(CRegisterGE::TypeFloat);
    pRegister->m_ScaledLower = -1.25;
    pRegister->m_bKeepLevel = true;
    ASSERT_TRUE(pScreen->AddPart(std::move(pRegister)));

    const QByteArray first = SaveProjectBytes(*pProject);
    auto pCopy = OpenProjectBytes(first);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(diag.m_Messages.isEmpty());
    const auto& parts = pCopy->FindScreen(3)->GetPartList();
    ASSERT_EQ(parts.size(), 3u);
    const auto* pKeyCopy = dynamic_cast<const CFunckeyGE*>(parts[0].get());
    ASSERT_NE(pKeyCopy, nullptr);
    // The test never names the key; FK0 was given by the program and is kept in the file.
    EXPECT_EQ(pKeyCopy->GetName(), QStringLiteral("FK0"));
    EXPECT_EQ(pKeyCopy->m_KeyCode, 4);
    EXPECT_EQ(pKeyCopy->m_WordSet.m_Mode, CWordSet::RepeatAddWrapping);
    EXPECT_EQ(pKeyCopy->m_JumpFrame.GetTargetScreen(), 9);
    const auto* pTextCopy = dynamic_cast<const CDynamicText*>(parts[1].get());
    ASSERT_NE(pTextCopy, nullptr);
    EXPECT_EQ(pTextCopy->GetState(200)->GetText(), QStringLiteral("Fault"));
    EXPECT_EQ(pTextCopy->GetAlignment(), CDynamicText::AlignRight);
    const auto* pRegisterCopy = dynamic_cast<const CRegisterGE*>(parts[2].get());
    ASSERT_NE(pRegisterCopy, nullptr);
    EXPECT_EQ(pRegisterCopy->GetDisplayType(), CRegisterGE::TypeFloat);
    // -1.25 can be held exactly in binary, so this comparison needs no tolerance.
    EXPECT_EQ(pRegisterCopy->m_ScaledLower, -1.25);
    EXPECT_TRUE(pRegisterCopy->m_bKeepLevel);
    EXPECT_EQ(SaveProjectBytes(*pCopy).toHex(), first.toHex());
}

TEST_F(ProjectFileTest, APictureWhoseImportFailedSavesItsIdUnchanged)
{
    auto pProject = AcceptanceProject();
    auto pPicture = std::make_unique<CPictureGE>();
    pPicture->SetSourcePath(QStringLiteral("C:\\pictures\\gone.bmp"));
    pPicture->SetBitmapId(CSingleColorBitmapLib::kCannotOpen);
    ASSERT_TRUE(pProject->FindScreen(3)->AddPart(std::move(pPicture)));
    const QByteArray first = SaveProjectBytes(*pProject);
    auto pCopy = OpenProjectBytes(first);
    ASSERT_NE(pCopy, nullptr);
    const auto* pLoaded = dynamic_cast<const CPictureGE*>(pCopy->FindScreen(3)->GetPartList().at(0).get());
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->GetBitmapId(), CSingleColorBitmapLib::kCannotOpen);
    EXPECT_TRUE(pCopy->GetBitmapLib().GetItems().empty());
    EXPECT_EQ(SaveProjectBytes(*pCopy).toHex(), first.toHex());
}

TEST_F(ProjectFileTest, BitmapThatNothingReferencesIsNotSaved)
{
    // The library still counts a reference from an element deleted since;
    // no picture on any screen counts it while the screens are written.
    auto pProject = AcceptanceProject();
    auto pItem = std::make_unique<CSingleColorBitmapLibItem>();
    pItem->m_Width = 3;
    pItem->m_Height = 2;
    pItem->m_Bits = QByteArray::fromHex("05fe");
    const int id = pProject->GetBitmapLib().AddItem(std::move(pItem));
    // Raises the item's reference count without any picture that uses it, so the count alone would
    // suggest that the item is needed.
    ASSERT_NE(pProject->GetBitmapLib().AddRef(id), nullptr);
    // The expected file has an empty library, so equal bytes mean that the item was left out
    // entirely.
    EXPECT_EQ(SaveProjectBytes(*pProject).toHex(), AcceptanceFile().toHex());
}

TEST_F(ProjectFileTest, SavingSortsScreensRenumberedSinceTheLastSort)
{
    auto pProject = AcceptanceProject();
    pProject->FindScreen(1)->SetID(5);  // now 5, 3 in the list
    // Renumbering leaves the list as it is; the order 3, 5 in the copy can only come from saving.
    auto pCopy = OpenProjectBytes(SaveProjectBytes(*pProject));
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->GetScreens().size(), 2u);
    EXPECT_EQ(pCopy->GetScreens()[0]->GetID(), 3);
    EXPECT_EQ(pCopy->GetScreens()[1]->GetID(), 5);
}

TEST_F(ProjectFileTest, PendingEditsAreCommittedBeforeTheFlagsAreWritten)
{
    // A panel that still holds the label choice commits it in time.
    auto pProject = AcceptanceProject();
    CRH450Project* pSeen = nullptr;
    // The callback holds references to local variables of this test, so it must be removed again
    // before they go out of scope.
    InstallCommitPendingEdits([&] {
        // Records which project counts as being serialized at the moment of the callback: it has
        // to be set before pending edits are committed.
        pSeen = GetSerializingProject();
        pProject->SetShowLabels(false);
    });
    const QByteArray bytes = SaveProjectBytes(*pProject);
    InstallCommitPendingEdits(nullptr);
    EXPECT_EQ(pSeen, pProject.get());
    EXPECT_EQ(GetSerializingProject(), nullptr);
    // Skips the class record of 19 bytes and three numbers of four bytes (version, reader version,
    // model) to reach the label flag at offset 31. It is 0 only if the callback ran before the
    // flag was written.
    EXPECT_EQ(bytes.mid(19 + 12, 4).toHex(), QByteArray("00000000"));
}

TEST_F(ProjectFileTest, PortsKeepTheirOwnIndexesWhateverTheFileSays)
{
    // Serial port 0 in use with protocol 12, station 4; the CAN port on protocol 5.
    const auto ports = [](quint32 a_Port0Index, quint32 a_Port1Index, quint32 a_CanIndex) {
        // The third number of a record in use is the port index and the fourth the protocol. Only
        // the indexes are parameters, so the same function builds both the damaged file and the
        // mended one. The disabled port 2 stores no index at all.
        return CFileBytes()
            .Ds({1, 1, a_Port0Index, 12, 1, 3, 1, 2, 0, 1, 4, 300, 10, 20, 32, 64, 5, 6, 7, 8, 9, 0})
            .Ds({1, 1, a_Port1Index, 13, 0, 0, 1, 0, 0, 0, 1, 300, 10, 20, 32, 64, 5, 6, 7, 8, 9, 0})
            .Raw(DisabledPort())
            .Ds({1, 1, a_CanIndex, 5})
            .Bytes();
    };
    // Damaged indexes: port 0 claims 2, port 1 claims 0, the CAN port 0.
    CScopedDiagnostics diag;
    auto pProject = OpenProjectBytes(AcceptanceFile(ports(2, 0, 0)));
    // On failure the collected messages are printed, which tell more than the null pointer.
    ASSERT_NE(pProject, nullptr) << diag.m_Messages.join(u'\n').toStdString();
    for (int port = 0; port < 3; ++port)
        EXPECT_EQ(pProject->GetPort(port)->m_PortIndex, port);
    EXPECT_EQ(pProject->GetCanPort().m_PortIndex, 3);
    // The settings stay with the position of the record: protocol 12 came first and belongs to
    // port 0, although its record claimed port 2.
    EXPECT_EQ(pProject->GetPort(0)->m_ProtocolId, 12);
    EXPECT_EQ(pProject->GetPort(1)->m_ProtocolId, 13);
    EXPECT_EQ(pProject->GetCanPort().m_ProtocolId, 5);
    // Saved again, the records carry the mended indexes.
    EXPECT_EQ(SaveProjectBytes(*pProject).toHex(), AcceptanceFile(ports(0, 1, 3)).toHex());
}

TEST_F(ProjectFileTest, Version1FileLoadsWithDefaults)
{
    // Model 3; port 0 in use; the CAN port on protocol 5; two languages;
    // screens 1 (with a lamp on an address record of version 1) and 2; global
    // settings and alarms of version 1; no label flag, no bitmap library, no
    // data transfers.
    const QByteArray lampCoil =
        CFileBytes().Ds({1, 0, 0, 4}).Str(QStringLiteral("X")).Str(QString()).Ds({7, 0, 0, 0, 1});
    const QByteArray screenOne = Screen(QStringLiteral("HMI1"), QStringLiteral("主画面"), 1, 2, 1,
                                        CFileBytes()
                                            .W(1)
                                            .NewClass("CLedGE")
                                            .Raw(ElementBase(QStringLiteral("LED0"), 0, 0, 10, 20, 16, 16))
                                            .Raw(LampPart(1, 2, false, true, 0, 5, lampCoil)));
    // The first number is the version. The 2 and the 5 are read back as the initial screen and the
    // saver minutes.
    CFileBytes globals;
    globals.D(1).D(1).W(2).W(5).W(0).B(0).W(0xFF);
    for (int level = 0; level < 8; ++level)
        globals.D(1111);
    // This version goes straight on to the address; the record of version 2 in the next test has
    // the password screen in between.
    globals.D(0).Raw(InternalWordAddr());
    // One alarm item whose last number, 3, is its buzzer setting. The record ends after the item,
    // without font, alarm screen or popup flag.
    const QByteArray alarms =
        CFileBytes().D(1).D(1).Ds({1, 0x10, 0, 0, 0, 0, 3}).Str(QStringLiteral("高温")).Raw(InternalBitAddr());
    // Both languages count as objects: class 3, then items 4 and 5. The screen class therefore
    // gets number 6, not 5 as in the file with one language, and the second screen refers to it by
    // 6.
    const QByteArray file = CFileBytes()
                                .NewClass("CRH450Project", 1)
                                .Ds({1, 3})
                                .Ds({1, 1, 0, 12, 1, 3, 1, 2, 0, 1, 4, 300, 10, 20, 32, 64, 5, 6, 7, 8, 9, 0})
                                .Raw(DisabledPort())
                                .Raw(DisabledPort())
                                .Ds({1, 1, 3, 5})
                                .D(1)
                                .W(2)
                                .NewClass("CLangDefineItem")
                                .D(1)
                                .W(0x0804)
                                .Str(kSongTi)
                                .ClassRef(3)
                                .D(1)
                                .W(0x0409)
                                .Str(QStringLiteral("Arial"))
                                .W(2)
                                .NewClass("CHMIFrame")
                                .Raw(screenOne)
                                .ClassRef(6)
                                .Raw(Screen(QStringLiteral("HMI2"), QString(), 2, 1, 1, CFileBytes().W(0)))
                                .Raw(globals)
                                .Raw(alarms);

    CScopedDiagnostics diag;
    auto pProject = OpenProjectBytes(file);
    ASSERT_NE(pProject, nullptr) << diag.m_Messages.join(u'\n').toStdString();
    EXPECT_EQ(pProject->GetModelId(), 3);
    // The file has only version and model before the ports, so the labels fall back to being
    // shown.
    EXPECT_TRUE(pProject->GetShowLabels());
    const CPortCom& port0 = *pProject->GetPort(0);
    EXPECT_EQ(port0.m_Enabled, 1);
    EXPECT_EQ(port0.m_ProtocolId, 12);
    EXPECT_EQ(port0.m_Baud, 3);
    EXPECT_EQ(port0.m_Station, 4);
    EXPECT_EQ(port0.m_Advanced.m_CommTimeout, 300);
    // The last number of the port record. New advanced parameters start with 1 here, so 0 was
    // really read from the file.
    EXPECT_EQ(port0.m_Advanced.m_RetryFlag, 0);
    EXPECT_FALSE(pProject->IsPortEnabled(1));
    EXPECT_TRUE(pProject->IsPortEnabled(3));
    EXPECT_EQ(pProject->GetCanPort().m_ProtocolId, 5);
    ASSERT_EQ(pProject->GetLanguages().GetCount(), 2);
    EXPECT_EQ(pProject->GetLanguages().GetFontFace(1), QStringLiteral("Arial"));
    ASSERT_EQ(pProject->GetScreens().size(), 2u);
    EXPECT_EQ(pProject->GetScreens()[0]->GetDesc(), QStringLiteral("主画面"));
    ASSERT_EQ(pProject->GetScreens()[0]->GetPartList().size(), 1u);
    const auto* pLamp = dynamic_cast<const CLedGE*>(pProject->GetScreens()[0]->GetPartList()[0].get());
    ASSERT_NE(pLamp, nullptr);
    EXPECT_EQ(pLamp->m_CoilAddr.GetPort(), 0);
    EXPECT_EQ(pLamp->m_CoilAddr.GetRegName(), QStringLiteral("X"));
    EXPECT_EQ(pLamp->m_CoilAddr.GetAddress(), 7);
    // The address record has no index part in version 1, and reading it must leave the address
    // without one.
    EXPECT_FALSE(pLamp->m_CoilAddr.HasIndex());
    EXPECT_EQ(pLamp->m_Period, 5);
    const CGlobalSetting& settings = pProject->GetGlobalSetting();
    EXPECT_EQ(settings.GetInitialScreen(), 2);
    EXPECT_EQ(settings.GetSaverMinutes(), 5);
    EXPECT_EQ(settings.GetLevelPassword(7), 1111u);
    // Neither this screen nor the common screen is in the file; both default to screen 1.
    EXPECT_EQ(settings.GetPasswordScreen(), 1);
    EXPECT_EQ(settings.GetCommonScreen(), 1);
    const CAlarmTable& alarmTable = pProject->GetAlarmTable();
    ASSERT_EQ(alarmTable.m_Items.size(), 1u);
    EXPECT_EQ(alarmTable.m_Items[0].m_Message, QStringLiteral("高温"));
    EXPECT_EQ(alarmTable.m_Items[0].m_Buzzer, 3);
    // Font size, alarm screen and popup take their defaults, since the alarm record of version 1
    // has none of them.
    EXPECT_EQ(alarmTable.m_FontSize, 1);
    EXPECT_EQ(alarmTable.m_AlarmScreen, 1);
    EXPECT_TRUE(alarmTable.m_Popup);
    EXPECT_TRUE(pProject->GetBitmapLib().GetItems().empty());
    EXPECT_TRUE(pProject->GetDataTransferTable().m_Items.empty());
}

TEST_F(ProjectFileTest, Version3FileLoadsWithoutBitmapsAndTransfers)
{
    // Global settings of version 2. The 4 is the initial screen, the 2 the password level and 0x0F
    // the password mask.
    CFileBytes globals;
    globals.D(2).D(0x05).W(4).W(0).W(0).B(2).W(0x0F);
    for (int level = 0; level < 8; ++level)
        globals.D(0);
    // The 6 is the password screen, which version 2 stores before the address.
    globals.D(0).W(6).Raw(InternalWordAddr());
    // From this version on show the label flag in the file: the 0 behind model 9 has to switch the
    // labels off, unlike in the version 1 file, where they default to shown.
    const QByteArray file = CFileBytes()
                                .NewClass("CRH450Project", 1)
                                .Ds({3, 3, 9, 0})
                                .Raw(AllPortsDisabled())
                                .D(1)
                                .W(1)
                                .NewClass("CLangDefineItem")
                                .D(1)
                                .W(0x0409)
                                .Str(QStringLiteral("Arial"))
                                .W(1)
                                .NewClass("CHMIFrame")
                                .Raw(Screen(QStringLiteral("HMI4"), QString(), 4, 4, 4, CFileBytes().W(0)))
                                .Raw(globals)
                                .D(2)  // alarms of version 2: no history flag
                                .D(0)
                                .Ds({2, 0})
                                .Str(QStringLiteral("Arial"))
                                .Ds({4, 0});

    CScopedDiagnostics diag;
    auto pProject = OpenProjectBytes(file);
    ASSERT_NE(pProject, nullptr) << diag.m_Messages.join(u'\n').toStdString();
    EXPECT_EQ(pProject->GetModelId(), 9);
    EXPECT_FALSE(pProject->GetShowLabels());
    ASSERT_EQ(pProject->GetScreens().size(), 1u);
    EXPECT_EQ(pProject->GetScreens()[0]->GetID(), 4);
    const CGlobalSetting& settings = pProject->GetGlobalSetting();
    EXPECT_EQ(settings.GetInitialScreen(), 4);
    EXPECT_EQ(settings.GetPasswordLevel(), 2);
    EXPECT_EQ(settings.GetPasswordMask(), 0x0F);
    EXPECT_EQ(settings.GetPasswordScreen(), 6);
    // The common screen is still missing in settings of version 2 and defaults to 1, while the
    // password screen above is read from the file.
    EXPECT_EQ(settings.GetCommonScreen(), 1);
    const CAlarmTable& alarms = pProject->GetAlarmTable();
    EXPECT_EQ(alarms.m_FontSize, 2);
    EXPECT_EQ(alarms.m_FontFace, QStringLiteral("Arial"));
    EXPECT_EQ(alarms.m_AlarmScreen, 4);
    // The last number of the file is the popup flag. Its 0 differs from the default of true seen
    // with version 1, so it was really read.
    EXPECT_FALSE(alarms.m_Popup);
    // Alarms of version 2 carry no history flag, and the default is true.
    EXPECT_TRUE(alarms.m_History);
    EXPECT_TRUE(pProject->GetBitmapLib().GetItems().empty());
    EXPECT_TRUE(pProject->GetDataTransferTable().m_Items.empty());
}

TEST_F(ProjectFileTest, FileOfANewerProgramIsRefused)
{
    QByteArray file = AcceptanceFile();
    const int readerVersion = 19 + 4;  // after the class record and the version
    // Numbers are stored with the low byte first, so changing this one byte turns the reader
    // version from 5 into 6. The version in front of it stays 5, so the refusal depends on the
    // reader version alone.
    file[readerVersion] = 6;
    CScopedDiagnostics diag;
    EXPECT_EQ(OpenProjectBytes(file), nullptr);
    EXPECT_EQ(diag.m_Messages, QStringList({kTooNew}));
    // The refusal leaves the reading early, and the global pointer still has to be cleared on that
    // way out.
    EXPECT_EQ(GetSerializingProject(), nullptr);
}

TEST_F(ProjectFileTest, EveryCutOfTheFileIsRefused)
{
    const QByteArray file = AcceptanceFile();
    // Runs from the empty file to the file without its last byte. Each length has to fail, so no
    // part at the end may be treated as optional in a file of the current version.
    for (qsizetype length = 0; length < file.size(); ++length) {
        SCOPED_TRACE(length);
        CScopedDiagnostics diag;
        EXPECT_EQ(OpenProjectBytes(file.left(length)), nullptr);
        // Exactly one message for each cut, however deep in the nested objects the data ran out.
        EXPECT_EQ(diag.m_Messages, QStringList({kOpenFailed}));
    }
    EXPECT_EQ(GetSerializingProject(), nullptr);
}

TEST_F(ProjectFileTest, ForeignTopObjectIsRefused)
{
    // A file whose one object is a screen.
    const QByteArray file =
        CFileBytes().NewClass("CHMIFrame").Raw(Screen(QStringLiteral("HMI1"), QString(), 1, 1, 1, CFileBytes().W(0)));
    CScopedDiagnostics diag;
    // The bytes form a well-formed object of a known class, so only the check of the top object's
    // class can refuse them.
    EXPECT_EQ(OpenProjectBytes(file), nullptr);
    EXPECT_EQ(diag.m_Messages, QStringList({kOpenFailed}));
}

TEST_F(ProjectFileTest, DamagedFilesNeverCrash)
{
    auto pProject = AcceptanceProject();
    CHMIFrame* pScreen = pProject->FindScreen(1);
    // Several parts of the same classes, so that the file also holds references to earlier class
    // records for the damage to hit.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(pScreen->AddPart(std::make_unique<CLedGE>()));
        auto pText = std::make_unique<CStaticText>();
        pText->SetText(QStringLiteral("Text %1").arg(i));
        ASSERT_TRUE(pScreen->AddPart(std::move(pText)));
    }
    AddGraphElements(*pProject, 3);
    CAlarmItem alarm;
    alarm.m_Message = QStringLiteral("报警");
    pProject->GetAlarmTable().AddItem(alarm);
    pProject->GetDataTransferTable().AddItem(CDataTransferItem());
    const QByteArray valid = SaveProjectBytes(*pProject);

    // A fixed seed makes the damage repeat from run to run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(20261221);
    // Both ends of the distribution are included, hence the size less one as the last position.
    std::uniform_int_distribution<qsizetype> position(0, valid.size() - 1);
    std::uniform_int_distribution<int> flips(1, 4);
    std::uniform_int_distribution<int> value(0, 255);
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = valid;
        // One to four bytes are overwritten. A position may be drawn twice and a new value may
        // equal the old one, so fewer bytes may really change.
        for (int i = flips(random); i > 0; --i)
            damaged[position(random)] = char(value(random));
        CScopedDiagnostics diag;
        auto pDamaged = OpenProjectBytes(damaged);
        if (pDamaged == nullptr) {
            ASSERT_EQ(diag.m_Messages.size(), 1);
            // The second message is possible too, since the damage may raise the reader version.
            ASSERT_TRUE(diag.m_Messages[0] == kOpenFailed || diag.m_Messages[0] == kTooNew);
            continue;
        }
        // Damage within a text or a plain number may leave the file readable, so a round that
        // loads is not a failure.
        ++loaded;
        // What loads can be written again.
        SaveProjectBytes(*pDamaged);
    }
    // If every round were refused, saving a damaged project would never have been tried and the
    // test would prove less than it seems to.
    EXPECT_GT(loaded, 0);
    EXPECT_EQ(GetSerializingProject(), nullptr);
}

TEST_F(ProjectFileTest, LoadedElementsLiveInBlocksAsLongAsTheyDo)
{
    CRH450Project project;
    for (quint16 number = 1; number <= 20; ++number) {
        auto pScreen = NewScreen(number);
        for (int i = 0; i < 30; ++i) {
            pScreen->AddPart(std::make_unique<CLedGE>());
            pScreen->AddPart(std::make_unique<CStaticText>());
        }
        ASSERT_TRUE(project.AddScreen(std::move(pScreen)));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteProject(project, buffer));
    // Elements made outside a load come from the heap.
    const std::size_t before = ElementBlocks::LiveBlockCount();
    EXPECT_EQ(before, 0u);

    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<CRH450Project> pLoaded = ReadProject(buffer);
    ASSERT_NE(pLoaded, nullptr);
    const std::size_t blocks = ElementBlocks::LiveBlockCount();
    EXPECT_GT(blocks, before);
    EXPECT_LT(blocks, 1200u / 20);
    // A screen taken out keeps its elements' blocks when the project goes;
    // deleting elements one by one gives the last block back with the last one.
    std::unique_ptr<CHMIFrame> pKept = std::move(pLoaded->GetScreens().back());
    pLoaded->GetScreens().pop_back();
    pLoaded.reset();
    EXPECT_GE(ElementBlocks::LiveBlockCount(), 1u);
    ASSERT_EQ(pKept->GetPartList().size(), 60u);
    EXPECT_NE(dynamic_cast<CStaticText*>(pKept->GetPartList().back().get()), nullptr);
    while (!pKept->GetPartList().empty())
        pKept->RemovePart(pKept->GetPartList().front().get());
    EXPECT_EQ(ElementBlocks::LiveBlockCount(), before);

    // A load that fails half-way gives its blocks back too.
    QByteArray cut = buffer.data();
    cut.chop(cut.size() / 2);
    QBuffer damaged(&cut);
    damaged.open(QIODevice::ReadOnly);
    CScopedDiagnostics diag;
    EXPECT_EQ(ReadProject(damaged), nullptr);
    EXPECT_EQ(ElementBlocks::LiveBlockCount(), before);
}

TEST_F(ProjectFileTest, ALargeLoadFillsFewBlocksThatGoWithTheirLastElement)
{
    // 60,000 elements: each a lamp at its own place, or a text of its own.
    constexpr int kScreens = 1000;
    constexpr int kPairsPerScreen = 30;
    CRH450Project project;
    for (int number = 1; number <= kScreens; ++number) {
        auto pScreen = NewScreen(quint16(number));
        for (int i = 0; i < kPairsPerScreen; ++i) {
            auto pLamp = std::make_unique<CLedGE>();
            pLamp->MoveTo(QPoint(i, number % 40));
            pScreen->AddPart(std::move(pLamp));
            auto pText = std::make_unique<CStaticText>();
            pText->SetSizeIndex(0);
            pText->SetText(QStringLiteral("%1.%2").arg(number).arg(i));
            pScreen->AddPart(std::move(pText));
        }
        ASSERT_TRUE(project.AddScreen(std::move(pScreen)));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteProject(project, buffer));
    const std::size_t before = ElementBlocks::LiveBlockCount();

    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<CRH450Project> pLoaded = ReadProject(buffer);
    ASSERT_NE(pLoaded, nullptr);
    // Blocks of 64 KiB alone would take over a hundred.
    EXPECT_LT(ElementBlocks::LiveBlockCount() - before, 40u);
    ASSERT_EQ(pLoaded->GetScreens().size(), std::size_t(kScreens));
    for (const auto& pScreen : pLoaded->GetScreens()) {
        const auto& parts = pScreen->GetPartList();
        ASSERT_EQ(parts.size(), std::size_t(2 * kPairsPerScreen));
        for (int i = 0; i < kPairsPerScreen; ++i) {
            ASSERT_EQ(parts[2 * i]->GetRect().TopLeft(), QPoint(i, pScreen->GetID() % 40));
            const auto* pText = dynamic_cast<const CStaticText*>(parts[2 * i + 1].get());
            ASSERT_NE(pText, nullptr);
            ASSERT_EQ(pText->GetText(), QStringLiteral("%1.%2").arg(pScreen->GetID()).arg(i));
        }
    }
    // The last screen's elements outlive the project in their block.
    std::unique_ptr<CHMIFrame> pKept = std::move(pLoaded->GetScreens().back());
    pLoaded->GetScreens().pop_back();
    pLoaded.reset();
    EXPECT_EQ(ElementBlocks::LiveBlockCount() - before, 1u);
    EXPECT_EQ(pKept->GetPartList()[2 * kPairsPerScreen - 2]->GetRect().TopLeft(),
              QPoint(kPairsPerScreen - 1, kScreens % 40));
    pKept.reset();
    EXPECT_EQ(ElementBlocks::LiveBlockCount(), before);
}

TEST_F(ProjectFileTest, FilesAreReplacedWhole)
{
    // The folder and its contents are removed when this object goes out of scope, also after a
    // failed ASSERT.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plant.QVP"));
    auto pProject = AcceptanceProject();
    ASSERT_TRUE(WriteProjectFile(*pProject, path));
    CScopedDiagnostics diag;
    auto pRead = ReadProjectFile(path);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetScreens().size(), 2u);

    // A folder in the way: the failure is reported, nothing claims success.
    const QString blocked = folder.filePath(QStringLiteral("blocked"));
    // A folder stands at the target path, so no file can take its place and the write has to
    // return false.
    ASSERT_TRUE(QDir().mkdir(blocked));
    EXPECT_FALSE(WriteProjectFile(*pProject, blocked));
    EXPECT_FALSE(diag.m_Messages.isEmpty());
    // A path without a file gives a null project, as damaged bytes do.
    EXPECT_EQ(ReadProjectFile(folder.filePath(QStringLiteral("missing.QVP"))), nullptr);
}
