/*
 * Checks glyphs rendered from font faces, alone and as shared records in a compiled image. A glyph
 * takes the asked pixel height and the width its character measures in the fitted font; text
 * records point to glyphs by offset and reuse one when character, face and size repeat. Each test
 * loads the pinned fonts first, because the expected sizes and pixels depend on them.
 */
#include "model/compiler/CompileContext.h"
#include "model/font/FontService.h"
#include "model/font/FontSubstitution.h"
#include "model/glyph/CharGlyph.h"
#include "model/glyph/SharedRecords.h"

#include <gtest/gtest.h>
#include <QtEndian>

namespace {

// Adds up the pixel values of the whole glyph, so a blank one gives 0.
int LitPixels(const CCharGlyph& a_Glyph)
{
    int lit = 0;
    for (int y = 0; y < a_Glyph.GetHeight(); ++y)
        for (int x = 0; x < a_Glyph.GetWidth(); ++x)
            lit += a_Glyph.GetBitmap().GetPixel(x, y);
    return lit;
}

}  // namespace

TEST(FaceGlyph, IsTheAskedHeightAndTheAdvanceWide)
{
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    for (const char16_t* pFace : {u"宋体", u"Microsoft Sans Serif"}) {
        const QString face = QString::fromUtf16(pFace);
        for (char16_t c : {u'中', u'W', u'i', u'8'}) {
            CCharGlyph glyph;
            ASSERT_TRUE(glyph.RenderFont(face, c, 16));
            CPointFont font;
            // Fits the face separately from the glyph, to have a measured advance to compare its
            // width with.
            ASSERT_TRUE(CreateFontForPixelHeight(font, face, 16));
            EXPECT_EQ(glyph.GetHeight(), 16);
            EXPECT_EQ(glyph.GetWidth(), MeasureTextSize(font, QString(QChar(c))).width());
            EXPECT_EQ(glyph.GetTotalBytes(), glyph.GetBytesPerRow() * 16);
            EXPECT_GT(LitPixels(glyph), 3) << face.toStdString() << " " << int(c);

            CCharGlyph again;
            ASSERT_TRUE(again.RenderFont(face, c, 16));
            EXPECT_EQ(again.GetBits(), glyph.GetBits());
        }
    }
    // A blank glyph is still a success and keeps its height; an empty face name is a failure.
    CCharGlyph space;
    ASSERT_TRUE(space.RenderFont(QStringLiteral("宋体"), u' ', 12));
    EXPECT_EQ(LitPixels(space), 0);
    EXPECT_EQ(space.GetHeight(), 12);
    EXPECT_FALSE(space.RenderFont(QString(), u'A', 12));
}

TEST(FaceGlyph, TextResourceInAFace)
{
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    CCompileContext context;
    // With four bytes in front the text record starts at 4. Its first byte and an offset take five
    // bytes, so the list starts at 9: a count byte, three offsets from 10 to 21, then the first
    // glyph at 22.
    context.Image() = QByteArray(4, '\0');
    const QString face = QStringLiteral("宋体");
    // Glyph kind 1 takes the face at 12 pixels.
    const quint32 text = SharedRecords::AddText(context, QStringLiteral("中a中"), face, 12, EGlyphKind::BuiltinAt8);
    ASSERT_EQ(text, 4u);
    const QByteArray& image = context.Image();
    EXPECT_EQ(quint8(image[4]), 6);
    EXPECT_EQ(qFromLittleEndian<quint32>(image.constData() + 5), 9u);
    EXPECT_EQ(quint8(image[9]), 3);
    const quint32 first = qFromLittleEndian<quint32>(image.constData() + 10);
    const quint32 second = qFromLittleEndian<quint32>(image.constData() + 14);
    EXPECT_EQ(first, 22u);
    EXPECT_EQ(qFromLittleEndian<quint32>(image.constData() + 18), first);

    CCharGlyph zhong;
    ASSERT_TRUE(zhong.RenderFont(face, u'中', 12));
    EXPECT_EQ(quint8(image[22]), 7);
    EXPECT_EQ(quint8(image[23]), zhong.GetWidth());
    EXPECT_EQ(quint8(image[24]), 12);
    EXPECT_EQ(image.mid(25, zhong.GetTotalBytes()), zhong.GetBits());
    EXPECT_EQ(second, 25u + quint32(zhong.GetTotalBytes()));
    EXPECT_EQ(context.SharedObjectMap().Find(QStringLiteral("FONT_CHAR_中_宋体_12")), first);
    // The map holds the position of the character list, not the 4 that AddText returned.
    EXPECT_EQ(context.SharedTextMap().Find(QStringLiteral("FONT_TEXT_中a中_宋体_12")), 9u);

    // Another face is another glyph.
    const qsizetype size = image.size();
    EXPECT_NE(SharedRecords::AddChar(context, u'中', QStringLiteral("黑体"), 12, EGlyphKind::BuiltinAt8), first);
    EXPECT_GT(context.Image().size(), size);
}

TEST(FaceGlyph, PinnedFaceGivesTheSamePixelsOnEveryMachine)
{
    // The bitmap strikes of the CJK stand-in for 宋体 at 16 and 12 pixels
    // (rows top down, bit 0 leftmost): 中 and A as drawn by the face.
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    struct Case {
        char16_t m_Char;
        int m_Size;
        int m_Width;
        // Two hex digits per byte: 16 rows of two bytes make 64 digits, 12 rows of one byte make
        // 24.
        const char* m_pBits;
    };
    const Case cases[] = {
        {u'中', 16, 16, "80008000fc1f84108410841084108410fc1f8410800080008000800000000000"},
        {u'A', 12, 8, "0008081414223e4141000000"},
    };
    for (const Case& c : cases) {
        CCharGlyph glyph;
        ASSERT_TRUE(glyph.RenderFont(QStringLiteral("宋体"), c.m_Char, c.m_Size));
        EXPECT_EQ(glyph.GetWidth(), c.m_Width);
        EXPECT_EQ(glyph.GetBits().toHex(), QByteArray(c.m_pBits));
    }
}
