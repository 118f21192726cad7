#pragma once

#include "loader/core/Clock.h"
#include "loader/core/fake/FakePanel.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QObject>

#include <map>
#include <memory>

class QLocalSocket;

// Serves a test panel to CLocalSocketLink clients: each connection is one
// link to the panel. The panel's virtual time follows the wall clock, so the
// tool's real waits let a panel that left the bus come back, or the clock the
// tool waits on (tests run the tool's waits in virtual time).
class CFakePanelServer : public QObject {
    Q_OBJECT

public:
    CFakePanelServer();
    ~CFakePanelServer() override;

    CFakePanel& Panel() { return m_Panel; }
    bool Listen(const QString& a_Name);
    QString ServerName() const { return m_Server.fullServerName(); }
    void FollowClock(const CClock& a_ToolClock) { m_ToolClock = &a_ToolClock; }

signals:
    // After every call a client made, with its request code.
    void CallServed(int a_Code);

private:
    struct CConnection {
        QByteArray m_Received;
        std::unique_ptr<CLink> m_Link;
    };

    void OnNewConnection();
    void OnReadyRead(QLocalSocket* a_Socket);
    QByteArray Serve(CConnection& a_Connection, std::uint8_t a_Code, const QByteArray& a_Payload, bool& a_Ok);

    CVirtualClock m_Clock;
    QElapsedTimer m_WallClock;
    const CClock* m_ToolClock = nullptr;
    CFakePanel m_Panel;
    QLocalServer m_Server;
    std::map<QLocalSocket*, CConnection> m_Connections;
};
