/*
 * Pins down an element that shows a run of characters in a built-in font: its size, compiled
 * bytes, stored record and preview. The compile test builds one image from three elements in turn,
 * so its later checks depend on the bytes and shared text entries left by the earlier ones.
 * Offsets there are absolute positions in that image, not positions within a record. Storing,
 * loading and cloning are checked as a chain, with the clone taken from the loaded element.
 */
#include "model/compiler/CompileContext.h"
#include "model/element/AsciiGE.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/glyph/BuiltinFont.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <QtEndian>

namespace {

// Where the element's own fields start in a stored record while its name is empty.
constexpr int kBaseRecordSize = 50;
// An address left at its default, as it stands in bytes 8 to 19 of a compiled record.
const QByteArray kWordAddress = Bytes({0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00});

// Reads four bytes, lowest first. Past the end it gives 0, so an image that is too short shows up
// as a failed comparison and not as a read outside the array.
quint32 DWordAt(const QByteArray& a_Image, qsizetype a_Offset)
{
    return a_Offset + 4 <= a_Image.size() ? qFromLittleEndian<quint32>(a_Image.constData() + a_Offset) : 0;
}

// Reverses the bit order, because the font keeps the leftmost pixel in bit 7 and a compiled glyph
// in bit 0. Bit n goes to 0x80 >> n, so 0x90 becomes 0x09.
quint8 Mirrored(quint8 a_Byte)
{
    quint8 result = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (a_Byte & (1 << bit))
            result |= quint8(0x80 >> bit);
    return result;
}

}  // namespace

TEST(AsciiGE, SizeFollowsTheCharacterCountInBuiltinCells)
{
    // The width is the count times the cell width, with cells of 6 x 8, 6 x 12 and 8 x 16 for size
    // indexes 0, 1 and 2. A count of 0 gives width 0 but keeps the height.
    const struct {
        int sizeIndex, count;
        QSize size;
    } cases[] = {
        {0, 3, {18, 8}}, {1, 3, {18, 12}}, {2, 3, {24, 16}}, {2, 1, {8, 16}}, {0, 0, {0, 8}}, {2, 300, {2400, 16}},
    };
    for (const auto& c : cases) {
        CAsciiGE ascii;
        ascii.m_CharCount = c.count;
        ascii.SetFontSize(c.sizeIndex);
        EXPECT_EQ(ascii.GetRect().Size(), c.size) << c.sizeIndex << " x " << c.count;
        EXPECT_EQ(ascii.GetPreviewText(), QString(c.count, u'A'));
    }
    const CAsciiGE fresh;
    EXPECT_EQ(fresh.GetType(), kTypeAscii);
    EXPECT_EQ(fresh.GetRect(), CRect(0, 0, 24, 16));
    EXPECT_EQ(fresh.m_Addr.GetRegName(), QStringLiteral("LW"));
    EXPECT_EQ(CAsciiGE::GetCharset().size(), 95);
    EXPECT_EQ(CAsciiGE::GetCharset().front(), u' ');
    EXPECT_EQ(CAsciiGE::GetCharset().back(), u'~');
}

TEST(AsciiGE, ElementsOfOneSizeShareOneTableOfNinetyFiveGlyphs)
{
    CCompileContext context;
    // The filler makes image positions differ from record positions, so an offset counted from the
    // wrong start fails.
    context.Image() = QByteArray(8, char(0xEE));

    CAsciiGE first;
    first.SetFontSize(0);
    first.MoveTo(QPoint(4, 2));
    first.Compile(context);
    // 8: the record; 40: the table; 45: the text resource; 50: the character
    // table of 95 glyphs; 431: the glyphs, 11 bytes each (6 x 8, one byte a row).
    const QByteArray record = Bytes({0x04, 0x02, 0x15, 0x09, 0x01, 0x00, 0x01, 0x00}) + kWordAddress +
                              Bytes({0x04, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 0x00});
    const QByteArray& image = context.Image();
    // The right and bottom edges are inclusive: 4 + 18 - 1 = 21 (0x15) and 2 + 8 - 1 = 9. The
    // table position 40 (0x28) is the first byte after the 32-byte record.
    EXPECT_EQ(image.mid(8, 32).toHex(' ').toStdString(), record.toHex(' ').toStdString());
    // One table entry pointing to 45 (0x2d), where tag 6 is followed by a pointer to 50 (0x32).
    EXPECT_EQ(image.mid(40, 10).toHex(' ').toStdString(), "01 2d 00 00 00 06 32 00 00 00");
    ASSERT_EQ(quint8(image[50]), 95);
    for (int glyph = 0; glyph < 95; ++glyph)
        ASSERT_EQ(DWordAt(image, 51 + 4 * glyph), quint32(431 + 11 * glyph)) << glyph;
    ASSERT_EQ(image.size(), 431 + 95 * 11);
    // 'A' (glyph 33): tag 7, 6 x 8, the font's rows with the leftmost pixel
    // moved from bit 7 to bit 0.
    const qsizetype a = 431 + 11 * ('A' - 32);
    EXPECT_EQ(image.mid(a, 3), Bytes({0x07, 0x06, 0x08}));
    QByteArray rows;
    for (int row = 0; row < 8; ++row)
        rows.append(char(Mirrored(GetBuiltinGlyphRows(u'A', 0)[row])));
    EXPECT_EQ(image.mid(a + 3, 8).toHex(' ').toStdString(), rows.toHex(' ').toStdString());

    // Another of the same size, reversed and of 300 characters (its count
    // byte is 300's low 8 bits): the same table, nothing else written.
    CAsciiGE second;
    second.SetFontSize(0);
    second.m_CharCount = 300;
    second.SetReverse(true);
    // Saved now because image refers to the context's own array, which the next compile makes
    // longer.
    const qsizetype end = image.size();
    second.Compile(context);
    EXPECT_EQ(context.Image().size(), end + 32);
    // The pointer goes back to the first element's table at 40, and reverse shows as 0x10 in the
    // byte that was 0 before.
    EXPECT_EQ(context.Image().mid(end + 24, 8).toHex(' ').toStdString(), "28 00 00 00 01 10 2c 00");

    // Another size has its own table and text.
    CAsciiGE larger;
    larger.SetFontSize(1);
    const qsizetype largerAt = context.Image().size();
    larger.Compile(context);
    EXPECT_EQ(DWordAt(context.Image(), largerAt + 24), quint32(largerAt + 32));
    // The size index ends the key, so the same characters in another size get an entry of their
    // own; the value is the table's position.
    EXPECT_EQ(context.SharedTextMap().Find(QStringLiteral("ASCII_TEXT_") + CAsciiGE::GetCharset() + "_0_"), 40u);
    EXPECT_EQ(context.SharedTextMap().Find(QStringLiteral("ASCII_TEXT_") + CAsciiGE::GetCharset() + "_1_"),
              quint32(largerAt + 32));
}

TEST(AsciiGE, ArchiveRecordCloneAndPortChanges)
{
    CAsciiGE ascii;
    ascii.m_CharCount = 7;
    ascii.SetFontSize(1);
    ascii.m_Addr.SetAddress(30);
    ascii.m_Addr.SetLength(4);
    // Three little-endian integers, with the character count 7 in the middle.
    const QByteArray own = Bytes({0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00});
    const QByteArray record = StoreRecord(ascii);
    EXPECT_EQ(record.mid(kBaseRecordSize, own.size()), own);
    EXPECT_EQ(record.mid(kBaseRecordSize + own.size()), StoreRecord(ascii.m_Addr));

    CAsciiGE loaded;
    LoadRecord(loaded, record);
    const std::unique_ptr<CGraphElement> pClone = loaded.Clone();
    const auto* pAscii = dynamic_cast<const CAsciiGE*>(pClone.get());
    ASSERT_NE(pAscii, nullptr);
    for (const CAsciiGE* pElement : {&std::as_const(loaded), pAscii}) {
        EXPECT_EQ(pElement->m_CharCount, 7);
        EXPECT_EQ(pElement->GetFontSize(), 1);
        EXPECT_EQ(pElement->GetRect(), CRect(0, 0, 42, 12));
        EXPECT_EQ(pElement->m_Addr.GetAddress(), 30);
        EXPECT_EQ(pElement->m_Addr.GetLength(), 4);
    }

    ascii.m_Addr.SetPort(0);
    ascii.OnPortsSwapped(0, 2);
    EXPECT_EQ(ascii.m_Addr.GetPort(), 2);
    SetPortResetFlag(2, true);
    ascii.OnPortReset();
    // The flags live outside the element and are cleared before the check, so that a failure can't
    // carry them into another test.
    ClearPortResetFlags();
    EXPECT_TRUE(ascii.m_Addr.IsInternal());
}

TEST(AsciiGE, PreviewDrawsItsAsInTheBuiltinFont)
{
    CLampLibrary library;  // labels off
    CAsciiGE ascii;
    ascii.m_CharCount = 2;
    ascii.SetFontSize(2);  // 16 x 16, canvas 32 x 32
    for (const bool reverse : {false, true}) {
        ascii.SetReverse(reverse);
        QImage canvas = Canvas(40, 40);
        {
            QPainter painter(&canvas);
            ascii.Draw(painter);
        }
        const QRgb background = reverse ? kLcdForeground : kLcdBackground;
        const QRgb text = reverse ? kLcdBackground : kLcdForeground;
        const int lit = CountPixels(canvas, text, QRect(0, 0, 32, 32));
        EXPECT_GT(lit, 0);
        // Text and background together make up all 1024 pixels, so no third colour appears in the
        // element.
        EXPECT_EQ(lit + CountPixels(canvas, background, QRect(0, 0, 32, 32)), 32 * 32);
        // Both cells show the same glyph.
        EXPECT_EQ(canvas.copy(0, 0, 16, 32), canvas.copy(16, 0, 16, 32));
        EXPECT_EQ(canvas.pixel(35, 35), qRgb(255, 255, 255));
    }
}
