/*
 * Checks the package header coding against bytes written by hand, so that an error shared by
 * encoder and decoder cannot hide. One example header is encoded and compared with the byte table,
 * and the table is decoded and compared with the example. Format 1 and the header sizes are tested
 * separately.
 */
#include "package/PackageFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A format-2 header written out by hand from the layout.
const std::vector<std::uint8_t> kFormat2Header = {
    // magic "quorix-qv" and seven zeros
    0x71, 0x75, 0x6F, 0x72, 0x69, 0x78, 0x2D, 0x71, 0x76, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x00, 0x00, 0x00,  // format 2
    // slot 1: offset 148, size 1004, version 0, sum 0x0001E0F1
    0x94, 0x00, 0x00, 0x00, 0xEC, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF1, 0xE0, 0x01, 0x00, 0, 0, 0, 0,
    // slot 2: reserved
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // slot 3: offset 1152, size 32, version 0x0305, sum 0xABCDEF01
    0x80, 0x04, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x05, 0x03, 0x00, 0x00, 0x01, 0xEF, 0xCD, 0xAB, 0, 0, 0, 0,
    // slot 4: absent
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x00, 0x00, 0x00,  // section count 2
    0x6C, 0x00, 0x00, 0x00,                                                              // section table at 108
};

// The same values as the byte table above, each entry given as offset, size, version and sum.
// Slots 2 and 4 keep their defaults, so a change here needs the matching change in the table.
CPackageHeader ExampleHeader()
{
    CPackageHeader header;
    header.m_Format = 2;
    header.Slot(kSlotUserData) = {148, 1004, 0, 0x0001E0F1};
    header.Slot(kSlotFirmwareKind1) = {1152, 32, 0x0305, 0xABCDEF01};
    header.m_SectionCount = 2;
    header.m_SectionTableOffset = 108;
    return header;
}

TEST(PackageFormat, Format2HeaderEncodesToTheHandWrittenBytes)
{
    const auto bytes = ExampleHeader().EncodeFormat2();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), kFormat2Header);
}

TEST(PackageFormat, Format2HeaderDecodesFromTheHandWrittenBytes)
{
    const CPackageHeader header = CPackageHeader::Decode(kFormat2Header.data());
    const CPackageHeader expected = ExampleHeader();
    EXPECT_EQ(header.m_Format, 2u);
    // Compares the whole slot array, so the zero bytes of slots 2 and 4 must decode to default
    // entries.
    EXPECT_EQ(header.m_Slots, expected.m_Slots);
    EXPECT_EQ(header.m_SectionCount, 2u);
    EXPECT_EQ(header.m_SectionTableOffset, 108u);
    // Slot 4 is all zeros here, yet HasSlot is true: it tells whether the format has the slot, not
    // whether an image is present.
    EXPECT_TRUE(header.HasSlot(kSlotFirmwareKind2));
}

// Entries start at 20 and take 20 bytes each, so slot 3 is at 60 and three slots end at 80, where
// format 2 has its slot 4.
TEST(PackageFormat, Format1HasThreeSlotsAndItsCountsAt80)
{
    // Decode gets only a pointer, so the buffer must hold the full 88 bytes.
    std::vector<std::uint8_t> bytes(88, 0);
    bytes[16] = 1;
    bytes[60] = 0x58;  // slot 3 offset 88
    bytes[64] = 0x08;  // slot 3 size 8
    bytes[68] = 0x09;  // slot 3 version 9
    bytes[80] = 0x01;  // one section
    bytes[84] = 0x60;  // at 96
    const CPackageHeader header = CPackageHeader::Decode(bytes.data());
    EXPECT_EQ(header.m_Format, 1u);
    EXPECT_EQ(header.SlotCount(), 3);
    EXPECT_FALSE(header.HasSlot(kSlotFirmwareKind2));
    EXPECT_EQ(header.Slot(kSlotFirmwareKind1), (PackageImageEntry{88, 8, 9, 0}));
    EXPECT_EQ(header.m_SectionCount, 1u);
    EXPECT_EQ(header.m_SectionTableOffset, 96u);
}

TEST(PackageFormat, OnlyFormats1And2HaveAHeaderSize)
{
    // 20 + 3 x 20 + 8 = 88 and 20 + 4 x 20 + 8 = 108.
    EXPECT_EQ(CPackageHeader::SizeOfFormat(1), 88u);
    EXPECT_EQ(CPackageHeader::SizeOfFormat(2), 108u);
    // Size 0 marks an unknown format; 0x02000000 is a 2 with its bytes in reverse order.
    for (std::uint32_t format : {0u, 3u, 0x02000000u, 0xFFFFFFFFu})
        EXPECT_EQ(CPackageHeader::SizeOfFormat(format), 0u) << format;
}

}  // namespace
