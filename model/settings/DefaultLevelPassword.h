#pragma once
// The one value that every level password of a new project starts with. It
// lives in the editor's settings under "DefaultLevelPassword"; the program
// carries no password of its own. When the setting is missing (or holds no
// valid password), a random four-digit value is chosen, stored there and used
// from then on.
//
//     QSettings settings;                       // the editor, at start-up
//     DefaultLevelPassword::UseSettings(&settings);
//     ...
//     const quint32 password = DefaultLevelPassword::Get();
#include <QtGlobal>

class QSettings;

namespace DefaultLevelPassword {

inline constexpr char kSettingKey[] = "DefaultLevelPassword";
// Largest value a level password can hold.
inline constexpr quint32 kMaxPassword = 999999999;

// The value for a new project's level passwords, read from the settings once
// (and again after UseSettings).
quint32 Get();
// The settings that hold the value; the caller keeps them alive while they
// are in use. Null: the application's own settings (QSettings()) once the
// application has set its organization name, else a
// value chosen once per process and kept in memory, so that a program that
// never set up its settings (a test) writes nothing to the user's.
void UseSettings(QSettings* a_pSettings);

}  // namespace DefaultLevelPassword
