/*
 * Keeps every member on two lists at once, its id's bucket for lookup and the list of all for
 * counting and walking.
 */
#include "simulator/core/containers/HashList.h"

CHashList::CHashList(std::uint32_t a_BucketCount)
    : m_BucketCount(a_BucketCount ? a_BucketCount : 1), m_Buckets(new CNodeList[m_BucketCount])
{
}

CHashMember* CHashList::Find(std::uint32_t a_Id) const
{
    for (CNodeListIter it(BucketOf(a_Id)); !it.IsDone(); it.Next()) {
        CHashMember* member = it.Get<CHashMember>();
        if (member->GetId() == a_Id)
            return member;
    }
    return nullptr;
}

void CHashList::Add(CHashMember& a_Member)
{
    if (!a_Member.m_BucketNode.IsAlone() || !a_Member.m_AllNode.IsAlone())
        return;
    BucketOf(a_Member.GetId()).AddTail(a_Member.m_BucketNode);
    m_All.AddTail(a_Member.m_AllNode);
}

void CHashList::Remove(CHashMember& a_Member)
{
    if (a_Member.m_BucketNode.IsAlone())
        return;
    // The bucket is worked out again from the id, so an id must not change while its member is
    // listed, or the bucket counts go wrong.
    BucketOf(a_Member.GetId()).Remove(a_Member.m_BucketNode);
    m_All.Remove(a_Member.m_AllNode);
}
