#include "model/compiler/CompileContext.h"

#include "model/diag/Diagnostics.h"

std::optional<quint32> CSharedRecordMap::Find(QStringView a_Key) const
{
    const auto it = m_Offsets.find(a_Key);
    if (it == m_Offsets.end())
        return std::nullopt;
    return it->second;
}

void CSharedRecordMap::Insert(QStringView a_Key, quint32 a_Offset)
{
    m_Offsets.insert_or_assign(a_Key.toString(), a_Offset);
}

void CCompileContext::Report(const QString& a_Message)
{
    m_Messages.append(a_Message);
    Diagnostics::Report(a_Message);
}

void CCompileContext::Clear()
{
    m_Image.clear();
    m_SharedObjectMap.Clear();
    m_SharedTextMap.Clear();
    m_Messages.clear();
}
