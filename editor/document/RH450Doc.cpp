#include "editor/document/RH450Doc.h"

#include "editor/document/ElementClipboard.h"
#include "editor/prompt/PromptService.h"
#include "model/diag/Diagnostics.h"
#include "model/element/GraphElement.h"
#include "model/frame/HMIFrame.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "model/session/ProjectSession.h"
#include "model/strings/StringTable.h"
#include "model/util/PathUtils.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <utility>

namespace {

const char kEmptyTitle[] = "QUORIX QV5200";

}  // namespace

CRH450Doc::CRH450Doc(QObject* a_pParent) : QObject(a_pParent) {}

CRH450Doc::~CRH450Doc()
{
    // The session points at the project, so it is closed here, while m_pProject still owns it; the
    // member is destroyed only after this body.
    if (m_pProject != nullptr)
        CloseProjectSession();
}

bool CRH450Doc::SetProject(std::unique_ptr<CRH450Project> a_pProject)
{
    // The session moves to the new project before the old one is deleted,
    // so nothing points at a deleted project in between.
    std::unique_ptr<CRH450Project> pOld = std::exchange(m_pProject, std::move(a_pProject));
    m_pCurrentScreen = nullptr;
    bool bModelInstalled = true;
    if (m_pProject != nullptr) {
        bModelInstalled = OpenProjectSession(*m_pProject);
        const CRH450Project::ScreenList& screens = m_pProject->GetScreens();
        if (!screens.empty())
            m_pCurrentScreen = screens.front().get();
    } else {
        CloseProjectSession();
    }
    SetDisplaySize(CEditorSession::Get().GetDisplaySize());
    pOld.reset();
    emit ProjectChanged();
    UpdateMainTitle();
    return bModelInstalled;
}

void CRH450Doc::ClearProject()
{
    const bool bHadProject = m_pProject != nullptr;
    const QString closedPath = bHadProject ? m_pProject->GetPath() : QString();
    SetProject(nullptr);
    // Elements copied from the closed project are not pasted into the next;
    // those of another editor's project stay (this one may just be starting).
    if (bHadProject && QGuiApplication::instance() != nullptr) {
        QClipboard* pClipboard = QGuiApplication::clipboard();
        if (ElementClipboard::IsFromProject(pClipboard->mimeData(), closedPath))
            pClipboard->clear();
    }
    CEditorSession::Get().SetOldProjectMode(false);
    m_PathName.clear();
    SetModifiedFlag(false);
    UpdateMainTitle();
}

CHMIFrame* CRH450Doc::FindScreen(quint16 a_Number) const
{
    return m_pProject != nullptr ? m_pProject->FindScreen(a_Number) : nullptr;
}

void CRH450Doc::SetPathName(const QString& a_Path)
{
    m_PathName = a_Path;
    if (!a_Path.isEmpty())
        emit PathOpened(a_Path);
    UpdateMainTitle();
}

void CRH450Doc::SetModifiedFlag(bool a_bModified)
{
    const bool bChanged = m_bModified != a_bModified;
    m_bModified = a_bModified;
    if (bChanged)
        emit ModifiedChanged(a_bModified);
    UpdateMainTitle();
}

bool CRH450Doc::OnOpenDocument(const QString& a_Path)
{
    // Opening makes the project's folder the current one: a relative path
    // kept from the command line would then name another file.
    const QString path = QFileInfo(a_Path).absoluteFilePath();
    std::unique_ptr<CRH450Project> pProject = ReadProjectFile(path);
    if (pProject == nullptr) {
        if (m_pProject != nullptr)
            ClearProject();
        return false;
    }
    pProject->SetProjectPath(path);
    const int modelId = pProject->GetModelId();
    const bool bModelInstalled = SetProject(std::move(pProject));
    SetPathName(path);
    QDir::setCurrent(QFileInfo(path).absolutePath());
    SetModifiedFlag(false);
    // Without its model the project shows no screen and no port: say why.
    if (!bModelInstalled)
        Prompts().MessageBox(FormatResStringWithArg(kIdsOpenModelNotInstalled, modelId), QString(), EPromptButtons::Ok,
                             EPromptIcon::Warning);
    return true;
}

bool CRH450Doc::SaveToFile(const QString& a_Path, bool a_bAsDocumentPath)
{
    if (m_pProject == nullptr)
        return false;
    CommitPendingEdits();
    // A copy of its own: SaveModified passes m_PathName itself as a_Path, and SetPathName below
    // assigns to that member.
    const QString path = QFileInfo(a_Path).absoluteFilePath();
    if (!WriteProjectFile(*m_pProject, path))
        return false;
    if (a_bAsDocumentPath) {
        // The project takes the new path only once it is stored there.
        m_pProject->SetProjectPath(path);
        SetPathName(path);
        SetModifiedFlag(false);
    }
    return true;
}

bool CRH450Doc::LoadTemplateProject(const QString& a_TemplatePath, const QString& a_NewPath)
{
    QFile source;
    if (!OpenFileForReading(source, a_TemplatePath))
        return false;
    const QByteArray bytes = source.readAll();
    QSaveFile target;
    if (!OpenFileForWriting(target, a_NewPath))
        return false;
    if (target.write(bytes) != bytes.size() || !target.commit()) {
        target.cancelWriting();
        Diagnostics::Report(FormatResStringWithText(kIdsFileWriteFailed, a_NewPath));
        return false;
    }
    if (!OnOpenDocument(a_NewPath))
        return false;
    NotifyActiveView(ENotifyMessage::ProjectOpened);
    return true;
}

bool CRH450Doc::ContentEqualsFile() const
{
    if (m_pProject == nullptr || m_PathName.isEmpty())
        return false;
    QFile file(m_PathName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The project is written to memory by the same kind of call that fills a file, so equal bytes
    // mean that nothing would be lost by closing.
    QByteArray content;
    QBuffer buffer(&content);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteProject(*m_pProject, buffer))
        return false;
    // The sizes are compared first, which spares reading a file that cannot match.
    return file.size() == content.size() && file.readAll() == content;
}

bool CRH450Doc::SaveModified()
{
    if (m_pProject == nullptr)
        return true;
    CommitPendingEdits();
    // Without the flag, a project with no path closes unasked. One with a path closes unasked only
    // if it matches its file; a file that cannot be read counts as different and leads to the
    // question.
    if (!m_bModified) {
        if (m_PathName.isEmpty())
            return true;
        if (ContentEqualsFile())
            return true;
    }
    const QString name = !m_PathName.isEmpty() ? m_PathName : LoadResString(kIdsUntitled);
    switch (Prompts().MessageBox(FormatResStringWithText(kIdsAskToSave, name), QString(), EPromptButtons::YesNoCancel,
                                 EPromptIcon::Question)) {
    case EPromptAnswer::Yes:
        return OnSaveDocument(m_PathName);
    case EPromptAnswer::No:
        return true;
    // Cancel and any other answer keep the document open.
    default:
        return false;
    }
}

QString CRH450Doc::GetMainTitle() const
{
    if (m_pProject == nullptr || m_PathName.isEmpty())
        return QString::fromUtf8(kEmptyTitle);
    // The three-argument form of arg() fills all places in one pass, so a "%1" inside a path is
    // not replaced in turn. A modified "/p/a.x" gives "/p/a.x - [a.x *]".
    return QStringLiteral("%1 - [%2%3]")
        .arg(m_PathName, GetPathFileName(m_PathName), m_bModified ? QStringLiteral(" *") : QString());
}

void CRH450Doc::UpdateMainTitle()
{
    emit TitleChanged(GetMainTitle());
}

void CRH450Doc::SetDisplaySize(QSize a_Size)
{
    m_DisplaySize = a_Size;
    CEditorSession::Get().SetDisplaySize(a_Size);
    // Integer division comes first, which makes both sides multiples of 8: 240 becomes 480, and
    // 130 becomes 32 * 8 = 256.
    m_CanvasSize = QSize(a_Size.width() / 4 * 8, a_Size.height() / 4 * 8);
}

bool CRH450Doc::AddElement(std::unique_ptr<CGraphElement> a_pElement)
{
    // The element is owned by this call from the start, so it is deleted here when there is no
    // current screen to take it.
    if (m_pCurrentScreen == nullptr || !m_pCurrentScreen->AddPart(std::move(a_pElement)))
        return false;
    SetModifiedFlag(true);
    return true;
}

bool CRH450Doc::RemoveElement(CGraphElement* a_pElement)
{
    SetModifiedFlag(true);
    return m_pCurrentScreen != nullptr && m_pCurrentScreen->RemovePart(a_pElement);
}

bool CRH450Doc::AddScreen(std::unique_ptr<CHMIFrame> a_pScreen)
{
    SetModifiedFlag(true);
    if (m_pProject == nullptr)
        return false;
    // A screen whose number is taken is dropped: it must not become current.
    CHMIFrame* pScreen = a_pScreen.get();
    if (!m_pProject->AddScreen(std::move(a_pScreen)))
        return false;
    m_pCurrentScreen = pScreen;
    return true;
}

bool CRH450Doc::RemoveScreen(CHMIFrame* a_pScreen)
{
    SetModifiedFlag(true);
    // Cleared before the removal, as it may point at the very screen that goes. It is cleared for
    // any other screen too, so the caller has to choose the next current one.
    m_pCurrentScreen = nullptr;
    return m_pProject != nullptr && m_pProject->RemoveScreen(a_pScreen);
}

CGraphElement* CRH450Doc::ElementAt(QPoint a_DisplayPoint) const
{
    if (m_pCurrentScreen == nullptr)
        return nullptr;
    // Later parts lie in front of earlier ones, so the search runs from the end and the first hit
    // wins.
    const CHMIFrame::PartList& parts = m_pCurrentScreen->GetPartList();
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        if ((*it)->HitTest(a_DisplayPoint))
            return it->get();
    return nullptr;
}
