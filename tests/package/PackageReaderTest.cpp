/*
 * Writes packages from PackageFixture to temporary files and opens them with CPackageReader. Two
 * tests compare what the reader reports with the layout that was built. The parameterized suite
 * damages one good package in a named way and expects a particular open result, and the last test
 * damages it at random and checks the bounds of whatever still opens.
 */
#include "package/PackageReader.h"
#include "tests/package/PackageFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

using namespace PackageFixture;

namespace {

// In format 2 the images land at 148 (1002 bytes padded to 1004), 1152 (10 to 12), 1164 (64) and
// 1228 (30 to 32), so the file has 1260 bytes. Driver 1 is left out, which gives the tests an
// absent section. The damage offsets and expected values below depend on these sizes.
CPackageSpec FullSpec()
{
    CPackageSpec spec;
    spec.m_UserData = {Pattern(1002, 7), 0};
    spec.m_Driver0 = {Pattern(10, 3), 0};
    spec.m_Firmware1 = {Pattern(64, 9), 0x0105};
    spec.m_Firmware2 = {Pattern(30, 1), 0x0203};
    return spec;
}

TEST(PackageReader, ReadsAFormat2PackageAsLaidOut)
{
    const CBuilt built = Build(FullSpec());
    CTempFile file(built.m_Bytes);
    CPackageReader reader;
    ASSERT_EQ(reader.Open(file.Path()), EPackageOpenResult::Ok);
    const CPackageHeader& header = reader.Header();
    EXPECT_EQ(header.m_Format, 2u);
    // User data right behind the header and the two-entry table, 1002 bytes padded to 1004.
    EXPECT_EQ(header.Slot(kSlotUserData), (PackageImageEntry{148, 1004, 0, SumOf(Pattern(1002, 7))}));
    EXPECT_EQ(header.Slot(kSlotFirmwareKind1).m_Version, 0x0105);
    EXPECT_EQ(header.Slot(kSlotFirmwareKind2).m_Size, 32u);
    ASSERT_EQ(reader.Sections().size(), 2u);
    EXPECT_EQ(reader.Sections()[0], (PackageImageEntry{1152, 12, 0, SumOf(Pattern(10, 3))}));
    EXPECT_FALSE(reader.Sections()[1].IsPresent());

    std::vector<std::uint8_t> firstBytes(4);
    EXPECT_EQ(reader.ReadAt(148, firstBytes.data(), 4), 4u);
    // The user data pattern starts at 7.
    EXPECT_EQ(firstBytes, (std::vector<std::uint8_t>{7, 8, 9, 10}));
    // Reads end at the end of the file.
    EXPECT_EQ(reader.ReadAt(built.m_Bytes.size() - 2, firstBytes.data(), 4), 2u);
    EXPECT_EQ(reader.ReadAt(built.m_Bytes.size(), firstBytes.data(), 4), 0u);
}

TEST(PackageReader, ReadsAFormat1PackageWithoutSlot4)
{
    CPackageSpec spec = FullSpec();
    // Build leaves firmware 2 out for format 1 and uses the 88-byte header, so user data starts at
    // 88 + 40 = 128.
    spec.m_Format = 1;
    const CBuilt built = Build(spec);
    CTempFile file(built.m_Bytes);
    CPackageReader reader;
    ASSERT_EQ(reader.Open(file.Path()), EPackageOpenResult::Ok);
    EXPECT_FALSE(reader.Header().HasSlot(kSlotFirmwareKind2));
    EXPECT_EQ(reader.Header().Slot(kSlotUserData).m_Offset, 128u);
    EXPECT_EQ(reader.Header().Slot(kSlotFirmwareKind1).m_Offset, built.m_Firmware1.m_Offset);
    EXPECT_EQ(reader.Sections().size(), 2u);
}

// Every damage is found when the package opens, before any of it is used.
struct CDamage {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* m_Name;
    // Changes the bytes of the good package in place before they are written to the file.
    std::function<void(Bytes&)> m_Damage;
    EPackageOpenResult m_Expected;
};

// googletest finds this by argument type and prints the name in place of a byte dump of the
// object.
void PrintTo(const CDamage& a_Damage, std::ostream* a_Out)
{
    *a_Out << a_Damage.m_Name;
}

class PackageDamage : public ::testing::TestWithParam<CDamage> {};

TEST_P(PackageDamage, IsFoundOnOpen)
{
    Bytes bytes = Build(FullSpec()).m_Bytes;
    GetParam().m_Damage(bytes);
    CTempFile file(bytes);
    CPackageReader reader;
    EXPECT_EQ(reader.Open(file.Path()), GetParam().m_Expected);
    // A refused package must not leave the reader open.
    EXPECT_EQ(reader.IsOpen(), GetParam().m_Expected == EPackageOpenResult::Ok);
}

// Offsets used: 16 format, 20 and 24 user data offset and size, 40 reserved slot, 60 firmware 1,
// 80 firmware 2, 100 section count, 104 table offset, 108 and 128 the section entries.
// OffsetThatWrapsAround needs a wide sum: 0xFFFFFFF0 + 1004 is 988 in 32 bits, which would seem to
// lie inside the 1260 bytes. CountOneEntryTooMany gives (1260 - 108) / 20 + 1 = 58 entries, ending
// at 1268. AbsentDriverMayPointAnywhere changes only the offset; size 0 keeps the entry absent.
INSTANTIATE_TEST_SUITE_P(
    Packages, PackageDamage,
    ::testing::Values(
        CDamage{"Empty", [](Bytes& b) { b.clear(); }, EPackageOpenResult::Damaged},
        CDamage{"CutInTheFormat", [](Bytes& b) { b.resize(18); }, EPackageOpenResult::Damaged},
        CDamage{"CutInTheHeader", [](Bytes& b) { b.resize(107); }, EPackageOpenResult::Damaged},
        CDamage{"Format3", [](Bytes& b) { Put32(b, 16, 3); }, EPackageOpenResult::UnknownFormat},
        CDamage{"Format0", [](Bytes& b) { Put32(b, 16, 0); }, EPackageOpenResult::UnknownFormat},
        CDamage{"WrongMagicFormat3",
                [](Bytes& b) {
                    b[0] = 'X';
                    Put32(b, 16, 3);
                },
                EPackageOpenResult::UnknownFormat},
        CDamage{"WrongMagicIsNotChecked",
                [](Bytes& b) {
                    b[0] = 'X';
                    b[8] = 0;
                },
                EPackageOpenResult::Ok},
        CDamage{"UserDataPastTheEnd", [](Bytes& b) { Put32(b, 24, 4000); }, EPackageOpenResult::Damaged},
        CDamage{"OffsetThatWrapsAround", [](Bytes& b) { Put32(b, 20, 0xFFFFFFF0u); }, EPackageOpenResult::Damaged},
        CDamage{"FirmwarePastTheEnd", [](Bytes& b) { Put32(b, 60, 0x7FFFFFFF); }, EPackageOpenResult::Damaged},
        CDamage{"Slot4PastTheEnd", [](Bytes& b) { Put32(b, 84, 0x00100000); }, EPackageOpenResult::Damaged},
        CDamage{"ReservedSlotIsNotRead",
                [](Bytes& b) {
                    // As a read slot this would be an image far past the end.
                    Put32(b, 40, 0xFFFFFFFF);
                    Put32(b, 44, 9);
                },
                EPackageOpenResult::Ok},
        CDamage{"AbsurdSectionCount", [](Bytes& b) { Put32(b, 100, 0x7FFFFFFF); }, EPackageOpenResult::Damaged},
        CDamage{"CountOneEntryTooMany",
                [](Bytes& b) { Put32(b, 100, static_cast<std::uint32_t>((b.size() - 108) / 20 + 1)); },
                EPackageOpenResult::Damaged},
        CDamage{"TablePastTheEnd", [](Bytes& b) { Put32(b, 104, 0xFFFFFFF0u); }, EPackageOpenResult::Damaged},
        CDamage{"DriverPastTheEnd", [](Bytes& b) { Put32(b, 112, static_cast<std::uint32_t>(b.size())); },
                EPackageOpenResult::Damaged},
        CDamage{"AbsentDriverMayPointAnywhere", [](Bytes& b) { Put32(b, 128, 0xFFFFFFFF); }, EPackageOpenResult::Ok},
        CDamage{"NoSectionsAndAWildTable",
                [](Bytes& b) {
                    // With no entries to read, the table offset does not matter.
                    Put32(b, 100, 0);
                    Put32(b, 104, 0xFFFFFFFF);
                },
                EPackageOpenResult::Ok},
        CDamage{"ImageCutShort", [](Bytes& b) { b.resize(b.size() - 1); }, EPackageOpenResult::Damaged}),
    [](const auto& a_Info) { return std::string(a_Info.param.m_Name); });

TEST(PackageReader, AMissingFileOrAFolderDoesNotOpen)
{
    CPackageReader reader;
    EXPECT_EQ(reader.Open("/nonexistent/folder/package.qv"), EPackageOpenResult::CannotOpen);
    // On Linux a folder can be opened for reading, so a successful open alone would not tell it
    // from a file.
    EXPECT_EQ(reader.Open(std::filesystem::temp_directory_path().string()), EPackageOpenResult::CannotOpen);
    EXPECT_EQ(reader.Open(""), EPackageOpenResult::CannotOpen);
}

}  // namespace

namespace {

// Refused packages are fine here; the rule is only that an Ok result means every present image
// lies within the file.
TEST(PackageReader, RandomlyDamagedHeadersNeverLetAnImageLiePastTheEnd)
{
    const Bytes good = Build(FullSpec()).m_Bytes;
    // The fixed seed repeats the same damage on each run, so a reported round can be reproduced.
    std::mt19937 random(4711);
    // Covers the 108 header bytes and the 40 bytes of section entries, but no image data.
    std::uniform_int_distribution<std::size_t> where(0, 147);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 400; ++round) {
        Bytes bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[where(random)] = static_cast<std::uint8_t>(byte(random));
        CTempFile file(bytes);
        CPackageReader reader;
        if (reader.Open(file.Path()) != EPackageOpenResult::Ok)
            continue;
        auto inside = [&](const PackageImageEntry& a_Entry) {
            // Added in 64 bits, because a 32-bit sum could wrap and make an outlying image look
            // inside.
            return !a_Entry.IsPresent() || std::uint64_t{a_Entry.m_Offset} + a_Entry.m_Size <= bytes.size();
        };
        for (int slot : {kSlotUserData, kSlotFirmwareKind1, kSlotFirmwareKind2}) {
            // A hit on byte 16 can turn format 2 into format 1, which has no slot 4.
            if (reader.Header().HasSlot(slot)) {
                EXPECT_TRUE(inside(reader.Header().Slot(slot))) << round;
            }
        }
        EXPECT_EQ(reader.Sections().size(), reader.Header().m_SectionCount);
        for (const auto& entry : reader.Sections())
            EXPECT_TRUE(inside(entry)) << round;
    }
}

}  // namespace
