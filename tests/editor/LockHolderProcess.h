#pragma once

#include <QProcess>
#include <QString>

// A second editor process holding the lock of a project; it lets go when it
// is destroyed, or dies without letting go when killed.
class CLockHolderProcess {
public:
    CLockHolderProcess(const QString& a_Path, const QString& a_LockFolder)
    {
        m_Process.start(QStringLiteral(QV_LOCK_HOLDER), {a_Path, a_LockFolder});
        m_bLocked = m_Process.waitForReadyRead(10000) && m_Process.readLine().trimmed() == "locked";
    }
    ~CLockHolderProcess()
    {
        if (m_Process.state() != QProcess::NotRunning) {
            m_Process.closeWriteChannel();
            if (!m_Process.waitForFinished(10000))
                m_Process.kill();
            m_Process.waitForFinished(10000);
        }
    }
    bool IsLocked() const { return m_bLocked; }
    void Kill()
    {
        m_Process.kill();
        m_Process.waitForFinished(10000);
    }

private:
    QProcess m_Process;
    bool m_bLocked = false;
};
