/*
 * Reads the lamp, key and hand pictures from the build directory with the BMP reader and checks
 * their look by counting and comparing lit pixels. Nothing is compared with stored copies; the
 * tests state relations, such as a reversed key being the exact inverse of the normal one. The
 * pictures must be in place under the binary directory before the tests run.
 */
#include "model/glyph/BmpReader.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

const int kSizes[] = {8, 12, 16, 24, 32};

QString ComponentPath(const QString& a_Relative)
{
    // QV_BINARY_DIR has to be a string literal, because it is joined to the rest of the path at
    // compile time.
    return QStringLiteral(QV_BINARY_DIR "/bin/lib/component/") + a_Relative;
}

CMonoBitmap Read(const QString& a_Relative)
{
    CMonoBitmap bitmap;
    // A failed read is recorded together with its path and does not stop the test; the caller then
    // gets an empty bitmap.
    EXPECT_EQ(ReadSingleColorBmp(ComponentPath(a_Relative), bitmap), EBmpError::None) << a_Relative.toStdString();
    return bitmap;
}

int LitPixels(const CMonoBitmap& a_Bitmap)
{
    int lit = 0;
    for (int y = 0; y < a_Bitmap.GetHeight(); ++y)
        for (int x = 0; x < a_Bitmap.GetWidth(); ++x)
            lit += a_Bitmap.GetPixel(x, y);
    return lit;
}

}  // namespace

TEST(ComponentImages, LampsPerShapeStateAndSize)
{
    for (int size : kSizes) {
        const CMonoBitmap roundOff = Read(QStringLiteral("led/LED0_0_%1.dat").arg(size));
        const CMonoBitmap roundOn = Read(QStringLiteral("led/LED0_1_%1.dat").arg(size));
        const CMonoBitmap squareOff = Read(QStringLiteral("led/LED1_0_%1.dat").arg(size));
        const CMonoBitmap squareOn = Read(QStringLiteral("led/LED1_1_%1.dat").arg(size));
        for (const CMonoBitmap* pLamp : {&roundOff, &roundOn, &squareOff, &squareOn}) {
            EXPECT_EQ(pLamp->GetWidth(), size);
            EXPECT_EQ(pLamp->GetHeight(), size);
        }
        // On is filled, off an outline; round lamps leave their corners dark.
        EXPECT_GT(LitPixels(roundOn), LitPixels(roundOff));
        EXPECT_EQ(LitPixels(squareOn), size * size);
        EXPECT_FALSE(roundOn.GetPixel(0, 0));
        EXPECT_TRUE(squareOff.GetPixel(0, 0));
        EXPECT_FALSE(squareOff.GetPixel(size / 2, size / 2));
        // Filler bits after the last pixel of a row are clear.
        if (size % 8 != 0) {
            // Of the sizes used, 12 is the only one that is not a multiple of 8. Its rows take 2
            // bytes, so byte 1 ends the first row, and shifting out the 4 pixel bits must leave 0.
            EXPECT_EQ(quint8(squareOn.GetBits()[1]) >> (size % 8), 0) << size;
        }
    }
}

TEST(ComponentImages, KeysAndHands)
{
    for (int size : kSizes) {
        for (int key = 1; key <= 19; ++key) {
            const CMonoBitmap normal = Read(QStringLiteral("funckey/FUNCKEY%1_0_%2.dat").arg(key).arg(size));
            const CMonoBitmap reversed = Read(QStringLiteral("funckey/FUNCKEY%1_1_%2.dat").arg(key).arg(size));
            const CMonoBitmap hidden = Read(QStringLiteral("funckey/FUNCKEY%1_2_%2.dat").arg(key).arg(size));
            // Asserted rather than expected, so that the pixel loops below do not run over a
            // picture of the wrong size.
            ASSERT_EQ(normal.GetWidth(), size);
            ASSERT_EQ(normal.GetHeight(), size);
            EXPECT_EQ(LitPixels(normal) + LitPixels(reversed), size * size) << key << " " << size;
            // Equal totals alone could hide misplaced pixels, so each pixel must differ between
            // the two pictures.
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    ASSERT_NE(normal.GetPixel(x, y), reversed.GetPixel(x, y));
            // The legend lies inside the frame: more than the frame is lit.
            EXPECT_GT(LitPixels(normal), 4 * (size - 2)) << key << " " << size;
            // For size 8 the bound is 4 * 6 = 24 of 64 pixels: the normal key lights more than
            // that, the hidden one fewer.
            EXPECT_LT(LitPixels(hidden), 4 * (size - 2));
        }
        for (int state = 0; state < 2; ++state) {
            const CMonoBitmap hand = Read(QStringLiteral("funckey/HAND_%1_%2.dat").arg(state).arg(size));
            EXPECT_EQ(hand.GetWidth(), size);
            EXPECT_GT(LitPixels(hand), 0);
        }
    }
    // Every key has its own legend.
    for (int key = 1; key < 19; ++key)
        EXPECT_NE(Read(QStringLiteral("funckey/FUNCKEY%1_0_16.dat").arg(key)).GetBits(),
                  Read(QStringLiteral("funckey/FUNCKEY%1_0_16.dat").arg(key + 1)).GetBits());
}
