#include "model/element/RegisterGE.h"

#include "format/ImageLayout.h"
#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/RangeValue.h"
#include "model/font/FontService.h"

#include <QPainter>

IMPLEMENT_SERIAL(CRegisterGE, CGraphElement, 0)

namespace {

constexpr quint32 kArchiveVersion = 3;
// Version 1 records have no alignment, versions below 3 no keep level.
constexpr quint32 kFirstVersionWithAlignment = 2;
constexpr quint32 kFirstVersionWithKeepLevel = 3;
// The face of every register shown above 16 pixels.
const QString kRegisterFace = QStringLiteral("宋体");

// Register record: one address record (mask: item 0), one option word.
constexpr quint8 kAddressCount = 1;
constexpr quint8 kTextCount = 1;

// The format word.
constexpr int kLengthOneWord = 1;
constexpr int kLengthPair = 2;
constexpr int kTypeShift = 8;
constexpr quint32 kFlagScaling = 1u << 12;
constexpr quint32 kFlagPassword = 1u << 13;
constexpr quint32 kFlagInput = 1u << 14;
constexpr quint32 kFlagReverse = 1u << 15;
constexpr quint32 kFlagLeadingZeros = 1u << 16;
constexpr quint32 kFlagLimits = 1u << 17;
constexpr quint32 kFlagDoubleWord = 1u << 18;
constexpr quint32 kFlagCentre = 1u << 19;
constexpr quint32 kFlagRight = 1u << 20;
constexpr quint32 kFlagKeepLevel = 1u << 21;
// Two four-bit fields fill the top of the word: the character count in bits 24-27 and the decimals
// in bits 28-31.
constexpr int kCharCountShift = 24;
constexpr int kDecimalsShift = 28;

}  // namespace

CRegisterGE::CRegisterGE() : CGraphElement(kTypeRegister)
{
    m_Addr.Reset(CAddr::WidthWord, false);
    // Needs the size index and the format fields, as the width comes from the preview text.
    UpdateSize();
}

void CRegisterGE::SetSizeIndex(int a_SizeIndex)
{
    m_SizeIndex = a_SizeIndex;
    UpdateSize();
}

int CRegisterGE::GetPixelHeight() const
{
    return ElementPixelSize(m_SizeIndex);
}

bool CRegisterGE::UsesBuiltinFont() const
{
    return IsBuiltinFontSize(m_SizeIndex);
}

// Decides both the minus in the preview and the extra character in the format word, so the two
// agree.
bool CRegisterGE::IsSignedFamily() const
{
    return m_DisplayType == TypeSigned || m_DisplayType == TypeFloat || m_DisplayType == TypeDouble;
}

// Builds the widest-looking sample from the format. Three integer digits and two decimals give
// 12345, then 123.45 with the point put in, and -123.45 for a signed type. No integer digits and
// two decimals give 0.12.
QString CRegisterGE::GetPreviewText() const
{
    if (m_DisplayType == TypeHex)
        return QString(m_IntDigits, u'F');
    // One star for each digit of the largest value: 65535 has 5 and 4294967295 has 10. The digit
    // settings play no part.
    if (m_DisplayType == TypePassword)
        return QString(m_DataWidth == WidthDoubleWord ? 10 : 5, u'*');
    QString text;
    if (IsSignedFamily())
        text += u'-';
    // Remembers where the digits begin, so that the point lands after the integer digits whether
    // or not a minus stands before them.
    const qsizetype integerStart = text.size();
    if (m_IntDigits == 0)
        text += QStringLiteral("0.");
    // Counts 1 to 9, then 0, then 1 again, so more than nine digits still give one character each.
    for (int i = 0; i < m_IntDigits + m_Decimals; ++i)
        text += m_bLeadingZeros ? u'0' : QChar(u'0' + (i + 1) % 10);
    if (m_IntDigits != 0 && m_Decimals != 0)
        text.insert(integerStart + m_IntDigits, u'.');
    return text;
}

// The set must cover what the panel may have to show, as CompileTextItem compiles these characters
// and no others. The minus is left out for types without a sign, and hexadecimal has no point
// either.
QString CRegisterGE::GetCharset() const
{
    switch (m_DisplayType) {
    case TypeUnsigned:
    case TypePassword:
        return QStringLiteral("*.0123456789");
    case TypeHex:
        return QStringLiteral("*0123456789ABCDEF");
    default:
        return QStringLiteral("*-.0123456789");
    }
}

bool CRegisterGE::CreateDrawFont()
{
    return CreateFontForPixelHeight(m_DrawFont, kRegisterFace, GetPixelHeight());
}

// The height comes from the size index alone. With a built-in font the width is the character
// count times the cell width; otherwise the text is measured, and without a usable face the width
// is 0.
void CRegisterGE::UpdateSize()
{
    SetHeight(GetPixelHeight());
    const QString text = GetPreviewText();
    if (UsesBuiltinFont())
        SetWidth(WrapInt32(qint64(text.size()) * SizeIndexToCharWidth(m_SizeIndex)));
    else
        SetWidth(CreateDrawFont() ? MeasureTextSize(m_DrawFont, text).width() : 0);
}

quint32 CRegisterGE::GetCompileFlags() const
{
    // Starts at 1 and grows by 2 for each pair, so it is 1, 3 or 5. Compile appends the pairs
    // under the same two settings; a change to one place needs the same change in the other.
    int length = kLengthOneWord;
    if (m_bInputLimits)
        length += kLengthPair;
    if (m_bScaling)
        length += kLengthPair;
    const bool bPassword = m_DisplayType == TypePassword;
    // The panel shows a password as an unsigned number it hides.
    const int type = bPassword ? int(TypeUnsigned) : m_DisplayType;
    quint32 flags = quint32(length) | (quint32(type & 0xF) << kTypeShift);
    if (m_bScaling)
        flags |= kFlagScaling;
    if (bPassword)
        flags |= kFlagPassword;
    if (m_bInputAllowed)
        flags |= kFlagInput;
    if (IsReverse())
        flags |= kFlagReverse;
    if (m_bLeadingZeros)
        flags |= kFlagLeadingZeros;
    if (m_bInputLimits)
        flags |= kFlagLimits;
    if (m_DataWidth == WidthDoubleWord)
        flags |= kFlagDoubleWord;
    if (m_Alignment == AlignRight)
        flags |= kFlagRight;
    else if (m_Alignment == AlignCentre)
        flags |= kFlagCentre;
    if (m_bKeepLevel)
        flags |= kFlagKeepLevel;
    // Counts the places the number takes: a signed value with three integer digits and two
    // decimals needs 5 + 1 + 1 = 7, the length of -123.45.
    int characters = m_IntDigits + m_Decimals;
    if (m_Decimals != 0)
        ++characters;  // the point
    if (IsSignedFamily())
        ++characters;  // the sign
    if (m_IntDigits == 0)
        ++characters;  // the 0 before the point
    // Only four bits are kept, so a count of 16 would be written as 0.
    flags |= quint32(characters & 0xF) << kCharCountShift;
    flags |= quint32(m_Decimals & 0xF) << kDecimalsShift;
    return flags;
}

// A register without input never has a place in the order, whatever the base class holds. One with
// input but no order yet reports 1, without storing it.
int CRegisterGE::GetInputOrder() const
{
    if (!m_bInputAllowed)
        return kNoInputOrder;
    const int order = CGraphElement::GetInputOrder();
    return order == kNoInputOrder ? 1 : order;
}

void CRegisterGE::Serialize(CArchive& a_Archive)
{
    CGraphElement::Serialize(a_Archive);
    if (a_Archive.IsStoring()) {
        // The digit counts and the data width are read back as single bytes, so the types of these
        // members are part of the record's layout.
        a_Archive << kArchiveVersion << qint32(m_DisplayType) << m_IntDigits << m_Decimals << m_DataWidth;
        a_Archive.WriteBool(m_bLeadingZeros);
        a_Archive << qint32(m_SizeIndex);
        a_Archive.WriteBool(m_bInputAllowed);
        a_Archive << m_PasswordLevel;
        a_Archive.WriteBool(m_bInputLimits);
        a_Archive << m_InputUpper << m_InputLower;
        a_Archive.WriteBool(m_bScaling);
        a_Archive << m_ScaledUpper << m_ScaledLower << qint32(m_Alignment);
        a_Archive.WriteBool(m_bKeepLevel);
    } else {
        const quint32 version = a_Archive.ReadDWord();
        m_DisplayType = a_Archive.ReadInt();
        m_IntDigits = a_Archive.ReadByte();
        m_Decimals = a_Archive.ReadByte();
        m_DataWidth = a_Archive.ReadByte();
        m_bLeadingZeros = a_Archive.ReadBool();
        // The stored width and height stay as they are.
        m_SizeIndex = a_Archive.ReadInt();
        m_bInputAllowed = a_Archive.ReadBool();
        m_PasswordLevel = a_Archive.ReadByte();
        m_bInputLimits = a_Archive.ReadBool();
        m_InputUpper = a_Archive.ReadDouble();
        m_InputLower = a_Archive.ReadDouble();
        m_bScaling = a_Archive.ReadBool();
        m_ScaledUpper = a_Archive.ReadDouble();
        m_ScaledLower = a_Archive.ReadDouble();
        // An older record has no such field, so nothing may be read for it: a read here would take
        // bytes of the address that follows. Right alignment and no keep level stand in.
        m_Alignment = version >= kFirstVersionWithAlignment ? a_Archive.ReadInt() : int(AlignRight);
        m_bKeepLevel = version >= kFirstVersionWithKeepLevel ? a_Archive.ReadBool() : false;
    }
    m_Addr.Serialize(a_Archive);
}

std::unique_ptr<CGraphElement> CRegisterGE::Clone() const
{
    return CloneOf(*this);
}

void CRegisterGE::CopyFrom(const CGraphElement& a_Other)
{
    CGraphElement::CopyFrom(a_Other);
    const auto* pRegister = dynamic_cast<const CRegisterGE*>(&a_Other);
    if (pRegister == nullptr)
        return;
    m_Addr.CopyFrom(pRegister->m_Addr);
    m_DisplayType = pRegister->m_DisplayType;
    m_IntDigits = pRegister->m_IntDigits;
    m_Decimals = pRegister->m_Decimals;
    m_DataWidth = pRegister->m_DataWidth;
    m_bLeadingZeros = pRegister->m_bLeadingZeros;
    // Set directly, without UpdateSize; the next Compile or Draw works the size out again.
    m_SizeIndex = pRegister->m_SizeIndex;
    m_bInputAllowed = pRegister->m_bInputAllowed;
    m_PasswordLevel = pRegister->m_PasswordLevel;
    m_bInputLimits = pRegister->m_bInputLimits;
    m_InputUpper = pRegister->m_InputUpper;
    m_InputLower = pRegister->m_InputLower;
    m_bScaling = pRegister->m_bScaling;
    m_ScaledUpper = pRegister->m_ScaledUpper;
    m_ScaledLower = pRegister->m_ScaledLower;
    m_Alignment = pRegister->m_Alignment;
    m_bKeepLevel = pRegister->m_bKeepLevel;
}

void CRegisterGE::CompileLimit(QByteArray& a_Image, double a_Value) const
{
    const bool bSingle = m_DisplayType == TypeFloat || m_DisplayType == TypeDouble;
    AppendDWord(a_Image, RangeValueBits(a_Value, bSingle ? kDataFloat : kDataSigned));
}

void CRegisterGE::Compile(CCompileContext& a_Context)
{
    // After loading, the element still has its stored size. It is refreshed before the record is
    // begun, and CompileTextItem later uses the height for its glyphs.
    UpdateSize();
    QByteArray& image = a_Context.Image();
    CompileHead(image, kAddressCount, ImageLayout::kItemMaskFirst);
    m_Addr.Compile(image);
    PadTo4(image);
    // Holds the place for the text table's offset, which is known only after the rest of this
    // record is written.
    const qsizetype tableSlot = CompileOptionMask(image, ImageLayout::kOptionTextTable);
    AppendDWord(image, GetCompileFlags());
    // Upper before lower, and input limits before scaling: the format word says which pairs are
    // present but not their order.
    if (m_bInputLimits) {
        CompileLimit(image, m_InputUpper);
        CompileLimit(image, m_InputLower);
    }
    if (m_bScaling) {
        CompileLimit(image, m_ScaledUpper);
        CompileLimit(image, m_ScaledLower);
    }
    AppendDWord(image, AccessWord(m_PasswordLevel));
    const quint32 table = CompileTextItem(a_Context);
    WriteDWordAt(a_Context.Image(), tableSlot, table);
}

quint32 CRegisterGE::CompileTextItem(CCompileContext& a_Context)
{
    const QString charset = GetCharset();
    // Registers of different types can share a table: unsigned and password have one character
    // set, signed, float and double another. The face is left empty for built-in sizes.
    const QString key = QStringLiteral("REGISTER_TEXT_") + charset + u'_' + QString::number(m_SizeIndex) + u'_' +
                        (UsesBuiltinFont() ? QString() : kRegisterFace);
    if (const auto offset = a_Context.SharedTextMap().Find(key))
        return *offset;
    // Pads only when a new table is written, so that it starts on a multiple of four.
    PadTo4(a_Context.Image());
    const quint32 table = a_Context.End();
    AppendSingleByte(a_Context.Image(), kTextCount);
    // Reserves the offset of the text, which AddText appends behind the table. The slot itself
    // begins at table + 1, after the count byte.
    AppendBytes(a_Context.Image(), kZeroDWord, 4);
    WriteDWordAt(a_Context.Image(), table + 1,
                 AddText(a_Context, charset, kRegisterFace, GetHeight(), EGlyphKind::BuiltinAt8To16));
    a_Context.SharedTextMap().Insert(key, table);
    return table;
}

void CRegisterGE::Draw(QPainter& a_Painter)
{
    UpdateSize();
    // Without a fitting face only the background shows.
    const bool bFace = !UsesBuiltinFont() && CreateDrawFont();
    const QString text = bFace || UsesBuiltinFont() ? GetPreviewText() : QString();
    const QImage picture = DrawLcdTextPicture(text, m_SizeIndex, bFace ? &m_DrawFont : nullptr);
    // Without an image the label is not drawn either.
    if (picture.isNull())
        return;
    DrawImageInRect(a_Painter, picture, GetCanvasRect());
    DrawLabel(a_Painter);
}

void CRegisterGE::OnPortReset()
{
    m_Addr.OnPortReset();
}

void CRegisterGE::OnPortsSwapped(int a_PortA, int a_PortB)
{
    m_Addr.OnPortsSwapped(a_PortA, a_PortB);
}
