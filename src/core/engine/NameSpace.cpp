/*
 * Keeps the texts of names in use and answers whether one is taken. A change travels from a
 * NameSpaceArray to all its members, and each storing space compares the owner with its own and
 * ignores a call meant for another. Questions carry no owner and stop at the first member that
 * holds the text. The reference-counted space keeps counts beside the inherited set of names; the
 * set alone decides whether a name is held, and a count means something only while its name is in
 * the set.
 */
#include "engine/NameSpace.h"

#include "expr/names/SymFunctionLookupMap.h"
#include "expr/names/SymScalarLookupMap.h"

// --- NameSpace ----------------------------------------------------------------

bool NameSpace::Contains(const SCName& name) const
{
    return ContainsText(name.GetText());
}

// --- SimpleNameSpace ----------------------------------------------------------

void SimpleNameSpace::Release(const SCName& name, const void* owner)
{
    if (owner == m_owner)
        m_names.erase(name.GetText());
}

void SimpleNameSpace::Add(const SCName& name, const void* owner)
{
    if (owner == m_owner)
        m_names.insert(name.GetText());
}

void SimpleNameSpace::ClearOwned(const void* owner)
{
    if (owner == m_owner)
        m_names.clear();
}

void SimpleNameSpace::ClearAll()
{
    m_names.clear();
}

// --- ReferenceCountedNameSpace ------------------------------------------------

void ReferenceCountedNameSpace::Release(const SCName& name, const void* owner)
{
    if (owner != m_owner)
        return;
    const std::wstring text = name.GetText();
    // Without this test, a name dropped by a clear could still have its old count lowered.
    if (!ContainsText(text))
        return;
    std::int32_t& count = m_counts[text];
    // A name added once and referenced once has count 2: the first release leaves it held at 1,
    // the second erases it. The count entry itself remains, at 0.
    if (--count <= 0)
        m_names.erase(text);
}

void ReferenceCountedNameSpace::Add(const SCName& name, const void* owner)
{
    if (owner != m_owner)
        return;
    const std::wstring text = name.GetText();
    // Adding a held name again does not count as a use; AddReference does that.
    if (ContainsText(text))
        return;
    m_names.insert(text);
    m_counts[text] = 1;
}

bool ReferenceCountedNameSpace::AddReference(const SCName& name, const void* owner)
{
    if (owner != m_owner)
        return false;
    const std::wstring text = name.GetText();
    if (ContainsText(text)) {
        ++m_counts[text];
    } else {
        m_names.insert(text);
        // Assigned rather than incremented, because a count from before a clear may still be
        // stored.
        m_counts[text] = 1;
    }
    return true;
}

std::int32_t ReferenceCountedNameSpace::UseCount(const SCName& name) const
{
    const std::wstring text = name.GetText();
    // The set is asked first, since after ClearAll the map still has the old counts.
    if (!ContainsText(text))
        return 0;
    const auto it = m_counts.find(text);
    return it == m_counts.end() ? 0 : it->second;
}

// --- Lookup-map spaces --------------------------------------------------------

// An empty map answers without a lookup: a missed lookup builds its
// placeholder value.
bool SymScalarLookupMapNameSpace::ContainsText(const std::wstring& text) const
{
    if (m_map.GetCount() == 0)
        return false;
    bool found = false;
    m_map.Find(text, found);
    return found;
}

bool SymFunctionLookupMapNameSpace::ContainsText(const std::wstring& text) const
{
    if (m_map.GetCount() == 0)
        return false;
    bool found = false;
    m_map.Find(text, found);
    return found;
}

// --- NameSpaceArray -----------------------------------------------------------

NameSpaceArray::NameSpaceArray(std::int32_t capacity) : m_capacity(capacity < 0 ? 0 : capacity)
{
    m_members.reserve(static_cast<std::size_t>(m_capacity));
}

bool NameSpaceArray::Push(std::unique_ptr<NameSpace>& space)
{
    // A null space is refused as well, so the loops over the members need no null test.
    if (!space || GetCount() >= m_capacity)
        return false;
    m_members.push_back(std::move(space));
    return true;
}

NameSpace* NameSpaceArray::GetMember(std::int32_t i) const
{
    return i >= 0 && i < GetCount() ? m_members[static_cast<std::size_t>(i)].get() : nullptr;
}

void NameSpaceArray::Release(const SCName& name, const void* owner)
{
    for (const auto& member : m_members)
        member->Release(name, owner);
}

bool NameSpaceArray::ContainsText(const std::wstring& text) const
{
    for (const auto& member : m_members)
        if (member->ContainsText(text))
            return true;
    return false;
}

void NameSpaceArray::Add(const SCName& name, const void* owner)
{
    for (const auto& member : m_members)
        member->Add(name, owner);
}

bool NameSpaceArray::AddReference(const SCName& name, const void* owner)
{
    bool taken = false;
    // The member is called before taken is tested; the other way round, the first true answer
    // would keep later members from counting the use.
    for (const auto& member : m_members)
        taken = member->AddReference(name, owner) || taken;
    return taken;
}

void NameSpaceArray::ClearOwned(const void* owner)
{
    for (const auto& member : m_members)
        member->ClearOwned(owner);
}

void NameSpaceArray::ClearAll()
{
    for (const auto& member : m_members)
        member->ClearAll();
}
