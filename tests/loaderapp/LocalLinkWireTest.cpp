/*
 * Checks the message framing in both directions against bytes written by hand. TakeMessage cuts
 * one whole message off the front of a receive buffer, or leaves the buffer alone, and Send writes
 * the same layout to a device. The USB id list is checked as a payload, encoded and decoded.
 */
#include "loader/app/LocalLinkWire.h"

#include <QBuffer>

#include <gtest/gtest.h>

// Messages are code | length (16 bit, low first) | payload.
TEST(LocalLinkWire, TakesWholeMessagesOnly)
{
    struct Case {
        const char* m_Name;
        QByteArray m_Stream;
        bool m_Whole;
        bool m_Broken;
        std::uint8_t m_Code;
        QByteArray m_Payload;
        int m_LeftOver;
    };
    // The byte counts are given because the literals contain zero bytes. In the fifth message
    // length 2 makes 3 + 2 = 5 bytes, so 2 of the 7 stay.
    const Case cases[] = {
        {"header not complete", QByteArray("W\x02", 2), false, false, 0, {}, 2},
        {"payload not complete", QByteArray("W\x03\x00\x01\x02", 5), false, false, 0, {}, 5},
        {"empty payload", QByteArray("C\x00\x00", 3), true, false, 'C', {}, 0},
        {"one and the start of the next", QByteArray("\x01\x02\x00\xAA\xBB\x00\x05", 7), true, false, 1,
         QByteArray("\xAA\xBB", 2), 2},
        {"length beyond any payload", QByteArray("R\x01\x20", 3), false, true, 0, {}, 3},  // 0x2001 > 8192
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        QByteArray buffer = c.m_Stream;
        // Starts as true so that a call which leaves the flag unset fails the cases expecting
        // false.
        bool broken = true;
        const auto message = LocalLinkWire::TakeMessage(buffer, broken);
        EXPECT_EQ(message.has_value(), c.m_Whole);
        EXPECT_EQ(broken, c.m_Broken);
        if (message) {
            EXPECT_EQ(message->m_Code, c.m_Code);
            EXPECT_EQ(message->m_Payload, c.m_Payload);
        }
        EXPECT_EQ(buffer.size(), c.m_LeftOver);
    }
}

TEST(LocalLinkWire, SendsCodeLengthAndPayload)
{
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    // Two ids of four bytes each give length 8; 0x1209 goes out as 09 12.
    ASSERT_TRUE(LocalLinkWire::Send(device, 'O', LocalLinkWire::EncodeUsbIds({{0x1209, 0x0001}, {0xABCD, 0x1234}})));
    EXPECT_EQ(device.data(), QByteArray("O\x08\x00\x09\x12\x01\x00\xCD\xAB\x34\x12", 11));
    // One byte above the limit must be refused.
    EXPECT_FALSE(LocalLinkWire::Send(device, 'W', QByteArray(LocalLinkWire::kMaxPayload + 1, '\0')));

    // Ids decode back; a trailing partial pair is dropped.
    const auto ids = LocalLinkWire::DecodeUsbIds(QByteArray("\x09\x12\x01\x00\xCD", 5));
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], (CUsbId{0x1209, 0x0001}));
}
