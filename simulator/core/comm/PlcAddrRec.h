#pragma once

#include "format/ImageLayout.h"
#include "simulator/core/containers/RangeTree.h"
#include "simulator/core/value/ValueCodec.h"

#include <array>
#include <cstdint>
#include <span>

// The 8-byte address handed to a driver: station, area, type, 0, start address.
struct CDriverAddress {
    std::uint8_t m_Station = 0;
    std::uint8_t m_Area = 0;
    std::uint8_t m_Type = 0;
    std::uint8_t m_Reserved = 0;
    std::uint32_t m_Start = 0;

    std::uint8_t GetElementSize() const { return m_Type & 0x0F; }
    std::uint32_t GetAddressStep() const;
    bool IsBit() const { return GetElementSize() == 0; }
};

// The 12-byte address record of the image, kept as a value: byte 0 length
// (3 units), 1 flags, 2 port, 3 station, 4 area, 5 type (low nibble element
// size, high nibble bytes per address step), 6-7 count, 8-11 start address.
class CPlcAddrRec {
public:
    static constexpr std::uint32_t kSize = ImageLayout::kAddressRecordLength;
    static constexpr std::uint8_t kFlagSwap = ImageLayout::kAddressFlagBigEndian;
    static constexpr std::uint8_t kFlagBcd = ImageLayout::kAddressFlagBcd;
    static constexpr std::uint8_t kPortInternal = ImageLayout::kInternalPort;

    // Areas of the panel's own memory.
    static constexpr std::uint8_t kAreaLW = 255;
    static constexpr std::uint8_t kAreaLWBit = 249;
    static constexpr std::uint8_t kAreaRW = 254;
    static constexpr std::uint8_t kAreaRWBit = 248;
    static constexpr std::uint32_t kPasswordWord = 254;

    CPlcAddrRec() { m_Bytes[0] = kSize / 4; }
    // The record as it lies in the image; missing bytes read as 0.
    explicit CPlcAddrRec(std::span<const std::uint8_t> a_Bytes);
    static CPlcAddrRec Make(std::uint8_t a_Port, std::uint8_t a_Station, std::uint8_t a_Area, std::uint8_t a_Type,
                            std::uint16_t a_Count, std::uint32_t a_Start, std::uint8_t a_Flags = 0);

    const std::array<std::uint8_t, kSize>& GetBytes() const { return m_Bytes; }

    std::uint8_t GetFlags() const { return m_Bytes[ImageLayout::kAddressFlagsOffset]; }
    std::uint8_t GetPort() const { return m_Bytes[ImageLayout::kAddressPortOffset]; }
    std::uint8_t GetStation() const { return m_Bytes[ImageLayout::kAddressStationOffset]; }
    std::uint8_t GetArea() const { return m_Bytes[ImageLayout::kAddressRegIdOffset]; }
    std::uint8_t GetType() const { return m_Bytes[ImageLayout::kAddressRegTypeOffset]; }
    std::uint16_t GetCount() const;
    std::uint32_t GetStart() const;
    void SetCount(std::uint16_t a_Count);
    void SetStart(std::uint32_t a_Start);

    // Bytes of one element: 0 for bits. Internal double words carry 2 in the
    // record beside a 4-byte step; they are 4 bytes per count, as the editor means them.
    std::uint32_t GetElementSize() const;
    std::uint32_t GetAddressStep() const;
    std::uint32_t GetByteSize() const;
    std::uint32_t GetBitSize() const;
    // Length of the range in address steps (bits for a bit address).
    std::uint32_t GetLength() const;
    std::uint32_t GetEndAddress() const;
    // Bytes from a_Address to the end of the range; 0 outside it.
    std::uint32_t GetBytesFrom(std::uint32_t a_Address) const;

    bool IsBit() const { return GetElementSize() == 0; }
    bool IsWord() const { return GetElementSize() == 2; }
    bool IsDword() const { return GetElementSize() == 4; }
    bool IsInternal() const { return GetPort() == kPortInternal; }
    bool IsLW() const { return IsInternal() && GetArea() == kAreaLW; }
    bool IsLWBit() const { return IsInternal() && GetArea() == kAreaLWBit; }
    bool IsRW() const { return IsInternal() && GetArea() == kAreaRW; }
    bool IsRWBit() const { return IsInternal() && GetArea() == kAreaRWBit; }
    bool IsPasswordWord() const { return IsLW() && GetStart() == kPasswordWord; }
    bool IsBcd() const { return (GetFlags() & kFlagBcd) != 0; }
    bool IsSwapped() const { return (GetFlags() & kFlagSwap) != 0; }

    CRangeKey GetKey() const;
    // Area, port and station: the simulated PLC's device.
    std::uint32_t GetDeviceKey() const;

    CDriverAddress GetDriverAddress() const;
    void SetDriverAddress(const CDriverAddress& a_Address);

    // The codec of this address's values (byte order, BCD); a_WordSwap is
    // the system settings' exchange of 4-byte word halves.
    CValueCodec GetCodec(bool a_WordSwap) const;
    void ApplyByteOrder(std::span<std::uint8_t> a_Value, bool a_WordSwap) const;
    void SwapElementBytes(std::span<std::uint8_t> a_Value) const;
    void DecodeBcd(std::span<std::uint8_t> a_Value) const;
    // False when the value has more decimal digits than the register holds.
    bool EncodeBcd(std::span<std::uint8_t> a_Value) const;
    // Reading: byte order, then BCD; writing the reverse. Writing is false,
    // and the bytes unusable, when the value does not fit the register.
    void DecodeValue(std::span<std::uint8_t> a_Value, bool a_WordSwap) const;
    [[nodiscard]] bool EncodeValue(std::span<std::uint8_t> a_Value, bool a_WordSwap) const;

    bool operator==(const CPlcAddrRec&) const = default;

private:
    std::array<std::uint8_t, kSize> m_Bytes{};
};
