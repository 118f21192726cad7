#pragma once

#include "loader/core/Link.h"

#include <QByteArray>
#include <QIODevice>

#include <cstdint>
#include <optional>
#include <vector>

// The calls of a link carried over a local socket, for trying the tool
// against a test panel without hardware. Each message is
//   code (1 byte) | payload length (16 bit, low byte first) | payload
// A request's code names the call; a reply's code is 1 for success, 0 for failure.
namespace LocalLinkWire {

enum ECall : std::uint8_t {
    CallOpen = 'O',  // payload: the configured VID:PID pairs; reply payload: the open result (1 byte)
    CallClose = 'C',
    CallWrite = 'W',  // payload: units (1 byte), then the frame
    CallRead = 'R',   // payload: units (1 byte), buffer size (16 bit); reply payload: the frame
};

struct CMessage {
    std::uint8_t m_Code = 0;
    QByteArray m_Payload;
};

// A payload is never longer than this; anything longer is a broken peer.
inline constexpr int kMaxPayload = 8192;

// 16-bit words, low byte first; WordAt needs two bytes at a_Offset.
void AppendWord(QByteArray& a_Bytes, std::uint16_t a_Word);
std::uint16_t WordAt(const QByteArray& a_Bytes, qsizetype a_Offset);

// VID:PID pairs as 4 bytes each, low bytes first.
QByteArray EncodeUsbIds(const std::vector<CUsbId>& a_Ids);
std::vector<CUsbId> DecodeUsbIds(const QByteArray& a_Payload);

bool Send(QIODevice& a_Device, std::uint8_t a_Code, const QByteArray& a_Payload);
// Takes one whole message out of a_Buffer when it holds one; sets a_Broken
// on a length no peer of ours would send.
std::optional<CMessage> TakeMessage(QByteArray& a_Buffer, bool& a_Broken);

}  // namespace LocalLinkWire
