/*
 * Feeds BMP files built in memory, and a few paths on disk, to the single-colour reader and checks
 * the bits it returns. The reader turns file rows into top-down rows whose lowest bit is the
 * leftmost pixel and where a set bit means lit, so each byte is both mirrored and inverted. The
 * tests start from one small valid picture and change a header field or cut the data to reach the
 * error codes. A failed read must also leave the target bitmap empty.
 */
#include "model/glyph/BmpReader.h"

#include "BmpFixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// 10 x 3, rows of 4 bytes, bottom row first in the file. The second byte of
// each row holds pixels 8 and 9 and six filler bits.
CBmpFixture TenByThree()
{
    CBmpFixture bmp;
    bmp.m_Width = 10;
    bmp.m_Height = 3;
    // Three rows of 4 bytes, since 10 pixels need 2 bytes and BMP rows are padded to a multiple of
    // 4.
    bmp.m_ImageSize = 12;
    bmp.m_Rows = Bytes({0xFF, 0xFF, 0, 0,    // bottom: all unlit, filler set
                        0x00, 0x00, 0, 0,    // middle: all lit, filler clear
                        0x0F, 0x2A, 0, 0});  // top: pixels 0-3 lit, 4-7 unlit, 8-9 lit, filler 101010
    return bmp;
}

}  // namespace

TEST(BmpReader, MirrorsInvertsAndKeepsFillerBits)
{
    CMonoBitmap bitmap;
    ASSERT_EQ(ParseSingleColorBmp(TenByThree().Build(), bitmap), EBmpError::None);
    EXPECT_EQ(bitmap.GetWidth(), 10);
    EXPECT_EQ(bitmap.GetHeight(), 3);
    // Top: 0x0F -> mirrored 0xF0 -> inverted 0x0F; 0x2A -> 0x54 -> 0xAB (bits 0-1
    // the pixels, bits 2-7 the filler 101010 mirrored and inverted).
    EXPECT_EQ(bitmap.GetBits(), Bytes({0x0F, 0xAB, 0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_TRUE(bitmap.GetPixel(0, 0));
    EXPECT_FALSE(bitmap.GetPixel(4, 0));
    // Pixel 9 is bit 1 of the row's second byte, and 0xAB has that bit set.
    EXPECT_TRUE(bitmap.GetPixel(9, 0));
    EXPECT_FALSE(bitmap.GetPixel(0, 2));
}

TEST(BmpReader, TopDownFileAndImageSizeZero)
{
    CBmpFixture bmp = TenByThree();
    // A negative height marks a file stored top row first. The same row bytes now come out in file
    // order, so the result is the first test's rows upside down, and the height is reported as 3.
    bmp.m_Height = -3;
    bmp.m_ImageSize = 0;  // taken from the width: rows of 4 bytes
    CMonoBitmap bitmap;
    ASSERT_EQ(ParseSingleColorBmp(bmp.Build(), bitmap), EBmpError::None);
    EXPECT_EQ(bitmap.GetHeight(), 3);
    EXPECT_EQ(bitmap.GetBits(), Bytes({0x00, 0x00, 0xFF, 0xFF, 0x0F, 0xAB}));
}

TEST(BmpReader, ImageSizeSaysTheRowLength)
{
    // A writer that pads rows to 8 bytes says so in the image size.
    CBmpFixture bmp;
    bmp.m_Width = 3;
    bmp.m_Height = 2;
    // 16 bytes over 2 rows make rows of 8 bytes, where the width alone would give 4. With 4 the
    // second row would start at the filler byte 4 instead of at 0x1F.
    bmp.m_ImageSize = 16;
    bmp.m_Rows = Bytes({0xFF, 1, 2, 3, 4, 5, 6, 7, 0x1F, 1, 2, 3, 4, 5, 6, 7});
    CMonoBitmap bitmap;
    ASSERT_EQ(ParseSingleColorBmp(bmp.Build(), bitmap), EBmpError::None);
    // The file is bottom-up, so 0x1F is the top row: mirrored 0xF8, inverted 0x07, three lit
    // pixels. One byte per row is kept for a width of 3.
    EXPECT_EQ(bitmap.GetBits(), Bytes({0x07, 0x00}));
}

TEST(BmpReader, RefusesDamagedAndForeignFiles)
{
    const QByteArray good = TenByThree().Build();
    struct Case {
        const char* m_pName;
        QByteArray m_File;
        EBmpError m_Expected;
    };
    // Changes the header fields before the file is built and leaves the rows alone, so each case
    // differs from the good file in one value.
    auto with = [](auto a_Change) {
        CBmpFixture bmp = TenByThree();
        a_Change(bmp);
        return bmp.Build();
    };
    QByteArray notBm = good;
    notBm[1] = 'X';
    // The good file has 62 + 12 = 74 bytes. Pixel data at offset 64 leaves 10 bytes where 12 are
    // needed, and an image size of 3 gives 1 byte per row where 10 pixels take 2. Height
    // 0x80000000 is the one negative value that cannot be negated in 32 bits.
    const Case cases[] = {
        {"empty file", QByteArray(), EBmpError::NotBmp},
        {"one byte", QByteArray("B"), EBmpError::NotBmp},
        {"not BM", notBm, EBmpError::NotBmp},
        {"info header cut", good.left(30), EBmpError::NotBmp},
        {"pixel data cut", good.left(good.size() - 1), EBmpError::NotBmp},
        {"four bits per pixel", with([](CBmpFixture& b) { b.m_BitCount = 4; }), EBmpError::NotSingleColor},
        {"zero height", with([](CBmpFixture& b) { b.m_Height = 0; }), EBmpError::NotBmp},
        {"zero width", with([](CBmpFixture& b) { b.m_Width = 0; }), EBmpError::NotBmp},
        {"negative width", with([](CBmpFixture& b) { b.m_Width = -10; }), EBmpError::NotBmp},
        {"absurd width", with([](CBmpFixture& b) { b.m_Width = 0x7FFFFFFF; }), EBmpError::NotBmp},
        {"absurd height", with([](CBmpFixture& b) { b.m_Height = qint32(0x80000000); }), EBmpError::NotBmp},
        {"absurd image size", with([](CBmpFixture& b) { b.m_ImageSize = 0xFFFFFFFF; }), EBmpError::NotBmp},
        {"rows shorter than the width", with([](CBmpFixture& b) { b.m_ImageSize = 3; }), EBmpError::NotBmp},
        {"bits past the end", with([](CBmpFixture& b) { b.m_BitsOffset = 0xFFFFFFF0; }), EBmpError::NotBmp},
        {"bits at the end", with([](CBmpFixture& b) { b.m_BitsOffset = 64; }), EBmpError::NotBmp},
    };
    for (const Case& c : cases) {
        // Starts with a 1 x 1 bitmap so that the emptiness check proves the reader cleared it.
        CMonoBitmap bitmap = CMonoBitmap(1, 1);
        EXPECT_EQ(ParseSingleColorBmp(c.m_File, bitmap), c.m_Expected) << c.m_pName;
        EXPECT_TRUE(bitmap.IsEmpty()) << c.m_pName;
    }
}

TEST(BmpReader, FilesAndMessages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.bmp"));
    CMonoBitmap bitmap;
    EXPECT_EQ(ReadSingleColorBmp(path, bitmap), EBmpError::CannotOpen);
    {
        // The inner scope closes the file, which flushes it, before the reader opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TenByThree().Build());
    }
    EXPECT_EQ(ReadSingleColorBmp(path, bitmap), EBmpError::None);
    EXPECT_EQ(bitmap.GetBits().size(), 6);

    // Neither a pipe (no writer would ever come), a device without end nor
    // a folder is read.
    const QString pipe = dir.filePath(QStringLiteral("pipe.bmp"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& other : {pipe, QStringLiteral("/dev/zero"), dir.path()}) {
        EXPECT_EQ(ReadSingleColorBmp(other, bitmap), EBmpError::CannotOpen) << other.toStdString();
        // The successful read above had filled this bitmap, so it is empty here only because the
        // failed read reset it.
        EXPECT_TRUE(bitmap.IsEmpty());
    }

    EXPECT_EQ(LoadSingleColorBitmapMessage(EBmpError::CannotOpen, path),
              QStringLiteral("[CGraphElement::LoadSingleColorBitmap]Can not open file: ") + path);
    EXPECT_EQ(LoadSingleColorBitmapMessage(EBmpError::NotBmp, path),
              QStringLiteral("[CGraphElement::LoadSingleColorBitmap]Not bmp file: ") + path);
    EXPECT_EQ(LoadSingleColorBitmapMessage(EBmpError::NotSingleColor, path),
              QStringLiteral("[CGraphElement::LoadSingleColorBitmap]Not single color bmp file: ") + path);
    EXPECT_TRUE(LoadSingleColorBitmapMessage(EBmpError::None, path).isEmpty());
}
