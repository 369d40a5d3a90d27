/*
 * Keeps at most one object under each name; a second object with a taken name never replaces the
 * first.
 */
#include "engine/symbolic/gobjectLookupMap.h"

bool gobjectLookupMap::Insert(const gobject_ptr& object)
{
    if (!object)
        return false;
    return m_map.emplace(object->get_name().GetText(), object).second;
}

gobject_ptr gobjectLookupMap::Find(const std::wstring& text) const
{
    const auto found = m_map.find(text);
    return found != m_map.end() ? found->second : gobject_ptr();
}

bool gobjectLookupMap::Erase(const std::wstring& text, const gobject* object)
{
    const auto found = m_map.find(text);
    // Comparing the pointer protects an entry that a different object holds under the same name.
    if (found == m_map.end() || found->second.Get() != object)
        return false;
    m_map.erase(found);
    return true;
}
