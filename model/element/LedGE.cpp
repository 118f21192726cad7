#include "model/element/LedGE.h"

#include "format/ImageLayout.h"
#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/library/LibraryDir.h"

IMPLEMENT_SERIAL(CLedGE, CGraphElement, 0)

namespace {

constexpr quint32 kArchiveVersion = 1;

// Lamp record: one address record (mask: item 0), then one option word.
constexpr quint8 kAddressCount = 1;
constexpr quint16 kFlagOneDataWord = 0x0001;
constexpr quint16 kFlagFlash = ImageLayout::kLampBlink;
constexpr quint16 kFlagNegativeLogic = ImageLayout::kLampInverted;
constexpr quint16 kFlagFlashWhileOn = ImageLayout::kLampBlinkWhileOn;
constexpr int kStateCount = 2;

}  // namespace

CLedGE::CLedGE() : CGraphElement(kTypeLamp)
{
    m_CoilAddr.Reset(CAddr::WidthBit, false);
    // The call is needed although the member already has this default: it also gives the base
    // class its width and height, 16 each for index 2.
    SetSizeIndex(kDefaultSizeIndex);
}

CLedGE::CLedGE(CLoadTag a_Tag) : CGraphElement(kTypeLamp), m_CoilAddr(a_Tag) {}

void CLedGE::SetSizeIndex(int a_SizeIndex)
{
    m_SizeIndex = a_SizeIndex;
    SetWidth(GetPixelSize());
    SetHeight(GetPixelSize());
}

int CLedGE::GetPixelSize() const
{
    return ElementPixelSize(m_SizeIndex);
}

QString CLedGE::GetStateImagePath(int a_State) const
{
    return LibraryPath(QStringLiteral("component/led/LED%1_%2_%3.dat")
                           .arg(QString::number(m_Shape), QString::number(a_State), QString::number(GetPixelSize())));
}

QString CLedGE::GetImagePath() const
{
    return GetStateImagePath(m_bNegativeLogic ? 1 : 0);
}

void CLedGE::Serialize(CArchive& a_Archive)
{
    CGraphElement::Serialize(a_Archive);
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << qint32(m_Shape) << qint32(m_SizeIndex);
        a_Archive.WriteBool(m_bNegativeLogic);
        a_Archive.WriteBool(m_bFlash);
        a_Archive << qint32(m_FlashMode) << qint32(m_Period);
    } else {
        // The version is read only to move past it, since the fields below have one layout. They
        // must be read in the order they were written.
        a_Archive.ReadDWord();
        m_Shape = a_Archive.ReadInt();
        // The stored width and height stay as they are.
        m_SizeIndex = a_Archive.ReadInt();
        m_bNegativeLogic = a_Archive.ReadBool();
        m_bFlash = a_Archive.ReadBool();
        m_FlashMode = a_Archive.ReadInt();
        m_Period = a_Archive.ReadInt();
    }
    // Shared by both branches, so the address follows the lamp's own fields when storing and when
    // loading.
    m_CoilAddr.Serialize(a_Archive);
}

std::unique_ptr<CGraphElement> CLedGE::Clone() const
{
    return CloneOf(*this);
}

void CLedGE::CopyFrom(const CGraphElement& a_Other)
{
    CGraphElement::CopyFrom(a_Other);
    const auto* pLamp = dynamic_cast<const CLedGE*>(&a_Other);
    // Another element type hands over its base fields only.
    if (pLamp == nullptr)
        return;
    m_Shape = pLamp->m_Shape;
    m_SizeIndex = pLamp->m_SizeIndex;
    m_bNegativeLogic = pLamp->m_bNegativeLogic;
    m_bFlash = pLamp->m_bFlash;
    m_FlashMode = pLamp->m_FlashMode;
    m_Period = pLamp->m_Period;
    m_CoilAddr.CopyFrom(pLamp->m_CoilAddr);
}

void CLedGE::Compile(CCompileContext& a_Context)
{
    QByteArray& image = a_Context.Image();
    CompileHead(image, kAddressCount, ImageLayout::kItemMaskFirst);
    m_CoilAddr.Compile(image);
    // The table's offset is not known yet. The returned position marks where it goes once
    // CompileLampBitmaps has run.
    const qsizetype tableSlot = CompileOptionMask(image, ImageLayout::kOptionPictureTable);
    quint16 flags = kFlagOneDataWord;
    if (m_bFlash)
        flags |= kFlagFlash;
    if (m_bNegativeLogic)
        flags |= kFlagNegativeLogic;
    // Tested apart from m_bFlash, so a lamp that does not flash can still carry this flag.
    if (m_FlashMode == FlashWhileOn)
        flags |= kFlagFlashWhileOn;
    AppendWord(image, flags);
    // Written even without flashing, because the flags announce one data word in any case. The
    // cast keeps the low 16 bits.
    AppendWord(image, quint16(m_Period));
    const quint32 table = CompileLampBitmaps(a_Context);
    WriteDWordAt(a_Context.Image(), tableSlot, table);
}

quint32 CLedGE::CompileLampBitmaps(CCompileContext& a_Context) const
{
    // Negative logic is left out of the key: the table holds both pictures, and the flag in the
    // lamp's record tells the difference.
    CRecordKey key(u"LED_");
    key << m_Shape << u'_' << m_SizeIndex;
    if (const auto offset = a_Context.SharedTextMap().Find(key.View()))
        return *offset;
    const quint32 table = a_Context.End();
    AppendSingleByte(a_Context.Image(), kStateCount);
    // Both offsets are reserved before a bitmap is added, so the table stays in one piece: 1 + 2 x
    // 4 = 9 bytes. State 0 then goes to table + 1 and state 1 to table + 5.
    AppendBytesRepeated(a_Context.Image(), kZeroDWord, 4, kStateCount);
    for (int state = 0; state < kStateCount; ++state)
        WriteDWordAt(a_Context.Image(), table + 1 + 4 * state, AddBitmapFile(a_Context, GetStateImagePath(state)));
    a_Context.SharedTextMap().Insert(key.View(), table);
    return table;
}

void CLedGE::Draw(QPainter& a_Painter)
{
    DrawBitmapFile(a_Painter, GetImagePath());
    DrawLabel(a_Painter);
}

void CLedGE::OnPortReset()
{
    m_CoilAddr.OnPortReset();
}

void CLedGE::OnPortsSwapped(int a_PortA, int a_PortB)
{
    m_CoilAddr.OnPortsSwapped(a_PortA, a_PortB);
}
