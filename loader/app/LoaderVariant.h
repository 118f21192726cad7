#pragma once

#include "loader/core/LoaderMessages.h"

#include <QSize>
#include <QString>

// What differs between the two builds of the download tool. Everything else
// is one source.
struct CLoaderVariant {
    const char* m_Name;          // program name: caption, message-box caption, instance key
    bool m_ChoosesPackage;       // path edit 1019 and button 1020 "选择工程"
    bool m_ClosesAfterDownload;  // QV5200Loader ends after every download, good or bad
    ELoaderProgram m_Program;    // picks the program's own wording of the messages
    QSize m_DialogSize;

    QString Name() const { return QString::fromLatin1(m_Name); }
};

extern const CLoaderVariant g_LoaderVariant;
extern const CLoaderVariant g_TransferVariant;
