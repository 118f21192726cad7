#pragma once

#include <cstdint>
#include <string>

// The retentive registers (RW) in a file beside the image: RW word n at byte
// 2n, little-endian. Every access opens and closes the file, so a write is on
// disk when the call returns; a write replaces the file whole (temp + rename),
// so a crash never leaves half a file.
class CRetentiveFile {
public:
    static constexpr std::uint32_t kInitialSize = 2048;
    // Far beyond what the editor can address (RW 0-511); keeps a stray address
    // from growing the file without bound.
    static constexpr std::uint32_t kMaxSize = 65536;

    // The image's file name up to its first "bin", then "rcp"; the folder is
    // kept as it is. Empty when the file name holds no "bin".
    static std::string PathForImage(const std::string& a_ImagePath);

    void SetImagePath(const std::string& a_ImagePath) { m_Path = PathForImage(a_ImagePath); }
    void SetPath(std::string a_Path) { m_Path = std::move(a_Path); }
    const std::string& GetPath() const { return m_Path; }

    // Creates the file with 2,048 zero bytes when it does not exist. False
    // without a path or when it cannot be created.
    bool Open();
    // Bytes read at a_Offset; 0 without file or when the range lies (partly)
    // beyond the file's end. The destination is zeroed first.
    std::uint32_t ReadAt(std::uint32_t a_Offset, void* a_Dest, std::uint32_t a_Length);
    // Bytes written; a write beyond the end extends the file with zeros
    // before it. 0 without file or beyond kMaxSize.
    std::uint32_t WriteAt(std::uint32_t a_Offset, const void* a_Bytes, std::uint32_t a_Length);

private:
    bool Load(std::string& a_Contents) const;
    bool Save(const std::string& a_Contents) const;

    std::string m_Path;
};
