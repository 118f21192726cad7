/*
 * Finds the node whose address range covers a key, in a binary tree that is never rebalanced. Find
 * and Insert walk down by the same Compare, so a lookup retraces the path an insertion took.
 */
#include "simulator/core/containers/RangeTree.h"

int CRangeKey::Compare(const CRangeKey& a_Other) const
{
    // The order of the devices only matters by its sign; a plain difference
    // could overflow.
    if (m_Device != a_Other.m_Device)
        return m_Device > a_Other.m_Device ? 1 : -1;
    if (a_Other.m_Start < m_Start)
        return 1;
    // The ends are 64-bit so that a range near the top of the address space does not wrap. A range
    // at 10 of length 4 ends at 14: a key at 12 of length 2 gives 0, one of length 3 ends at 15
    // and gives -1.
    const std::uint64_t end = std::uint64_t(m_Start) + m_Length;
    const std::uint64_t otherEnd = std::uint64_t(a_Other.m_Start) + a_Other.m_Length;
    if (otherEnd > end)
        return -1;
    return 0;
}

CTreeBase::CTreeBase() : m_Root(&m_Nil)
{
    m_Nil.m_Flags = CTreeNode::kNil;
    m_Nil.m_Left = m_Nil.m_Right = m_Nil.m_Parent = &m_Nil;
}

void CTreeBase::Clear()
{
    m_Root = &m_Nil;
    m_Count = 0;
}

CRangeNode* CRangeTree::Find(const CRangeKey& a_Key) const
{
    const CTreeNode* node = m_Root;
    while (!node->IsNil()) {
        const auto* range = static_cast<const CRangeNode*>(node);
        const int order = range->GetKey().Compare(a_Key);
        if (order == 0)
            return const_cast<CRangeNode*>(range);
        node = order > 0 ? node->m_Left : node->m_Right;
    }
    return nullptr;
}

bool CRangeTree::Insert(CRangeNode& a_Item)
{
    const CRangeKey key = a_Item.GetKey();
    CTreeNode* parent = &m_Nil;
    // Holding the address of the link lets the root and a child be filled in the same way.
    CTreeNode** place = &m_Root;
    while (!(*place)->IsNil()) {
        auto* range = static_cast<CRangeNode*>(*place);
        const int order = range->GetKey().Compare(key);
        if (order == 0)
            return false;
        parent = range;
        place = order > 0 ? &range->m_Left : &range->m_Right;
    }
    a_Item.m_Left = a_Item.m_Right = &m_Nil;
    a_Item.m_Parent = parent;
    a_Item.m_Flags &= ~CTreeNode::kNil;
    *place = &a_Item;
    ++m_Count;
    return true;
}
