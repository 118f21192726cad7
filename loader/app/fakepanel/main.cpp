// A test panel on a local socket, for trying the download tool without
// hardware:  fake-panel <name> [--model N] [--firmware-version N] [--boot-loader]
// then start the tool with QV_LOADER_FAKE_PANEL=<name> and a settings file
// that lists the panel's USB id (1209:0001).
#include "loader/app/fakepanel/FakePanelServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// The options choose which model, version and mode the served panel reports; after that the
// program only prints what the panel receives.
int main(int a_Argc, char** a_Argv)
{
    QCoreApplication app(a_Argc, a_Argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("local socket name to serve"));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("hardware model word"), QStringLiteral("N"),
                                   QStringLiteral("1"));
    const QCommandLineOption version(QStringLiteral("firmware-version"), QStringLiteral("firmware version word"),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption bootLoader(QStringLiteral("boot-loader"), QStringLiteral("start in the boot loader"));
    parser.addOptions({model, version, bootLoader});
    // process() ends the program itself on --help or an unknown option. showHelp(2) below likewise
    // exits, with code 2, so past it there is exactly one name and first() is valid.
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    CFakePanelServer server;
    // Base 0 takes decimal or 0x-prefixed hexadecimal: both 65535 and 0xFFFF give the same model.
    // Text that is no number gives 0.
    server.Panel().SetHardwareModel(std::uint16_t(parser.value(model).toUInt(nullptr, 0)));
    server.Panel().SetFirmwareVersion(std::uint16_t(parser.value(version).toUInt(nullptr, 0)));
    server.Panel().SetRunningFirmware(!parser.isSet(bootLoader));
    if (!server.Listen(parser.positionalArguments().first())) {
        QTextStream(stderr) << "cannot listen on " << parser.positionalArguments().first() << '\n';
        return 1;
    }
    QTextStream out(stdout);
    // Qt::endl flushes, so a script waiting on this line gets it at once.
    out << "serving " << server.ServerName() << Qt::endl;
    std::size_t reported = 0;
    // The handler holds out and reported by reference; both outlive the event loop.
    QObject::connect(&server, &CFakePanelServer::CallServed, [&] {
        const auto& requests = server.Panel().Requests();
        // Printing resumes at the first unreported request, so one signal may cover several.
        for (; reported < requests.size(); ++reported)
            out << "command " << int(requests[reported].m_Command) << " (" << requests[reported].m_Payload.size()
                << " bytes)" << Qt::endl;
    });
    return app.exec();
}
