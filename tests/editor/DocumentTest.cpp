#include "EditorFixture.h"

#include "editor/document/ElementClipboard.h"
#include "editor/document/RH450Doc.h"
#include "model/element/LedGE.h"
#include "model/library/HardwareModel.h"
#include "model/session/ProjectSession.h"
#include "model/strings/StringTable.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>

namespace {

class CDocumentTest : public CEditorTestBase {
protected:
    // As a member of the derived class, the document is built after the session and the prompts of
    // the base and destroyed before them.
    CRH450Doc m_Doc;
};

// For a width of 122, twice is 244, rounded down to 240; the height 32 gives 64, already a
// multiple of 8. A 3 x 3 display gives 6 x 6 and so an empty canvas.
TEST_F(CDocumentTest, CanvasIsTwiceTheDisplayRoundedDownToEight)
{
    const std::pair<QSize, QSize> cases[] = {
        {QSize(192, 64), QSize(384, 128)},
        {QSize(122, 32), QSize(240, 64)},
        {QSize(3, 3), QSize(0, 0)},
    };
    for (const auto& [display, canvas] : cases) {
        m_Doc.SetDisplaySize(display);
        EXPECT_EQ(m_Doc.GetCanvasSize(), canvas);
        // The session keeps the display size as given; doubling and rounding apply to the canvas
        // alone.
        EXPECT_EQ(CEditorSession::Get().GetDisplaySize(), display);
    }
}

// The squares overlap between 8 and 16. The point (10, 10) lies in both and must go to the one
// added last, (2, 2) lies only in the first, and (40, 40) in neither.
TEST_F(CDocumentTest, FrontMostElementWinsTheHitTest)
{
    ASSERT_TRUE(m_Doc.OnOpenDocument(MakeProject(QStringLiteral("demo.QVP"))));
    auto pBack = std::make_unique<CLedGE>();
    pBack->SetRect(CRect(0, 0, 16, 16));
    auto pFront = std::make_unique<CLedGE>();
    pFront->SetRect(CRect(8, 8, 24, 24));
    // The raw pointers are taken before the moves, which leave the unique_ptrs empty.
    CGraphElement* pBackRaw = pBack.get();
    CGraphElement* pFrontRaw = pFront.get();
    ASSERT_TRUE(m_Doc.AddElement(std::move(pBack)));
    ASSERT_TRUE(m_Doc.AddElement(std::move(pFront)));
    EXPECT_TRUE(m_Doc.IsModified());
    EXPECT_EQ(m_Doc.ElementAt(QPoint(10, 10)), pFrontRaw);
    EXPECT_EQ(m_Doc.ElementAt(QPoint(2, 2)), pBackRaw);
    EXPECT_EQ(m_Doc.ElementAt(QPoint(40, 40)), nullptr);
}

TEST_F(CDocumentTest, AScreenWhoseNumberIsTakenDoesNotBecomeCurrent)
{
    // The project has screens 1 and 2, so number 2 is taken and 7 is free.
    ASSERT_TRUE(m_Doc.OnOpenDocument(MakeProject(QStringLiteral("demo.QVP"), 2)));
    CHMIFrame* pFirst = m_Doc.GetCurrentScreen();
    auto pTaken = std::make_unique<CHMIFrame>();
    pTaken->SetID(2);
    EXPECT_FALSE(m_Doc.AddScreen(std::move(pTaken)));
    // A refused screen must leave the current one alone; otherwise the document would point to a
    // screen that is not in the project.
    EXPECT_EQ(m_Doc.GetCurrentScreen(), pFirst);
    auto pFree = std::make_unique<CHMIFrame>();
    pFree->SetID(7);
    CHMIFrame* pFreeRaw = pFree.get();
    EXPECT_TRUE(m_Doc.AddScreen(std::move(pFree)));
    EXPECT_EQ(m_Doc.GetCurrentScreen(), pFreeRaw);
    EXPECT_EQ(m_Doc.FindScreen(7), pFreeRaw);
}

TEST_F(CDocumentTest, FileOfANewerProgramOpensNothing)
{
    // A project record whose oldest reader version is above ours.
    CRH450Project project;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WriteProject(project, buffer));
    }
    // After the class record (FFFF, schema, name length, "CRH450Project"),
    // the version and then the reader version.
    const qsizetype reader = bytes.indexOf("CRH450Project") + 13 + 4;
    // The offset skips the 13 letters of the class name and the 4 bytes of the version, and so
    // lands on the first byte of the reader version. The rest of the file stays valid, so the
    // refusal can only come from this value.
    bytes[reader] = char(6);
    const QString path = m_Dir.filePath(QStringLiteral("new.QVP"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed explicitly, so that the bytes are on disk before the document opens the same path.
    file.close();

    EXPECT_FALSE(m_Doc.OnOpenDocument(path));
    EXPECT_EQ(m_Prompts.Messages(), QStringList{LoadResString(61282)});
    EXPECT_EQ(m_Doc.GetProject(), nullptr);
    // The refused project must not stay behind as the current one either, although reading it had
    // begun.
    EXPECT_EQ(GetCurrentProject(), nullptr);
}

TEST_F(CDocumentTest, TemplateIsCopiedAndOpened)
{
    const QString templatePath = MakeProject(QStringLiteral("m1.QVT"), 3);
    const QString path = m_Dir.filePath(QStringLiteral("fresh.QVP"));
    ASSERT_TRUE(m_Doc.LoadTemplateProject(templatePath, path));
    EXPECT_EQ(FileBytes(path), FileBytes(templatePath));
    EXPECT_EQ(m_Doc.GetPathName(), path);
    // The name follows the new file, not the template, even though the bytes of both files are
    // equal.
    EXPECT_EQ(m_Doc.GetProject()->GetName(), QStringLiteral("fresh"));
    EXPECT_EQ(m_Doc.GetProject()->GetScreens().size(), 3u);

    // A template that cannot be read creates nothing and opens nothing.
    const QString other = m_Dir.filePath(QStringLiteral("other.QVP"));
    EXPECT_FALSE(m_Doc.LoadTemplateProject(m_Dir.filePath(QStringLiteral("missing.QVT")), other));
    // No file may appear under the target name, or a later attempt would find an empty project
    // there.
    EXPECT_FALSE(QFileInfo::exists(other));
}

TEST_F(CDocumentTest, SessionFollowsTheProjectAndIsClearedWithIt)
{
    // A project whose panel model is not installed has no display size, and
    // the user is told which model it needs.
    ASSERT_TRUE(m_Doc.OnOpenDocument(MakeProject(QStringLiteral("unknown.QVP"), 1, 99)));
    EXPECT_EQ(CEditorSession::Get().GetDisplaySize(), QSize(0, 0));
    EXPECT_EQ(CurrentHardwareModel().id, -1);
    ASSERT_EQ(m_Prompts.Messages(), QStringList{FormatResStringWithArg(kIdsOpenModelNotInstalled, 99)});
    EXPECT_TRUE(m_Prompts.Messages()[0].contains(QStringLiteral("编号 99")));
    EXPECT_EQ(m_Prompts.Calls()[0].m_Icon, EPromptIcon::Warning);
    EXPECT_NE(m_Doc.GetProject(), nullptr);

    m_Prompts.Clear();
    CRH450Project* pProject = nullptr;
    {
        ASSERT_TRUE(m_Doc.OnOpenDocument(MakeProject(QStringLiteral("known.QVP"))));
        pProject = m_Doc.GetProject();
    }
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());
    EXPECT_EQ(GetCurrentProject(), pProject);
    EXPECT_EQ(CurrentHardwareModel().id, kFixtureModel);
    EXPECT_EQ(CEditorSession::Get().GetOpenLanguages(), &pProject->GetLanguages());
    EXPECT_EQ(OpenProjectPorts(), pProject);

    SetPortResetFlag(1, true);
    CEditorSession::Get().SetOldProjectMode(true);
    m_Doc.ClearProject();
    EXPECT_EQ(GetCurrentProject(), nullptr);
    EXPECT_EQ(OpenProjectPorts(), nullptr);
    EXPECT_EQ(CEditorSession::Get().GetOpenLanguages(), nullptr);
    EXPECT_EQ(CEditorSession::Get().GetDisplaySize(), QSize(0, 0));
    EXPECT_FALSE(CEditorSession::Get().GetOldProjectMode());
    EXPECT_FALSE(GetPortResetFlag(1));
    EXPECT_EQ(CurrentHardwareModel().id, -1);
    EXPECT_FALSE(m_Doc.IsModified());
    EXPECT_EQ(m_Doc.GetMainTitle(), QStringLiteral("QUORIX QV5200"));
}

TEST_F(CDocumentTest, ClosingForgetsCopiedElementsButNotOtherClipboardText)
{
    ASSERT_TRUE(m_Doc.OnOpenDocument(MakeProject(QStringLiteral("demo.QVP"))));
    CLedGE lamp;
    CGraphElement* const elements[] = {&lamp};
    // The clipboard takes ownership of the mime data, so the unique pointer has to let go of it.
    QGuiApplication::clipboard()->setMimeData(
        ElementClipboard::ToMimeData(ElementClipboard::Encode(m_Doc.GetPathName(), 1, elements)).release());
    ASSERT_TRUE(ElementClipboard::HasElements(QGuiApplication::clipboard()->mimeData()));
    m_Doc.ClearProject();
    EXPECT_FALSE(ElementClipboard::HasElements(QGuiApplication::clipboard()->mimeData()));

    ASSERT_TRUE(m_Doc.OnOpenDocument(MakeProject(QStringLiteral("demo.QVP"))));
    // Plain text replaces the elements. Clearing must look at what the clipboard holds and not
    // simply empty it.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    m_Doc.ClearProject();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep me"));
}

TEST_F(CDocumentTest, FailedSaveKeepsTheFileAndThePath)
{
    const QString path = MakeProject(QStringLiteral("demo.QVP"));
    ASSERT_TRUE(m_Doc.OnOpenDocument(path));
    m_Doc.SetModifiedFlag(true);
    // The parent folders do not exist, so the file cannot be created and the save fails whatever
    // rights the user has.
    const QString unwritable = m_Dir.filePath(QStringLiteral("no/such/folder/x.QVP"));
    EXPECT_FALSE(m_Doc.OnSaveDocument(unwritable));
    EXPECT_FALSE(m_Prompts.Messages().isEmpty());
    EXPECT_EQ(m_Doc.GetPathName(), path);
    EXPECT_EQ(m_Doc.GetProject()->GetPath(), path);
    // The changes are still unsaved. Losing the mark here would let them be dropped without a
    // question.
    EXPECT_TRUE(m_Doc.IsModified());
}

// The editor starts with the project named relative to where it was started
// and then moves into the project's folder; saving must still hit the file.
TEST_F(CDocumentTest, ARelativePathKeepsNamingTheProjectAfterOpening)
{
    const QString path = MakeProject(QStringLiteral("demo.QVP"));
    // The current folder belongs to the whole process. The results are kept in locals and checked
    // only after it is restored, since a fatal check in between would leave later tests in the
    // wrong folder.
    const QString startFolder = QDir::currentPath();
    QDir::setCurrent(QFileInfo(path).absolutePath() + QStringLiteral("/.."));
    const QString relative = QDir::current().relativeFilePath(path);
    ASSERT_TRUE(QFileInfo(relative).isRelative());

    const bool bOpened = m_Doc.OnOpenDocument(relative);
    const QString pathName = m_Doc.GetPathName();
    // Saving is tried only if opening worked, and with the path the document reports, while the
    // current folder is whatever opening left behind.
    const bool bSaved = bOpened && m_Doc.OnSaveDocument(pathName);
    QDir::setCurrent(startFolder);

    ASSERT_TRUE(bOpened);
    EXPECT_EQ(pathName, QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(m_Doc.GetProject()->GetPath(), pathName);
    EXPECT_TRUE(bSaved);
    EXPECT_TRUE(m_Prompts.Messages().isEmpty());
}

}  // namespace
