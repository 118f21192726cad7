/*
 * Keeps one instance per program name and directory with a lock file, and lets a later start bring
 * the running window forward through a local socket. TryLock has to succeed before ServeRaise,
 * which deletes whatever socket file lies at the path. RaiseRunning is the other end: it writes
 * one line, which OnRaiseRequest compares before it shows the window.
 */
#include "loader/app/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {

QString InstanceDirectory(const QString& a_Directory)
{
    if (!a_Directory.isEmpty())
        return a_Directory;
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

const QByteArray kRaiseRequest = "raise\n";
constexpr int kAnswerWaitMs = 2000;

}  // namespace

// Both paths depend on nothing but directory and name, so two starts with the same arguments meet
// at the same files.
CSingleInstance::CSingleInstance(const QString& a_ProgramName, const QString& a_Directory)
    : m_SocketPath(InstanceDirectory(a_Directory) + QLatin1Char('/') + a_ProgramName + QLatin1String(".sock")),
      m_Lock(InstanceDirectory(a_Directory) + QLatin1Char('/') + a_ProgramName + QLatin1String(".lock"))
{
    // Age never makes the lock stale; a lock whose process has gone is.
    m_Lock.setStaleLockTime(0);
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::TryLock()
{
    // A timeout of 0 makes this one attempt that returns at once.
    return m_Lock.tryLock(0);
}

bool CSingleInstance::ServeRaise(QWidget* a_Window)
{
    m_Window = a_Window;
    m_Server = std::make_unique<QLocalServer>();
    m_Server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file left behind is a dead instance's.
    QLocalServer::removeServer(m_SocketPath);
    connect(m_Server.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnRaiseRequest);
    return m_Server->listen(m_SocketPath);
}

void CSingleInstance::OnRaiseRequest()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QLocalSocket* socket = m_Server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // The line may arrive in pieces, so a short part is left to wait for more. Over 6
                // bytes without a line end cannot be the request, and the connection is dropped.
                if (socket->bytesAvailable() > kRaiseRequest.size())
                    socket->disconnectFromServer();
                return;
            }
            // m_Window is a QPointer and turns null when the window is destroyed; a late request
            // then does nothing.
            if (socket->readLine(64) == kRaiseRequest && m_Window) {
                m_Window->showNormal();
                m_Window->raise();
                m_Window->activateWindow();
            }
            socket->disconnectFromServer();
        });
    }
}

bool CSingleInstance::RaiseRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(m_SocketPath);
    if (!socket.waitForConnected(kAnswerWaitMs))
        return false;
    socket.write(kRaiseRequest);
    // True means the request was written, not that the window was raised; no answer is sent back.
    return socket.waitForBytesWritten(kAnswerWaitMs);
}
