#include "model/compiler/CompileContext.h"
#include "model/diag/Diagnostics.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/LedGE.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

// The base record of an unnamed element: 46 bytes and the empty name's 4.
constexpr int kBaseRecordSize = 50;

// Eight bytes in front, so that no record sits at offset 0.
CCompileContext ContextWithPrefix()
{
    CCompileContext context;
    // The offsets in the compile test count these eight bytes: the first record starts at 8, and
    // the table offsets stored in the image are measured from its very beginning.
    context.Image() = QByteArray(8, char(0xEE));
    return context;
}

}  // namespace

TEST(LedGE, NewLampIsARoundSixteenPixelLampOnAnInternalBit)
{
    const CLedGE lamp;
    EXPECT_EQ(lamp.GetType(), kTypeLamp);
    EXPECT_EQ(lamp.GetSizeIndex(), 2);
    EXPECT_EQ(lamp.GetRect(), CRect(0, 0, 16, 16));
    EXPECT_EQ(lamp.m_Shape, CLedGE::ShapeCircle);
    EXPECT_FALSE(lamp.m_bNegativeLogic);
    EXPECT_FALSE(lamp.m_bFlash);
    EXPECT_EQ(lamp.m_FlashMode, CLedGE::FlashWhileOff);
    EXPECT_EQ(lamp.m_Period, 1);
    EXPECT_EQ(lamp.m_CoilAddr.GetWidth(), CAddr::WidthBit);
    EXPECT_EQ(lamp.m_CoilAddr.GetRegName(), QStringLiteral("LW.B"));
}

TEST(LedGE, SizeIndexSetsWidthAndHeightAtOnce)
{
    const int sizes[] = {8, 12, 16, 24, 32};
    CLedGE lamp;
    // The position is set first to show that a new size leaves the top left corner where it is and
    // moves only the right and bottom edges.
    lamp.MoveTo(QPoint(7, 9));
    for (int index = 0; index < 5; ++index) {
        lamp.SetSizeIndex(index);
        EXPECT_EQ(lamp.GetPixelSize(), sizes[index]);
        EXPECT_EQ(lamp.GetRect(), CRect(QPoint(7, 9), QSize(sizes[index], sizes[index])));
    }
    // An index past the five sizes isn't refused; it yields a pixel size of 0.
    lamp.SetSizeIndex(5);
    EXPECT_EQ(lamp.GetPixelSize(), 0);
}

TEST(LedGE, PicturePathsFollowShapeStateAndSizeAndPreviewFollowsNegativeLogic)
{
    CLampLibrary library;
    CLedGE lamp;
    lamp.m_Shape = CLedGE::ShapeSquare;
    lamp.SetSizeIndex(1);
    const QString dir = library.Path(QStringLiteral("component/led/"));
    // The file name holds shape, state and size in pixels, not the size index: a square lamp is
    // shape 1 and index 1 stands for 12 pixels, so state 0 is LED1_0_12.dat.
    EXPECT_EQ(lamp.GetStateImagePath(0), dir + QStringLiteral("LED1_0_12.dat"));
    EXPECT_EQ(lamp.GetStateImagePath(1), dir + QStringLiteral("LED1_1_12.dat"));
    // The preview path uses state 0, and negative logic switches it to state 1.
    EXPECT_EQ(lamp.GetImagePath(), dir + QStringLiteral("LED1_0_12.dat"));
    lamp.m_bNegativeLogic = true;
    EXPECT_EQ(lamp.GetImagePath(), dir + QStringLiteral("LED1_1_12.dat"));
}

TEST(LedGE, LampsOfOneShapeAndSizeShareOnePictureTable)
{
    CLampLibrary library;
    CScopedDiagnostics diag;

    // The two lamps differ in position, flashing, logic, mode and period but agree in shape and
    // size index, and only these two decide whether the table is shared.
    CLedGE flashing;
    flashing.SetSizeIndex(1);
    flashing.MoveTo(QPoint(4, 8));
    flashing.m_bFlash = true;
    flashing.m_bNegativeLogic = true;
    flashing.m_FlashMode = CLedGE::FlashWhileOn;
    flashing.m_Period = 10;

    CLedGE plain;
    plain.SetSizeIndex(1);
    plain.MoveTo(QPoint(20, 8));
    plain.m_Period = 0x10002;  // an old archive's period: its low 16 bits

    CCompileContext context = ContextWithPrefix();
    flashing.Compile(context);
    plain.Compile(context);

    const QByteArray address = Bytes({0x03, 0x00, 0xFF, 0x00, 0xF9, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
    // A lamp record takes 32 bytes: 8 for the head, 12 for the address, 4 for the option mask, 4
    // for the table offset and 4 for the lamp's own settings. The first one fills 8 to 39, so its
    // table starts at 40. The table has a state count and two four-byte offsets, 9 bytes in all,
    // and each picture takes 7, which gives 49, 56 and 63 for what follows.
    const QByteArray expected = QByteArray(8, char(0xEE)) +
                                // 8: the flashing lamp, (4, 8) - (15, 19)
                                Bytes({0x04, 0x08, 0x0F, 0x13, 0x01, 0x00, 0x01, 0x00}) + address +
                                Bytes({0x01, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00,  // picture table at 40
                                       0x01, 0x07, 0x0A, 0x00}) +  // flash | negative | mode 1, period 10
                                // 40: the picture table, state 0 at 49, state 1 at 56
                                Bytes({0x02, 0x31, 0x00, 0x00, 0x00, 0x38, 0x00, 0x00, 0x00}) +
                                Bytes({0x01, 0x03, 0x00, 0x02, 0x00, 0x05, 0xFE}) +  // 49: state 0, 3 x 2
                                Bytes({0x01, 0x03, 0x00, 0x02, 0x00, 0xF8, 0x07}) +  // 56: state 1
                                // 63: the plain lamp, (20, 8) - (31, 19), on the same table
                                Bytes({0x14, 0x08, 0x1F, 0x13, 0x01, 0x00, 0x01, 0x00}) + address +
                                Bytes({0x01, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00});
    EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    // The key is made of shape 0 and size index 1. The second lamp finds offset 40 under it and
    // adds neither a table nor pictures of its own.
    EXPECT_EQ(context.SharedTextMap().Find(QStringLiteral("LED_0_1")), 40u);
    EXPECT_TRUE(diag.m_Messages.isEmpty());

    // Another size has its own table; its missing pictures stay 0 and are reported.
    CLedGE larger;
    const quint32 end = context.End();
    // The new record starts at 95, and the literal 0x7F below is 95 + 32 = 127, so a different end
    // would make the following checks meaningless.
    ASSERT_EQ(end, 95u);
    larger.Compile(context);
    EXPECT_EQ(context.Image().mid(end + 24, 4), Bytes({0x7F, 0x00, 0x00, 0x00}));  // table at 95 + 32
    // Reading to the end of the image also shows that nothing follows the table: two missing
    // pictures leave two zero offsets and no picture data, yet the lamp itself is compiled.
    EXPECT_EQ(context.Image().mid(end + 32).toHex(' ').toStdString(),
              Bytes({0x02, 0, 0, 0, 0, 0, 0, 0, 0}).toHex(' ').toStdString());
    // One message for each state, with state 0 tried first.
    ASSERT_EQ(diag.m_Messages.size(), 2);
    EXPECT_TRUE(
        diag.m_Messages[0].startsWith(QStringLiteral("[CGraphElement::LoadSingleColorBitmap]Can not open file: ")));
    EXPECT_TRUE(diag.m_Messages[0].endsWith(QStringLiteral("LED0_0_16.dat")));
}

TEST(LedGE, ArchiveRecordAndLoadingKeepsTheStoredSize)
{
    CLedGE lamp;
    lamp.m_Shape = CLedGE::ShapeSquare;
    lamp.SetSizeIndex(3);
    lamp.m_bNegativeLogic = true;
    lamp.m_bFlash = false;
    lamp.m_FlashMode = CLedGE::FlashWhileOn;
    lamp.m_Period = 10;
    // Flags and enumerations are stored as four-byte values, like the numbers around them, and the
    // coil address closes the record.
    const QByteArray own = Bytes({
        0x01,
        0x00,
        0x00,
        0x00,  // version
        0x01,
        0x00,
        0x00,
        0x00,  // shape
        0x03,
        0x00,
        0x00,
        0x00,  // size index
        0x01,
        0x00,
        0x00,
        0x00,  // negative logic
        0x00,
        0x00,
        0x00,
        0x00,  // flash
        0x01,
        0x00,
        0x00,
        0x00,  // flash mode
        0x0A,
        0x00,
        0x00,
        0x00,  // period
        // the coil address: version 2, bit, internal, station 0, "LW.B", "", address 0,
        // with bit, bit 0, BIN, length 1, no index
        0x02,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0xFF,
        0xFF,
        0xFF,
        0xFF,
        0x00,
        0x00,
        0x00,
        0x00,
        0xFF,
        0xFE,
        0xFF,
        0x04,
        0x4C,
        0x00,
        0x57,
        0x00,
        0x2E,
        0x00,
        0x42,
        0x00,
        0xFF,
        0xFE,
        0xFF,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x01,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x01,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
    });
    QByteArray record = StoreRecord(lamp);
    // A wrong length has to stop the test here, because the comparison and the edits below use
    // fixed offsets.
    ASSERT_EQ(record.size(), kBaseRecordSize + own.size());
    EXPECT_EQ(record.mid(kBaseRecordSize).toHex(' ').toStdString(), own.toHex(' ').toStdString());

    // Width and height come from the base record, whatever the size index says.
    record[26] = 0x10;  // height 16
    // With an empty name the height is at 26 and the width at 30. Size index 3 means 24 pixels, so
    // the record now contradicts itself, and the stored 16 x 16 has to win. Loading must therefore
    // not go through SetSizeIndex, which would overwrite the rectangle.
    record[30] = 0x10;  // width 16
    CLedGE loaded;
    LoadRecord(loaded, record);
    EXPECT_EQ(loaded.GetSizeIndex(), 3);
    EXPECT_EQ(loaded.GetRect(), CRect(0, 0, 16, 16));
    EXPECT_EQ(loaded.m_Shape, CLedGE::ShapeSquare);
    EXPECT_TRUE(loaded.m_bNegativeLogic);
    EXPECT_FALSE(loaded.m_bFlash);
    EXPECT_EQ(loaded.m_FlashMode, CLedGE::FlashWhileOn);
    EXPECT_EQ(loaded.m_Period, 10);
    EXPECT_EQ(loaded.m_CoilAddr.GetRegName(), QStringLiteral("LW.B"));
}

TEST(LedGE, TheLampTheArchiveMakesLoadsAsANewOneDoes)
{
    CLedGE lamp;
    lamp.m_Shape = CLedGE::ShapeSquare;
    lamp.SetSizeIndex(4);
    lamp.SetWidth(20);
    lamp.SetName(QStringLiteral("L1"));
    lamp.m_Period = 7;
    lamp.m_CoilAddr.Reset(CAddr::WidthWord, true);
    lamp.m_CoilAddr.SetAddress(12);
    const QByteArray record = StoreRecord(lamp);
    CLedGE made;
    LoadRecord(made, record);
    const auto pLoaded = LoadAsTheArchiveMakes<CLedGE>(record);
    EXPECT_EQ(StoreRecord(*pLoaded).toHex(' '), record.toHex(' '));
    EXPECT_EQ(StoreRecord(*pLoaded).toHex(' '), StoreRecord(made).toHex(' '));
    EXPECT_EQ(pLoaded->GetSizeIndex(), 4);
    EXPECT_EQ(pLoaded->GetRect(), made.GetRect());
    EXPECT_EQ(pLoaded->GetType(), made.GetType());
}

TEST(LedGE, CloneCopiesTheLampButNotItsNumber)
{
    CLedGE lamp;
    lamp.SetID(3);
    lamp.SetSizeIndex(4);
    lamp.m_Shape = CLedGE::ShapeSquare;
    lamp.m_bFlash = true;
    lamp.m_bNegativeLogic = true;
    lamp.m_FlashMode = CLedGE::FlashWhileOn;
    lamp.m_Period = 55;
    lamp.m_CoilAddr.SetAddress(17);

    const std::unique_ptr<CGraphElement> pCopy = lamp.Clone();
    // The pointer only borrows the copy, which pCopy owns. The cast also proves that Clone made a
    // real lamp and not just a base element.
    const auto* pLamp = dynamic_cast<const CLedGE*>(pCopy.get());
    ASSERT_NE(pLamp, nullptr);
    EXPECT_EQ(pLamp->GetID(), CGraphElement::kNoId);
    // The name came from SetID(3) on the original and is copied, while the number is not.
    // Numbering the copy later replaces this name.
    EXPECT_EQ(pLamp->GetName(), QStringLiteral("LED3"));
    EXPECT_EQ(pLamp->GetSizeIndex(), 4);
    EXPECT_EQ(pLamp->GetRect(), CRect(0, 0, 32, 32));
    EXPECT_EQ(pLamp->m_Shape, CLedGE::ShapeSquare);
    EXPECT_TRUE(pLamp->m_bFlash);
    EXPECT_TRUE(pLamp->m_bNegativeLogic);
    EXPECT_EQ(pLamp->m_FlashMode, CLedGE::FlashWhileOn);
    EXPECT_EQ(pLamp->m_Period, 55);
    EXPECT_EQ(pLamp->m_CoilAddr.GetAddress(), 17);
}

TEST(LedGE, PortChangesReachTheCoilAddress)
{
    CLedGE lamp;
    lamp.m_CoilAddr.SetPort(2);
    lamp.OnPortsSwapped(0, 2);
    EXPECT_EQ(lamp.m_CoilAddr.GetPort(), 0);

    // The flag is for port 0 because the swap above has just moved the coil address there; with
    // the flag on port 2 this address would not be the one concerned.
    SetPortResetFlag(0, true);
    lamp.OnPortReset();
    // The flags are global state, so they are cleared here to keep them from reaching later tests.
    ClearPortResetFlags();
    // A reset port doesn't leave the address empty: it falls back to the internal bit register
    // that a new lamp starts with.
    EXPECT_TRUE(lamp.m_CoilAddr.IsInternal());
    EXPECT_EQ(lamp.m_CoilAddr.GetRegName(), QStringLiteral("LW.B"));
}

TEST(LedGE, PreviewStretchesThePictureOfItsStateInLcdColours)
{
    CLampLibrary library;
    const QRgb on = kLcdForeground;
    const QRgb off = kLcdBackground;
    CLedGE lamp;
    lamp.SetSizeIndex(1);  // 12 x 12: canvas 24 x 24, 8 x 12 canvas pixels per picture pixel

    const struct {
        bool negative;
        QRgb topLeft, topMiddle, bottomLeft, bottomMiddle;
    } cases[] = {
        {false, on, off, off, on},  // state 0: top lit, off, lit; bottom off, lit, lit
        {true, off, off, on, on},   // state 1: top all off, bottom all lit
    };
    // The picture is 3 x 2, so canvas columns change at x = 8 and 16 and rows at y = 12. The
    // points (12, 10) and (12, 13) lie in the same column on either side of the row border, and
    // (25, 25) lies outside the 24 x 24 lamp and must stay white.
    for (const auto& c : cases) {
        // The same lamp is drawn twice with only this flag changed, so the picture must be chosen
        // anew when drawing and not kept from the first pass.
        lamp.m_bNegativeLogic = c.negative;
        QImage canvas = Canvas(30, 30);
        {
            QPainter painter(&canvas);
            lamp.Draw(painter);
        }
        EXPECT_EQ(canvas.pixel(2, 2), c.topLeft);
        EXPECT_EQ(canvas.pixel(12, 10), c.topMiddle);
        EXPECT_EQ(canvas.pixel(5, 20), c.bottomLeft);
        EXPECT_EQ(canvas.pixel(12, 13), c.bottomMiddle);
        EXPECT_EQ(canvas.pixel(25, 25), qRgb(255, 255, 255));
    }

    // Without its picture file only the label would be drawn.
    lamp.SetSizeIndex(0);
    QImage canvas = Canvas(30, 30);
    {
        QPainter painter(&canvas);
        lamp.Draw(painter);
    }
    // The whole canvas stays white: a missing picture is skipped without a substitute, and this
    // lamp was never numbered, so it has no name to show either.
    EXPECT_EQ(CountPixels(canvas, qRgb(255, 255, 255), canvas.rect()), 30 * 30);
}
