/*
 * Serves a simulated panel over a local socket. Each connection has its own receive buffer and
 * link, while all of them share one panel and one virtual clock. Arriving bytes are cut into
 * messages; for each, the clock is brought up to date, Serve runs the call on the connection's
 * link, and the reply goes back before CallServed is emitted.
 */
#include "loader/app/fakepanel/FakePanelServer.h"

#include "loader/app/LocalLinkWire.h"
#include "loader/core/Frame.h"

#include <QLocalSocket>

#include <algorithm>

namespace {

constexpr int kMaxFrame = 64;

}  // namespace

// m_Clock is declared before m_Panel, so it is already constructed when the panel receives it.
CFakePanelServer::CFakePanelServer() : m_Panel(m_Clock)
{
    m_WallClock.start();
    connect(&m_Server, &QLocalServer::newConnection, this, &CFakePanelServer::OnNewConnection);
}

CFakePanelServer::~CFakePanelServer()
{
    m_Server.close();
    for (auto& [socket, connection] : m_Connections) {
        // Cut off first, so that a socket closing later cannot run the handlers that touch
        // m_Connections.
        socket->disconnect(this);
        socket->deleteLater();
    }
}

bool CFakePanelServer::Listen(const QString& a_Name)
{
    m_Server.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(a_Name);
    return m_Server.listen(a_Name);
}

void CFakePanelServer::OnNewConnection()
{
    while (QLocalSocket* socket = m_Server.nextPendingConnection()) {
        // Creates the empty entry before the handlers are connected; OnReadyRead ignores a socket
        // that has none.
        m_Connections[socket];
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_Connections.erase(socket);
            socket->deleteLater();
        });
    }
}

void CFakePanelServer::OnReadyRead(QLocalSocket* a_Socket)
{
    auto found = m_Connections.find(a_Socket);
    if (found == m_Connections.end())
        return;
    CConnection& connection = found->second;
    connection.m_Received.append(a_Socket->readAll());
    // One read may hold several requests, or part of one; an incomplete rest stays in the buffer
    // for the next signal.
    for (;;) {
        bool broken = false;
        auto message = LocalLinkWire::TakeMessage(connection.m_Received, broken);
        if (broken) {
            a_Socket->abort();
            // Leave at once: abort can emit disconnected, whose handler erases the entry that
            // connection refers to.
            return;
        }
        if (!message)
            return;
        // Done before the call, so the panel sees the time that has passed since the last one. A
        // followed tool clock takes the place of the wall clock.
        m_Clock.AdvanceTo(m_ToolClock ? m_ToolClock->NowMs() : std::uint64_t(m_WallClock.elapsed()));
        bool ok = false;
        const QByteArray reply = Serve(connection, message->m_Code, message->m_Payload, ok);
        LocalLinkWire::Send(*a_Socket, ok ? 1 : 0, reply);
        emit CallServed(message->m_Code);
    }
}

QByteArray CFakePanelServer::Serve(CConnection& a_Connection, std::uint8_t a_Code, const QByteArray& a_Payload,
                                   bool& a_Ok)
{
    a_Ok = false;
    switch (a_Code) {
    case LocalLinkWire::CallOpen: {
        CLinkSettings settings;
        settings.m_LinkType = CLinkSettings::kUsbLink;
        settings.m_UsbIds = LocalLinkWire::DecodeUsbIds(a_Payload);
        // A repeated open replaces the connection's earlier link with a new one.
        a_Connection.m_Link = m_Panel.MakeLink(settings);
        a_Ok = a_Connection.m_Link->Open();
        // The result byte goes back on failure too, so the client can tell why the open failed.
        return QByteArray(1, char(a_Connection.m_Link->LastOpenResult()));
    }
    case LocalLinkWire::CallClose:
        if (a_Connection.m_Link)
            a_Connection.m_Link->Close();
        // Closing succeeds even when nothing was opened.
        a_Ok = true;
        return QByteArray();
    case LocalLinkWire::CallWrite:
        // The first byte holds the units and the rest is the frame, so an empty payload is refused
        // before it is indexed.
        if (a_Connection.m_Link && !a_Payload.isEmpty())
            a_Ok = a_Connection.m_Link->Write(reinterpret_cast<const std::uint8_t*>(a_Payload.constData()) + 1,
                                              int(a_Payload.size() - 1), std::uint8_t(a_Payload[0]));
        return QByteArray();
    case LocalLinkWire::CallRead: {
        if (!a_Connection.m_Link || a_Payload.size() != 3)
            return QByteArray();
        // A requested size of 0 becomes 1, so the read has a buffer of at least one byte.
        const int size = std::max<int>(LocalLinkWire::WordAt(a_Payload, 1), 1);
        QByteArray frame(size, '\0');
        auto* bytes = reinterpret_cast<std::uint8_t*>(frame.data());
        a_Ok = a_Connection.m_Link->ReadFrame(bytes, size, std::uint8_t(a_Payload[0]));
        if (!a_Ok)
            return QByteArray();
        // The length is taken from the frame itself once at least 4 bytes are there, then capped
        // by buffer and frame limit: a 10-byte frame read into 64 bytes is sent as 10, without the
        // zero padding.
        const std::size_t length = size >= 4 ? DownloadFrame::Length(bytes) : std::size_t(size);
        return frame.left(qsizetype(std::min<std::size_t>({length, std::size_t(size), std::size_t(kMaxFrame)})));
    }
    default:
        return QByteArray();
    }
}
