/*
 * A CScopedLibrary sets QV_LIBRARY_DIR, then resets the PLC, hardware-model and port readers; its
 * destructor resets them again and removes the variable. FixtureLibrary and Path build folder and
 * file names for it, and WriteFile creates input files.
 */
#pragma once
// Points the library readers at one library folder for one test and drops
// every process-wide reader state before and after.
#include "model/library/HardwareModel.h"
#include "model/library/PLCConfig.h"
#include "model/library/PLCLibrary.h"

#include <QByteArray>
#include <QFile>
#include <QString>

inline void ResetLibraryReaders()
{
    ResetPLCLibrary();
    ResetHardwareModels();
    ResetPortConfigs();
}

class CScopedLibrary {
public:
    explicit CScopedLibrary(const QString& a_Dir) : m_Dir(a_Dir)
    {
        qputenv("QV_LIBRARY_DIR", a_Dir.toUtf8());
        ResetLibraryReaders();
    }
    // The variable is removed, not put back to an earlier value, so two of these objects must not
    // be alive together.
    ~CScopedLibrary()
    {
        ResetLibraryReaders();
        qunsetenv("QV_LIBRARY_DIR");
    }
    CScopedLibrary(const CScopedLibrary&) = delete;
    CScopedLibrary& operator=(const CScopedLibrary&) = delete;

    QString Path(const QString& a_Relative) const { return m_Dir + u'/' + a_Relative; }

private:
    QString m_Dir;
};

inline QString FixtureLibrary(const char* a_Name)
{
    return QStringLiteral(QV_TEST_FIXTURES "/library/") + QLatin1String(a_Name);
}

inline bool WriteFile(const QString& a_Path, const QByteArray& a_Bytes)
{
    QFile file(a_Path);
    return file.open(QIODevice::WriteOnly) && file.write(a_Bytes) == a_Bytes.size();
}
