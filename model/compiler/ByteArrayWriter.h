#pragma once
// Writing the download image: records are appended to one growing byte array,
// little-endian, with DWORD placeholders patched once the record they point
// to has been placed. The big-endian pair serves only the picture element's
// archive record.
//
//     const qsizetype slot = image.size();
//     AppendBytesRepeated(image, kZeroDWord, 4, 2);   // two placeholders
//     PadTo4(image);
//     WriteDWordAt(image, slot, quint32(image.size()));
//     AppendWord(image, 0xFFFF);
#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

inline constexpr char kZeroDWord[4] = {0, 0, 0, 0};

// Makes room for a_Count more bytes (and the terminating zero) at the end of
// an unshared buffer, growing it geometrically, and returns where they go.
// The size is left alone. A compile appends every field of every record, and
// resize()/append() are out of line.
inline char* RoomAtEnd(QByteArray& a_Array, qsizetype a_Count)
{
    QByteArray::DataPointer& buffer = a_Array.data_ptr();
    if (buffer.needsDetach() || buffer.freeSpaceAtEnd() <= a_Count)
        a_Array.reserve(std::max(2 * a_Array.capacity(), a_Array.size() + a_Count + 1));
    return a_Array.data_ptr().data() + a_Array.size();
}
// Takes a_Count bytes written into the room as part of the array.
inline void CommitRoom(QByteArray& a_Array, qsizetype a_Count)
{
    QByteArray::DataPointer& buffer = a_Array.data_ptr();
    buffer.size += a_Count;
    buffer.data()[buffer.size] = '\0';
}

// Appends a_Count bytes from a_Data, which must not point into a_Array.
inline void AppendBytes(QByteArray& a_Array, const void* a_Data, qsizetype a_Count)
{
    if (a_Count <= 0)
        return;
    std::memcpy(RoomAtEnd(a_Array, a_Count), a_Data, size_t(a_Count));
    CommitRoom(a_Array, a_Count);
}
// Appends the same a_Count bytes a_Times times.
void AppendBytesRepeated(QByteArray& a_Array, const void* a_Data, qsizetype a_Count, qsizetype a_Times);
// Overwrites a_Count bytes at a_Offset; the array grows (zero-filled up to
// a_Offset) when the range passes its end. A negative offset writes nothing.
void WriteBytesAt(QByteArray& a_Array, qsizetype a_Offset, const void* a_Data, qsizetype a_Count);
// Appends zero bytes up to the next multiple of 4 (nothing when already there).
inline void PadTo4(QByteArray& a_Array)
{
    const qsizetype rest = a_Array.size() % 4;
    if (rest != 0)
        AppendBytes(a_Array, kZeroDWord, 4 - rest);
}

inline void AppendSingleByte(QByteArray& a_Array, quint8 a_Value)
{
    AppendBytes(a_Array, &a_Value, 1);
}
// Little-endian, as every record of the image.
inline void AppendWord(QByteArray& a_Array, quint16 a_Value)
{
    const char bytes[2] = {char(a_Value), char(a_Value >> 8)};
    AppendBytes(a_Array, bytes, 2);
}
inline void AppendDWord(QByteArray& a_Array, quint32 a_Value)
{
    const char bytes[4] = {char(a_Value), char(a_Value >> 8), char(a_Value >> 16), char(a_Value >> 24)};
    AppendBytes(a_Array, bytes, 4);
}
// Patches a little-endian DWORD at a_Offset (a placeholder), as WriteBytesAt.
// Inline for a placeholder inside the array: every record has one.
inline void WriteDWordAt(QByteArray& a_Array, qsizetype a_Offset, quint32 a_Value)
{
    const char bytes[4] = {char(a_Value), char(a_Value >> 8), char(a_Value >> 16), char(a_Value >> 24)};
    if (a_Offset >= 0 && a_Offset <= a_Array.size() - 4)
        std::memcpy(a_Array.data() + a_Offset, bytes, 4);
    else
        WriteBytesAt(a_Array, a_Offset, bytes, 4);
}

// Most significant byte first.
void AppendWordBigEndian(QByteArray& a_Array, quint16 a_Value);
void AppendDWordBigEndian(QByteArray& a_Array, quint32 a_Value);

// Read at a_Cursor and advance it by 1, 2 or 4. A read that does not fit in
// the array (or a cursor outside it) reads nothing, returns 0 and leaves the
// cursor at the array's end, so a reading loop always ends.
quint8 ReadSingleByte(const QByteArray& a_Array, qsizetype& a_Cursor);
quint16 ReadWordBigEndian(const QByteArray& a_Array, qsizetype& a_Cursor);
quint32 ReadDWordBigEndian(const QByteArray& a_Array, qsizetype& a_Cursor);

// True when a_Array holds exactly a_Length bytes equal to a_Data.
bool ByteArrayEquals(const void* a_Data, qsizetype a_Length, const QByteArray& a_Array);
