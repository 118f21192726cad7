#pragma once

#include "package/PackageFormat.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

enum class EPackageOpenResult {
    Ok,
    CannotOpen,     // the file does not open for reading
    UnknownFormat,  // the format field is neither 1 nor 2
    Damaged,        // shorter than its header, or a table or image lies past the end
};

// Reads a download package and checks its structure before anything of it is
// used: the header, the section table and every image the download tool may
// send lie inside the file. The magic is not checked; the format field decides.
class CPackageReader {
public:
    EPackageOpenResult Open(const std::string& a_Path);
    void Close();
    bool IsOpen() const { return m_File.is_open(); }

    const CPackageHeader& Header() const { return m_Header; }
    // The section table, all m_SectionCount entries (the driver images).
    const std::vector<PackageImageEntry>& Sections() const { return m_Sections; }
    std::uint64_t FileSize() const { return m_FileSize; }

    // Reads up to a_Count bytes from a_Offset; returns how many were read.
    std::size_t ReadAt(std::uint64_t a_Offset, std::uint8_t* a_Buffer, std::size_t a_Count);

private:
    EPackageOpenResult ReadStructure();
    bool ReadExactly(std::uint64_t a_Offset, std::uint8_t* a_Buffer, std::size_t a_Count);
    bool LiesInside(const PackageImageEntry& a_Entry) const;

    std::ifstream m_File;
    std::uint64_t m_FileSize = 0;
    CPackageHeader m_Header;
    std::vector<PackageImageEntry> m_Sections;
};
