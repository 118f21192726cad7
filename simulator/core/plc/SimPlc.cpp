/*
 * Answers driver requests from sparse simulated memory. Call first checks the fault switches, then
 * waits, builds a device key and passes the block to Read or Write. Those take the lock, find or
 * create the device, and move whole elements through CopyBytes or packed bits through ReadBits and
 * WriteBits. The private helpers take no lock themselves and count on Read or Write holding it.
 * Devices, chunks and pages appear on first access, reads included, and stay until the PLC is
 * destroyed.
 */
#include "simulator/core/plc/SimPlc.h"

#include "simulator/core/lcd/BitRoutines.h"
#include "simulator/core/memory/InternalMemory.h"
#include "simulator/core/platform/Platform.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// LW 246 bit -> port and result.
struct CFaultSwitch {
    unsigned m_Bit;
    std::uint8_t m_Port;
    int m_Result;
};
// The first matching row wins, so with both bits of a port set (0x0C for port 0) the timeout is
// reported.
constexpr CFaultSwitch kFaultSwitches[] = {
    {2, 0, kDriverTimeout},
    {3, 0, kDriverError},
    {4, 1, kDriverTimeout},
    {5, 1, kDriverError},
};

}  // namespace

CSimPlc::CSimPlc(CPlatform& a_Platform) : m_Platform(a_Platform) {}

CSimPlc::~CSimPlc()
{
    // Unchain iteratively: a long chain must not recurse through the destructors.
    for (auto& bucket : m_Buckets)
        while (bucket)
            bucket = std::move(bucket->m_Next);
}

int CSimPlc::InjectedFault(std::uint16_t a_Switches, std::uint8_t a_Port)
{
    for (const CFaultSwitch& fault : kFaultSwitches)
        if ((a_Switches >> fault.m_Bit & 1) && fault.m_Port == a_Port)
            return fault.m_Result;
    return kDriverDone;
}

int CSimPlc::Call(const CDriverAddress* a_Address, CDriverBlock* a_Block, const CDriverRequest& a_Request)
{
    const std::uint16_t switches = a_Request.m_Memory ? a_Request.m_Memory->GetWord(CInternalMemory::kSwitchesWord) : 0;
    // This test relies on kDriverDone being 0 and the fault results being non-zero. A fault
    // returns before the delay and leaves the block untouched.
    if (const int fault = InjectedFault(switches, a_Request.m_Port))
        return fault;
    m_Platform.Sleep(kRequestDelayMs);
    if (!a_Address || !a_Block || !a_Block->m_Data)
        return kDriverTimeout;
    // Area 2, port 1, station 3 gives the key 0x30102, so the same address on the other port or
    // another station reaches separate memory.
    const std::uint32_t key = a_Address->m_Area | static_cast<std::uint32_t>(a_Request.m_Port) << 8 |
                              static_cast<std::uint32_t>(a_Address->m_Station) << 16;
    if (a_Request.m_Operation == kDriverRead)
        Read(key, *a_Address, a_Block->m_Count, a_Block->m_Data);
    else if (a_Request.m_Operation == kDriverWrite)
        Write(key, *a_Address, a_Block->m_Count, a_Block->m_Data);
    else
        return kDriverTimeout;
    return kDriverDone;
}

void CSimPlc::Read(std::uint32_t a_DeviceKey, const CDriverAddress& a_Address, std::uint16_t a_Count,
                   std::uint8_t* a_Data)
{
    std::lock_guard guard(m_Lock);
    CSimDevice& device = FindSimDevice(a_DeviceKey);
    // Bit addresses count single bits; others are scaled to a byte position, so start 10 with an
    // address step of 2 begins at byte 20.
    if (a_Address.IsBit())
        ReadBits(device, a_Address.m_Start, a_Count, a_Data);
    else
        CopyBytes(device, a_Address.m_Start * a_Address.GetAddressStep(), a_Data, a_Count * a_Address.GetElementSize(),
                  false);
}

void CSimPlc::Write(std::uint32_t a_DeviceKey, const CDriverAddress& a_Address, std::uint16_t a_Count,
                    const std::uint8_t* a_Data)
{
    std::lock_guard guard(m_Lock);
    CSimDevice& device = FindSimDevice(a_DeviceKey);
    // The const_cast below holds because CopyBytes only reads from a_Data when a_Write is true.
    if (a_Address.IsBit())
        WriteBits(device, a_Address.m_Start, a_Count, a_Data);
    else
        CopyBytes(device, a_Address.m_Start * a_Address.GetAddressStep(), const_cast<std::uint8_t*>(a_Data),
                  a_Count * a_Address.GetElementSize(), true);
}

std::uint32_t CSimPlc::GetDeviceCount() const
{
    std::lock_guard guard(m_Lock);
    return m_DeviceCount;
}

CSimPlc::CSimDevice& CSimPlc::FindSimDevice(std::uint32_t a_Key)
{
    // Each bucket heads a linked chain; key 0x30102 falls into bucket 6. Devices are not moved or
    // removed before destruction, so the returned reference stays valid.
    std::unique_ptr<CSimDevice>& bucket = m_Buckets[a_Key % kBuckets];
    for (CSimDevice* device = bucket.get(); device; device = device->m_Next.get())
        if (device->m_Key == a_Key)
            return *device;
    auto device = std::make_unique<CSimDevice>();
    device->m_Key = a_Key;
    // The old chain must move behind the new device before the bucket is overwritten, or its
    // devices would be lost.
    device->m_Next = std::move(bucket);
    bucket = std::move(device);
    ++m_DeviceCount;
    return *bucket;
}

std::uint8_t* CSimPlc::GetSimBytePtr(CSimDevice& a_Device, std::uint32_t a_Byte)
{
    // A chunk spans 4 MB, and 1,024 of them cover all 32-bit addresses, so the index cannot run
    // out of range. Byte 0x401234 lies in chunk 1, page 1, offset 0x234.
    std::unique_ptr<CChunk>& chunk = a_Device.m_Chunks[a_Byte / (kPageSize * kPagesPerChunk)];
    if (!chunk)
        chunk = std::make_unique<CChunk>();
    std::unique_ptr<CPage>& page = chunk->m_Pages[a_Byte / kPageSize % kPagesPerChunk];
    if (!page)
        page = std::make_unique<CPage>();
    return page->m_Bytes.data() + a_Byte % kPageSize;
}

void CSimPlc::CopyBytes(CSimDevice& a_Device, std::uint32_t a_Byte, std::uint8_t* a_Data, std::uint32_t a_Length,
                        bool a_Write)
{
    while (a_Length > 0) {
        // A piece ends at the page boundary, since neighbouring pages are separate allocations: 10
        // bytes at 4090 are copied as 6 and then 4.
        const std::uint32_t piece = std::min(a_Length, kPageSize - a_Byte % kPageSize);
        std::uint8_t* bytes = GetSimBytePtr(a_Device, a_Byte);
        if (a_Write)
            std::memcpy(bytes, a_Data, piece);
        else
            std::memcpy(a_Data, bytes, piece);
        a_Byte += piece;  // wraps at the end of the 4 GB space
        a_Data += piece;
        a_Length -= piece;
    }
}

void CSimPlc::ReadBits(CSimDevice& a_Device, std::uint32_t a_Start, std::uint16_t a_Count, std::uint8_t* a_Data)
{
    if (a_Count == 0)
        return;
    const std::uint32_t shift = a_Start % 8;
    // Ten bits from bit 13 have shift 5 and touch 2 bytes, starting at byte 1.
    const std::uint32_t covered = (shift + a_Count + 7) / 8;
    // The extra zero byte keeps bytes[i + 1] in range for the last output byte.
    std::vector<std::uint8_t> bytes(covered + 1, 0);
    CopyBytes(a_Device, a_Start / 8, bytes.data(), covered, false);
    const std::uint32_t out = (a_Count + 7u) / 8;
    // Each output byte joins the high bits of one source byte with the low bits of the next, so
    // the first requested bit lands in bit 0.
    for (std::uint32_t i = 0; i < out; ++i)
        a_Data[i] = static_cast<std::uint8_t>((bytes[i] >> shift | bytes[i + 1] << (8 - shift)) & 0xFF);
    // Clears the bits beyond the count: for 10 bits the second byte keeps only its low two.
    if (a_Count % 8)
        a_Data[out - 1] &= static_cast<std::uint8_t>((1u << (a_Count % 8)) - 1);
}

void CSimPlc::WriteBits(CSimDevice& a_Device, std::uint32_t a_Start, std::uint16_t a_Count, const std::uint8_t* a_Data)
{
    if (a_Count == 0)
        return;
    const std::uint32_t shift = a_Start % 8;
    const std::uint32_t covered = (shift + a_Count + 7) / 8;
    std::vector<std::uint8_t> bytes(covered, 0);
    // The touched bytes are read first so that bits beside the range, in the first and last byte,
    // survive the write-back. The lock held by Write keeps the other port from changing them in
    // between.
    CopyBytes(a_Device, a_Start / 8, bytes.data(), covered, false);
    CopyBits(std::span(a_Data, (a_Count + 7u) / 8), 0, bytes, shift, a_Count);
    CopyBytes(a_Device, a_Start / 8, bytes.data(), covered, true);
}
