#pragma once
// Sets of names in use. The engine keeps two ordered groups of name spaces
// (object names; variable, function, parameter and result names); a name
// generator asks its group whether a candidate is taken and records what it
// hands out in the member space it owns. Names compare by their text in the
// program's syntax (base[subscript] for subscripted names).
//
// Every operation that changes a space names an owner: the generator on whose
// behalf the call is made. It is an identity only, compared for equality; a
// space acts only for its own owner, while Contains answers every caller.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "expr/names/SCName.h"

class SymFunctionLookupMap;
class SymScalarLookupMap;

class NameSpace
{
public:
    virtual ~NameSpace() = default;

    // Forgets one use of the name, if this space belongs to the owner.
    virtual void Release(const SCName& /*name*/, const void* /*owner*/) {}
    // Whether the name is taken here: asks ContainsText with the name's text.
    bool Contains(const SCName& name) const;
    // Whether a name of this text is taken here. A group asks its members by
    // text so that the name's text is built once.
    virtual bool ContainsText(const std::wstring& /*text*/) const { return false; }
    // Records the name, if this space belongs to the owner and lacks it.
    virtual void Add(const SCName& /*name*/, const void* /*owner*/) {}
    // Counts one more use of the name; answers whether this space took it.
    virtual bool AddReference(const SCName& /*name*/, const void* /*owner*/) { return false; }
    virtual void ClearOwned(const void* /*owner*/) {}
    virtual void ClearAll() {}
};

// The names one generator has handed out, each text once.
class SimpleNameSpace : public NameSpace
{
public:
    explicit SimpleNameSpace(const void* owner) : m_owner(owner) {}

    void Release(const SCName& name, const void* owner) override;
    bool ContainsText(const std::wstring& text) const override { return m_names.count(text) != 0; }
    void Add(const SCName& name, const void* owner) override;
    void ClearOwned(const void* owner) override;
    void ClearAll() override;

    const void* GetOwner() const { return m_owner; }
    std::size_t GetCount() const { return m_names.size(); }

protected:

    const void* m_owner; // compared only
    std::set<std::wstring> m_names;
};

// A space whose names count their uses: a result name reused by several
// results stays taken until its last use is released. Clearing keeps the
// counts; a name recorded again starts again at 1.
class ReferenceCountedNameSpace : public SimpleNameSpace
{
public:
    using SimpleNameSpace::SimpleNameSpace;

    void Release(const SCName& name, const void* owner) override;
    void Add(const SCName& name, const void* owner) override;
    bool AddReference(const SCName& name, const void* owner) override;

    // The use count of a name held now; 0 for a name not held.
    std::int32_t UseCount(const SCName& name) const;

private:
    std::map<std::wstring, std::int32_t> m_counts;
};

// The variable names of the variable engine's map: taken while the variable
// exists. The space is read-only; the map changes it.
class SymScalarLookupMapNameSpace : public NameSpace
{
public:
    explicit SymScalarLookupMapNameSpace(const SymScalarLookupMap& map) : m_map(map) {}

    bool ContainsText(const std::wstring& text) const override;

private:
    const SymScalarLookupMap& m_map; // not owned
};

// The user functions of the variable engine's map, read-only like the above.
class SymFunctionLookupMapNameSpace : public NameSpace
{
public:
    explicit SymFunctionLookupMapNameSpace(const SymFunctionLookupMap& map) : m_map(map) {}

    bool ContainsText(const std::wstring& text) const override;

private:
    const SymFunctionLookupMap& m_map; // not owned
};

// An ordered group of name spaces with a fixed capacity. It owns its members
// and passes every operation on to them in the order they were pushed; a
// name is taken as soon as one member contains it.
class NameSpaceArray : public NameSpace
{
public:
    explicit NameSpaceArray(std::int32_t capacity);

    // Appends the member and takes it over (space becomes null); a full
    // group refuses it, answers false and leaves it with the caller.
    bool Push(std::unique_ptr<NameSpace>& space);
    // The same for a new space: one refused is destroyed with the temporary.
    bool Push(std::unique_ptr<NameSpace>&& space) { return Push(space); }

    void Release(const SCName& name, const void* owner) override;
    bool ContainsText(const std::wstring& text) const override;
    void Add(const SCName& name, const void* owner) override;
    // The logical or of every member's answer; every member is asked.
    bool AddReference(const SCName& name, const void* owner) override;
    void ClearOwned(const void* owner) override;
    void ClearAll() override;

    std::int32_t GetCapacity() const { return m_capacity; }
    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_members.size()); }
    NameSpace* GetMember(std::int32_t i) const;

private:
    std::int32_t m_capacity;
    std::vector<std::unique_ptr<NameSpace>> m_members;
};
