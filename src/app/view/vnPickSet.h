#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <wx/gdicmn.h>

#include "draw/ShapeRecorder.h"

class vnItem;

// One pick result: an item and one of its target ids.
struct vnPickHit
{
    std::weak_ptr<vnItem> item;
    int target = 0;
};

// The shapes each item left on the device in the last drawing pass, so that
// rectangle selection and hit tests work on what is on the screen without
// drawing again. The drawing view empties it at the start of a full pass and
// adds each item's recorded shapes after drawing it; item targets fetch their
// shapes from it. It never keeps an item alive.
class vnPickSet
{
public:
    struct Entry
    {
        std::weak_ptr<vnItem> item;
        ShapeRecorder shapes;
        // The shapes' bounds when they were added.
        wxRect bounds;
    };

    vnPickSet() = default;
    vnPickSet(const vnPickSet& other);
    vnPickSet& operator=(const vnPickSet& other);

    // Keeps the first shapes of an item: a caller that replaces them calls
    // Remove first. The set's bounds grow by the new shapes all the same.
    // Nothing happens for an item that is gone.
    void Add(const std::weak_ptr<vnItem>& item, const ShapeRecorder& shapes);
    // The number of entries removed (0 or 1); 0 for an item that is gone.
    int Remove(const std::weak_ptr<vnItem>& item);
    // A copy of the item's shapes; false, leaving `out` alone, for an item
    // that is gone or has none.
    bool GetShapes(const std::weak_ptr<vnItem>& item, ShapeRecorder& out) const;
    // The entry's shapes without a copy (valid until the set changes); null
    // for an item that is gone or has none.
    const ShapeRecorder* FindShapes(const std::weak_ptr<vnItem>& item) const;
    // The targets whose shapes touch r, entry by entry in the set's order and
    // by ascending id; entries whose bounds miss r are passed over.
    std::vector<vnPickHit> FindTouching(const wxRect& r) const;
    // The targets whose bounds lie wholly inside r (first and last pixel).
    std::vector<vnPickHit> FindInside(const wxRect& r) const;
    // Appends FindInside(r) for mode 1, FindTouching(r) otherwise; a caller
    // that keeps its list between queries saves the allocation.
    void Pick(std::vector<vnPickHit>& out, const wxRect& r, int mode) const;
    void Clear();

    // The union of the bounds of everything added since the last Clear.
    const wxRect& GetBounds() const { return m_bounds; }
    size_t GetCount() const { return m_entries.size(); }

private:
    void AppendTouching(std::vector<vnPickHit>& hits, const wxRect& r) const;
    void AppendInside(std::vector<vnPickHit>& hits, const wxRect& r) const;
    void RebuildIndex();

    wxRect m_bounds{0, 0, 0, 0};
    // Keyed by the item's ownership: an entry of an item that is gone stays
    // (until Clear) under a key no later item can share.
    std::map<std::weak_ptr<vnItem>, Entry, std::owner_less<std::weak_ptr<vnItem>>> m_entries;
    // The entry of each live item by its address, for the lookups of every
    // pointer motion; an entry found is checked to belong to the very item,
    // as an address can come back for a later one.
    std::unordered_map<const vnItem*, const Entry*> m_index;
};
