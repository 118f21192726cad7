#pragma once
// The lock that keeps a second editor from opening a project that one editor
// already has open: a lock file in the user's runtime folder whose name is a
// hash of the project's path, with '\' read as '/', symbolic links resolved
// and case ignored (so C:\A\P.QVP and c:/a/p.qvp are one project, and so is
// a path through a linked folder). A lock left behind by an editor that died
// is stale and is taken over.
//
//     CProjectLock lock;
//     if (!lock.Acquire(path)) return;    // the refusal was shown
//     lock.Release();                     // or destroy it
#include <QString>

#include <memory>

class QLockFile;

class CProjectLock {
public:
    // a_Folder: where the lock files live; empty: the runtime folder.
    explicit CProjectLock(const QString& a_Folder = QString());
    ~CProjectLock();
    CProjectLock(const CProjectLock&) = delete;
    CProjectLock& operator=(const CProjectLock&) = delete;

    // True when a_Path could not be opened now because another editor holds
    // it; a path this lock holds is free.
    bool IsHeldElsewhere(const QString& a_Path) const;
    enum class EResult { Taken, HeldElsewhere, NotMade };
    // Releases what this lock holds, then takes a_Path. Nothing is held
    // unless it was taken: a project whose lock file cannot be made (the
    // runtime folder is not writable) would be open unguarded.
    EResult TryAcquire(const QString& a_Path);
    // TryAcquire, showing a refusal: 61287 when another editor holds the
    // path, else that the lock file cannot be made. True when taken.
    bool Acquire(const QString& a_Path);
    void Release();
    bool IsHeld() const { return m_pFile != nullptr; }
    const QString& HeldName() const { return m_Name; }

    // The name a path is locked under: '\' as '/', absolute, links resolved
    // (those of the folder for a file not made yet), lower case.
    static QString LockName(const QString& a_Path);
    // The lock file of a path in a_Folder (empty: the runtime folder).
    static QString LockFilePath(const QString& a_Path, const QString& a_Folder = QString());

private:
    QString m_Folder;
    QString m_Name;
    std::unique_ptr<QLockFile> m_pFile;
};
