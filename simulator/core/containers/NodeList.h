#pragma once

#include <cstdint>

// Intrusive lists: the node lives inside the listed object, so linking and
// unlinking never allocate and never fail. A node knows its owner object.

class CListNode {
public:
    explicit CListNode(void* a_Owner = nullptr) : m_Owner(a_Owner) {}
    // The owner removes the node through its list first; a node destroyed while
    // still linked takes itself out so that no neighbour is left pointing at it.
    ~CListNode() { Unlink(); }
    CListNode(const CListNode&) = delete;
    CListNode& operator=(const CListNode&) = delete;

    CListNode* GetNextNode() const { return m_Next; }
    CListNode* GetPrevNode() const { return m_Prev; }
    bool IsAlone() const { return m_Next == this; }

    // Links this node in behind a_Position (at the front when a_Position is a list head).
    void LinkBehind(CListNode& a_Position);
    // Links this node in front of a_Position (at the end when a_Position is a list head).
    void LinkInFront(CListNode& a_Position);
    // Joins the neighbours and makes the node alone again.
    void Unlink();

    void SetOwner(void* a_Owner) { m_Owner = a_Owner; }
    template <class T>
    T* GetOwner() const
    {
        return static_cast<T*>(m_Owner);
    }

private:
    friend class CNodeList;
    void Reset() { m_Next = m_Prev = this; }

    CListNode* m_Next = this;
    CListNode* m_Prev = this;
    void* m_Owner;
};

// A counted circular list with a sentinel head.
class CNodeList {
public:
    CNodeList() = default;
    CNodeList(const CNodeList&) = delete;
    CNodeList& operator=(const CNodeList&) = delete;

    std::uint32_t GetCount() const { return m_Count; }
    bool IsEmpty() const { return m_Head.IsAlone(); }
    CListNode& GetHead() { return m_Head; }
    const CListNode& GetHead() const { return m_Head; }

    // False (nothing linked) for a node that is already in a list.
    bool AddHead(CListNode& a_Node) { return Link(a_Node, true); }
    bool AddTail(CListNode& a_Node) { return Link(a_Node, false); }
    // Links a_Node in front of a_Position, a member of this list (at the end
    // when a_Position is the head). False for a node already in a list.
    bool AddBefore(CListNode& a_Node, CListNode& a_Position);
    // Unlinks a member (count - 1); a node that is alone is left as it is.
    void Remove(CListNode& a_Node);

    // None (null) at the ends.
    CListNode* GetFirst() const { return Real(m_Head.GetNextNode()); }
    CListNode* GetLast() const { return Real(m_Head.GetPrevNode()); }
    CListNode* GetNext(const CListNode& a_Node) const { return Real(a_Node.GetNextNode()); }
    CListNode* GetPrev(const CListNode& a_Node) const { return Real(a_Node.GetPrevNode()); }
    // The n-th node from the front; none at or past the count.
    CListNode* GetAt(std::uint32_t a_Index) const;

    // Empties the list without touching the member objects; their nodes are
    // left alone (unlinked), ready for another list.
    void DetachAll();

    // A queue: Push adds at the front, PopTail takes the oldest.
    bool Push(CListNode& a_Node) { return AddHead(a_Node); }
    CListNode* PopTail();

    // Owner of the first or last member, or null.
    template <class T>
    T* FirstOwner() const
    {
        CListNode* node = GetFirst();
        return node ? node->GetOwner<T>() : nullptr;
    }

private:
    bool Link(CListNode& a_Node, bool a_AtFront);
    CListNode* Real(CListNode* a_Node) const { return a_Node == &m_Head ? nullptr : a_Node; }

    std::uint32_t m_Count = 0;
    CListNode m_Head{nullptr};
};

// Walks a list from the front. Done when the current node is the head. The
// current node may be removed once the iterator has moved past it.
class CNodeListIter {
public:
    explicit CNodeListIter(const CNodeList& a_List)
        : m_Head(&a_List.GetHead()), m_Current(a_List.GetHead().GetNextNode())
    {
    }

    bool IsDone() const { return m_Current == m_Head; }
    CListNode* GetNode() const { return IsDone() ? nullptr : m_Current; }
    template <class T>
    T* Get() const
    {
        return IsDone() ? nullptr : m_Current->GetOwner<T>();
    }
    void Next()
    {
        if (!IsDone())
            m_Current = m_Current->GetNextNode();
    }

private:
    const CListNode* m_Head;
    CListNode* m_Current;
};
