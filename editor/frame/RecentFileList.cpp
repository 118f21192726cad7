#include "editor/frame/RecentFileList.h"

#include <QSettings>

namespace {

const char kGroup[] = "Recent File List";

QString EntryKey(int a_Index)
{
    return QStringLiteral("File%1").arg(a_Index + 1);
}

}  // namespace

CRecentFileList::CRecentFileList(QSettings* a_pSettings) : m_pSettings(a_pSettings)
{
    if (m_pSettings == nullptr)
        return;
    m_pSettings->beginGroup(QLatin1String(kGroup));
    for (int i = 0; i < kSize; ++i) {
        const QString path = m_pSettings->value(EntryKey(i)).toString();
        if (!path.isEmpty() && !m_Paths.contains(path))
            m_Paths.append(path);
    }
    m_pSettings->endGroup();
}

CRecentFileList::~CRecentFileList()
{
    SetDeferred(false);
}

void CRecentFileList::SetDeferred(bool a_bDeferred)
{
    m_bDeferred = a_bDeferred;
    if (!m_bDeferred && m_bUnsaved)
        Store();
}

void CRecentFileList::Add(const QString& a_Path)
{
    // Reopening the newest entry changes nothing to write.
    if (a_Path.isEmpty() || m_Paths.value(0) == a_Path)
        return;
    m_Paths.removeAll(a_Path);
    m_Paths.prepend(a_Path);
    while (m_Paths.size() > kSize)
        m_Paths.removeLast();
    m_bUnsaved = true;
    if (!m_bDeferred)
        Store();
}

void CRecentFileList::Store()
{
    m_bUnsaved = false;
    if (m_pSettings == nullptr)
        return;
    m_pSettings->beginGroup(QLatin1String(kGroup));
    for (int i = 0; i < kSize; ++i) {
        if (i < m_Paths.size())
            m_pSettings->setValue(EntryKey(i), m_Paths[i]);
        else
            m_pSettings->remove(EntryKey(i));
    }
    m_pSettings->endGroup();
}
