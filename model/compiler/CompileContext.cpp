#include "model/compiler/CompileContext.h"

#include "model/diag/Diagnostics.h"

std::optional<quint32> CSharedRecordMap::Find(const QString& a_Key) const
{
    const auto it = m_Offsets.constFind(a_Key);
    if (it == m_Offsets.constEnd())
        return std::nullopt;
    return *it;
}

void CSharedRecordMap::Insert(const QString& a_Key, quint32 a_Offset)
{
    m_Offsets.insert(a_Key, a_Offset);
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
