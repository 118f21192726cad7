#pragma once

#include <cstdint>

// Byte layout of the compiled download image (little-endian throughout).
// Header-only and free of Qt so that the writer and the run-time can share it.
namespace ImageLayout {

// Header, 24 bytes at offset 0.
inline constexpr char kMagic[7] = {'Q', 'u', 'o', 'r', 'i', 'x', '\0'};
inline constexpr std::uint32_t kMagicLength = 7; // the six letters and their NUL
inline constexpr std::uint32_t kFormatOffset = 8;
inline constexpr std::uint32_t kTotalLengthOffset = 12;
inline constexpr std::uint32_t kSumOffset = 16;
inline constexpr std::uint32_t kHeaderLengthOffset = 20;
inline constexpr std::uint32_t kHeaderLength = 24;
inline constexpr std::uint32_t kFormatNumber = 1;

// Section directory: seven DWORD offsets right behind the header (0 = absent).
inline constexpr std::uint32_t kDirectoryEntries = 7;
inline constexpr std::uint32_t kDirectoryLength = 4 * kDirectoryEntries;
enum EDirectorySlot : std::uint32_t {
    kSlotSystemSettings = 0,
    kSlotComPorts = 1,
    kSlotReserved = 2,
    kSlotScreens = 3,
    kSlotTrendBuffers = 4,
    kSlotAlarms = 5,
    kSlotTransfers = 6,
};

inline constexpr std::uint32_t kSystemSettingsLength = 56;
inline constexpr std::uint32_t kComPortRecordLength = 36;

// Screen record: the screen number sits behind the 4-byte length and the rectangle.
inline constexpr std::uint32_t kScreenNumberOffset = 8;

// Resource kinds (low nibble of a resource's first byte).
inline constexpr std::uint8_t kKindBitmap = 1; // WORD width, WORD height, rows
inline constexpr std::uint8_t kKindText = 6;   // DWORD offset of the glyph table
inline constexpr std::uint8_t kKindGlyph = 7;  // BYTE width, BYTE height, rows

// A sized record's first byte counts its length in 4-byte units.
inline constexpr std::uint32_t kSizedRecordUnit = 4;

// The run-time refuses images beyond this size; real images are tens of KiB.
inline constexpr std::uint32_t kMaxImageSize = 1024 * 1024;

} // namespace ImageLayout
