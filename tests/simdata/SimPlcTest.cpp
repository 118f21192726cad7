#include "simulator/core/memory/InternalMemory.h"
#include "simulator/core/memory/RetentiveFile.h"
#include "simulator/core/platform/FakePlatform.h"
#include "simulator/core/platform/TickCounter.h"
#include "simulator/core/plc/SimPlc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct CPlcFixture {
    CFakePlatform m_Platform;
    CTickCounter m_Ticks;
    CRetentiveFile m_Retentive;
    CInternalMemory m_Memory{m_Platform, m_Ticks, m_Retentive};
    CSimPlc m_Plc{m_Platform};

    int Call(std::uint8_t a_Port, std::uint8_t a_Operation, std::uint8_t a_Area, std::uint8_t a_Type,
             std::uint32_t a_Start, Bytes& a_Data, std::uint16_t a_Count, std::uint8_t a_Station = 1)
    {
        CDriverAddress address;
        address.m_Station = a_Station;
        address.m_Area = a_Area;
        address.m_Type = a_Type;
        address.m_Start = a_Start;
        CDriverBlock block{a_Count, a_Data.data()};
        CDriverRequest request;
        request.m_Port = a_Port;
        request.m_Operation = a_Operation;
        request.m_Memory = &m_Memory;
        return m_Plc.Call(&address, &block, request);
    }
};

TEST(SimPlc, EveryRequestTakesItsDelayThroughThePlatform)
{
    CPlcFixture f;
    Bytes data(4, 0xEE);
    EXPECT_EQ(f.Call(0, kDriverRead, 1, 0x22, 100, data, 2), kDriverDone);
    EXPECT_EQ(data, Bytes(4, 0));  // never written: zero
    EXPECT_EQ(f.m_Platform.m_SleptMs, 100u);
    EXPECT_EQ(f.m_Platform.m_Sleeps, 1);

    // Initialise and start carry no address: timeout, after the same delay.
    CDriverRequest start;
    start.m_Operation = kDriverStart;
    EXPECT_EQ(f.m_Plc.Call(nullptr, nullptr, start), kDriverTimeout);
    EXPECT_EQ(f.m_Platform.m_SleptMs, 200u);
}

TEST(SimPlc, DevicesAreAreaPortAndStation)
{
    CPlcFixture f;
    Bytes word{0x34, 0x12};
    ASSERT_EQ(f.Call(0, kDriverWrite, 1, 0x22, 50, word, 1), kDriverDone);
    // Word 50 of a word area is byte 100 of its device; a byte area of the
    // same station, another station and the other port are other devices.
    struct Case {
        const char* what;
        std::uint8_t port, area, type;
        std::uint32_t start;
        std::uint8_t station;
        Bytes expected;
    };
    const Case cases[] = {
        {"the word itself", 0, 1, 0x22, 50, 1, {0x34, 0x12}},
        {"bytes of the same device", 0, 1, 0x11, 100, 1, {0x34, 0x12}},
        {"byte area of the station", 0, 9, 0x11, 100, 1, {0, 0}},
        {"another station", 0, 1, 0x22, 50, 2, {0, 0}},
        {"the other port", 1, 1, 0x22, 50, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes data(2, 0xEE);
        EXPECT_EQ(f.Call(c.port, kDriverRead, c.area, c.type, c.start, data, c.type == 0x11 ? 2 : 1, c.station),
                  kDriverDone);
        EXPECT_EQ(data, c.expected);
    }
    EXPECT_EQ(f.m_Plc.GetDeviceCount(), 4u);
}

TEST(SimPlc, RangesCrossPagesAndChunks)
{
    CPlcFixture f;
    // 8 bytes around the first page boundary and around the first chunk boundary.
    for (std::uint32_t byte : {4092u, 4u * 1024 * 1024 - 4}) {
        Bytes data{1, 2, 3, 4, 5, 6, 7, 8};
        ASSERT_EQ(f.Call(0, kDriverWrite, 1, 0x11, byte, data, 8), kDriverDone);
        Bytes back(8);
        ASSERT_EQ(f.Call(0, kDriverRead, 1, 0x11, byte, back, 8), kDriverDone);
        EXPECT_EQ(back, data);
    }
    // The last bytes of the 4 GB space wrap to its first.
    Bytes data{9, 8, 7, 6};
    ASSERT_EQ(f.Call(0, kDriverWrite, 1, 0x11, 0xFFFFFFFE, data, 4), kDriverDone);
    Bytes start(2);
    ASSERT_EQ(f.Call(0, kDriverRead, 1, 0x11, 0, start, 2), kDriverDone);
    EXPECT_EQ(start, (Bytes{7, 6}));
}

TEST(SimPlc, BitAccess)
{
    CPlcFixture f;
    Bytes ones{0xFF, 0xFF};
    ASSERT_EQ(f.Call(0, kDriverWrite, 2, 0x11, 0, ones, 2), kDriverDone);
    // Three bits at bit 6: bits 6-7 of byte 0 and bit 0 of byte 1 only.
    Bytes three{0x02};  // 0, 1, 0
    ASSERT_EQ(f.Call(0, kDriverWrite, 2, 0x00, 6, three, 3), kDriverDone);
    Bytes bytes(2);
    ASSERT_EQ(f.Call(0, kDriverRead, 2, 0x11, 0, bytes, 2), kDriverDone);
    EXPECT_EQ(bytes, (Bytes{0xBF, 0xFE}));
    // A read shifts the bits down and clears those above the count.
    Bytes bits(2, 0xEE);
    ASSERT_EQ(f.Call(0, kDriverRead, 2, 0x00, 5, bits, 10), kDriverDone);
    // Bits 5..14: 1 (5), 0 (6), 1 (7), 0 (8), 1 ... 1 (14).
    EXPECT_EQ(bits, (Bytes{0xF5, 0x03}));
}

TEST(SimPlc, SwitchesWordInjectsFaults)
{
    struct Case {
        std::uint16_t switches;
        std::uint8_t port;
        int result;
    };
    const Case cases[] = {
        {0x00, 0, kDriverDone},    {0x04, 0, kDriverTimeout}, {0x08, 0, kDriverError},
        {0x0C, 0, kDriverTimeout}, {0x0C, 1, kDriverDone},    {0x10, 1, kDriverTimeout},
        {0x20, 1, kDriverError},   {0x30, 0, kDriverDone},    {0x3C, 1, kDriverTimeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        CPlcFixture f;
        f.m_Memory.SetWord(CInternalMemory::kSwitchesWord, c.switches);
        Bytes data{1, 2};
        EXPECT_EQ(f.Call(c.port, kDriverWrite, 1, 0x22, 0, data, 1), c.result);
        // A fault answers at once and leaves the memory alone.
        EXPECT_EQ(f.m_Platform.m_SleptMs, c.result == kDriverDone ? 100u : 0u);
        EXPECT_EQ(f.m_Plc.GetDeviceCount(), c.result == kDriverDone ? 1u : 0u);
    }
}

}  // namespace
