/*
 * Checks the free functions that build a byte image and read one back. Writers append to a
 * QByteArray or patch it at an offset, growing it when the write runs past the end. Readers take
 * big-endian values through a cursor that the caller keeps and passes on from read to read. A read
 * that doesn't fit gives 0 and moves the cursor to the end, which is what lets reading loops
 * finish.
 */
#include "model/compiler/ByteArrayWriter.h"

#include <gtest/gtest.h>

#include <QList>

#include <initializer_list>

namespace {
// Taking int allows values such as 0xAB inside braces, where a signed char would be a narrowing
// error.
QByteArray Bytes(std::initializer_list<int> a_Values)
{
    QByteArray bytes;
    for (int value : a_Values)
        bytes.append(char(value));
    return bytes;
}
}  // namespace

TEST(ByteArrayWriter, AppendsLittleAndBigEndianValues)
{
    QByteArray image;
    AppendSingleByte(image, 0xAB);
    AppendWord(image, 0x1234);
    AppendDWord(image, 0x89ABCDEF);
    AppendWordBigEndian(image, 0x1234);
    AppendDWordBigEndian(image, 0x89ABCDEF);
    // A negative value goes in as its two's complement: 0xFFFFFFFE, low byte first, is FE FF FF
    // FF.
    AppendDWord(image, quint32(-2));
    EXPECT_EQ(image, Bytes({0xAB, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0x12, 0x34, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xFF,
                            0xFF, 0xFF}));
}

TEST(ByteArrayWriter, AppendsRawAndRepeatedBytes)
{
    QByteArray image = Bytes({0x01});
    AppendBytes(image, "QX", 2);
    AppendBytesRepeated(image, "\x05\x06", 2, 3);
    // A repeat count of 0 adds nothing, and neither does the null pointer with length 0 below.
    AppendBytesRepeated(image, kZeroDWord, 4, 0);
    AppendBytes(image, nullptr, 0);
    EXPECT_EQ(image, Bytes({0x01, 'Q', 'X', 0x05, 0x06, 0x05, 0x06, 0x05, 0x06}));
}

TEST(ByteArrayWriter, PadTo4AddsZerosUpToTheNextMultiple)
{
    const struct {
        int length;
        int padded;
    } cases[] = {{0, 0}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 8}, {22, 24}};
    for (const auto& c : cases) {
        // The filler is not zero, so padding can be told from content: 22 bytes become 24 with
        // exactly two zeros behind them.
        QByteArray image(c.length, '\x7F');
        PadTo4(image);
        ASSERT_EQ(image.size(), c.padded) << c.length;
        EXPECT_EQ(image.mid(c.length), QByteArray(c.padded - c.length, '\0')) << c.length;
        EXPECT_EQ(image.left(c.length), QByteArray(c.length, '\x7F')) << c.length;
    }
}

TEST(ByteArrayWriter, PatchesPlaceholdersAndGrowsPastTheEnd)
{
    QByteArray image;
    AppendBytesRepeated(image, kZeroDWord, 4, 2);
    WriteDWordAt(image, 4, 0x00000110);
    WriteBytesAt(image, 1, "\xAA", 1);
    EXPECT_EQ(image, Bytes({0x00, 0xAA, 0x00, 0x00, 0x10, 0x01, 0x00, 0x00}));

    // Four bytes at offset 6 of 8 overwrite the last two and append two, giving 10.
    WriteBytesAt(image, 6, "\x01\x02\x03\x04", 4);
    EXPECT_EQ(image, Bytes({0x00, 0xAA, 0x00, 0x00, 0x10, 0x01, 0x01, 0x02, 0x03, 0x04}));

    // Offset 12 lies beyond the 10 bytes present, so two zeros fill the gap before the value and
    // the size becomes 16.
    WriteDWordAt(image, 12, 0x04030201);
    EXPECT_EQ(image,
              Bytes({0x00, 0xAA, 0x00, 0x00, 0x10, 0x01, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04}));

    // A negative offset leaves the image alone, with neither a write nor growth.
    const QByteArray before = image;
    WriteBytesAt(image, -1, "\x09", 1);
    EXPECT_EQ(image, before);
}

TEST(ByteArrayWriter, ReadsBigEndianAndAdvances)
{
    const QByteArray data = Bytes({0x7F, 0x12, 0x34, 0xFF, 0xEE, 0xDD, 0xCC, 0x01});
    qsizetype cursor = 0;
    EXPECT_EQ(ReadSingleByte(data, cursor), 0x7F);
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(ReadWordBigEndian(data, cursor), 0x1234);
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(ReadDWordBigEndian(data, cursor), 0xFFEEDDCCu);
    EXPECT_EQ(cursor, 7);
    EXPECT_EQ(ReadSingleByte(data, cursor), 0x01);
    EXPECT_EQ(cursor, 8);
}

TEST(ByteArrayWriter, ReadsPastTheEndGiveZeroAndStopAtTheEnd)
{
    const QByteArray data = Bytes({0x11, 0x22, 0x33, 0x44, 0x55});
    // Partial values are not delivered: 4 bytes wanted at cursor 2 of 5 give 0, although three are
    // there. Cursors already outside, 9 or -1, are also brought to the end, 5.
    const struct {
        qsizetype cursor;
        int width;
    } cases[] = {{2, 4}, {4, 2}, {5, 1}, {5, 4}, {9, 1}, {-1, 1}, {-2, 4}};
    for (const auto& c : cases) {
        qsizetype cursor = c.cursor;
        const quint32 value = c.width == 1   ? ReadSingleByte(data, cursor)
                              : c.width == 2 ? ReadWordBigEndian(data, cursor)
                                             : ReadDWordBigEndian(data, cursor);
        EXPECT_EQ(value, 0u) << c.cursor << " " << c.width;
        EXPECT_EQ(cursor, 5) << c.cursor << " " << c.width;
    }

    // A reading loop over a length that is not a multiple of 4 ends.
    qsizetype cursor = 0;
    // The first read takes four bytes. The second finds only 0x55, gives 0 and puts the cursor at
    // 5, so the loop ends and that last byte is lost.
    QList<quint32> values;
    while (cursor < data.size())
        values.append(ReadDWordBigEndian(data, cursor));
    EXPECT_EQ(values, (QList<quint32>{0x11223344, 0}));
}

TEST(ByteArrayWriter, WrittenBigEndianValuesReadBack)
{
    QByteArray data;
    for (quint32 value : {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 0x00FF00FFu})
        AppendDWordBigEndian(data, value);
    qsizetype cursor = 0;
    for (quint32 value : {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 0x00FF00FFu})
        EXPECT_EQ(ReadDWordBigEndian(data, cursor), value);
}

TEST(ByteArrayWriter, ByteArrayEqualsNeedsSameLengthAndBytes)
{
    const QByteArray bits = Bytes({0x00, 0xFF, 0x80});
    // The lengths are passed explicitly because the data contains zero bytes, at which a C string
    // would end.
    const struct {
        const char* data;
        qsizetype length;
        bool equal;
    } cases[] = {
        {"\x00\xFF\x80", 3, true},
        {"\x00\xFF\x81", 3, false},
        {"\x00\xFF", 2, false},
        {"\x00\xFF\x80\x00", 4, false},
        {"", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ByteArrayEquals(c.data, c.length, bits), c.equal) << c.length;
    // A null pointer of length 0 counts as equal to an empty array.
    EXPECT_TRUE(ByteArrayEquals(nullptr, 0, QByteArray()));
}
