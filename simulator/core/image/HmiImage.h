#pragma once

#include "format/ImageLayout.h"
#include "simulator/core/image/BitmapRes.h"
#include "simulator/core/image/ImageView.h"

#include <cstdint>
#include <string>
#include <vector>

// The compiled image in memory: the only way the run-time reaches it. Records
// are read where they lie, through one bounds-checked view; an image that
// fails its header checks is dropped whole and every later read finds nothing.
class CHmiImage {
public:
    enum EStatus {
        kNotLoaded,
        kLoaded,
        kFileMissing,      // not a plain file, or cannot be opened or read
        kTooLarge,         // larger than ImageLayout::kMaxImageSize
        kBadMagic,         // not "Quorix" and its NUL (also a file shorter than the header)
        kBadHeaderLength,  // header length field is not 24
        kBadTotalLength,   // total length field differs from the file size
        kBadSum,           // byte sum behind the header differs from the header's
    };

    enum ESeekMode { kSeekSet = 0, kSeekCurrent = 1 };

    static constexpr int kComPortSlots = 2;

    CHmiImage() = default;
    // The views point into the image's own buffer.
    CHmiImage(const CHmiImage&) = delete;
    CHmiImage& operator=(const CHmiImage&) = delete;

    // The whole start-up load: file, header, magic, directory, system settings
    // and COM-port table. False when the image is refused (then it stays empty).
    bool Load(const std::string& a_Path);
    // The same on bytes already in memory.
    bool LoadBytes(std::vector<std::uint8_t> a_Bytes);

    // Drops the image: every later read finds nothing.
    void Invalidate();

    bool IsValid() const { return m_Status == kLoaded; }
    EStatus GetStatus() const { return m_Status; }
    // The whole image (empty while none is loaded).
    const CImageView& GetView() const { return m_View; }

    // Directory entries (image offsets, 0 = absent).
    std::uint32_t GetDirectoryEntry(std::uint32_t a_Slot) const;
    std::uint32_t GetTrendTableOffset() const;
    std::uint32_t GetAlarmTableOffset() const;
    std::uint32_t GetTransferTableOffset() const;

    // The 56-byte system settings record in place; empty (reading as all
    // zero) when the image has none.
    const CImageView& GetSystemSettings() const { return m_SystemSettings; }

    // The COM-port records kept at load, in table order.
    int GetComPortCount() const { return m_ComPortCount; }
    const CImageView& GetComPort(int a_Slot) const;
    // The kept record whose first byte is the port number; empty when none.
    CImageView FindComPort(int a_Port) const;

    // Offset of the record of screen a_Number, 0 when there is none.
    std::uint32_t FindScreen(int a_Number) const;

    // Entry i of a table counted by one leading byte; 0 when the table is
    // missing or i is not below its count.
    std::uint32_t GetTableEntry(std::uint32_t a_Table, std::uint32_t a_Index) const;
    // Entry i of a table counted by a leading DWORD (ports, screens, trend
    // buffers, transfers); 0 likewise.
    std::uint32_t GetDwordTableEntry(std::uint32_t a_Table, std::uint32_t a_Index) const;
    // The count of such a table; 0 when it is missing.
    std::uint32_t GetDwordTableCount(std::uint32_t a_Table) const;
    // The a_Length bytes of the record that entry i points to; empty when
    // the entry is 0 or the record does not lie in the image.
    CImageView MapDwordTableRecord(std::uint32_t a_Table, std::uint32_t a_Index, std::uint32_t a_Length) const;

    // The shared read cursor. Callers position it and read their record
    // completely before anything else reads the image.
    std::int32_t GetCursor() const { return m_Cursor; }
    std::int32_t Seek(std::int32_t a_Offset, int a_Mode = kSeekSet);
    // Copies n bytes at the cursor and moves behind them. Bytes that do not lie
    // in the image are not copied: the destination is zeroed and 0 returned.
    std::uint32_t Read(void* a_Dest, std::uint32_t a_Count);
    // Reads the sized record at the cursor: min(length, maximum) bytes, the
    // rest of the maximum zeroed, cursor left at the record's end. Returns the bytes copied (0 for a length of 0,
    // which leaves the cursor, or for a record that does not lie in the image).
    std::uint32_t ReadRecord(void* a_Dest, std::uint32_t a_Maximum);
    // The sized record at the cursor in place; the cursor moves behind it.
    // Empty for length 0 (cursor unchanged) or a record outside the image.
    CImageView MapRecord();

    // The picture at the offset when its kind is a bitmap or a glyph, else
    // nullptr. The result is one shared object that the next call overwrites.
    const CBitmapRes* LoadBitmapRes(std::uint32_t a_Offset);

private:
    // Reads the whole file; kLoaded when it was read.
    static EStatus LoadFile(const std::string& a_Path, std::vector<std::uint8_t>& a_Bytes);
    void ReadHeader();
    bool CheckMagic();
    void ReadDirectory();
    void LoadSystemSettings();
    void LoadComPorts();

    void Refuse(EStatus a_Status);
    // The view of the n bytes at the cursor (empty when outside), cursor behind.
    CImageView Take(std::uint32_t a_Count);
    // Length in bytes of the sized record at the cursor (0 outside the image).
    std::uint32_t SizedRecordLength() const;

    std::vector<std::uint8_t> m_Buffer;
    CImageView m_View;
    EStatus m_Status = kNotLoaded;
    std::int32_t m_Cursor = 0;
    std::uint8_t m_Header[ImageLayout::kHeaderLength] = {};
    std::uint32_t m_Directory[ImageLayout::kDirectoryEntries] = {};
    CImageView m_SystemSettings;
    CImageView m_ComPorts[kComPortSlots];
    int m_ComPortCount = 0;
    CBitmapRes m_SharedBitmap;
};
