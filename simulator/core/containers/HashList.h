#pragma once

#include "simulator/core/containers/NodeList.h"

#include <cstdint>
#include <memory>

// An object listed in a CHashList: one node for its bucket, one for the list
// of all members.
class CHashMember {
public:
    CHashMember() = default;
    virtual ~CHashMember() = default;
    CHashMember(const CHashMember&) = delete;
    CHashMember& operator=(const CHashMember&) = delete;

    virtual std::uint32_t GetId() const = 0;

    CListNode m_BucketNode{this};
    CListNode m_AllNode{this};
};

// Members by id: the bucket of a member is its id modulo the bucket count.
// The bucket array is made once at construction; adding and removing never allocate.
class CHashList {
public:
    explicit CHashList(std::uint32_t a_BucketCount);

    CHashMember* Find(std::uint32_t a_Id) const;
    // A member is added once; a member already listed is left where it is.
    void Add(CHashMember& a_Member);
    void Remove(CHashMember& a_Member);

    std::uint32_t GetBucketCount() const { return m_BucketCount; }
    std::uint32_t GetCount() const { return m_All.GetCount(); }
    const CNodeList& GetAll() const { return m_All; }  // nodes are m_AllNode
    const CNodeList& GetBucket(std::uint32_t a_Index) const { return m_Buckets[a_Index % m_BucketCount]; }

private:
    CNodeList& BucketOf(std::uint32_t a_Id) const { return m_Buckets[a_Id % m_BucketCount]; }

    CNodeList m_All;
    std::uint32_t m_BucketCount;
    std::unique_ptr<CNodeList[]> m_Buckets;
};
