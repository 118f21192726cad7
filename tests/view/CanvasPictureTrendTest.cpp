// Picture import and the limit of four trend graphs per screen.
#include "ViewTestSupport.h"

#include "editor/document/ElementClipboard.h"
#include "editor/view/ViewStrings.h"
#include "model/bitmaplib/SingleColorBitmapLib.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/PictureGE.h"
#include "model/element/TrendGE.h"
#include "model/strings/StringTable.h"
#include "tests/glyph/BmpFixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 1-bit picture of the size, every row padded to 4 bytes.
QByteArray Picture(int a_Width, int a_Height, quint16 a_BitCount = 1)
{
    // Bits per pixel and size can be chosen freely, so the same helper makes both acceptable
    // pictures and ones that must be refused.
    CBmpFixture bmp;
    bmp.m_Width = a_Width;
    bmp.m_Height = a_Height;
    bmp.m_BitCount = a_BitCount;
    // Integer division rounds the row up to whole 32-bit units. A width of 3 at 1 bit gives (3 +
    // 31) / 32 * 4 = 4 bytes, and 192 gives 223 / 32 * 4 = 24.
    const int rowBytes = (a_Width * a_BitCount + 31) / 32 * 4;
    bmp.m_Rows = QByteArray(rowBytes * a_Height, '\x55');
    bmp.m_ImageSize = quint32(bmp.m_Rows.size());
    return bmp.Build();
}

class CanvasPictureTrend : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The canvas has to be on the screen before the tests send it mouse events.
        Canvas().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Canvas()));
    }
    CDrawWnd& Canvas() { return m_Fixture.m_Canvas; }
    // The file is closed when the local QFile goes out of scope, so its bytes are on disk by the
    // time the caller uses the returned path. An existing file of that name is overwritten.
    QString Write(const QString& a_Name, const QByteArray& a_Bytes)
    {
        QFile file(m_Dir.filePath(a_Name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(a_Bytes);
        return file.fileName();
    }
    void Click(QPoint a_CanvasPoint)
    {
        // The move comes first because the outline follows the mouse, and a click places the
        // element where the outline is.
        QTest::mouseMove(&Canvas(), a_CanvasPoint);
        QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, a_CanvasPoint);
    }

    QTemporaryDir m_Dir;
    CCanvasFixture m_Fixture;
};

TEST_F(CanvasPictureTrend, PictureImportRefusesWhatCannotBePlaced)
{
    // The two size cases are one pixel over the 192 x 64 display in one direction and fit in the
    // other, so each tests a single limit.
    const struct {
        const char* m_pName;
        QByteArray m_File;
        int m_Message;
    } cases[] = {
        {"not a picture", "just text", kIdsPictureLoadFailed},
        {"four bits a pixel", Picture(3, 2, 4), kIdsNotSingleColorBitmap},
        {"wider than the screen", Picture(193, 1), kIdsPictureTooLarge},
        {"higher than the screen", Picture(8, 65), kIdsPictureTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pName);
        // Clearing the messages in each round lets the check below demand exactly one message, the
        // one for this case.
        m_Fixture.m_Host.m_Messages.clear();
        m_Fixture.m_Host.m_PictureFile = Write(QString::fromLatin1(c.m_pName) + ".bmp", c.m_File);
        Canvas().ImportPicture();
        EXPECT_EQ(m_Fixture.m_Host.m_Messages, std::vector{c.m_Message});
        EXPECT_FALSE(Canvas().IsPlacing());
    }
    // A message number without text would show the user an empty box, so the string table is
    // checked for the three of them.
    for (int id : {kIdsPictureLoadFailed, kIdsNotSingleColorBitmap, kIdsPictureTooLarge})
        EXPECT_FALSE(LoadResString(id).isEmpty()) << id;

    m_Fixture.m_Host.m_PictureFile.clear();  // the dialog is cancelled
    Canvas().ImportPicture();
    EXPECT_FALSE(Canvas().IsPlacing());
}

TEST_F(CanvasPictureTrend, AnImportedPictureIsPlacedAtItsSize)
{
    // A width of 192 is the largest that still fits, the counterpart of the refused 193.
    m_Fixture.m_Host.m_PictureFile = Write(QStringLiteral("arrow.bmp"), Picture(192, 10));
    Canvas().ImportPicture();
    ASSERT_TRUE(Canvas().IsPlacing());
    // Before the mouse has moved, the outline already has the picture's size and sits at the
    // origin.
    EXPECT_EQ(Canvas().GetInsertRect(), CRect(0, 0, 192, 10));
    Click(QPoint(40, 40));  // display (20, 20): the full width keeps it at x = 0

    ASSERT_EQ(m_Fixture.Screen().GetPartList().size(), 1u);
    auto* pPicture = dynamic_cast<CPictureGE*>(m_Fixture.Screen().GetPartList().front().get());
    ASSERT_NE(pPicture, nullptr);
    // Only x is pulled back to 0. Vertically there is room, so the picture covers 20 to 20 + 10 =
    // 30.
    EXPECT_EQ(pPicture->GetRect(), CRect(0, 20, 192, 30));
    EXPECT_EQ(pPicture->GetBitmapId(), 1);
    // The path is dropped once the picture is placed, so the next placing does not start with an
    // old file.
    EXPECT_TRUE(Canvas().GetPlacingState().m_PicturePath.isEmpty());
}

TEST_F(CanvasPictureTrend, PicturesTravelWithTheirBitmap)
{
    m_Fixture.m_Host.m_PictureFile = Write(QStringLiteral("small.bmp"), Picture(3, 2));
    Canvas().ImportPicture();
    Click(QPoint(20, 20));
    ASSERT_EQ(m_Fixture.Screen().GetPartList().size(), 1u);
    CGraphElement* pPicture = m_Fixture.Screen().GetPartList().front().get();
    Canvas().SelectElement(pPicture);
    Canvas().Copy();
    // The raw bytes are taken from the clipboard so that they can be altered and then pasted into
    // a project that does not know the picture.
    const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(ElementClipboard::kMimeType);
    const CSingleColorBitmapLibItem* pSource = m_Fixture.m_Host.m_pProject->GetBitmapLib().FindItem(1);
    ASSERT_NE(pSource, nullptr);

    // The bitmap's record closes the data: width, height, then its byte count and bytes.
    const auto patched = [&bytes](qsizetype a_FromEnd, QByteArrayView a_Bytes) {
        // Everything before the chosen distance from the end is kept, the new bytes overwrite what
        // follows, and the remainder is put back, so the total length does not change. The minimum
        // guards a patch that is longer than what is left.
        return bytes.left(bytes.size() - a_FromEnd) + a_Bytes.toByteArray() +
               bytes.right(a_FromEnd - std::min<qsizetype>(a_FromEnd, a_Bytes.size()));
    };
    // Counted from the end, the width starts at 12, the height at 8 and the byte count at 4. The
    // count takes two bytes and the bits the last two, one for each row of three pixels. The last
    // case replaces these four bytes by the marker FFFF and a 32-bit count, so it grows by two.
    const struct {
        const char* m_pName;
        QByteArray m_Bytes;
    } hostile[] = {
        {"a huge width", patched(12, "\xFF\xFF\xFF\x7F")},
        {"a negative height", patched(8, "\xFF\xFF\xFF\xFF")},
        {"bits that do not fill the size", patched(4, "\x01\x00\x55")},
        {"a huge byte count", bytes.left(bytes.size() - 4) + QByteArray("\xFF\xFF\xFF\xFF\xFF\x7F", 6)},
    };
    {
        // This canvas has its own project and bitmap library, so the picture can only come out of
        // the pasted bytes.
        CCanvasFixture other;  // another project
        for (const auto& c : hostile) {
            SCOPED_TRACE(c.m_pName);
            EXPECT_FALSE(other.m_Canvas.PasteFromData(ElementClipboard::ToMimeData(c.m_Bytes).get()));
        }
        EXPECT_TRUE(other.Screen().GetPartList().empty());

        // The unaltered bytes are accepted by the same canvas, which shows that the refusals above
        // were caused by the patches.
        ASSERT_TRUE(other.m_Canvas.PasteFromData(ElementClipboard::ToMimeData(bytes).get()));
        ASSERT_EQ(other.Screen().GetPartList().size(), 1u);
        auto* pPasted = dynamic_cast<CPictureGE*>(other.Screen().GetPartList().front().get());
        ASSERT_NE(pPasted, nullptr);
        // The bitmap is looked up by the id the pasted element carries, because the receiving
        // library may number it differently from the source.
        const CSingleColorBitmapLibItem* pItem =
            other.m_Host.m_pProject->GetBitmapLib().FindItem(pPasted->GetBitmapId());
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->m_Width, 3);
        EXPECT_EQ(pItem->m_Height, 2);
        EXPECT_EQ(pItem->m_Bits, pSource->m_Bits);
    }
    // The copy left the source library's use counts alone.
    EXPECT_EQ(m_Fixture.m_Host.m_pProject->GetBitmapLib().FindItem(1)->m_RefCount, pSource->m_RefCount);
}

TEST_F(CanvasPictureTrend, TheFifthTrendGraphIsRefused)
{
    // Placing ends with each click, so it is started anew in every round. The graphs may overlap;
    // only their number matters.
    for (int i = 0; i < 4; ++i) {
        Canvas().StartPlacing(kTypeTrend);
        Click(QPoint(8 + i * 16, 8));
    }
    ASSERT_EQ(m_Fixture.Screen().CountTrendParts(), 4);
    EXPECT_TRUE(m_Fixture.m_Host.m_Messages.empty());

    Canvas().StartPlacing(kTypeTrend);
    Click(QPoint(100, 60));
    // Exactly one message appears for the whole attempt, and the canvas falls back to the pick
    // tool as it does after a successful placing.
    EXPECT_EQ(m_Fixture.m_Host.m_Messages, std::vector{kIdsTooManyTrends});
    EXPECT_EQ(m_Fixture.Screen().CountTrendParts(), 4);
    EXPECT_FALSE(Canvas().IsPlacing());
    EXPECT_EQ(Canvas().GetPlacingState().m_CurrentTool, CCanvasTool::kPickTool);
}

TEST_F(CanvasPictureTrend, APasteThatWouldPassFourTrendGraphsIsRefused)
{
    std::vector<CGraphElement*> trends;
    for (int i = 0; i < 2; ++i)
        trends.push_back(m_Fixture.Add<CTrendGE>(CRect(i * 96, 0, i * 96 + 96, 48)));
    // Both clips are encoded while only the first two graphs exist. Encoding reads the elements
    // and leaves them on the screen, so they still count towards the limit.
    const QByteArray two = ElementClipboard::Encode(QStringLiteral("/elsewhere.QVP"), 1, trends);
    const QByteArray one =
        ElementClipboard::Encode(QStringLiteral("/elsewhere.QVP"), 1, std::vector<CGraphElement*>{trends[0]});
    m_Fixture.Add<CTrendGE>(CRect(0, 0, 96, 48));  // three on the screen

    // 3 + 2 would make five, so the paste is refused as a whole; it does not fill the one free
    // place with half of the clip.
    EXPECT_FALSE(Canvas().PasteFromData(ElementClipboard::ToMimeData(two).get()));
    EXPECT_EQ(m_Fixture.m_Host.m_Messages, std::vector{kIdsTooManyTrends});
    EXPECT_EQ(m_Fixture.Screen().CountTrendParts(), 3);

    // 3 + 1 reaches the limit of four without passing it.
    EXPECT_TRUE(Canvas().PasteFromData(ElementClipboard::ToMimeData(one).get()));
    EXPECT_EQ(m_Fixture.Screen().CountTrendParts(), 4);
}

}  // namespace
