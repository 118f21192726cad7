/*
 * Converts the arguments to Qt strings and picks the package path from them.
 */
#include "loader/app/LoaderCommandLine.h"

QStringList RawArguments(int a_Argc, char** a_Argv)
{
    QStringList arguments;
    for (int i = 0; i < a_Argc; ++i)
        arguments << QString::fromLocal8Bit(a_Argv[i]);
    return arguments;
}

QString PackagePathFromArguments(const QStringList& a_Arguments)
{
    QString path;
    for (qsizetype i = 1; i < a_Arguments.size(); ++i) {
        const QString& argument = a_Arguments[i];
        // The last pair wins, and a trailing "-f" is ignored. "-f -F x" yields "-F", because the
        // value is taken unchecked.
        if ((argument == QLatin1String("-f") || argument == QLatin1String("-F")) && i + 1 < a_Arguments.size())
            path = a_Arguments[++i];
    }
    return path;
}
