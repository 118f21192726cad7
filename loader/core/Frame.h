#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Frames of the download protocol, in both directions:
//   5A A5 | length L (16 bit, whole frame) | command | payload | sum of bytes 0..L-2
namespace DownloadFrame {

inline constexpr std::uint8_t kStart0 = 0x5A;
inline constexpr std::uint8_t kStart1 = 0xA5;
inline constexpr std::size_t kLengthOffset = 2;
inline constexpr std::size_t kCommandOffset = 4;
inline constexpr std::size_t kPayloadOffset = 5;
// Start bytes, length, command and checksum around the payload.
inline constexpr std::size_t kOverhead = 6;
// Replies carry the status right behind the echoed command.
inline constexpr std::size_t kStatusOffset = 5;
inline constexpr std::size_t kMinReplyLength = kStatusOffset + 2;
// Fewer bytes than this are never a frame.
inline constexpr std::size_t kMinTransfer = 5;

// The request: start bytes, L = payload + 6, command, payload, checksum.
std::vector<std::uint8_t> Encode(std::uint8_t a_Command, const std::uint8_t* a_Payload, std::size_t a_PayloadSize);
inline std::vector<std::uint8_t> Encode(std::uint8_t a_Command, const std::vector<std::uint8_t>& a_Payload)
{
    return Encode(a_Command, a_Payload.data(), a_Payload.size());
}

// The length field of a frame already known to hold 4 bytes; 0 counts as 1.
std::size_t Length(const std::uint8_t* a_Frame);

// The check a link makes on a received transfer of a_Received bytes: more than
// 4 bytes, no shorter than its length field, and a matching checksum. The start
// bytes are not compared.
bool IsValid(const std::uint8_t* a_Frame, std::size_t a_Received);

}  // namespace DownloadFrame

// Sum of a_Count bytes modulo 256; 0 for none.
std::uint8_t Checksum8(const std::uint8_t* a_Data, std::uint16_t a_Count);
