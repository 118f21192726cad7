#include "loader/app/LoaderCommandLine.h"

#include <gtest/gtest.h>

TEST(LoaderCommandLine, TakesThePathBehindDashF)
{
    struct Case {
        QStringList m_Arguments;
        const char* m_Path;
    };
    const Case cases[] = {
        {{"QV5200Loader", "-D", "-f", "/p/demo.qv"}, "/p/demo.qv"},  // as the editor starts it
        {{"QV5200Loader", "-U", "-F", "/p/demo.qv"}, "/p/demo.qv"},
        {{"QV5200Loader", "-f", "/p/demo.qv"}, "/p/demo.qv"},       // by hand, the file alone
        {{"QV5200Loader", "-f", "-D"}, "-D"},                       // the next argument, whatever it is
        {{"QV5200Loader", "-d", "-u", "-x", "/p/demo.qv"}, ""},     // a path without -f is ignored
        {{"QV5200Loader", "-D", "-f"}, ""},                         // -f with nothing behind it
        {{"QV5200Loader", "-f", "/a.qv", "-f", "/b.qv"}, "/b.qv"},  // the last one counts
        {{"QV5200Loader", "-f", "/路径/工程 1.qv"}, "/路径/工程 1.qv"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(PackagePathFromArguments(c.m_Arguments), QString::fromUtf8(c.m_Path));
    }
}

TEST(LoaderCommandLine, RawArgumentsKeepWhatQtWouldRemove)
{
    char program[] = "QV5200Loader";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char dashF[] = "-f";
    char path[] = "/p/demo.qv";
    char* argv[] = {program, platform, offscreen, dashF, path};
    EXPECT_EQ(RawArguments(5, argv), (QStringList{"QV5200Loader", "-platform", "offscreen", "-f", "/p/demo.qv"}));
}
