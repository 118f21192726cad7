/*
 * Gives a test file paths inside a folder of its own and reads files back as bytes, a file that
 * cannot be opened giving an empty vector.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// A fresh folder for one test, removed with everything in it at the end.
class CTempDir {
public:
    CTempDir()
    {
        std::random_device seed;
        m_Path = std::filesystem::temp_directory_path() / ("qvsim-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(m_Path);
    }
    ~CTempDir()
    {
        // Passing an error code keeps a failed removal from throwing, as an exception leaving a
        // destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    std::string File(const std::string& a_Name) const { return (m_Path / a_Name).string(); }

    static std::vector<std::uint8_t> ReadAll(const std::string& a_Path)
    {
        std::ifstream file(a_Path, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
    }

private:
    std::filesystem::path m_Path;
};
