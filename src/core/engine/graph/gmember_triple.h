#pragma once
// A vertex tied to exactly three member objects: it follows its members into
// removal and group selection, and copies itself onto their copies.

#include "engine/graph/gobject.h"

class gmember_triple : public vertex
{
public:
    ~gmember_triple() override;

    // Takes remove_mark when a member carries it.
    bool propagate_removal() override;
    // Takes group_mark when all three members are selected or marked.
    void propagate_group_mark() override;
    // The copy on the members' copies, added to the target and cached.
    gobject* copy_for(constraint_engine& target) override;

    gobject* member(int i) const { return members_[i].Get(); }

protected:
    gmember_triple(gobject* first, gobject* second, gobject* third);

    // A new object of the same kind and data on the given members.
    virtual gmember_triple* clone_on(gobject* first, gobject* second, gobject* third) const = 0;

    gobject_ptr members_[3];
};
