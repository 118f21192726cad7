#pragma once
// Helpers over the model's object lists: sequences whose elements own their
// objects, either std::unique_ptr (std::vector<std::unique_ptr<T>>) or plain
// pointers that the list deletes (QList<T*>). A selection is any range of
// plain pointers to objects of a list; it never owns them.
//
//     MoveSelectionToTail(screen.m_Elements, g_SelectedElements);   // bring to front
#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

namespace ObjectListsDetail {
template <class Pointer>
auto* Raw(const Pointer& a_Pointer)
{
    if constexpr (std::is_pointer_v<Pointer>)
        return a_Pointer;
    else
        return a_Pointer.get();
}

template <class Pointer>
void Destroy(Pointer& a_Pointer)
{
    if constexpr (std::is_pointer_v<Pointer>)
        delete a_Pointer;
    a_Pointer = nullptr;
}

template <class List>
void MoveAll(List& a_From, List& a_To)
{
    for (auto& object : a_From)
        a_To.push_back(std::move(object));
    a_From.clear();
}
}  // namespace ObjectListsDetail

// Deletes every object and empties the list.
template <class List>
void DeleteAllObjects(List& a_List)
{
    for (auto& object : a_List)
        ObjectListsDetail::Destroy(object);
    a_List.clear();
}

// Deletes every value object and empties the map (std::map or QMap/QHash).
template <class Map>
void DeleteAllMapValues(Map& a_Map)
{
    for (auto it = a_Map.begin(); it != a_Map.end(); ++it) {
        if constexpr (requires { it->second; })
            ObjectListsDetail::Destroy(it->second);
        else
            ObjectListsDetail::Destroy(it.value());
    }
    a_Map.clear();
}

// Moves the objects that a_Selection contains out of a_List and appends them
// to a_Out, in their a_List order (not in selection order).
template <class List, class Selection>
void ExtractSelection(List& a_List, const Selection& a_Selection, List& a_Out)
{
    const auto isSelected = [&a_Selection](const auto& a_Object) {
        const auto* raw = ObjectListsDetail::Raw(a_Object);
        return std::find(std::begin(a_Selection), std::end(a_Selection), raw) != std::end(a_Selection);
    };
    List kept;
    for (auto& object : a_List) {
        if (isSelected(object))
            a_Out.push_back(std::move(object));
        else
            kept.push_back(std::move(object));
    }
    a_List = std::move(kept);
}

// Moves a_Other's objects, in their order, before or after a_List's; a_Other ends empty.
template <class List>
void PrependObList(List& a_List, List& a_Other)
{
    ObjectListsDetail::MoveAll(a_List, a_Other);
    a_List = std::move(a_Other);
    a_Other.clear();
}
template <class List>
void AppendObList(List& a_List, List& a_Other)
{
    ObjectListsDetail::MoveAll(a_Other, a_List);
}
// AppendObList the other way round: a_List's objects go to the end of a_Other.
template <class List>
void AppendObjectsTo(List& a_Other, List& a_List)
{
    AppendObList(a_Other, a_List);
}

// The selected objects, in their list order, to the head (send to back) or
// the tail (bring to front); the others keep their order.
template <class List, class Selection>
void MoveSelectionToHead(List& a_List, const Selection& a_Selection)
{
    List selected;
    ExtractSelection(a_List, a_Selection, selected);
    PrependObList(a_List, selected);
}
template <class List, class Selection>
void MoveSelectionToTail(List& a_List, const Selection& a_Selection)
{
    List selected;
    ExtractSelection(a_List, a_Selection, selected);
    AppendObList(a_List, selected);
}

// Takes the selected objects out of the list and deletes them.
template <class List, class Selection>
void DeleteSelection(List& a_List, const Selection& a_Selection)
{
    List selected;
    ExtractSelection(a_List, a_Selection, selected);
    DeleteAllObjects(selected);
}
