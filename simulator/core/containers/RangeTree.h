#pragma once

#include <cstdint>

// Address range of a data item: the key of the range tree (12 bytes).
struct CRangeKey {
    std::uint32_t m_Device = 0;  // port << 24 | station << 16 | area << 8 | bit flag
    std::uint32_t m_Start = 0;
    std::uint32_t m_Length = 0;  // address steps

    // Different devices: their order; same device: 1 when a_Other starts
    // before this range, -1 when it ends after it, 0 when it lies inside it.
    int Compare(const CRangeKey& a_Other) const;
    bool Covers(const CRangeKey& a_Other) const { return Compare(a_Other) == 0; }
    bool IsBefore(const CRangeKey& a_Other) const { return Compare(a_Other) < 0; }
    bool IsAfter(const CRangeKey& a_Other) const { return Compare(a_Other) > 0; }
};

// A node of an unbalanced binary tree. Missing children point to the tree's
// nil node (flag kNil).
class CTreeNode {
public:
    static constexpr std::uint32_t kNil = 0x100;

    CTreeNode() = default;
    virtual ~CTreeNode() = default;
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;

    bool IsNil() const { return (m_Flags & kNil) != 0; }

    CTreeNode* m_Left = nullptr;
    CTreeNode* m_Right = nullptr;
    CTreeNode* m_Parent = nullptr;
    std::uint32_t m_Flags = 0;
};

class CTreeBase {
public:
    CTreeBase();
    CTreeBase(const CTreeBase&) = delete;
    CTreeBase& operator=(const CTreeBase&) = delete;

    std::uint32_t GetCount() const { return m_Count; }
    bool IsEmpty() const { return m_Root == &m_Nil; }
    // Forgets every node; the nodes are not touched (their owner frees them).
    void Clear();

protected:
    CTreeNode m_Nil;  // stands for every missing child of this tree
    CTreeNode* m_Root;
    std::uint32_t m_Count = 0;
};

// A node keyed by an address range (screen poll requests).
class CRangeNode : public CTreeNode {
public:
    virtual CRangeKey GetKey() const = 0;
};

// Range nodes: a node covering a key is found before any deeper one.
class CRangeTree : public CTreeBase {
public:
    CRangeNode* Find(const CRangeKey& a_Key) const;
    // False (nothing inserted) when a node already covers the item's key.
    // The item's own links are reset, so a cleared tree's nodes can be inserted again.
    bool Insert(CRangeNode& a_Item);
};
