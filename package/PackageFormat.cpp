/*
 * Converts the package header and its image entries between structs and little-endian bytes. A
 * reader takes the format from the prefix, turns it into a header size and hands the complete
 * header to Decode; the writer goes the other way through EncodeFormat2, which embeds the encoded
 * slots. Buffer lengths are not checked here, so callers must supply full-sized ones.
 */
#include "package/PackageFormat.h"

#include "format/LittleEndian.h"

#include <algorithm>

using namespace QvPackage;

std::array<std::uint8_t, kEntrySize> PackageImageEntry::Encode() const
{
    // The braces zero bytes 10-11 and 16-19, which no field below fills.
    std::array<std::uint8_t, kEntrySize> bytes{};
    LittleEndian::Put32(&bytes[kEntryOffsetField], m_Offset);
    LittleEndian::Put32(&bytes[kEntrySizeField], m_Size);
    LittleEndian::Put16(&bytes[kEntryVersionField], m_Version);
    LittleEndian::Put32(&bytes[kEntrySumField], m_Sum);
    return bytes;
}

PackageImageEntry PackageImageEntry::Decode(const std::uint8_t* a_Bytes)
{
    PackageImageEntry entry;
    entry.m_Offset = LittleEndian::Get32(a_Bytes + kEntryOffsetField);
    entry.m_Size = LittleEndian::Get32(a_Bytes + kEntrySizeField);
    entry.m_Version = LittleEndian::Get16(a_Bytes + kEntryVersionField);
    entry.m_Sum = LittleEndian::Get32(a_Bytes + kEntrySumField);
    return entry;
}

std::size_t CPackageHeader::SizeOfFormat(std::uint32_t a_Format)
{
    switch (a_Format) {
    case kFormat1:
        return kHeaderSizeFormat1;
    case kFormat2:
        return kHeaderSizeFormat2;
    default:
        return 0;
    }
}

std::uint32_t CPackageHeader::FormatOf(const std::uint8_t* a_Prefix)
{
    return LittleEndian::Get32(a_Prefix + kFormatOffset);
}

static std::size_t SectionCountOffset(std::uint32_t a_Format)
{
    return a_Format == kFormat1 ? kSectionCountOffsetFormat1 : kSectionCountOffsetFormat2;
}

std::array<std::uint8_t, kHeaderSizeFormat2> CPackageHeader::EncodeFormat2() const
{
    std::array<std::uint8_t, kHeaderSizeFormat2> bytes{};
    std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
    LittleEndian::Put32(&bytes[kFormatOffset], kFormat2);
    for (std::size_t i = 0; i < m_Slots.size(); ++i) {
        const auto entry = m_Slots[i].Encode();
        // Slot 4 starts at 20 + 3 * 20 = 80 and ends at 100, just where the section count begins.
        std::copy(entry.begin(), entry.end(), bytes.begin() + kFirstSlotOffset + i * kEntrySize);
    }
    LittleEndian::Put32(&bytes[kSectionCountOffsetFormat2], m_SectionCount);
    LittleEndian::Put32(&bytes[kSectionCountOffsetFormat2 + 4], m_SectionTableOffset);
    return bytes;
}

CPackageHeader CPackageHeader::Decode(const std::uint8_t* a_Bytes)
{
    CPackageHeader header;
    header.m_Format = FormatOf(a_Bytes);
    // SlotCount depends on m_Format, so the format has to be set before this loop. With format 1
    // it stops after slot 3 and slot 4 keeps its zero default, because bytes 80-87 hold the
    // section fields there.
    for (int slot = 1; slot <= header.SlotCount(); ++slot)
        header.Slot(slot) = PackageImageEntry::Decode(a_Bytes + kFirstSlotOffset + (slot - 1) * kEntrySize);
    const std::size_t countOffset = SectionCountOffset(header.m_Format);
    header.m_SectionCount = LittleEndian::Get32(a_Bytes + countOffset);
    header.m_SectionTableOffset = LittleEndian::Get32(a_Bytes + countOffset + 4);
    return header;
}
