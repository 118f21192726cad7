/*
 * Holds pictures in a list that owns them and looks them up by id with a linear scan. An imported
 * picture goes through AddItem, which shares an equal one or hands out an id; elements then claim
 * it with AddRef. Storing drops items whose count is 0, so the counts must be up to date before
 * Serialize runs. Compiling appends a picture to the image on first request and afterwards returns
 * the offset remembered in the context.
 */
#include "model/bitmaplib/SingleColorBitmapLib.h"

#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/glyph/BmpReader.h"
#include "model/glyph/MonoBitmap.h"

#include <algorithm>

IMPLEMENT_SERIAL(CSingleColorBitmapLibItem, CObject, 0)

namespace {

constexpr quint32 kArchiveVersion = 1;
constexpr quint8 kBitmapTag = 1;
// The compiled record keeps width and height in 16 bits.
constexpr int kMaxSide = 0xFFFF;

}  // namespace

// The new item has id 0 and no references: AddItem assigns the id, AddRef counts the users.
CSingleColorBitmapLibItem::CSingleColorBitmapLibItem(const CMonoBitmap& a_Bitmap)
    : m_Width(a_Bitmap.GetWidth()), m_Height(a_Bitmap.GetHeight()), m_Bits(a_Bitmap.GetBits())
{
}

bool CSingleColorBitmapLibItem::IsEqual(const CSingleColorBitmapLibItem& a_Other) const
{
    // The sizes must be compared too: 8 x 2 and 16 x 1 pictures both take 2 bytes and could hold
    // the same bits.
    return m_Width == a_Other.m_Width && m_Height == a_Other.m_Height &&
           ByteArrayEquals(a_Other.m_Bits.constData(), a_Other.m_Bits.size(), m_Bits);
}

void CSingleColorBitmapLibItem::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << qint32(m_Id) << qint32(m_RefCount) << qint32(m_Width) << qint32(m_Height);
        a_Archive.WriteByteArray(m_Bits);
        return;
    }
    // The version is read only to move past it; the fields that follow are read the same way
    // whatever its value.
    a_Archive.ReadDWord();
    m_Id = a_Archive.ReadInt();
    m_RefCount = a_Archive.ReadInt();
    m_Width = a_Archive.ReadInt();
    m_Height = a_Archive.ReadInt();
    m_Bits = a_Archive.ReadByteArray();
    // Drawing and compiling walk the rows the size names; bits that do not
    // hold them would be read past their end.
    const qint64 expected = (qint64(m_Width) + 7) / 8 * qint64(m_Height);
    // A 10 x 3 picture needs (10 + 7) / 8 = 2 bytes per row, 6 in all. The product is formed in 64
    // bits because the sides are still unchecked when it is computed.
    if (m_Width < 0 || m_Height < 0 || m_Width > kMaxSide || m_Height > kMaxSide || m_Bits.size() != expected)
        throw CArchiveException(CArchiveException::ECause::BadLength);
}

CSingleColorBitmapLib::CSingleColorBitmapLib(const CSingleColorBitmapLib& a_Other)
{
    *this = a_Other;
}

CSingleColorBitmapLib& CSingleColorBitmapLib::operator=(const CSingleColorBitmapLib& a_Other)
{
    // Without this test, clearing the list would destroy the very items about to be copied.
    if (this == &a_Other)
        return *this;
    m_SingleColorBitmapList.clear();
    // Items are copied one by one, ids and reference counts included, so neither library shares an
    // item with the other.
    for (const auto& pItem : a_Other.m_SingleColorBitmapList)
        m_SingleColorBitmapList.push_back(std::make_unique<CSingleColorBitmapLibItem>(*pItem));
    return *this;
}

CSingleColorBitmapLib::~CSingleColorBitmapLib() = default;

int CSingleColorBitmapLib::LoadFromFile(const QString& a_FileName)
{
    CMonoBitmap bitmap;
    // A failed read returns before the list is touched. The failure codes are negative and new ids
    // start at 1, so the sign tells them apart.
    switch (ReadSingleColorBmp(a_FileName, bitmap)) {
    case EBmpError::None:
        break;
    case EBmpError::CannotOpen:
        return kCannotOpen;
    case EBmpError::NotBmp:
        return kNotBmp;
    case EBmpError::NotSingleColor:
        return kNotSingleColor;
    }
    return AddItem(std::make_unique<CSingleColorBitmapLibItem>(bitmap));
}

int CSingleColorBitmapLib::AddItem(std::unique_ptr<CSingleColorBitmapLibItem> a_pItem)
{
    const int equal = FindEqualItem(*a_pItem);
    if (equal != -1)
        return equal;
    a_pItem->m_Id = GetFreeId();
    // Kept in a local because a_pItem is null once it has been moved into the list.
    const int id = a_pItem->m_Id;
    m_SingleColorBitmapList.push_back(std::move(a_pItem));
    return id;
}

int CSingleColorBitmapLib::FindEqualItem(const CSingleColorBitmapLibItem& a_Item) const
{
    for (const auto& pItem : m_SingleColorBitmapList)
        if (pItem->IsEqual(a_Item))
            return pItem->m_Id;
    return -1;
}

int CSingleColorBitmapLib::GetFreeId() const
{
    int id = 1;
    // With ids 1, 2 and 4 in use this stops at 3, so gaps left by removed items are filled first.
    while (FindItem(id) != nullptr)
        ++id;
    return id;
}

CSingleColorBitmapLibItem* CSingleColorBitmapLib::FindItem(int a_Id)
{
    return const_cast<CSingleColorBitmapLibItem*>(std::as_const(*this).FindItem(a_Id));
}

const CSingleColorBitmapLibItem* CSingleColorBitmapLib::FindItem(int a_Id) const
{
    for (const auto& pItem : m_SingleColorBitmapList)
        if (pItem->m_Id == a_Id)
            return pItem.get();
    return nullptr;
}

CSingleColorBitmapLibItem* CSingleColorBitmapLib::AddRef(int a_Id)
{
    CSingleColorBitmapLibItem* pItem = FindItem(a_Id);
    if (pItem != nullptr)
        ++pItem->m_RefCount;
    return pItem;
}

// Starts a recount: AddRef has to follow for every use before the library is stored, or items
// still in use are dropped.
void CSingleColorBitmapLib::ResetRefCounts()
{
    for (const auto& pItem : m_SingleColorBitmapList)
        pItem->m_RefCount = 0;
}

void CSingleColorBitmapLib::RemoveUnreferenced()
{
    // This destroys the items, so pointers obtained earlier from FindItem or AddRef to a removed
    // item become invalid.
    std::erase_if(m_SingleColorBitmapList, [](const auto& a_pItem) { return a_pItem->m_RefCount == 0; });
}

int CSingleColorBitmapLib::GetWidth(int a_Id) const
{
    const CSingleColorBitmapLibItem* pItem = FindItem(a_Id);
    return pItem != nullptr ? pItem->m_Width : 0;
}

int CSingleColorBitmapLib::GetHeight(int a_Id) const
{
    const CSingleColorBitmapLibItem* pItem = FindItem(a_Id);
    return pItem != nullptr ? pItem->m_Height : 0;
}

void CSingleColorBitmapLib::DrawBitmap(int a_Id, QPainter& a_Painter, const CRect& a_Rect, QColor a_Colour) const
{
    const CSingleColorBitmapLibItem* pItem = FindItem(a_Id);
    if (pItem != nullptr)
        DrawBitmapBits(pItem->m_Width, pItem->m_Height, pItem->m_Bits, a_Painter, a_Rect, a_Colour);
}

quint32 CSingleColorBitmapLib::CompileBitmapLibItem(CCompileContext& a_Context, int a_Id) const
{
    const CSingleColorBitmapLibItem* pItem = FindItem(a_Id);
    if (pItem == nullptr)
        return 0;
    const QString key = QStringLiteral("BITMAP_LIB_ITEM_%1").arg(a_Id);
    // A second element showing the same picture gets the offset of the record already written.
    if (const auto offset = a_Context.SharedObjectMap().Find(key))
        return *offset;
    QByteArray& image = a_Context.Image();
    // Taken before anything is appended, so that it names the start of the record. A 10 x 3
    // picture then adds 1 + 2 + 2 + 6 = 11 bytes.
    const quint32 offset = a_Context.End();
    AppendSingleByte(image, kBitmapTag);
    AppendWord(image, quint16(pItem->m_Width));
    AppendWord(image, quint16(pItem->m_Height));
    image.append(pItem->m_Bits);
    a_Context.SharedObjectMap().Insert(key, offset);
    return offset;
}

void CSingleColorBitmapLib::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        // Saving therefore changes the library in memory too, and the freed ids can be given out
        // again.
        RemoveUnreferenced();
        a_Archive << kArchiveVersion;
        a_Archive.WriteObList(m_SingleColorBitmapList);
        return;
    }
    // The old items go first, so an exception during the read leaves the library empty.
    m_SingleColorBitmapList.clear();
    a_Archive.ReadDWord();
    m_SingleColorBitmapList = a_Archive.ReadObList<CSingleColorBitmapLibItem>();
}
