/*
 * Checks a linked list, a hash list and a range tree whose members carry their own links. The test
 * types therefore embed a list node or derive from the container's member class, and lookups give
 * back pointers to those same objects. The list tests read the order as a string of names, so one
 * comparison shows both content and sequence. List counts are checked beside the links, because
 * the two are kept separately.
 */
#include "simulator/core/containers/HashList.h"
#include "simulator/core/containers/NodeList.h"
#include "simulator/core/containers/RangeTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CItem {
    explicit CItem(char a_Name) : m_Name(a_Name) {}
    char m_Name;
    // The node keeps a pointer to its owner, since the list links nodes and knows nothing of
    // CItem. GetOwner<CItem>() gives it back as the type that the caller names.
    CListNode m_Node{this};
};

std::string Names(const CNodeList& a_List)
{
    std::string names;
    for (CNodeListIter it(a_List); !it.IsDone(); it.Next())
        names += it.Get<CItem>()->m_Name;
    return names;
}

std::string NamesBackwards(const CNodeList& a_List)
{
    std::string names;
    // GetPrev() gives null at the first node, which ends the walk. Reading backwards checks the
    // previous links, which Names() does not follow.
    for (CListNode* node = a_List.GetLast(); node; node = a_List.GetPrev(*node))
        names += node->GetOwner<CItem>()->m_Name;
    return names;
}

TEST(NodeList, AddHeadAndTailKeepOrderBothWays)
{
    CItem a('A'), b('B'), c('C'), d('D');
    CNodeList list;
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail(b.m_Node);
    list.AddHead(a.m_Node);
    list.AddTail(c.m_Node);
    d.m_Node.LinkBehind(b.m_Node);  // between B and C, outside the count
    EXPECT_EQ(Names(list), "ABDC");
    EXPECT_EQ(NamesBackwards(list), "CDBA");
    EXPECT_EQ(list.GetCount(), 3u);

    // Taking B out has to join A to D, the node linked in behind it, and not to C.
    list.Remove(b.m_Node);
    EXPECT_TRUE(b.m_Node.IsAlone());
    EXPECT_EQ(Names(list), "ADC");
    EXPECT_EQ(list.GetFirst()->GetOwner<CItem>(), &a);
    EXPECT_EQ(list.GetLast()->GetOwner<CItem>(), &c);
    EXPECT_EQ(list.GetNext(c.m_Node), nullptr);
    EXPECT_EQ(list.GetPrev(a.m_Node), nullptr);
}

TEST(NodeList, GetAtStopsAtTheCount)
{
    CItem a('A'), b('B'), c('C');
    CNodeList list;
    EXPECT_EQ(list.GetAt(0), nullptr);
    for (CItem* item : {&a, &b, &c})
        list.AddTail(item->m_Node);
    EXPECT_EQ(list.GetAt(0), &a.m_Node);
    EXPECT_EQ(list.GetAt(2), &c.m_Node);
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.GetAt(0xFFFFFFFFu), nullptr);
}

TEST(NodeList, PushedNodesComeOutOldestFirst)
{
    CItem a('A'), b('B'), c('C');
    CNodeList queue;
    for (CItem* item : {&a, &b, &c})
        queue.Push(item->m_Node);
    std::string popped;
    // Each push goes in front of the earlier ones, so the tail holds the oldest node: the list
    // runs C, B, A and PopTail() gives A first. A null result ends the loop.
    while (CListNode* node = queue.PopTail())
        popped += node->GetOwner<CItem>()->m_Name;
    EXPECT_EQ(popped, "ABC");
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetCount(), 0u);
}

TEST(NodeList, ANodeInAListIsNotLinkedASecondTime)
{
    CItem a('A'), b('B');
    CNodeList first, second;
    first.AddTail(a.m_Node);
    first.AddTail(b.m_Node);
    // A node has one set of links, so joining a second list would break the chain of the first.
    // The add is refused with false, also for the list that the node is already in.
    EXPECT_FALSE(second.AddTail(a.m_Node));
    EXPECT_FALSE(first.AddHead(a.m_Node));
    EXPECT_EQ(Names(first), "AB");
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_EQ(first.GetCount(), 2u);
}

TEST(NodeList, DetachAllLeavesMembersReadyForAnotherList)
{
    CItem a('A'), b('B');
    CNodeList first, second;
    first.AddTail(a.m_Node);
    first.AddTail(b.m_Node);
    // The nodes are reset too, not just the list's ends and count; otherwise AddTail() below would
    // refuse b as still linked.
    first.DetachAll();
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(first.GetCount(), 0u);
    EXPECT_TRUE(a.m_Node.IsAlone());
    EXPECT_TRUE(second.AddTail(b.m_Node));
    first.AddTail(a.m_Node);
    EXPECT_EQ(Names(first), "A");
    EXPECT_EQ(Names(second), "B");
}

TEST(NodeList, IteratorSurvivesRemovalOfTheNodeItLeft)
{
    CItem a('A'), b('B'), c('C');
    CNodeList list;
    for (CItem* item : {&a, &b, &c})
        list.AddTail(item->m_Node);
    for (CNodeListIter it(list); !it.IsDone();) {
        CItem* item = it.Get<CItem>();
        // Step on before removing: a removed node no longer leads to its neighbours, so an
        // iterator still standing on it would lose its way.
        it.Next();
        if (item->m_Name != 'B')
            list.Remove(item->m_Node);
    }
    EXPECT_EQ(Names(list), "B");
}

TEST(NodeList, ADestroyedMemberTakesItselfOut)
{
    CItem a('A'), c('C');
    CNodeList list;
    list.AddTail(a.m_Node);
    {
        // b goes out of scope while linked between A and C. Its node unlinks itself, so the list
        // keeps no pointer to the dead object.
        CItem b('B');
        list.AddTail(b.m_Node);
        list.AddTail(c.m_Node);
    }
    EXPECT_EQ(Names(list), "AC");
    EXPECT_EQ(NamesBackwards(list), "CA");
}

class CCached : public CHashMember {
public:
    explicit CCached(std::uint32_t a_Id) : m_Id(a_Id) {}
    // The id chooses the bucket, as id modulo bucket count, and tells apart the members that share
    // one.
    std::uint32_t GetId() const override { return m_Id; }
    std::uint32_t m_Id;
};

TEST(HashList, FindsByIdAmongBucketNeighbours)
{
    CHashList cache(5);
    // 3, 8 and 13 share bucket 3; 0x104 (260) lands in bucket 0.
    CCached three(3), eight(8), thirteen(13), other(0x104);
    for (CCached* member : {&three, &eight, &thirteen, &other})
        cache.Add(*member);
    EXPECT_EQ(cache.GetCount(), 4u);
    EXPECT_EQ(cache.GetBucket(3).GetCount(), 3u);
    EXPECT_EQ(cache.GetBucket(0).GetCount(), 1u);
    EXPECT_EQ(cache.Find(8), &eight);
    EXPECT_EQ(cache.Find(13), &thirteen);
    EXPECT_EQ(cache.Find(0x104), &other);
    // 18 % 5 is 3 as well, so the search passes all three members of that bucket and ends without
    // a match.
    EXPECT_EQ(cache.Find(18), nullptr);

    cache.Remove(eight);
    EXPECT_EQ(cache.Find(8), nullptr);
    EXPECT_EQ(cache.Find(13), &thirteen);
    EXPECT_EQ(cache.GetCount(), 3u);
    EXPECT_EQ(cache.GetBucket(3).GetCount(), 2u);

    cache.Add(three);  // already listed: stays once
    EXPECT_EQ(cache.GetCount(), 3u);
    cache.Remove(eight);  // not listed any more: nothing happens
    EXPECT_EQ(cache.GetCount(), 3u);
}

class CRangeItem : public CRangeNode {
public:
    CRangeItem(std::uint32_t a_Device, std::uint32_t a_Start, std::uint32_t a_Length)
        : m_Key{a_Device, a_Start, a_Length}
    {
    }
    CRangeKey GetKey() const override { return m_Key; }
    CRangeKey m_Key;
};

TEST(RangeKey, CompareOrdersDevicesThenRanges)
{
    struct Case {
        // The result is 0 when other lies inside self, so the comparison is not symmetric: 10+5
        // against 11+1 gives 0, but 11+1 against 10+5 gives a positive value. The start is looked
        // at first, so a range that runs over both ends counts as starting before.
        CRangeKey self, other;
        int sign;
    } cases[] = {
        {{0x01000000, 10, 5}, {0x00000000, 10, 5}, 1},     // other device below
        {{0x00000000, 10, 5}, {0x01000000, 10, 5}, -1},    // other device above
        {{0xFF000000, 0, 1}, {0x00000000, 0, 1}, 1},       // no wrap of the difference
        {{0, 10, 5}, {0, 10, 5}, 0},                       // equal
        {{0, 10, 5}, {0, 12, 3}, 0},                       // inside, ends together
        {{0, 10, 5}, {0, 11, 1}, 0},                       // inside
        {{0, 10, 5}, {0, 9, 2}, 1},                        // starts before
        {{0, 10, 5}, {0, 9, 10}, 1},                       // starts before, ends after
        {{0, 10, 5}, {0, 14, 2}, -1},                      // ends after
        {{0, 10, 5}, {0, 20, 1}, -1},                      // wholly after
        {{0, 0xFFFFFFF0u, 0x20}, {0, 0xFFFFFFF8u, 8}, 0},  // ends past 2^32 without wrapping
    };
    for (const Case& c : cases) {
        const int result = c.self.Compare(c.other);
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << c.self.m_Device << ":" << c.self.m_Start << "+" << c.self.m_Length << " vs " << c.other.m_Device << ":"
            << c.other.m_Start << "+" << c.other.m_Length;
    }
}

TEST(RangeTree, FindsTheShallowestCoveringNode)
{
    CRangeTree tree;
    CRangeItem root(0, 100, 10), low(0, 40, 100), high(0, 200, 10);
    // low (40..139) covers keys that root (100..109) covers too, yet it is
    // reached only through root's left side.
    EXPECT_TRUE(tree.Insert(root));
    EXPECT_TRUE(tree.Insert(low));
    EXPECT_TRUE(tree.Insert(high));
    EXPECT_EQ(tree.GetCount(), 3u);

    EXPECT_EQ(tree.Find({0, 102, 2}), &root);
    // Keys 50 to 53 start before root's 100, so the search goes left and meets low.
    EXPECT_EQ(tree.Find({0, 50, 4}), &low);
    EXPECT_EQ(tree.Find({0, 205, 5}), &high);
    EXPECT_EQ(tree.Find({0, 205, 6}), nullptr);  // runs past high's end
    EXPECT_EQ(tree.Find({1, 102, 2}), nullptr);  // another device
    EXPECT_EQ(tree.Find({0, 150, 1}), nullptr);
}

TEST(RangeTree, ARangeInsideAnExistingNodeIsNotInserted)
{
    CRangeTree tree;
    CRangeItem outer(0, 10, 20), inner(0, 15, 5), after(0, 40, 5);
    EXPECT_TRUE(tree.Insert(outer));
    EXPECT_FALSE(tree.Insert(inner));
    EXPECT_TRUE(tree.Insert(after));
    EXPECT_EQ(tree.GetCount(), 2u);
    EXPECT_EQ(tree.Find({0, 15, 5}), &outer);
    EXPECT_EQ(tree.Find({0, 41, 1}), &after);
}

TEST(RangeTree, ClearForgetsNodesThatCanBeInsertedAgain)
{
    CRangeTree tree;
    CRangeItem a(0, 0, 4), b(0, 10, 4);
    tree.Insert(a);
    tree.Insert(b);
    tree.Clear();
    EXPECT_TRUE(tree.IsEmpty());
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.Find({0, 0, 1}), nullptr);
    // The nodes go back in the opposite order and so take other places. Child links kept from the
    // first tree would lead the searches astray.
    EXPECT_TRUE(tree.Insert(b));
    EXPECT_TRUE(tree.Insert(a));
    EXPECT_EQ(tree.Find({0, 1, 1}), &a);
    EXPECT_EQ(tree.Find({0, 11, 1}), &b);
}

}  // namespace
