#pragma once

#include <cstddef>
#include <cstdint>

// Byte layout of the compiled download image (little-endian throughout).
// Free of Qt so that the compiler that writes it and the run-time that reads
// it share one definition. Offsets are absolute from the image's first byte;
// an offset of 0 in a slot or table means "missing".
namespace ImageLayout {

// Header, 24 bytes at offset 0.
inline constexpr char kMagic[7] = {'Q', 'u', 'o', 'r', 'i', 'x', '\0'};
inline constexpr std::uint32_t kMagicLength = 7;  // the six letters and their NUL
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

// The header's sum: every byte behind the header, unsigned, modulo 2^32.
std::uint32_t ContentSum(const std::uint8_t* a_Image, std::size_t a_Size);

// A sized record's first byte counts its length in 4-byte units, that byte
// included; 0 means no record. Screens, address records and most element
// option records are sized.
inline constexpr std::uint32_t kSizedRecordUnit = 4;

// System settings record (section 0), 56 bytes.
inline constexpr std::uint32_t kSystemSettingsLength = 56;
inline constexpr std::uint32_t kSettingsFlagsOffset = 0;           // DWORD
inline constexpr std::uint32_t kSettingsInitialScreenOffset = 4;   // WORD
inline constexpr std::uint32_t kSettingsSaverScreenOffset = 6;     // WORD
inline constexpr std::uint32_t kSettingsSaverMinutesOffset = 8;    // WORD
inline constexpr std::uint32_t kSettingsPasswordLevelOffset = 10;  // BYTE level + 1
inline constexpr std::uint32_t kSettingsPasswordMaskOffset = 12;   // WORD
inline constexpr std::uint32_t kSettingsPasswordsOffset = 16;      // 8 DWORDs, level 1 first
inline constexpr std::uint32_t kSettingsPasswordCount = 8;
inline constexpr std::uint32_t kSettingsControlTableOffset = 48;    // DWORD offset, 0 = none
inline constexpr std::uint32_t kSettingsPasswordScreenOffset = 52;  // WORD
inline constexpr std::uint32_t kSettingsCommonScreenOffset = 54;    // WORD
// The control table: BYTE count of address records, BYTE 0, WORD control
// flags, then the address records.
inline constexpr std::uint32_t kControlTableHeadLength = 4;

// COM-port block (section 1 holds a DWORD count and that many offsets), 36 bytes.
inline constexpr std::uint32_t kComPortRecordLength = 36;
inline constexpr std::uint32_t kPortIndexOffset = 0;              // BYTE
inline constexpr std::uint32_t kPortSerialTypeOffset = 1;         // BYTE RS232 0, RS422 1, RS485 2
inline constexpr std::uint32_t kPortDataBitsOffset = 2;           // BYTE 7 or 8
inline constexpr std::uint32_t kPortParityOffset = 3;             // BYTE 'N', 'O' or 'E'
inline constexpr std::uint32_t kPortBaudOffset = 4;               // DWORD
inline constexpr std::uint32_t kPortStopBitsOffset = 8;           // BYTE 1 or 2
inline constexpr std::uint32_t kPortStationFlagOffset = 9;        // BYTE
inline constexpr std::uint32_t kPortProtocolOffset = 10;          // WORD
inline constexpr std::uint32_t kPortCommTimeoutOffset = 12;       // DWORD ms
inline constexpr std::uint32_t kPortProtocolTimeout1Offset = 16;  // DWORD
inline constexpr std::uint32_t kPortProtocolTimeout2Offset = 20;  // DWORD
inline constexpr std::uint32_t kPortStationOffset = 24;           // WORD
inline constexpr std::uint32_t kPortWordsPerPacketOffset = 26;    // WORD
inline constexpr std::uint32_t kPortBitsPerPacketOffset = 28;     // WORD
inline constexpr std::uint32_t kPortWordGapOffset = 30;           // BYTE
inline constexpr std::uint32_t kPortBitGapOffset = 31;            // BYTE
inline constexpr std::uint32_t kPortIntervalOffset = 32;          // BYTE ms
inline constexpr std::uint32_t kPortMessageTimeOffset = 33;       // BYTE s
inline constexpr std::uint32_t kPortRetriesOffset = 34;           // BYTE
inline constexpr std::uint32_t kPortCutOffOffset = 35;            // BYTE 1: cut off after the retries

// Screen record (section 3 holds a DWORD count and the offsets, ascending by
// screen number): a 16-byte leading part, WORD 0, WORD element count N, N
// DWORD element offsets, N WORD type codes, the focus order (list positions)
// ended by kFocusEnd. The record is not aligned; its element records are.
inline constexpr std::uint32_t kScreenLeadingDWords = 4;
inline constexpr std::uint32_t kScreenRightOffset = 6;          // BYTE display width - 1
inline constexpr std::uint32_t kScreenBottomOffset = 7;         // BYTE display height - 1
inline constexpr std::uint32_t kScreenNumberOffset = 8;         // WORD
inline constexpr std::uint32_t kScreenPrevOffset = 12;          // WORD screen of the up key
inline constexpr std::uint32_t kScreenNextOffset = 14;          // WORD screen of the down key
inline constexpr std::uint32_t kScreenElementCountOffset = 18;  // WORD
inline constexpr std::uint32_t kScreenElementTableOffset = 20;  // N DWORDs
inline constexpr std::uint16_t kFocusEnd = 0xFFFF;

// Address record, a sized record of 12 bytes.
inline constexpr std::uint32_t kAddressRecordLength = 12;
inline constexpr std::uint32_t kAddressFlagsOffset = 1;    // BYTE
inline constexpr std::uint32_t kAddressPortOffset = 2;     // BYTE 0-3, kInternalPort
inline constexpr std::uint32_t kAddressStationOffset = 3;  // BYTE
inline constexpr std::uint32_t kAddressRegIdOffset = 4;    // BYTE
inline constexpr std::uint32_t kAddressRegTypeOffset = 5;  // BYTE value size | address unit << 4
inline constexpr std::uint32_t kAddressCountOffset = 6;    // WORD
inline constexpr std::uint32_t kAddressValueOffset = 8;    // DWORD composed address
inline constexpr std::uint8_t kAddressFlagBigEndian = 0x01;
inline constexpr std::uint8_t kAddressFlagBcd = 0x80;
inline constexpr std::uint8_t kInternalPort = 255;

// Common part of every element record, at a multiple of 4: BYTE left, top,
// right, bottom (inclusive), BYTE address record count, BYTE 0, WORD item
// mask, the address records, then the option mask and one DWORD table offset
// for each of its bits 0-2 that is set. The type's own data follows.
inline constexpr std::uint32_t kElementPositionLength = 4;
inline constexpr std::uint32_t kElementAddressCountOffset = 4;  // BYTE
inline constexpr std::uint32_t kElementItemMaskOffset = 6;      // WORD
inline constexpr std::uint32_t kElementAddressesOffset = 8;
inline constexpr std::uint16_t kItemMaskFirst = 0x0001;   // address record 0 is data item 0
inline constexpr std::uint16_t kItemMaskSecond = 0x0002;  // address record 1 is data item 1
// Option mask: bit i set means that the DWORD offset of table i follows.
inline constexpr std::uint32_t kOptionTableCount = 3;
inline constexpr std::uint32_t kPictureTable = 0;
inline constexpr std::uint32_t kTextTable = 2;
inline constexpr std::uint32_t kOptionPictureTable = 1u << kPictureTable;
inline constexpr std::uint32_t kOptionTextTable = 1u << kTextTable;

// Option words of the element types, behind the common part (byte 0 is the
// record's length in 4-byte units).
inline constexpr std::uint32_t kLampBlink = 1u << 8;
inline constexpr std::uint32_t kLampInverted = 1u << 9;
inline constexpr std::uint32_t kLampBlinkWhileOn = 1u << 10;
inline constexpr int kLampBlinkTicksShift = 16;  // bits 16-31
inline constexpr std::uint32_t kTextInverted = 1u << 12;
inline constexpr int kTextAlignmentShift = 13;  // bits 13-14: left, centre, right
inline constexpr std::uint32_t kTextAlignmentMask = 0x3;
inline constexpr std::uint32_t kStateTextCountOffset = 4;  // WORD n, then n WORD state values
inline constexpr int kAsciiCharCountShift = 16;            // bits 16-31
inline constexpr int kBarDirectionShift = 12;              // bits 12-13 of the format word
inline constexpr std::uint32_t kBarDirectionMask = 0x3;
inline constexpr std::uint32_t kBarRecordSize = 12;  // format word, maximum, minimum

// Resource kinds (low nibble of a resource's first byte).
inline constexpr std::uint8_t kKindBitmap = 1;  // WORD width, WORD height, rows
inline constexpr std::uint8_t kKindText = 6;    // DWORD offset of the glyph table
inline constexpr std::uint8_t kKindGlyph = 7;   // BYTE width, BYTE height, rows

// Alarm table (section 5): DWORD count, WORD flags, WORD alarm screen, DWORD
// offset of the digit text ("0123456789:.-/ " in the table's font), then
// count DWORD offsets of the alarm records.
inline constexpr std::uint32_t kAlarmCountOffset = 0;         // DWORD
inline constexpr std::uint32_t kAlarmFlagsOffset = 4;         // WORD
inline constexpr std::uint32_t kAlarmScreenOffset = 6;        // WORD
inline constexpr std::uint32_t kAlarmDigitTextOffset = 8;     // DWORD
inline constexpr std::uint32_t kAlarmRecordTableOffset = 12;  // count DWORDs
inline constexpr std::uint16_t kAlarmFlagPopup = 0x0001;
inline constexpr std::uint16_t kAlarmFlagHistory = 0x8000;
inline constexpr char kAlarmDigitChars[] = "0123456789:.-/ ";
// Alarm record, 32 bytes.
inline constexpr std::uint32_t kAlarmRecordLength = 32;
inline constexpr std::uint32_t kAlarmRecordFlagsOffset = 0;     // DWORD
inline constexpr std::uint32_t kAlarmRecordAOffset = 4;         // DWORD signed
inline constexpr std::uint32_t kAlarmRecordBOffset = 8;         // DWORD signed
inline constexpr std::uint32_t kAlarmRecordBeepOffset = 12;     // WORD, x 10 ticks
inline constexpr std::uint32_t kAlarmRecordAddressOffset = 16;  // 12-byte address record
inline constexpr std::uint32_t kAlarmRecordTextOffset = 28;     // DWORD, 0 = no text
inline constexpr std::uint32_t kAlarmWord = 0x01;               // else a bit alarm
inline constexpr std::uint32_t kAlarmModeMask = 0x0E;           // comparison of a word alarm
inline constexpr std::uint32_t kAlarmModeShift = 1;
inline constexpr std::uint32_t kAlarmBitOnOne = 0x10;  // a bit alarm is active at 1, else at 0
inline constexpr std::uint32_t kAlarmBeep = 0x20;

// Alarm list element: its own data is a sized 8-byte option record.
inline constexpr std::uint32_t kAlarmListSeparatorOffset = 4;  // BYTE date separator character
inline constexpr std::uint32_t kAlarmListStepOffset = 5;       // BYTE marquee step, pixels
inline constexpr std::uint32_t kAlarmListIntervalOffset = 6;   // WORD marquee interval, ticks
inline constexpr std::uint32_t kAlarmListNumbers = 0x100;
inline constexpr std::uint32_t kAlarmListDateMask = 0xE00;  // 1-4: the date form
inline constexpr std::uint32_t kAlarmListDateShift = 9;
inline constexpr std::uint32_t kAlarmListTimeMask = 0x7000;  // 1-2: the time form
inline constexpr std::uint32_t kAlarmListTimeShift = 12;
inline constexpr std::uint32_t kAlarmListFourDigitYear = 0x10000;
inline constexpr std::uint32_t kAlarmListNoLeadingZeros = 0x20000;
inline constexpr std::uint32_t kAlarmListHistory = 0x40000;
inline constexpr std::uint32_t kAlarmListMarquee = 0x80000;
// Trend buffer table (section 4): DWORD count, count DWORD offsets of the
// 24-byte buffer records: DWORD 0, the address record, DWORD sampling
// interval in ticks, DWORD capacity in samples.
inline constexpr std::uint32_t kTrendBufferAddressOffset = 4;
inline constexpr std::uint32_t kTrendBufferIntervalOffset = 16;
inline constexpr std::uint32_t kTrendBufferCapacityOffset = 20;
inline constexpr std::uint32_t kTrendBufferRecordLength = 24;
// A trend element's data, a sized record behind the common part: WORD buffer
// index, WORD points across the width, WORD channel count, then one DWORD
// offset per channel record (12 bytes: format word, maximum, minimum).
inline constexpr std::uint32_t kTrendBufferIndexOffset = 4;
inline constexpr std::uint32_t kTrendPointsOffset = 6;
inline constexpr std::uint32_t kTrendChannelCountOffset = 10;
inline constexpr std::uint32_t kTrendChannelTableOffset = 12;
inline constexpr std::uint32_t kTrendChannelRecordLength = 12;

// Data transfer table (section 6): DWORD count, count DWORD offsets of the
// 48-byte transfer records.
inline constexpr std::uint32_t kTransferFlagsOffset = 0;         // DWORD
inline constexpr std::uint32_t kTransferSourceOffset = 4;        // address record
inline constexpr std::uint32_t kTransferDestinationOffset = 16;  // address record
inline constexpr std::uint32_t kTransferTriggerOffset = 28;      // address record
inline constexpr std::uint32_t kTransferIntervalOffset = 40;     // DWORD, ticks
inline constexpr std::uint32_t kTransferScreenOffset = 44;       // WORD
inline constexpr std::uint32_t kTransferLimitOffset = 46;        // WORD
inline constexpr std::uint32_t kTransferRecordLength = 48;
inline constexpr std::uint32_t kTransferFlagTimed = 0x01;
inline constexpr std::uint32_t kTransferFlagRising = 0x02;
inline constexpr std::uint32_t kTransferFlagFalling = 0x04;
inline constexpr std::uint32_t kTransferFlagOnScreen = 0x10;
inline constexpr std::uint32_t kTransferFlagLimited = 0x20;

// The run-time refuses images beyond this size; real images are tens of KiB.
inline constexpr std::uint32_t kMaxImageSize = 1024 * 1024;

}  // namespace ImageLayout
