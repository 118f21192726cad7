#include "model/element/DynamicText.h"

#include "format/ImageLayout.h"
#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/font/FontService.h"
#include "model/lang/LangDefine.h"
#include "model/session/EditorSession.h"
#include "model/strings/StringTable.h"

#include <QPainter>

IMPLEMENT_SERIAL(CDynamicText, CGraphElement, 0)

namespace {

constexpr quint32 kArchiveVersion = 3;
// Version 1 records have no alignment, versions below 3 no dot-matrix flag.
constexpr quint32 kFirstVersionWithAlignment = 2;
constexpr quint32 kFirstVersionWithFlag = 3;
constexpr int kStatesPerBlock = 16;

// Dynamic-text record: one address record (mask: item 0), one option word.
constexpr quint8 kAddressCount = 1;
constexpr quint16 kFlagOneDataWord = 0x0001;
constexpr quint16 kFlagReverse = ImageLayout::kTextInverted;
// Alignment is a small number within the flag word: 0 is left, 1 centre and 2 right.
constexpr quint16 kFlagCentre = 1u << ImageLayout::kTextAlignmentShift;
constexpr quint16 kFlagRight = 2u << ImageLayout::kTextAlignmentShift;
// Byte position of the text table's offset, counted from the start of the record. It depends on
// the length of the head and the address before it, so it must move if either of them changes.
constexpr int kTextTableSlot = 24;

}  // namespace

CDynamicText::CDynamicText() : CGraphElement(kTypeDynamicText)
{
    m_Addr.Reset(CAddr::WidthWord, false);
    m_FontFace = GetLanguageFontFace(CEditorSession::Get().GetOpenLanguages(), 0);
    RecalcSize();
}

CDynamicText::CDynamicText(CLoadTag a_Tag) : CGraphElement(kTypeDynamicText), m_Addr(a_Tag) {}

// States are numbered from 1, so state 1 is m_States[0]. Any number outside 1 to kStateCount gives
// null, which callers must check.
CTextItem* CDynamicText::GetState(int a_State)
{
    return a_State >= 1 && a_State <= kStateCount ? &m_States[a_State - 1] : nullptr;
}

const CTextItem* CDynamicText::GetState(int a_State) const
{
    return a_State >= 1 && a_State <= kStateCount ? &m_States[a_State - 1] : nullptr;
}

void CDynamicText::SetFontSize(int a_SizeIndex)
{
    m_SizeIndex = a_SizeIndex;
    RecalcSize();
}

void CDynamicText::SetFontFace(const QString& a_Face)
{
    m_FontFace = a_Face;
    RecalcSize();
}

void CDynamicText::SetUseDotMatrixFont(bool a_bUse)
{
    m_bUseDotMatrixFont = a_bUse;
    RecalcSize();
}

// Needs a suitable size and also takes the user's flag into account, whereas HasDotMatrixFont asks
// only whether the size exists as a built-in font.
bool CDynamicText::UsesDotMatrixFont() const
{
    return TextUsesBuiltinFont(m_SizeIndex, m_bUseDotMatrixFont);
}

bool CDynamicText::HasDotMatrixFont() const
{
    return IsBuiltinFontSize(m_SizeIndex);
}

int CDynamicText::GetPixelHeight() const
{
    return ElementPixelSize(m_SizeIndex);
}

// Prepares m_DrawFont for measuring and drawing; false means there is no usable font for this face
// and height.
bool CDynamicText::CreateDisplayFont()
{
    return CreateFontForPixelHeight(m_DrawFont, m_FontFace, GetPixelHeight());
}

int CDynamicText::TextWidth(const QString& a_Text)
{
    if (a_Text.isEmpty())
        return 0;
    // Built-in characters all have the same cell width, so no font is needed. The product is
    // formed in 64 bits before it is brought back to int.
    if (UsesDotMatrixFont())
        return WrapInt32(qint64(a_Text.size()) * SizeIndexToCharWidth(m_SizeIndex));
    if (!CreateDisplayFont())
        return 0;
    return MeasureTextSize(m_DrawFont, a_Text).width();
}

// Besides returning the widest text, this records the width of state 1 in m_FirstStateWidth, which
// Draw needs for alignment. Draw therefore has to recalculate the size first.
int CDynamicText::GetMaxTextWidth()
{
    int widest = 0;
    for (int state = 1; state <= kStateCount; ++state) {
        const int width = TextWidth(m_States[state - 1].GetText());
        if (state == 1)
            m_FirstStateWidth = width;
        widest = std::max(widest, width);
    }
    return widest;
}

void CDynamicText::RecalcSize()
{
    SetHeight(GetPixelHeight());
    SetWidth(GetMaxTextWidth());
}

QString CDynamicText::GetFirstText() const
{
    for (const CTextItem& item : m_States)
        if (!item.GetText().isEmpty())
            return item.GetText();
    return {};
}

qint64 CDynamicText::GetMaxStateValue() const
{
    bool bAny = false;
    qint64 largest = 0;
    for (const CTextItem& item : m_States) {
        if (!item.IsUsed())
            continue;
        // The first used value is taken as it is, so the initial 0 cannot win over negative
        // values: -5 and -2 give -2. Without any used state the result is 0.
        largest = bAny ? std::max(largest, item.GetValue()) : item.GetValue();
        bAny = true;
    }
    return largest;
}

// The limit itself is allowed: with 255, a state of value 255 stays and one of 256 is cleared. The
// element's size is not recalculated here.
void CDynamicText::ClearStatesAbove(qint64 a_Limit)
{
    for (CTextItem& item : m_States)
        if (item.IsUsed() && item.GetValue() > a_Limit)
            item.Clear();
}

bool CDynamicText::HasNonAsciiText() const
{
    for (const CTextItem& item : m_States)
        for (QChar c : item.GetText())
            if (c.unicode() >= 128)
                return true;
    return false;
}

void CDynamicText::ConvertTextsToAscii()
{
    if (!UsesDotMatrixFont())
        return;
    for (CTextItem& item : m_States) {
        QString kept;
        for (QChar c : item.GetText())
            if (c.unicode() >= 32 && c.unicode() <= 126)
                kept.append(c);
        item.SetText(kept);
    }
    RecalcSize();
}

bool CDynamicText::TrimToScreenWidth(QString& a_Text)
{
    // The cut is measured with TextWidth, so it follows the element's current font, size and
    // dot-matrix setting.
    return CutTextToWidth(a_Text, CEditorSession::Get().GetDisplaySize().width(),
                          [this](const QString& a_Part) { return TextWidth(a_Part); });
}

// The result is 15 down to 1, 31 down to 16, and so on to 255 down to 240, then 256. Stored
// projects depend on this order, so changing it would attach loaded texts to the wrong states.
std::array<int, CDynamicText::kStateCount> CDynamicText::ArchiveStateOrder()
{
    // Each block of sixteen from its top down (the first block has no state
    // 0), then state 256.
    std::array<int, kStateCount> order{};
    int next = 0;
    for (int block = 0; block < kStateCount / kStatesPerBlock; ++block) {
        const int lowest = std::max(1, block * kStatesPerBlock);
        for (int state = block * kStatesPerBlock + kStatesPerBlock - 1; state >= lowest; --state)
            order[next++] = state;
    }
    // The blocks have filled 15 + 15 * 16 = 255 entries, so next is the last index.
    order[next] = kStateCount;
    return order;
}

void CDynamicText::Serialize(CArchive& a_Archive)
{
    CGraphElement::Serialize(a_Archive);
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << qint32(m_SizeIndex) << qint32(m_Language) << m_FontFace << qint32(m_Alignment);
        a_Archive.WriteBool(m_bUseDotMatrixFont);
    } else {
        // Fields that an older version lacks must not be read, or everything after them would
        // shift. They get defaults instead: left alignment and no dot-matrix font.
        const quint32 version = a_Archive.ReadDWord();
        m_SizeIndex = a_Archive.ReadInt();
        m_Language = a_Archive.ReadInt();
        m_FontFace = a_Archive.ReadString();
        m_Alignment = version >= kFirstVersionWithAlignment ? a_Archive.ReadInt() : int(AlignLeft);
        m_bUseDotMatrixFont = version >= kFirstVersionWithFlag ? a_Archive.ReadBool() : false;
    }
    // Storing and loading share this loop, so both sides use the same order.
    for (int state : ArchiveStateOrder())
        m_States[state - 1].Serialize(a_Archive);
    m_Addr.Serialize(a_Archive);
}

std::unique_ptr<CGraphElement> CDynamicText::Clone() const
{
    return CloneOf(*this);
}

void CDynamicText::CopyFrom(const CGraphElement& a_Other)
{
    CGraphElement::CopyFrom(a_Other);
    const auto* pText = dynamic_cast<const CDynamicText*>(&a_Other);
    // An element of another type passes on only its base part.
    if (pText == nullptr)
        return;
    m_Addr.CopyFrom(pText->m_Addr);
    m_SizeIndex = pText->m_SizeIndex;
    m_Language = pText->m_Language;
    m_FontFace = pText->m_FontFace;
    m_bUseDotMatrixFont = pText->m_bUseDotMatrixFont;
    m_Alignment = pText->m_Alignment;
    for (int i = 0; i < kStateCount; ++i)
        m_States[i].CopyFrom(pText->m_States[i]);
}

// Keys are the low 16 bits of the value, so -1 becomes 65535. When two states meet on one key,
// try_emplace keeps the first, which is the state with the lower number.
void CDynamicText::BuildCompileMap()
{
    m_CompileMap.clear();
    for (const CTextItem& item : m_States)
        if (item.IsUsed())
            m_CompileMap.try_emplace(quint16(item.GetValue() & 0xFFFF), item.GetText());
}

void CDynamicText::Compile(CCompileContext& a_Context)
{
    BuildCompileMap();
    RecalcSize();
    int count = int(m_CompileMap.size());
    if (count > kMaxCompiledStates) {
        // Only the key count's byte in the text table would wrap to 0.
        a_Context.Report(FormatResStringWithArgs(kIdsTooManyStates, count, kMaxCompiledStates));
        count = kMaxCompiledStates;
    }
    QByteArray& image = a_Context.Image();
    const qsizetype start = image.size();
    CompileHead(image, kAddressCount, ImageLayout::kItemMaskFirst);
    m_Addr.Compile(image);
    CompileOptionMask(image, ImageLayout::kOptionTextTable);
    quint16 flags = kFlagOneDataWord;
    if (IsReverse())
        flags |= kFlagReverse;
    if (m_Alignment == AlignRight)
        flags |= kFlagRight;
    else if (m_Alignment == AlignCentre)
        flags |= kFlagCentre;
    AppendWord(image, flags);
    AppendWord(image, 0);
    AppendWord(image, quint16(count));
    CompileStateKeys(image, count);
    WriteDWordAt(image, start + kTextTableSlot, a_Context.End());
    CompileStateTexts(a_Context, count);
}

// Walks the map from its beginning, as CompileStateTexts does; key i and text i belong together
// only because both use the same order and count.
void CDynamicText::CompileStateKeys(QByteArray& a_Image, int a_Count) const
{
    auto it = m_CompileMap.begin();
    for (int i = 0; i < a_Count; ++i, ++it)
        AppendWord(a_Image, it->first);
}

void CDynamicText::CompileStateTexts(CCompileContext& a_Context, int a_Count)
{
    // For a table at 200 with three texts, the count is at 200, the offsets at 201, 205 and 209,
    // and the next free byte is 213. The offsets are reserved together because AddText may append
    // to the image while they are being filled in.
    const quint32 table = a_Context.End();
    AppendSingleByte(a_Context.Image(), quint8(a_Count));
    AppendBytesRepeated(a_Context.Image(), kZeroDWord, 4, a_Count);
    const EGlyphKind kind = UsesDotMatrixFont() ? EGlyphKind::BuiltinAt8To16 : EGlyphKind::BuiltinAt8;
    auto it = m_CompileMap.begin();
    for (int i = 0; i < a_Count; ++i, ++it)
        WriteDWordAt(a_Context.Image(), table + 1 + 4 * i,
                     AddText(a_Context, it->second, m_FontFace, GetHeight(), kind));
}

void CDynamicText::Draw(QPainter& a_Painter)
{
    RecalcSize();
    // Without a fitting face only the background shows.
    const bool bFace = !UsesDotMatrixFont() && CreateDisplayFont();
    const QString text = bFace || UsesDotMatrixFont() ? GetFirstText() : QString();
    const QImage picture = DrawLcdTextPicture(text, m_SizeIndex, bFace ? &m_DrawFont : nullptr);
    if (picture.isNull())
        return;
    // Right and centre alignment move the picture by the room state 1's text leaves.
    CRect canvas = GetCanvasRect();
    // A canvas width of 200 and a first state of 60 give 200 - 2 * 60 = 80: right alignment moves
    // the picture by 80, centre by 40.
    const int room = WrapInt32(qint64(canvas.Width()) - 2 * qint64(m_FirstStateWidth));
    if (m_Alignment == AlignRight)
        canvas.Offset(room, 0);
    else if (m_Alignment == AlignCentre)
        canvas.Offset(room / 2, 0);
    DrawImageInRect(a_Painter, picture, canvas);
    DrawLabel(a_Painter);
}

void CDynamicText::OnPortReset()
{
    m_Addr.OnPortReset();
}

void CDynamicText::OnPortsSwapped(int a_PortA, int a_PortB)
{
    m_Addr.OnPortsSwapped(a_PortA, a_PortB);
}
