/*
 * Loads one Qt catalogue for a fixed Chinese locale and hands it to the application.
 */
#include "common/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication& a_App)
{
    auto* translator = new QTranslator(&a_App);
    // "qt" gathers the catalogues of every Qt module the programs use.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    if (!translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Without this the unused translator would stay a child of a_App until the program ends.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
