#include "tests/archive/ArchiveTestSupport.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

using ECause = CArchiveException::ECause;

TEST(ArchivePrimitives, FixedWidthValuesAreLittleEndian)
{
    const QByteArray bytes = StoreWith([](CArchive& a_Archive) {
        a_Archive << quint8(0xAB) << quint16(0x1234) << quint32(0x12345678) << qint32(-2) << qint16(-3);
        // A bool takes four bytes, 01 00 00 00 or 00 00 00 00, not one.
        a_Archive.WriteBool(true);
        a_Archive.WriteBool(false);
        a_Archive << 1.5 << -0.0;
    });
    // Negative integers are in two's complement, so qint32(-2) is FE FF FF FF. The double 1.5 is
    // 0x3FF8000000000000 with its lowest byte first.
    const QByteArray expected =
        Hex("AB"
            "34 12"
            "78 56 34 12"
            "FE FF FF FF"
            "FD FF"
            "01 00 00 00"
            "00 00 00 00"
            "00 00 00 00 00 00 F8 3F"
            "00 00 00 00 00 00 00 80");
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    bool atEnd = false;
    LoadWith(
        bytes,
        [](CArchive& a_Archive) {
            EXPECT_EQ(a_Archive.ReadByte(), 0xAB);
            EXPECT_EQ(a_Archive.ReadWord(), 0x1234);
            EXPECT_EQ(a_Archive.ReadDWord(), 0x12345678u);
            EXPECT_EQ(a_Archive.ReadInt(), -2);
            EXPECT_EQ(a_Archive.ReadShort(), -3);
            EXPECT_TRUE(a_Archive.ReadBool());
            EXPECT_FALSE(a_Archive.ReadBool());
            EXPECT_EQ(a_Archive.ReadDouble(), 1.5);
            // -0.0 compares equal to 0.0, so only the sign bit tells whether the last byte, 80,
            // came through.
            EXPECT_TRUE(std::signbit(a_Archive.ReadDouble()));
        },
        &atEnd);
    // The flag is written when LoadWith ends, so it can be looked at only here. It shows that the
    // reads took exactly as many bytes as the writes made.
    EXPECT_TRUE(atEnd);
}

TEST(ArchivePrimitives, AnyNonZeroBoolIsTrue)
{
    // The value is 0x80000002: a reader that compared with 1, or took it as signed and asked for
    // more than 0, would answer false.
    EXPECT_TRUE(LoadWith(Hex("02 00 00 80"), [](CArchive& a_Archive) { return a_Archive.ReadBool(); }));
}

TEST(ArchivePrimitives, StringsUseTheUnicodeFormWithLengthEscapes)
{
    struct CCase {
        QString m_Text;
        QByteArray m_Expected;
    };
    // Lengths count UTF-16 units and sit on both sides of each escape. Up to 254 takes one byte;
    // from 255 an FF comes first and a word follows, so 300 is FF 2C 01. The word form ends at
    // 65533, because 65534 would be FF FE FF, the Unicode marker itself; it goes on to FF FF FF
    // and a dword.
    const CCase cases[] = {
        {"AB", Hex("FF FE FF 02 41 00 42 00")},
        {"", Hex("FF FE FF 00")},
        {QString::fromUtf8("中文"), Hex("FF FE FF 02 2D 4E 87 65")},
        {QString(254, 'a'), Hex("FF FE FF FE") + Hex("61 00").repeated(254)},
        {QString(255, 'a'), Hex("FF FE FF FF FF 00") + Hex("61 00").repeated(255)},
        {QString(300, 'a'), Hex("FF FE FF FF 2C 01") + Hex("61 00").repeated(300)},
        {QString(65533, 'b'), Hex("FF FE FF FF FD FF") + Hex("62 00").repeated(65533)},
        {QString(65534, 'b'), Hex("FF FE FF FF FF FF FE FF 00 00") + Hex("62 00").repeated(65534)},
        {QString(70000, QChar(0x4E2D)), Hex("FF FE FF FF FF FF 70 11 01 00") + Hex("2D 4E").repeated(70000)},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_Text.size());
        const QByteArray bytes = StoreWith([&](CArchive& a_Archive) { a_Archive << c.m_Text; });
        EXPECT_EQ(bytes, c.m_Expected);
        bool atEnd = false;
        EXPECT_EQ(LoadWith(
                      bytes, [](CArchive& a_Archive) { return a_Archive.ReadString(); }, &atEnd),
                  c.m_Text);
        EXPECT_TRUE(atEnd);
    }
}

TEST(ArchivePrimitives, RepeatedShortStringsLoadEqualSharedAndIndependent)
{
    // More distinct strings than any table of recent ones holds, then the
    // same again in the other order, so that every kind of collision occurs.
    QStringList texts;
    for (int i = 0; i < 3000; ++i)
        texts << QStringLiteral("R%1").arg(i) << QStringLiteral("%1R").arg(i);
    texts << QString(64, 'x') << QString(65, 'x') << QString(63, 'x') << QStringLiteral("AB") << QStringLiteral("BA")
          << QString::fromUtf8("中") << QString();
    QStringList written = texts;
    std::reverse(texts.begin(), texts.end());
    written << texts << QStringLiteral("M") << QStringLiteral("M");
    const QByteArray bytes = StoreWith([&](CArchive& a_Archive) {
        for (const QString& text : written)
            a_Archive << text;
    });
    QStringList read = LoadWith(bytes, [&](CArchive& a_Archive) {
        QStringList strings;
        for (qsizetype i = 0; i < written.size(); ++i)
            strings << a_Archive.ReadString();
        return strings;
    });
    ASSERT_EQ(read, written);
    // A string read again shares the first one's units, and changing one
    // leaves the other as it was.
    QString& last = read.last();
    QString& before = read[read.size() - 2];
    EXPECT_EQ(last.constData(), before.constData());
    last[0] = 'D';
    EXPECT_EQ(before, QStringLiteral("M"));
    EXPECT_EQ(last, QStringLiteral("D"));
}

TEST(ArchivePrimitives, EightBitStringsLoadFromCodePage936)
{
    struct CCase {
        QByteArray m_Bytes;
        QString m_Text;
    };
    // Without the FF FE FF marker the length counts bytes, not characters: two Chinese characters
    // have length 04. The escapes to a word and a dword are the same as in the Unicode form.
    const CCase cases[] = {
        {Hex("00"), ""},
        {Hex("04 D6 D0 CE C4"), QString::fromUtf8("中文")},
        {Hex("03 41 80 42"), QString::fromUtf8("A€B")},  // 0x80 is the euro sign in this code page
        {Hex("FF 2C 01") + QByteArray(300, 'x'), QString(300, 'x')},
        {Hex("FF FF FF 70 11 01 00") + QByteArray(70000, 'y'), QString(70000, 'y')},
    };
    for (const CCase& c : cases) {
        // The start of the bytes is enough to name the case; the longest one has over 70000.
        SCOPED_TRACE(c.m_Bytes.left(8).toHex(' ').toStdString());
        bool atEnd = false;
        EXPECT_EQ(LoadWith(
                      c.m_Bytes, [](CArchive& a_Archive) { return a_Archive.ReadString(); }, &atEnd),
                  c.m_Text);
        EXPECT_TRUE(atEnd);
    }
}

TEST(ArchivePrimitives, CountsEscapeToADWordFrom65535)
{
    struct CCase {
        quint32 m_Count;
        QByteArray m_Expected;
    };
    // A word of FF FF announces a dword, so 65535 itself cannot stay in the short form. Counts
    // have no Unicode marker to avoid, so 65534 still fits the word, unlike a string length.
    const CCase cases[] = {
        {0, Hex("00 00")},
        {65534, Hex("FE FF")},
        {65535, Hex("FF FF FF FF 00 00")},
        {70000, Hex("FF FF 70 11 01 00")},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_Count);
        const QByteArray bytes = StoreWith([&](CArchive& a_Archive) { a_Archive.WriteCount(c.m_Count); });
        EXPECT_EQ(bytes, c.m_Expected);
        // Items of no size: only the count itself is read.
        EXPECT_EQ(LoadWith(bytes, [](CArchive& a_Archive) { return a_Archive.ReadCount(0); }), c.m_Count);
    }
}

TEST(ArchivePrimitives, ByteArraysAreACountAndTheBytes)
{
    const QByteArray bytes = StoreWith([](CArchive& a_Archive) {
        a_Archive.WriteByteArray(QByteArray("\x01\x02\x03", 3));
        // Raw bytes carry no count: EE follows the array directly, and the reader has to know that
        // one byte is due. It also shows that the array stops after its own three bytes.
        a_Archive.WriteRaw(QByteArray("\xEE", 1));
    });
    EXPECT_EQ(bytes, Hex("03 00 01 02 03 EE"));
    LoadWith(bytes, [](CArchive& a_Archive) {
        EXPECT_EQ(a_Archive.ReadByteArray(), Hex("01 02 03"));
        EXPECT_EQ(a_Archive.ReadRaw(1), Hex("EE"));
    });
}

TEST(ArchivePrimitives, BadLengthsAndTruncationAreRefused)
{
    const std::function<void(CArchive&)> readString = [](CArchive& a_Archive) { a_Archive.ReadString(); };
    // EndOfFile means that the bytes of a fixed-width value, a marker or a length ran out.
    // BadLength means that a length was read whole but claims more than is left: "units cut" asks
    // for 2 units, 4 bytes, with 3 left, and "wide items" for 2 items of 4 bytes with 7 left. In
    // "second marker" the length word is 0xFFFE, which is the marker again and no length.
    const CRefusalCase cases[] = {
        {"empty word", Hex("34"), [](CArchive& a_Archive) { a_Archive.ReadWord(); }, ECause::EndOfFile},
        {"short dword", Hex("01 02 03"), [](CArchive& a_Archive) { a_Archive.ReadDWord(); }, ECause::EndOfFile},
        {"short double", Hex("00 00 00 00 00 00 F8"), [](CArchive& a_Archive) { a_Archive.ReadDouble(); },
         ECause::EndOfFile},
        {"marker cut", Hex("FF FE"), readString, ECause::EndOfFile},
        {"length cut", Hex("FF FE FF FF 2C"), readString, ECause::EndOfFile},
        {"units cut", Hex("FF FE FF 02 41 00 42"), readString, ECause::BadLength},
        {"huge unicode", Hex("FF FE FF FF FF FF FF FF FF FF 41 00"), readString, ECause::BadLength},
        {"huge 8-bit", Hex("FF FF FF FF FF FF 7F 41"), readString, ECause::BadLength},
        {"second marker", Hex("FF FE FF FF FE FF 00"), readString, ECause::BadLength},
        {"count past data", Hex("05 00 01 02 03 04"), [](CArchive& a_Archive) { a_Archive.ReadCount(); },
         ECause::BadLength},
        {"huge count", Hex("FF FF 00 00 00 80 00"), [](CArchive& a_Archive) { a_Archive.ReadCount(); },
         ECause::BadLength},
        {"wide items", Hex("02 00 01 02 03 04 05 06 07"), [](CArchive& a_Archive) { a_Archive.ReadCount(4); },
         ECause::BadLength},
        {"byte array cut", Hex("FF FF FF FF FF FF 00"), [](CArchive& a_Archive) { a_Archive.ReadByteArray(); },
         ECause::BadLength},
        {"raw past end", Hex("01 02"), [](CArchive& a_Archive) { a_Archive.ReadRaw(3); }, ECause::BadLength},
        {"negative raw", Hex("01 02"), [](CArchive& a_Archive) { a_Archive.ReadRaw(-1); }, ECause::BadLength},
    };
    ExpectRefusals(cases);
}

TEST(ArchivePrimitives, EveryCutOfAStringRecordIsRefused)
{
    const QByteArray whole = StoreWith([](CArchive& a_Archive) { a_Archive << QString(300, 'z'); });
    for (qsizetype length = 0; length < whole.size(); length += 7) {
        SCOPED_TRACE(length);
        EXPECT_TRUE(LoadFailure(whole.left(length), [](CArchive& a_Archive) { a_Archive.ReadString(); }));
    }
    // A short string cut anywhere: inside its length fields the data ends,
    // inside its units the length claims more than is left.
    const QByteArray shortString = Hex("FF FE FF 02 41 00 42 00");
    for (qsizetype length = 0; length < shortString.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(LoadFailure(shortString.left(length), [](CArchive& a_Archive) { a_Archive.ReadString(); }),
                  length < 4 ? ECause::EndOfFile : ECause::BadLength);
    }
}

namespace {
// A pipe-like device: no size, data only as it is handed over.
class CSequentialDevice : public QIODevice {
public:
    explicit CSequentialDevice(QByteArray a_Data) : m_Data(std::move(a_Data)) { open(QIODevice::ReadOnly); }
    // Makes QIODevice treat the data as a stream without positions to seek to.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* a_pData, qint64 a_MaxSize) override
    {
        // Hands out at most 1000 bytes at a time, as a pipe would.
        const qint64 length = std::min({a_MaxSize, qint64(m_Data.size() - m_Position), qint64(1000)});
        std::memcpy(a_pData, m_Data.constData() + m_Position, size_t(length));
        m_Position += length;
        return length;
    }
    // Pure virtual in QIODevice, so it needs a body; the device is opened for reading only.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_Data;
    qsizetype m_Position = 0;
};
}  // namespace

TEST(ArchivePrimitives, SequentialDevicesReadInPiecesAndStopAtTheirEnd)
{
    const QString text(70000, QChar(0x4E2D));
    // The record is 140014 bytes long, so at 1000 bytes a call it takes at least 141 reads. The 7
    // behind the text shows that no byte was lost or taken twice between the pieces.
    const QByteArray bytes = StoreWith([&](CArchive& a_Archive) { a_Archive << text << quint32(7); });
    {
        CSequentialDevice device(bytes);
        CArchive archive(&device, CArchive::EMode::Load);
        EXPECT_EQ(archive.ReadString(), text);
        EXPECT_EQ(archive.ReadDWord(), 7u);
    }
    {
        // A claimed length of 4 G units over a few bytes ends with the data.
        CSequentialDevice device(Hex("FF FE FF FF FF FF FF FF FF FF 41 00 42 00"));
        CArchive archive(&device, CArchive::EMode::Load);
        // The same claim over a buffer gives BadLength. A sequential device cannot say how much is
        // left, so the length cannot be checked beforehand and the read fails only when the data
        // runs out.
        EXPECT_EQ(FailureOf([&] { archive.ReadString(); }), ECause::EndOfFile);
    }
}

TEST(ArchivePrimitives, FilesReadAheadInPiecesParseWholeAndStandBehindWhatWasParsed)
{
    // Records across many pieces of the read-ahead, one string longer than a piece.
    constexpr int kRecords = 30000;
    constexpr int kLongRecord = 12345;
    const auto text = [](int a_Index) {
        return a_Index == kLongRecord ? QString(200000, QChar(0x4E2D))
                                      : QString(a_Index % 40, QChar('a' + a_Index % 26));
    };
    const auto store = [&](int a_Count) {
        return StoreWith([&](CArchive& a_Archive) {
            for (int i = 0; i < a_Count; ++i)
                a_Archive << quint32(i) << text(i);
        });
    };
    const auto load = [&](QIODevice& a_Device, int a_Count) {
        CArchive archive(&a_Device, CArchive::EMode::Load);
        for (int i = 0; i < a_Count; ++i) {
            ASSERT_EQ(archive.ReadDWord(), quint32(i));
            ASSERT_EQ(archive.ReadString(), text(i));
        }
    };
    const QByteArray bytes = store(kRecords);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write(bytes), bytes.size());
    for (const int count : {kRecords, 1, 6000, kLongRecord, kLongRecord + 1, kRecords - 1}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(file.seek(0));
        load(file, count);
        EXPECT_EQ(file.pos(), store(count).size());
    }

    // Lengths are checked against what the file holds beyond the pieces read.
    const auto refusal = [&](const QByteArray& a_Bytes, int a_Records) {
        QTemporaryFile damaged;
        EXPECT_TRUE(damaged.open());
        damaged.write(a_Bytes);
        damaged.seek(0);
        return FailureOf([&] { load(damaged, a_Records); });
    };
    EXPECT_EQ(refusal(store(kLongRecord + 1).chopped(100), kLongRecord + 1), ECause::BadLength);
    EXPECT_EQ(refusal(bytes + Hex("30 75 00 00 FF FE FF FF FF FF 00 00 10 00 41 00"), kRecords + 1), ECause::BadLength);
    EXPECT_EQ(refusal(bytes + Hex("30 75 00"), kRecords + 1), ECause::EndOfFile);
}

TEST(ArchivePrimitives, DevicesStandWhereTheCallsFromOutsideLeftThem)
{
    // Storing: a call from outside leaves its bytes on the device.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    CArchive storing(&out, CArchive::EMode::Store);
    storing << quint32(7);
    // The archive is still alive here, so the bytes must not wait for its destructor.
    EXPECT_EQ(out.data(), Hex("07 00 00 00"));
    storing << QString("A");
    EXPECT_EQ(out.data(), Hex("07 00 00 00 FF FE FF 01 41 00"));

    // Loading: the device is left behind the bytes that were parsed.
    QBuffer in;
    in.setData(Hex("01 00 00 00 02 00 00 00 03"));
    in.open(QIODevice::ReadOnly);
    {
        CArchive loading(&in, CArchive::EMode::Load);
        EXPECT_EQ(loading.ReadDWord(), 1u);
    }
    // The position is looked at after the inner scope has ended the archive, as that is when the
    // device is left behind the parsed bytes.
    EXPECT_EQ(in.pos(), 4);
    {
        CArchive loading(&in, CArchive::EMode::Load);
        EXPECT_EQ(loading.ReadDWord(), 2u);
        // Only the byte 03 is left. The refused word must not use it up, or the next ReadByte
        // would have nothing to read.
        EXPECT_EQ(FailureOf([&] { loading.ReadWord(); }), ECause::EndOfFile);
        EXPECT_EQ(loading.ReadByte(), 3u);
    }
    EXPECT_TRUE(in.atEnd());
}

TEST(ArchivePrimitives, WrongDirectionAndRefusedWritesThrow)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadOnly);
    CArchive loading(&buffer, CArchive::EMode::Load);
    EXPECT_EQ(FailureOf([&] { loading.WriteDWord(1); }), ECause::ReadOnly);
    CArchive storing(&buffer, CArchive::EMode::Store);
    // The cause follows the mode of the archive, not of the device: the buffer could be read, but
    // this archive only stores.
    EXPECT_EQ(FailureOf([&] { storing.ReadDWord(); }), ECause::WriteOnly);
    // The buffer is open for reading only: the device refuses the bytes.
    EXPECT_EQ(FailureOf([&] { storing << QString("AB"); }), ECause::WriteFailed);
}
