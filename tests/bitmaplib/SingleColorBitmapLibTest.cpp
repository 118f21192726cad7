#include "model/archive/Archive.h"
#include "model/bitmaplib/SingleColorBitmapLib.h"
#include "model/compiler/CompileContext.h"

#include "tests/address/ArchiveRoundTrip.h"
#include "tests/glyph/BmpFixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A 3 x 2 picture; palette colour 0 is lit. The rows read back as the file
// rows mirrored and inverted: 0x5F -> 0x05 (top), 0x80 -> 0xFE (bottom).
QByteArray Picture(int a_BottomRow = 0x80, int a_TopRow = 0x5F, quint16 a_BitCount = 1)
{
    CBmpFixture bmp;
    bmp.m_Width = 3;
    bmp.m_Height = 2;
    bmp.m_BitCount = a_BitCount;
    bmp.m_ImageSize = 8;
    // A BMP holds its bottom row first and pads each row to 4 bytes, which gives 8 bytes for two
    // rows. 0x5F is 01011111, inverted 10100000 and mirrored 00000101, so bit 0 is the leftmost
    // pixel. The bits beyond the 3 columns are kept as well, which is why 0x80 becomes 0xFE and
    // not 0x06.
    bmp.m_Rows = Bytes({a_BottomRow, 0, 0, 0, a_TopRow, 0, 0, 0});
    return bmp.Build();
}

class BitmapLibTest : public ::testing::Test {
protected:
    QString Write(const QString& a_Name, const QByteArray& a_Bytes)
    {
        const QString path = m_Dir.path() + u'/' + a_Name;
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // The file is closed on return, so its bytes are on disk before the library opens it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(a_Bytes) == a_Bytes.size());
        return path;
    }

    QTemporaryDir m_Dir;
    CSingleColorBitmapLib m_Library;
};

std::string Hex(const QByteArray& a_Bytes)
{
    return a_Bytes.toHex(' ').toStdString();
}

// The item record as the library stores it: a new class record, then the item.
QByteArray ItemObject(int a_Id, int a_RefCount, const QByteArray& a_Bits, int a_Width = 3, int a_Height = 2)
{
    // 25 is the length of the class name. Numbers after it are dwords given by their low byte
    // alone, which holds for 0 to 255; the size of the bits is a word.
    return Bytes({0xFF, 0xFF, 0x00, 0x00, 25, 0x00}) + QByteArray("CSingleColorBitmapLibItem") +
           Bytes({0x01,    0, 0, 0, a_Id,     0, 0, 0, a_RefCount,         0, 0, 0,
                  a_Width, 0, 0, 0, a_Height, 0, 0, 0, int(a_Bits.size()), 0}) +
           a_Bits;
}

}  // namespace

TEST_F(BitmapLibTest, TheSameFileTwiceGivesOneItem)
{
    const QString path = Write(QStringLiteral("a.bmp"), Picture());
    EXPECT_EQ(m_Library.LoadFromFile(path), 1);
    EXPECT_EQ(m_Library.LoadFromFile(path), 1);
    // An equal picture under another name is the same item too.
    EXPECT_EQ(m_Library.LoadFromFile(Write(QStringLiteral("copy.bmp"), Picture())), 1);
    ASSERT_EQ(m_Library.GetItems().size(), 1u);
    const CSingleColorBitmapLibItem* pItem = m_Library.FindItem(1);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_Width, 3);
    EXPECT_EQ(pItem->m_Height, 2);
    EXPECT_EQ(Hex(pItem->m_Bits), "05 fe");
    EXPECT_EQ(m_Library.GetWidth(1), 3);
    EXPECT_EQ(m_Library.GetHeight(1), 2);
    // An unknown id has size 0 x 0 and is no error.
    EXPECT_EQ(m_Library.GetWidth(2), 0);
    EXPECT_EQ(m_Library.GetHeight(2), 0);
}

TEST_F(BitmapLibTest, ImportFailuresAreNamedByTheirCode)
{
    // Ids and failure codes come back through the same return value, so a caller has to tell them
    // apart before using the result as an id.
    EXPECT_EQ(m_Library.LoadFromFile(m_Dir.path() + QStringLiteral("/missing.bmp")),
              CSingleColorBitmapLib::kCannotOpen);
    EXPECT_EQ(m_Library.LoadFromFile(Write(QStringLiteral("text.bmp"), "just text, no picture")),
              CSingleColorBitmapLib::kNotBmp);
    EXPECT_EQ(m_Library.LoadFromFile(Write(QStringLiteral("cut.bmp"), Picture().left(66))),
              CSingleColorBitmapLib::kNotBmp);
    // The same rows under a header that says 4 bits a pixel: still a BMP, so it gets a code of its
    // own.
    EXPECT_EQ(m_Library.LoadFromFile(Write(QStringLiteral("four.bmp"), Picture(0x80, 0x5F, 4))),
              CSingleColorBitmapLib::kNotSingleColor);
    EXPECT_TRUE(m_Library.GetItems().empty());
}

TEST_F(BitmapLibTest, UnreferencedItemsAreDroppedAndTheirIdsUsedAgain)
{
    EXPECT_EQ(m_Library.LoadFromFile(Write(QStringLiteral("1.bmp"), Picture(0x80, 0x5F))), 1);
    EXPECT_EQ(m_Library.LoadFromFile(Write(QStringLiteral("2.bmp"), Picture(0x1F, 0xE0))), 2);
    EXPECT_EQ(m_Library.LoadFromFile(Write(QStringLiteral("3.bmp"), Picture(0x00, 0x00))), 3);

    // A save: counts are reset, the pictures still shown count again.
    m_Library.ResetRefCounts();
    EXPECT_NE(m_Library.AddRef(2), nullptr);
    EXPECT_NE(m_Library.AddRef(2), nullptr);
    EXPECT_EQ(m_Library.AddRef(7), nullptr);
    m_Library.RemoveUnreferenced();
    ASSERT_EQ(m_Library.GetItems().size(), 1u);
    EXPECT_EQ(m_Library.GetItems()[0]->m_Id, 2);
    EXPECT_EQ(m_Library.GetItems()[0]->m_RefCount, 2);

    // The smallest free ids come back first.
    EXPECT_EQ(m_Library.GetFreeId(), 1);
    EXPECT_EQ(m_Library.LoadFromFile(Write(QStringLiteral("4.bmp"), Picture(0xFF, 0xFF))), 1);
    EXPECT_EQ(m_Library.LoadFromFile(Write(QStringLiteral("5.bmp"), Picture(0xF0, 0x0F))), 3);
    EXPECT_EQ(m_Library.GetFreeId(), 4);

    // Adding a picture that is already there gives its id and no new item.
    auto pEqual = std::make_unique<CSingleColorBitmapLibItem>();
    pEqual->m_Width = 3;
    pEqual->m_Height = 2;
    ASSERT_NE(m_Library.FindItem(2), nullptr);
    pEqual->m_Bits = m_Library.FindItem(2)->m_Bits;
    EXPECT_EQ(m_Library.FindEqualItem(*pEqual), 2);
    EXPECT_EQ(m_Library.AddItem(std::move(pEqual)), 2);
    EXPECT_EQ(m_Library.GetItems().size(), 3u);
}

TEST_F(BitmapLibTest, StoringDropsUnreferencedItemsAndLoadingReplacesTheList)
{
    m_Library.LoadFromFile(Write(QStringLiteral("1.bmp"), Picture(0x1F, 0xE0)));  // rows f8 07
    m_Library.LoadFromFile(Write(QStringLiteral("2.bmp"), Picture(0x80, 0x5F)));  // rows 05 fe
    m_Library.ResetRefCounts();
    m_Library.AddRef(2);

    // Version 1 as a dword and a count of 1 as a word, then the single item. It keeps id 2
    // although item 1 is gone, so ids held elsewhere stay valid.
    const QByteArray expected = Bytes({0x01, 0x00, 0x00, 0x00, 0x01, 0x00}) + ItemObject(2, 1, Bytes({0x05, 0xFE}));
    EXPECT_EQ(Hex(StoreRecord(m_Library)), Hex(expected));
    // Storing changes the library itself: the unreferenced item is gone from the list, not just
    // from the record.
    EXPECT_EQ(m_Library.GetItems().size(), 1u);

    CSingleColorBitmapLib loaded;
    // This picture is in the list before loading and must not be there afterwards.
    loaded.LoadFromFile(Write(QStringLiteral("3.bmp"), Picture(0x00, 0x00)));
    LoadRecord(loaded, expected);
    ASSERT_EQ(loaded.GetItems().size(), 1u);
    const CSingleColorBitmapLibItem& item = *loaded.GetItems()[0];
    EXPECT_EQ(item.m_Id, 2);
    EXPECT_EQ(item.m_RefCount, 1);
    EXPECT_EQ(item.m_Width, 3);
    EXPECT_EQ(item.m_Height, 2);
    EXPECT_EQ(Hex(item.m_Bits), "05 fe");
}

TEST_F(BitmapLibTest, AnItemWhoseBitsDoNotHoldItsRowsIsRefused)
{
    // The bits must be exactly the bytes per row, with the width rounded up to whole bytes, times
    // the height: 3 x 2 needs 2 bytes, 9 x 2 needs 4 and 0 x 0 none.
    const struct {
        int width, height;
        QByteArray bits;
    } cases[] = {
        {3, 2, Bytes({0x05})},              // a row short
        {3, 2, Bytes({0x05, 0xFE, 0x00})},  // a byte too many
        {9, 2, Bytes({0x05, 0xFE})},        // 9 pixels take 2 bytes a row
        {-8, -1, Bytes({0x05})},            // negative sizes
        {0, 0, Bytes({0x05})},
    };
    for (const auto& c : cases) {
        CSingleColorBitmapLib library;
        const QByteArray record =
            Bytes({0x01, 0x00, 0x00, 0x00, 0x01, 0x00}) + ItemObject(1, 1, c.bits, c.width, c.height);
        EXPECT_THROW(LoadRecord(library, record), CArchiveException) << c.width << " x " << c.height;
    }

    // Rows that fit are taken, also those of an empty picture. The second item
    // names its class by reference (0x8000 | class index 1).
    const QByteArray emptyItem = Bytes({0x01, 0x80,                                      // class 1
                                        0x01, 0,    0, 0, 0x02, 0, 0, 0, 0x00, 0, 0, 0,  // version, id 2, count 0
                                        0x00, 0,    0, 0, 0x00, 0, 0, 0,                 // 0 x 0
                                        0x00, 0x00});                                    // no bits
    CSingleColorBitmapLib library;
    LoadRecord(library, Bytes({0x01, 0x00, 0x00, 0x00, 0x02, 0x00}) +
                            ItemObject(1, 1, Bytes({0x01, 0x02, 0x03, 0x04}), 9, 2) + emptyItem);
    EXPECT_EQ(library.GetItems().size(), 2u);
}

TEST_F(BitmapLibTest, CompilesEachItemOnceAndNothingForAnUnknownId)
{
    m_Library.LoadFromFile(Write(QStringLiteral("1.bmp"), Picture(0x80, 0x5F)));
    CCompileContext context;
    // The three bytes already there put the item at offset 3, which cannot be mistaken for the 0
    // returned for an unknown id.
    context.Image() = Bytes({0xEE, 0xEE, 0xEE});
    EXPECT_EQ(m_Library.CompileBitmapLibItem(context, 1), 3u);
    EXPECT_EQ(m_Library.CompileBitmapLibItem(context, 1), 3u);
    EXPECT_EQ(m_Library.CompileBitmapLibItem(context, 5), 0u);
    // The width 3 and the height 2 are words, followed by one byte for each row. The second call
    // added nothing, because the shared object map remembers the offset under the item's name.
    EXPECT_EQ(Hex(context.Image()), "ee ee ee 01 03 00 02 00 05 fe");
    EXPECT_EQ(context.SharedObjectMap().Find(QStringLiteral("BITMAP_LIB_ITEM_1")), 3u);
    EXPECT_EQ(context.SharedObjectMap().Count(), 1);
}

TEST_F(BitmapLibTest, DrawsLitPixelsInTheColourInsideTheRectangle)
{
    m_Library.LoadFromFile(Write(QStringLiteral("1.bmp"), Picture(0x80, 0x5F)));  // top x.x, bottom .xx
    const QRgb white = qRgb(255, 255, 255);
    const QRgb ink = qRgb(32, 32, 32);
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        // The rectangle covers columns 1 and 2 only. The top row x.x loses its third pixel, and
        // the bottom row .xx keeps just the one in column 2.
        m_Library.DrawBitmap(1, painter, CRect(1, 1, 3, 3), QColor(ink));  // only two columns fit
        m_Library.DrawBitmap(9, painter, CRect(0, 0, 6, 4), QColor(ink));
    }
    const char* expected[] = {
        "......",
        ".#....",
        "..#...",
        "......",
    };
    // Pixels that are not lit must stay white: drawing leaves the background alone.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(image.pixel(x, y), expected[y][x] == '#' ? ink : white) << x << "," << y;
}
