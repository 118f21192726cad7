/*
 * Turns link calls into length-prefixed byte messages and back. Send frames a code and its payload
 * in one write; TakeMessage cuts a whole message from the front of a buffer that the caller fills
 * as bytes arrive. Both directions share the word helpers, so the byte order is settled in one
 * place.
 */
#include "loader/app/LocalLinkWire.h"

namespace LocalLinkWire {

namespace {

constexpr int kHeaderSize = 3;

}  // namespace

void AppendWord(QByteArray& a_Bytes, std::uint16_t a_Word)
{
    a_Bytes.append(char(a_Word & 0xFF));
    a_Bytes.append(char(a_Word >> 8));
}

std::uint16_t WordAt(const QByteArray& a_Bytes, qsizetype a_Offset)
{
    // Through uint8_t first, since char may be signed: a low byte of 0x80 would otherwise
    // sign-extend over the high byte.
    return std::uint16_t(std::uint8_t(a_Bytes[a_Offset]) | (std::uint8_t(a_Bytes[a_Offset + 1]) << 8));
}

QByteArray EncodeUsbIds(const std::vector<CUsbId>& a_Ids)
{
    QByteArray bytes;
    for (const CUsbId& id : a_Ids) {
        AppendWord(bytes, id.m_Vendor);
        AppendWord(bytes, id.m_Product);
    }
    return bytes;
}

std::vector<CUsbId> DecodeUsbIds(const QByteArray& a_Payload)
{
    std::vector<CUsbId> ids;
    // A tail of fewer than four bytes is dropped, so 10 bytes give two ids.
    for (qsizetype at = 0; at + 4 <= a_Payload.size(); at += 4)
        ids.push_back({WordAt(a_Payload, at), WordAt(a_Payload, at + 2)});
    return ids;
}

bool Send(QIODevice& a_Device, std::uint8_t a_Code, const QByteArray& a_Payload)
{
    if (a_Payload.size() > kMaxPayload)
        return false;
    QByteArray message;
    message.append(char(a_Code));
    AppendWord(message, std::uint16_t(a_Payload.size()));
    message.append(a_Payload);
    return a_Device.write(message) == message.size();
}

std::optional<CMessage> TakeMessage(QByteArray& a_Buffer, bool& a_Broken)
{
    a_Broken = false;
    if (a_Buffer.size() < kHeaderSize)
        return std::nullopt;
    const int length = WordAt(a_Buffer, 1);
    if (length > kMaxPayload) {
        a_Broken = true;
        return std::nullopt;
    }
    // The buffer stays untouched until the message is whole: length 5 needs 8 bytes.
    if (a_Buffer.size() < kHeaderSize + length)
        return std::nullopt;
    CMessage message{std::uint8_t(a_Buffer[0]), a_Buffer.mid(kHeaderSize, length)};
    a_Buffer.remove(0, kHeaderSize + length);
    return message;
}

}  // namespace LocalLinkWire
