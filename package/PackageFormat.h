#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Layout of the download package *.qv, little-endian throughout:
// header, section table (driver images), image data. Both the editor's writer
// and the download tool's reader go through these definitions.
namespace QvPackage {

// "quorix-qv" padded with zeros to 16 bytes. Readers do not check it.
inline constexpr std::array<std::uint8_t, 16> kMagic = {'q', 'u', 'o', 'r', 'i', 'x', '-', 'q',
                                                        'v', 0,   0,   0,   0,   0,   0,   0};

inline constexpr std::size_t kMagicSize = 16;
inline constexpr std::size_t kFormatOffset = 16;
// Magic and format: what a reader takes in before it knows the header's size.
inline constexpr std::size_t kPrefixSize = 20;
inline constexpr std::size_t kEntrySize = 20;
inline constexpr std::size_t kFirstSlotOffset = 20;

inline constexpr std::uint32_t kFormat1 = 1;  // three slots, read but never written
inline constexpr std::uint32_t kFormat2 = 2;  // four slots, what the editor writes

inline constexpr std::size_t kHeaderSizeFormat1 = 88;
inline constexpr std::size_t kHeaderSizeFormat2 = 108;
inline constexpr std::size_t kMaxHeaderSize = kHeaderSizeFormat2;

// Section count and table offset follow the last slot.
inline constexpr std::size_t kSectionCountOffsetFormat1 = 80;
inline constexpr std::size_t kSectionCountOffsetFormat2 = 100;

// The editor always writes a table of two driver entries (COM0, COM1).
inline constexpr std::uint32_t kWrittenSectionCount = 2;

// Offsets inside one 20-byte image entry.
inline constexpr std::size_t kEntryOffsetField = 0;
inline constexpr std::size_t kEntrySizeField = 4;
inline constexpr std::size_t kEntryVersionField = 8;
inline constexpr std::size_t kEntrySumField = 12;

// Images are padded so that the next one starts at a multiple of 4.
inline constexpr std::uint32_t kImageAlignment = 4;

// Driver and firmware files begin with a 16-byte head that the package leaves
// out; the 16-bit word at bytes 8-9 of it is the firmware's version.
inline constexpr std::size_t kSourceHeadSize = 16;
inline constexpr std::size_t kSourceVersionOffset = 8;

}  // namespace QvPackage

// Header slots, numbered as the package numbers them (slot 2 is reserved).
enum EPackageSlot : int {
    kSlotUserData = 1,
    kSlotReserved = 2,
    kSlotFirmwareKind1 = 3,
    kSlotFirmwareKind2 = 4,
};
inline constexpr int kPackageSlotCount = 4;

// One image entry (header slot or section table entry). Size 0 = no image.
struct PackageImageEntry {
    std::uint32_t m_Offset = 0;
    std::uint32_t m_Size = 0;  // bytes stored, padding included
    std::uint16_t m_Version = 0;
    std::uint32_t m_Sum = 0;  // sum of the source bytes, modulo 2^32

    bool IsPresent() const { return m_Size != 0; }
    bool operator==(const PackageImageEntry&) const = default;

    // The 20 bytes of the entry; reserved fields are zero.
    std::array<std::uint8_t, QvPackage::kEntrySize> Encode() const;
    static PackageImageEntry Decode(const std::uint8_t* a_Bytes);
};

// The header of format 1 or 2. Slot 4 exists only in format 2.
struct CPackageHeader {
    std::uint32_t m_Format = QvPackage::kFormat2;
    std::array<PackageImageEntry, kPackageSlotCount> m_Slots{};
    std::uint32_t m_SectionCount = 0;
    std::uint32_t m_SectionTableOffset = 0;

    const PackageImageEntry& Slot(int a_Slot) const { return m_Slots[static_cast<std::size_t>(a_Slot - 1)]; }
    PackageImageEntry& Slot(int a_Slot) { return m_Slots[static_cast<std::size_t>(a_Slot - 1)]; }
    bool HasSlot(int a_Slot) const { return a_Slot >= 1 && a_Slot <= SlotCount(); }
    int SlotCount() const { return m_Format == QvPackage::kFormat1 ? 3 : kPackageSlotCount; }

    // Header size of a format, 0 for a format that no reader knows.
    static std::size_t SizeOfFormat(std::uint32_t a_Format);
    static std::uint32_t FormatOf(const std::uint8_t* a_Prefix);

    // The format-2 header with the magic, as the editor writes it.
    std::array<std::uint8_t, QvPackage::kHeaderSizeFormat2> EncodeFormat2() const;
    // a_Bytes holds SizeOfFormat(format) bytes; the format is read from them.
    static CPackageHeader Decode(const std::uint8_t* a_Bytes);
};
