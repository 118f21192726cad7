#pragma once

#include "loader/core/Link.h"

#include <QString>

#include <memory>

class QLocalSocket;

// A link to a test panel served on a local socket (the fake-panel program
// or a test). Chosen only by the environment variable QV_LOADER_FAKE_PANEL,
// which names the socket; never offered to the user.
class CLocalSocketLink : public CLink {
public:
    CLocalSocketLink(const QString& a_ServerName, const CLinkSettings& a_Settings);
    ~CLocalSocketLink() override;

    int GetMaxFrame() override;
    bool ReadFrame(std::uint8_t* a_Buffer, int a_Size, int a_Units) override;
    bool Close() override;
    bool Open() override;
    bool SetParams(const CLinkSettings& a_Settings) override;
    bool Write(const std::uint8_t* a_Data, int a_Count, int a_Units) override;
    ELinkOpenResult LastOpenResult() const override { return m_LastOpenResult; }

    // The server named by the environment, or empty when the real link is wanted.
    static QString ServerFromEnvironment();

private:
    bool Call(std::uint8_t a_Call, const QByteArray& a_Payload, QByteArray& a_Reply, int a_WaitMs);

    QString m_ServerName;
    CLinkSettings m_Settings;
    std::unique_ptr<QLocalSocket> m_Socket;
    QByteArray m_Received;
    ELinkOpenResult m_LastOpenResult = ELinkOpenResult::NoDevice;
};

// The link factory of the tool: the test panel when the environment names
// one, else the link the settings ask for.
std::unique_ptr<CLink> CreateToolLink(const CLinkSettings& a_Settings);
