#include "model/settings/DefaultLevelPassword.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSettings>

#include <optional>

namespace {
QSettings* g_pSettings = nullptr;
std::optional<quint32> g_ProcessValue;
// What the installed settings gave: every new global settings object asks,
// and a dialog's working copy makes one, so the settings are read only once.
std::optional<quint32> g_SettingsValue;

quint32 RandomFourDigits()
{
    return QRandomGenerator::system()->bounded(1000u, 10000u);
}

// The stored value when it is a password (decimal, 0-999999999).
std::optional<quint32> StoredValue(const QSettings& a_Settings)
{
    const QVariant stored = a_Settings.value(QLatin1String(DefaultLevelPassword::kSettingKey));
    if (!stored.isValid())
        return std::nullopt;
    bool ok = false;
    const uint value = stored.toString().trimmed().toUInt(&ok, 10);
    if (!ok || value > DefaultLevelPassword::kMaxPassword)
        return std::nullopt;
    return quint32(value);
}

// The value chosen in this process, chosen on first use.
quint32 ChosenValue()
{
    if (!g_ProcessValue)
        g_ProcessValue = RandomFourDigits();
    return *g_ProcessValue;
}

quint32 FromSettings(QSettings& a_Settings)
{
    if (const std::optional<quint32> stored = StoredValue(a_Settings))
        return *stored;
    // Settings that cannot be written still get one value for the whole run.
    const quint32 chosen = ChosenValue();
    a_Settings.setValue(QLatin1String(DefaultLevelPassword::kSettingKey), QString::number(chosen));
    a_Settings.sync();
    return chosen;
}

// The application name alone says nothing: Qt makes one up from the program file.
bool ApplicationHasNamedItself()
{
    return !QCoreApplication::organizationName().isEmpty();
}
}  // namespace

namespace DefaultLevelPassword {

quint32 Get()
{
    if (g_SettingsValue)
        return *g_SettingsValue;
    if (g_pSettings) {
        g_SettingsValue = FromSettings(*g_pSettings);
        return *g_SettingsValue;
    }
    if (QCoreApplication::instance() && ApplicationHasNamedItself()) {
        QSettings settings;
        g_SettingsValue = FromSettings(settings);
        return *g_SettingsValue;
    }
    return ChosenValue();
}

void UseSettings(QSettings* a_pSettings)
{
    g_pSettings = a_pSettings;
    g_SettingsValue.reset();
}

}  // namespace DefaultLevelPassword
