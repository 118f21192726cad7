/*
 * Wires port channels to a fake platform, internal memory and a driver chosen as template
 * parameter, and collects the events the channels raise. A test configures a channel through
 * Port(), hands it addresses from PlcWords or PlcBits, then compares the recorded driver calls and
 * events with what it expects.
 */
#pragma once

// Channels over a scripted driver or the simulated PLC, on the fake platform:
// nothing sleeps and the port threads never start by themselves, so a test
// runs one service pass at a time.

#include "simulator/core/comm/PortChannel.h"
#include "simulator/core/memory/InternalMemory.h"
#include "simulator/core/memory/RetentiveFile.h"
#include "simulator/core/platform/FakePlatform.h"
#include "simulator/core/platform/TickCounter.h"
#include "simulator/core/plc/SimPlc.h"

#include <array>
#include <functional>
#include <type_traits>
#include <vector>

// A COM-port record, written field by field from its layout.
struct SComRecord {
    std::uint8_t m_Port = 0;
    std::uint16_t m_MaxWords = 32;
    std::uint16_t m_MaxBits = 64;
    std::uint8_t m_WordGap = 3;
    std::uint8_t m_BitGap = 8;
    std::uint8_t m_PauseMs = 0;
    std::uint8_t m_FailureLimit = 3;
    std::uint8_t m_CountFailures = 0;
    std::uint8_t m_WantsInit = 0;

    // Starts from 36 zero bytes, so each offset not set below reads as 0. Multi-byte values are
    // stored low byte first: 0x80, 0x25 is 0x2580 = 9600.
    std::array<std::uint8_t, 36> Bytes() const
    {
        std::array<std::uint8_t, 36> b{};
        b[0] = m_Port;
        b[1] = 1;                  // RS485
        b[4] = 0x80, b[5] = 0x25;  // 9600
        b[9] = m_WantsInit;
        b[12] = 0x2C, b[13] = 0x01;  // 300 ms
        b[24] = 1;
        // The cast keeps the low byte and the shift supplies the high one, so 300 words would
        // become 0x2C, 0x01.
        b[26] = static_cast<std::uint8_t>(m_MaxWords), b[27] = static_cast<std::uint8_t>(m_MaxWords >> 8);
        b[28] = static_cast<std::uint8_t>(m_MaxBits), b[29] = static_cast<std::uint8_t>(m_MaxBits >> 8);
        b[30] = m_WordGap;
        b[31] = m_BitGap;
        b[32] = m_PauseMs;
        b[33] = 5;
        b[34] = m_FailureLimit;
        b[35] = m_CountFailures;
        return b;
    }
};

// Answers with a script and notes every call.
class CScriptedDriver : public CPortDriver {
public:
    // Holds copied values rather than the pointers passed to Call, so a test can inspect it after
    // the address and block are gone. A missing address or block is noted as 0; m_HasAddress tells
    // a missing address from start 0.
    struct SCall {
        std::uint8_t m_Operation;
        std::uint8_t m_Port;
        bool m_HasAddress;
        std::uint32_t m_Start;
        std::uint16_t m_Count;
    };

    // The call is noted before the script runs, so m_Count is the count as requested even if
    // m_Answer changes the block. Without a script, m_Result is the answer to every call.
    int Call(const CDriverAddress* a_Address, CDriverBlock* a_Block, const CDriverRequest& a_Request) override
    {
        m_Calls.push_back({a_Request.m_Operation, a_Request.m_Port, a_Address != nullptr,
                           a_Address ? a_Address->m_Start : 0, a_Block ? a_Block->m_Count : std::uint16_t(0)});
        if (m_Answer)
            return m_Answer(a_Address, a_Block, a_Request);
        return m_Result;
    }

    std::vector<SCall> m_Calls;
    int m_Result = kDriverDone;
    std::function<int(const CDriverAddress*, CDriverBlock*, const CDriverRequest&)> m_Answer;
};

// The defaulted comparison lets a test check a whole event list with a single EXPECT_EQ.
struct SEvent {
    int m_Kind;
    std::uint8_t m_Port;
    std::uint8_t m_Station;
    bool operator==(const SEvent&) const = default;
};

template <class Driver>
struct CCommFixtureOf {
    // The event sink captures this, so the fixture has to stay where it was built; a copy would
    // still report into the first object.
    CCommFixtureOf() : m_Driver(MakeDriver()), m_Channels(m_Platform, m_Memory, m_Driver)
    {
        m_Channels.SetEventSink([this](int a_Kind, std::uint8_t a_Port, std::uint8_t a_Station) {
            m_Events.push_back({a_Kind, a_Port, a_Station});
        });
    }

    // Runs while the members are still being initialised, so it may use only m_Platform, which is
    // declared before m_Driver. The constructor form not chosen is discarded at compile time, so a
    // driver needs just one of the two.
    Driver MakeDriver()
    {
        if constexpr (std::is_same_v<Driver, CSimPlc>)
            return Driver(m_Platform);
        else
            return Driver();
    }

    // Overwrites the port in a copy of the record, so the record and the channel agree whatever
    // a_Com held. a_Port must name a channel that exists, as the pointer is used directly.
    CPortChannel& Port(int a_Port, const SComRecord& a_Com = {})
    {
        SComRecord com = a_Com;
        com.m_Port = static_cast<std::uint8_t>(a_Port);
        const auto bytes = com.Bytes();
        CPortChannel& channel = *m_Channels.GetChannel(a_Port);
        channel.SetComRecord(bytes);
        return channel;
    }

    // Declaration order is construction order: memory needs the platform, ticks and retentive
    // file, and the channels need platform, memory and driver. Moving a member up or down can hand
    // out an object not yet built.
    CFakePlatform m_Platform;
    CTickCounter m_Ticks;
    CRetentiveFile m_Retentive;
    CInternalMemory m_Memory{m_Platform, m_Ticks, m_Retentive};
    Driver m_Driver;
    CPortChannels m_Channels;
    std::vector<SEvent> m_Events;
};

using CCommFixture = CCommFixtureOf<CScriptedDriver>;

// Word and bit addresses of a PLC: area 1 words (step 2), area 2 bits.
inline CPlcAddrRec PlcWords(std::uint32_t a_Start, std::uint16_t a_Count, std::uint8_t a_Port = 0,
                            std::uint8_t a_Station = 1, std::uint8_t a_Flags = 0)
{
    // Make takes the count before the start, the reverse of this helper's own parameters.
    return CPlcAddrRec::Make(a_Port, a_Station, 1, 0x22, a_Count, a_Start, a_Flags);
}

inline CPlcAddrRec PlcBits(std::uint32_t a_Start, std::uint16_t a_Count, std::uint8_t a_Port = 0,
                           std::uint8_t a_Station = 1)
{
    return CPlcAddrRec::Make(a_Port, a_Station, 2, 0x00, a_Count, a_Start);
}
