/*
 * Finds the settings file, reads it within a size bound and turns its lines into device ids and a
 * guard word. Loading picks a path, reads the whole file into memory and hands it to the parser as
 * a stream, so the parser itself does not touch the file system. Problems are collected as text: a
 * refused file yields the defaults and a problem, while a bad line is skipped and the other lines
 * still count.
 */
#include "loader/core/LoaderSettings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Below a configuration folder.
constexpr const char* kLoaderSettingsName = "/QV5200/loader.ini";
// The installation's configuration folder, from the folder of its programs.
constexpr const char* kInstalledConfigFromProgram = QV_CONFIG_FROM_PROGRAM;

std::string_view Trim(std::string_view a_Text)
{
    // std::isspace is undefined for negative values, which a plain char holding a UTF-8 byte can
    // have, hence the cast.
    const auto isSpace = [](char a_c) { return std::isspace(static_cast<unsigned char>(a_c)) != 0; };
    while (!a_Text.empty() && isSpace(a_Text.front()))
        a_Text.remove_prefix(1);
    while (!a_Text.empty() && isSpace(a_Text.back()))
        a_Text.remove_suffix(1);
    return a_Text;
}

bool EqualsNoCase(std::string_view a_Left, std::string_view a_Right)
{
    if (a_Left.size() != a_Right.size())
        return false;
    for (std::size_t i = 0; i < a_Left.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a_Left[i])) != std::tolower(static_cast<unsigned char>(a_Right[i])))
            return false;
    }
    return true;
}

// Four digits at most, so the value fits 16 bits: "1a" gives 26, while "12345" and an empty text
// give nothing.
std::optional<std::uint16_t> ParseHex16(std::string_view a_Text)
{
    if (a_Text.empty() || a_Text.size() > 4)
        return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(a_Text.data(), a_Text.data() + a_Text.size(), value, 16);
    // from_chars stops at the first character that is no hex digit without reporting an error. The
    // end check is what rejects "12g4" or "0x12".
    if (error != std::errc() || end != a_Text.data() + a_Text.size())
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// "vvvv:pppp" items separated by commas or blanks.
bool ParseUsbIds(std::string_view a_Text, std::vector<CUsbId>& a_Ids)
{
    // Ids are gathered aside, so that a bad item leaves a_Ids as it was.
    std::vector<CUsbId> ids;
    std::size_t pos = 0;
    while (pos < a_Text.size()) {
        const std::size_t end = a_Text.find_first_of(", \t", pos);
        const std::string_view item =
            a_Text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // Moves past one separator. In "1:2, 3:4" the blank after the comma then gives an empty
        // item, which is skipped.
        pos = end == std::string_view::npos ? a_Text.size() : end + 1;
        if (item.empty())
            continue;
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos)
            return false;
        const auto vendor = ParseHex16(item.substr(0, colon));
        const auto product = ParseHex16(item.substr(colon + 1));
        if (!vendor || !product)
            return false;
        ids.push_back({*vendor, *product});
    }
    // The list is replaced, not extended: the last valid line wins, and an empty value clears it.
    a_Ids = std::move(ids);
    return true;
}

// Twelve hex digits, blanks between the bytes allowed.
bool ParseGuardWord(std::string_view a_Text, CGuardWord& a_Guard)
{
    std::string digits;
    for (char c : a_Text) {
        if (c == ' ' || c == '\t')
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        digits.push_back(c);
    }
    // Blanks are gone by now, so only the number of digits counts, two for each byte.
    if (digits.size() != 2 * a_Guard.size())
        return false;
    CGuardWord guard{};
    for (std::size_t i = 0; i < guard.size(); ++i) {
        unsigned value = 0;
        // Digits 2i and 2i + 1 make byte i: "0A1F..." gives 10, then 31. Each was checked above,
        // so the conversion cannot fail.
        std::from_chars(digits.data() + 2 * i, digits.data() + 2 * i + 2, value, 16);
        guard[i] = static_cast<std::uint8_t>(value);
    }
    a_Guard = guard;
    return true;
}

}  // namespace

CLoaderSettings ParseLoaderSettings(std::istream& a_Text)
{
    CLoaderSettings settings;
    std::string section;
    std::string line;
    int lineNumber = 0;
    while (std::getline(a_Text, line)) {
        ++lineNumber;
        std::string_view text = line;
        // A comment may start anywhere, so a value cannot contain either sign. Without one the
        // position is npos and the whole line is kept.
        const std::size_t comment = text.find_first_of(";#");
        text = Trim(text.substr(0, comment));
        if (text.empty())
            continue;
        // One character cannot be both brackets, so the text has at least two here and size() - 2
        // does not wrap.
        if (text.front() == '[' && text.back() == ']') {
            section = std::string(Trim(text.substr(1, text.size() - 2)));
            continue;
        }
        const std::size_t equals = text.find('=');
        bool understood = false;
        if (equals != std::string_view::npos) {
            const std::string_view key = Trim(text.substr(0, equals));
            const std::string_view value = Trim(text.substr(equals + 1));
            if (EqualsNoCase(section, "Usb") && EqualsNoCase(key, "Devices"))
                understood = ParseUsbIds(value, settings.m_UsbIds);
            else if (EqualsNoCase(section, "Protocol") && EqualsNoCase(key, "GuardWord"))
                understood = ParseGuardWord(value, settings.m_GuardWord);
        }
        // Reached by unknown keys and sections, keys before the first section, lines without '='
        // and values that fail to parse. The line is reported as read, with its comment.
        if (!understood)
            settings.m_Problems.push_back("line " + std::to_string(lineNumber) + ": " + line);
    }
    return settings;
}

std::string LoaderSettingsPath()
{
    // The override is returned even if no such file exists; the other places are then not
    // searched.
    if (const char* path = std::getenv(kLoaderSettingsEnvironment); path && *path)
        return path;
    std::string user;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        user = std::string(config) + kLoaderSettingsName;
    else if (const char* home = std::getenv("HOME"))
        user = std::string(home) + "/.config" + kLoaderSettingsName;
    else
        user = std::string("/.config") + kLoaderSettingsName;
    std::error_code error;
    if (std::filesystem::exists(user, error))
        return user;

    // The settings for every user of the machine, then those of the tool's installation.
    std::vector<std::string> shared;
    // Order is priority. Empty entries are skipped, so "/a::/b" gives /a, then /b.
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    std::string_view list = dirs && *dirs ? dirs : "/etc/xdg";
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view dir = list.substr(0, colon);
        if (!dir.empty())
            shared.push_back(std::string(dir) + kLoaderSettingsName);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    // The link names the running program's own file, so the result does not depend on the working
    // directory.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        shared.push_back((program.parent_path() / kInstalledConfigFromProgram).string() + kLoaderSettingsName);
    for (const std::string& path : shared) {
        if (std::filesystem::exists(path, error))
            return path;
    }
    return user;
}

CLoaderSettings LoadLoaderSettings()
{
    // Opened without blocking and checked on the open file: a FIFO or a
    // device in its place would hold the download thread forever.
    const int fd = ::open(LoaderSettingsPath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return CLoaderSettings{};
    CLoaderSettings refused;
    const std::string tooLarge = "larger than " + std::to_string(kMaxLoaderSettingsSize) + " bytes";
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refused.m_Problems.push_back("not a plain file");
    } else if (info.st_size > kMaxLoaderSettingsSize) {
        refused.m_Problems.push_back(tooLarge);
    } else {
        char buffer[4096];
        ssize_t got = 0;
        // The size is counted again because the file can grow after fstat. At exactly the limit
        // one more read returns 0 and the file is accepted; above it the loop stops, at most one
        // buffer past the limit.
        while (text.size() <= std::size_t(kMaxLoaderSettingsSize) && (got = ::read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, std::size_t(got));
        if (got < 0)
            refused.m_Problems.push_back("cannot be read");
        else if (text.size() > std::size_t(kMaxLoaderSettingsSize))
            refused.m_Problems.push_back(tooLarge);
    }
    ::close(fd);
    if (!refused.m_Problems.empty())
        return refused;
    std::istringstream stream(text);
    return ParseLoaderSettings(stream);
}
