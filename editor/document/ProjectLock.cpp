#include "editor/document/ProjectLock.h"

#include "editor/prompt/PromptService.h"
#include "model/strings/StringTable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace {

QString LockFolder(const QString& a_Folder)
{
    if (!a_Folder.isEmpty())
        return a_Folder;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

std::unique_ptr<QLockFile> MakeLockFile(const QString& a_FilePath)
{
    auto pFile = std::make_unique<QLockFile>(a_FilePath);
    // Only a lock whose editor is gone is stale, however old it is.
    pFile->setStaleLockTime(0);
    return pFile;
}

}  // namespace

CProjectLock::CProjectLock(const QString& a_Folder) : m_Folder(a_Folder) {}

// Defined here because the header only forward-declares QLockFile, and unique_ptr needs the full
// type to delete it.
CProjectLock::~CProjectLock() = default;

QString CProjectLock::LockName(const QString& a_Path)
{
    QString path = a_Path;
    path.replace(u'\\', u'/');
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // A new project's file is not there yet, but its folder is.
    QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty()) {
        const QString folder = info.dir().canonicalPath();
        canonical = folder.isEmpty() ? info.filePath() : QDir(folder).filePath(info.fileName());
    }
    return canonical.toLower();
}

QString CProjectLock::LockFilePath(const QString& a_Path, const QString& a_Folder)
{
    // Hashing turns a path of any length into 40 hex digits, which always form a valid file name.
    const QByteArray hash = QCryptographicHash::hash(LockName(a_Path).toUtf8(), QCryptographicHash::Sha1).toHex();
    return LockFolder(a_Folder) + QStringLiteral("/qv5200-project-") + QString::fromLatin1(hash) +
           QStringLiteral(".lock");
}

bool CProjectLock::IsHeldElsewhere(const QString& a_Path) const
{
    // The probe below would fail against this object's own lock, so that case is answered first.
    if (IsHeld() && LockName(a_Path) == m_Name)
        return false;
    std::unique_ptr<QLockFile> pProbe = MakeLockFile(LockFilePath(a_Path, m_Folder));
    // Zero means no waiting. Only LockFailedError signals another holder; a permission error, say,
    // counts as not held.
    if (!pProbe->tryLock(0))
        return pProbe->error() == QLockFile::LockFailedError;
    pProbe->unlock();
    return false;
}

CProjectLock::EResult CProjectLock::TryAcquire(const QString& a_Path)
{
    const QString name = LockName(a_Path);
    if (IsHeld() && name == m_Name)
        return EResult::Taken;
    Release();
    std::unique_ptr<QLockFile> pFile = MakeLockFile(LockFilePath(a_Path, m_Folder));
    if (!pFile->tryLock(0))
        return pFile->error() == QLockFile::LockFailedError ? EResult::HeldElsewhere : EResult::NotMade;
    m_pFile = std::move(pFile);
    m_Name = name;
    return EResult::Taken;
}

bool CProjectLock::Acquire(const QString& a_Path)
{
    switch (TryAcquire(a_Path)) {
    case EResult::Taken:
        return true;
    case EResult::HeldElsewhere:
        MessageBoxRes(kIdsProjectAlreadyOpen);
        return false;
    case EResult::NotMade:
        Prompts().MessageBox(FormatResStringWithText(kIdsLockNotMade, LockFolder(m_Folder)), QString(),
                             EPromptButtons::Ok, EPromptIcon::Error);
        return false;
    }
    return false;
}

void CProjectLock::Release()
{
    m_pFile.reset();  // unlocks
    m_Name.clear();
}
