#pragma once
// The engine's index of graph objects by name: an ordered map from the name
// text to a counted handle, one object per name. Names compare by their
// 16-bit character codes, so the order does not depend on the locale.

#include <cstddef>
#include <map>
#include <string>

#include "engine/graph/gobject.h"
#include "expr/names/AbstractName.h"

class gobjectLookupMap
{
public:
    // Enters the object under its name; false, and the map unchanged, when
    // the name is already taken (or the object is null).
    bool Insert(const gobject_ptr& object);
    // The object entered under the text, or null.
    gobject_ptr Find(const std::wstring& text) const;
    // Drops the entry under the text when it holds this object.
    bool Erase(const std::wstring& text, const gobject* object);
    // Drops every entry whose object satisfies pred.
    template <class Pred> void EraseIf(Pred pred)
    {
        std::erase_if(m_map, [&pred](const auto& entry) { return pred(*entry.second); });
    }
    std::size_t Size() const { return m_map.size(); }
    void Clear() { m_map.clear(); }

private:
    std::map<std::wstring, gobject_ptr, CodeUnitLess> m_map;
};
