/*
 * Looks up old-format PLCs by id in one shared set that keeps ownership of them.
 */
#include "model/library/PLCSet.h"

#include "model/library/ProcessWide.h"

const COldFormatPLC* CPLCSet::FindPLC(quint8 a_Id) const
{
    return m_PLCs.value(a_Id).get();
}

namespace {
CProcessWide<CPLCSet> g_Set;
}

CPLCSet* GetPLCSet()
{
    return &g_Set.Get();
}

void ReleasePLCSet()
{
    g_Set.Reset();
}
