/*
 * Wraps the 12 raw bytes of an address record: fields are read from and written to them directly,
 * with count and start in little-endian order. Element size and address step come from the type
 * byte, and byte size, length and end address are derived from those in turn. The range keys and
 * the value codec rest on these results, so a change to the size rules reaches request merging and
 * value conversion too.
 */
#include "simulator/core/comm/PlcAddrRec.h"

#include "format/LittleEndian.h"

#include <algorithm>
#include <cstring>

std::uint32_t CDriverAddress::GetAddressStep() const
{
    // A high nibble of 0 means one element per address step. Element size here is the plain low
    // nibble, without the internal double word rule of CPlcAddrRec.
    const std::uint32_t step = m_Type >> 4;
    return step ? step : GetElementSize();
}

CPlcAddrRec::CPlcAddrRec(std::span<const std::uint8_t> a_Bytes)
{
    // Bytes beyond the record size are ignored. The length byte is taken from the input as well,
    // not set to 3.
    std::memcpy(m_Bytes.data(), a_Bytes.data(), std::min<std::size_t>(a_Bytes.size(), kSize));
}

CPlcAddrRec CPlcAddrRec::Make(std::uint8_t a_Port, std::uint8_t a_Station, std::uint8_t a_Area, std::uint8_t a_Type,
                              std::uint16_t a_Count, std::uint32_t a_Start, std::uint8_t a_Flags)
{
    CPlcAddrRec rec;
    rec.m_Bytes[ImageLayout::kAddressFlagsOffset] = a_Flags;
    rec.m_Bytes[ImageLayout::kAddressPortOffset] = a_Port;
    rec.m_Bytes[ImageLayout::kAddressStationOffset] = a_Station;
    rec.m_Bytes[ImageLayout::kAddressRegIdOffset] = a_Area;
    rec.m_Bytes[ImageLayout::kAddressRegTypeOffset] = a_Type;
    rec.SetCount(a_Count);
    rec.SetStart(a_Start);
    return rec;
}

std::uint16_t CPlcAddrRec::GetCount() const
{
    return LittleEndian::Get16(m_Bytes.data() + ImageLayout::kAddressCountOffset);
}

std::uint32_t CPlcAddrRec::GetStart() const
{
    return LittleEndian::Get32(m_Bytes.data() + ImageLayout::kAddressValueOffset);
}

void CPlcAddrRec::SetCount(std::uint16_t a_Count)
{
    LittleEndian::Put16(m_Bytes.data() + ImageLayout::kAddressCountOffset, a_Count);
}

void CPlcAddrRec::SetStart(std::uint32_t a_Start)
{
    LittleEndian::Put32(m_Bytes.data() + ImageLayout::kAddressValueOffset, a_Start);
}

std::uint32_t CPlcAddrRec::GetElementSize() const
{
    const std::uint32_t size = GetType() & 0x0F;
    // Type 0x42 on the internal port gives 4 bytes; the same type on another port gives 2.
    if (IsInternal() && size == 2 && (GetType() >> 4) == 4)
        return 4;
    return size;
}

std::uint32_t CPlcAddrRec::GetAddressStep() const
{
    const std::uint32_t step = GetType() >> 4;
    return step ? step : GetElementSize();
}

std::uint32_t CPlcAddrRec::GetByteSize() const
{
    // Bits are packed and rounded up: 10 bits take 2 bytes. Three words take 6.
    return IsBit() ? (GetCount() + 7u) / 8 : GetCount() * GetElementSize();
}

std::uint32_t CPlcAddrRec::GetBitSize() const
{
    return IsBit() ? GetCount() : GetByteSize() * 8;
}

std::uint32_t CPlcAddrRec::GetLength() const
{
    if (IsBit())
        return GetCount();
    const std::uint32_t step = GetAddressStep();
    // Counts address steps, not elements: 3 elements of 4 bytes with a 2-byte step cover 6
    // addresses.
    return step ? GetByteSize() / step : 0;
}

std::uint32_t CPlcAddrRec::GetEndAddress() const
{
    // The last address inside the range. With length 0 this falls one below the start, so test the
    // length first, as GetBytesFrom does.
    return GetStart() + GetLength() - 1;
}

std::uint32_t CPlcAddrRec::GetBytesFrom(std::uint32_t a_Address) const
{
    if (a_Address < GetStart() || GetLength() == 0 || a_Address > GetEndAddress())
        return 0;
    const std::uint32_t offset = a_Address - GetStart();
    // The byte holding the bit is counted in full: of 20 bits in 3 bytes, offset 9 leaves 2.
    if (IsBit())
        return GetByteSize() - offset / 8;
    // Four words from 100 with a 2-byte step leave 8 - 2 * 2 = 4 bytes at address 102.
    return GetByteSize() - offset * GetAddressStep();
}

CRangeKey CPlcAddrRec::GetKey() const
{
    CRangeKey key;
    // Port 1, station 2, area 3 give 0x01020300 for words and 0x01020301 for bits. The low bit
    // keeps ranges measured in bits apart from those measured in address steps.
    key.m_Device = static_cast<std::uint32_t>(GetPort()) << 24 | static_cast<std::uint32_t>(GetStation()) << 16 |
                   static_cast<std::uint32_t>(GetArea()) << 8 | (IsBit() ? 1u : 0u);
    key.m_Start = GetStart();
    key.m_Length = GetLength();
    return key;
}

std::uint32_t CPlcAddrRec::GetDeviceKey() const
{
    // Ordered differently from the range key and without the bit flag: the same example gives
    // 0x00020103. The two must not be compared with each other.
    return GetArea() | static_cast<std::uint32_t>(GetPort()) << 8 | static_cast<std::uint32_t>(GetStation()) << 16;
}

CDriverAddress CPlcAddrRec::GetDriverAddress() const
{
    CDriverAddress address;
    address.m_Station = GetStation();
    address.m_Area = GetArea();
    address.m_Type = GetType();
    address.m_Start = GetStart();
    return address;
}

// Port, flags and count keep their values, so a new type can change the byte size of the range.
void CPlcAddrRec::SetDriverAddress(const CDriverAddress& a_Address)
{
    m_Bytes[ImageLayout::kAddressStationOffset] = a_Address.m_Station;
    m_Bytes[ImageLayout::kAddressRegIdOffset] = a_Address.m_Area;
    m_Bytes[ImageLayout::kAddressRegTypeOffset] = a_Address.m_Type;
    SetStart(a_Address.m_Start);
}

CValueCodec CPlcAddrRec::GetCodec(bool a_WordSwap) const
{
    // Byte swap and BCD come from the record's flags, but the word exchange must be passed in. The
    // element size is the corrected one, so internal double words convert as 4 bytes.
    return CValueCodec(GetElementSize(), GetByteSize(), IsSwapped(), IsBcd(), a_WordSwap);
}

void CPlcAddrRec::ApplyByteOrder(std::span<std::uint8_t> a_Value, bool a_WordSwap) const
{
    GetCodec(a_WordSwap).ApplyByteOrder(a_Value);
}

void CPlcAddrRec::SwapElementBytes(std::span<std::uint8_t> a_Value) const
{
    GetCodec(false).SwapElementBytes(a_Value);
}

void CPlcAddrRec::DecodeBcd(std::span<std::uint8_t> a_Value) const
{
    GetCodec(false).DecodeBcd(a_Value);
}

bool CPlcAddrRec::EncodeBcd(std::span<std::uint8_t> a_Value) const
{
    return GetCodec(false).EncodeBcd(a_Value);
}

void CPlcAddrRec::DecodeValue(std::span<std::uint8_t> a_Value, bool a_WordSwap) const
{
    GetCodec(a_WordSwap).Decode(a_Value);
}

// Works in place: after success a_Value holds the register form, so keep a copy if the plain value
// is still needed.
bool CPlcAddrRec::EncodeValue(std::span<std::uint8_t> a_Value, bool a_WordSwap) const
{
    return GetCodec(a_WordSwap).Encode(a_Value);
}
