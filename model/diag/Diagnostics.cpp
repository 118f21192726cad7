/*
 * Routes every message to one current sink. The pointer is never null: it starts at the console
 * sink, and installing null brings that sink back, so Report needs no check.
 */
#include "model/diag/Diagnostics.h"

#include <QDebug>

namespace {
// With nobody listening the message still reaches the developer's console.
class CConsoleSink : public CDiagnosticsSink {
public:
    void Report(const QString& a_Message) override { qWarning().noquote() << a_Message; }
};

CConsoleSink g_ConsoleSink;
CDiagnosticsSink* g_pSink = &g_ConsoleSink;
}  // namespace

void Diagnostics::Report(const QString& a_Message)
{
    g_pSink->Report(a_Message);
}

CDiagnosticsSink* Diagnostics::Install(CDiagnosticsSink* a_Sink)
{
    CDiagnosticsSink* previous = g_pSink;
    g_pSink = a_Sink ? a_Sink : &g_ConsoleSink;
    return previous;
}
