#pragma once

#include "simulator/core/comm/PlcAddrRec.h"

#include <cstdint>

class CInternalMemory;

// Driver results.
enum EDriverResult : int {
    kDriverDone = 0,
    kDriverTimeout = 2,
    kDriverError = 3,
};

// Driver operations.
enum EDriverOperation : std::uint8_t {
    kDriverRead = 0,
    kDriverWrite = 1,
    kDriverInitialise = 2,
    kDriverStart = 3,
};

// One block of a transfer: count in elements (bits for a bit address) and its data.
struct CDriverBlock {
    std::uint16_t m_Count = 0;
    std::uint8_t* m_Data = nullptr;
};

// What the channel tells the driver about the request and the port.
struct CDriverRequest {
    std::uint8_t m_Port = 0;
    std::uint8_t m_Operation = kDriverRead;
    std::uint8_t m_SerialType = 0;         // COM record byte 1
    std::uint32_t m_Baud = 0;              // COM record +4
    std::uint32_t m_CommTimeout = 0;       // +12
    std::uint32_t m_ProtocolTimeout1 = 0;  // +16
    std::uint32_t m_ProtocolTimeout2 = 0;  // +20
    std::uint16_t m_Station = 0;           // +24
    const CInternalMemory* m_Memory = nullptr;
};

// The driver of a port. Called on the port's thread only, outside the
// channel lock; both ports may call one driver at the same time.
class CPortDriver {
public:
    virtual ~CPortDriver() = default;
    // Without address or block (initialise, start) only the request counts.
    virtual int Call(const CDriverAddress* a_Address, CDriverBlock* a_Block, const CDriverRequest& a_Request) = 0;
};
