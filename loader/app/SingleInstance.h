#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLocalServer;
class QWidget;

// One running instance per program and user: a lock file marks it, and a
// local socket beside it lets a second start bring its window to the front.
class CSingleInstance : public QObject {
    Q_OBJECT

public:
    // a_Directory: where the lock and the socket live; empty means the
    // user's runtime directory.
    explicit CSingleInstance(const QString& a_ProgramName, const QString& a_Directory = QString());
    ~CSingleInstance() override;

    // True when no other instance holds the lock; this one holds it then.
    bool TryLock();
    // From now on a second start raises this window.
    bool ServeRaise(QWidget* a_Window);
    // Asks the running instance to raise its window; false when it does not answer.
    bool RaiseRunning() const;

private:
    void OnRaiseRequest();

    QString m_SocketPath;
    QLockFile m_Lock;
    std::unique_ptr<QLocalServer> m_Server;
    QPointer<QWidget> m_Window;
};
