// The simulator's image database on arbitrary images. The header's length and
// sum are made to match first, so that the bytes behind the header reach the
// record readers, then the run-time takes the image for a few ticks.
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/image/TextRes.h"
#include "simulator/core/runtime/SimHarness.h"

#include <cstring>
#include <vector>

namespace {

void Put32(std::vector<std::uint8_t>& a_Bytes, std::size_t a_At, std::uint32_t a_Value)
{
    for (int i = 0; i < 4; ++i)
        a_Bytes[a_At + i] = static_cast<std::uint8_t>(a_Value >> (8 * i));
}

// Offsets the records of the image lead to, for the picture and text readers.
void ReadRecords(CHmiImage& a_Image)
{
    std::vector<std::uint32_t> offsets;
    for (std::uint32_t slot = 0; slot < ImageLayout::kDirectoryEntries; ++slot) {
        const std::uint32_t table = a_Image.GetDirectoryEntry(slot);
        offsets.push_back(table);
        for (std::uint32_t i = 0; i < 8; ++i) {
            offsets.push_back(a_Image.GetDwordTableEntry(table, i));
            offsets.push_back(a_Image.GetTableEntry(table, i));
        }
    }
    for (int number = 0; number < 16; ++number)
        offsets.push_back(a_Image.FindScreen(number));
    const CImageView& view = a_Image.GetView();
    // Every aligned DWORD that points into the image, as a record might.
    for (std::uint32_t at = ImageLayout::kHeaderLength; at + 4 <= view.Size() && offsets.size() < 512; at += 4) {
        const std::uint32_t value = view.Dword(at);
        if (value >= ImageLayout::kHeaderLength && value < view.Size())
            offsets.push_back(value);
    }
    for (std::uint32_t offset : offsets) {
        a_Image.LoadBitmapRes(offset);
        CTextRes::Create(a_Image, offset);
        a_Image.Seek(static_cast<std::int32_t>(offset));
        std::uint8_t record[256];
        a_Image.ReadRecord(record, sizeof record);
        a_Image.Seek(static_cast<std::int32_t>(offset));
        a_Image.MapRecord();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_Data, std::size_t a_Size)
{
    std::vector<std::uint8_t> bytes(a_Data, a_Data + a_Size);
    if (bytes.size() >= ImageLayout::kHeaderLength) {
        std::memcpy(bytes.data(), ImageLayout::kMagic, ImageLayout::kMagicLength);
        Put32(bytes, ImageLayout::kTotalLengthOffset, static_cast<std::uint32_t>(bytes.size()));
        Put32(bytes, ImageLayout::kHeaderLengthOffset, ImageLayout::kHeaderLength);
        std::uint32_t sum = 0;
        for (std::size_t i = ImageLayout::kHeaderLength; i < bytes.size(); ++i)
            sum += bytes[i];
        Put32(bytes, ImageLayout::kSumOffset, sum);
    }
    {
        CHmiImage image;
        if (image.LoadBytes(bytes))
            ReadRecords(image);
    }
    CSimHarness harness;
    harness.Start(std::move(bytes));
    harness.Run(4, 2);
    return 0;
}
