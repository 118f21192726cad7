/*
 * Fills, patches and reads back byte arrays. Appending goes through the room helpers of the
 * header, while the readers share Take, which checks the range and moves the cursor, so they only
 * have to assemble the bytes.
 */
#include "model/compiler/ByteArrayWriter.h"

#include <cstring>

namespace {
// Takes a_Size bytes at the cursor, or none (the cursor then goes to the end).
const uchar* Take(const QByteArray& a_Array, qsizetype& a_Cursor, qsizetype a_Size)
{
    // Subtracting from the size avoids an overflow in cursor plus size. In a 5-byte array a 4-byte
    // read at 2 fails, as 2 > 1; in a 3-byte array the limit is -1 and even cursor 0 fails.
    if (a_Cursor < 0 || a_Cursor > a_Array.size() - a_Size) {
        a_Cursor = a_Array.size();
        return nullptr;
    }
    const uchar* bytes = reinterpret_cast<const uchar*>(a_Array.constData()) + a_Cursor;
    a_Cursor += a_Size;
    return bytes;
}
}  // namespace

void AppendBytesRepeated(QByteArray& a_Array, const void* a_Data, qsizetype a_Count, qsizetype a_Times)
{
    if (a_Count <= 0 || a_Times <= 0)
        return;
    // Room for all copies is made at once, so the pointer stays valid throughout the loop; the
    // size changes only in CommitRoom.
    char* at = RoomAtEnd(a_Array, a_Count * a_Times);
    for (qsizetype i = 0; i < a_Times; ++i, at += a_Count)
        std::memcpy(at, a_Data, size_t(a_Count));
    CommitRoom(a_Array, a_Count * a_Times);
}

void WriteBytesAt(QByteArray& a_Array, qsizetype a_Offset, const void* a_Data, qsizetype a_Count)
{
    if (a_Offset < 0 || a_Count <= 0)
        return;
    // Writing 4 bytes at offset 8 of a 6-byte array makes it 12 long, with bytes 6 and 7 zero.
    if (a_Array.size() < a_Offset + a_Count)
        a_Array.resize(a_Offset + a_Count, '\0');
    std::memcpy(a_Array.data() + a_Offset, a_Data, size_t(a_Count));
}

void AppendWordBigEndian(QByteArray& a_Array, quint16 a_Value)
{
    const char bytes[2] = {char(a_Value >> 8), char(a_Value)};
    AppendBytes(a_Array, bytes, 2);
}

void AppendDWordBigEndian(QByteArray& a_Array, quint32 a_Value)
{
    const char bytes[4] = {char(a_Value >> 24), char(a_Value >> 16), char(a_Value >> 8), char(a_Value)};
    AppendBytes(a_Array, bytes, 4);
}

quint8 ReadSingleByte(const QByteArray& a_Array, qsizetype& a_Cursor)
{
    const uchar* bytes = Take(a_Array, a_Cursor, 1);
    return bytes ? bytes[0] : 0;
}

quint16 ReadWordBigEndian(const QByteArray& a_Array, qsizetype& a_Cursor)
{
    const uchar* bytes = Take(a_Array, a_Cursor, 2);
    return bytes ? quint16(bytes[0] << 8 | bytes[1]) : 0;
}

quint32 ReadDWordBigEndian(const QByteArray& a_Array, qsizetype& a_Cursor)
{
    const uchar* bytes = Take(a_Array, a_Cursor, 4);
    // The top byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 does
    // not fit in an int.
    return bytes ? quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3] : 0;
}

bool ByteArrayEquals(const void* a_Data, qsizetype a_Length, const QByteArray& a_Array)
{
    if (a_Array.size() != a_Length)
        return false;
    // Two empty ranges are equal without calling memcmp, so a_Data may be null when a_Length is 0.
    return a_Length == 0 || std::memcmp(a_Data, a_Array.constData(), size_t(a_Length)) == 0;
}
