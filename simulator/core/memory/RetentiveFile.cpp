/*
 * Keeps the retentive bytes in a file that is read and rewritten whole. ReadAt and WriteAt each
 * call Open, which creates a missing file, then Load; WriteAt changes the loaded copy and hands it
 * to Save. No contents are held between calls.
 */
#include "simulator/core/memory/RetentiveFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>

std::string CRetentiveFile::PathForImage(const std::string& a_ImagePath)
{
    const std::size_t slash = a_ImagePath.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Searching from the file name leaves a directory called bin alone: /bin/panel.bin gives
    // /bin/panel.rcp. Without a match the result is empty, a path Open refuses.
    const std::size_t bin = a_ImagePath.find("bin", nameStart);
    if (bin == std::string::npos)
        return {};
    return a_ImagePath.substr(0, bin) + "rcp";
}

bool CRetentiveFile::Load(std::string& a_Contents) const
{
    std::error_code error;
    if (m_Path.empty() || !std::filesystem::is_regular_file(m_Path, error))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(m_Path, error);
    if (error || size > kMaxSize)
        return false;
    std::ifstream file(m_Path, std::ios::binary);
    if (!file)
        return false;
    a_Contents.assign(static_cast<std::size_t>(size), '\0');
    file.read(a_Contents.data(), static_cast<std::streamsize>(size));
    // Keeps only the bytes really read, should the file have shrunk since its size was taken.
    a_Contents.resize(static_cast<std::size_t>(file.gcount()));
    return !file.bad();
}

bool CRetentiveFile::Save(const std::string& a_Contents) const
{
    // Written beside the target and renamed over it, so a failed write leaves the old contents in
    // place.
    const std::string temp = m_Path + ".new";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file.write(a_Contents.data(), static_cast<std::streamsize>(a_Contents.size()));
        // Flushed before the test so that errors in buffered output show up; the block closes the
        // stream before the rename.
        file.flush();
        if (!file) {
            file.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, m_Path, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

bool CRetentiveFile::Open()
{
    if (m_Path.empty())
        return false;
    std::error_code error;
    if (std::filesystem::exists(m_Path, error))
        return std::filesystem::is_regular_file(m_Path, error);
    return Save(std::string(kInitialSize, '\0'));
}

std::uint32_t CRetentiveFile::ReadAt(std::uint32_t a_Offset, void* a_Dest, std::uint32_t a_Length)
{
    std::memset(a_Dest, 0, a_Length);
    std::string contents;
    if (a_Length == 0 || !Open() || !Load(contents))
        return 0;
    // A range partly past the end is refused whole: 8 bytes at offset 96 of a 100-byte file give
    // 0, with a_Dest zeroed.
    if (a_Offset > contents.size() || a_Length > contents.size() - a_Offset)
        return 0;
    std::memcpy(a_Dest, contents.data() + a_Offset, a_Length);
    return a_Length;
}

std::uint32_t CRetentiveFile::WriteAt(std::uint32_t a_Offset, const void* a_Bytes, std::uint32_t a_Length)
{
    std::string contents;
    if (a_Length == 0 || a_Offset > kMaxSize || a_Length > kMaxSize - a_Offset)
        return 0;
    // A file beyond the cap is someone else's: it is left as it is.
    if (!Open() || !Load(contents))
        return 0;
    // Writing 4 bytes at offset 110 of a 100-byte file grows it to 114, with zeros in the gap. The
    // check above keeps this sum within kMaxSize.
    if (contents.size() < a_Offset + a_Length)
        contents.resize(a_Offset + a_Length, '\0');
    std::memcpy(contents.data() + a_Offset, a_Bytes, a_Length);
    return Save(contents) ? a_Length : 0;
}
