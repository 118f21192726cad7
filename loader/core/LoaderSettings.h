#pragma once

#include "loader/core/DownloadProtocol.h"
#include "loader/core/Link.h"

#include <istream>
#include <string>
#include <vector>

// The panel maker's values, kept out of the code: which USB devices are
// panels, and the guard word the panel expects. Without a settings file no
// device is ever opened and the guard word is six zero bytes.
//
//   [Usb]
//   Devices=1234:5678, 1234:5679     ; VID:PID in hex, any number
//   [Protocol]
//   GuardWord=00 00 00 00 00 00      ; six bytes in hex
struct CLoaderSettings {
    std::vector<CUsbId> m_UsbIds;
    CGuardWord m_GuardWord{};
    // Lines that were not understood and were skipped, for the tool to show.
    std::vector<std::string> m_Problems;
};

// Set to a file path, this replaces the user's settings file (tests use it).
inline constexpr const char* kLoaderSettingsEnvironment = "QV5200_LOADER_SETTINGS";

// $QV5200_LOADER_SETTINGS, else the user's $XDG_CONFIG_HOME/QV5200/loader.ini
// (~/.config/QV5200/loader.ini) when it exists, else the first that exists of
// QV5200/loader.ini below $XDG_CONFIG_DIRS (/etc/xdg) and below the tool's
// installation (etc/xdg beside its bin/), else the user's path.
std::string LoaderSettingsPath();

// A settings file is a few lines; anything larger is not one.
inline constexpr long kMaxLoaderSettingsSize = 64 * 1024;

// Reads LoaderSettingsPath(); a missing file gives the defaults, and so does
// anything but a plain file of at most kMaxLoaderSettingsSize bytes (with a
// problem saying why).
CLoaderSettings LoadLoaderSettings();
CLoaderSettings ParseLoaderSettings(std::istream& a_Text);
