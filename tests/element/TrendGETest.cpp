#include "model/compiler/CompileContext.h"
#include "model/compiler/ProjectCompiler.h"
#include "model/diag/Diagnostics.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/TrendGE.h"
#include "model/frame/HMIFrame.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/project/TrendSampleTable.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <QtEndian>

namespace {

// The archive test looks for the trend's own fields from this offset on; the bytes before it are
// not compared.
constexpr int kBaseRecordSize = 50;

// The 24 bytes of a sampling key on LW a_Address.
QByteArray Key(int a_Address, int a_Period, int a_Points)
{
    // Address, period and points start at bytes 12, 16 and 20. Only the lowest byte of each is
    // filled in, so the arguments must stay below 256.
    return Bytes({0,         0, 0, 0, 0x03,     0x00, 0xFF, 0x00, 0xFF,     0x22, 0x01, 0x00,
                  a_Address, 0, 0, 0, a_Period, 0,    0,    0,    a_Points, 0,    0,    0});
}

// Sets the rectangle and the three values that tell sampling keys apart in these tests. The 96 x
// 48 size at the origin shows up as the inclusive corner (95, 47) in compiled records.
std::unique_ptr<CTrendGE> Trend(int a_Address, int a_Period, int a_Points)
{
    auto pTrend = std::make_unique<CTrendGE>();
    pTrend->SetRect(CRect(QPoint(0, 0), QSize(96, 48)));
    pTrend->m_Addr.SetAddress(a_Address);
    pTrend->m_SamplingPeriod = a_Period;
    pTrend->m_Points = a_Points;
    return pTrend;
}

class TrendGETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterProjectClasses();
        // The height of 64 matters to the resize cases, where the bottom edge stops at it.
        CEditorSession::Get().SetDisplaySize(QSize(192, 64));
    }
    // Runs before the members are destroyed, so the pointers are reset while the project still
    // exists.
    void TearDown() override { ResetProjectPointers(); }

    CHMIFrame& AddScreen(quint16 a_Number)
    {
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(a_Number);
        // Taken before the move empties pScreen. The project owns the screen from then on, so the
        // returned reference lasts only until the screen is removed.
        CHMIFrame* pRaw = pScreen.get();
        EXPECT_TRUE(m_Project.AddScreen(std::move(pScreen)));
        return *pRaw;
    }

    // Screen 1: A, B; screen 2: A, C. A and B differ in the register, C
    // from A only in the points.
    void AddTrendsABAC()
    {
        CHMIFrame& first = AddScreen(1);
        first.AddPart(Trend(10, 10, 20));
        first.AddPart(Trend(11, 10, 20));
        CHMIFrame& second = AddScreen(2);
        second.AddPart(Trend(10, 10, 20));
        second.AddPart(Trend(10, 10, 30));
    }

    // Declared before the project, so the session is constructed first and destroyed last.
    CScopedEditorSession m_Session;
    CRH450Project m_Project;
};

}  // namespace

TEST_F(TrendGETest, NewTrendSamplesAWordTwentyTimes)
{
    const CTrendGE trend;
    EXPECT_EQ(trend.GetType(), kTypeTrend);
    EXPECT_EQ(trend.GetOptionA(), 1u);
    EXPECT_EQ(trend.GetOptionB(), 1u);
    EXPECT_EQ(trend.m_Points, 20);
    EXPECT_EQ(trend.m_SamplingPeriod, 10);
    EXPECT_EQ(trend.m_UpperValue, 999.0);
    EXPECT_EQ(trend.m_LowerValue, 0.0);
    EXPECT_EQ(trend.m_Addr.GetRegName(), QStringLiteral("LW"));
}

TEST_F(TrendGETest, BuffersAreListedNewestFirstAndSharedByEqualTrends)
{
    AddTrendsABAC();
    CTrendSampleTable& table = m_Project.GetTrendSampleTable();
    table.Rebuild(m_Project);
    ASSERT_EQ(table.GetKeys().size(), 3u);

    // Six bytes in front: the count at 6, padding, the offsets from 12, the keys from 24.
    CCompileContext context;
    context.Image() = QByteArray(6, char(0xEE));
    table.Compile(context);
    // Three 4-byte offsets fill bytes 12 to 23 and a key is 24 bytes long, so the keys start at
    // 24, 48 and 72 (0x18, 0x30, 0x48). C was added last and comes first; the second A adds no
    // key.
    const QByteArray expected = QByteArray(6, char(0xEE)) + Bytes({0x03, 0, 0, 0, 0, 0}) +
                                Bytes({0x18, 0, 0, 0, 0x30, 0, 0, 0, 0x48, 0, 0, 0}) + Key(10, 10, 30) +
                                Key(11, 10, 20) + Key(10, 10, 20);
    EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    // Each trend names its buffer: A 2 (both of them), B 1, C 0.
    context.SetProject(&m_Project);
    const int indexes[] = {2, 1, 2, 0};
    int i = 0;
    for (const auto& pScreen : m_Project.GetScreens()) {
        for (const auto& pPart : pScreen->GetPartList()) {
            // A fresh 8-byte prefix puts each record at offset 8. The buffer index is the word 16
            // bytes into the record, hence the read at 24.
            context.Image() = QByteArray(8, char(0xEE));
            pPart->Compile(context);
            EXPECT_EQ(qFromLittleEndian<quint16>(context.Image().constData() + 24), indexes[i]) << i;
            ++i;
        }
    }
    // A trend the table does not hold gets the index past the last buffer.
    EXPECT_EQ(table.IndexOf(Trend(12, 10, 20)->m_Addr, 10, 20), 3);
}

TEST_F(TrendGETest, WithoutTrendsTheSectionIsOneZeroWord)
{
    AddScreen(1).AddPart(std::make_unique<CTrendGE>());
    CTrendSampleTable& table = m_Project.GetTrendSampleTable();
    table.Rebuild(m_Project);
    EXPECT_EQ(table.GetKeys().size(), 1u);
    // Even a default trend counts as a buffer, so the screen has to go before the table can be
    // empty. The next rebuild must drop the old key, not just add new ones.
    m_Project.RemoveScreen(m_Project.GetScreens().front().get());
    table.Rebuild(m_Project);
    CCompileContext context;
    context.Image() = QByteArray(8, char(0xEE));
    table.Compile(context);
    EXPECT_EQ(context.Image().mid(8), Bytes({0, 0, 0, 0}));
}

TEST_F(TrendGETest, TheProjectCompileRebuildsTheTableIntoSectionFour)
{
    AddTrendsABAC();
    CProjectCompiler compiler;
    QByteArray image;
    compiler.Compile(m_Project, image, QSize(192, 64));
    // The section offsets are dwords from byte 24 on, so entry 4 is read at byte 40.
    const quint32 section = qFromLittleEndian<quint32>(image.constData() + 24 + 4 * 4);
    ASSERT_NE(section, 0u);
    ASSERT_EQ(section % 4, 0u);
    // The section is aligned to four, so no padding follows the count: 4 bytes of count and 12 of
    // offsets put the first key at section + 16, the others 24 bytes apart. The offsets are
    // absolute, and their upper two bytes are expected to be zero, which limits this check to
    // positions below 65536.
    const QByteArray expected =
        Bytes({0x03, 0, 0, 0}) +
        Bytes({int((section + 16) & 0xFF), int((section + 16) >> 8), 0, 0, int((section + 40) & 0xFF),
               int((section + 40) >> 8), 0, 0, int((section + 64) & 0xFF), int((section + 64) >> 8), 0, 0}) +
        Key(10, 10, 30) + Key(11, 10, 20) + Key(10, 10, 20);
    EXPECT_EQ(image.mid(section, expected.size()).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    // The trend records in the screens name the same buffers: A 2, B 1; A 2, C 0.
    const auto dword = [&](qsizetype a_Offset) { return qFromLittleEndian<quint32>(image.constData() + a_Offset); };
    // Follows the offsets down: section 3 lists the screen records after its first dword, a screen
    // record lists its elements from byte 20, and an element holds its buffer index at byte 16.
    const quint32 screens = dword(24 + 4 * 3);
    const int indexes[2][2] = {{2, 1}, {2, 0}};
    for (int screen = 0; screen < 2; ++screen) {
        const quint32 record = dword(screens + 4 + 4 * screen);
        for (int part = 0; part < 2; ++part) {
            const quint32 element = dword(record + 20 + 4 * part);
            EXPECT_EQ(qFromLittleEndian<quint16>(image.constData() + element + 16), indexes[screen][part]);
        }
    }

    // A changed trend is seen by the next compile; two compiles of one project are equal.
    QByteArray again;
    compiler.Compile(m_Project, again, QSize(192, 64));
    EXPECT_EQ(again, image);
    // Cutting C's points from 30 to 20 makes its key equal to A's, so three buffers become two.
    // The check reuses the section offset of the first image, so the data in front of the table
    // must keep its length.
    dynamic_cast<CTrendGE&>(*m_Project.GetScreens()[1]->GetPartList()[1]).m_Points = 20;
    compiler.Compile(m_Project, again, QSize(192, 64));
    EXPECT_EQ(qFromLittleEndian<quint32>(again.constData() + section), 2u);
}

TEST_F(TrendGETest, RecordPointsToItsOneChannel)
{
    CHMIFrame& screen = AddScreen(1);
    screen.AddPart(Trend(10, 10, 20));
    auto pFloat = Trend(11, 5, 0x10032);  // points above 16 bits: the low 16 in the record
    pFloat->SetRect(CRect(QPoint(20, 8), QSize(40, 30)));
    pFloat->m_DataType = kDataFloat;
    pFloat->m_DataWidth = kDataDWord;
    pFloat->m_UpperValue = 12.5;
    pFloat->m_LowerValue = -0.9;
    screen.AddPart(std::move(pFloat));
    m_Project.GetTrendSampleTable().Rebuild(m_Project);

    CCompileContext context;
    context.SetProject(&m_Project);
    context.Image() = QByteArray(8, char(0xEE));
    for (const auto& pPart : screen.GetPartList())
        pPart->Compile(context);
    const QByteArray expected =
        QByteArray(8, char(0xEE)) +
        // 8: (0, 0) - (95, 47), buffer 1, 20 points, one channel at 36
        Bytes({0x00, 0x00, 0x5F, 0x2F, 0,    0, 0, 0, 0,    0,    0,    0,    0x04, 0,    0, 0, 0x01, 0x00, 0x14, 0x00,
               0,    0,    0x01, 0x00, 0x24, 0, 0, 0, 0x03, 0x00, 0x00, 0x00, 0xE7, 0x03, 0, 0, 0,    0,    0,    0}) +
        // 48: (20, 8) - (59, 37), buffer 0, points 0x0032, the channel at 76
        Bytes({0x14, 0x08, 0x3B, 0x25, 0,    0,    0,    0,    0,    0,    0,    0,   0x04, 0,
               0,    0,    0x00, 0x00, 0x32, 0x00, 0,    0,    0x01, 0x00, 0x4C, 0,   0,    0,
               0x03, 0x03, 0x04, 0x00, 0x00, 0x00, 0x48, 0x41, 0x66, 0x66, 0x66, 0xBF});
    EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    // Compiled alone, without a project, a trend names buffer 0.
    CCompileContext alone;
    Trend(10, 10, 20)->Compile(alone);
    EXPECT_EQ(alone.Image().mid(16, 2), Bytes({0, 0}));

    // Values beyond 32 bits keep the nearest end, as the bar's and the register's do.
    const struct {
        double upper, lower;
        QByteArray bits;
    } ranges[] = {
        {5e9, -5e9, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80})},
        {1e300, -1e12, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80})},
    };
    for (const auto& r : ranges) {
        auto pWide = Trend(10, 10, 20);
        pWide->m_UpperValue = r.upper;
        pWide->m_LowerValue = r.lower;
        CCompileContext wide;
        pWide->Compile(wide);
        EXPECT_EQ(wide.Image().mid(32, 8).toHex(' ').toStdString(), r.bits.toHex(' ').toStdString()) << r.upper;
    }
}

TEST_F(TrendGETest, ArchiveRecordClonePortsAndTheSixteenPixelMinimum)
{
    auto pTrend = Trend(3, 7, 40);
    pTrend->m_DataType = kDataUnsigned;
    pTrend->m_DataWidth = kDataDWord;
    pTrend->m_UpperValue = 999.0;
    pTrend->m_LowerValue = -0.9;
    // The limits are archived as 8-byte doubles whatever the data type, so -0.9 survives in an
    // unsigned trend.
    const QByteArray own = Bytes({
        0x01, 0x00, 0x00, 0x00,                          // version
        0x01, 0x00, 0x00, 0x00,                          // data type
        0x01, 0x00, 0x00, 0x00,                          // data width
        0x00, 0x00, 0x00, 0x00, 0x00, 0x38, 0x8F, 0x40,  // 999.0
        0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xEC, 0xBF,  // -0.9
        0x28, 0x00, 0x00, 0x00,                          // points
        0x07, 0x00, 0x00, 0x00,                          // period
    });
    const QByteArray record = StoreRecord(*pTrend);
    EXPECT_EQ(record.mid(kBaseRecordSize, own.size()).toHex(' ').toStdString(), own.toHex(' ').toStdString());
    // The address record comes last, at 50 + 36 = 86, and must reach exactly to the end.
    EXPECT_EQ(record.mid(kBaseRecordSize + own.size()), StoreRecord(pTrend->m_Addr));

    CTrendGE loaded;
    LoadRecord(loaded, record);
    // Cloning the loaded trend, not the original, checks both steps: a field lost in loading would
    // be missing from both objects.
    const std::unique_ptr<CGraphElement> pClone = loaded.Clone();
    const auto* pCopy = dynamic_cast<const CTrendGE*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    for (const CTrendGE* p : {&std::as_const(loaded), pCopy}) {
        EXPECT_EQ(p->m_DataType, kDataUnsigned);
        EXPECT_EQ(p->m_DataWidth, kDataDWord);
        EXPECT_EQ(p->m_UpperValue, 999.0);
        EXPECT_EQ(p->m_LowerValue, -0.9);
        EXPECT_EQ(p->m_Points, 40);
        EXPECT_EQ(p->m_SamplingPeriod, 7);
        EXPECT_EQ(p->m_Addr.GetAddress(), 3);
        EXPECT_EQ(p->GetRect(), CRect(0, 0, 96, 48));
    }

    pTrend->m_Addr.SetPort(1);
    pTrend->OnPortsSwapped(1, 0);
    EXPECT_EQ(pTrend->m_Addr.GetPort(), 0);
    // The reset flags are shared state outside the trend, so they are cleared again once it has
    // reacted.
    SetPortResetFlag(0, true);
    pTrend->OnPortReset();
    ClearPortResetFlags();
    EXPECT_TRUE(pTrend->m_Addr.IsInternal());

    // Resizing stops at 16 x 16.
    pTrend->SetRect(CRect(QPoint(10, 10), QSize(20, 20)));
    // The cases build on each other. After the top handle moves to y = 14, the rectangle is 16 x
    // 16 with its bottom at 30; adding 34 brings the bottom to 64, the display height, so the last
    // case cannot move it further.
    const struct {
        int handle;
        QPoint delta;
        QSize size;
    } cases[] = {
        {kHandleRight, {-4, 0}, {16, 20}},  {kHandleRight, {-1, 0}, {16, 20}}, {kHandleTop, {0, 4}, {16, 16}},
        {kHandleBottom, {0, -1}, {16, 16}}, {kHandleLeft, {1, 0}, {16, 16}},   {kHandleBottom, {0, 34}, {16, 50}},
        {kHandleBottom, {0, 1}, {16, 50}},
    };
    for (const auto& c : cases) {
        pTrend->ResizeByHandle(c.handle, c.delta);
        EXPECT_EQ(pTrend->GetRect().Size(), c.size) << c.handle;
    }
    // The rectangle now spans (10, 14) to (26, 64), which puts the middle of its bottom edge at
    // (18, 64).
    EXPECT_EQ(pTrend->HitTestHandle(QPoint(18, 64)), kHandleBottom);
}

TEST_F(TrendGETest, PreviewDrawsAxesAndASampleCurve)
{
    CLampLibrary library;  // labels off
    CTrendGE trend;
    trend.SetRect(CRect(QPoint(2, 2), QSize(40, 20)));  // canvas (4, 4) - (84, 44)
    // The handle checked below is drawn for a selected element.
    trend.SetSelected(true);
    QImage canvas = Canvas(100, 60);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&canvas);
        trend.Draw(painter);
    }
    EXPECT_EQ(canvas.pixel(60, 10), kLcdBackground);
    EXPECT_EQ(canvas.pixel(4, 20), kLcdForeground);   // the left axis
    EXPECT_EQ(canvas.pixel(30, 44), kLcdForeground);  // the bottom axis
    // The middle of the curve's second segment, (left + w / 4, top + h / 4) to (left + w / 2, bottom - h / 4).
    EXPECT_EQ(canvas.pixel(34, 24), kLcdForeground);
    // This area leaves out the axes at x = 4 and y = 44, so they cannot make up the count.
    EXPECT_GT(CountPixels(canvas, kLcdForeground, QRect(20, 4, 60, 36)), 40);
    EXPECT_EQ(canvas.pixel(42, 2), qRgb(255, 255, 255));  // the top handle
    EXPECT_EQ(canvas.pixel(95, 55), qRgb(255, 255, 255));
}

TEST_F(TrendGETest, ARegisterThatLeftItsProtocolIsResetOncePerCompile)
{
    CScopedDiagnostics diag;
    auto pTrend = Trend(10, 10, 20);
    pTrend->m_Addr.SetPort(0);
    pTrend->m_Addr.SetRegName(QStringLiteral("D"));  // no protocol is loaded for port 0
    AddScreen(1).AddPart(std::move(pTrend));
    CTrendSampleTable& table = m_Project.GetTrendSampleTable();
    table.Rebuild(m_Project);
    ASSERT_EQ(table.GetKeys().size(), 1u);
    // The panel's own LW 0 from now on, as the address's compile leaves it.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(table.GetKeys()[0].m_Bytes.data()), TrendSampleKey::kSize),
              Key(0, 10, 20));
    EXPECT_EQ(diag.m_Messages.size(), 1);
    // The first rebuild changed the address in the trend itself, so this one finds a valid
    // register and has nothing to report.
    table.Rebuild(m_Project);
    EXPECT_EQ(diag.m_Messages.size(), 1);
}
