#include "model/archive/Archive.h"
#include "model/bitmaplib/SingleColorBitmapLib.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/PictureGE.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

// Length of the part stored ahead of the picture's own fields. Tests cut records here and put
// handmade bytes behind a valid base.
constexpr int kBaseRecordSize = 50;

// A library item of 3 x 2 pixels: top row lit, off, lit; bottom row off, lit, off.
std::unique_ptr<CSingleColorBitmapLibItem> SmallItem(int a_TopRow = 0x05, int a_BottomRow = 0x02)
{
    auto pItem = std::make_unique<CSingleColorBitmapLibItem>();
    pItem->m_Width = 3;
    pItem->m_Height = 2;
    pItem->m_Bits = Bytes({a_TopRow, a_BottomRow});
    return pItem;
}

// The picture's own record up to the bitmap id: version, Compress, Critical,
// the threshold ends, LeftFill, "a.bmp", "/p/a.bmp", two pixel values.
QByteArray OwnRecord(int a_Version, int a_ByteCount = 8)
{
    // Numbers are little-endian and four bytes wide, so the first six fill 24 bytes. A string is
    // FF FE FF, its length in characters and its UTF-16 units: 14 and 20 bytes here. With the byte
    // count and two pixel values, high byte first, the total is 70. a_ByteCount changes the count
    // field alone, not the eight bytes behind it, so a test can make them disagree.
    return Bytes({a_Version, 0, 0, 0, 0x01, 0, 0, 0, 0x64, 0, 0, 0, 0xC8, 0, 0, 0, 0x0A, 0, 0, 0, 0x02, 0, 0, 0}) +
           Bytes({0xFF, 0xFE, 0xFF, 0x05, 'a', 0, '.', 0, 'b', 0, 'm', 0, 'p', 0}) +
           Bytes({0xFF, 0xFE, 0xFF, 0x08, '/', 0, 'p', 0, '/', 0, 'a', 0, '.', 0, 'b', 0, 'm', 0, 'p', 0}) +
           Bytes({a_ByteCount, 0, 0, 0, 0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xDD});
}

// The element OwnRecord describes.
CPictureGE SamplePicture(int a_BitmapId)
{
    // Compress and the threshold ends are not set, so they keep the constructor's values.
    // SetSourcePath provides the file name too: a.bmp is expected without a separate call.
    CPictureGE picture;
    picture.SetCritical(100);
    picture.SetSourcePath(QStringLiteral("/p/a.bmp"));
    picture.m_LeftFill = 2;
    picture.m_Pixels = {0x11223344, 0xAABBCCDD};
    picture.SetBitmapId(a_BitmapId);
    return picture;
}

QByteArray SampleRecord(int a_BitmapId)
{
    CPictureGE picture = SamplePicture(a_BitmapId);
    return StoreRecord(picture);
}

// The 3 x 2 item as its own record: version 1, id, count, width, height, the bits.
QByteArray ItemRecord(int a_Id, int a_RefCount, int a_Width = 3, int a_Height = 2,
                      const QByteArray& a_Bits = Bytes({0x05, 0x02}))
{
    // The bit count takes two bytes, unlike the numbers before it. Size and bits are separate
    // arguments, so a test can claim more rows than it supplies.
    return Bytes({1,       0, 0, 0, a_Id,     0, 0, 0, a_RefCount,         0, 0, 0,
                  a_Width, 0, 0, 0, a_Height, 0, 0, 0, int(a_Bits.size()), 0}) +
           a_Bits;
}

class PictureGETest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProjectClasses(); }
    void TearDown() override { ResetProjectPointers(); }
};

}  // namespace

// Nothing follows the id in this form, and the item's count goes from 0 to 1. Loading accepts id 7
// although the library has no such item, and adds none: the id is not checked against the library
// here.
TEST_F(PictureGETest, InsideAProjectTheRecordNamesTheIdAndCountsAReference)
{
    CRH450Project project;
    const int id = project.GetBitmapLib().AddItem(SmallItem());
    CPictureGE picture = SamplePicture(id);
    QByteArray record;
    {
        CScopedSerializingProject serializing(&project);
        record = StoreRecord(picture);
    }
    EXPECT_EQ(project.GetBitmapLib().FindItem(id)->m_RefCount, 1);
    // The threshold ends have no setter: patch the expectation's defaults in.
    QByteArray expected = OwnRecord(2) + Bytes({id, 0, 0, 0});
    // Offsets 12 and 16 are the low bytes of the fourth and fifth numbers. Turning 200 into 255
    // and 10 into 0 takes one byte each, as the higher bytes are zero.
    expected[12] = char(0xFF);  // maximum 255
    expected[16] = 0;           // minimum 0
    EXPECT_EQ(record.mid(kBaseRecordSize).toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    // Read back: the pixel list from its big-endian bytes, the id as stored.
    QByteArray stored = record.left(kBaseRecordSize) + OwnRecord(2) + Bytes({7, 0, 0, 0});
    CPictureGE loaded;
    {
        CScopedSerializingProject serializing(&project);
        LoadRecord(loaded, stored);
    }
    EXPECT_EQ(loaded.m_Pixels, (std::vector<quint32>{0x11223344, 0xAABBCCDD}));
    EXPECT_EQ(loaded.GetBitmapId(), 7);
    EXPECT_EQ(loaded.GetCritical(), 100);
    EXPECT_EQ(loaded.GetCriticalMax(), 200);
    EXPECT_EQ(loaded.GetCriticalMin(), 10);
    EXPECT_EQ(loaded.m_LeftFill, 2);
    EXPECT_EQ(loaded.GetFileName(), QStringLiteral("a.bmp"));
    EXPECT_EQ(loaded.GetSourcePath(), QStringLiteral("/p/a.bmp"));
    EXPECT_EQ(project.GetBitmapLib().GetItems().size(), 1u);
}

TEST_F(PictureGETest, DamagedRecordsAreRefusedAndIdsOfNoPictureAreKept)
{
    CRH450Project project;
    CScopedSerializingProject serializing(&project);
    const QByteArray base = SampleRecord(1).left(kBaseRecordSize);

    // A byte count that splits a pixel value, or passes the record's end.
    for (const int count : {6, 1, 12}) {
        CPictureGE picture;
        EXPECT_THROW(LoadRecord(picture, base + OwnRecord(2, count) + Bytes({1, 0, 0, 0})), CArchiveException) << count;
    }
    // Ids below 1 (a failed import) name no picture but stay as stored: the
    // record saves again byte for byte and counts no reference.
    project.GetBitmapLib().AddItem(SmallItem());
    for (const int id : {0, -1, -3}) {
        const QByteArray record =
            base + OwnRecord(2) + Bytes({id & 0xFF, 0xFF * (id < 0), 0xFF * (id < 0), 0xFF * (id < 0)});
        CPictureGE picture;
        LoadRecord(picture, record);
        EXPECT_EQ(picture.GetBitmapId(), id);
        EXPECT_FALSE(picture.HasBitmap()) << id;
        EXPECT_EQ(StoreRecord(picture).toHex(' ').toStdString(), record.toHex(' ').toStdString()) << id;
    }
    EXPECT_EQ(project.GetBitmapLib().GetItems()[0]->m_RefCount, 0);
}

// A pasted record has to work in another project, where the source's id means nothing. The load
// therefore goes by the carried item's content and gives the picture the id valid in the target
// library.
TEST_F(PictureGETest, OnTheClipboardThePictureCarriesItsBitmapAndFindsAnEqualOne)
{
    CRH450Project source;
    source.GetBitmapLib().AddItem(SmallItem(0x01, 0x01));
    const int id = source.GetBitmapLib().AddItem(SmallItem());
    ASSERT_EQ(id, 2);
    CPictureGE picture = SamplePicture(id);
    QByteArray record;
    {
        CScopedCurrentProject open(&source);
        record = StoreRecord(picture);
    }
    // 50 base bytes, 70 own bytes and 4 for the id put the item at offset 124. Its reference count
    // is 0 in the record and stays 0 in the library: a clipboard copy is not counted.
    const qsizetype itemAt = kBaseRecordSize + OwnRecord(2).size() + 4;
    EXPECT_EQ(record.mid(itemAt - 4, 4), Bytes({2, 0, 0, 0}));
    EXPECT_EQ(record.mid(itemAt).toHex(' ').toStdString(), ItemRecord(2, 0).toHex(' ').toStdString());
    EXPECT_EQ(source.GetBitmapLib().FindItem(id)->m_RefCount, 0);

    // Pasted where an equal picture is held: that one's id, no new item.
    CRH450Project target;
    // Id 2, the one in the record, belongs to a different picture in this library. Keeping it
    // would show the wrong bitmap; the equal item is the third.
    target.GetBitmapLib().AddItem(SmallItem(0x07, 0x07));
    target.GetBitmapLib().AddItem(SmallItem(0x03, 0x00));
    target.GetBitmapLib().AddItem(SmallItem());
    {
        CScopedCurrentProject open(&target);
        CPictureGE pasted;
        LoadRecord(pasted, record);
        EXPECT_EQ(pasted.GetBitmapId(), 3);
        EXPECT_EQ(target.GetBitmapLib().GetItems().size(), 3u);
    }
    // Pasted where it is not: the item is added under the smallest free id.
    {
        CRH450Project other;
        other.GetBitmapLib().AddItem(SmallItem(0x04, 0x04));
        CScopedCurrentProject open(&other);
        CPictureGE pasted;
        LoadRecord(pasted, record);
        EXPECT_EQ(pasted.GetBitmapId(), 2);
        ASSERT_NE(other.GetBitmapLib().FindItem(2), nullptr);
        EXPECT_EQ(other.GetBitmapLib().FindItem(2)->m_Bits, Bytes({0x05, 0x02}));
    }

    // A carried bitmap whose bits do not fill its size is refused.
    CRH450Project empty;
    CScopedCurrentProject open(&empty);
    // The head ends after the id, so each handmade item takes the place of the real one. Three
    // rows need three bytes, and 9 pixels need two bytes a row, yet only two bytes of bits come
    // along. The library is still empty afterwards, so a refused item leaves nothing behind.
    const QByteArray head = record.left(itemAt);
    for (const QByteArray& item : {ItemRecord(2, 0, 3, 3), ItemRecord(2, 0, 9, 2), ItemRecord(2, 0, -3, 2)}) {
        CPictureGE pasted;
        EXPECT_THROW(LoadRecord(pasted, head + item), CArchiveException);
    }
    EXPECT_TRUE(empty.GetBitmapLib().GetItems().empty());

    // A picture whose bitmap is gone travels with an empty item and arrives with none.
    CPictureGE lost = SamplePicture(9);
    // Id 9 is not in the current library. An item is written all the same, with that id, size 0 x
    // 0 and no bits, and reading it back must not add an empty item to the library.
    const QByteArray lostRecord = StoreRecord(lost);
    EXPECT_EQ(lostRecord.mid(itemAt).toHex(' ').toStdString(),
              ItemRecord(9, 0, 0, 0, QByteArray()).toHex(' ').toStdString());
    CPictureGE pasted;
    LoadRecord(pasted, lostRecord);
    EXPECT_EQ(pasted.GetBitmapId(), CPictureGE::kNoBitmap);
    EXPECT_TRUE(empty.GetBitmapLib().GetItems().empty());
}

TEST_F(PictureGETest, AnOldRecordImportsItsPictureAgain)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/old.bmp");
    ASSERT_TRUE(WriteBytesToFile(path, StateZeroPicture()));
    CRH450Project project;
    project.GetBitmapLib().AddItem(SmallItem(0x01, 0x01));

    const QByteArray base = SampleRecord(1).left(kBaseRecordSize);
    const QByteArray own = OwnRecord(1);
    const auto withPath = [&](const QString& a_Path) {
        QByteArray record =
            base + own.left(24) + Bytes({0xFF, 0xFE, 0xFF, 0x05, 'a', 0, '.', 0, 'b', 0, 'm', 0, 'p', 0});
        record += Bytes({0xFF, 0xFE, 0xFF, int(a_Path.size())});
        for (const QChar c : a_Path)
            record += Bytes({c.unicode() & 0xFF, c.unicode() >> 8});
        return record + Bytes({8, 0, 0, 0, 0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xDD});
    };
    CScopedSerializingProject serializing(&project);
    CPictureGE picture;
    LoadRecord(picture, withPath(path));
    EXPECT_EQ(picture.GetBitmapId(), 2);
    ASSERT_NE(project.GetBitmapLib().FindItem(2), nullptr);
    EXPECT_EQ(project.GetBitmapLib().FindItem(2)->m_Bits, Bytes({0x05, 0xFE}));
    EXPECT_EQ(picture.GetSourcePath(), path);

    // A file that is not there keeps the import's answer, and saves it.
    CPictureGE missing;
    LoadRecord(missing, withPath(dir.path() + QStringLiteral("/gone.bmp")));
    EXPECT_EQ(missing.GetBitmapId(), CSingleColorBitmapLib::kCannotOpen);
    EXPECT_EQ(project.GetBitmapLib().GetItems().size(), 2u);
    EXPECT_EQ(StoreRecord(missing).right(4), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(project.GetBitmapLib().FindItem(2)->m_RefCount, 0);
}

TEST_F(PictureGETest, PicturesOfOneIdShareOneTableAndOneBitmap)
{
    CRH450Project project;
    project.GetBitmapLib().AddItem(SmallItem(0x01, 0x01));
    project.GetBitmapLib().AddItem(SmallItem());
    CCompileContext context;
    context.SetProject(&project);
    context.Image() = QByteArray(8, char(0xEE));

    CPictureGE first = SamplePicture(2);
    first.SetRect(CRect(QPoint(1, 2), QSize(3, 2)));
    CPictureGE second = SamplePicture(2);
    second.SetRect(CRect(QPoint(10, 20), QSize(3, 2)));
    second.SetReverse(true);  // the editor's preview only
    CPictureGE unknown = SamplePicture(5);
    first.Compile(context);
    second.Compile(context);
    unknown.Compile(context);
    // Every id below 1 names no picture: one table for all of them, no bitmap.
    const qsizetype before = context.Image().size();
    CPictureGE failed = SamplePicture(CSingleColorBitmapLib::kCannotOpen);
    CPictureGE none = SamplePicture(CPictureGE::kNoBitmap);
    failed.Compile(context);
    none.Compile(context);
    const QByteArray noPicture = context.Image().mid(before);
    context.Image().truncate(before);
    const QByteArray expected = QByteArray(8, char(0xEE)) +
                                // 8: first, its table at 24
                                Bytes({0x01, 0x02, 0x03, 0x03, 0, 0, 0, 0, 0x01, 0, 0, 0, 0x18, 0, 0, 0}) +
                                // 24: the table, the bitmap at 29
                                Bytes({0x01, 0x1D, 0, 0, 0}) + Bytes({0x01, 0x03, 0x00, 0x02, 0x00, 0x05, 0x02}) +
                                // 36: second, on the same table
                                Bytes({0x0A, 0x14, 0x0C, 0x15, 0, 0, 0, 0, 0x01, 0, 0, 0, 0x18, 0, 0, 0}) +
                                // 52: the unknown id, its own table at 68 without a bitmap
                                Bytes({0x00, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0x01, 0, 0, 0, 0x44, 0, 0, 0}) +
                                Bytes({0x01, 0, 0, 0, 0});
    EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_EQ(context.SharedTextMap().Find(QStringLiteral("PICTURE_2")), 24u);
    EXPECT_EQ(context.SharedObjectMap().Find(QStringLiteral("BITMAP_LIB_ITEM_2")), 29u);
    // 73: the failed import, its table at 89; 94: the picture of no id on the same table.
    EXPECT_EQ(noPicture.toHex(' ').toStdString(),
              (Bytes({0x00, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0x01, 0, 0, 0, 0x59, 0, 0, 0}) + Bytes({0x01, 0, 0, 0, 0}) +
               Bytes({0x00, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0x01, 0, 0, 0, 0x59, 0, 0, 0}))
                  .toHex(' ')
                  .toStdString());
}

// The two settings that are not copied show a new picture's values, true and 0. The source holds
// false and 2, since equal values would hide a copy.
TEST_F(PictureGETest, CloneCopiesAllButCompressAndLeftFill)
{
    CPictureGE picture = SamplePicture(4);
    picture.m_bCompress = false;
    picture.SetRect(CRect(5, 5, 15, 25));
    const std::unique_ptr<CGraphElement> pClone = picture.Clone();
    const auto* pCopy = dynamic_cast<const CPictureGE*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetType(), kTypePicture);
    EXPECT_EQ(pCopy->GetRect(), CRect(5, 5, 15, 25));
    EXPECT_EQ(pCopy->GetBitmapId(), 4);
    EXPECT_EQ(pCopy->GetCritical(), 100);
    EXPECT_EQ(pCopy->GetSourcePath(), QStringLiteral("/p/a.bmp"));
    EXPECT_EQ(pCopy->GetFileName(), QStringLiteral("a.bmp"));
    EXPECT_EQ(pCopy->m_Pixels, picture.m_Pixels);
    EXPECT_TRUE(pCopy->m_bCompress);
    EXPECT_EQ(pCopy->m_LeftFill, 0);
}

// A picture pixel covers 2 x 2 canvas pixels, so canvas (3, 1) shows picture pixel (1, 0). The
// element's 4 x 2 rectangle covers 8 x 4, and (9, 5) outside it keeps the white fill.
TEST_F(PictureGETest, PreviewDrawsTheLibraryPictureInTheOtherColour)
{
    CLampLibrary library;  // labels off
    CRH450Project project;
    const int id = project.GetBitmapLib().AddItem(SmallItem());
    CScopedCurrentProject open(&project);
    const QRgb on = kLcdForeground;
    const QRgb off = kLcdBackground;
    for (const bool reverse : {false, true}) {
        for (const int bitmapId : {id, 9}) {
            CPictureGE picture = SamplePicture(bitmapId);
            picture.SetRect(CRect(0, 0, 4, 2));  // one column wider than the picture
            picture.SetReverse(reverse);
            QImage canvas = Canvas(10, 6);
            {
                QPainter painter(&canvas);
                picture.Draw(painter);
            }
            // The unknown id 9 has nothing to light, so its lit colour equals the dark one and the
            // whole rectangle has a single colour. Reverse swaps the colours in both cases.
            const QRgb lit = bitmapId == id ? (reverse ? off : on) : (reverse ? on : off);
            const QRgb dark = reverse ? on : off;
            EXPECT_EQ(canvas.pixel(0, 0), lit);   // (0, 0) lit
            EXPECT_EQ(canvas.pixel(3, 1), dark);  // (1, 0) off
            EXPECT_EQ(canvas.pixel(3, 3), lit);   // (1, 1) lit
            EXPECT_EQ(canvas.pixel(7, 3), dark);  // (3, 1): beyond the picture
            EXPECT_EQ(canvas.pixel(9, 5), qRgb(255, 255, 255));
        }
    }
}
