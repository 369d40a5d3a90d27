#include "view/vnPickSet.h"

#include "draw/RectGeometry.h"

void vnPickSet::Add(const std::weak_ptr<vnItem>& item, const ShapeRecorder& shapes)
{
    if (item.expired())
        return;
    const wxRect bounds = shapes.GetBounds();
    RectIncludeRect(m_bounds, bounds);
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

std::vector<vnPickHit> vnPickSet::FindTouching(const wxRect& r) const
{
    std::vector<vnPickHit> hits;
    for (const auto& [key, entry] : m_entries) {
        if (!entry.bounds.Intersects(r))
            continue;
        for (int id : entry.shapes.GetTargetIdsHit(r))
            hits.push_back(vnPickHit{entry.item, id});
    }
    return hits;
}

std::vector<vnPickHit> vnPickSet::FindInside(const wxRect& r) const
{
    std::vector<vnPickHit> hits;
    for (const auto& [key, entry] : m_entries)
        for (int id : entry.shapes.GetTargetIds())
            if (RectContainsRect(r, entry.shapes.GetBounds(id)))
                hits.push_back(vnPickHit{entry.item, id});
    return hits;
}

void vnPickSet::Pick(std::vector<vnPickHit>& out, const wxRect& r, int mode) const
{
    const std::vector<vnPickHit> hits = mode == 1 ? FindInside(r) : FindTouching(r);
    out.insert(out.end(), hits.begin(), hits.end());
}

void vnPickSet::Clear()
{
    m_entries.clear();
    m_bounds = wxRect(0, 0, 0, 0);
}
