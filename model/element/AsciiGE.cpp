/*
 * Implements an element that shows a fixed number of ASCII characters, from editing and archiving
 * to its image record and canvas preview. Its size is derived, never set freely: RecalcSize
 * computes it from character count and size index, and both Compile and Draw call it first because
 * m_CharCount can be changed directly. The compiled record ends with a reference to a glyph table
 * holding the full character set. That table is written once per size index and found again
 * through the context's shared text map.
 */
#include "model/element/AsciiGE.h"

#include "format/ImageLayout.h"
#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/font/FontService.h"

#include <QPainter>

#include <algorithm>

IMPLEMENT_SERIAL(CAsciiGE, CGraphElement, 0)

namespace {

constexpr quint32 kArchiveVersion = 1;

constexpr quint8 kAddressCount = 1;
constexpr quint16 kFlagOneDataWord = 0x0001;
constexpr quint16 kFlagReverse = ImageLayout::kTextInverted;
constexpr quint8 kTextCount = 1;
// The face the glyph text names; the built-in sizes never render it.
const QString kCharsetFace = QStringLiteral("宋体");

QString BuildCharset()
{
    QString charset;
    for (char16_t code = 32; code <= 126; ++code)
        charset.append(QChar(code));
    return charset;
}

}  // namespace

CAsciiGE::CAsciiGE() : CGraphElement(kTypeAscii)
{
    m_Addr.Reset(CAddr::WidthWord, false);
    RecalcSize();
}

// The string is built on the first call and then shared by all elements, so the returned reference
// stays valid.
const QString& CAsciiGE::GetCharset()
{
    static const QString charset = BuildCharset();
    return charset;
}

void CAsciiGE::SetFontSize(int a_SizeIndex)
{
    m_SizeIndex = a_SizeIndex;
    RecalcSize();
}

void CAsciiGE::RecalcSize()
{
    // The panel offers the built-in sizes only; any other index measures 0.
    SetHeight(SizeIndexToPixelHeight(m_SizeIndex));
    // The product is formed in 64 bits because a loaded count can be any 32-bit number, and a
    // plain int multiplication could overflow.
    SetWidth(WrapInt32(qint64(m_CharCount) * SizeIndexToCharWidth(m_SizeIndex)));
}

QString CAsciiGE::GetPreviewText() const
{
    return m_CharCount > 0 ? QString(m_CharCount, u'A') : QString();
}

// Loading must read the fields in exactly the order they are stored. The version is read only to
// step over it, and the address follows the element's own fields in both directions.
void CAsciiGE::Serialize(CArchive& a_Archive)
{
    CGraphElement::Serialize(a_Archive);
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << qint32(m_CharCount) << qint32(m_SizeIndex);
    } else {
        a_Archive.ReadDWord();
        m_CharCount = a_Archive.ReadInt();
        m_SizeIndex = a_Archive.ReadInt();
    }
    m_Addr.Serialize(a_Archive);
}

std::unique_ptr<CGraphElement> CAsciiGE::Clone() const
{
    return CloneOf(*this);
}

void CAsciiGE::CopyFrom(const CGraphElement& a_Other)
{
    CGraphElement::CopyFrom(a_Other);
    const auto* pAscii = dynamic_cast<const CAsciiGE*>(&a_Other);
    // A source of another element type contributes only the common base part.
    if (pAscii == nullptr)
        return;
    m_CharCount = pAscii->m_CharCount;
    m_SizeIndex = pAscii->m_SizeIndex;
    m_Addr.CopyFrom(pAscii->m_Addr);
}

void CAsciiGE::Compile(CCompileContext& a_Context)
{
    // The size must be current here, since CompileCharset passes GetHeight() on as the glyph
    // height.
    RecalcSize();
    QByteArray& image = a_Context.Image();
    CompileHead(image, kAddressCount, ImageLayout::kItemMaskFirst);
    m_Addr.Compile(image);
    // The table's offset is not known yet, so the position of its slot is kept and filled in once
    // CompileCharset has returned.
    const qsizetype tableSlot = CompileOptionMask(image, ImageLayout::kOptionTextTable);
    AppendWord(image, IsReverse() ? quint16(kFlagOneDataWord | kFlagReverse) : kFlagOneDataWord);
    AppendSingleByte(image, quint8(m_CharCount));
    AppendSingleByte(image, 0);
    const quint32 table = CompileCharset(a_Context);
    WriteDWordAt(a_Context.Image(), tableSlot, table);
}

quint32 CAsciiGE::CompileCharset(CCompileContext& a_Context) const
{
    const bool bBuiltin = SizeIndexToPixelHeight(m_SizeIndex) != 0;
    // The key holds everything that tells two tables apart. A built-in size leaves the face empty
    // because the face does not matter there.
    const QString key = QStringLiteral("ASCII_TEXT_") + GetCharset() + u'_' + QString::number(m_SizeIndex) + u'_' +
                        (bBuiltin ? QString() : kCharsetFace);
    if (const auto offset = a_Context.SharedTextMap().Find(key))
        return *offset;
    const quint32 table = a_Context.End();
    AppendSingleByte(a_Context.Image(), kTextCount);
    // The text offset is reserved as 0 right after the count byte, at table + 1, and patched when
    // AddText has returned the real one.
    AppendBytes(a_Context.Image(), kZeroDWord, 4);
    WriteDWordAt(a_Context.Image(), table + 1,
                 AddText(a_Context, GetCharset(), kCharsetFace, GetHeight(), EGlyphKind::BuiltinAt8To16));
    a_Context.SharedTextMap().Insert(key, table);
    return table;
}

void CAsciiGE::Draw(QPainter& a_Painter)
{
    RecalcSize();
    QImage picture = CreateOffscreenImage(GetWidth(), GetHeight());
    if (!picture.isNull()) {
        // Reverse swaps the two LCD colours, for the background here and for the text below.
        picture.fill(QColor(IsReverse() ? kLcdForeground : kLcdBackground));
        {
            // The inner scope ends this painter before the picture is drawn onto the canvas; an
            // image should not be read while a painter is still active on it.
            QPainter offscreen(&picture);
            // No more characters than the picture holds: a damaged count may be huge.
            const int shown = std::min(m_CharCount, picture.width() / SizeIndexToCharWidth(m_SizeIndex) + 1);
            DrawBuiltinText(offscreen, CRect(0, 0, GetWidth(), GetHeight()), QString(shown, u'A'),
                            QColor(IsReverse() ? kLcdBackground : kLcdForeground), m_SizeIndex);
        }
        DrawImageInRect(a_Painter, picture, GetCanvasRect());
    }
    DrawLabel(a_Painter);
}

void CAsciiGE::OnPortReset()
{
    m_Addr.OnPortReset();
}

void CAsciiGE::OnPortsSwapped(int a_PortA, int a_PortB)
{
    m_Addr.OnPortsSwapped(a_PortA, a_PortB);
}
