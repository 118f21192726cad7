/*
 * Brings a whole image file into one buffer, checks it, then answers offset and record lookups on
 * it in place. Load reads the file and hands the bytes to LoadBytes; once the magic, both lengths
 * and the byte sum agree, the directory is read first, because the settings and COM-port loads
 * take their offsets from it. A refusal empties the object and keeps the reason as its status.
 * Table lookups work on plain offsets with 0 meaning absent, while Seek, Read, ReadRecord and
 * MapRecord share one cursor, so their order matters.
 */
#include "simulator/core/image/HmiImage.h"

#include "format/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace ImageLayout;

namespace {

// Offset a_Base + a_Delta, or nothing when it passes the 32-bit range.
bool AddOffset(std::uint32_t a_Base, std::uint64_t a_Delta, std::uint32_t& a_Result)
{
    // The 64-bit delta makes the addition 64 bits wide: 0xFFFFFFF0 + 0x20 gives 0x100000010 and is
    // refused instead of wrapping to 0x10.
    const std::uint64_t sum = a_Base + a_Delta;
    if (sum > UINT32_MAX)
        return false;
    a_Result = static_cast<std::uint32_t>(sum);
    return true;
}

}  // namespace

bool CHmiImage::Load(const std::string& a_Path)
{
    std::vector<std::uint8_t> bytes;
    const EStatus read = LoadFile(a_Path, bytes);
    if (read != kLoaded) {
        // A file that cannot be read also drops the image loaded before it.
        Refuse(read);
        return false;
    }
    return LoadBytes(std::move(bytes));
}

bool CHmiImage::LoadBytes(std::vector<std::uint8_t> a_Bytes)
{
    Invalidate();
    if (a_Bytes.size() > kMaxImageSize) {
        Refuse(kTooLarge);
        return false;
    }
    m_Buffer = std::move(a_Bytes);
    // The view points into m_Buffer, so it is made after the move and must be renewed whenever the
    // buffer changes.
    m_View = CImageView(m_Buffer.data(), static_cast<std::uint32_t>(m_Buffer.size()));
    ReadHeader();
    return CheckMagic();
}

CHmiImage::EStatus CHmiImage::LoadFile(const std::string& a_Path, std::vector<std::uint8_t>& a_Bytes)
{
    // Only a plain file: opening a pipe or a device could wait for ever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(a_Path, error))
        return kFileMissing;
    std::ifstream file(a_Path, std::ios::binary);
    if (!file)
        return kFileMissing;
    // Read in pieces up to one byte past the limit: works for any kind of
    // file and never allocates more than the limit allows.
    char chunk[16384];
    while (a_Bytes.size() <= kMaxImageSize) {
        file.read(chunk, sizeof chunk);
        // The last piece is usually short and sets the stream's fail state, but its bytes still
        // count; the next read then gets 0 and ends the loop.
        const std::streamsize got = file.gcount();
        if (got <= 0)
            break;
        a_Bytes.insert(a_Bytes.end(), chunk, chunk + got);
    }
    // Tests bad() and not fail(), since reaching the end of the file normally sets fail as well.
    if (file.bad())
        return kFileMissing;
    return a_Bytes.size() > kMaxImageSize ? kTooLarge : kLoaded;
}

void CHmiImage::ReadHeader()
{
    Seek(0);
    // For an image shorter than the header this leaves zeros, and CheckMagic refuses it by its
    // size.
    Read(m_Header, kHeaderLength);
}

bool CHmiImage::CheckMagic()
{
    if (m_View.Size() < kHeaderLength || std::memcmp(m_Header, kMagic, kMagicLength) != 0) {
        Refuse(kBadMagic);
        return false;
    }
    if (LittleEndian::Get32(m_Header + kHeaderLengthOffset) != kHeaderLength) {
        Refuse(kBadHeaderLength);
        return false;
    }
    if (LittleEndian::Get32(m_Header + kTotalLengthOffset) != m_View.Size()) {
        Refuse(kBadTotalLength);
        return false;
    }
    // The sum comes last, when the length fields are already known to fit the buffer.
    if (LittleEndian::Get32(m_Header + kSumOffset) != ContentSum(m_Buffer.data(), m_Buffer.size())) {
        Refuse(kBadSum);
        return false;
    }
    // From here the image counts as loaded: a missing directory entry or a broken port table
    // leaves those parts empty but does not refuse it.
    m_Status = kLoaded;
    ReadDirectory();
    LoadSystemSettings();
    LoadComPorts();
    return true;
}

void CHmiImage::ReadDirectory()
{
    Seek(static_cast<std::int32_t>(LittleEndian::Get32(m_Header + kHeaderLengthOffset)));
    std::uint8_t raw[kDirectoryLength];
    // A directory that does not lie wholly in the image reads as zeros, which makes every slot
    // absent.
    Read(raw, kDirectoryLength);
    for (std::uint32_t i = 0; i < kDirectoryEntries; ++i)
        m_Directory[i] = LittleEndian::Get32(raw + 4 * i);
}

void CHmiImage::LoadSystemSettings()
{
    const std::uint32_t offset = m_Directory[kSlotSystemSettings];
    m_SystemSettings = offset ? m_View.Sub(offset, kSystemSettingsLength) : CImageView();
}

void CHmiImage::LoadComPorts()
{
    m_ComPortCount = 0;
    const std::uint32_t table = m_Directory[kSlotComPorts];
    if (table == 0)
        return;
    const std::uint32_t count = m_View.Dword(table);
    // The count comes from the image, so the loop also stops at the first slot outside it and once
    // the record slots are full. Skipped entries use no slot: entries 0, A, B are kept as A in
    // slot 0 and B in slot 1.
    for (std::uint32_t i = 0; i < count && m_ComPortCount < kComPortSlots; ++i) {
        std::uint32_t slot = 0;
        if (!AddOffset(table, 4 + 4ull * i, slot) || !m_View.Contains(slot, 4))
            break;  // the table runs out of the image
        // An enabled CAN port leaves a zero entry: it is no record.
        const std::uint32_t offset = m_View.Dword(slot);
        if (offset == 0)
            continue;
        const CImageView record = m_View.Sub(offset, kComPortRecordLength);
        if (!record.IsEmpty())
            m_ComPorts[m_ComPortCount++] = record;
    }
}

void CHmiImage::Invalidate()
{
    m_Buffer.clear();
    m_View = CImageView();
    m_Status = kNotLoaded;
    m_Cursor = 0;
    std::memset(m_Header, 0, sizeof m_Header);
    std::memset(m_Directory, 0, sizeof m_Directory);
    m_SystemSettings = CImageView();
    for (CImageView& port : m_ComPorts)
        port = CImageView();
    m_ComPortCount = 0;
    m_SharedBitmap = CBitmapRes();
}

void CHmiImage::Refuse(EStatus a_Status)
{
    // Invalidate sets the status to kNotLoaded, so the reason has to be stored after it.
    Invalidate();
    m_Status = a_Status;
}

std::uint32_t CHmiImage::GetDirectoryEntry(std::uint32_t a_Slot) const
{
    return a_Slot < kDirectoryEntries ? m_Directory[a_Slot] : 0;
}

std::uint32_t CHmiImage::GetTrendTableOffset() const
{
    return m_Directory[kSlotTrendBuffers];
}
std::uint32_t CHmiImage::GetAlarmTableOffset() const
{
    return m_Directory[kSlotAlarms];
}
std::uint32_t CHmiImage::GetTransferTableOffset() const
{
    return m_Directory[kSlotTransfers];
}

const CImageView& CHmiImage::GetComPort(int a_Slot) const
{
    static const CImageView none;
    return a_Slot >= 0 && a_Slot < m_ComPortCount ? m_ComPorts[a_Slot] : none;
}

CImageView CHmiImage::FindComPort(int a_Port) const
{
    // If two records carry the same port number, the first in table order is returned.
    for (int i = 0; i < m_ComPortCount; ++i)
        if (m_ComPorts[i].Byte(0) == a_Port)
            return m_ComPorts[i];
    return CImageView();
}

// A binary search, so the table must be sorted by ascending screen number. Among screens 1, 4 and
// 9, a search for 9 looks at 4 first and then at 9.
std::uint32_t CHmiImage::FindScreen(int a_Number) const
{
    const std::uint32_t table = m_Directory[kSlotScreens];
    if (table == 0)
        return 0;
    std::int64_t low = 0;
    // Signed 64-bit bounds let an empty table give -1, so the loop does not run; an unsigned value
    // would wrap to a huge one.
    std::int64_t high = static_cast<std::int64_t>(m_View.Dword(table)) - 1;
    while (low <= high) {
        const std::int64_t mid = (low + high) / 2;
        const std::uint32_t offset = GetDwordTableEntry(table, static_cast<std::uint32_t>(mid));
        std::uint32_t numberAt = 0;
        // One unusable entry on the search path ends the search, as there is no number to tell
        // which half to go on with.
        if (offset == 0 || !AddOffset(offset, kScreenNumberOffset, numberAt) || !m_View.Contains(numberAt, 2))
            return 0;
        const int number = m_View.Word(numberAt);
        if (number == a_Number)
            return offset;
        if (a_Number < number)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return 0;
}

std::uint32_t CHmiImage::GetTableEntry(std::uint32_t a_Table, std::uint32_t a_Index) const
{
    std::uint32_t slot = 0;
    // Entries follow the count byte directly, so index 2 lies at table + 9.
    if (a_Table == 0 || a_Index >= m_View.Byte(a_Table) || !AddOffset(a_Table, 1 + 4ull * a_Index, slot))
        return 0;
    return m_View.Dword(slot);
}

std::uint32_t CHmiImage::GetDwordTableEntry(std::uint32_t a_Table, std::uint32_t a_Index) const
{
    std::uint32_t slot = 0;
    // Here the count takes four bytes, so index 2 lies at table + 12.
    if (a_Table == 0 || a_Index >= m_View.Dword(a_Table) || !AddOffset(a_Table, 4 + 4ull * a_Index, slot))
        return 0;
    return m_View.Dword(slot);
}

std::uint32_t CHmiImage::GetDwordTableCount(std::uint32_t a_Table) const
{
    return a_Table ? m_View.Dword(a_Table) : 0;
}

CImageView CHmiImage::MapDwordTableRecord(std::uint32_t a_Table, std::uint32_t a_Index, std::uint32_t a_Length) const
{
    const std::uint32_t offset = GetDwordTableEntry(a_Table, a_Index);
    return offset ? m_View.Sub(offset, a_Length) : CImageView();
}

std::int32_t CHmiImage::Seek(std::int32_t a_Offset, int a_Mode)
{
    // The cursor wraps like the panel's 32-bit one; reads check it anyway.
    if (a_Mode == kSeekCurrent)
        m_Cursor =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(m_Cursor) + static_cast<std::uint32_t>(a_Offset));
    else
        m_Cursor = a_Offset;
    return m_Cursor;
}

CImageView CHmiImage::Take(std::uint32_t a_Count)
{
    const std::int32_t start = m_Cursor;
    // The cursor moves on even when the bytes turn out to lie outside the image, so the caller's
    // position does not depend on success.
    Seek(static_cast<std::int32_t>(a_Count), kSeekCurrent);
    return start < 0 ? CImageView() : m_View.Sub(static_cast<std::uint32_t>(start), a_Count);
}

std::uint32_t CHmiImage::Read(void* a_Dest, std::uint32_t a_Count)
{
    if (a_Count == 0)
        return 0;
    const CImageView bytes = Take(a_Count);
    if (bytes.IsEmpty()) {
        std::memset(a_Dest, 0, a_Count);
        return 0;
    }
    std::memcpy(a_Dest, bytes.Bytes(0, a_Count), a_Count);
    return a_Count;
}

std::uint32_t CHmiImage::ReadRecord(void* a_Dest, std::uint32_t a_Maximum)
{
    const std::uint32_t length = SizedRecordLength();
    // The record starts at its own length byte, which is part of what is taken and copied. A
    // length of 0 takes nothing and leaves the cursor.
    const CImageView record = length ? Take(length) : CImageView();
    const std::uint32_t count = std::min(length, a_Maximum);
    // Records of several lengths are read into one buffer of the longest:
    // what a short record does not fill reads as 0, never as the last one's bytes.
    if (a_Maximum > count)
        std::memset(static_cast<std::uint8_t*>(a_Dest) + count, 0, a_Maximum - count);
    if (count == 0)
        return 0;
    // A record that does not lie in the image reads as missing.
    return record.Copy(0, a_Dest, count) ? count : 0;
}

std::uint32_t CHmiImage::SizedRecordLength() const
{
    return m_Cursor < 0 ? 0 : m_View.Byte(static_cast<std::uint32_t>(m_Cursor)) * kSizedRecordUnit;
}

CImageView CHmiImage::MapRecord()
{
    const std::uint32_t length = SizedRecordLength();
    // The length is worked out before Take, because Take moves the cursor off the length byte.
    return length ? Take(length) : CImageView();
}

const CBitmapRes* CHmiImage::LoadBitmapRes(std::uint32_t a_Offset)
{
    if (a_Offset == 0)
        return nullptr;
    std::uint32_t width = 0, height = 0, rowsOffset = 0;
    // The low four bits of the first byte choose the layout: a bitmap has WORD sides and rows from
    // byte 5, a glyph has byte sides and rows from byte 3.
    switch (m_View.Byte(a_Offset) & 0x0F) {
    case kKindBitmap:
        if (!m_View.Contains(a_Offset, 5))
            return nullptr;
        width = m_View.Word(a_Offset + 1);
        height = m_View.Word(a_Offset + 3);
        rowsOffset = a_Offset + 5;
        break;
    case kKindGlyph:
        if (!m_View.Contains(a_Offset, 3))
            return nullptr;
        width = m_View.Byte(a_Offset + 1);
        height = m_View.Byte(a_Offset + 2);
        rowsOffset = a_Offset + 3;
        break;
    default:
        return nullptr;
    }
    // Rows are padded to whole bytes: 13 x 10 pixels take 2 bytes a row, 20 in all. Even the
    // largest WORD sides stay within 32 bits.
    const std::uint32_t dataSize = (width + 7) / 8 * height;
    // This check gives CBitmapRes the full row data its constructor demands; on failure the shared
    // picture keeps its former content.
    if (!m_View.Contains(rowsOffset, dataSize))
        return nullptr;
    m_SharedBitmap = CBitmapRes(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height),
                                m_View.Sub(rowsOffset, dataSize));
    return &m_SharedBitmap;
}
