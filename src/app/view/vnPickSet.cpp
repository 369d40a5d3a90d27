/*
 * Stores recorded shapes per item in an ordered map keyed by ownership, with a hash index from
 * item address to map entry for quick lookups. Add, Remove, Clear and copying keep the two in
 * step, since the index holds raw pointers into the map. Rectangle queries walk the map and test
 * each target's shapes, while FindShapes goes through the index.
 */
#include "view/vnPickSet.h"

#include "draw/RectGeometry.h"

namespace {

bool SameOwner(const std::weak_ptr<vnItem>& a, const std::weak_ptr<vnItem>& b)
{
    // Two weak pointers share an owner when neither orders before the other, which holds even
    // after the item is gone.
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

vnPickSet::vnPickSet(const vnPickSet& other) : m_bounds(other.m_bounds), m_entries(other.m_entries)
{
    // Copied map entries live at new addresses, so copying the other set's index would leave
    // pointers into that set.
    RebuildIndex();
}

vnPickSet& vnPickSet::operator=(const vnPickSet& other)
{
    if (this != &other) {
        m_bounds = other.m_bounds;
        m_entries = other.m_entries;
        RebuildIndex();
    }
    return *this;
}

void vnPickSet::RebuildIndex()
{
    m_index.clear();
    for (const auto& [key, entry] : m_entries)
        if (const std::shared_ptr<vnItem> item = key.lock())
            m_index[item.get()] = &entry;
}

void vnPickSet::Add(const std::weak_ptr<vnItem>& item, const ShapeRecorder& shapes)
{
    const std::shared_ptr<vnItem> locked = item.lock();
    if (!locked)
        return;
    const wxRect bounds = shapes.GetBounds();
    RectIncludeRect(m_bounds, bounds);
    // An existing entry is left untouched by try_emplace, and map nodes do not move, so the
    // indexed address stays valid until that entry is erased.
    const auto [at, added] = m_entries.try_emplace(item, Entry{item, shapes, bounds});
    if (added)
        m_index[locked.get()] = &at->second;
}

int vnPickSet::Remove(const std::weak_ptr<vnItem>& item)
{
    const std::shared_ptr<vnItem> locked = item.lock();
    if (!locked)
        return 0;
    const auto found = m_entries.find(item);
    if (found == m_entries.end())
        return 0;
    const auto indexed = m_index.find(locked.get());
    // Dropped before the entry is erased, or the index would keep a dangling pointer.
    if (indexed != m_index.end() && indexed->second == &found->second)
        m_index.erase(indexed);
    m_entries.erase(found);
    return 1;
}

bool vnPickSet::GetShapes(const std::weak_ptr<vnItem>& item, ShapeRecorder& out) const
{
    // The map would still find a gone item's entry by ownership, so expiry has to be tested
    // separately.
    if (item.expired())
        return false;
    const auto found = m_entries.find(item);
    if (found == m_entries.end())
        return false;
    out = found->second.shapes;
    return true;
}

const ShapeRecorder* vnPickSet::FindShapes(const std::weak_ptr<vnItem>& item) const
{
    const std::shared_ptr<vnItem> locked = item.lock();
    if (!locked)
        return nullptr;
    const auto found = m_index.find(locked.get());
    // A gone item's index slot can remain, and a new item at the same address would otherwise get
    // the old shapes.
    if (found == m_index.end() || !SameOwner(found->second->item, item))
        return nullptr;
    return &found->second->shapes;
}

std::vector<vnPickHit> vnPickSet::FindTouching(const wxRect& r) const
{
    std::vector<vnPickHit> hits;
    AppendTouching(hits, r);
    return hits;
}

std::vector<vnPickHit> vnPickSet::FindInside(const wxRect& r) const
{
    std::vector<vnPickHit> hits;
    AppendInside(hits, r);
    return hits;
}

void vnPickSet::AppendTouching(std::vector<vnPickHit>& hits, const wxRect& r) const
{
    for (const auto& slot : m_entries) {
        const Entry& entry = slot.second;
        if (!entry.bounds.Intersects(r))
            continue;
        entry.shapes.ForEachTarget([&](int id, const vqShapeSet& shapes) {
            if (shapes.Intersects(r, false))
                hits.push_back(vnPickHit{entry.item, id});
        });
    }
}

void vnPickSet::AppendInside(std::vector<vnPickHit>& hits, const wxRect& r) const
{
    for (const auto& slot : m_entries) {
        const Entry& entry = slot.second;
        // No test on the entry's bounds here: an item spanning x 0 to 99 is not inside an r
        // spanning 0 to 49, yet its target at 10 to 20 can be.
        entry.shapes.ForEachTarget([&](int id, const vqShapeSet& shapes) {
            if (RectContainsRect(r, shapes.GetBounds()))
                hits.push_back(vnPickHit{entry.item, id});
        });
    }
}

void vnPickSet::Pick(std::vector<vnPickHit>& out, const wxRect& r, int mode) const
{
    if (mode == 1)
        AppendInside(out, r);
    else
        AppendTouching(out, r);
}

void vnPickSet::Clear()
{
    m_index.clear();
    m_entries.clear();
    m_bounds = wxRect(0, 0, 0, 0);
}
