/*
 * Keeps a document's items in three containers side by side: a map that finds the shared pointer
 * for a raw one, a list in drawing order whose end is the top, and a lookup from engine object to
 * item. Adding and removing touch the three together, while Accept and the ordering methods work
 * on one at a time. The lookup holds only weak references, so an entry in it does not keep an item
 * alive.
 */
#include "doc/vnDocItemSet.h"

#include <algorithm>

// The first item entered for an engine object keeps the entry, because emplace does not overwrite.
// False means that the item has no object or that the object was already taken.
bool vnDoc::ItemSet::EnterLookup(const vnItemPtr& item)
{
    const SCGObject object = item->GetSCGObject();
    if (!object)
        return false;
    return m_lookup.map.emplace(object, vnItemRef(item)).second;
}

// The return value tells only whether the lookup took the item. An item without an engine object
// gives false and is still stored and drawn.
bool vnDoc::ItemSet::Add(const vnItemPtr& item, const vnItemPtr& anchor)
{
    if (!item)
        return false;
    m_priority.map.emplace(item.get(), item);
    auto& list = m_drawOrder.list;
    if (!anchor) {
        list.push_back(item);
    } else {
        // Inserting at the anchor puts the item just below it. If the anchor is not in the list,
        // the item enters the map but not the drawing order.
        const auto at = std::find(list.begin(), list.end(), anchor);
        if (at != list.end())
            list.insert(at, item);
    }
    return EnterLookup(item);
}

bool vnDoc::ItemSet::AddWithParents(const vnItemPtr& item, const vnItemRefList& parents)
{
    if (!item)
        return false;
    m_priority.map.emplace(item.get(), item);
    auto& list = m_drawOrder.list;
    // The item goes in front of the first listed parent, so it is drawn beneath its parents. With
    // A, B, C in the list and the parents C and B, the result is A, item, B, C. If no parent is
    // alive and listed, at stays at the end and the item lands on top.
    auto at = list.end();
    for (auto it = list.begin(); it != list.end() && at == list.end(); ++it) {
        for (const vnItemRef& parent : parents) {
            const vnItemPtr p = parent.lock();
            if (p && p == *it) {
                at = it;
                break;
            }
        }
    }
    list.insert(at, item);
    return EnterLookup(item);
}

bool vnDoc::ItemSet::Remove(const vnItemPtr& item)
{
    if (!item)
        return false;
    const SCGObject object = item->GetSCGObject();
    if (object) {
        // Only the item's own entry goes: another item may stand for the object.
        const auto entry = m_lookup.map.find(object);
        if (entry != m_lookup.map.end()) {
            const vnItemPtr holder = entry->second.lock();
            if (!holder || holder == item)
                m_lookup.map.erase(entry);
        }
    }
    m_priority.map.erase(item.get());
    m_drawOrder.list.remove(item);
    return true;
}

bool vnDoc::ItemSet::ReplaceEngineObject(const vnItemPtr& item, const SCGObject& object)
{
    if (!item)
        return false;
    // The old object must be read before the item takes the new one, since it is the key of the
    // lookup entry to drop. If the item refuses the new object, the lookup stays as it was.
    const SCGObject old = item->GetSCGObject();
    if (!item->SetSCGObject(object))
        return false;
    if (old)
        m_lookup.map.erase(old);
    EnterLookup(item);
    return true;
}

void vnDoc::ItemSet::Clear()
{
    m_lookup.map.clear();
    m_priority.map.clear();
    m_drawOrder.list.clear();
}

void vnDoc::ItemSet::Accept(vnItemVisitor& visitor, int mode)
{
    // Items with a lost parent are not visited. They are collected here and dropped after the
    // walk, because erasing the current entry would invalidate the loop's iterator. They leave
    // only the container that was walked: the map in mode 0, the list in modes 1 and 2.
    std::vector<const vnItem*> lost;
    auto visit = [&](const vnItemPtr& item) {
        if (!item)
            return;
        if (item->HasLostParent()) {
            lost.push_back(item.get());
            return;
        }
        item->Accept(visitor, vnItemRef(item));
    };
    switch (mode) {
    case 0:
        for (const auto& entry : m_priority.map)
            visit(entry.second);
        for (const vnItem* item : lost)
            m_priority.map.erase(item);
        break;
    case 1:
        for (const vnItemPtr& item : m_drawOrder.list)
            visit(item);
        break;
    case 2:
        for (auto it = m_drawOrder.list.rbegin(); it != m_drawOrder.list.rend(); ++it)
            visit(*it);
        break;
    default:
        return;
    }
    if (mode != 0 && !lost.empty()) {
        m_drawOrder.list.remove_if([&](const vnItemPtr& item) {
            return std::find(lost.begin(), lost.end(), item.get()) != lost.end();
        });
    }
}

vnItemRef vnDoc::ItemSet::FindItemForObject(const SCGObject& object) const
{
    if (!object)
        return {};
    const auto entry = m_lookup.map.find(object);
    return entry == m_lookup.map.end() ? vnItemRef() : entry->second;
}

vnItemPtr vnDoc::ItemSet::FindShared(const vnItem* item) const
{
    if (!item)
        return nullptr;
    const auto entry = m_priority.map.find(item);
    return entry == m_priority.map.end() ? nullptr : entry->second;
}

// Existing entries of the map are overwritten but not cleared. The result can later be given to
// SortDrawOrder to bring the recorded order back.
void vnDoc::ItemSet::GetDrawOrderIndexes(IndexMap& indexes) const
{
    int position = 0;
    for (const vnItemPtr& item : m_drawOrder.list)
        indexes[item.get()] = position++;
}

void vnDoc::ItemSet::SortDrawOrder(const IndexMap& indexes)
{
    if (indexes.empty())
        return;
    // The comparison adds entries, so it works on a copy and the caller's map stays unchanged.
    IndexMap positions = indexes;
    // An item without a position never goes first; once compared against one
    // that has a position it counts as position 0 for the rest of the sort.
    m_drawOrder.list.sort([&positions](const vnItemPtr& a, const vnItemPtr& b) {
        const auto pa = positions.find(a.get());
        if (pa == positions.end())
            return false;
        auto pb = positions.find(b.get());
        if (pb == positions.end())
            pb = positions.emplace(b.get(), 0).first;
        return pa->second < pb->second;
    });
}

// Mode 0 brings the items to the top, 1 moves them one step up, 2 sends them to the back and 3
// moves them one step down.
void vnDoc::ItemSet::Arrange(const vnItemRefList& items, int mode)
{
    if (mode < 0 || mode > 3)
        return;
    std::vector<const vnItem*> kept;
    for (const vnItemRef& ref : items) {
        if (const vnItemPtr item = ref.lock())
            kept.push_back(item.get());
    }
    auto& list = m_drawOrder.list;
    // The chosen items in their present drawing order.
    std::vector<vnItemPtr> chosen;
    for (const vnItemPtr& item : list) {
        if (item && std::find(kept.begin(), kept.end(), item.get()) != kept.end())
            chosen.push_back(item);
    }
    // Stepping towards the top or sending to the back moves the topmost first,
    // which keeps the chosen items in their relative order.
    if (mode == 1 || mode == 2)
        std::reverse(chosen.begin(), chosen.end());
    // Empty placeholders at both ends give every step a neighbour.
    list.push_front(nullptr);
    list.push_back(nullptr);
    for (const vnItemPtr& item : chosen) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end())
            continue;
        switch (mode) {
        case 0:
            list.erase(it);
            list.push_back(item);
            break;
        case 1: {
            // With A, B, C and A chosen, erasing A yields B, the step leads to C, and inserting
            // there gives B, A, C. If B and C are chosen, C first passes the end placeholder; B
            // then steps over that placeholder and not over C, so their order holds.
            auto next = list.erase(it);
            if (next != list.end())
                ++next;
            list.insert(next, item);
            break;
        }
        case 2:
            list.erase(it);
            list.push_front(item);
            break;
        case 3: {
            auto previous = std::prev(it);
            list.erase(it);
            list.insert(previous, item);
            break;
        }
        }
    }
    list.remove(nullptr);
}
