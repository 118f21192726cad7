#pragma once
// Model code never opens a message box: it reports here. The editor installs a
// sink that shows the messages; tests install one that collects them.
#include <QString>
#include <QStringList>

class CDiagnosticsSink {
public:
    virtual ~CDiagnosticsSink() = default;
    virtual void Report(const QString& a_Message) = 0;
};

// Collects every message.
class CCollectingSink : public CDiagnosticsSink {
public:
    void Report(const QString& a_Message) override { m_Messages.append(a_Message); }
    QStringList m_Messages;
};

namespace Diagnostics {
// Sends a message to the installed sink.
void Report(const QString& a_Message);
// Installs a sink (null restores the console sink); returns the previous one.
CDiagnosticsSink* Install(CDiagnosticsSink* a_Sink);
}  // namespace Diagnostics

// Installs a collecting sink for one scope; tests read m_Messages.
class CScopedDiagnostics : public CCollectingSink {
public:
    CScopedDiagnostics() : m_Previous(Diagnostics::Install(this)) {}
    ~CScopedDiagnostics() override { Diagnostics::Install(m_Previous); }
    CScopedDiagnostics(const CScopedDiagnostics&) = delete;
    CScopedDiagnostics& operator=(const CScopedDiagnostics&) = delete;

private:
    CDiagnosticsSink* m_Previous;
};
