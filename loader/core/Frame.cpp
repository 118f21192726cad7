/*
 * Builds request frames and checks received ones with the same 8-bit sum over all bytes but the
 * last. IsValid() relies on Length() to find the checksum byte.
 */
#include "loader/core/Frame.h"

#include "package/ByteOrder.h"

std::uint8_t Checksum8(const std::uint8_t* a_Data, std::uint16_t a_Count)
{
    std::uint8_t sum = 0;
    for (std::uint16_t i = 0; i < a_Count; ++i)
        sum = static_cast<std::uint8_t>(sum + a_Data[i]);
    return sum;
}

namespace DownloadFrame {

std::vector<std::uint8_t> Encode(std::uint8_t a_Command, const std::uint8_t* a_Payload, std::size_t a_PayloadSize)
{
    const std::size_t length = a_PayloadSize + kOverhead;
    std::vector<std::uint8_t> frame(length);
    frame[0] = kStart0;
    frame[1] = kStart1;
    // The field has 16 bits, so a payload may hold at most 65535 - 6 = 65529 bytes.
    LittleEndian::Put16(&frame[kLengthOffset], static_cast<std::uint16_t>(length));
    frame[kCommandOffset] = a_Command;
    for (std::size_t i = 0; i < a_PayloadSize; ++i)
        frame[kPayloadOffset + i] = a_Payload[i];
    // Command 1 without payload gives 5A A5 06 00 01, whose sum 0x106 is cut to 06.
    frame[length - 1] = Checksum8(frame.data(), static_cast<std::uint16_t>(length - 1));
    return frame;
}

std::size_t Length(const std::uint8_t* a_Frame)
{
    const std::size_t length = LittleEndian::Get16(a_Frame + kLengthOffset);
    // Counting 0 as 1 keeps length - 1 in IsValid() from wrapping below zero.
    return length == 0 ? 1 : length;
}

bool IsValid(const std::uint8_t* a_Frame, std::size_t a_Received)
{
    if (a_Received < kMinTransfer)
        return false;
    const std::size_t length = Length(a_Frame);
    // Extra bytes behind the frame are accepted and ignored.
    if (length > a_Received)
        return false;
    return a_Frame[length - 1] == Checksum8(a_Frame, static_cast<std::uint16_t>(length - 1));
}

}  // namespace DownloadFrame
