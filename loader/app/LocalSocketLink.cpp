/*
 * Carries the calls of a link to a panel server over a local socket, one request and one reply at
 * a time. Open connects and sends the configured USB ids, then Write and ReadFrame each go through
 * Call, which sends a request and blocks until its reply or a deadline. A failed wait aborts the
 * socket, after which calls fail at once until Open is run again. CreateToolLink picks this link
 * when the environment names a server.
 */
#include "loader/app/LocalSocketLink.h"

#include "loader/app/LocalLinkWire.h"
#include "loader/core/Frame.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxFrame = 64;
// One unit of waiting, as on USB, plus room for the local round trip.
constexpr int kUnitMs = 2000;
constexpr int kSlackMs = 1000;
constexpr int kConnectMs = 2000;

}  // namespace

CLocalSocketLink::CLocalSocketLink(const QString& a_ServerName, const CLinkSettings& a_Settings)
    : m_ServerName(a_ServerName), m_Settings(a_Settings)
{
}

bool CLocalSocketLink::SetParams(const CLinkSettings& a_Settings)
{
    m_Settings = a_Settings;
    return true;
}

CLocalSocketLink::~CLocalSocketLink()
{
    Close();
}

QString CLocalSocketLink::ServerFromEnvironment()
{
    return qEnvironmentVariable("QV_LOADER_FAKE_PANEL");
}

int CLocalSocketLink::GetMaxFrame()
{
    return kMaxFrame;
}

// Replies carry no request number, so they are matched by order alone: one call must be finished
// before the next starts. True means that a reply came with code 1; a_Reply is also filled when
// the peer answers with failure, which Open relies on to learn the reason.
bool CLocalSocketLink::Call(std::uint8_t a_Call, const QByteArray& a_Payload, QByteArray& a_Reply, int a_WaitMs)
{
    if (!m_Socket || m_Socket->state() != QLocalSocket::ConnectedState)
        return false;
    if (!LocalLinkWire::Send(*m_Socket, a_Call, a_Payload))
        return false;
    m_Socket->flush();
    const QDeadlineTimer deadline(a_WaitMs);
    for (;;) {
        bool broken = false;
        // Looked for before waiting, as a reply may take several reads to complete and the
        // deadline covers them all together.
        if (auto message = LocalLinkWire::TakeMessage(m_Received, broken)) {
            a_Reply = message->m_Payload;
            return message->m_Code == 1;
        }
        if (broken || deadline.hasExpired())
            break;
        if (!m_Socket->waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0))))
            break;
        m_Received.append(m_Socket->readAll());
    }
    // A late or broken answer would leave the stream out of step: start afresh.
    m_Socket->abort();
    return false;
}

bool CLocalSocketLink::Open()
{
    // Ends an earlier session and empties m_Received, so that no old bytes can be taken for the
    // first reply.
    Close();
    m_Socket = std::make_unique<QLocalSocket>();
    m_Socket->connectToServer(m_ServerName);
    m_LastOpenResult = ELinkOpenResult::NoDevice;
    if (!m_Socket->waitForConnected(kConnectMs)) {
        m_Socket.reset();
        return false;
    }
    QByteArray reply;
    const bool opened =
        Call(LocalLinkWire::CallOpen, LocalLinkWire::EncodeUsbIds(m_Settings.m_UsbIds), reply, kConnectMs);
    // The byte is range-checked before it becomes an enum value. Without a usable byte, a success
    // code counts as Failed and a failure or timeout as NoDevice.
    if (reply.size() == 1 && std::uint8_t(reply[0]) <= std::uint8_t(ELinkOpenResult::Failed))
        m_LastOpenResult = ELinkOpenResult(std::uint8_t(reply[0]));
    else
        m_LastOpenResult = opened ? ELinkOpenResult::Failed : ELinkOpenResult::NoDevice;
    if (!opened || m_LastOpenResult != ELinkOpenResult::Opened) {
        m_Socket.reset();
        return false;
    }
    return true;
}

bool CLocalSocketLink::Close()
{
    if (m_Socket) {
        QByteArray reply;
        Call(LocalLinkWire::CallClose, QByteArray(), reply, kConnectMs);
        m_Socket.reset();
    }
    m_Received.clear();
    return true;
}

bool CLocalSocketLink::Write(const std::uint8_t* a_Data, int a_Count, int a_Units)
{
    if (a_Count < 0 || a_Count > kMaxFrame)
        return false;
    QByteArray payload;
    payload.append(char(std::clamp(a_Units, 0, 255)));
    payload.append(reinterpret_cast<const char*>(a_Data), a_Count);
    QByteArray reply;
    return Call(LocalLinkWire::CallWrite, payload, reply, kUnitMs + kSlackMs);
}

bool CLocalSocketLink::ReadFrame(std::uint8_t* a_Buffer, int a_Size, int a_Units)
{
    if (a_Size <= 0)
        return false;
    // Zeroed first, so the bytes behind a short frame, or the whole buffer after a failed call,
    // read as zero.
    std::memset(a_Buffer, 0, std::size_t(a_Size));
    const int units = std::clamp(a_Units, 0, 255);
    const int size = std::min(a_Size, 0xFFFF);
    QByteArray payload;
    payload.append(char(units));
    LocalLinkWire::AppendWord(payload, std::uint16_t(size));
    QByteArray reply;
    // The wait grows with the units the panel may use: 3 units give 3 * 2000 + 1000 = 7000 ms.
    if (!Call(LocalLinkWire::CallRead, payload, reply, units * kUnitMs + kSlackMs))
        return false;
    // The smallest of reply, frame limit and caller's buffer bounds the copy; the result must
    // still pass the frame check.
    const int received = int(std::min<qsizetype>(std::min(reply.size(), qsizetype(kMaxFrame)), a_Size));
    std::memcpy(a_Buffer, reply.constData(), std::size_t(received));
    return DownloadFrame::IsValid(a_Buffer, std::size_t(received));
}

std::unique_ptr<CLink> CreateToolLink(const CLinkSettings& a_Settings)
{
    const QString server = CLocalSocketLink::ServerFromEnvironment();
    if (!server.isEmpty())
        return std::make_unique<CLocalSocketLink>(server, a_Settings);
    return CreateLink(a_Settings);
}
