#pragma once

#include "simulator/core/comm/PortDriver.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

class CPlatform;

// The PLC that both serial ports of the simulator talk to: every device
// (area, port, station) has its own zero-initialised 4 GB byte space, made of
// pages created on first touch. Each request takes 100 ms, like a slow serial
// PLC; the switches word LW 246 makes a port answer with timeouts or errors.
class CSimPlc : public CPortDriver {
public:
    static constexpr std::uint32_t kBuckets = 17;
    static constexpr std::uint32_t kPageSize = 4096;
    static constexpr std::uint32_t kPagesPerChunk = 1024;
    static constexpr std::uint32_t kChunks = 1024;
    static constexpr std::uint32_t kRequestDelayMs = 100;

    explicit CSimPlc(CPlatform& a_Platform);
    ~CSimPlc() override;

    int Call(const CDriverAddress* a_Address, CDriverBlock* a_Block, const CDriverRequest& a_Request) override;

    // Direct access for tests and tools, keyed like the driver: area | port << 8 | station << 16.
    void Read(std::uint32_t a_DeviceKey, const CDriverAddress& a_Address, std::uint16_t a_Count, std::uint8_t* a_Data);
    void Write(std::uint32_t a_DeviceKey, const CDriverAddress& a_Address, std::uint16_t a_Count,
               const std::uint8_t* a_Data);
    std::uint32_t GetDeviceCount() const;

    // The result the switches word gives a port, or kDriverDone.
    static int InjectedFault(std::uint16_t a_Switches, std::uint8_t a_Port);

private:
    struct CPage {
        std::array<std::uint8_t, kPageSize> m_Bytes{};
    };
    struct CChunk {
        std::array<std::unique_ptr<CPage>, kPagesPerChunk> m_Pages;
    };
    struct CSimDevice {
        std::uint32_t m_Key = 0;
        std::unique_ptr<CSimDevice> m_Next;
        std::array<std::unique_ptr<CChunk>, kChunks> m_Chunks;
    };

    CSimDevice& FindSimDevice(std::uint32_t a_Key);
    std::uint8_t* GetSimBytePtr(CSimDevice& a_Device, std::uint32_t a_Byte);
    // Copies a_Length bytes at a_Byte (wrapping at 4 GB) page by page.
    void CopyBytes(CSimDevice& a_Device, std::uint32_t a_Byte, std::uint8_t* a_Data, std::uint32_t a_Length,
                   bool a_Write);
    void ReadBits(CSimDevice& a_Device, std::uint32_t a_Start, std::uint16_t a_Count, std::uint8_t* a_Data);
    void WriteBits(CSimDevice& a_Device, std::uint32_t a_Start, std::uint16_t a_Count, const std::uint8_t* a_Data);

    CPlatform& m_Platform;
    // Both port threads share the devices; one lock keeps them from creating
    // the same device or page twice.
    mutable std::mutex m_Lock;
    std::array<std::unique_ptr<CSimDevice>, kBuckets> m_Buckets;
    std::uint32_t m_DeviceCount = 0;
};
