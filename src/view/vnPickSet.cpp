/*
 * Keeps a recording of shapes for items and answers which of their targets a rectangle touches or
 * holds whole. Add stores a recording with its bounds; Pick passes a query to AppendTouching or
 * AppendInside, which append to the caller's list. An item must still be alive to be added, looked
 * up or removed, while the queries hand on the stored item without that check.
 */
#include "view/vnPickSet.h"

#include "draw/RectGeometry.h"

void vnPickSet::Add(const std::weak_ptr<vnItem>& item, const ShapeRecorder& shapes)
{
    if (item.expired())
        return;
    const wxRect bounds = shapes.GetBounds();
    RectIncludeRect(m_bounds, bounds);
    // An entry already stored for the item stays as it is, so Remove must come first if its shapes
    // are to be recorded anew.
    m_entries.try_emplace(item, Entry{item, shapes, bounds});
}

int vnPickSet::Remove(const std::weak_ptr<vnItem>& item)
{
    if (item.expired())
        return 0;
    return static_cast<int>(m_entries.erase(item));
}

bool vnPickSet::GetShapes(const std::weak_ptr<vnItem>& item, ShapeRecorder& out) const
{
    if (item.expired())
        return false;
    const auto found = m_entries.find(item);
    if (found == m_entries.end())
        return false;
    out = found->second.shapes;
    return true;
}

// Points into the stored entry, so the result must not be used once Remove or Clear has dropped
// it; GetShapes copies instead.
const ShapeRecorder* vnPickSet::FindShapes(const std::weak_ptr<vnItem>& item) const
{
    if (item.expired())
        return nullptr;
    const auto found = m_entries.find(item);
    return found == m_entries.end() ? nullptr : &found->second.shapes;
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
    for (const auto& [key, entry] : m_entries) {
        // Rules out a whole recording by its bounds before its targets are tested.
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
    for (const auto& [key, entry] : m_entries)
        entry.shapes.ForEachTarget([&](int id, const vqShapeSet& shapes) {
            // Judged target by target: an item partly outside r still gives hits for the targets
            // that lie whole inside.
            if (RectContainsRect(r, shapes.GetBounds()))
                hits.push_back(vnPickHit{entry.item, id});
        });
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
    m_entries.clear();
    m_bounds = wxRect(0, 0, 0, 0);
}
