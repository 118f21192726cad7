/*
 * Assembles a package in memory from its source files, then puts it on disk through a temporary
 * file. Build reserves zeroed room for the header and section table, has Append add the images one
 * after another, and fills the reserved room last, when offsets, sizes and sums are known. Append
 * sets m_FailedSource on entry and clears it on success, so after a failed build it names the
 * source that stopped it.
 */
#include "package/PackageWriter.h"

#include "package/ByteOrder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <system_error>

using namespace QvPackage;

namespace {

// Offsets and sizes are stored in 32-bit fields, which sets this limit.
constexpr std::uint64_t kMaxPackageSize = std::numeric_limits<std::uint32_t>::max();

// Adds zero to three bytes: a length of 13 grows to 16, a length of 16 stays.
void PadToAlignment(std::vector<std::uint8_t>& a_Package)
{
    while (a_Package.size() % kImageAlignment != 0)
        a_Package.push_back(0);
}

// Overwrites 20 bytes that must already exist from a_At on; the package does not grow.
void PutEntry(std::vector<std::uint8_t>& a_Package, std::size_t a_At, const PackageImageEntry& a_Entry)
{
    const auto bytes = a_Entry.Encode();
    std::copy(bytes.begin(), bytes.end(), a_Package.begin() + static_cast<std::ptrdiff_t>(a_At));
}

// A name beside a_Path that no other writer uses; created exclusively.
std::FILE* CreateTemporaryBeside(const std::string& a_Path, std::string& a_TempPath)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        a_TempPath = a_Path + ".~" + std::to_string(random());
        // Mode x makes fopen fail when the name is taken, so another writer's file is not
        // truncated.
        if (std::FILE* file = std::fopen(a_TempPath.c_str(), "wbx"))
            return file;
        // Only a name clash is worth another random number; a missing folder or denied access
        // would fail again.
        if (errno != EEXIST)
            break;
    }
    a_TempPath.clear();
    return nullptr;
}

}  // namespace

// Appends one source without its first a_HeadBytes and describes it in a_Entry. All checks come
// before the first change, so a refused source leaves both as they were.
EPackageWriteResult CPackageWriter::Append(const std::string& a_Source, std::size_t a_HeadBytes,
                                           std::vector<std::uint8_t>& a_Package, PackageImageEntry& a_Entry)
{
    m_FailedSource = a_Source;
    // A folder or a pipe would "open" too, and a pipe would never end.
    std::error_code error;
    if (a_Source.empty() || !std::filesystem::is_regular_file(a_Source, error))
        return EPackageWriteResult::SourceCannotOpen;
    const std::uintmax_t length = std::filesystem::file_size(a_Source, error);
    if (error)
        return EPackageWriteResult::SourceCannotOpen;
    if (length < a_HeadBytes)
        return EPackageWriteResult::SourceTooShort;
    // Counts the head and a full 4 bytes of padding, a little more than is stored, so the 32-bit
    // casts below lose nothing.
    if (a_Package.size() + length + kImageAlignment > kMaxPackageSize)
        return EPackageWriteResult::TooLarge;

    std::ifstream file(a_Source, std::ios::binary);
    if (!file.is_open())
        return EPackageWriteResult::SourceCannotOpen;
    std::vector<std::uint8_t> content(static_cast<std::size_t>(length));
    file.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(content.size()));
    // A file that shrank after it was measured ends here instead of leaving zeros in the image.
    if (file.gcount() != static_cast<std::streamsize>(content.size()))
        return EPackageWriteResult::SourceCannotOpen;

    // This is a multiple of 4, since Build starts at 148 bytes and each earlier image was padded.
    a_Entry.m_Offset = static_cast<std::uint32_t>(a_Package.size());
    // The version word ends at byte 10: a 16-byte head contains it, while a source stored whole
    // gets 0.
    a_Entry.m_Version =
        a_HeadBytes >= kSourceVersionOffset + 2 ? LittleEndian::Get16(&content[kSourceVersionOffset]) : 0;
    // The sum wraps modulo 2^32. The padding added later is zero, so the sum of the stored bytes
    // is the same.
    std::uint32_t sum = 0;
    for (std::size_t i = a_HeadBytes; i < content.size(); ++i)
        sum += content[i];
    a_Entry.m_Sum = sum;
    a_Package.insert(a_Package.end(), content.begin() + static_cast<std::ptrdiff_t>(a_HeadBytes), content.end());
    PadToAlignment(a_Package);
    // The size is taken after padding: a 101-byte file with a 16-byte head leaves 85 bytes and is
    // stored as 88.
    a_Entry.m_Size = static_cast<std::uint32_t>(a_Package.size() - a_Entry.m_Offset);
    m_FailedSource.clear();
    return EPackageWriteResult::Ok;
}

EPackageWriteResult CPackageWriter::Build(const CPackageSources& a_Sources, std::vector<std::uint8_t>& a_Package)
{
    m_FailedSource.clear();
    // 108 header bytes and two entries of 20 make 148, so the first image starts there.
    a_Package.assign(kHeaderSizeFormat2 + kWrittenSectionCount * kEntrySize, 0);
    CPackageHeader header;
    header.m_SectionCount = kWrittenSectionCount;
    header.m_SectionTableOffset = static_cast<std::uint32_t>(kHeaderSizeFormat2);

    // The user data and the drivers keep no version; the firmware files do.
    EPackageWriteResult result = Append(a_Sources.m_UserData, 0, a_Package, header.Slot(kSlotUserData));
    if (result != EPackageWriteResult::Ok)
        return result;
    header.Slot(kSlotUserData).m_Version = 0;

    std::array<PackageImageEntry, kWrittenSectionCount> sections{};
    for (std::size_t port = 0; port < sections.size(); ++port) {
        // Skipping keeps the index tied to the port: a lone COM1 driver still goes into the second
        // entry.
        if (a_Sources.m_Drivers[port].empty())
            continue;
        result = Append(a_Sources.m_Drivers[port], kSourceHeadSize, a_Package, sections[port]);
        if (result != EPackageWriteResult::Ok)
            return result;
        sections[port].m_Version = 0;
    }

    // Unlike the second firmware path, an empty one is not skipped here; Append answers it with
    // SourceCannotOpen.
    result = Append(a_Sources.m_Firmware1, kSourceHeadSize, a_Package, header.Slot(kSlotFirmwareKind1));
    if (result != EPackageWriteResult::Ok)
        return result;
    if (!a_Sources.m_Firmware2.empty()) {
        result = Append(a_Sources.m_Firmware2, kSourceHeadSize, a_Package, header.Slot(kSlotFirmwareKind2));
        if (result != EPackageWriteResult::Ok)
            return result;
    }

    const auto headerBytes = header.EncodeFormat2();
    std::copy(headerBytes.begin(), headerBytes.end(), a_Package.begin());
    for (std::size_t port = 0; port < sections.size(); ++port)
        PutEntry(a_Package, kHeaderSizeFormat2 + port * kEntrySize, sections[port]);
    return EPackageWriteResult::Ok;
}

EPackageWriteResult CPackageWriter::Write(const CPackageSources& a_Sources, const std::string& a_Path)
{
    std::vector<std::uint8_t> package;
    const EPackageWriteResult result = Build(a_Sources, package);
    if (result != EPackageWriteResult::Ok)
        return result;

    std::string tempPath;
    std::FILE* file = CreateTemporaryBeside(a_Path, tempPath);
    if (!file)
        return EPackageWriteResult::CannotCreate;
    bool written = std::fwrite(package.data(), 1, package.size(), file) == package.size();
    // Buffered data may fail only at the flush or close. Each call stands before the && so that it
    // runs even after an earlier failure, and the file is closed either way.
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    std::error_code error;
    if (written)
        std::filesystem::rename(tempPath, a_Path, error);
    if (!written || error) {
        // This reuses error, whose earlier value has already served to choose this branch.
        std::filesystem::remove(tempPath, error);
        return EPackageWriteResult::CannotCreate;
    }
    return EPackageWriteResult::Ok;
}
