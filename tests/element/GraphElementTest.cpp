/*
 * Checks the behaviour that display elements inherit from CGraphElement, mostly by comparing exact
 * rectangles, bytes and pixel counts. A thin subclass supplies only edge handles and a minimum
 * size, so the base code runs without a real element's own drawing or compiled data. Rectangles
 * are in display pixels with exclusive right and bottom edges, while drawing goes to a canvas at
 * twice that scale. Display size and label visibility live in the shared editor session, so the
 * tests that depend on them open a session scope before they touch an element.
 */
#include "model/archive/Archive.h"
#include "model/diag/Diagnostics.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/GraphElement.h"
#include "model/glyph/MonoBitmap.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

// An element of any type code, with the edge handles and a chosen minimum
// size, as the bar, trend and alarm display have them.
class CTestElement : public CGraphElement {
public:
    explicit CTestElement(int a_Type = kTypeBar, QSize a_MinSize = QSize(4, 8))
        : CGraphElement(a_Type), m_MinSize(a_MinSize)
    {
    }
    int HitTestHandle(QPoint a_Point) override { return HitTestEdgeHandles(a_Point); }
    void ResizeByHandle(int a_Handle, QPoint a_Delta) override
    {
        // The handle comes from the argument, not from the one the last hit test remembered, so a
        // test can resize without a hit test first.
        ResizeInsideDisplay(a_Handle, a_Delta, m_MinSize.width(), m_MinSize.height());
    }

private:
    QSize m_MinSize;
};

// Returns only the head's bytes: the image starts empty, so offset 0 of the result is the left
// edge. The element is unnumbered and unnamed, and neither shows up in the head.
QByteArray CompiledHead(const CRect& a_Rect, quint8 a_AddressCount, quint16 a_ItemMask)
{
    CTestElement element;
    element.SetRect(a_Rect);
    QByteArray image;
    element.CompileHead(image, a_AddressCount, a_ItemMask);
    return image;
}

}  // namespace

TEST(GraphElement, StartsUnnumberedWithoutInputAndEmpty)
{
    const CTestElement element;
    // 0xFFFF means "not given" for both the number and the input order. Zero can't serve for that,
    // because 0 is a usable number, as LED0 in the next test shows.
    EXPECT_EQ(element.GetID(), 0xFFFF);
    EXPECT_EQ(element.GetInputOrder(), 0xFFFF);
    EXPECT_TRUE(element.GetName().isEmpty());
    EXPECT_EQ(element.GetRect(), CRect());
    EXPECT_FALSE(element.IsDouble());
    EXPECT_FALSE(element.IsReverse());
    EXPECT_FALSE(element.IsSelected());
}

TEST(GraphElement, SetIdNamesAfterTheShortCodeOfItsType)
{
    // The name is the type's short code followed by the number. Type 42 has no short code, so its
    // name is the bare number "7".
    const struct {
        int type;
        quint16 id;
        const char* name;
    } cases[] = {
        {kTypeBar, 3, "BAR3"},     {kTypeLamp, 0, "LED0"},    {kTypeTrend, 12, "TREND12"},
        {kTypeAscii, 1, "ASCII1"}, {kTypeCache, 2, "CACHE2"}, {42, 7, "7"},
    };
    for (const auto& c : cases) {
        CTestElement element(c.type);
        // The custom name is there to be overwritten: SetID replaces whatever name the element
        // had. Code that wants to keep a name has to set it after the number.
        element.SetName(QStringLiteral("custom"));
        element.SetID(c.id);
        EXPECT_EQ(element.GetID(), c.id);
        EXPECT_EQ(element.GetName(), QLatin1String(c.name));
    }
}

TEST(GraphElement, DoubleSizeGrowsOrShrinksAndStaysOnTheDisplay)
{
    CScopedEditorSession session;
    // The expected positions below depend on this size, because SetDouble moves an element back
    // when its doubled rectangle would pass the right or bottom edge.
    CEditorSession::Get().SetDisplaySize(QSize(192, 64));

    CTestElement element;
    element.SetRect(CRect(QPoint(150, 50), QSize(60, 20)));
    element.SetDouble(true);
    // Doubling 60 x 20 gives 120 x 40, which from (150, 50) would end at (270, 90). The element is
    // moved back to 192 - 120 = 72 and 64 - 40 = 24.
    EXPECT_EQ(element.GetRect(), CRect(QPoint(72, 24), QSize(120, 40)));
    EXPECT_TRUE(element.IsDouble());
    // Turning it on again changes nothing.
    element.SetDouble(true);
    EXPECT_EQ(element.GetRect(), CRect(QPoint(72, 24), QSize(120, 40)));

    CTestElement odd;
    odd.SetRect(CRect(QPoint(10, 10), QSize(7, 9)));
    odd.SetDouble(true);
    // SetRect stores the size as given, even while the element is double, so this puts the odd
    // size back after the doubling to 14 x 18. Switching off then halves with integer division: 7
    // becomes 3 and 9 becomes 4, with the top left corner unmoved.
    odd.SetRect(CRect(QPoint(10, 10), QSize(7, 9)));
    odd.SetDouble(false);
    EXPECT_EQ(odd.GetRect(), CRect(QPoint(10, 10), QSize(3, 4)));
    EXPECT_FALSE(odd.IsDouble());

    // Larger than the display: it ends on the display's right and bottom edges.
    CTestElement wide;
    wide.SetRect(CRect(QPoint(0, 0), QSize(150, 40)));
    wide.SetDouble(true);
    // The right and bottom limits win over the left and top ones, so the origin becomes negative
    // here: (-108, -16).
    EXPECT_EQ(wide.GetRect(), CRect(QPoint(192 - 300, 64 - 80), QSize(300, 80)));
}

TEST(GraphElement, HitTestTakesOnePixelAroundTheRectangle)
{
    CTestElement element;
    element.SetRect(CRect(QPoint(10, 20), QSize(5, 4)));  // pixels 10-14 x 20-23
    // With the one-pixel margin, x from 9 to 15 and y from 19 to 24 count as a hit. The margin
    // includes the corners, so (9, 19) and (15, 24) hit too.
    const struct {
        QPoint point;
        bool hit;
    } cases[] = {
        {{9, 20}, true},   {{8, 20}, false}, {{15, 20}, true},  {{16, 20}, false}, {{10, 19}, true},
        {{10, 18}, false}, {{14, 24}, true}, {{14, 25}, false}, {{9, 19}, true},   {{15, 24}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(element.HitTest(c.point), c.hit) << c.point.x() << "," << c.point.y();
}

TEST(GraphElement, CompiledHeadIsInclusiveEdgesInLowBytesThenCountAndMask)
{
    // The right and bottom bytes are the exclusive edges minus one, cut to eight bits. 250 + 10 -
    // 1 = 259 is 0x103 and leaves 0x03; 3 + 300 - 1 = 302 is 0x12E and leaves 0x2E. An empty
    // rectangle at the origin gives -1, hence 0xFF. The byte between the count and the mask stays
    // 0.
    const struct {
        CRect rect;
        quint8 addressCount;
        quint16 itemMask;
        QByteArray bytes;
    } cases[] = {
        {CRect(QPoint(0, 0), QSize(192, 64)), 0, 0, Bytes({0x00, 0x00, 0xBF, 0x3F, 0x00, 0x00, 0x00, 0x00})},
        // 259, 302
        {CRect(QPoint(250, 3), QSize(10, 300)), 0, 0, Bytes({0xFA, 0x03, 0x03, 0x2E, 0x00, 0x00, 0x00, 0x00})},
        {CRect(QPoint(5, 7), QSize(0, 1)), 0, 0, Bytes({0x05, 0x07, 0x04, 0x07, 0x00, 0x00, 0x00, 0x00})},
        {CRect(QPoint(0, 0), QSize(0, 0)), 0, 0, Bytes({0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00})},
        {CRect(QPoint(1, 2), QSize(3, 4)), 1, 0x0001, Bytes({0x01, 0x02, 0x03, 0x05, 0x01, 0x00, 0x01, 0x00})},
        // The mask is little-endian.
        {CRect(QPoint(1, 2), QSize(3, 4)), 2, 0x8102, Bytes({0x01, 0x02, 0x03, 0x05, 0x02, 0x00, 0x02, 0x81})},
    };
    // Comparing hex text instead of raw arrays makes a failure print both byte sequences in
    // readable form.
    for (const auto& c : cases)
        EXPECT_EQ(CompiledHead(c.rect, c.addressCount, c.itemMask).toHex(' ').toStdString(),
                  c.bytes.toHex(' ').toStdString());
}

TEST(GraphElement, OptionMaskIsFollowedByOneZeroSlotPerAnnouncedTable)
{
    // Bits 0 to 2 each add a four-byte slot after the mask. The slots are packed, not placed by
    // bit number: mask 0x4 has one slot directly behind it, and 0x105 has two, for bits 0 and 2,
    // while bit 8 adds none.
    const struct {
        quint32 mask;
        QByteArray bytes;
    } cases[] = {
        {0x00000000, Bytes({0x00, 0x00, 0x00, 0x00})},
        {0x00000001, Bytes({0x01, 0x00, 0x00, 0x00, 0, 0, 0, 0})},
        {0x00000004, Bytes({0x04, 0x00, 0x00, 0x00, 0, 0, 0, 0})},
        {0x00000007, Bytes({0x07, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        // Bits past the three tables announce nothing.
        {0x80010008, Bytes({0x08, 0x00, 0x01, 0x80})},
        {0x00000105, Bytes({0x05, 0x01, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        // The two bytes in front show that the mask is appended and that the returned offset
        // counts from the start of the image, not from the mask.
        QByteArray image("ab");
        const qsizetype slot = CGraphElement::CompileOptionMask(image, c.mask);
        EXPECT_EQ(image.mid(2).toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString()) << c.mask;
        // The result is where the first slot would begin, even if there is none. For mask 0 it
        // equals the end of the image, so a caller may patch a table offset there only when the
        // mask announces a table.
        EXPECT_EQ(slot, 2 + 4) << c.mask;
    }
}

TEST(GraphElement, ResizeByHandleKeepsTheMinimumAndTheDisplay)
{
    CScopedEditorSession session;
    CEditorSession::Get().SetDisplaySize(QSize(192, 64));
    const CRect start(QPoint(10, 3), QSize(20, 10));
    // A move that breaks a limit is refused whole, not clamped: the top may go down by 2, leaving
    // a height of 8, but a move of 3 leaves the rectangle as it was. Only the dragged axis is
    // checked, so with a 16 x 16 minimum the right edge still moves although the height is 10.
    // Growing doesn't help while the result is too small: 10 + 5 = 15 is refused and 10 + 6 = 16
    // is accepted.
    const struct {
        QSize minimum;
        int handle;
        QPoint delta;
        CRect result;
    } cases[] = {
        // Top: the top may not pass the display's top, the height stays at least 8.
        {{4, 8}, kHandleTop, {0, -5}, start},
        {{4, 8}, kHandleTop, {0, -3}, CRect(10, 0, 30, 13)},
        {{4, 8}, kHandleTop, {0, 2}, CRect(10, 5, 30, 13)},
        {{4, 8}, kHandleTop, {0, 3}, start},
        // Right: at least 4 wide, not past the display's right edge.
        {{4, 8}, kHandleRight, {-16, 0}, CRect(10, 3, 14, 13)},
        {{4, 8}, kHandleRight, {-17, 0}, start},
        {{4, 8}, kHandleRight, {162, 0}, CRect(10, 3, 192, 13)},
        {{4, 8}, kHandleRight, {163, 0}, start},
        // Bottom.
        {{4, 8}, kHandleBottom, {0, 51}, CRect(10, 3, 30, 64)},
        {{4, 8}, kHandleBottom, {0, 52}, start},
        {{4, 8}, kHandleBottom, {0, -2}, CRect(10, 3, 30, 11)},
        {{4, 8}, kHandleBottom, {0, -3}, start},
        // Left.
        {{4, 8}, kHandleLeft, {-10, 0}, CRect(0, 3, 30, 13)},
        {{4, 8}, kHandleLeft, {-11, 0}, start},
        {{4, 8}, kHandleLeft, {16, 0}, CRect(26, 3, 30, 13)},
        {{4, 8}, kHandleLeft, {17, 0}, start},
        // No handle; the other axis of the delta is ignored.
        {{4, 8}, kHandleNone, {5, 5}, start},
        {{4, 8}, kHandleRight, {2, 40}, CRect(10, 3, 32, 13)},
        // The trend graph's minimum is 16 x 16.
        {{16, 16}, kHandleRight, {-4, 0}, CRect(10, 3, 26, 13)},
        {{16, 16}, kHandleRight, {-5, 0}, start},
        {{16, 16}, kHandleBottom, {0, 6}, CRect(10, 3, 30, 19)},
        {{16, 16}, kHandleBottom, {0, 5}, start},
    };
    for (const auto& c : cases) {
        // A new element for each case keeps an accepted move from shifting the starting rectangle
        // of the next.
        CTestElement element(kTypeBar, c.minimum);
        element.SetRect(start);
        element.ResizeByHandle(c.handle, c.delta);
        EXPECT_EQ(element.GetRect(), c.result)
            << "handle " << c.handle << " delta " << c.delta.x() << "," << c.delta.y();
    }
}

TEST(GraphElement, EdgeHandlesAreFoundInOrderAndRemembered)
{
    CTestElement element;
    element.SetRect(CRect(10, 10, 30, 20));  // centre (20, 15)
    // The handles sit at the middles of the edges and reach one pixel in both directions. The top
    // one is at (20, 10), so (21, 11) finds it and (22, 10) doesn't; corners and centre belong to
    // no handle.
    const struct {
        QPoint point;
        int handle;
    } cases[] = {
        {{20, 10}, kHandleTop},   {{21, 11}, kHandleTop},    {{22, 10}, kHandleNone},   {{30, 15}, kHandleRight},
        {{31, 14}, kHandleRight}, {{20, 20}, kHandleBottom}, {{19, 21}, kHandleBottom}, {{10, 15}, kHandleLeft},
        {{9, 16}, kHandleLeft},   {{20, 15}, kHandleNone},   {{10, 10}, kHandleNone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(element.HitTestHandle(c.point), c.handle) << c.point.x() << "," << c.point.y();
        // A miss is remembered as well: it resets the stored handle to kHandleNone, so no earlier
        // handle stays active.
        EXPECT_EQ(element.GetHandle(), c.handle);
    }

    // Two pixels high: the top handle wins over the bottom one.
    CTestElement flat;
    // The handles lie at (2, 0) and (2, 2), so the point (2, 1) is one pixel from both and only
    // the search order decides.
    flat.SetRect(CRect(0, 0, 4, 2));
    EXPECT_EQ(flat.HitTestHandle(QPoint(2, 1)), kHandleTop);

    // The base has no handles.
    CTestElement plain;
    // The qualified call is needed to reach the base version, since CTestElement overrides
    // HitTestHandle.
    EXPECT_EQ(plain.CGraphElement::HitTestHandle(QPoint(0, 0)), kHandleNone);
}

TEST(GraphElement, CopyFromKeepsNumberInputOrderAndSelection)
{
    CTestElement source;
    // The order of these setters matters: doubling after SetRect would scale the rectangle, and
    // SetID after SetName would replace "Gauge".
    source.SetDouble(true);
    source.SetID(4);
    source.SetName(QStringLiteral("Gauge"));
    source.SetRect(CRect(QPoint(3, 5), QSize(30, 20)));
    source.SetOptionA(1);
    source.SetOptionB(2);
    source.SetReverse(true);
    source.SetInputOrder(9);
    source.SetSelected(false);

    CTestElement target;
    target.SetID(7);
    target.SetInputOrder(2);
    target.SetSelected(true);
    // The name is copied although the number is not, so the target ends up as number 7 with the
    // name "Gauge" instead of BAR7.
    target.CopyFrom(source);

    EXPECT_EQ(target.GetID(), 7);
    EXPECT_EQ(target.GetInputOrder(), 2);
    EXPECT_TRUE(target.IsSelected());
    EXPECT_EQ(target.GetName(), QStringLiteral("Gauge"));
    EXPECT_EQ(target.GetRect(), source.GetRect());
    EXPECT_EQ(target.GetOptionA(), 1u);
    EXPECT_EQ(target.GetOptionB(), 2u);
    EXPECT_TRUE(target.IsReverse());
    EXPECT_TRUE(target.IsDouble());
    EXPECT_EQ(target.GetType(), kTypeBar);
    // The base Clone returns null and CTestElement doesn't override it. An element type that is to
    // be cloned has to supply its own, as the lamp does.
    EXPECT_TRUE(source.Clone() == nullptr);
}

TEST(GraphElement, ArchiveRecordFieldsInTheirOrder)
{
    CTestElement element(kTypeBar);
    // Doubling is switched on while the rectangle is still empty, so the 16 x 8 set later is
    // stored unscaled.
    element.SetDouble(true);
    element.SetID(3);
    element.SetName(QStringLiteral("AB"));
    element.SetOptionB(0x11223344);
    element.SetOptionA(0x55);
    element.SetRect(CRect(QPoint(10, 20), QSize(16, 8)));
    element.SetReverse(false);
    // The order is part of the format and isn't the obvious one: option B precedes option A,
    // height precedes width, and the type sits between size and position. The name's count byte is
    // in characters, so 2 announces four bytes. Number and input order are both 16-bit values in
    // the element, but the input order takes four bytes here and the number two.
    const QByteArray expected = Bytes({
        0x01, 0x00, 0x00, 0x00,                          // version
        0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42, 0x00,  // "AB"
        0x03, 0x00,                                      // ID
        0x44, 0x33, 0x22, 0x11,                          // option B
        0x55, 0x00, 0x00, 0x00,                          // option A
        0x01, 0x00, 0x00, 0x00,                          // Double
        0x00, 0x00, 0x00, 0x00,                          // Reverse
        0x08, 0x00, 0x00, 0x00,                          // height
        0x10, 0x00, 0x00, 0x00,                          // width
        0x05, 0x00, 0x00, 0x00,                          // type
        0x0A, 0x00, 0x00, 0x00,                          // left
        0x14, 0x00, 0x00, 0x00,                          // top
        0xFF, 0xFF, 0x00, 0x00,                          // input order
    });
    EXPECT_EQ(StoreRecord(element).toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    // Loading reads every field back, but a record that names another type
    // does not turn the element into one.
    QByteArray foreign = expected;
    // These offsets hold only for a two-character name: the fields after the name begin at 12,
    // which puts the type at 38 and the input order at 50. Another name length shifts them by two
    // bytes per character.
    foreign[38] = 0x07;  // type
    foreign[50] = 0x02;  // input order
    foreign[51] = 0x00;
    CTestElement loaded(kTypeBar);
    LoadRecord(loaded, foreign);
    EXPECT_EQ(loaded.GetType(), kTypeBar);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("AB"));
    EXPECT_EQ(loaded.GetID(), 3);
    EXPECT_EQ(loaded.GetOptionA(), 0x55u);
    EXPECT_EQ(loaded.GetOptionB(), 0x11223344u);
    EXPECT_TRUE(loaded.IsDouble());
    EXPECT_FALSE(loaded.IsReverse());
    EXPECT_EQ(loaded.GetRect(), CRect(QPoint(10, 20), QSize(16, 8)));
    EXPECT_EQ(loaded.GetInputOrder(), 2);

    // A record cut short is refused.
    CTestElement cut;
    // Thirty bytes end right after the Reverse field, so the load fails when it reaches the
    // height.
    EXPECT_THROW(LoadRecord(cut, expected.left(30)), CArchiveException);
}

TEST(GraphElement, LabelAppearsAboveTheElementOnlyWhileLabelsAreShown)
{
    CScopedEditorSession session;
    CTestElement element;
    element.SetRect(CRect(QPoint(5, 20), QSize(20, 10)));  // canvas (10, 40) - (50, 60)
    element.SetID(1);
    const QRgb label = qRgb(255, 204, 0);
    // This strip is 18 canvas pixels high and ends at y = 39, directly above the element's top
    // edge at 40.
    const QRect above(10, 22, 60, 18);

    QImage shown = Canvas(120, 80);
    {
        // The inner block ends the painter before the image's pixels are counted.
        QPainter painter(&shown);
        element.Draw(painter);
    }
    EXPECT_GT(CountPixels(shown, label, above), 0);
    EXPECT_EQ(CountPixels(shown, label, QRect(0, 40, 120, 40)), 0);
    // Every label pixel lies in the label rectangle the canvas invalidates.
    const CRect labelRect = element.GetLabelRect();
    EXPECT_EQ(labelRect.left, 10);
    EXPECT_EQ(labelRect.top, 22);
    // Equal counts mean that no label pixel falls outside the rectangle. One that did would stay
    // on the canvas after a repaint of the label area.
    EXPECT_EQ(CountPixels(shown, label, labelRect.ToQRect()), CountPixels(shown, label, shown.rect()));

    CEditorSession::Get().SetShowElementLabels(false);
    QImage hidden = Canvas(120, 80);
    {
        QPainter painter(&hidden);
        element.Draw(painter);
    }
    EXPECT_EQ(CountPixels(hidden, label, hidden.rect()), 0);
}

TEST(GraphElement, FramesAreDottedAroundTheCanvasRectangle)
{
    CTestElement element;
    element.SetRect(CRect(QPoint(2, 2), QSize(10, 5)));  // canvas (4, 4) - (24, 14)
    const struct {
        void (CGraphElement::*draw)(QPainter&) const;
        QRgb colour;
    } frames[] = {
        {&CGraphElement::DrawSelectionFrame, qRgb(192, 192, 192)},
        {&CGraphElement::DrawReferenceFrame, qRgb(128, 0, 128)},
    };
    for (const auto& frame : frames) {
        QImage canvas = Canvas(40, 30);
        {
            QPainter painter(&canvas);
            (element.*frame.draw)(painter);
        }
        // The strip is 21 pixels wide because the outline covers x = 4 and x = 24 alike. The
        // limits leave open where the dots fall and only demand gaps between them.
        const int top = CountPixels(canvas, frame.colour, QRect(4, 4, 21, 1));
        EXPECT_GT(top, 3);
        EXPECT_LT(top, 21);  // dotted, not solid
        EXPECT_GT(CountPixels(canvas, frame.colour, QRect(4, 4, 1, 11)), 1);
        EXPECT_GT(CountPixels(canvas, frame.colour, QRect(24, 4, 1, 11)), 1);
        // The inside must stay untouched, so that a frame never hides the element it surrounds.
        EXPECT_EQ(CountPixels(canvas, frame.colour, QRect(6, 6, 16, 6)), 0);
    }
}

TEST(GraphElement, PicturesOfTheProgramAreDrawnWithDarkPixelsLit)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/two.png");
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 255, 255));
    ASSERT_TRUE(picture.save(path));

    CTestElement element;
    // One picture pixel covers 2 x 2 canvas pixels, so the black one accounts for the 4 foreground
    // pixels and the white one for the 4 background pixels below.
    element.SetRect(CRect(0, 0, 2, 1));  // canvas 4 x 2
    QImage canvas = Canvas(6, 3);
    {
        QPainter painter(&canvas);
        element.DrawResourceBitmap(painter, path);
        // A picture that can't be loaded draws nothing. Its target is the whole canvas, so
        // anything it painted would disturb the counts: 18 pixels minus the 8 of the first picture
        // must still be white.
        CGraphElement::DrawResourceBitmapInRect(painter, dir.path() + QStringLiteral("/none.png"), CRect(0, 0, 6, 3));
    }
    EXPECT_EQ(CountPixels(canvas, kLcdForeground, QRect(0, 0, 2, 2)), 4);
    EXPECT_EQ(CountPixels(canvas, kLcdBackground, QRect(2, 0, 2, 2)), 4);
    EXPECT_EQ(CountPixels(canvas, qRgb(255, 255, 255), canvas.rect()), 6 * 3 - 8);
}

TEST(GraphElement, LoadSingleColorBitmapReportsWhatFailed)
{
    CScopedDiagnostics diag;
    CMonoBitmap bitmap;
    EXPECT_FALSE(CGraphElement::LoadSingleColorBitmap(QStringLiteral("/nonexistent/LED.dat"), bitmap));
    // This check has to stop the test, because the next one reads the first message.
    ASSERT_EQ(diag.m_Messages.size(), 1);
    EXPECT_EQ(diag.m_Messages[0],
              QStringLiteral("[CGraphElement::LoadSingleColorBitmap]Can not open file: /nonexistent/LED.dat"));

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/lamp.bmp");
    ASSERT_TRUE(WriteBytesToFile(path, StateZeroPicture()));
    EXPECT_TRUE(CGraphElement::LoadSingleColorBitmap(path, bitmap));
    EXPECT_EQ(bitmap.GetBits(), Bytes({0x05, 0xFE}));
    // Still the one message from the failed load: a successful load reports nothing.
    EXPECT_EQ(diag.m_Messages.size(), 1);
}
