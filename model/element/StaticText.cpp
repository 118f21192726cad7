#include "model/element/StaticText.h"

#include "format/ImageLayout.h"
#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/font/FontService.h"
#include "model/lang/LangDefine.h"
#include "model/session/EditorSession.h"

#include <QPainter>

IMPLEMENT_SERIAL(CStaticText, CGraphElement, 0)

namespace {

constexpr quint32 kArchiveVersion = 2;
// Version 1 records have no dot-matrix flag.
constexpr quint32 kFirstVersionWithFlag = 2;

// Static-text record: no address, one option word.
constexpr quint16 kFlagOneDataWord = 0x0001;
constexpr quint16 kFlagReverse = ImageLayout::kTextInverted;
constexpr quint8 kTextCount = 1;

}  // namespace

CStaticText::CStaticText() : CGraphElement(kTypeStaticText)
{
    m_FontFace = GetLanguageFontFace(CEditorSession::Get().GetOpenLanguages(), 0);
    UpdateSize();
}

CStaticText::CStaticText(CLoadTag) : CGraphElement(kTypeStaticText) {}

void CStaticText::SetText(const QString& a_Text)
{
    m_Text = a_Text;
    UpdateSize();
}

void CStaticText::SetSizeIndex(int a_SizeIndex)
{
    m_SizeIndex = a_SizeIndex;
    UpdateSize();
}

void CStaticText::SetFontFace(const QString& a_Face)
{
    m_FontFace = a_Face;
    UpdateSize();
}

void CStaticText::SetUseBuiltinFont(bool a_bUse)
{
    m_bUseBuiltinFont = a_bUse;
    UpdateSize();
}

bool CStaticText::UsesBuiltinFont() const
{
    return TextUsesBuiltinFont(m_SizeIndex, m_bUseBuiltinFont);
}

bool CStaticText::IsBuiltinSize() const
{
    return IsBuiltinFontSize(m_SizeIndex);
}

int CStaticText::GetPixelHeight() const
{
    return ElementPixelSize(m_SizeIndex);
}

bool CStaticText::CreateDrawFont()
{
    return CreateFontForPixelHeight(m_DrawFont, m_FontFace, GetPixelHeight());
}

int CStaticText::TextWidth(const QString& a_Text)
{
    // Nothing to measure: a new text, and every text the archive is about to
    // fill, costs no font fitting.
    if (a_Text.isEmpty())
        return 0;
    // The product is formed in 64 bits and narrowed only afterwards, so the multiplication itself
    // cannot overflow an int.
    if (UsesBuiltinFont())
        return WrapInt32(qint64(a_Text.size()) * SizeIndexToCharWidth(m_SizeIndex));
    // A face that cannot be fitted gives width 0, while the height still follows the size index.
    if (!CreateDrawFont())
        return 0;
    return MeasureTextSize(m_DrawFont, a_Text).width();
}

void CStaticText::UpdateSize()
{
    SetHeight(GetPixelHeight());
    // Every paint re-establishes the size; only a new text or font measures.
    const CMeasure measure{m_Text, m_FontFace, m_SizeIndex, m_bUseBuiltinFont};
    if (m_Measured != measure) {
        m_MeasuredWidth = TextWidth(m_Text);
        m_Measured = measure;
    }
    SetWidth(m_MeasuredWidth);
}

bool CStaticText::FitTextToScreen(QString& a_Text)
{
    // Candidates are measured with this element's own size and font, which may refit m_DrawFont.
    // Only the caller's string is cut; m_Text stays as it is until SetText.
    return CutTextToWidth(a_Text, CEditorSession::Get().GetDisplaySize().width(),
                          [this](const QString& a_Part) { return TextWidth(a_Part); });
}

void CStaticText::Serialize(CArchive& a_Archive)
{
    CGraphElement::Serialize(a_Archive);
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << m_Text << qint32(m_SizeIndex) << qint32(m_Language) << m_FontFace;
        a_Archive.WriteBool(m_bUseBuiltinFont);
        return;
    }
    const quint32 version = a_Archive.ReadDWord();
    m_Text = a_Archive.ReadString();
    m_SizeIndex = a_Archive.ReadInt();
    m_Language = a_Archive.ReadInt();
    m_FontFace = a_Archive.ReadString();
    // A version 1 record ends before this flag, so reading one there would consume bytes that
    // belong to whatever follows.
    m_bUseBuiltinFont = version >= kFirstVersionWithFlag ? a_Archive.ReadBool() : false;
}

std::unique_ptr<CGraphElement> CStaticText::Clone() const
{
    return CloneOf(*this);
}

void CStaticText::CopyFrom(const CGraphElement& a_Other)
{
    // The base part is copied even when the other element is no static text; the fields below then
    // keep their values.
    CGraphElement::CopyFrom(a_Other);
    const auto* pText = dynamic_cast<const CStaticText*>(&a_Other);
    if (pText == nullptr)
        return;
    m_Text = pText->m_Text;
    m_SizeIndex = pText->m_SizeIndex;
    m_Language = pText->m_Language;
    m_FontFace = pText->m_FontFace;
    // m_DrawFont is left out because measuring and drawing fit it again through CreateDrawFont
    // before they use it.
    m_bUseBuiltinFont = pText->m_bUseBuiltinFont;
}

void CStaticText::Compile(CCompileContext& a_Context)
{
    UpdateSize();
    QByteArray& image = a_Context.Image();
    CompileHead(image, 0, 0);
    // The slot is kept as a position in the image, since the offset is known only after the rest
    // of the record is written.
    const qsizetype tableSlot = CompileOptionMask(image, ImageLayout::kOptionTextTable);
    AppendWord(image, IsReverse() ? quint16(kFlagOneDataWord | kFlagReverse) : kFlagOneDataWord);
    AppendWord(image, 0);
    // Called after the last word of the record, because a new table is appended to the same image
    // and would otherwise land inside the record.
    const quint32 table = CompileTextBitmap(a_Context);
    WriteDWordAt(a_Context.Image(), tableSlot, table);
}

quint32 CStaticText::CompileTextBitmap(CCompileContext& a_Context)
{
    const bool bBuiltin = UsesBuiltinFont();
    CRecordKey key(u"STATIC_TEXT_");
    key << m_Text << u'_' << m_SizeIndex << u'_';
    // The built-in font ignores the face, so texts that differ only in their stored face share one
    // table.
    if (!bBuiltin)
        key << m_FontFace;
    if (const auto offset = a_Context.SharedTextMap().Find(key.View()))
        return *offset;
    // The offset is taken before anything is appended. The table is 5 bytes long: the count at
    // this offset and, from offset + 1, four zero bytes that are overwritten once the text
    // resource has its place.
    const quint32 table = a_Context.End();
    AppendSingleByte(a_Context.Image(), kTextCount);
    AppendBytes(a_Context.Image(), kZeroDWord, 4);
    // Heights 12 and 16 can use either font, so the height alone does not tell which; the kind
    // carries the choice along.
    const EGlyphKind kind = bBuiltin ? EGlyphKind::BuiltinAt8To16 : EGlyphKind::BuiltinAt8;
    // GetHeight returns the stored size, which Compile has just refreshed; another caller must
    // call UpdateSize first.
    WriteDWordAt(a_Context.Image(), table + 1, AddText(a_Context, m_Text, m_FontFace, GetHeight(), kind));
    a_Context.SharedTextMap().Insert(key.View(), table);
    return table;
}

void CStaticText::Draw(QPainter& a_Painter)
{
    UpdateSize();
    // Without a fitting face only the background shows.
    const bool bFace = !UsesBuiltinFont() && CreateDrawFont();
    // A null font goes with the built-in font, and also with the empty text used when no face
    // fits.
    const QImage picture =
        DrawLcdTextPicture(bFace || UsesBuiltinFont() ? m_Text : QString(), m_SizeIndex, bFace ? &m_DrawFont : nullptr);
    if (picture.isNull())
        return;
    DrawImageInRect(a_Painter, picture, GetCanvasRect());
    DrawLabel(a_Painter);
}
