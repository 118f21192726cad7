#pragma once

class QCoreApplication;

// Loads Qt's own Chinese texts (standard buttons 确定/取消, the file dialog,
// the context menus of edits), whatever the user's locale: the rest of the
// interface is Chinese too. The translator lives as long as a_App. False
// when Qt's translations are not installed; the texts then stay English.
bool InstallQtTranslations(QCoreApplication& a_App);
