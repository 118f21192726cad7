#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/RegisterGE.h"
#include "model/font/FontService.h"
#include "model/font/FontSubstitution.h"

#include "ElementFixture.h"
#include "tests/fixtures/project/ProjectFileBuilder.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

constexpr int kBaseRecordSize = 50;

QByteArray DWord(quint32 a_Value)
{
    return CFileBytes().D(a_Value);
}

struct CRegisterSetup {
    int type = CRegisterGE::TypeSigned;
    int intDigits = 4;
    int decimals = 0;
    bool leadingZeros = false;
    int dataWidth = CRegisterGE::WidthOneWord;
    bool input = false;
    bool limits = false;
    bool scaling = false;
    int alignment = CRegisterGE::AlignRight;
    bool keepLevel = false;
    bool reverse = false;
};

CRegisterGE MakeRegister(const CRegisterSetup& a_Setup)
{
    CRegisterGE reg;
    reg.SetDisplayType(a_Setup.type);
    reg.SetIntDigits(a_Setup.intDigits);
    reg.SetDecimals(a_Setup.decimals);
    reg.SetLeadingZeros(a_Setup.leadingZeros);
    reg.m_DataWidth = quint8(a_Setup.dataWidth);
    reg.SetInputAllowed(a_Setup.input);
    reg.m_bInputLimits = a_Setup.limits;
    reg.m_bScaling = a_Setup.scaling;
    reg.SetAlignment(a_Setup.alignment);
    reg.m_bKeepLevel = a_Setup.keepLevel;
    reg.SetReverse(a_Setup.reverse);
    return reg;
}

// Some widths are measured in a font face, so the pinned fonts have to be loaded before the test
// body. A failed ASSERT in SetUp keeps that body from running.
class RegisterGETest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FontSubstitution::LoadPinnedFonts()); }
    CScopedEditorSession m_Session;
};

}  // namespace

TEST_F(RegisterGETest, NewRegisterIsASignedFourDigitWordRightAligned)
{
    const CRegisterGE reg;
    EXPECT_EQ(reg.GetType(), kTypeRegister);
    EXPECT_EQ(reg.GetDisplayType(), CRegisterGE::TypeSigned);
    EXPECT_EQ(reg.GetIntDigits(), 4);
    EXPECT_EQ(reg.GetDecimals(), 0);
    EXPECT_EQ(reg.GetSizeIndex(), 2);
    EXPECT_EQ(reg.GetAlignment(), CRegisterGE::AlignRight);
    // Both upper limits match the four digits, whose largest value is 9999.
    EXPECT_EQ(reg.m_InputUpper, 9999.0);
    EXPECT_EQ(reg.m_ScaledUpper, 9999.0);
    EXPECT_EQ(reg.m_Addr.GetWidth(), CAddr::WidthWord);
    EXPECT_EQ(reg.m_Addr.GetRegName(), QStringLiteral("LW"));
    // "-1234" in 8-pixel cells: the placing size.
    EXPECT_EQ(reg.GetRect(), CRect(0, 0, 40, 16));
    EXPECT_EQ(ElementTypes::CreateForPlacing(kTypeRegister, CRect(0, 0, 40, 16))->GetType(), kTypeRegister);
}

TEST_F(RegisterGETest, PreviewTextCharsetAndFormatWord)
{
    using R = CRegisterGE;
    const struct {
        const char* what;
        CRegisterSetup setup;
        const char* preview;
        const char* charset;
        quint32 flags;
    } cases[] = {
        {"default", {}, "-1234", "*-.0123456789", 0x05100001},
        {"unsigned 3.2 with zeros, input and limits, left",
         {R::TypeUnsigned, 3, 2, true, R::WidthOneWord, true, true, false, R::AlignLeft},
         "000.00",
         "*.0123456789",
         0x26034103},
        {"signed 0.2, centre",
         {R::TypeSigned, 0, 2, false, R::WidthOneWord, false, false, false, R::AlignCentre},
         "-0.12",
         "*-.0123456789",
         0x25080001},
        {"unsigned 0.2, centre",
         {R::TypeUnsigned, 0, 2, false, R::WidthOneWord, false, false, false, R::AlignCentre},
         "0.12",
         "*.0123456789",
         0x24080101},
        {"hex 4", {R::TypeHex, 4}, "FFFF", "*0123456789ABCDEF", 0x04100201},
        {"password, double word, reversed, keep level",
         {R::TypePassword, 10, 0, false, R::WidthDoubleWord, true, false, false, R::AlignRight, true, true},
         "**********",
         "*.0123456789",
         0x0A34E101},
        {"password, one word",
         {R::TypePassword, 5, 0, false, R::WidthOneWord, true},
         "*****",
         "*.0123456789",
         0x05106101},
        {"float 4.2 with limits and scaling",
         {R::TypeFloat, 4, 2, false, R::WidthOneWord, true, true, true},
         "-1234.56",
         "*-.0123456789",
         0x28125305},
        {"double 3.0", {R::TypeDouble, 3}, "-123", "*-.0123456789", 0x04100401},
        {"double 3.0 in four words",
         {R::TypeDouble, 3, 0, false, R::WidthFourWords},
         "-123",
         "*-.0123456789",
         0x04100401},
        {"17 characters count as 1", {R::TypeSigned, 10, 5}, "-1234567890.12345", "*-.0123456789", 0x51100001},
    };
    for (const auto& c : cases) {
        const CRegisterGE reg = MakeRegister(c.setup);
        EXPECT_EQ(reg.GetPreviewText(), QString::fromLatin1(c.preview)) << c.what;
        EXPECT_EQ(reg.GetCharset(), QString::fromLatin1(c.charset)) << c.what;
        EXPECT_EQ(reg.GetCompileFlags(), c.flags) << c.what << std::hex << " got 0x" << reg.GetCompileFlags();
    }
}

// Size indexes 0 to 2 use cells of 6, 6 and 8 pixels, so the five preview characters take 30, 30
// and 40 pixels. At 3 and 4 the width depends on the face, and the test measures the same text in
// the same font to get its expectation.
TEST_F(RegisterGETest, SizeFollowsThePreviewInBuiltinCellsOrInTheFace)
{
    CRegisterGE reg = MakeRegister({CRegisterGE::TypeUnsigned, 3, 1});  // "123.4"
    const int cells[] = {6, 6, 8};
    for (int index = 0; index < 3; ++index) {
        reg.SetSizeIndex(index);
        EXPECT_TRUE(reg.UsesBuiltinFont());
        EXPECT_EQ(reg.GetRect(), CRect(0, 0, 5 * cells[index], ElementPixelSize(index)));
    }
    for (int index = 3; index < 5; ++index) {
        reg.SetSizeIndex(index);
        EXPECT_FALSE(reg.UsesBuiltinFont());
        CPointFont font;
        ASSERT_TRUE(CreateFontForPixelHeight(font, QStringLiteral("宋体"), ElementPixelSize(index)));
        EXPECT_EQ(reg.GetWidth(), MeasureTextSize(font, QStringLiteral("123.4")).width());
        EXPECT_EQ(reg.GetHeight(), ElementPixelSize(index));
    }
}

TEST_F(RegisterGETest, CompiledRecordPadsTheAddressAndWritesFloatLimitsAsSingles)
{
    CRegisterGE reg = MakeRegister({CRegisterGE::TypeFloat, 2, 1, false, CRegisterGE::WidthOneWord, true, true, true});
    reg.SetSizeIndex(0);
    reg.MoveTo(QPoint(1, 1));
    reg.SetPasswordLevel(3);
    reg.m_InputUpper = 12.5;
    reg.m_InputLower = -3.25;
    reg.m_ScaledUpper = 100.0;
    reg.m_ScaledLower = 0.0;

    CCompileContext context;
    context.Image() = QByteArray(10, char(0xEE));
    reg.Compile(context);
    const QByteArray expected =
        QByteArray(10, char(0xEE)) +
        // 10: "-12.3" at 8 pixels: (1, 1) - (30, 8)
        Bytes({0x01, 0x01, 0x1E, 0x08, 0x01, 0x00, 0x01, 0x00}) +
        Bytes({0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}) +
        Bytes({0x00, 0x00}) +                         // 30: up to 32
        DWord(4) + DWord(64) + DWord(0x15125305) +    // 32: option, table at 64, format
        DWord(0x41480000) + DWord(0xC0500000) +       // 12.5, -3.25
        DWord(0x42C80000) + DWord(0) +                // 100, 0
        DWord(3 * 1024 + 1) +                         // access
        Bytes({0x01, 0x45, 0x00, 0x00, 0x00}) +       // 64: one text, resource at 69
        Bytes({0x06, 0x4A, 0x00, 0x00, 0x00, 0x0D});  // 69: character table at 74, 13 characters
    ASSERT_GE(context.Image().size(), expected.size());
    EXPECT_EQ(context.Image().left(expected.size()).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    // The glyphs follow the table in the set's order, 6 x 8 each.
    const QByteArray& image = context.Image();
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(image.mid(75 + 4 * i, 4), DWord(127 + 11 * i)) << i;
    EXPECT_EQ(image.size(), 127 + 13 * 11);
    EXPECT_EQ(image.mid(127, 3), Bytes({0x07, 0x06, 0x08}));
    EXPECT_EQ(context.SharedTextMap().Find(QStringLiteral("REGISTER_TEXT_*-.0123456789_0_")), 64u);
}

TEST_F(RegisterGETest, IntegerTypesWriteLimitsTruncatedTowardZero)
{
    const struct {
        int type;
        double upper, lower;
        quint32 upperBits, lowerBits;
    } cases[] = {
        {CRegisterGE::TypeUnsigned, 65535.9, -0.7, 0x0000FFFF, 0},
        {CRegisterGE::TypeSigned, 12.9, -12.9, 12, 0xFFFFFFF4},
        {CRegisterGE::TypeHex, 4294967295.0, -2147483648.0, 0xFFFFFFFF, 0x80000000},
        {CRegisterGE::TypeSigned, 1e12, -1e12, 0xFFFFFFFF, 0x80000000},  // beyond 32 bits: the nearest end
        {CRegisterGE::TypeUnsigned, 5e9, -5e9, 0xFFFFFFFF, 0x80000000},
        {CRegisterGE::TypeFloat, 1e39, -1e39, 0x7F7FFFFF, 0xFF7FFFFF},  // beyond the single: the largest one
        {CRegisterGE::TypePassword, 7.5, 1.5, 7, 1},
        {CRegisterGE::TypeDouble, 0.1, -1.0, 0x3DCCCCCD, 0xBF800000},
    };
    for (const auto& c : cases) {
        CRegisterGE reg = MakeRegister({c.type, 4, 0, false, CRegisterGE::WidthOneWord, true, true});
        reg.m_InputUpper = c.upper;
        reg.m_InputLower = c.lower;
        CCompileContext context;
        reg.Compile(context);
        EXPECT_EQ(context.Image().mid(32, 8), DWord(c.upperBits) + DWord(c.lowerBits)) << c.type << " " << c.upper;
        EXPECT_EQ(context.Image().mid(40, 4), DWord(1)) << c.type;  // the access word follows
    }
}

TEST_F(RegisterGETest, RegistersOfOneCharacterSetAndSizeShareTheTextTable)
{
    CRegisterGE unsignedReg = MakeRegister({CRegisterGE::TypeUnsigned});
    CRegisterGE password = MakeRegister({CRegisterGE::TypePassword, 5, 0, false, CRegisterGE::WidthOneWord, true});
    CRegisterGE signedReg = MakeRegister({CRegisterGE::TypeSigned});
    CRegisterGE larger = MakeRegister({CRegisterGE::TypeUnsigned});
    larger.SetSizeIndex(3);

    CCompileContext context;
    unsignedReg.Compile(context);
    const quint32 shared = *context.SharedTextMap().Find(QStringLiteral("REGISTER_TEXT_*.0123456789_2_"));
    const quint32 afterFirst = context.End();
    password.Compile(context);
    // Only the record: 20 bytes, the padding, option, table, format and access.
    const quint32 pad = (4 - (afterFirst + 20) % 4) % 4;
    EXPECT_EQ(context.End(), afterFirst + 36 + pad);
    EXPECT_EQ(context.Image().mid(afterFirst + 24 + pad, 4), DWord(shared));
    signedReg.Compile(context);
    larger.Compile(context);
    const auto songTable = context.SharedTextMap().Find(QStringLiteral("REGISTER_TEXT_*.0123456789_3_宋体"));
    ASSERT_TRUE(songTable.has_value());
    EXPECT_NE(*songTable, shared);
    EXPECT_EQ(*songTable % 4, 0u);
    EXPECT_TRUE(context.SharedTextMap().Find(QStringLiteral("REGISTER_TEXT_*-.0123456789_2_")).has_value());
}

TEST_F(RegisterGETest, ArchiveRecordAndOlderVersionsWithTheirDefaults)
{
    CRegisterGE reg = MakeRegister({CRegisterGE::TypeDouble, 6, 3, true, CRegisterGE::WidthDoubleWord, true, true, true,
                                    CRegisterGE::AlignCentre, true});
    reg.SetSizeIndex(1);
    reg.SetPasswordLevel(8);
    reg.m_InputUpper = 1.5;
    reg.m_InputLower = -2.0;
    reg.m_ScaledUpper = 100.0;
    reg.m_ScaledLower = 0.0;
    // The address first written after the own part, as every element does.
    const QByteArray address = ProjectFileBuilder::InternalWordAddr();
    const auto own = [&](quint32 a_Version) {
        CFileBytes bytes;
        bytes.D(a_Version).D(4).B(6).B(3).B(1).Ds({1, 1, 1}).B(8).D(1);
        bytes.Raw(QByteArray::fromHex("000000000000f83f")).Raw(QByteArray::fromHex("00000000000000c0"));
        bytes.D(1).Raw(QByteArray::fromHex("0000000000005940")).Raw(QByteArray(8, '\0'));
        if (a_Version >= 2)
            bytes.D(2);
        if (a_Version >= 3)
            bytes.D(1);
        return bytes.Raw(address).Bytes();
    };
    const QByteArray record = StoreRecord(reg);
    EXPECT_EQ(record.mid(kBaseRecordSize).toHex(' ').toStdString(), own(3).toHex(' ').toStdString());

    const struct {
        quint32 version;
        int alignment;
        bool keepLevel;
    } cases[] = {
        {3, CRegisterGE::AlignCentre, true}, {2, CRegisterGE::AlignCentre, false}, {1, CRegisterGE::AlignRight, false}};
    for (const auto& c : cases) {
        CRegisterGE loaded;
        loaded.SetAlignment(CRegisterGE::AlignLeft);
        loaded.m_bKeepLevel = true;
        LoadRecord(loaded, record.left(kBaseRecordSize) + own(c.version));
        EXPECT_EQ(loaded.GetAlignment(), c.alignment) << c.version;
        EXPECT_EQ(loaded.m_bKeepLevel, c.keepLevel) << c.version;
        EXPECT_EQ(loaded.GetDisplayType(), CRegisterGE::TypeDouble);
        EXPECT_EQ(loaded.GetIntDigits(), 6);
        EXPECT_EQ(loaded.GetDecimals(), 3);
        EXPECT_EQ(loaded.m_DataWidth, CRegisterGE::WidthDoubleWord);
        EXPECT_TRUE(loaded.GetLeadingZeros());
        EXPECT_EQ(loaded.GetSizeIndex(), 1);
        EXPECT_TRUE(loaded.IsInputAllowed());
        EXPECT_EQ(loaded.GetPasswordLevel(), 8);
        EXPECT_EQ(loaded.m_InputUpper, 1.5);
        EXPECT_EQ(loaded.m_InputLower, -2.0);
        EXPECT_TRUE(loaded.m_bScaling);
        EXPECT_EQ(loaded.m_ScaledUpper, 100.0);
        EXPECT_EQ(loaded.m_Addr.GetRegName(), QStringLiteral("LW"));
    }
}

TEST_F(RegisterGETest, CloneKeepsEverySettingAndInputOrderFollowsInput)
{
    CRegisterGE reg = MakeRegister({CRegisterGE::TypeHex, 3, 0, true, CRegisterGE::WidthDoubleWord, true, true, true,
                                    CRegisterGE::AlignLeft, true});
    reg.SetID(2);
    reg.SetPasswordLevel(5);
    reg.m_InputUpper = 77.0;
    reg.m_ScaledLower = -5.0;
    reg.m_Addr.SetAddress(12);
    const std::unique_ptr<CGraphElement> pCopy = reg.Clone();
    const auto* pReg = dynamic_cast<const CRegisterGE*>(pCopy.get());
    ASSERT_NE(pReg, nullptr);
    EXPECT_EQ(pReg->GetName(), QStringLiteral("REG2"));
    EXPECT_EQ(pReg->GetID(), CGraphElement::kNoId);
    EXPECT_EQ(pReg->GetCompileFlags(), reg.GetCompileFlags());
    EXPECT_TRUE(pReg->m_bKeepLevel);
    EXPECT_EQ(pReg->GetPasswordLevel(), 5);
    EXPECT_EQ(pReg->m_InputUpper, 77.0);
    EXPECT_EQ(pReg->m_ScaledLower, -5.0);
    EXPECT_EQ(pReg->m_Addr.GetAddress(), 12);

    const struct {
        bool input;
        int stored, expected;
    } orders[] = {{false, 3, 0xFFFF}, {true, 3, 3}, {true, 0xFFFF, 1}, {false, 0xFFFF, 0xFFFF}};
    for (const auto& o : orders) {
        CRegisterGE field;
        field.SetInputAllowed(o.input);
        field.SetInputOrder(o.stored);
        EXPECT_EQ(field.GetInputOrder(), o.expected) << o.input << " " << o.stored;
    }
}

TEST_F(RegisterGETest, PreviewDrawsTheSampleInLcdColours)
{
    // Labels are switched off so that the pixel counts below concern the field alone.
    CEditorSession::Get().SetShowElementLabels(false);
    CRegisterGE reg = MakeRegister({CRegisterGE::TypeHex, 2});  // "FF", 16 x 16
    for (bool reverse : {false, true}) {
        reg.SetReverse(reverse);
        QImage canvas = Canvas(40, 40);
        {
            QPainter painter(&canvas);
            reg.Draw(painter);
        }
        // Two characters of 8 x 16 pixels, drawn at twice their size, fill 32 x 32. Lit and dark
        // pixels must add up to the whole area, so a gap or a blended colour from smoothing would
        // fail the test.
        const QRect area(0, 0, 32, 32);
        const int lit = CountPixels(canvas, reverse ? kLcdBackground : kLcdForeground, area);
        EXPECT_GT(lit, 0);
        EXPECT_EQ(lit + CountPixels(canvas, reverse ? kLcdForeground : kLcdBackground, area), 32 * 32);
        EXPECT_EQ(canvas.pixel(33, 33), qRgb(255, 255, 255));
    }
}
