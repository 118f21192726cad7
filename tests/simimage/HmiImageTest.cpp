/*
 * Checks how a panel image is loaded and read: the header checks, the tables, the pictures, the
 * cursor and the loading from disk. The tests assemble the image bytes in memory, load them and
 * compare what the image object gives back with known offsets and values. Offsets count from the
 * start of the image, and 0 stands for "not there" throughout. The image keeps a read cursor and
 * one shared picture object, so the order of calls matters in the tests that use them. A failed
 * load or Invalidate() must leave an image that answers every lookup here with nothing.
 */
#include "simulator/core/image/HmiImage.h"
#include "tests/simimage/SampleImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace {

// The smallest valid image: header and an empty directory, worked out by hand.
const std::vector<std::uint8_t> kMinimalImage = {
    'Q', 'u', 'o', 'r', 'i', 'x', 0, 0,  // magic, its NUL, 0
    1,   0,   0,   0,                    // format 1
    52,  0,   0,   0,                    // total length
    0,   0,   0,   0,                    // sum of bytes 24..51
    24,  0,   0,   0,                    // header length
    0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

struct SHeaderCase {
    const char* m_Name;
    std::size_t m_At;  // byte to change, or the new size when m_Truncate
    // Not used by the truncated cases, which cut the image to m_At bytes.
    std::uint8_t m_Value;
    bool m_Truncate;
    CHmiImage::EStatus m_Expected;
};

// Each case damages one thing in an otherwise valid image, so the status shows which check caught
// it. The sum covers bytes 24 to 51 only, so a changed header byte cannot show up as a bad sum.
// With fewer than 24 bytes the status is kBadMagic.
TEST(HmiImageHeader, EachCheckRefusesItsFault)
{
    const SHeaderCase cases[] = {
        {"unchanged", 0, 'Q', false, CHmiImage::kLoaded},
        {"magic letter", 0, 'q', false, CHmiImage::kBadMagic},
        {"last magic letter", 5, 'X', false, CHmiImage::kBadMagic},
        {"seventh byte not NUL", 6, 1, false, CHmiImage::kBadMagic},
        {"eighth byte is not checked", 7, 1, false, CHmiImage::kLoaded},
        {"header length 25", 20, 25, false, CHmiImage::kBadHeaderLength},
        {"header length high byte", 23, 1, false, CHmiImage::kBadHeaderLength},
        {"total length 53", 12, 53, false, CHmiImage::kBadTotalLength},
        {"total length 51", 12, 51, false, CHmiImage::kBadTotalLength},
        {"sum 1", 16, 1, false, CHmiImage::kBadSum},
        {"directory byte without sum", 30, 1, false, CHmiImage::kBadSum},
        {"truncated directory", 51, 0, true, CHmiImage::kBadTotalLength},
        {"header only", 24, 0, true, CHmiImage::kBadTotalLength},
        {"shorter than the header", 23, 0, true, CHmiImage::kBadMagic},
        {"empty", 0, 0, true, CHmiImage::kBadMagic},
    };
    for (const SHeaderCase& c : cases) {
        // A fresh copy for each case, so that no damage carries over to the next.
        std::vector<std::uint8_t> bytes = kMinimalImage;
        if (c.m_Truncate)
            bytes.resize(c.m_At);
        else
            bytes[c.m_At] = c.m_Value;
        CHmiImage image;
        EXPECT_EQ(image.LoadBytes(bytes), c.m_Expected == CHmiImage::kLoaded) << c.m_Name;
        EXPECT_EQ(image.GetStatus(), c.m_Expected) << c.m_Name;
        if (c.m_Expected != CHmiImage::kLoaded) {
            // A refused image leaves nothing to read, even where just its sum was wrong.
            EXPECT_TRUE(image.GetView().IsEmpty()) << c.m_Name;
            EXPECT_TRUE(image.GetSystemSettings().IsEmpty()) << c.m_Name;
        }
    }
}

// The header alone is valid when the total length says 24: the sum over no bytes is 0, as stored.
// The seven directory slots would take bytes 24 to 51; they are missing here and read as 0 instead
// of failing.
TEST(HmiImageHeader, HeaderOnlyImageWithMatchingLengthHasNoSections)
{
    std::vector<std::uint8_t> bytes(kMinimalImage.begin(), kMinimalImage.begin() + 24);
    bytes[12] = 24;
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(bytes));
    for (std::uint32_t slot = 0; slot < 7; ++slot)
        EXPECT_EQ(image.GetDirectoryEntry(slot), 0u);
    EXPECT_EQ(image.FindScreen(1), 0u);
    EXPECT_EQ(image.GetComPortCount(), 0);
}

TEST(HmiImageHeader, SumCountsBytesAsUnsigned)
{
    // Directory byte 0xFF and a trailing 0x80: the sum is 0x17F, not a negative number.
    std::vector<std::uint8_t> bytes = kMinimalImage;
    // 0xFF + 0x80 is 255 + 128 = 383, or 0x17F, stored low byte first as 7F 01. Added as signed
    // bytes they would give -1 - 128 = -129. The total length goes up to 53 for the appended byte.
    bytes[50] = 0xFF;
    bytes.push_back(0x80);
    bytes[12] = 53;
    bytes[16] = 0x7F;
    bytes[17] = 0x01;
    CHmiImage image;
    EXPECT_TRUE(image.LoadBytes(bytes));
}

TEST(HmiImage, DirectoryAndSettingsOfTheSample)
{
    const SSampleImage s = BuildSampleImage();
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(s.m_Bytes));
    // The settings follow directly behind the header's 24 bytes and the directory's 28. They are
    // 56 bytes long, so the next section starts at 52 + 56 = 108. Slot 2 is 0 because the sample
    // has no such section.
    EXPECT_EQ(image.GetDirectoryEntry(0), 52u);
    EXPECT_EQ(image.GetDirectoryEntry(1), 108u);
    EXPECT_EQ(image.GetDirectoryEntry(2), 0u);
    EXPECT_EQ(image.GetDirectoryEntry(3), s.m_ScreenTable);
    EXPECT_EQ(image.GetTrendTableOffset(), s.m_Trends);
    EXPECT_EQ(image.GetAlarmTableOffset(), s.m_Alarms);
    EXPECT_EQ(image.GetTransferTableOffset(), s.m_Transfers);

    const CImageView& settings = image.GetSystemSettings();
    ASSERT_EQ(settings.Size(), 56u);
    EXPECT_EQ(settings.Origin(), 52u);
    EXPECT_EQ(settings.Dword(0), 0x40u);
    EXPECT_EQ(settings.Word(4), 5u);
    EXPECT_EQ(settings.Word(6), 9u);
    EXPECT_EQ(settings.Word(52), 2u);
    // Offset 56 is the first one behind the 56-byte record. The view returns 0 there, although the
    // image itself goes on.
    EXPECT_EQ(settings.Word(56), 0u) << "reads stop at the record's end";
    // The cursor stands behind the directory after the load.
    EXPECT_EQ(image.GetCursor(), 52);
}

TEST(HmiImage, ComPortTableSkipsZeroEntryAndKeepsTwo)
{
    const SSampleImage s = BuildSampleImage();
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(s.m_Bytes));
    // Table: port 0, 0 (CAN), port 1, port 2 -> ports 0 and 1 are kept.
    ASSERT_EQ(image.GetComPortCount(), 2);
    // GetComPort() takes the place in the kept list, FindComPort() the port's number. They agree
    // in this sample because ports 0 and 1 are the ones kept, in that order.
    EXPECT_EQ(image.GetComPort(0).Origin(), s.m_Ports[0]);
    EXPECT_EQ(image.GetComPort(1).Origin(), s.m_Ports[1]);
    EXPECT_EQ(image.GetComPort(0).Size(), 36u);
    EXPECT_TRUE(image.GetComPort(2).IsEmpty());
    EXPECT_EQ(image.FindComPort(1).Origin(), s.m_Ports[1]);
    EXPECT_EQ(image.FindComPort(1).Dword(4), 9600u);
    EXPECT_EQ(image.FindComPort(1).Byte(33), 5u);
    // Port 2 has a record in the table but came after two others were kept, so it cannot be told
    // from port 3, which has none.
    EXPECT_TRUE(image.FindComPort(2).IsEmpty());
    EXPECT_TRUE(image.FindComPort(3).IsEmpty());
}

TEST(HmiImage, ComPortTableWithThreeRecordsKeepsTheFirstTwo)
{
    SSampleImage s = BuildSampleImage();
    // Rewrite the table as count 3: ports 2, 0, 1.
    std::vector<std::uint8_t>& b = s.m_Bytes;
    // Writes a 32-bit value low byte first, the image's byte order.
    const auto put = [&](std::uint32_t a_At, std::uint32_t a_Value) {
        for (int i = 0; i < 4; ++i)
            b[a_At + i] = static_cast<std::uint8_t>(a_Value >> (8 * i));
    };
    put(s.m_PortTable, 3);
    put(s.m_PortTable + 4, s.m_Ports[2]);
    put(s.m_PortTable + 8, s.m_Ports[0]);
    put(s.m_PortTable + 12, s.m_Ports[1]);
    CHmiImage image;
    // The table was changed after the sample was finished, so the image has to be sealed again or
    // the load would refuse it.
    ASSERT_TRUE(image.LoadBytes(CImageFixture::Seal(b)));
    ASSERT_EQ(image.GetComPortCount(), 2);
    // The table's order decides, not the port numbers: ports 2 and 0 come first and are kept, and
    // port 1 is lost.
    EXPECT_EQ(image.GetComPort(0).Byte(0), 2u);
    EXPECT_EQ(image.GetComPort(1).Byte(0), 0u);
    EXPECT_TRUE(image.FindComPort(1).IsEmpty());
}

// The sample has the screens 2, 5 and 9. The misses lie below, between and above them, and -1 and
// 65535 are both tried, since they are the same 16 bits.
TEST(HmiImage, FindScreenBisects)
{
    const SSampleImage s = BuildSampleImage();
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(s.m_Bytes));
    const struct {
        int m_Number;
        std::uint32_t m_Expected;
    } cases[] = {
        {2, s.m_Screens[0]},
        {5, s.m_Screens[1]},
        {9, s.m_Screens[2]},
        {0, 0},
        {1, 0},
        {3, 0},
        {6, 0},
        {10, 0},
        {65535, 0},
        {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(image.FindScreen(c.m_Number), c.m_Expected) << "screen " << c.m_Number;
}

TEST(HmiImage, FindScreenInLongTablesOfEveryLength)
{
    // Tables of 1 to 40 screens numbered 3, 6, 9, ...: every present number is
    // found, every number between or beside them is not.
    for (std::uint32_t count = 1; count <= 40; ++count) {
        // The table comes before the screens it points to, so it is first written with zero
        // offsets. Each entry is patched once its screen's position is known.
        CImageFixture f;
        const std::uint32_t table = f.Here();
        f.U32(count).Zeros(4 * count);
        f.SetSection(3, table);
        for (std::uint32_t i = 0; i < count; ++i) {
            f.Patch32(table + 4 + 4 * i, f.Here());
            // The screen's number stands 8 bytes into its record, behind a 32-bit value and four
            // single bytes. The lookup compares that number, and the check below reads it back at
            // offset + 8.
            f.U32(4).Bytes({0, 0, 191, 63}).U16(3 * (i + 1)).U16(0).U16(1).U16(1).U16(0).U16(0).U16(0xFFFF);
        }
        CHmiImage image;
        ASSERT_TRUE(image.LoadBytes(f.Finish()));
        // Running to 3 * count + 1 tries a number above the last screen too, and starting at 0
        // tries one below the first.
        for (int n = 0; n <= static_cast<int>(3 * count + 1); ++n) {
            const std::uint32_t offset = image.FindScreen(n);
            if (n % 3 == 0 && n > 0) {
                ASSERT_NE(offset, 0u) << count << " screens, number " << n;
                EXPECT_EQ(image.GetView().Word(offset + 8), n);
            } else {
                EXPECT_EQ(offset, 0u) << count << " screens, number " << n;
            }
        }
    }
}

// With three entries the search probes index 1 first and finds 0 there, so it has no number to
// decide on a half. Even the screens 1 and 3 are then not found: a screen table must have no gaps.
TEST(HmiImage, FindScreenStopsAtAZeroOffset)
{
    // Screens 1, (missing), 3: the probe of the middle entry ends the search.
    CImageFixture f;
    const std::uint32_t table = f.Here();
    f.U32(3).Zeros(12);
    f.SetSection(3, table);
    for (int i : {0, 2}) {
        f.Patch32(table + 4 + 4 * i, f.Here());
        f.U32(4).Bytes({0, 0, 191, 63}).U16(i + 1).U16(0).U16(1).U16(1).U16(0).U16(0).U16(0xFFFF);
    }
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(f.Finish()));
    EXPECT_EQ(image.FindScreen(1), 0u);
    EXPECT_EQ(image.FindScreen(3), 0u);
}

TEST(HmiImage, TableEntries)
{
    const SSampleImage s = BuildSampleImage();
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(s.m_Bytes));
    EXPECT_EQ(image.GetTableEntry(s.m_PictureTable, 0), s.m_Bitmap);
    EXPECT_EQ(image.GetTableEntry(s.m_PictureTable, 1), s.m_Glyph);
    EXPECT_EQ(image.GetTableEntry(s.m_PictureTable, 2), 0u) << "index equal to the count";
    EXPECT_EQ(image.GetTableEntry(0, 0), 0u) << "missing table";
    EXPECT_EQ(image.GetDwordTableEntry(s.m_ScreenTable, 1), s.m_Screens[1]);
    // The table holds three screens, so index 3 is just past its end. The port entry below gives 0
    // as well although it exists, so a caller cannot tell an empty entry from an index out of
    // range.
    EXPECT_EQ(image.GetDwordTableEntry(s.m_ScreenTable, 3), 0u);
    EXPECT_EQ(image.GetDwordTableEntry(s.m_PortTable, 1), 0u) << "the CAN port's zero entry";
}

TEST(HmiImage, PictureKinds)
{
    const SSampleImage s = BuildSampleImage();
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(s.m_Bytes));

    const CBitmapRes* bitmap = image.LoadBitmapRes(s.m_Bitmap);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetSize(), CLcdPoint(10, 3));
    // Rows are padded to whole bytes: 10 pixels need 2 bytes, and 3 rows of them make 6. The rows
    // start 5 bytes in, behind one byte of kind and two each for width and height.
    EXPECT_EQ(bitmap->GetRowBytes(), 2u);
    EXPECT_EQ(bitmap->GetDataSize(), 6u);
    EXPECT_EQ(bitmap->GetRowsOffset(), s.m_Bitmap + 5);
    EXPECT_EQ(bitmap->GetRows()[3], 0x02);

    const CBitmapRes* glyph = image.LoadBitmapRes(s.m_Glyph);
    ASSERT_NE(glyph, nullptr);
    // Loading the glyph refilled the object that bitmap points to. Whatever is needed from one
    // picture must be read before the next one is loaded, which is why the checks on the bitmap
    // come first.
    EXPECT_EQ(glyph, bitmap) << "one shared picture object";
    EXPECT_EQ(glyph->GetSize(), CLcdPoint(3, 2));
    // A glyph stores width and height in one byte each, so its rows start 3 bytes in instead of 5.
    EXPECT_EQ(glyph->GetRowsOffset(), s.m_Glyph + 3);

    // Only the low half of the kind byte counts here: 0x17 is taken as kind 7, like the plain
    // glyph.
    const CBitmapRes* highNibble = image.LoadBitmapRes(s.m_Glyph2);
    ASSERT_NE(highNibble, nullptr) << "kind 0x17 is a glyph";
    EXPECT_EQ(highNibble->GetSize(), CLcdPoint(2, 2));

    EXPECT_EQ(image.LoadBitmapRes(s.m_Text), nullptr) << "kind 6 is no picture";
    EXPECT_EQ(image.LoadBitmapRes(s.m_CharTable), nullptr) << "kind 2 is no picture";
    EXPECT_EQ(image.LoadBitmapRes(0), nullptr);
}

TEST(HmiImage, PictureWhoseRowsPassTheEndIsNone)
{
    CImageFixture f;
    const std::uint32_t full = f.Here();
    f.U8(1).U16(16).U16(2).Bytes({1, 2, 3, 4});
    const std::uint32_t cut = f.Here();
    // This picture has to be the last thing in the image. With more data behind it, the third row
    // would be read from there and the picture would load.
    f.U8(7).U8(8).U8(3).Bytes({1, 2});  // three rows announced, two present
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(f.Finish()));
    EXPECT_NE(image.LoadBitmapRes(full), nullptr);
    EXPECT_EQ(image.LoadBitmapRes(cut), nullptr);
}

// A record's first byte gives its length in units of 4 bytes, itself included: 1, 3 and 5 mean 4,
// 12 and 20 bytes. A field that a short record lacks must read as 0, not as what the buffer held
// before.
TEST(HmiImage, AShortRecordZeroesTheRestOfItsBuffer)
{
    // Records of 4, 12 and 20 bytes, read one after the other into one 20-byte buffer.
    CImageFixture f;
    const std::uint32_t first = f.Here();
    f.Bytes({1, 0x11, 0x12, 0x13});
    f.Bytes({3, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B});
    f.U8(5);
    // Byte n of the long record is 0x30 + n, so bytes 3, 11 and 19 are 0x33, 0x3B and 0x43 in the
    // third case.
    for (std::uint8_t b = 1; b < 20; ++b)
        f.U8(0x30 + b);
    f.Bytes({0});  // length 0: no record
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(f.Finish()));
    // Set once for all four cases: each read leaves the cursor on the next record.
    image.Seek(static_cast<std::int32_t>(first));
    struct Case {
        std::uint32_t copied;
        std::uint8_t at3, at11, at19;  // bytes 3, 11 and 19 of the buffer
    };
    const Case cases[] = {{4, 0x13, 0, 0}, {12, 0x23, 0x2B, 0}, {20, 0x33, 0x3B, 0x43}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        std::uint8_t buffer[20];
        // The filler differs from 0 and from the records' bytes checked below, so a byte that was
        // left alone is noticed.
        std::fill(std::begin(buffer), std::end(buffer), 0x77);
        EXPECT_EQ(image.ReadRecord(buffer, sizeof buffer), c.copied);
        EXPECT_EQ(buffer[3], c.at3);
        EXPECT_EQ(buffer[11], c.at11);
        EXPECT_EQ(buffer[19], c.at19);
    }
}

TEST(HmiImage, CursorReadsAndSizedRecords)
{
    CImageFixture f;
    const std::uint32_t rec = f.Here();  // 52: a sized record of 2 units
    f.Bytes({2, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7});
    const std::uint32_t empty = f.Here();  // 60: length 0
    f.Bytes({0, 0xEE});
    const std::uint32_t tail = f.Here();  // 62: 3 units announced, 2 bytes left
    f.Bytes({3, 0x55});
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(f.Finish()));

    std::uint8_t buffer[12];
    EXPECT_EQ(image.Seek(static_cast<std::int32_t>(rec)), 52);
    // Five of the record's 8 bytes are copied, yet the cursor moves to 60 and not to 57. A reader
    // with a smaller structure still lands on the next record.
    EXPECT_EQ(image.ReadRecord(buffer, 5), 5u);
    EXPECT_EQ(buffer[4], 0xA4);
    EXPECT_EQ(image.GetCursor(), 60) << "cursor at the record's end";

    EXPECT_EQ(image.ReadRecord(buffer, 12), 0u);
    EXPECT_EQ(image.GetCursor(), static_cast<std::int32_t>(empty)) << "length 0 leaves the cursor";

    image.Seek(static_cast<std::int32_t>(rec));
    const CImageView mapped = image.MapRecord();
    EXPECT_EQ(mapped.Origin(), rec);
    EXPECT_EQ(mapped.Size(), 8u);
    EXPECT_EQ(image.GetCursor(), 60);

    // Steps back over the 8-byte record from its end at 60, which only works because MapRecord()
    // moved the cursor as ReadRecord() does.
    image.Seek(-8, CHmiImage::kSeekCurrent);
    EXPECT_EQ(image.GetCursor(), 52);
    // A plain read takes no notice of the length byte and moves the cursor by the bytes it read,
    // from 52 to 55.
    EXPECT_EQ(image.Read(buffer, 3), 3u);
    EXPECT_EQ(buffer[2], 0xA2);
    EXPECT_EQ(image.GetCursor(), 55);

    image.Seek(static_cast<std::int32_t>(tail));
    std::fill(std::begin(buffer), std::end(buffer), 0x77);
    // The record claims 3 units, 12 bytes, while 2 are left. Not even those 2 are handed out.
    EXPECT_EQ(image.ReadRecord(buffer, 12), 0u) << "a record past the end reads as missing";
    EXPECT_EQ(buffer[0], 0) << "the destination is zeroed";
    // The comma runs the seek first, so MapRecord() starts at the same record whatever the failed
    // read did to the cursor.
    EXPECT_TRUE((image.Seek(static_cast<std::int32_t>(tail)), image.MapRecord()).IsEmpty());

    image.Seek(62);
    std::fill(std::begin(buffer), std::end(buffer), 0x77);
    // A plain read is all or nothing too: four bytes are asked for, two are left, none are
    // returned and the buffer is zeroed.
    EXPECT_EQ(image.Read(buffer, 4), 0u);
    EXPECT_EQ(buffer[3], 0);
    // A negative position does no harm by itself; the read that follows finds nothing there.
    image.Seek(-1);
    EXPECT_EQ(image.Read(buffer, 1), 0u);
}

TEST(HmiImage, InvalidateDropsEverything)
{
    const SSampleImage s = BuildSampleImage();
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(s.m_Bytes));
    // The offsets below were good a moment ago. After this call they must find nothing, and a read
    // must clear its buffer instead of leaving the old 9s.
    image.Invalidate();
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.FindScreen(5), 0u);
    EXPECT_EQ(image.GetComPortCount(), 0);
    EXPECT_EQ(image.GetTrendTableOffset(), 0u);
    EXPECT_EQ(image.LoadBitmapRes(s.m_Bitmap), nullptr);
    EXPECT_TRUE(image.GetSystemSettings().IsEmpty());
    std::uint8_t buffer[4] = {9, 9, 9, 9};
    image.Seek(52);
    EXPECT_EQ(image.Read(buffer, 4), 0u);
    EXPECT_EQ(buffer[0], 0);
}

// Gives each test a folder of its own in the system's temporary directory and removes it with all
// its files afterwards. The test's name is part of the folder's name, so two tests do not meet in
// one folder.
class HmiImageFile : public ::testing::Test {
protected:
    std::filesystem::path m_Dir;
    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() /
                ("simimage_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }
    std::string Write(const char* a_Name, const std::vector<std::uint8_t>& a_Bytes)
    {
        const std::filesystem::path path = m_Dir / a_Name;
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete on disk before its path is returned to a loader.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(a_Bytes.data()), static_cast<std::streamsize>(a_Bytes.size()));
        return path.string();
    }
};

TEST_F(HmiImageFile, LoadsFromFile)
{
    const SSampleImage s = BuildSampleImage();
    CHmiImage image;
    EXPECT_TRUE(image.Load(Write("demo.bin~", s.m_Bytes)));
    EXPECT_EQ(image.FindScreen(9), s.m_Screens[2]);
}

TEST_F(HmiImageFile, MissingUnreadableAndOversizedFiles)
{
    // One image object goes through all the loads, so each status must replace the one before.
    CHmiImage image;
    EXPECT_FALSE(image.Load((m_Dir / "none.bin~").string()));
    EXPECT_EQ(image.GetStatus(), CHmiImage::kFileMissing);

    EXPECT_FALSE(image.Load(m_Dir.string())) << "a folder";
    EXPECT_EQ(image.GetStatus(), CHmiImage::kFileMissing);

    // A pipe that nobody writes to would block the start-up for ever.
    const std::string pipe = (m_Dir / "pipe.bin~").string();
    // Opening a pipe for reading waits for a writer, so Load() has to find out that this is no
    // regular file before it opens it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(image.Load(pipe));
    EXPECT_EQ(image.GetStatus(), CHmiImage::kFileMissing);

    // A well-formed image one byte above 1 MiB is refused by size, not read.
    CImageFixture big;
    // Here() is subtracted because the header and directory are already there: the finished file
    // has exactly 1048577 bytes. Its length and sum are right, so only its size can be the reason
    // for the refusal.
    big.Zeros(1024 * 1024 + 1 - big.Here());
    EXPECT_FALSE(image.Load(Write("big.bin~", big.Finish())));
    EXPECT_EQ(image.GetStatus(), CHmiImage::kTooLarge);

    CImageFixture limit;
    limit.Zeros(1024 * 1024 - limit.Here());
    EXPECT_TRUE(image.Load(Write("limit.bin~", limit.Finish()))) << "exactly 1 MiB is accepted";

    // A failed load after a good one leaves no image behind.
    EXPECT_FALSE(image.Load((m_Dir / "none.bin~").string()));
    EXPECT_TRUE(image.GetView().IsEmpty());
}

}  // namespace
