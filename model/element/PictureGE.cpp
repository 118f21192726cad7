#include "model/element/PictureGE.h"

#include "format/ImageLayout.h"
#include "model/archive/Archive.h"
#include "model/bitmaplib/SingleColorBitmapLib.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/font/FontService.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/util/PathUtils.h"

#include <QPainter>

IMPLEMENT_SERIAL(CPictureGE, CGraphElement, 0)

namespace {

constexpr quint32 kArchiveVersion = 2;
constexpr quint32 kFirstVersionWithId = 2;

constexpr quint8 kPictureCount = 1;
constexpr int kPixelBytes = 4;

// Null without an open project; the callers test for that before they use the library.
CSingleColorBitmapLib* OpenLibrary()
{
    CRH450Project* pProject = GetCurrentProject();
    return pProject != nullptr ? &pProject->GetBitmapLib() : nullptr;
}

}  // namespace

CPictureGE::CPictureGE() : CGraphElement(kTypePicture) {}

void CPictureGE::SetSourcePath(const QString& a_Path)
{
    m_SourcePath = a_Path;
    m_FileName = GetPathFileName(a_Path);
}

void CPictureGE::Serialize(CArchive& a_Archive)
{
    CGraphElement::Serialize(a_Archive);
    CRH450Project* pSerializing = GetSerializingProject();
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion;
        a_Archive.WriteBool(m_bCompress);
        a_Archive << qint32(m_Critical) << qint32(m_CriticalMax) << qint32(m_CriticalMin) << qint32(m_LeftFill)
                  << m_FileName << m_SourcePath;
        QByteArray pixels;
        for (const quint32 pixel : m_Pixels)
            AppendDWordBigEndian(pixels, pixel);
        a_Archive << quint32(pixels.size());
        a_Archive.WriteRaw(pixels);
        a_Archive << qint32(m_BitmapId);
        if (pSerializing != nullptr) {
            if (HasBitmap())
                pSerializing->GetBitmapLib().AddRef(m_BitmapId);
        } else {
            StoreLibraryItem(a_Archive);
        }
        return;
    }

    const quint32 version = a_Archive.ReadDWord();
    m_bCompress = a_Archive.ReadBool();
    m_Critical = a_Archive.ReadInt();
    m_CriticalMax = a_Archive.ReadInt();
    m_CriticalMin = a_Archive.ReadInt();
    m_LeftFill = a_Archive.ReadInt();
    m_FileName = a_Archive.ReadString();
    m_SourcePath = a_Archive.ReadString();
    // Whole 32-bit values only: a count that splits one is a damaged record.
    const quint32 byteCount = a_Archive.ReadDWord();
    if (byteCount % kPixelBytes != 0)
        throw CArchiveException(CArchiveException::ECause::BadLength);
    const QByteArray pixels = a_Archive.ReadRaw(byteCount);
    m_Pixels.clear();
    m_Pixels.reserve(size_t(pixels.size() / kPixelBytes));
    for (qsizetype cursor = 0; cursor < pixels.size();)
        m_Pixels.push_back(ReadDWordBigEndian(pixels, cursor));

    if (version < kFirstVersionWithId) {
        // Older records named only the file: import it again.
        CSingleColorBitmapLib* pLibrary = pSerializing != nullptr ? &pSerializing->GetBitmapLib() : OpenLibrary();
        m_BitmapId =
            pLibrary != nullptr ? pLibrary->LoadFromFile(QString(m_SourcePath).replace(u'\\', u'/')) : kNoBitmap;
    } else {
        m_BitmapId = a_Archive.ReadInt();
        if (pSerializing == nullptr)
            m_BitmapId = LoadLibraryItem(a_Archive);
    }
    // A failed import's negative code stays as it came, so an untouched
    // project saves as it was loaded; HasBitmap() reads it as no picture.
}

int CPictureGE::LibraryId() const
{
    return HasBitmap() ? m_BitmapId : kNoBitmap;
}

void CPictureGE::StoreLibraryItem(CArchive& a_Archive) const
{
    const CSingleColorBitmapLib* pLibrary = OpenLibrary();
    const CSingleColorBitmapLibItem* pItem =
        pLibrary != nullptr && HasBitmap() ? pLibrary->FindItem(m_BitmapId) : nullptr;
    if (pItem != nullptr) {
        CSingleColorBitmapLibItem(*pItem).Serialize(a_Archive);
        return;
    }
    // Without its picture the element still travels: an empty item says so.
    CSingleColorBitmapLibItem empty;
    empty.m_Id = m_BitmapId;
    empty.Serialize(a_Archive);
}

int CPictureGE::LoadLibraryItem(CArchive& a_Archive)
{
    // The item's own check refuses bits that do not match its size.
    auto pItem = std::make_unique<CSingleColorBitmapLibItem>();
    // Read before the library is checked, so that the archive moves past the item even when it
    // cannot be kept.
    pItem->Serialize(a_Archive);
    CSingleColorBitmapLib* pLibrary = OpenLibrary();
    if (pLibrary == nullptr || pItem->m_Width <= 0 || pItem->m_Height <= 0)
        return kNoBitmap;
    // The count that came with the item describes uses in another library; here it starts again
    // from zero.
    pItem->m_RefCount = 0;
    return pLibrary->AddItem(std::move(pItem));
}

std::unique_ptr<CGraphElement> CPictureGE::Clone() const
{
    return CloneOf(*this);
}

void CPictureGE::CopyFrom(const CGraphElement& a_Other)
{
    CGraphElement::CopyFrom(a_Other);
    const auto* pPicture = dynamic_cast<const CPictureGE*>(&a_Other);
    if (pPicture == nullptr)
        return;
    m_SourcePath = pPicture->m_SourcePath;
    m_FileName = pPicture->m_FileName;
    m_Critical = pPicture->m_Critical;
    m_CriticalMax = pPicture->m_CriticalMax;
    m_CriticalMin = pPicture->m_CriticalMin;
    m_Pixels = pPicture->m_Pixels;
    // The copy refers to the same library item; no reference is added here, as that happens when
    // the element is stored.
    m_BitmapId = pPicture->m_BitmapId;
}

void CPictureGE::Compile(CCompileContext& a_Context)
{
    QByteArray& image = a_Context.Image();
    // A picture follows no register or bit, so its head announces no address record.
    CompileHead(image, 0, 0);
    const qsizetype tableSlot = CompileOptionMask(image, ImageLayout::kOptionPictureTable);
    const quint32 table = CompilePictureLibObjForDspPrm(a_Context);
    WriteDWordAt(a_Context.Image(), tableSlot, table);
}

quint32 CPictureGE::CompilePictureLibObjForDspPrm(CCompileContext& a_Context) const
{
    // Every id that names no picture shares the one table without a bitmap.
    const int id = LibraryId();
    const QString key = QStringLiteral("PICTURE_%1").arg(id);
    if (const auto offset = a_Context.SharedTextMap().Find(key))
        return *offset;
    const quint32 table = a_Context.End();
    AppendSingleByte(a_Context.Image(), kPictureCount);
    AppendBytes(a_Context.Image(), kZeroDWord, 4);
    const CRH450Project* pProject = a_Context.GetProject();
    const quint32 bitmap =
        pProject != nullptr && HasBitmap() ? pProject->GetBitmapLib().CompileBitmapLibItem(a_Context, id) : 0;
    WriteDWordAt(a_Context.Image(), table + 1, bitmap);
    a_Context.SharedTextMap().Insert(key, table);
    return table;
}

void CPictureGE::Draw(QPainter& a_Painter)
{
    QImage picture = CreateOffscreenImage(GetWidth(), GetHeight());
    if (!picture.isNull()) {
        picture.fill(QColor(IsReverse() ? kLcdForeground : kLcdBackground));
        const CSingleColorBitmapLib* pLibrary = OpenLibrary();
        if (pLibrary != nullptr && HasBitmap()) {
            QPainter offscreen(&picture);
            pLibrary->DrawBitmap(m_BitmapId, offscreen, CRect(0, 0, GetWidth(), GetHeight()),
                                 QColor(IsReverse() ? kLcdBackground : kLcdForeground));
        }
        DrawImageInRect(a_Painter, picture, GetCanvasRect());
    }
    DrawLabel(a_Painter);
}
