/*
 * Checks that vectors of unique_ptr and QLists of raw pointers behave alike under the list
 * functions, by running the same typed tests on both. Each object writes its number into a shared
 * log when it dies, so a test can tell an object that moved from one that was deleted. The fixture
 * fills its lists with numbered objects, a list function acts on them, and the numbers left in the
 * lists and in the log are compared. The last test does the same with the values of a QMap and a
 * std::map.
 */
#include "model/util/ObjectLists.h"

#include <QList>
#include <QMap>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {
// Objects that record their deletion.
struct CItem {
    // Keeps a reference to the log, so the vector must outlive the object.
    CItem(int a_Id, std::vector<int>& a_Deleted) : m_Id(a_Id), m_Deleted(a_Deleted) {}
    ~CItem() { m_Deleted.push_back(m_Id); }
    int m_Id;
    std::vector<int>& m_Deleted;
};

// Has no general definition, so a list type without its own specialization does not compile.
template <class List>
struct CListKind;
template <>
struct CListKind<std::vector<std::unique_ptr<CItem>>> {
    // The unique_ptr is built in place from the raw pointer and owns the object from then on.
    static void Add(std::vector<std::unique_ptr<CItem>>& a_List, CItem* a_Item) { a_List.emplace_back(a_Item); }
};
template <>
struct CListKind<QList<CItem*>> {
    static void Add(QList<CItem*>& a_List, CItem* a_Item) { a_List.append(a_Item); }
};

template <class List>
class ObjectLists : public ::testing::Test {
protected:
    // A QList does not delete what its pointers refer to, so leftovers are freed here. The
    // destructor body runs before the members go, so m_Deleted can still take the numbers.
    ~ObjectLists() override { DeleteAllObjects(m_List), DeleteAllObjects(m_Other); }

    // Fills a_List with objects numbered a_First to a_Last; returns them.
    std::vector<CItem*> Fill(List& a_List, int a_First, int a_Last)
    {
        std::vector<CItem*> items;
        for (int id = a_First; id <= a_Last; ++id) {
            items.push_back(new CItem(id, m_Deleted));
            CListKind<List>::Add(a_List, items.back());
        }
        return items;
    }
    static std::vector<int> Ids(const List& a_List)
    {
        std::vector<int> ids;
        for (const auto& item : a_List)
            ids.push_back(item->m_Id);
        return ids;
    }

    std::vector<int> m_Deleted;
    List m_List;
    List m_Other;
};

using ListKinds = ::testing::Types<std::vector<std::unique_ptr<CItem>>, QList<CItem*>>;
TYPED_TEST_SUITE(ObjectLists, ListKinds);

using Ids = std::vector<int>;
}  // namespace

TYPED_TEST(ObjectLists, MovingTheSelectionKeepsListOrder)
{
    const auto items = this->Fill(this->m_List, 1, 5);
    std::vector<int> unrelated;
    // This object is in no list and must be passed over. Its own log is declared before it and so
    // outlives it.
    CItem stranger(99, unrelated);
    const std::vector<CItem*> selection = {items[3], &stranger, items[1]};  // fourth, then second

    // The selection names 4 before 2, yet they arrive as 2, 4: the list decides the order.
    MoveSelectionToTail(this->m_List, selection);
    EXPECT_EQ(this->Ids(this->m_List), (Ids{1, 3, 5, 2, 4}));
    MoveSelectionToHead(this->m_List, selection);
    EXPECT_EQ(this->Ids(this->m_List), (Ids{2, 4, 1, 3, 5}));
    MoveSelectionToHead(this->m_List, std::vector<CItem*>{});
    EXPECT_EQ(this->Ids(this->m_List), (Ids{2, 4, 1, 3, 5}));
    EXPECT_TRUE(this->m_Deleted.empty());
}

TYPED_TEST(ObjectLists, ExtractAndDeleteTheSelection)
{
    const auto items = this->Fill(this->m_List, 1, 5);
    this->Fill(this->m_Other, 7, 7);
    // Object 5 is named before 1, but they land behind 7 as 1, 5.
    ExtractSelection(this->m_List, std::vector<CItem*>{items[4], items[0]}, this->m_Other);
    EXPECT_EQ(this->Ids(this->m_List), (Ids{2, 3, 4}));
    EXPECT_EQ(this->Ids(this->m_Other), (Ids{7, 1, 5}));

    DeleteSelection(this->m_List, std::vector<CItem*>{items[2], items[1]});
    EXPECT_EQ(this->Ids(this->m_List), (Ids{4}));
    // Deletion follows the list as well: 2 before 3, though 3 was named first.
    EXPECT_EQ(this->m_Deleted, (Ids{2, 3}));

    DeleteAllObjects(this->m_Other);
    EXPECT_TRUE(this->m_Other.empty());
    EXPECT_EQ(this->m_Deleted, (Ids{2, 3, 7, 1, 5}));
}

TYPED_TEST(ObjectLists, JoiningListsMovesTheObjects)
{
    this->Fill(this->m_List, 1, 2);
    this->Fill(this->m_Other, 3, 4);
    PrependObList(this->m_List, this->m_Other);
    EXPECT_EQ(this->Ids(this->m_List), (Ids{3, 4, 1, 2}));
    EXPECT_TRUE(this->m_Other.empty());

    this->Fill(this->m_Other, 5, 6);
    AppendObList(this->m_List, this->m_Other);
    EXPECT_EQ(this->Ids(this->m_List), (Ids{3, 4, 1, 2, 5, 6}));
    EXPECT_TRUE(this->m_Other.empty());

    this->Fill(this->m_Other, 7, 7);
    // The first argument receives again, this time with the roles of the two lists swapped.
    AppendObjectsTo(this->m_Other, this->m_List);
    EXPECT_EQ(this->Ids(this->m_Other), (Ids{7, 3, 4, 1, 2, 5, 6}));
    EXPECT_TRUE(this->m_List.empty());
    EXPECT_TRUE(this->m_Deleted.empty());
}

TEST(ObjectListMaps, DeleteAllMapValuesDeletesEveryValue)
{
    std::vector<int> deleted;
    QMap<quint16, CItem*> plain;
    // Inserted as 2, 1; the map sorts by key, so the log must read 1, 2.
    plain.insert(2, new CItem(2, deleted));
    plain.insert(1, new CItem(1, deleted));
    DeleteAllMapValues(plain);
    EXPECT_TRUE(plain.isEmpty());
    EXPECT_EQ(deleted, (Ids{1, 2}));

    std::map<int, std::unique_ptr<CItem>> owning;
    owning.emplace(4, std::make_unique<CItem>(4, deleted));
    owning.emplace(3, std::make_unique<CItem>(3, deleted));
    DeleteAllMapValues(owning);
    EXPECT_TRUE(owning.empty());
    EXPECT_EQ(deleted, (Ids{1, 2, 3, 4}));
}
