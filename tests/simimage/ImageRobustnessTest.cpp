// Damaged images: every offset, count and length may point anywhere. The
// image database must read them as missing, never past its buffer (these
// tests run under AddressSanitizer).
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/image/TextRes.h"
#include "simulator/core/lcd/Surface.h"
#include "tests/simimage/SampleImage.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Calls every reader on every offset of the image and draws what it finds.
void ExerciseEverything(CHmiImage& a_Image)
{
    // The loops below use the size the loaded image reports, so they also suit an image that was
    // shortened.
    const std::uint32_t size = a_Image.GetView().Size();
    CSurface surface;
    surface.Create(64, 32);
    std::uint8_t buffer[64];

    // The sample holds screens 2, 5 and 9, so this range asks for numbers below, between and above
    // them as well.
    for (int n = -1; n <= 12; ++n)
        a_Image.FindScreen(n);
    a_Image.FindScreen(65535);
    for (int port = 0; port < 4; ++port)
        a_Image.FindComPort(port).Dword(32);
    // Dword 52 is the last one of the 56-byte settings record, just as 32 is for a 36-byte port
    // record, so these reads reach the end of a record that may be cut short.
    a_Image.GetSystemSettings().Dword(52);

    // Any byte may be taken for the start of a resource, aligned or not, and the last eight
    // offsets lie past the end.
    for (std::uint32_t at = 0; at < size + 8; ++at) {
        // Index 255 lies beyond every table in the sample.
        for (std::uint32_t i : {0u, 1u, 2u, 255u}) {
            a_Image.GetTableEntry(at, i);
            a_Image.GetDwordTableEntry(at, i);
        }
        // At x -3 the left columns fall off the surface, and a damaged width or height can run far
        // over its other edges.
        if (const CBitmapRes* bitmap = a_Image.LoadBitmapRes(at))
            bitmap->Draw(surface, {-3, 2}, at % 2);
        if (auto text = CTextRes::Create(a_Image, at)) {
            text->GetTextSize();
            text->Draw(surface, surface.GetRect(), false);
            // With the sample's two glyphs, 200 and 3 name none, and the 0 ends the string.
            const std::uint8_t numbers[] = {2, 1, 200, 3, 0};
            text->Draw(surface, CLcdRect(5, 5, 30, 20), true, numbers);
        }
        a_Image.Seek(static_cast<std::int32_t>(at));
        a_Image.ReadRecord(buffer, sizeof buffer);
        // Every read seeks anew, so it starts at this offset wherever the one before it stopped.
        a_Image.Seek(static_cast<std::int32_t>(at));
        a_Image.MapRecord().Byte(3);
        a_Image.Seek(static_cast<std::int32_t>(at));
        a_Image.Read(buffer, 16);
    }
    // A check that adds a length to INT32_MAX would overflow, and negative positions would turn
    // into huge ones if taken as unsigned.
    for (std::int32_t at : {-1, -4, INT32_MIN, INT32_MAX, -16}) {
        a_Image.Seek(at);
        a_Image.Read(buffer, sizeof buffer);
        a_Image.ReadRecord(buffer, sizeof buffer);
        a_Image.MapRecord();
    }
    // Near the top of the range an added length wraps in 32 bits: 0xFFFFFFFC + 4 is 0, which a
    // plain end check would accept.
    for (std::uint32_t at : {0xFFFFFFFFu, 0xFFFFFFFCu, 0xFFFFFF00u, 0x80000000u}) {
        a_Image.GetTableEntry(at, 0);
        a_Image.GetDwordTableEntry(at, 0);
        a_Image.LoadBitmapRes(at);
        CTextRes::Create(a_Image, at);
    }
}

// Writes the value low byte first, as the image stores it. All four bytes must lie inside the
// vector, otherwise at() throws and the test fails.
void Put32(std::vector<std::uint8_t>& a_Bytes, std::uint32_t a_At, std::uint32_t a_Value)
{
    for (int i = 0; i < 4; ++i)
        a_Bytes.at(a_At + i) = static_cast<std::uint8_t>(a_Value >> (8 * i));
}

TEST(ImageRobustness, CraftedOffsetsReadAsMissing)
{
    const SSampleImage s = BuildSampleImage();
    const std::uint32_t size = static_cast<std::uint32_t>(s.m_Bytes.size());
    // Each case overwrites one dword. Directory slot s is at 24 + 4 * s, so 24 is the settings, 28
    // the ports and 36 the screens. Entry i of a table follows at 4 + 4 * i behind a dword count,
    // or at 1 + 4 * i behind a byte count. A count of 2^31 times 4 wraps to 0 in 32 bits.
    const struct {
        const char* m_Name;
        std::uint32_t m_At;
        std::uint32_t m_Value;
    } cases[] = {
        {"settings past the end", 24, size - 10},
        {"settings far away", 24, 0xFFFFFFF0u},
        {"port table at the last byte", 28, size - 1},
        {"port table count huge", s.m_PortTable, 0xFFFFFFFFu},
        {"port record past the end", s.m_PortTable + 4, size - 20},
        {"port record far away", s.m_PortTable + 4, 0xFFFFFFFFu},
        {"screen table count huge", s.m_ScreenTable, 0xFFFFFFFFu},
        {"screen table count 2^31", s.m_ScreenTable, 0x80000000u},
        {"screen table far away", 36, 0xFFFFFFFEu},
        {"screen record at the end", s.m_ScreenTable + 8, size - 9},
        {"screen record far away", s.m_ScreenTable + 4, 0xFFFFFFF9u},
        {"bitmap of 65535 x 65535", s.m_Bitmap + 1, 0xFFFFFFFFu},
        {"char table far away", s.m_Text + 1, 0xFFFFFFFFu},
        {"char table at the last byte", s.m_Text + 1, size - 1},
        {"glyph far away", s.m_CharTable + 1, 0xFFFFFFF0u},
        {"picture table entry at the end", s.m_PictureTable + 1, size - 2},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = s.m_Bytes;
        Put32(bytes, c.m_At, c.m_Value);
        CHmiImage image;
        // Sealing makes length and sum fit the changed bytes, so the load succeeds and the bad
        // value is left for the readers to meet.
        ASSERT_TRUE(image.LoadBytes(CImageFixture::Seal(bytes))) << c.m_Name;
        ExerciseEverything(image);
    }
}

TEST(ImageRobustness, DamagedRecordsGiveNothing)
{
    SSampleImage s = BuildSampleImage();
    // The sample is 384 bytes long, so the settings at 374 keep 10 of their 56 bytes and port 0's
    // record at 364 keeps 20 of its 36.
    const std::uint32_t size = static_cast<std::uint32_t>(s.m_Bytes.size());
    std::vector<std::uint8_t> bytes = s.m_Bytes;
    Put32(bytes, 24, size - 10);                 // settings record cut by the end
    Put32(bytes, s.m_PortTable + 4, size - 20);  // port 0's record cut by the end
    Put32(bytes, s.m_ScreenTable, 0xFFFFFFFFu);  // screen count beyond the image
    Put32(bytes, s.m_Text + 1, 0xFFFFFFFFu);     // text whose glyph table is nowhere
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(CImageFixture::Seal(bytes)));
    EXPECT_TRUE(image.GetSystemSettings().IsEmpty());
    EXPECT_EQ(image.GetComPortCount(), 2) << "ports 1 and 2 remain";
    // The remaining ports close up: index 0 is now port 1, whose record starts with its own
    // number.
    EXPECT_EQ(image.GetComPort(0).Byte(0), 1u);
    EXPECT_EQ(image.FindScreen(5), 0u) << "the probe reads an entry outside the image";
    auto text = CTextRes::Create(image, s.m_Text);
    // The kind byte is intact, so the text is still created, only without glyphs.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetGlyphCount(), 0u);
    EXPECT_EQ(text->GetCellSize(), CLcdPoint(0, 0));
}

TEST(ImageRobustness, MutatedImagesNeverCrash)
{
    const SSampleImage s = BuildSampleImage();
    // A fixed seed repeats the same damage on every run, so a failing round can be found again.
    std::mt19937 random(20261221);
    // Gives 0 to a_Limit - 1. The limit must not be 0, which would wrap to the full 32-bit range.
    const auto below = [&](std::uint32_t a_Limit) {
        return std::uniform_int_distribution<std::uint32_t>(0, a_Limit - 1)(random);
    };
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<std::uint8_t> bytes = s.m_Bytes;
        const int changes = 1 + static_cast<int>(below(8));
        for (int i = 0; i < changes; ++i) {
            // Starts behind the 24 header bytes, so a sealed round can still load.
            const std::uint32_t at = 24 + below(static_cast<std::uint32_t>(bytes.size()) - 24);
            switch (below(4)) {
            case 0:
                bytes[at] = static_cast<std::uint8_t>(below(256));
                break;
            case 1:
                bytes[at] ^= static_cast<std::uint8_t>(1u << below(8));
                break;
            case 2:
                bytes[at] = below(2) ? 0xFF : 0x00;
                break;
            default:  // an offset that points somewhere near the end or just beyond
                // Near the end four bytes no longer fit and this change is dropped. Otherwise the
                // value runs from size - 6 to size + 5, for 384 bytes from 378 to 389.
                if (at + 4 <= bytes.size())
                    Put32(bytes, at, static_cast<std::uint32_t>(bytes.size()) - 6 + below(12));
            }
        }
        // One round in eight is cut short, but to no less than 52 bytes, so header and directory
        // stay whole.
        if (below(8) == 0)
            bytes.resize(52 + below(static_cast<std::uint32_t>(bytes.size()) - 52));
        // Most rounds fix the header so that the damaged body is read.
        if (below(8) != 0)
            bytes = CImageFixture::Seal(bytes);
        CHmiImage image;
        if (image.LoadBytes(bytes))
            ++loaded;
        // Runs after a refused load too, since the readers must also cope with the state that
        // leaves.
        ExerciseEverything(image);
    }
    // About seven rounds in eight are sealed, some 350 of 400, so 200 leaves ample room.
    EXPECT_GT(loaded, 200) << "the sealed rounds must reach the records";
}

}  // namespace
