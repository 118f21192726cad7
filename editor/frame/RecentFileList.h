#pragma once
// The File menu's four most recent projects, newest first, kept in the
// editor's settings under "Recent File List" (File1 to File4) with their full
// paths. Every path the document opens or saves under comes first.
#include <QString>
#include <QStringList>

class QSettings;

class CRecentFileList {
public:
    static constexpr int kSize = 4;

    // a_pSettings: where the list is kept (null: in memory only).
    explicit CRecentFileList(QSettings* a_pSettings = nullptr);
    // Writes what a deferral still holds.
    ~CRecentFileList();
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    void Add(const QString& a_Path);
    // While deferred, Add changes the list in memory only; ending the
    // deferral writes it. The main window defers until its first frame is
    // painted, so that the settings file is not written before it.
    void SetDeferred(bool a_bDeferred);
    const QStringList& Paths() const { return m_Paths; }
    // The path of entry 0-3; empty when there is none.
    QString Path(int a_Index) const { return m_Paths.value(a_Index); }
    int Count() const { return int(m_Paths.size()); }

private:
    void Store();

    QSettings* m_pSettings;
    QStringList m_Paths;
    bool m_bDeferred = false;
    bool m_bUnsaved = false;
};
