// The editor's compiler and the simulator's image database meet here: what
// one writes, the other must take as it stands.
#include "model/compiler/ProjectCompiler.h"
#include "model/diag/Diagnostics.h"
#include "model/element/AsciiGE.h"
#include "model/element/BarGE.h"
#include "model/element/DynamicText.h"
#include "model/element/EventListGE.h"
#include "model/element/FunckeyGE.h"
#include "model/element/LedGE.h"
#include "model/element/PictureGE.h"
#include "model/element/RegisterGE.h"
#include "model/element/StaticText.h"
#include "model/element/TrendGE.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/image/TextRes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The simulator side takes standard byte vectors, not Qt arrays; this copies the image unchanged.
std::vector<std::uint8_t> Bytes(const QByteArray& a_Image)
{
    return std::vector<std::uint8_t>(a_Image.begin(), a_Image.end());
}

// Holds a project with two serial ports and three screens, each with two lamps and a text, which
// the tests compile and hand to the simulator's loader. Tests that need other elements add a
// further screen with its own number before compiling.
class CrossImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CEditorSession::Get().SetDisplaySize(QSize(192, 64));
        m_Project.GetPort(0)->m_Enabled = 1;
        m_Project.GetPort(1)->m_Enabled = 1;
        // An index in the editor, not a rate: the compiler turns 4 into the 19200 that the
        // simulator reads back.
        m_Project.GetPort(1)->m_Baud = 4;
        m_Project.GetGlobalSetting().SetInitialScreen(3);
        // Screens added out of order; the third is renumbered after adding.
        for (quint16 number : {5, 1, 3}) {
            auto pScreen = std::make_unique<CHMIFrame>();
            pScreen->SetID(number);
            for (int i = 0; i < 2; ++i) {
                auto pLamp = std::make_unique<CLedGE>();
                pLamp->MoveTo(QPoint(20 * i, number));
                pScreen->AddPart(std::move(pLamp));
            }
            auto pText = std::make_unique<CStaticText>();
            pText->SetSizeIndex(0);
            pText->SetText(QStringLiteral("Screen %1").arg(number));
            pScreen->AddPart(std::move(pText));
            m_Project.AddScreen(std::move(pScreen));
        }
        // The simulator must then find this screen under 9 and no longer under 5. Its text was set
        // earlier and keeps its wording; either number gives eight characters, so the glyph count
        // expected later is the same.
        m_Project.FindScreen(5)->SetID(9);
    }
    void TearDown() override { ResetProjectPointers(); }

    // Uses the same 192x64 as the session in SetUp and needs no installed model. Tests call it
    // after their last change to the project, since the image is a snapshot.
    QByteArray Compile()
    {
        CProjectCompiler compiler;
        QByteArray image;
        compiler.Compile(m_Project, image, QSize(192, 64));
        return image;
    }

    CScopedEditorSession m_Session;
    CScopedDiagnostics m_Diagnostics;  // the lamp pictures are not installed here
    CRH450Project m_Project;
};

}  // namespace

TEST_F(CrossImageTest, SimulatorTakesTheCompiledImage)
{
    const QByteArray compiled = Compile();
    CHmiImage image;
    // Everything below reads through the loaded image, so the test stops here on a refusal and
    // prints the loader's status.
    ASSERT_TRUE(image.LoadBytes(Bytes(compiled))) << image.GetStatus();

    EXPECT_EQ(image.GetSystemSettings().Size(), ImageLayout::kSystemSettingsLength);
    EXPECT_EQ(image.GetSystemSettings().Word(4), 3);  // initial screen
    ASSERT_EQ(image.GetComPortCount(), 2);
    EXPECT_FALSE(image.FindComPort(0).IsEmpty());
    // Must hold before the next line reads a DWORD from the block, hence ASSERT. Port 2 was never
    // enabled, and asking for it gives an empty block, not an error.
    ASSERT_FALSE(image.FindComPort(1).IsEmpty());
    EXPECT_EQ(image.FindComPort(1).Dword(4), 19200u);
    EXPECT_TRUE(image.FindComPort(2).IsEmpty());
    EXPECT_EQ(image.GetDirectoryEntry(ImageLayout::kSlotReserved), 0u);
    // Alarms, transfers and trends were not filled in, yet their sections must still be present:
    // an empty table has an offset and a count of 0.
    EXPECT_NE(image.GetAlarmTableOffset(), 0u);
    EXPECT_NE(image.GetTransferTableOffset(), 0u);
    EXPECT_NE(image.GetTrendTableOffset(), 0u);
}

TEST_F(CrossImageTest, EveryScreenIsFoundByItsNumber)
{
    const QByteArray compiled = Compile();
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(Bytes(compiled)));
    for (int number : {1, 3, 9}) {
        SCOPED_TRACE(number);
        // Gives the offset of the record in the image, with 0 meaning not found. No record can
        // start at 0, because the header is there.
        const std::uint32_t screen = image.FindScreen(number);
        ASSERT_NE(screen, 0u);
        const CImageView& view = image.GetView();
        EXPECT_EQ(view.Word(screen + ImageLayout::kScreenNumberOffset), number);
        // The element count. With three elements, the offsets fill bytes 20 to 31 of the record
        // and the type codes, one WORD each, follow from 32; the text's code is therefore at 20 +
        // 12 + 4 = 36.
        ASSERT_EQ(view.Word(screen + 18), 3);
        // The third element is the static text; its table's one text names the screen.
        const std::uint32_t text = view.Dword(screen + 20 + 8);
        EXPECT_EQ(view.Word(screen + 20 + 12 + 4), 2);  // its type code
        const std::uint32_t table = view.Dword(text + 12);
        // A text table is a count byte followed by DWORD offsets, so the first offset is at byte 1
        // and a second one would be at 5.
        ASSERT_EQ(view.Byte(table), 1);
        auto pText = CTextRes::Create(image, view.Dword(table + 1));
        ASSERT_NE(pText, nullptr);
        const QString expected = QStringLiteral("Screen %1").arg(number);
        ASSERT_EQ(pText->GetGlyphCount(), expected.size());
        // Glyphs at this size are 6 pixels wide: the eight characters of Screen 1 give a width of
        // 48.
        EXPECT_EQ(pText->GetTextSize().x, 6 * expected.size());
        EXPECT_EQ(pText->GetTextSize().y, 8);
    }
    // One number below the smallest, one in a gap, the number given up by the renumbering, and one
    // above the largest.
    for (int missing : {0, 2, 5, 10})
        EXPECT_EQ(image.FindScreen(missing), 0u) << missing;
}

TEST_F(CrossImageTest, GraphElementsAndTrendBuffersAreTaken)
{
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(20);
    pScreen->AddPart(std::make_unique<CBarGE>());
    // Three trends but only two different sizes: the two with 20 points are otherwise alike and
    // share one buffer, while all three remain separate elements of the screen.
    for (int points : {20, 30, 20}) {
        auto pTrend = std::make_unique<CTrendGE>();
        pTrend->SetRect(CRect(0, 0, 96, 48));
        pTrend->m_Points = points;
        pScreen->AddPart(std::move(pTrend));
    }
    auto pItem = std::make_unique<CSingleColorBitmapLibItem>();
    pItem->m_Width = 3;
    pItem->m_Height = 2;
    // One byte per row for a width of 3, and the second row has bits set beyond those 3 pixels.
    // The test asks only that the image loads and the element keeps its place and type.
    pItem->m_Bits = QByteArray::fromHex("05fe");
    auto pPicture = std::make_unique<CPictureGE>();
    // The library takes the bitmap and returns the id under which the picture refers to it, so the
    // bitmap has to be added first.
    pPicture->SetBitmapId(m_Project.GetBitmapLib().AddItem(std::move(pItem)));
    pScreen->AddPart(std::move(pPicture));
    auto pAscii = std::make_unique<CAsciiGE>();
    pAscii->SetFontSize(0);
    pScreen->AddPart(std::move(pAscii));
    pScreen->AddPart(std::make_unique<CEventListGE>());
    m_Project.AddScreen(std::move(pScreen));

    const QByteArray compiled = Compile();
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(Bytes(compiled))) << image.GetStatus();
    const CImageView& view = image.GetView();
    // Two buffers: 30 points first, then 20.
    const std::uint32_t trends = image.GetTrendTableOffset();
    // Like the screen table, this is a count followed by offsets; a buffer's own number of points
    // is at byte 20.
    ASSERT_EQ(view.Dword(trends), 2u);
    EXPECT_EQ(view.Dword(view.Dword(trends + 4) + 20), 30u);
    EXPECT_EQ(view.Dword(view.Dword(trends + 8) + 20), 20u);

    const std::uint32_t screen = image.FindScreen(20);
    ASSERT_NE(screen, 0u);
    ASSERT_EQ(view.Word(screen + 18), 7);
    const int types[] = {5, 6, 6, 6, 7, 9, 10};
    // The type codes come after seven offsets, from byte 20 + 28 = 48, in the order the parts were
    // added. The three trends keep one entry each despite the shared buffer.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(view.Word(screen + 20 + 4 * 7 + 2 * i), types[i]) << i;
    // The ASCII element's table: one text of the 95 printable characters at 8 pixels.
    const std::uint32_t ascii = view.Dword(screen + 20 + 4 * 5);
    const std::uint32_t table = view.Dword(ascii + 24);
    ASSERT_EQ(view.Byte(table), 1);
    auto pText = CTextRes::Create(image, view.Dword(table + 1));
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetGlyphCount(), 95);
    EXPECT_EQ(pText->GetTextSize().y, 8);
}

TEST_F(CrossImageTest, KeysStateTextsAndRegistersAreTaken)
{
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(21);
    auto pKey = std::make_unique<CFunckeyGE>();
    pKey->m_KeyCode = CFunckeyGE::kFocusKey;
    pScreen->AddPart(std::move(pKey));
    auto pText = std::make_unique<CDynamicText>();
    pText->SetFontSize(0);
    // The values are entered as 7 and then 2, so the checks below can tell sorting by value from
    // the order of the states. Just these two states get a value, and two is the count expected in
    // the image.
    pText->GetState(1)->SetValueText(QStringLiteral("7"));
    pText->GetState(1)->SetText(QStringLiteral("Run"));
    pText->GetState(2)->SetValueText(QStringLiteral("2"));
    pText->GetState(2)->SetText(QStringLiteral("Stop"));
    pScreen->AddPart(std::move(pText));
    auto pRegister = std::make_unique<CRegisterGE>();
    pRegister->SetSizeIndex(1);
    pScreen->AddPart(std::move(pRegister));
    m_Project.AddScreen(std::move(pScreen));

    const QByteArray compiled = Compile();
    CHmiImage image;
    ASSERT_TRUE(image.LoadBytes(Bytes(compiled))) << image.GetStatus();
    const CImageView& view = image.GetView();
    const std::uint32_t screen = image.FindScreen(21);
    ASSERT_NE(screen, 0u);
    ASSERT_EQ(view.Word(screen + 18), 3);
    const int types[] = {1, 3, 4};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view.Word(screen + 20 + 4 * 3 + 2 * i), types[i]) << i;
    // The focus key's action record.
    const std::uint32_t key = view.Dword(screen + 20);
    EXPECT_EQ(view.Dword(key + 12), 0xF001u);
    // The state text: values 2 and 7, then their texts in that order.
    const std::uint32_t text = view.Dword(screen + 24);
    // The count at 32 is followed by one WORD per value, at 34 and 36, so the text table starts
    // right behind them at 32 + 2 + 2 * 2 = 38.
    ASSERT_EQ(view.Word(text + 32), 2);
    EXPECT_EQ(view.Word(text + 34), 2);
    EXPECT_EQ(view.Word(text + 36), 7);
    const std::uint32_t table = view.Dword(text + 24);
    ASSERT_EQ(table, text + 38);
    ASSERT_EQ(view.Byte(table), 2);
    // The texts move together with their values: 2 comes first and brings Stop with four glyphs,
    // then 7 with Run and three. If the values alone were sorted, the counts would be swapped.
    auto pStop = CTextRes::Create(image, view.Dword(table + 1));
    ASSERT_NE(pStop, nullptr);
    EXPECT_EQ(pStop->GetGlyphCount(), 4);
    auto pRun = CTextRes::Create(image, view.Dword(table + 5));
    ASSERT_NE(pRun, nullptr);
    EXPECT_EQ(pRun->GetGlyphCount(), 3);
    // The register's glyph table: the characters of a signed number at 12 pixels.
    const std::uint32_t reg = view.Dword(screen + 28);
    const std::uint32_t glyphs = view.Dword(reg + 24);
    ASSERT_EQ(view.Byte(glyphs), 1);
    auto pCharset = CTextRes::Create(image, view.Dword(glyphs + 1));
    ASSERT_NE(pCharset, nullptr);
    // The glyphs are a fixed set that does not depend on the register's value, unknown at compile
    // time. Size index 1 gives the height of 12 where index 0 gives 8.
    EXPECT_EQ(pCharset->GetGlyphCount(), 13);
    EXPECT_EQ(pCharset->GetTextSize().y, 12);
}

TEST_F(CrossImageTest, DamagedImageIsRefused)
{
    QByteArray compiled = Compile();
    // Flipping the lowest bit changes the byte sum by exactly one and leaves the length and the
    // header as they were, so the status has to be the sum error and not some other refusal.
    compiled[compiled.size() - 1] = char(compiled[compiled.size() - 1] ^ 0x01);
    CHmiImage image;
    EXPECT_FALSE(image.LoadBytes(Bytes(compiled)));
    EXPECT_EQ(image.GetStatus(), CHmiImage::kBadSum);
}
