/*
 * Holds one state's texts and data mode. The value text is parsed anew on each GetValue, so
 * changing the data mode changes how the same text is read.
 */
#include "model/element/TextItem.h"

#include "model/archive/Archive.h"
#include "model/util/NumberUtils.h"

IMPLEMENT_SERIAL(CTextItem, CObject, 0)

namespace {
constexpr quint32 kArchiveVersion = 1;
}

void CTextItem::SetValueText(const QString& a_Text)
{
    m_ValueText = a_Text;
    if (m_ValueText.isEmpty())
        m_Text.clear();
}

qint64 CTextItem::GetValue() const
{
    return ParseByDataMode(m_ValueText, m_DataMode);
}

void CTextItem::Clear()
{
    m_ValueText.clear();
    m_Text.clear();
}

std::unique_ptr<CTextItem> CTextItem::Clone() const
{
    auto pCopy = std::make_unique<CTextItem>();
    pCopy->CopyFrom(*this);
    return pCopy;
}

void CTextItem::CopyFrom(const CTextItem& a_Other)
{
    m_DataMode = a_Other.m_DataMode;
    m_ValueText = a_Other.m_ValueText;
    m_Text = a_Other.m_Text;
}

void CTextItem::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << m_Text << qint32(m_DataMode) << m_ValueText;
        return;
    }
    // The version is not evaluated, but it has to be read so that the fields after it line up.
    a_Archive.ReadDWord();
    // The display text comes before the mode and value text, matching the order of storing.
    m_Text = a_Archive.ReadString();
    m_DataMode = a_Archive.ReadInt();
    m_ValueText = a_Archive.ReadString();
}
