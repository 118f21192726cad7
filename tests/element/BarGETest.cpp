#include "model/compiler/CompileContext.h"
#include "model/element/BarGE.h"
#include "model/element/ElementTypeRegistry.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

// The base record of an unnamed element: 46 bytes and the empty name's 4.
constexpr int kBaseRecordSize = 50;

// LW 0: twelve bytes, a word of the panel's own registers.
const QByteArray kWordAddress = Bytes({0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00});

// Lowest byte first, so 0x000003E7 becomes E7 03 00 00. The top byte needs no mask, because the
// shift leaves just eight bits of an unsigned value.
QByteArray DWord(quint32 a_Value)
{
    return Bytes({int(a_Value & 0xFF), int((a_Value >> 8) & 0xFF), int((a_Value >> 16) & 0xFF), int(a_Value >> 24)});
}

}  // namespace

TEST(BarGE, NewBarGrowsUpOnAWordFromZeroTo999)
{
    const CBarGE bar;
    EXPECT_EQ(bar.GetType(), kTypeBar);
    EXPECT_EQ(bar.GetOptionA(), 1u);
    EXPECT_EQ(bar.GetOptionB(), 1u);
    EXPECT_EQ(bar.GetDirection(), CBarGE::DirectionUp);
    EXPECT_EQ(bar.m_DataType, kDataSigned);
    EXPECT_EQ(bar.m_DataWidth, kDataWord);
    EXPECT_EQ(bar.m_UpperValue, 999.0);
    EXPECT_EQ(bar.m_LowerValue, 0.0);
    EXPECT_EQ(bar.m_Addr.GetWidth(), CAddr::WidthWord);
    EXPECT_EQ(bar.m_Addr.GetRegName(), QStringLiteral("LW"));
}

TEST(BarGE, TurningBetweenVerticalAndHorizontalSwapsWidthAndHeight)
{
    // Only a step between the vertical and the horizontal pair swaps the sides, so up to right
    // turns 16 x 48 into 48 x 16. Up to down and left to right keep the size.
    const struct {
        int from, to;
        QSize size;
    } cases[] = {
        {CBarGE::DirectionUp, CBarGE::DirectionRight, {48, 16}},
        {CBarGE::DirectionUp, CBarGE::DirectionLeft, {48, 16}},
        {CBarGE::DirectionUp, CBarGE::DirectionDown, {16, 48}},
        {CBarGE::DirectionDown, CBarGE::DirectionUp, {16, 48}},
        {CBarGE::DirectionLeft, CBarGE::DirectionRight, {16, 48}},
        {CBarGE::DirectionRight, CBarGE::DirectionDown, {48, 16}},
    };
    for (const auto& c : cases) {
        CBarGE bar;
        // Comes before SetRect, so that a horizontal starting direction doesn't swap the rectangle
        // under test.
        bar.SetDirection(c.from);
        bar.SetRect(CRect(QPoint(5, 6), QSize(16, 48)));
        bar.SetDirection(c.to);
        EXPECT_EQ(bar.GetDirection(), c.to);
        EXPECT_EQ(bar.GetRect(), CRect(QPoint(5, 6), c.size)) << c.from << " -> " << c.to;
    }
}

TEST(BarGE, RecordCarriesTheFormatWordAndTheRangeAsSingleOrInteger)
{
    const struct {
        int type, width, direction;
        double upper, lower;
        quint32 format, upperBits, lowerBits;
    } cases[] = {
        // -0.9 truncates to 0 for the integer types and stays -0.9 as a single.
        {kDataSigned, kDataWord, CBarGE::DirectionUp, 999.0, -0.9, 0x00000003, 0x000003E7, 0x00000000},
        {kDataFloat, kDataDWord, CBarGE::DirectionRight, 999.0, -0.9, 0x00043303, 0x4479C000, 0xBF666666},
        // The double type's four words leave bit 18 clear.
        {kDataDouble, kDataFourWords, CBarGE::DirectionDown, 12.5, -0.9, 0x00001403, 0x41480000, 0xBF666666},
        {kDataUnsigned, kDataDWord, CBarGE::DirectionLeft, 4294967295.0, 0.0, 0x00042103, 0xFFFFFFFF, 0x00000000},
        {kDataSigned, kDataDWord, CBarGE::DirectionUp, -100.7, -2147483648.0, 0x00040003, 0xFFFFFF9C, 0x80000000},
        {kDataHexBcd, kDataWord, CBarGE::DirectionUp, 39321.0, 0.9, 0x00000203, 0x00009999, 0x00000000},
        // Beyond 32 bits: the nearest end, as the register's limits.
        {kDataSigned, kDataDWord, CBarGE::DirectionUp, 5e9, -5e9, 0x00040003, 0xFFFFFFFF, 0x80000000},
        {kDataUnsigned, kDataDWord, CBarGE::DirectionUp, 1e300, -1e12, 0x00040103, 0xFFFFFFFF, 0x80000000},
        // Beyond the single's range: the largest single.
        {kDataFloat, kDataDWord, CBarGE::DirectionUp, 1e39, -1e39, 0x00040303, 0x7F7FFFFF, 0xFF7FFFFF},
    };
    for (const auto& c : cases) {
        CBarGE bar;
        bar.SetRect(CRect(QPoint(2, 3), QSize(16, 48)));
        bar.m_DataType = c.type;
        bar.m_DataWidth = c.width;
        bar.SetDirection(c.direction);
        bar.m_UpperValue = c.upper;
        bar.m_LowerValue = c.lower;
        const QByteArray position =
            CBarGE::IsHorizontal(c.direction) ? Bytes({0x02, 0x03, 0x31, 0x12}) : Bytes({0x02, 0x03, 0x11, 0x32});
        const QByteArray expected = position + Bytes({0x01, 0x00, 0x01, 0x00}) + kWordAddress + DWord(0) +
                                    DWord(c.format) + DWord(c.upperBits) + DWord(c.lowerBits);
        CCompileContext context;
        bar.Compile(context);
        EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString())
            << "type " << c.type << " upper " << c.upper;
    }
}

TEST(BarGE, ArchiveRecordCloneAndPortChanges)
{
    CBarGE bar;
    bar.m_DataType = kDataFloat;
    bar.m_DataWidth = kDataDWord;
    bar.SetDirection(CBarGE::DirectionLeft);
    bar.m_UpperValue = 999.0;
    bar.m_LowerValue = -0.9;
    bar.m_Addr.SetAddress(7);
    // The limits are stored as doubles even for the float type, so -0.9 comes back exactly and
    // isn't rounded to a single.
    const QByteArray own = Bytes({
        0x01, 0x00, 0x00, 0x00,                          // version
        0x03, 0x00, 0x00, 0x00,                          // data type
        0x01, 0x00, 0x00, 0x00,                          // data width
        0x02, 0x00, 0x00, 0x00,                          // direction
        0x00, 0x00, 0x00, 0x00, 0x00, 0x38, 0x8F, 0x40,  // 999.0
        0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xEC, 0xBF,  // -0.9
    });
    const QByteArray record = StoreRecord(bar);
    EXPECT_EQ(record.mid(kBaseRecordSize, own.size()).toHex(' ').toStdString(), own.toHex(' ').toStdString());
    EXPECT_EQ(record.mid(kBaseRecordSize + own.size()), StoreRecord(bar.m_Addr));

    CBarGE loaded;
    LoadRecord(loaded, record);
    const std::unique_ptr<CGraphElement> pClone = loaded.Clone();
    const auto* pCopy = dynamic_cast<const CBarGE*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    for (const CBarGE* pBar : {&std::as_const(loaded), pCopy}) {
        EXPECT_EQ(pBar->m_DataType, kDataFloat);
        EXPECT_EQ(pBar->m_DataWidth, kDataDWord);
        EXPECT_EQ(pBar->GetDirection(), CBarGE::DirectionLeft);
        EXPECT_EQ(pBar->m_UpperValue, 999.0);
        EXPECT_EQ(pBar->m_LowerValue, -0.9);
        EXPECT_EQ(pBar->m_Addr.GetAddress(), 7);
        EXPECT_EQ(pBar->GetOptionA(), 1u);
    }

    bar.m_Addr.SetPort(2);
    bar.OnPortsSwapped(2, 1);
    EXPECT_EQ(bar.m_Addr.GetPort(), 1);
    // The swap has moved the address from port 2 to port 1, so the flag has to be set for 1 to
    // reach it.
    SetPortResetFlag(1, true);
    bar.OnPortReset();
    ClearPortResetFlags();
    EXPECT_TRUE(bar.m_Addr.IsInternal());
}

TEST(BarGE, HandlesAtTheEdgeCentresResizeDownToFourByEight)
{
    CScopedEditorSession session;
    CEditorSession::Get().SetDisplaySize(QSize(128, 64));
    CBarGE bar;
    bar.SetRect(CRect(QPoint(10, 10), QSize(16, 48)));          // centre (18, 34)
    EXPECT_EQ(bar.HitTestHandle(QPoint(10, 10)), kHandleNone);  // a corner
    // The point is just right of the last column, 25, and one row below the centre, so a handle
    // also takes in some space around its centre. The hit is remembered for GetHandle.
    EXPECT_EQ(bar.HitTestHandle(QPoint(27, 35)), kHandleRight);
    EXPECT_EQ(bar.GetHandle(), kHandleRight);
    // The point is a movement, not a position: 16 - 12 = 4. One more step left would give 3 and is
    // held at 4.
    bar.ResizeByHandle(kHandleRight, QPoint(-12, 0));
    EXPECT_EQ(bar.GetWidth(), 4);
    bar.ResizeByHandle(kHandleRight, QPoint(-1, 0));
    EXPECT_EQ(bar.GetWidth(), 4);
    // Moving the top handle leaves the lower edge where it is: the top goes from 10 to 50 and the
    // height from 48 to 8.
    bar.ResizeByHandle(kHandleTop, QPoint(0, 40));
    EXPECT_EQ(bar.GetRect(), CRect(QPoint(10, 50), QSize(4, 8)));
    bar.ResizeByHandle(kHandleTop, QPoint(0, 1));
    EXPECT_EQ(bar.GetHeight(), 8);
}

TEST(BarGE, PreviewFillsAThirdOnTheSideTheBarGrowsFrom)
{
    CLampLibrary library;  // labels off
    const QRgb on = kLcdForeground;
    const QRgb off = kLcdBackground;
    // 10 x 10 display pixels at (1, 1): canvas (2, 2) - (22, 22), a third is 6 canvas pixels.
    const struct {
        int direction;
        QPoint filled, empty;
    } cases[] = {
        {CBarGE::DirectionUp, {12, 19}, {12, 12}},
        {CBarGE::DirectionDown, {12, 5}, {12, 12}},
        {CBarGE::DirectionLeft, {19, 12}, {12, 12}},
        {CBarGE::DirectionRight, {5, 12}, {12, 12}},
    };
    for (const auto& c : cases) {
        CBarGE bar;
        bar.SetDirection(c.direction);
        bar.SetRect(CRect(QPoint(1, 1), QSize(10, 10)));
        QImage canvas = Canvas(30, 30);
        {
            QPainter painter(&canvas);
            bar.Draw(painter);
        }
        EXPECT_EQ(canvas.pixel(c.filled), on) << c.direction;
        EXPECT_EQ(canvas.pixel(c.empty), off) << c.direction;
        // The double frame inside the rectangle, nothing outside it.
        EXPECT_EQ(canvas.pixel(2, 12), on);
        // A display pixel is two canvas pixels wide, so columns 2 and 3 both belong to the left
        // frame line, and 21 is the last column of the right one.
        EXPECT_EQ(canvas.pixel(3, 12), on);
        EXPECT_EQ(canvas.pixel(21, 12), on);
        EXPECT_EQ(canvas.pixel(22, 12), qRgb(255, 255, 255));
        EXPECT_EQ(canvas.pixel(1, 1), qRgb(255, 255, 255));
    }

    // Selected: white handle squares on the edge centres.
    CBarGE bar;
    bar.SetRect(CRect(QPoint(1, 1), QSize(10, 10)));
    bar.SetSelected(true);
    QImage canvas = Canvas(30, 30);
    {
        QPainter painter(&canvas);
        bar.Draw(painter);
    }
    EXPECT_GT(CountPixels(canvas, qRgb(255, 255, 255), QRect(10, 0, 5, 5)), 0);
    // This pixel is part of the top frame line, so white here means the handle is painted over the
    // frame.
    EXPECT_EQ(canvas.pixel(10, 2), qRgb(255, 255, 255));
}
