/*
 * Links, unlinks and counts nodes on circular lists whose head is itself a node, so the ends need
 * no special case. A lone node points at itself, which is how AddBefore refuses a listed node and
 * Remove skips an unlisted one.
 */
#include "simulator/core/containers/NodeList.h"

void CListNode::LinkBehind(CListNode& a_Position)
{
    m_Prev = &a_Position;
    m_Next = a_Position.m_Next;
    // The old neighbour is reached through a_Position.m_Next, so this must come before the next
    // line overwrites that link.
    a_Position.m_Next->m_Prev = this;
    a_Position.m_Next = this;
}

void CListNode::LinkInFront(CListNode& a_Position)
{
    m_Next = &a_Position;
    m_Prev = a_Position.m_Prev;
    a_Position.m_Prev->m_Next = this;
    a_Position.m_Prev = this;
}

void CListNode::Unlink()
{
    // On a lone node both writes land on itself, so the destructor may unlink a node that was
    // never listed.
    m_Prev->m_Next = m_Next;
    m_Next->m_Prev = m_Prev;
    Reset();
}

bool CNodeList::Link(CListNode& a_Node, bool a_AtFront)
{
    return AddBefore(a_Node, a_AtFront ? *m_Head.GetNextNode() : m_Head);
}

bool CNodeList::AddBefore(CListNode& a_Node, CListNode& a_Position)
{
    if (!a_Node.IsAlone() || &a_Node == &m_Head)
        return false;
    a_Node.LinkInFront(a_Position);
    ++m_Count;
    return true;
}

void CNodeList::Remove(CListNode& a_Node)
{
    // The caller must pass a member of this list: the count lowered below is this list's.
    if (a_Node.IsAlone() || &a_Node == &m_Head)
        return;
    a_Node.Unlink();
    if (m_Count > 0)
        --m_Count;
}

CListNode* CNodeList::GetAt(std::uint32_t a_Index) const
{
    if (a_Index >= m_Count)
        return nullptr;
    CListNode* node = m_Head.GetNextNode();
    for (std::uint32_t i = 0; i < a_Index && node != &m_Head; ++i)
        node = node->GetNextNode();
    return Real(node);
}

void CNodeList::DetachAll()
{
    // Every member is made alone as well: a member left pointing at the head
    // would write into it when unlinked later.
    CListNode* node = m_Head.GetNextNode();
    while (node != &m_Head) {
        CListNode* next = node->GetNextNode();
        node->Reset();
        node = next;
    }
    m_Head.Reset();
    m_Count = 0;
}

CListNode* CNodeList::PopTail()
{
    CListNode* node = GetLast();
    if (node)
        Remove(*node);
    return node;
}
