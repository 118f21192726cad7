#include "editor/document/ElementClipboard.h"

#include "model/archive/Archive.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/GraphElement.h"

#include <QBuffer>
#include <QMimeData>

namespace ElementClipboard {

namespace {

// The source project and screen; false for another version.
bool ReadHeader(CArchive& a_Archive, CElementClip& a_Clip)
{
    if (a_Archive.ReadWord() != kVersion)
        return false;
    a_Archive >> a_Clip.m_ProjectPath >> a_Clip.m_ScreenNumber;
    return true;
}

}  // namespace

QByteArray Encode(const QString& a_ProjectPath, quint16 a_ScreenNumber, std::span<CGraphElement* const> a_Elements)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(&buffer, CArchive::EMode::Store);
    archive << kVersion << a_ProjectPath << a_ScreenNumber;
    archive.WriteObList(a_Elements);
    return bytes;
}

std::optional<CElementClip> Decode(const QByteArray& a_Bytes)
{
    QByteArray bytes = a_Bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CElementClip clip;
    try {
        CArchive archive(&buffer, CArchive::EMode::Load);
        if (!ReadHeader(archive, clip))
            return std::nullopt;
        clip.m_Elements = archive.ReadObList<CGraphElement>();
    } catch (const CArchiveException&) {
        return std::nullopt;
    }
    for (const std::unique_ptr<CGraphElement>& pElement : clip.m_Elements) {
        const CRuntimeClass* pClass = pElement->GetRuntimeClass();
        const CElementType* pType = ElementTypes::FindByClassName(pClass->Name());
        if (!ElementTypes::IsPasteable(pClass) || pType == nullptr || pType->m_Code != pElement->GetType())
            return std::nullopt;
    }
    return clip;
}

std::unique_ptr<QMimeData> ToMimeData(const QByteArray& a_Bytes)
{
    auto pData = std::make_unique<QMimeData>();
    pData->setData(QString::fromLatin1(kMimeType), a_Bytes);
    return pData;
}

bool HasElements(const QMimeData* a_pData)
{
    return a_pData != nullptr && a_pData->hasFormat(QString::fromLatin1(kMimeType));
}

bool IsFromProject(const QMimeData* a_pData, const QString& a_ProjectPath)
{
    if (!HasElements(a_pData))
        return false;
    QByteArray bytes = a_pData->data(QString::fromLatin1(kMimeType));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        CArchive archive(&buffer, CArchive::EMode::Load);
        CElementClip clip;
        return ReadHeader(archive, clip) && clip.m_ProjectPath == a_ProjectPath;
    } catch (const CArchiveException&) {
        return false;
    }
}

}  // namespace ElementClipboard
