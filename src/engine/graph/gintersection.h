#pragma once
// Remembers that a point is the intersection of two objects. It has no
// edges and no construction; the symbolic construction context reads it.

#include "engine/graph/gobject.h"

class gintersection : public vertex
{
public:
    gintersection(gobject* first, gobject* second, gobject* point);
    ~gintersection() override;

    int type_code() const override { return 63; }
    int solver_category() const override { return 18; }
    // Takes remove_mark when a member carries it.
    bool propagate_removal() override;
    void propagate_group_mark() override;
    void mark_dependent() override { set_state(kRemoveMark); }
    gobject* copy_for(constraint_engine& target) override;

    gobject* member(int i) const { return members_[i].Get(); }
    // The point, when {a, b} are the two objects in either order; else null.
    gobject* intersection_of(const gobject* a, const gobject* b) const;
    // Every member equal to old becomes replacement; whether any did.
    bool replace_member(const gobject* old, gobject* replacement);

private:
    gobject_ptr members_[3];
};
