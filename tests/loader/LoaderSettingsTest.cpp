/*
 * Checks how settings text is parsed, which file is chosen, and what loading does with files that
 * are missing or unfit. Bad input does not stop the parser: it keeps the defaults and adds an
 * entry to m_Problems. The path tests change environment variables, which belong to the whole
 * process, so each of them puts the old values back for the tests that follow. Files are made in
 * the temporary directory and removed again.
 */
#include "loader/core/LoaderSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Feeds the parser from a string, so the syntax tests need neither a file nor the environment.
CLoaderSettings Parse(const std::string& a_Text)
{
    std::istringstream text(a_Text);
    return ParseLoaderSettings(text);
}

TEST(LoaderSettings, DefaultsNameNoDeviceAndAZeroGuardWord)
{
    const CLoaderSettings settings = Parse("");
    EXPECT_TRUE(settings.m_UsbIds.empty());
    EXPECT_EQ(settings.m_GuardWord, (CGuardWord{0, 0, 0, 0, 0, 0}));
    // An empty text is valid input and not a problem.
    EXPECT_TRUE(settings.m_Problems.empty());
}

TEST(LoaderSettings, ReadsIdsAndGuardWord)
{
    // Shows the freedom the syntax allows: hex digits in either case, ids split by commas or
    // blanks, blanks around the equals sign, empty lines, and comments begun with ; or #, even
    // behind a value.
    const CLoaderSettings settings = Parse(
        "; the panel maker's values\n"
        "[Usb]\n"
        "Devices = 04b4:1004, 04B4:1005 0001:FFFF\n"
        "\n"
        "[Protocol]\n"
        "GuardWord=a1 b2 C3 04 50 06   # six bytes\n");
    EXPECT_EQ(settings.m_UsbIds, (std::vector<CUsbId>{{0x04B4, 0x1004}, {0x04B4, 0x1005}, {0x0001, 0xFFFF}}));
    EXPECT_EQ(settings.m_GuardWord, (CGuardWord{0xA1, 0xB2, 0xC3, 0x04, 0x50, 0x06}));
    EXPECT_TRUE(settings.m_Problems.empty());
}

TEST(LoaderSettings, SkipsWhatItDoesNotUnderstandAndSaysSo)
{
    const CLoaderSettings settings = Parse(
        "[Usb]\n"
        "Devices=04b4:10041\n"  // product id too long
        "[Protocol]\n"
        "GuardWord=01 02 03 04 05\n"  // five bytes
        "GuardWord=0102030405060\n"   // odd digit count
        "Colour=blue\n"
        "[Other]\n"
        "Devices=1234:5678\n"  // not in its section
        "nonsense\n");
    EXPECT_TRUE(settings.m_UsbIds.empty());
    EXPECT_EQ(settings.m_GuardWord, CGuardWord{});
    // One problem for each line that could not be used: 2, 4, 5, 6, 8 and 9.
    EXPECT_EQ(settings.m_Problems.size(), 6u);
    // Stops the test before an empty list is indexed.
    ASSERT_FALSE(settings.m_Problems.empty());
    EXPECT_EQ(settings.m_Problems[0], "line 2: Devices=04b4:10041");
}

TEST(LoaderSettings, TheShippedExampleNamesNoDevice)
{
    // QV_SOURCE_DIR has to be a string literal, since it is joined with the path by the compiler.
    std::ifstream example(QV_SOURCE_DIR "/loader/QV5200Loader.ini.example");
    ASSERT_TRUE(example.is_open());
    const CLoaderSettings settings = ParseLoaderSettings(example);
    EXPECT_TRUE(settings.m_Problems.empty());
    EXPECT_TRUE(settings.m_UsbIds.empty());
    EXPECT_EQ(settings.m_GuardWord, CGuardWord{});
}

TEST(LoaderSettings, PathFollowsTheEnvironment)
{
    const char* saved = std::getenv(kLoaderSettingsEnvironment);
    // The value is copied because later setenv and unsetenv calls may invalidate the pointer from
    // getenv. After that the pointer only tells whether the variable was set.
    const std::string savedValue = saved ? saved : "";
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdgValue = savedXdg ? savedXdg : "";

    unsetenv(kLoaderSettingsEnvironment);
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(LoaderSettingsPath(), "/tmp/xdg-test/QV5200/loader.ini");

    const std::string file = (std::filesystem::temp_directory_path() / "qvloader-settings-test.ini").string();
    {
        // The inner block closes the stream, so the text is in the file before it is loaded.
        std::ofstream out(file);
        out << "[Usb]\nDevices=1209:0001\n";
    }
    setenv(kLoaderSettingsEnvironment, file.c_str(), 1);
    // The loader's own variable names the file itself and wins over XDG_CONFIG_HOME, which is
    // still set and names only a base folder.
    EXPECT_EQ(LoaderSettingsPath(), file);
    EXPECT_EQ(LoadLoaderSettings().m_UsbIds, (std::vector<CUsbId>{{0x1209, 0x0001}}));
    // The variable goes on naming the deleted file, which sets up the missing-file check.
    std::filesystem::remove(file);
    // A missing file is the defaults.
    EXPECT_TRUE(LoadLoaderSettings().m_UsbIds.empty());

    // A variable that was unset is unset again, as an empty value is not the same thing.
    if (saved)
        setenv(kLoaderSettingsEnvironment, savedValue.c_str(), 1);
    else
        unsetenv(kLoaderSettingsEnvironment);
    if (savedXdg)
        setenv("XDG_CONFIG_HOME", savedXdgValue.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// Only a plain file is read: a FIFO would block the download until someone
// writes to it, a folder or an oversized file is no settings file.
TEST(LoaderSettings, AnythingButAPlainFileGivesTheDefaultsAndAProblem)
{
    const char* saved = std::getenv(kLoaderSettingsEnvironment);
    const std::string savedValue = saved ? saved : "";
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qvloader-settings-kinds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "fifo.ini").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = (dir / "large.ini").string();
    {
        std::ofstream out(large);
        // The first two lines are valid and the filler alone reaches the size limit, so the file
        // exceeds it. An empty id list then proves that the file was refused as a whole and not
        // read up to the limit.
        out << "[Usb]\nDevices=1209:0001\n" << std::string(kMaxLoaderSettingsSize, ';') << "\n";
    }

    for (const std::string& path : {fifo, dir.string(), large}) {
        // Adds the path to any failure message, since the three kinds share the same checks.
        SCOPED_TRACE(path);
        setenv(kLoaderSettingsEnvironment, path.c_str(), 1);
        const CLoaderSettings settings = LoadLoaderSettings();
        EXPECT_TRUE(settings.m_UsbIds.empty());
        EXPECT_EQ(settings.m_GuardWord, CGuardWord{});
        // Unlike a missing file, each of these is reported, and exactly once.
        EXPECT_EQ(settings.m_Problems.size(), 1u);
    }

    std::filesystem::remove_all(dir);
    if (saved)
        setenv(kLoaderSettingsEnvironment, savedValue.c_str(), 1);
    else
        unsetenv(kLoaderSettingsEnvironment);
}

// Puts the variables back as they were when the test ends.
class CSavedEnvironment {
public:
    // Copies the values, since getenv's pointers may not survive a change. The names are kept as
    // pointers and must outlive the object, which string literals do.
    explicit CSavedEnvironment(std::initializer_list<const char*> a_Names)
    {
        for (const char* name : a_Names) {
            const char* value = std::getenv(name);
            m_Saved.push_back({name, value != nullptr, value ? value : ""});
        }
    }
    // Runs on every way out of the test, including an early return from a failed ASSERT.
    ~CSavedEnvironment()
    {
        for (const CSaved& saved : m_Saved) {
            if (saved.m_Set)
                setenv(saved.m_Name, saved.m_Value.c_str(), 1);
            else
                unsetenv(saved.m_Name);
        }
    }

private:
    struct CSaved {
        const char* m_Name;
        // Tells an unset variable from one set to an empty string; m_Value is empty for both.
        bool m_Set;
        std::string m_Value;
    };
    std::vector<CSaved> m_Saved;
};

TEST(LoaderSettings, TheUsersFileComesBeforeTheMachinesFile)
{
    // Must be built before the first setenv or unsetenv, or it would save the changed values.
    CSavedEnvironment saved{kLoaderSettingsEnvironment, "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qvloader-settings-dirs-" + std::to_string(::getpid()));
    const std::filesystem::path machine = dir / "machine" / "QV5200" / "loader.ini";
    const std::filesystem::path user = dir / "user" / "QV5200" / "loader.ini";
    std::filesystem::create_directories(machine.parent_path());
    std::filesystem::create_directories(user.parent_path());
    // The temporary stream is closed at the end of the statement, so the file is complete when it
    // is read below.
    std::ofstream(machine) << "[Usb]\nDevices=1209:0002\n";

    unsetenv(kLoaderSettingsEnvironment);
    setenv("XDG_CONFIG_HOME", (dir / "user").c_str(), 1);
    // The list is separated by colons. Its first folder does not exist, so the search has to move
    // on to the second.
    setenv("XDG_CONFIG_DIRS", ((dir / "none").string() + ":" + (dir / "machine").string()).c_str(), 1);
    // The user's folder exists but holds no file yet, so the machine's file is chosen.
    EXPECT_EQ(LoaderSettingsPath(), machine.string());
    EXPECT_EQ(LoadLoaderSettings().m_UsbIds, (std::vector<CUsbId>{{0x1209, 0x0002}}));

    std::ofstream(user) << "[Usb]\nDevices=1209:0003\n";
    EXPECT_EQ(LoaderSettingsPath(), user.string());
    // Only the user's id comes back: the first file found is used alone and the two are not
    // merged.
    EXPECT_EQ(LoadLoaderSettings().m_UsbIds, (std::vector<CUsbId>{{0x1209, 0x0003}}));
    std::filesystem::remove_all(dir);
}

}  // namespace
