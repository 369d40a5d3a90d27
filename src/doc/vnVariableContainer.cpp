/*
 * Stores and looks up variable records by their name text, lending a record by reference or
 * copying it out.
 */
#include "doc/vnVariableContainer.h"

vnVariable::vnVariable(const SCName& name, const SymScalar& value, bool locked) : locked(locked)
{
    this->name = name;
    this->value = value;
}

const vnVariable& vnVariableContainer::Get(const std::wstring& name) const
{
    // A miss returns a reference, so the default record must outlive the call; being static, it
    // does.
    static const vnVariable none;
    const auto it = entries.find(name);
    return it == entries.end() ? none : it->second;
}

bool vnVariableContainer::Find(const std::wstring& name, vnVariable& variable) const
{
    const auto it = entries.find(name);
    if (it == entries.end())
        return false;
    variable = it->second;
    return true;
}

void vnVariableContainer::Set(const vnVariable& variable)
{
    entries.insert_or_assign(variable.name.GetText(), variable);
}
