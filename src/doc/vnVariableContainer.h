#pragma once
// The document's records of the figure's variables: beside each engine
// variable, what the engine does not hold (the slider range, the animation
// settings). Records are kept by name text in name order and copied by value.

#include <map>
#include <string>

#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"

class vnDoc;

class vnBaseVariable
{
public:
    virtual ~vnBaseVariable() = default;

    SymScalar value;
    SCName name;
    int mark = 0; // the synchronisation mark: 0 clear, 1 set
};

class vnVariable : public vnBaseVariable
{
public:
    vnVariable() = default;
    // Animation once over 4 seconds, mark clear; the caller sets the range.
    vnVariable(const SCName& name, const SymScalar& value, bool locked);

    SCReal minimum = 0;
    SCReal maximum = 0;
    int animationMode = 0;
    int animationDuration = 4;
    bool locked = false;
};

class vnVariableContainer
{
public:
    explicit vnVariableContainer(vnDoc* document = nullptr) : document(document) {}

    // The record stored under the name, else a shared default record.
    const vnVariable& Get(const std::wstring& name) const;
    // Copies the record of the name out; false when the name is unknown.
    bool Find(const std::wstring& name, vnVariable& variable) const;
    // Stores the record under its name's text, replacing one of that name.
    void Set(const vnVariable& variable);
    bool Remove(const std::wstring& name) { return entries.erase(name) > 0; }
    const std::map<std::wstring, vnVariable>& GetEntries() const { return entries; }
    vnDoc* GetDocument() const { return document; }

private:
    vnDoc* document;
    std::map<std::wstring, vnVariable> entries;
};
