#pragma once
// List of layout references, the children of a formula row. The elements are
// heap-held MUIObjectRef values owned by the list: destroying the list
// releases every reference.

#include "expr/base/SCList.h"
#include "layout/MUIObjectRef.h"

class SCMUIObjectList : public SCList
{
public:
    SCMUIObjectList() = default;
    ~SCMUIObjectList() override;

    void Add(const MUIObjectRef& ref);
    void AddFront(const MUIObjectRef& ref);

    // Smallest offset y among the listed objects; 0 for an empty list.
    int MinOffsetY() const;
    // Adds (dx, dy) to every listed object's offsets.
    void Translate(int dx, int dy) const;
};

// Walk over an SCMUIObjectList that does not disturb the list's own cursor,
// so walks may nest.
class SCMUIObjectListIterator : public SCListIterator
{
public:
    explicit SCMUIObjectListIterator(const SCMUIObjectList& list) : SCListIterator(list) {}

    MUIObjectRef* FirstRef() { return static_cast<MUIObjectRef*>(First()); }
    MUIObjectRef* NextRef() { return static_cast<MUIObjectRef*>(Next()); }
};
