/*
 * Opens a package file, checks its layout against the file's length and then serves reads at any
 * offset. Open measures the file first, because the checks and ReadAt compare against m_FileSize;
 * when a check fails it closes again, which drops the half-filled header and section list. The
 * stream position is shared, but ReadAt sets it anew for each read, so images can be read in any
 * order.
 */
#include "package/PackageReader.h"

#include <array>
#include <filesystem>
#include <system_error>

using namespace QvPackage;

EPackageOpenResult CPackageReader::Open(const std::string& a_Path)
{
    Close();
    // A folder or a device would "open" too, but is no package.
    std::error_code error;
    // With an error_code a missing or unreachable path gives false instead of an exception.
    if (!std::filesystem::is_regular_file(a_Path, error))
        return EPackageOpenResult::CannotOpen;
    m_File.open(a_Path, std::ios::binary);
    if (!m_File.is_open())
        return EPackageOpenResult::CannotOpen;
    m_File.seekg(0, std::ios::end);
    const std::streamoff end = m_File.tellg();
    // tellg gives -1 on failure; cast to unsigned, that would pass for a huge file and defeat the
    // bounds checks.
    if (end < 0) {
        Close();
        return EPackageOpenResult::CannotOpen;
    }
    m_FileSize = static_cast<std::uint64_t>(end);
    const EPackageOpenResult result = ReadStructure();
    if (result != EPackageOpenResult::Ok)
        Close();
    return result;
}

void CPackageReader::Close()
{
    if (m_File.is_open())
        m_File.close();
    // Closing leaves the stream's error flags as they are, so they are reset here for the next
    // Open.
    m_File.clear();
    m_FileSize = 0;
    m_Header = CPackageHeader{};
    m_Sections.clear();
}

EPackageOpenResult CPackageReader::ReadStructure()
{
    std::array<std::uint8_t, kMaxHeaderSize> bytes{};
    if (!ReadExactly(0, bytes.data(), kPrefixSize))
        return EPackageOpenResult::Damaged;
    const std::size_t headerSize = CPackageHeader::SizeOfFormat(CPackageHeader::FormatOf(bytes.data()));
    if (headerSize == 0)
        return EPackageOpenResult::UnknownFormat;
    if (!ReadExactly(kPrefixSize, bytes.data() + kPrefixSize, headerSize - kPrefixSize))
        return EPackageOpenResult::Damaged;
    m_Header = CPackageHeader::Decode(bytes.data());

    // Slot 2 is reserved and never read; the others may be sent.
    for (int slot : {kSlotUserData, kSlotFirmwareKind1, kSlotFirmwareKind2}) {
        // HasSlot leaves out slot 4 for format 1, whose header has no such entry.
        if (m_Header.HasSlot(slot) && !LiesInside(m_Header.Slot(slot)))
            return EPackageOpenResult::Damaged;
    }

    // The table is read only when it has entries; its size is bounded by the file.
    const std::uint64_t count = m_Header.m_SectionCount;
    if (count == 0)
        return EPackageOpenResult::Ok;
    // The 64-bit sum cannot wrap: an offset of 108 with 300,000,000 entries ends at 6,000,000,108,
    // where 32 bits would give 1,705,032,812.
    const std::uint64_t tableEnd = std::uint64_t{m_Header.m_SectionTableOffset} + count * kEntrySize;
    if (tableEnd > m_FileSize)
        return EPackageOpenResult::Damaged;
    std::vector<std::uint8_t> table(static_cast<std::size_t>(count * kEntrySize));
    if (!ReadExactly(m_Header.m_SectionTableOffset, table.data(), table.size()))
        return EPackageOpenResult::Damaged;
    m_Sections.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        m_Sections.push_back(PackageImageEntry::Decode(table.data() + i * kEntrySize));
        // A bad entry leaves a partly filled list behind, which Open discards through Close.
        if (!LiesInside(m_Sections.back()))
            return EPackageOpenResult::Damaged;
    }
    return EPackageOpenResult::Ok;
}

bool CPackageReader::LiesInside(const PackageImageEntry& a_Entry) const
{
    // An absent image takes no room, wherever its offset points.
    return !a_Entry.IsPresent() || std::uint64_t{a_Entry.m_Offset} + a_Entry.m_Size <= m_FileSize;
}

// A range that crosses the end is cut short: in a 1000-byte file, 64 bytes from offset 980 yield
// 20.
std::size_t CPackageReader::ReadAt(std::uint64_t a_Offset, std::uint8_t* a_Buffer, std::size_t a_Count)
{
    if (!m_File.is_open() || a_Offset >= m_FileSize)
        return 0;
    // A read cut short sets failbit, and seekg does nothing while that is set, so the flags are
    // cleared before the seek and again after the read.
    m_File.clear();
    m_File.seekg(static_cast<std::streamoff>(a_Offset));
    m_File.read(reinterpret_cast<char*>(a_Buffer), static_cast<std::streamsize>(a_Count));
    const std::streamsize got = m_File.gcount();
    m_File.clear();
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool CPackageReader::ReadExactly(std::uint64_t a_Offset, std::uint8_t* a_Buffer, std::size_t a_Count)
{
    return ReadAt(a_Offset, a_Buffer, a_Count) == a_Count;
}
